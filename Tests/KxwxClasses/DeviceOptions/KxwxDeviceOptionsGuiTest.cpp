// The instrument option dialogs as a person and the library meet them: the
// main window creates them on the library's 4611, the library fills them
// with its records, the person edits and confirms, and what crosses to the
// library is read from the transcript. The modal flows run as the library
// runs them: opened from a tick, driven from later ticks, ended.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include "DeviceSelectionBitmaps.h"
#include "GuiHarness.h"
#include "KxLanguage.h"
#include "KxDeviceOptionTexts.h"
#include "KxMessageCmd.h"
#include "KxTestLibraryIds.h"
#include "KxwxBarbieriSpectroDlg.h"
#include "KxwxDeviceOptionsTechkonDlg.h"
#include "KxwxDeviceOptionseXactDlg.h"
#include "KxwxDeviceOptionsi1iODlg.h"
#include "KxwxDeviceSelection.h"
#include "KxwxDeviceSelection_wdr.h"
#include "KxwxGuiActions.h"
#include "KxwxItem.h"
#include "KxwxTEPODlg.h"
#include "KxwxTools.h"
#include "../WedgeEvaluation/KxwxTEPODlgGuiFixture.h"

namespace {

using gui::Choose;
using gui::Click;
using gui::Crossing;
using gui::FromLibrary;
using gui::Spin;
using gui::Type;

using kxtest::kMainWindow;

// What the dialogs sent to the library with these commands, in order, as
// "cmd:data[:text][/data2]".
std::vector<std::string> Sent(std::initializer_list<int32_t> commands)
{
    std::vector<std::string> lines;
    for (const Crossing& crossing : gui::Sent(commands)) {
        EXPECT_EQ(crossing.target, kMainWindow) << crossing.cmd;
        lines.push_back(gui::Brief(crossing));
    }
    return lines;
}

// The main window, which owns the option dialog, with the option dialogs'
// rules in the library.
class DeviceOptionsFixture : public gui::TEPODlgFixture {
protected:
    void SetUp() override
    {
        gui::TEPODlgFixture::SetUp();
        RestartWith("");
    }
    void TearDown() override
    {
        unsetenv("KXAPPLIB_RULES");
        gui::TEPODlgFixture::TearDown();
        gui::RestartLibrary();
    }

    // The library afresh with the option dialogs' rules and the scenario.
    static void RestartWith(const std::string& scenario)
    {
        setenv("KXAPPLIB_RULES",
               (std::string(ZENTA_BUNDLE_BIN_DIR) +
                "/../Frameworks/KxAppLibRecords/DeviceOptions.rules")
                   .c_str(),
               1);
        gui::RestartLibrary(scenario);
    }

