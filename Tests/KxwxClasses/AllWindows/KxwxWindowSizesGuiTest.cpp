// Every dialog, wizard page and main-window page as a person meets it, in
// English and in German from the shipped string tables, holding the longest
// values its fields are meant to show: no control is smaller than what it
// holds, none stands outside its window or its box or over another, and the
// toolkit reports no critical fault while laying them out.
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtk/gtk.h>

#include <gtest/gtest.h>
#include <wx/hyperlink.h>
#include <wx/notebook.h>
#include <wx/weakref.h>

#include "GuiHarness.h"
#include "KxDataBase.h"
#include "KxLanguage.h"
#include "KxMessageCmd.h"
#include "KxwxBarbieriSpectroDlg.h"
#include "KxwxBarbieri_wdr.h"
#include "KxwxDeviceOptionsi1iODlg.h"
#include "KxwxDeviceSelection.h"
#include "KxwxDeviceSelection_wdr.h"
#include "KxwxGuiActions.h"
#include "KxwxLabelDialog.h"
#include "KxwxLayoutChecks.h"
#include "KxwxMsgDlg.h"
#include "KxwxPSOAnalysisDialogs.h"
#include "KxwxPSOAnalysis_wdr.h"
#include "KxwxRadioBoxDialog.h"
#include "KxScorePanel.h"
#include "KxwxTEPODlg.h"
#include "KxwxTEPOSplash.h"
#include "KxwxTools.h"
#include "wxTEPO_wdr.h"

namespace {

using gui::FromLibrary;

constexpr int32_t kMainId = 100;
constexpr int32_t kPSOId = 200;
constexpr int32_t kOptionsId = 300;
constexpr int kGerman = 1;  // the language id of the tables' "ger" texts
// The other-chart list of 8107: emptied, then one chart appended at a time.
constexpr int32_t kChartListClear = -2;
constexpr int32_t kChartListAppend = -1;
// The chart's item update of a wedge with its description.
constexpr int32_t kChartWithDescription = -1;
// The most sheets a job takes (the start dialog's limit).
constexpr int32_t kLargestJob = 1000;

// The toolkit's critical messages, heard by the process's log writer,
// which passes every message on as before. The writer can be set once only.
std::vector<std::string>& Criticals()
{
    static std::vector<std::string> heard;
    return heard;
}

std::string FieldText(const GLogField& field)
{
    const auto* text = static_cast<const char*>(field.value);
    return field.length < 0 ? std::string(text) : std::string(text, field.length);
}

GLogWriterOutput Hear(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data)
{
    if ((level & G_LOG_LEVEL_CRITICAL) != 0) {
        std::string domain, message;
        for (gsize i = 0; i < count; ++i) {
            if (std::strcmp(fields[i].key, "GLIB_DOMAIN") == 0)
                domain = FieldText(fields[i]);
            else if (std::strcmp(fields[i].key, "MESSAGE") == 0)
                message = FieldText(fields[i]);
        }
        Criticals().push_back(domain + ": " + message);
    }
    return g_log_writer_default(level, fields, count, data);
}

class ToolkitCriticals {
public:
    ToolkitCriticals()
    {
        static const bool installed = (g_log_set_writer_func(&Hear, nullptr, nullptr), true);
        (void)installed;
    }
    // What came since the last call.
    std::vector<std::string> Take() { return std::exchange(Criticals(), {}); }
};

struct Language {
    const char* name;
    int id;
};

class WindowSizesGuiTest;

struct WindowCase {
    const char* name;
    std::function<void(WindowSizesGuiTest&)> open;
};

class WindowSizesGuiTest : public testing::TestWithParam<std::tuple<Language, WindowCase>> {
public:
    void SetUp() override
    {
        setenv("KXAPPLIB_RULES", "none", 1);
        gui::RestartLibrary();
        gui::LoadShippedStringTables(std::get<0>(GetParam()).id);
        mMain = new KxwxTEPODlg(nullptr, kMainId);
        mCriticals.Take();
    }
    void TearDown() override
    {
        for (wxWeakRef<wxWindow>& window : mWindows)
            if (window.get() != nullptr)
                window->Destroy();
        if (mMain.get() != nullptr)
            mMain->Destroy();
        gui::DeletePending();
        KxLanguage::Delete();
        unsetenv("KXAPPLIB_RULES");
        gui::RestartLibrary();
    }

