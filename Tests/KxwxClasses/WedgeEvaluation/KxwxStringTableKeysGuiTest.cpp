// Every translation key the windows look up is in the shipped string tables,
// in English and in German: the windows are opened and walked with the
// tables loaded, and the keys that no table had (the language keeps them)
// are compared with the literals of the program's sources, so that a text
// the library sent for translation does not count.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include "GuiHarness.h"
#include "KxLanguage.h"
#include "KxMessageCmd.h"
#include "KxSourceLiterals.h"
#include "KxTestCaseName.h"
#include "KxwxBarbieriSpectroDlg.h"
#include "KxwxBarbieri_wdr.h"
#include "KxwxDeviceSelection.h"
#include "KxwxLabelDialog.h"
#include "KxwxTEPODlgGuiFixture.h"

namespace {

using kxtest::operator<<;

using gui::FromLibrary;
using kxtest::kMainWindow;

std::string Joined(const std::vector<std::string>& keys)
{
    std::string joined;
    for (const std::string& key : keys) joined += "\n  " + key;
    return joined;
}

struct LanguageCase {
    const char* name;
    int language;
};
const LanguageCase kLanguages[] = {{"English", kKxLanguageEnglish}, {"German", 1}};

class StringTableKeysGuiTest : public gui::TEPODlgFixture,
                               public testing::WithParamInterface<LanguageCase> {
protected:
    void SetUp() override
    {
        gui::TEPODlgFixture::SetUp();
        setenv("KXAPPLIB_RULES", "none", 1);
        gui::RestartLibrary();
        mWindow->Destroy();
        gui::DeletePending();
        gui::LoadShippedStringTables(GetParam().language);
        mWindow = new KxwxTEPODlg(nullptr, kMainWindow);
    }
    void TearDown() override
    {
        unsetenv("KXAPPLIB_RULES");
        gui::TEPODlgFixture::TearDown();
        gui::RestartLibrary();
    }

    // The main window's pages with a result, a TVI wedge and its hint, the
    // label drawn, and the PSO dialogs made.
    void WalkTheMainWindow()
    {
        Send(CmdStartup, 1);
        for (int32_t method = 0; method < 3; ++method) Send(CmdEvaluationMethod, method);
        Send(CmdEvaluation, 0, 0, Record("Evaluation.txt").c_str());
        Send(CmdItemUpdate, CmdTestChart, 0);
        Send(CmdItemUpdate, CmdPolarization, 1, "0.8");
        Send(CmdTVIResult, 0, 35, "Black 1.45 0 1 50 1 50 12 0 0 0");
        Send(CmdTestChart, -1, 0, "");

        KxwxTEPOPrintLabelDialog label(mWindow, kMainWindow);
        wxBitmap page(600, 300);
        wxMemoryDC dc(page);
        label.DoPaintLabel(dc);

        Send(CmdPSODialogs, 300);
    }

    // Each instrument's option dialog; the barbieri wizard through its first
    // and later chart pages, measuring and asked whether to abort.
    void WalkTheInstrumentDialogs()
    {
        for (const char* device : {"TECHKON SpectroDens", "TECHKON SpectroJet", "eXact",
                                   "eye-one iO", kBarbieriSpectroLFP, kBarbieriSpectropad}) {
            KxwxDeviceOptionsBaseDlg* dialog = NewDeviceOptionsDialog(mWindow, kMainWindow, device);
            ASSERT_NE(dialog, nullptr) << device;
            if (auto* wizard = dynamic_cast<KxwxDeviceOptionsBarbieriSpectroDlg*>(dialog))
                WalkTheWizard(wizard);
            dialog->KxCommObject::Delete();
            gui::DeletePending();
        }
    }

    void WalkTheWizard(KxwxDeviceOptionsBarbieriSpectroDlg* wizard)
    {
        const auto option = [](int32_t data, const KxString& text, int32_t data2) {
            FromLibrary(CmdDeviceOption, kMainWindow, data, data2, text);
        };
        FromLibrary(CmdDeviceOptions, kMainWindow, 0, 0, "24 100 100 3 4 5 6 7 8 9");
        option(5, "0 1 2 3", -1);
        option(6, "-1 0", -1);
        for (int32_t mode : {KxwxDeviceOptionsBarbieriSpectroDlg::kFirstChartPage,
                             KxwxDeviceOptionsBarbieriSpectroDlg::kLaterChartPage}) {
            option(mode, KxString(), 2);
            for (int step = 0; step < 4; ++step) {
                wxCommandEvent next(wxEVT_BUTTON, MDBarbieriNextBtn);
                wizard->ProcessWindowEvent(next);
            }
        }
        FromLibrary(CmdDeviceMeasuring, kMainWindow, 1);
        FromLibrary(CmdDeviceMeasuring, kMainWindow, 0);
        gui::ModalAnswers answers;
        answers.ExpectMessageBox(wxID_NO);
        wizard->Close(false);
    }
};

TEST_P(StringTableKeysGuiTest, EveryKeyTheWindowsAskForIsInTheTables)
{
    WalkTheMainWindow();
    WalkTheInstrumentDialogs();

    std::vector<std::string> missing;
    for (const KxString& key : KxLanguage::Instance()->GetMissingKeys())
        missing.push_back(key.c_str());
    EXPECT_EQ(Joined(kxtest::KeysOfTheProgram(missing)), "")
        << "keys the shipped string tables lack";
}

INSTANTIATE_TEST_SUITE_P(Languages, StringTableKeysGuiTest, testing::ValuesIn(kLanguages),
                         gui::CaseName());

}  // namespace