    // The dialog the main window holds after the library named the device.
    KxwxDeviceOptionsBaseDlg* Connect(const char* device)
    {
        // The library's rules answer for the connected instrument.
        RestartWith(std::string("set device \"") + device + "\"\n");
        gui::WaitUntil([] { return false; }, 2);
        FromLibrary(CmdDeviceOptionsDialog, kMainWindow, 0, 0, device);
        return Held();
    }
    KxwxDeviceOptionsBaseDlg* Held()
    {
        for (wxWindow* child : mWindow->GetChildren()) {
            auto* dialog = dynamic_cast<KxwxDeviceOptionsBaseDlg*>(child);
            if (dialog != nullptr && !dialog->IsBeingDeleted())
                return dialog;
        }
        return nullptr;
    }
    // After a confirmed abort: the wizard is closed (hidden, ready to be
    // shown again), the main window that shares its id is not.
    void ExpectOnlyTheWizardClosed(const wxWeakRef<KxwxDeviceOptionsBaseDlg>& wizard)
    {
        ASSERT_NE(wizard.get(), nullptr);
        EXPECT_EQ(Held(), wizard.get());
        EXPECT_FALSE(wizard->IsShown());
        EXPECT_FALSE(wizard->IsModal());
        EXPECT_FALSE(mWindow->IsBeingDeleted());
        EXPECT_FALSE(mWindow->IsClosed());
    }
};

// ---------------------------------------------------------------- factory

TEST_F(DeviceOptionsFixture, TheFactoryPicksTheDialogByTheExactName)
{
    const struct {
        const char* name;
        const char* type;  // null: no dialog
    } cases[] = {
        {"TECHKON SpectroDens", "Techkon"},
        {"TECHKON SpectroJet", "Techkon"},
        {"eXact", "eXact"},
        {"eye-one iO", "i1iO"},
        {"exact", nullptr},
        {"eXact ", nullptr},
        {"", nullptr},
        {"Virtual instrument", nullptr},
        {"barbieri Spectro LFP", "barbieri"},
        {"barbieri Spectropad", "barbieri"},
        {"barbieri Spectro LFP/Spectropad", "barbieri"},
        {"Barbieri Spectropad", nullptr},
    };
    for (const auto& c : cases) {
        KxwxDeviceOptionsBaseDlg* dialog = NewDeviceOptionsDialog(mWindow, kMainWindow, c.name);
        std::string type;
        if (dynamic_cast<KxwxDeviceOptionsTechkonDlg*>(dialog))
            type = "Techkon";
        else if (dynamic_cast<KxwxDeviceOptionseXactDlg*>(dialog))
            type = "eXact";
        else if (dynamic_cast<KxwxDeviceOptionsi1iODlg*>(dialog))
            type = "i1iO";
        else if (dynamic_cast<KxwxDeviceOptionsBarbieriSpectroDlg*>(dialog))
            type = "barbieri";
        EXPECT_EQ(type, c.type ? c.type : "") << c.name;
        if (dialog != nullptr) {
            EXPECT_FALSE(dialog->IsShown());
            EXPECT_STREQ(dialog->GetDeviceName().c_str(), c.name);
            EXPECT_EQ(dialog->GetRefID(), kMainWindow);
            dialog->Delete();
        }
    }
}

// ---------------------------------------------------------------- barbieri

// With the default rules, a confirmed abort of the wizard in a later page
// closes the wizard alone: the library names the instrument again, so the
// main window, which shares the wizard's reference id, stays open and holds
// a fresh wizard.
TEST_F(DeviceOptionsFixture, BarbieriAbortClosesTheWizardAndKeepsTheMainWindow)
{
    setenv("KXAPPLIB_RULES",
           (std::string(ZENTA_BUNDLE_BIN_DIR) + "/../Frameworks/KxAppLibRecords/Default.rules")
               .c_str(),
           1);
    gui::RestartLibrary("set device \"barbieri Spectro LFP\"\n");
    gui::WaitUntil([] { return false; }, 2);
    FromLibrary(CmdDeviceOptionsDialog, kMainWindow, 0, 0, kBarbieriSpectroLFP);
    wxWeakRef<KxwxDeviceOptionsBaseDlg> wizard = Held();
    ASSERT_NE(wizard.get(), nullptr);
    const int32_t kLaterChartPage = KxwxDeviceOptionsBarbieriSpectroDlg::kLaterChartPage;
    FromLibrary(CmdDeviceOption, kMainWindow, kLaterChartPage, 2);
    {
        gui::ModalAnswers answers;
        answers.ExpectMessageBox(wxID_YES);
        wizard->Close(false);  // the close box
        EXPECT_TRUE(answers.AllAnswered());
    }
    gui::Pump();
    gui::DeletePending();
    // The library answers the close request with the id both windows share.
    EXPECT_EQ(gui::SentByLibrary(CmdCloseWindow).size(), 1u);
    ExpectOnlyTheWizardClosed(wizard);
    EXPECT_TRUE(mWindow->FindWindow(PATDeviceOptionsToggleBtn)->IsShown());
}

// ---------------------------------------------------------------- Techkon

TEST_F(DeviceOptionsFixture, TechkonShowsTheRecordAndComputesTheScanLength)
{
    KxwxDeviceOptionsBaseDlg* dialog = Connect("TECHKON SpectroJet");
    ASSERT_NE(dialog, nullptr);
    dialog->Show(true);  // the request is answered inside it by the rules
    EXPECT_EQ(Sent({CmdDeviceOptions}), (std::vector<std::string>{"4612:0"}));
    EXPECT_EQ(gui::Text(dialog, MDTechkonPatchWidthText), "6,5");
    EXPECT_EQ(gui::Text(dialog, MDTechkonScanLengthText), "156");
    EXPECT_EQ(gui::Text(dialog, MDTechkonObserverChsr), "10 deg");
    EXPECT_EQ(gui::Text(dialog, MDTechkonIlluminantChsr), "D65");
    // "FALSE" is no filter.
    EXPECT_EQ(gui::Text(dialog, MDTechkonPolfilterChsr), "Off");
    gui::SaveScreenshot(dialog, "TechkonOptions");
    dialog->Show(false);
}

TEST_F(DeviceOptionsFixture, TechkonOKSendsAllOptionsOnlyAfterAChange)
{
    const struct {
        const char* name;
        std::function<void(wxWindow*)> edit;
        std::vector<std::string> sent;
    } cases[] = {
        {"nothing changed", [](wxWindow*) {}, {}},
        {"observer changed",
         [](wxWindow* d) { Choose(d, MDTechkonObserverChsr, 0); },
         {"4613:0:156,0;6,5000", "4613:4:FALSE", "4613:5:2 deg", "4613:6:D65", "4613:7:FALSE"}},
        {"width typed as 10",
         [](wxWindow* d) { Type(d, MDTechkonPatchWidthText, "10"); },
         {"4613:0:240,0;10,0000", "4613:4:FALSE", "4613:5:10 deg", "4613:6:D65", "4613:7:FALSE"}},
    };
    for (const auto& c : cases) {
        KxwxDeviceOptionsBaseDlg* dialog = Connect("TECHKON SpectroJet");
        ASSERT_NE(dialog, nullptr);
        dialog->Show(true);
        c.edit(dialog);
        Click(dialog, MDTechkonOKBtn);
        EXPECT_EQ(Sent({CmdDeviceOption}), c.sent) << c.name;
        EXPECT_FALSE(dialog->IsShown()) << c.name;
    }
}

// A name from the library longer than a list shows: the list shows it
// shortened, the record selects it by its whole name, and the dialog sends
// it back whole.
TEST_F(DeviceOptionsFixture, TechkonKeepsALongNameWhole)
{
    const std::string longName = "10 deg observer" + std::string(kKxShownNameLength, '.');
    KxwxDeviceOptionsBaseDlg* dialog = Connect("TECHKON SpectroJet");
    ASSERT_NE(dialog, nullptr);
    dialog->Show(true);
    KxDataBase record;
    record.ReadFromString(gui::BundleRecord("TechkonOptions.txt").c_str());
    record.SetString("ObserverNames", ("2 deg\t" + longName).c_str());
    record.SetString("Observer", longName.c_str());
    FromLibrary(CmdDeviceOptions, kMainWindow, 0, 0, record.WriteToString());
    const std::string shown = gui::Text(dialog, MDTechkonObserverChsr);
    EXPECT_EQ(shown, KxShownName(longName.c_str()).c_str());
    EXPECT_NE(shown, longName);
    Type(dialog, MDTechkonPatchWidthText, "10");
    Click(dialog, MDTechkonOKBtn);
    const std::vector<std::string> sent = Sent({CmdDeviceOption});
    EXPECT_NE(std::find(sent.begin(), sent.end(), "4613:5:" + longName), sent.end());
}

// The library's list edits act on the whole names of a list that shows
// them shortened: a selection by a whole name finds its entry.
TEST_F(DeviceOptionsFixture, EyeOneIOListEditsFindLongNamesWhole)
{
    const std::string longName = "M1 (D50)" + std::string(kKxShownNameLength, '.');
    KxwxDeviceOptionsBaseDlg* dialog = Connect("eye-one iO");
    ASSERT_NE(dialog, nullptr);
    dialog->Show(true);
    FromLibrary(CmdConditionList, kMainWindow, kKxListFill, 0,
                ("M0\n" + longName + "\nM2").c_str());
    FromLibrary(CmdConditionList, kMainWindow, kKxListSelectText, 0, longName.c_str());
    auto* choice = dynamic_cast<wxChoice*>(dialog->FindWindow(MDi1iOMeasCondChsr));
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->GetSelection(), 1);
    EXPECT_EQ(gui::Text(dialog, MDi1iOMeasCondChsr), KxShownName(longName.c_str()).c_str());
    FromLibrary(CmdConditionList, kMainWindow, kKxListTruncate, 0, "2");
    EXPECT_EQ(choice->GetCount(), 2u);
    FromLibrary(CmdConditionList, kMainWindow, kKxListSelectText, 0, "M0");
    EXPECT_EQ(choice->GetSelection(), 0);
    dialog->Show(false);
}