    // Shows the window, lets the toolkit lay it out and paint it, keeps its
    // picture and looks at every control in it.
    void Look(wxWindow* window, const std::string& state)
    {
        SCOPED_TRACE(state);
        const std::string name = std::string(std::get<1>(GetParam()).name) + "-" + state + "-" +
                                 std::get<0>(GetParam()).name;
        // On the screen and idle once, as a person first sees it.
        window->Show();
        gui::WaitUntil([window] { return window->IsShownOnScreen(); }, 4);
        wxTheApp->ProcessIdle();
        gui::WaitUntil([] { return false; }, 2);
        gui::SaveScreenshot(window, "Sizes-" + name);
        gui::ExpectWholeWindow(window);
        for (const std::string& message : mCriticals.Take())
            ADD_FAILURE() << "the toolkit reported: " << message;
    }

    template <class Window>
    Window* Keep(Window* window)
    {
        mWindows.emplace_back(window);
        return window;
    }

    static void ToMain(int32_t cmd, int32_t data = 0, int32_t data2 = 0,
                       const KxString& text = KxString())
    {
        FromLibrary(cmd, kMainId, data, data2, text);
    }

    wxWeakRef<KxwxTEPODlg> mMain;
    std::vector<wxWeakRef<wxWindow>> mWindows;
    ToolkitCriticals mCriticals;
};

// ---------------------------------------------------------------- main window

// The main window after a measurement: lists, status texts, the evaluation,
// a TVI result measured colorimetrically (its warning shown) and the
// polarization factor offered.
void MainWindow(WindowSizesGuiTest& test)
{
    using T = WindowSizesGuiTest;
    const char* const devices[] = {"barbieri Spectro LFP/Spectropad", "eye-one iO",
                                   "TECHKON SpectroDens", "Virtual instrument"};
    for (int32_t id = 0; id < 4; ++id) T::ToMain(CmdAddDevice, id, 0, devices[id]);
    T::ToMain(CmdDeviceListDone);
    T::ToMain(CmdTestChart, kChartListClear);
    for (const char* chart : {"Import Measurement...", "Gray balance strip", "TVI wedge, black"})
        T::ToMain(CmdTestChart, kChartListAppend, 0, chart);
    T::ToMain(CmdItemUpdate, CmdTestChart, kChartWithDescription,
              "Tessaline V3: three rows of 24 patches");
    T::ToMain(CmdConditionList, kKxListFill, 0, "M0 (no filter)\nM1 (D50)\nM2 (UV cut)");
    T::ToMain(CmdStartup, 1);
    // First shown at a page other than the first: the pages not selected yet
    // have not been laid out by a selection.
    auto* book = dynamic_cast<wxNotebook*>(test.mMain->FindWindow(PATNotebook));
    ASSERT_NE(book, nullptr);
    book->SetSelection(kTEPOPageInfo);
    test.Look(test.mMain, "FirstShownAtInfo");
    T::ToMain(CmdEvaluation, 0, 0, gui::BundleRecord("Evaluation.txt").c_str());
    T::ToMain(CmdTVIResult, 0, 35, "Black - 0 3 0 5 100 1 5 -2 0 0 0");
    T::ToMain(CmdItemUpdate, CmdPolarization, 1, "0.8");
    const char* const pages[] = {"Measure", "Info", "Evaluation", "TVI", "Report"};
    ASSERT_EQ(book->GetPageCount(), 5u);
    for (size_t page = 0; page < book->GetPageCount(); ++page) {
        book->SetSelection(page);
        test.Look(test.mMain, pages[page]);
    }
}

void LabelDialog(WindowSizesGuiTest& test)
{
    auto* dialog = test.Keep(new KxwxTEPOPrintLabelDialog(test.mMain, kMainId));
    dialog->SetTVIStatus(false);
    dialog->SetEvaluationMode(kKxMethodOrvoCertification);
    test.Look(dialog, "Label");
}

void Splash(WindowSizesGuiTest& test)
{
    test.Look(test.Keep(new KxwxTEPOSplash(nullptr, kOptionsId)), "Splash");
}

void MessageBox(WindowSizesGuiTest& test)
{
    auto* box = test.Keep(
        new KxwxMsgDlg(nullptr, "The measurement is complete.\nTransfer the results and quit?",
                       "ZENTA", "Yes|No"));
    test.Look(box, "Question");
}

// The choice the library asks for (a standard dialog of the framework).
void ChoiceBox(WindowSizesGuiTest& test)
{
    KxArray<KxString> entries;
    for (const char* entry : {"Import", "Which measurement should be imported?",
                              "The last measurement of the control strip", "A file of my own"})
        entries.AddBack(entry);
    test.Look(test.Keep(new KxwxRadioBoxDialog(nullptr, entries, "test box", 0, wxSize(300, -1),
                                               wxDefaultPosition)),
              "Choice");
}

// ---------------------------------------------------------------- instruments

KxwxDeviceOptionsBaseDlg* OptionsDialog(WindowSizesGuiTest& test, const char* device)
{
    return test.Keep(NewDeviceOptionsDialog(nullptr, kOptionsId, device));
}

void Techkon(WindowSizesGuiTest& test)
{
    for (const char* device : {"TECHKON SpectroJet", "TECHKON SpectroDens"}) {
        KxwxDeviceOptionsBaseDlg* dialog = OptionsDialog(test, device);
        ASSERT_NE(dialog, nullptr);
        FromLibrary(CmdDeviceOptions, kOptionsId, 0, 0,
                    gui::BundleRecord("TechkonOptions.txt").c_str());
        test.Look(dialog, device);
        dialog->Destroy();
    }
}

void Exact(WindowSizesGuiTest& test)
{
    KxwxDeviceOptionsBaseDlg* dialog = OptionsDialog(test, "eXact");
    ASSERT_NE(dialog, nullptr);
    FromLibrary(CmdDeviceOptions, kOptionsId, 0, 0, gui::BundleRecord("ExactOptions.txt").c_str());
    test.Look(dialog, "Options");
}

void EyeOneIO(WindowSizesGuiTest& test)
{
    auto* dialog = dynamic_cast<KxwxDeviceOptionsi1iODlg*>(OptionsDialog(test, "eye-one iO"));
    ASSERT_NE(dialog, nullptr);
    FromLibrary(CmdDeviceOptions, kOptionsId, 0, 0,
                gui::BundleRecord("EyeOneIOOptions.txt").c_str());
    test.Look(dialog, "Options");
    constexpr int kCornerPage = 1;
    dialog->ChangePage(kCornerPage);
    // Corners as the library reports them (a report of kind n + 1 for
    // corner n), on the largest table.
    const char* const corners[] = {"X 12.0 mm  Y 8.5 mm", "X 1231.0 mm  Y 8.5 mm",
                                   "X 1231.0 mm  Y 1160.5 mm"};
    for (int corner = 1; corner <= 3; ++corner)
        dialog->UpdateCornerInput(corner + 1, corners[corner - 1]);
    test.Look(dialog, "Corners");
}

// The library's 4613 option that shows the wizard (at its first page).
constexpr int32_t kShowWizard = 14;

// The wizard as the library shows it, at the first chart page with every
// page turned, head positions of four digits typed in, then at a later
// chart page.
void Barbieri(WindowSizesGuiTest& test, const char* device)
{
    using Wizard = KxwxDeviceOptionsBarbieriSpectroDlg;
    auto* wizard = dynamic_cast<Wizard*>(OptionsDialog(test, device));
    ASSERT_NE(wizard, nullptr);
    const auto showAndTurn = [&](int32_t mode, int32_t chartPage, const std::string& state) {
        FromLibrary(CmdDeviceOption, kOptionsId, mode, chartPage);
        gui::ModalAnswers answers;
        answers.Expect([&](wxDialog&) {
            for (int page = 0; page < wizard->PageList().GetCount(); ++page) {
                if (page > 0)
                    gui::Click(wizard, MDBarbieriNextBtn);
                if (wizard->FindWindow(MDBarbieriPositionX)->IsShownOnScreen()) {
                    gui::Type(wizard, MDBarbieriPositionX, "1200");
                    gui::Type(wizard, MDBarbieriPositionY, "1200");
                }
                test.Look(wizard, state + std::to_string(page));
            }
            return static_cast<int>(wxID_CANCEL);
        });
        FromLibrary(CmdDeviceOption, kOptionsId, kShowWizard, 0);
        wizard->Hide();
    };
    showAndTurn(Wizard::kFirstChartPage, 0, "FirstChartPage");
    showAndTurn(Wizard::kLaterChartPage, 2, "LaterChartPage");
}

// ---------------------------------------------------------------- PSO

struct PSODialogs {
    KxwxPSOStartDialog* start = nullptr;
    KxwxPSOReportDialog* report = nullptr;
    KxwxPSOSheetLayoutDialog* layouts = nullptr;
    KxwxPSOJobProcessingDialog* jobs = nullptr;
};

PSODialogs MakePSODialogs(WindowSizesGuiTest& test)
{
    WindowSizesGuiTest::ToMain(CmdPSODialogs, kPSOId);
    PSODialogs dialogs;
    for (wxWindow* child : test.mMain->GetChildren()) {
        if (auto* start = dynamic_cast<KxwxPSOStartDialog*>(child))
            dialogs.start = start;
        if (auto* report = dynamic_cast<KxwxPSOReportDialog*>(child))
            dialogs.report = report;
        if (auto* layouts = dynamic_cast<KxwxPSOSheetLayoutDialog*>(child))
            dialogs.layouts = layouts;
        if (auto* jobs = dynamic_cast<KxwxPSOJobProcessingDialog*>(child))
            dialogs.jobs = jobs;
    }
    return dialogs;
}

void PSOStartAndSettings(WindowSizesGuiTest& test)
{
    PSODialogs pso = MakePSODialogs(test);
    ASSERT_NE(pso.start, nullptr);
    pso.start->Show();
    gui::Spin(pso.start, kPSOStartSheets, 1000);
    test.Look(pso.start, "Start");
    gui::ModalAnswers answers;
    answers.Expect([&test](wxDialog& settings) {
        test.Look(&settings, "Settings");
        return static_cast<int>(wxID_CANCEL);
    });
    auto* link = pso.start->FindWindow(kPSOStartSettings);
    ASSERT_NE(link, nullptr);
    wxHyperlinkEvent event(link, kPSOStartSettings, wxEmptyString);
    link->GetEventHandler()->ProcessEvent(event);
}

void PSOReport(WindowSizesGuiTest& test)
{
    PSODialogs pso = MakePSODialogs(test);
    ASSERT_NE(pso.report, nullptr);
    pso.report->Show();
    test.Look(pso.report, "Report");
}

void PSOSheetLayout(WindowSizesGuiTest& test)
{
    PSODialogs pso = MakePSODialogs(test);
    ASSERT_NE(pso.layouts, nullptr);
    pso.layouts->Show();
    test.Look(pso.layouts, "SheetLayout");
}

// The last sheet of the largest job.
void PSOJobProcessing(WindowSizesGuiTest& test)
{
    PSODialogs pso = MakePSODialogs(test);
    ASSERT_NE(pso.jobs, nullptr);
    KxDataBase header;
    header.SetString("Name", "Job 7");
    header.SetInt("NumberOfSheets", kLargestJob);
    FromLibrary(CmdPSOJobHeader, kPSOId, 0, 0, header.WriteToString());
    FromLibrary(CmdPSOWedgeRow, kPSOId, -1, kLargestJob);
    pso.jobs->Show();
    test.Look(pso.jobs, "JobProcessing");
}

const Language kLanguages[] = {{"English", 0}, {"German", kGerman}};

const WindowCase kWindows[] = {
    {"MainWindow", MainWindow},
    {"LabelDialog", LabelDialog},
    {"Splash", Splash},
    {"MessageBox", MessageBox},
    {"ChoiceBox", ChoiceBox},
    {"Techkon", Techkon},
    {"eXact", Exact},
    {"EyeOneIO", EyeOneIO},
    {"BarbieriLFP", [](WindowSizesGuiTest& test) { Barbieri(test, kBarbieriSpectroLFP); }},
    {"BarbieriSpectropad", [](WindowSizesGuiTest& test) { Barbieri(test, kBarbieriSpectropad); }},
    {"PSOStart", PSOStartAndSettings},
    {"PSOReport", PSOReport},
    {"PSOSheetLayout", PSOSheetLayout},
    {"PSOJobProcessing", PSOJobProcessing},
};

TEST_P(WindowSizesGuiTest, EveryControlHoldsWhatItShowsInItsPlace)
{
    std::get<1>(GetParam()).open(*this);
}

std::string CaseName(const testing::TestParamInfo<std::tuple<Language, WindowCase>>& info)
{
    return std::string(std::get<1>(info.param).name) + std::get<0>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(AllWindows, WindowSizesGuiTest,
                         testing::Combine(testing::ValuesIn(kLanguages),
                                          testing::ValuesIn(kWindows)),
                         CaseName);

}  // namespace