TEST_F(DeviceOptionsFixture, SpectroDensHidesThePatchRowsAndTakesItsName)
{
    KxwxDeviceOptionsBaseDlg* dialog = Connect("TECHKON SpectroDens");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->FindWindow(MDTechkonPatchWidthText)->IsShown());
    // The 4611 that made it reached it too: its name on the tab, its height.
    EXPECT_EQ(dialog->GetSize().y, 250);
    auto* notebook = dynamic_cast<wxNotebook*>(dialog->FindWindow(MDTechkonNotebook));
    ASSERT_NE(notebook, nullptr);
    EXPECT_EQ(notebook->GetPageText(0).utf8_string(), "TECHKON SpectroDens");
    dialog->Show(true);
    Choose(dialog, MDTechkonPolfilterChsr, 1);
    Click(dialog, MDTechkonOKBtn);
    EXPECT_EQ(Sent({CmdDeviceOption}),
              (std::vector<std::string>{"4613:0:156,0;6,5000", "4613:4:TRUE", "4613:5:10 deg",
                                        "4613:6:D65", "4613:7:FALSE"}));
}

// ---------------------------------------------------------------- eXact

TEST_F(DeviceOptionsFixture, ExactKeepsItsWidthsConsistent)
{
    KxwxDeviceOptionsBaseDlg* dialog = Connect("eXact");
    ASSERT_NE(dialog, nullptr);
    dialog->Show(true);
    // The record: 4 patches of 23 mm with 2 mm gaps; the device text the
    // library sets afterwards marks nothing changed.
    EXPECT_EQ(gui::Text(dialog, MDeXactChartWidthText), "100.00");
    EXPECT_EQ(gui::Text(dialog, MDeXactDeviceInfoText), "eXact XT-004511 ready, firmware 1.42");
    EXPECT_FALSE(static_cast<KxwxDeviceOptionseXactDlg*>(dialog)->OptionsChanged());

    Type(dialog, MDeXactChartWidthText, "100");
    Type(dialog, MDeXactGapsWidthText, "2");
    EXPECT_EQ(gui::Text(dialog, MDeXactPatchWidthText), "23.00");
    Spin(dialog, MDeXactPatchCountSpin, 5);
    EXPECT_EQ(gui::Text(dialog, MDeXactChartWidthText), "125.00");
    EXPECT_EQ(gui::Text(dialog, MDeXactPatchWidthText), "23.00");

    Click(dialog, MDeXactOKBtn);
    EXPECT_EQ(Sent({CmdDeviceOption, CmdPatchEvent, CmdOptionsDialogShown}),
              (std::vector<std::string>{"4615:104/1", "4613:0:5", "4613:1:23.00", "4613:3:2",
                                        "4613:2:125.00", "4613:4:1", "3013:0/1", "4615:104"}));
}

TEST_F(DeviceOptionsFixture, ExactApplyWithoutAChangeOnlyAsksAgain)
{
    KxwxDeviceOptionsBaseDlg* dialog = Connect("eXact");
    ASSERT_NE(dialog, nullptr);
    dialog->Show(true);
    FromLibrary(CmdDeviceOption, kMainWindow, 5, 0, "another device text");
    Click(dialog, MDeXactApplyBtn);
    EXPECT_EQ(Sent({CmdDeviceOption, CmdDeviceOptions}),
              (std::vector<std::string>{"4612:0", "4612:0"}));
    gui::SaveScreenshot(dialog, "ExactOptions");
    dialog->Show(false);
}

// ---------------------------------------------------------------- eye-one iO

TEST_F(DeviceOptionsFixture, EyeOneIOReadsTheChartTexts)
{
    auto* dialog = dynamic_cast<KxwxDeviceOptionsi1iODlg*>(Connect("eye-one iO"));
    ASSERT_NE(dialog, nullptr);
    dialog->UpdateChartDimension("12;0;0");
    dialog->UpdateMeasureDimension("3;;2.5;7");
    EXPECT_EQ(gui::Text(dialog, MDi1iORowsSpin), "3");
    EXPECT_EQ(gui::Text(dialog, MDi1iOColsSpin), "1");
    EXPECT_EQ(gui::Text(dialog, MDi1iOGapSizeText), "0.00");
    EXPECT_EQ(gui::Text(dialog, MDi1iOPatchWidthText), "0.00");
    EXPECT_EQ(gui::Text(dialog, MDi1iOPagesText), "1");
    EXPECT_STREQ(dialog->GetChartMeasureStr().c_str(), "3;1;0.00;0.00");
}

// A ";" typed into a length field would shift the later fields of the
// ChartMeasure text: the field keeps its last text instead. Any other text
// goes to the library as typed.
TEST_F(DeviceOptionsFixture, EyeOneIOLengthFieldsRefuseOnlyTheFieldSeparator)
{
    auto* dialog = dynamic_cast<KxwxDeviceOptionsi1iODlg*>(Connect("eye-one iO"));
    ASSERT_NE(dialog, nullptr);
    dialog->Show(true);
    Type(dialog, MDi1iOGapSizeText, "1.5mm");
    Type(dialog, MDi1iOGapSizeText, "1.5mm;9");
    EXPECT_EQ(gui::Text(dialog, MDi1iOGapSizeText), "1.5mm");
    Click(dialog, MDi1iONextBtn);
    EXPECT_EQ(Sent({CmdDeviceOption}),
              (std::vector<std::string>{"4613:7", "4613:3:0", "4613:1:6;1;1.5mm;7.00", "4613:8"}));
    dialog->Show(false);
}

TEST_F(DeviceOptionsFixture, EyeOneIOCornerReportsAfterAResetAreTaken)
{
    auto* dialog = dynamic_cast<KxwxDeviceOptionsi1iODlg*>(Connect("eye-one iO"));
    ASSERT_NE(dialog, nullptr);
    const auto corner = [&](int32_t kind, const char* text) {
        FromLibrary(CmdDeviceOption, kMainWindow, 10, kind, text);
    };
    corner(1, "");
    corner(2, "X 1");
    corner(2, "X 2");  // a repetition of the kind: dropped
    corner(3, "X 3");
    corner(4, "X 4");
    EXPECT_EQ(gui::Text(dialog, MDi1iOCorner1Text), "X 1");
    EXPECT_EQ(gui::Text(dialog, MDi1iOCorner3Text), "X 4");
    FromLibrary(CmdDeviceOption, kMainWindow, 11);
    EXPECT_EQ(gui::Text(dialog, MDi1iOCorner1Text), "");
    EXPECT_EQ(gui::Text(dialog, MDi1iOCorner3Text), "");
    corner(2, "X 5");  // the first report after the reset
    EXPECT_EQ(gui::Text(dialog, MDi1iOCorner1Text), "X 5");

    // A new dialog starts with a filter of its own.
    FromLibrary(CmdDeviceOptionsDialog, kMainWindow, 0, 0, "eye-one iO");
    KxwxDeviceOptionsBaseDlg* again = Held();
    ASSERT_NE(again, nullptr);
    corner(2, "X 6");
    EXPECT_EQ(gui::Text(again, MDi1iOCorner1Text), "X 6");
}

// A record that does not read is told on the debug channel; the dialog
// keeps what it shows and stays usable.
TEST_F(DeviceOptionsFixture, ARecordThatDoesNotReadChangesNothing)
{
    const struct {
        const char* device;
        int field;
    } cases[] = {{"TECHKON SpectroJet", MDTechkonPatchWidthText},
                 {"eXact", MDeXactChartWidthText},
                 {"eye-one iO", MDi1iOGapSizeText}};
    for (const auto& c : cases) {
        KxwxDeviceOptionsBaseDlg* dialog = Connect(c.device);
        ASSERT_NE(dialog, nullptr) << c.device;
        dialog->Show(true);
        const std::string before = gui::Text(dialog, c.field);
        EXPECT_FALSE(before.empty()) << c.device;
        FromLibrary(CmdDeviceOptions, kMainWindow, 0, 0, "PatchCount = 3\r{\r{\r");
        EXPECT_EQ(gui::Text(dialog, c.field), before) << c.device;
        EXPECT_TRUE(dialog->IsShown()) << c.device;
        dialog->Show(false);
    }
}

// ---------------------------------------------------------------- standard dialogs

// A question addressed to the main window's id is asked once: by the
// option dialog while it is shown, else by the main window.
TEST_F(DeviceOptionsFixture, AStandardDialogIsShownOnce)
{
    KxwxDeviceOptionsBaseDlg* dialog = Connect("TECHKON SpectroJet");
    ASSERT_NE(dialog, nullptr);
    for (bool shown : {false, true}) {
        dialog->Show(shown);
        gui::ModalAnswers answers;
        answers.ExpectMessageBox(wxID_YES);
        FromLibrary(CmdAskYesNo, kMainWindow, kMainWindow, 0, "Go on?");
        ASSERT_EQ(answers.Boxes().size(), 1u) << shown;
        EXPECT_EQ(answers.Boxes()[0].parent == dialog, shown);
    }
    dialog->Show(false);
}

// ---------------------------------------------------------------- modal flows

// Sees every message on the bus and lets the test act on one while a modal
// loop runs.
class Watcher : public KxCommObject {
public:
    Watcher() : KxCommObject(0, true) {}
    bool IsTarget(const KxMessage&) const override { return true; }
    void DoMessage(const KxMessage& message) override
    {
        if (mReact)
            mReact(message);
    }
    std::function<void(const KxMessage&)> mReact;
};

bool IsTitle(const KxMessage& message, const char* title)
{
    return message.GetCmd() == CmdSetTitle && message.GetStr() == title;
}

// The library opens the dialog from a tick, fills it from a later one and
// then reports the instrument gone: the main window deletes the dialog
// while its modal loop runs; the loop ends and the dialog goes afterwards.
TEST_F(DeviceOptionsFixture, TechkonDeletedByTheLibraryInsideItsLoop)
{
    RestartWith(R"(set device "TECHKON SpectroJet"
send 4611 100 0 0 "TECHKON SpectroJet"
wait 1
send 4611 100 1 0 "TECHKON SpectroJet"
wait 2
send 4612 100 0 0 "PatchWidth = 10\rPatchCount = 24\r"
wait 1
send 1103 0 0 0 "Check"
wait 1
send 4602 100 403 0 "Not connected"
wait 1
send 1103 0 0 0 "Done"
)");
    gui::ModalAnswers answers;
    wxWeakRef<wxDialog> shown;
    answers.ExpectRun([&](wxDialog& dialog) { shown = &dialog; });
    std::string lengthInLoop;
    bool modalInLoop = false;
    bool done = false;
    Watcher watcher;
    watcher.mReact = [&](const KxMessage& message) {
        if (IsTitle(message, "Check") && Held() != nullptr) {
            lengthInLoop = gui::Text(Held(), MDTechkonScanLengthText);
            modalInLoop = Held()->IsModal();
        }
        if (IsTitle(message, "Done"))
            done = true;
    };
    ASSERT_TRUE(gui::WaitUntil([&] { return done; }, 60));
    EXPECT_EQ(answers.Shown(), 1);
    EXPECT_TRUE(modalInLoop);
    EXPECT_EQ(lengthInLoop, "240");
    gui::DeletePending();
    EXPECT_EQ(shown.get(), nullptr);  // destroyed once its loop had returned
    EXPECT_EQ(Held(), nullptr);
    EXPECT_FALSE(mWindow->FindWindow(PATDeviceOptionsToggleBtn)->IsShown());
}

// Opened from a tick; the person confirms with OK inside the loop.
TEST_F(DeviceOptionsFixture, ExactOpenedByTheLibraryAndConfirmed)
{
    RestartWith(R"(set device "eXact"
send 4611 100 0 0 "eXact"
wait 1
send 4611 100 1 0 "eXact"
wait 1
send 1103 0 0 0 "Done"
)");
    gui::ModalAnswers answers;
    answers.ExpectRun([&](wxDialog& dialog) {
        dialog.CallAfter([&dialog] {
            Type(&dialog, MDeXactGapsWidthText, "1");
            Click(&dialog, MDeXactOKBtn);
        });
    });
    bool done = false;
    Watcher watcher;
    watcher.mReact = [&](const KxMessage& message) { done = done || IsTitle(message, "Done"); };
    ASSERT_TRUE(gui::WaitUntil([&] { return done; }, 60));
    EXPECT_EQ(
        Sent({CmdDeviceOptions, CmdDeviceOption, CmdPatchEvent, CmdOptionsDialogShown}),
        (std::vector<std::string>{"4612:0", "4615:104/1", "4613:0:4", "4613:1:24.00", "4613:3:1",
                                  "4613:2:100.00", "4613:4:1", "3013:0/1", "4615:104"}));
    ASSERT_NE(Held(), nullptr);  // hidden, not deleted
    EXPECT_FALSE(Held()->IsShown());
}

// The corner wizard as the library runs it: opened from a tick, Next, the
// corners reported from later ticks, Start, and closed by option 9.
TEST_F(DeviceOptionsFixture, EyeOneIOCornerWizardRunByTheLibrary)
{
    RestartWith(R"(set device "eye-one iO"
send 4611 100 0 0 "eye-one iO"
wait 1
send 4611 100 1 0 "eye-one iO"
wait 1
send 1103 0 0 0 "Done"
)");
    gui::ModalAnswers answers;
    answers.ExpectRun(
        [&](wxDialog& dialog) { dialog.CallAfter([&dialog] { Click(&dialog, MDi1iONextBtn); }); });
    bool done = false;
    std::vector<std::string> cornersAtStart;
    Watcher watcher;
    watcher.mReact = [&](const KxMessage& message) {
        done = done || IsTitle(message, "Done");
        if (message.GetCmd() == CmdDeviceOption && message.GetData() == 8 &&
            message.GetData2() == 1) {
            KxwxDeviceOptionsBaseDlg* dialog = Held();
            dialog->CallAfter([this, dialog, &cornersAtStart] {
                for (int id : {MDi1iOCorner1Text, MDi1iOCorner2Text, MDi1iOCorner3Text})
                    cornersAtStart.push_back(gui::Text(dialog, id));
                EXPECT_TRUE(gui::Enabled(dialog, MDi1iONextBtn));
                Click(dialog, MDi1iONextBtn);  // "Start"
            });
        }
    };
    ASSERT_TRUE(gui::WaitUntil([&] { return done; }, 120));
    EXPECT_EQ(cornersAtStart,
              (std::vector<std::string>{"X 12.0 mm  Y 8.5 mm", "X 231.0 mm  Y 8.5 mm",
                                        "X 231.0 mm  Y 160.5 mm"}));
    EXPECT_EQ(Sent({CmdDeviceOptions, CmdDeviceOption}),
              (std::vector<std::string>{"4612:0", "4613:7", "4613:8", "4613:9/1"}));
    ASSERT_NE(Held(), nullptr);
    EXPECT_FALSE(Held()->IsShown());
}

// The close box inside the modal loop only ends the loop: the loop gives 0,
// the dialog lives on, and a ShowModal while the loop runs starts no second
// one; a second showing runs it again.
TEST_F(DeviceOptionsFixture, TheCloseBoxEndsTheLoopAndKeepsTheDialog)
{
    KxwxDeviceOptionsBaseDlg* dialog = Connect("TECHKON SpectroJet");
    ASSERT_NE(dialog, nullptr);
    wxWeakRef<wxDialog> alive(dialog);
    gui::ModalAnswers answers;
    int nested = -1;
    for (int round = 0; round < 2; ++round) {
        answers.ExpectRun([&](wxDialog& shown) {
            shown.CallAfter([&] {
                nested = dialog->ShowModal();  // already modal: shown only
                dialog->Close(false);          // the close box
                dialog->Close(false);
            });
        });
        EXPECT_EQ(dialog->ShowModal(), 0);
        EXPECT_EQ(nested, 0);
        ASSERT_NE(alive.get(), nullptr);
        EXPECT_FALSE(dialog->IsShown());
    }
    EXPECT_EQ(answers.Shown(), 2);
    // Each showing asked for the record once.
    EXPECT_EQ(Sent({CmdDeviceOptions}), (std::vector<std::string>{"4612:0", "4612:0"}));
}

// The set-up wizard as the library runs it: the library opens it modally
// from inside its own message, reports the measurement running and turns
// the wizard to its last page from later ticks; the person closes it and
// confirms the abort, and the library deletes the wizard by naming the
// instrument again. The loop ends, the wizard goes once, the main window
// stays.
// The fresh wizard the main window makes on the library's answer joins the
// receivers while the library's message that opened the old wizard is still
// being delivered; it must not get that message once the old loop has
// ended, or it would open itself again (a third modal dialog, its corners
// after the close request).
TEST_F(DeviceOptionsFixture, BarbieriWizardRunByTheLibrary)
{
    // The barbieri block lives with the default rules.
    setenv("KXAPPLIB_RULES",
           (std::string(ZENTA_BUNDLE_BIN_DIR) + "/../Frameworks/KxAppLibRecords/Default.rules")
               .c_str(),
           1);
    gui::RestartLibrary(R"(set device "barbieri Spectro LFP"
send 4611 100 0 0 "barbieri Spectro LFP"
wait 1
send 1103 0 0 0 "Created"
send 4613 100 14 0
wait 3
send 4610 100 1 0
send 4613 100 13 2
send 4613 100 14 1
wait 1
send 1103 0 0 0 "Check"
wait 1
send 1103 0 0 0 "Abort"
wait 2
send 1103 0 0 0 "Done"
)");
    constexpr int32_t kLaterChartPage = KxwxDeviceOptionsBarbieriSpectroDlg::kLaterChartPage;
    gui::ModalAnswers answers;
    answers.ExpectRun();                 // the wizard runs for real
    answers.ExpectMessageBox(wxID_YES);  // the abort, confirmed
    wxWeakRef<KxwxDeviceOptionsBaseDlg> wizard;
    KxwxDeviceOptionsBaseDlg* wizardAddress = nullptr;
    int destroyed = 0;
    struct InLoop {
        bool modal = false;
        bool measuring = false;
        int pageMode = 0;
        bool lastPage = false;
    } check;
    bool modalAtDone = true;
    bool done = false;
    const int ticksBefore = gui::App().TicksSent();
    int ticksInLoop = 0;
    Watcher watcher;
    watcher.mReact = [&](const KxMessage& message) {
        if (IsTitle(message, "Created") && Held() != nullptr) {
            wizard = Held();
            wizardAddress = wizard.get();
            wizard->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& event) {
                if (event.GetEventObject() == wizardAddress)
                    ++destroyed;
                event.Skip();
            });
        }
        auto* barbieri = dynamic_cast<KxwxDeviceOptionsBarbieriSpectroDlg*>(wizard.get());
        if (IsTitle(message, "Check") && barbieri != nullptr) {
            check.modal = barbieri->IsModal();
            check.measuring = barbieri->IsMeasuring();
            check.pageMode = barbieri->PageMode();
            check.lastPage = barbieri->PageIndex() + 1 == barbieri->PageList().GetCount();
            ticksInLoop = gui::App().TicksSent() - ticksBefore;
        }
        if (IsTitle(message, "Abort") && barbieri != nullptr)
            barbieri->CallAfter([barbieri] { barbieri->Close(false); });  // the close box
        if (IsTitle(message, "Done")) {
            modalAtDone = wizard.get() != nullptr && wizard->IsModal();
            done = true;
        }
    };
    ASSERT_TRUE(gui::WaitUntil([&] { return done; }, 120));
    EXPECT_TRUE(answers.AllAnswered());
    EXPECT_EQ(answers.Shown(), 2);
    EXPECT_TRUE(check.modal);
    EXPECT_TRUE(check.measuring);
    EXPECT_EQ(check.pageMode, kLaterChartPage);
    EXPECT_TRUE(check.lastPage);
    EXPECT_GE(ticksInLoop, 5) << "ticks reach the library inside the wizard's loop";
    EXPECT_FALSE(modalAtDone);
    // The head lowered on showing and sent to the first corner, the record
    // sent on reaching the options page, and the abort followed by the close
    // request; the measuring state only ever came from the library.
    EXPECT_EQ(Sent({CmdDeviceOptions, CmdDeviceMeasuring, CmdHeadMotion, CmdCloseWindow}),
              (std::vector<std::string>{"4614:0:HEADDOWN", "4614:0:ABS\t400\t300",
                                        "4612:0:96 -1 420 -1 -1 4 -1 -1 2 -1 0", "1101:0"}));
    const std::vector<std::string> options = Sent({CmdDeviceOption, CmdCloseWindow});
    ASSERT_GE(options.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(options.end() - 2, options.end()),
              (std::vector<std::string>{"4613:10", "1101:0"}))
        << "nothing follows the close request";
    gui::DeletePending();
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(gui::SentByLibrary(CmdCloseWindow).size(), 1u);
    ExpectOnlyTheWizardClosed(wizard);
}

// ---------------------------------------------------------------- pictures

TEST_F(DeviceOptionsFixture, EyeOneIOPages)
{
    auto* dialog = dynamic_cast<KxwxDeviceOptionsi1iODlg*>(Connect("eye-one iO"));
    ASSERT_NE(dialog, nullptr);
    dialog->Show(true);
    gui::SaveScreenshot(dialog, "EyeOneIOOptionsPage");
    FromLibrary(CmdDeviceOption, kMainWindow, 6, 8);  // the corner page
    FromLibrary(CmdDeviceOption, kMainWindow, 2, 0, "2;0");
    FromLibrary(CmdDeviceOption, kMainWindow, 10, 2, "X 12.0 mm  Y 8.5 mm");
    EXPECT_EQ(dialog->WizardPage(), 1);
    EXPECT_EQ(gui::Text(dialog, MDi1iOPageText), "Page 1 of 2");
    EXPECT_FALSE(gui::Enabled(dialog, MDi1iOPrevPageBtn));
    EXPECT_TRUE(gui::Enabled(dialog, MDi1iONextPageBtn));
    EXPECT_FALSE(gui::Enabled(dialog, MDi1iONextBtn));  // Start waits for the corners
    const wxImage page = gui::SaveScreenshot(dialog, "EyeOneIOCornerPage");
    (void)page;
    dialog->Show(false);
}

// Numbers from the library beyond their limits are refused where they are
// read: no field shows hundreds of digits or "inf", no page count overflows,
// and nothing of them goes back to the library.
TEST_F(DeviceOptionsFixture, HostileNumbersFromTheLibraryAreRefused)
{
    KxwxDeviceOptionsBaseDlg* techkon = Connect("TECHKON SpectroJet");
    ASSERT_NE(techkon, nullptr);
    FromLibrary(CmdDeviceOptions, kMainWindow, 0, 0, "PatchWidth = 1e308\rPatchCount = 24\r");
    EXPECT_EQ(gui::Text(techkon, MDTechkonPatchWidthText), "");
    EXPECT_EQ(gui::Text(techkon, MDTechkonScanLengthText), "0");

    KxwxDeviceOptionsBaseDlg* exact = Connect("eXact");
    ASSERT_NE(exact, nullptr);
    exact->Show(true);
    for (const int32_t option : {1, 2, 3}) {  // patch, chart and gap width
        FromLibrary(CmdDeviceOption, kMainWindow, option, 0, "1e308");
        FromLibrary(CmdDeviceOption, kMainWindow, option, 0, "inf");
    }
    EXPECT_EQ(gui::Text(exact, MDeXactPatchWidthText), "23.00");
    EXPECT_EQ(gui::Text(exact, MDeXactChartWidthText), "100.00");
    EXPECT_EQ(gui::Text(exact, MDeXactGapsWidthText), "2.00");
    exact->Show(false);

    auto* io = dynamic_cast<KxwxDeviceOptionsi1iODlg*>(Connect("eye-one iO"));
    ASSERT_NE(io, nullptr);
    FromLibrary(CmdDeviceOption, kMainWindow, 2, 0, "2147483647;2147483647");
    EXPECT_EQ(gui::Text(io, MDi1iOPageText), "Page 1 of 1");
    EXPECT_FALSE(gui::Enabled(io, MDi1iONextPageBtn));
    FromLibrary(CmdDeviceOption, kMainWindow, 10, INT32_MIN, "X 1 mm");
    io->UpdateMeasureDimension("2;1;1e99;inf");
    EXPECT_STREQ(io->GetChartMeasureStr().c_str(), "2;1;0.00;0.00");
}

TEST(DeviceOptionsPictures, IconsAndGuidancePicturesHaveTheirSizes)
{
    for (unsigned long index : {kDeviceSelectionCornerSet, kDeviceSelectionCornerNotSet}) {
        const wxImage icon = DeviceSelectionImage(index);
        ASSERT_TRUE(icon.IsOk());
        EXPECT_EQ(icon.GetWidth(), kDeviceSelectionIconSize);
        EXPECT_TRUE(icon.HasAlpha());
        EXPECT_EQ(icon.GetAlpha(0, 0), wxALPHA_TRANSPARENT);
    }
    // The check is green, the sign red, at the middle of their strokes.
    const wxImage check = DeviceSelectionImage(kDeviceSelectionCornerSetId);
    EXPECT_GT(check.GetGreen(6, 12), check.GetRed(6, 12));
    const wxImage sign = DeviceSelectionImage(kDeviceSelectionCornerNotSetId);
    EXPECT_GT(sign.GetRed(7, 7), sign.GetGreen(7, 7));
    for (unsigned long index = 0; index < 4; ++index) {
        const wxImage picture = MDi1iOImage(index);
        ASSERT_TRUE(picture.IsOk());
        EXPECT_EQ(picture.GetWidth(), kMDi1iOPictureWidth);
        EXPECT_EQ(picture.GetHeight(), kMDi1iOPictureHeight);
        EXPECT_FALSE(picture.HasAlpha());
    }
    EXPECT_FALSE(MDi1iOBitmapFunc(4).IsOk());
}

}  // namespace
