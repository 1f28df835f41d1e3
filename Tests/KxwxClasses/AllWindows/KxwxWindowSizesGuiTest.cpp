// Every dialog, wizard page and main-window page as a person meets it, in
// English and in German from the shipped string tables, holding the longest
// values its fields are meant to show, and again holding what the library
// may send beyond the typing limits (names and texts of 60 and of 200
// characters); also the windows a person opens one after another: no
// control is smaller than what it holds (a list may shorten a long entry),
// none stands outside its window or its box or over another, and the
// toolkit reports no warning or critical fault while laying them out.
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
#include "KxTestCaseName.h"
#include "KxTestLibraryIds.h"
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

using kxtest::operator<<;

using gui::FromLibrary;

using kxtest::kMainWindow;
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
// The instrument status of 4602 that says it is ready.
constexpr int32_t kReadyToMeasure = 34;

// The toolkit's warnings and critical messages, heard by the process's log
// writer, which passes every message on as before. The writer can be set
// once only.
std::vector<std::string>& Faults()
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
    if ((level & (G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)) != 0) {
        std::string domain, message;
        for (gsize i = 0; i < count; ++i) {
            if (std::strcmp(fields[i].key, "GLIB_DOMAIN") == 0)
                domain = FieldText(fields[i]);
            else if (std::strcmp(fields[i].key, "MESSAGE") == 0)
                message = FieldText(fields[i]);
        }
        Faults().push_back(domain + ": " + message);
    }
    return g_log_writer_default(level, fields, count, data);
}

class ToolkitFaults {
public:
    ToolkitFaults()
    {
        static const bool installed = (g_log_set_writer_func(&Hear, nullptr, nullptr), true);
        (void)installed;
    }
    // What came since the last call.
    std::vector<std::string> Take() { return std::exchange(Faults(), {}); }
};

struct Language {
    const char* name;
    int id;
};

// What the library sends: its usual names and texts, or names and texts of
// that many characters, beyond what a person can type.
struct Texts {
    const char* name;
    size_t length;  // 0: the usual ones
};

class WindowSizesGuiTest;

struct WindowCase {
    const char* name;
    std::function<void(WindowSizesGuiTest&)> open;
};

using SizeCase = std::tuple<Language, WindowCase, Texts>;

class WindowSizesGuiTest : public testing::TestWithParam<SizeCase> {
public:
    void SetUp() override
    {
        setenv("KXAPPLIB_RULES", "none", 1);
        gui::RestartLibrary();
        gui::LoadShippedStringTables(std::get<0>(GetParam()).id);
        mMain = new KxwxTEPODlg(nullptr, kMainWindow);
        mFaults.Take();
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
                                 std::get<0>(GetParam()).name + std::get<2>(GetParam()).name;
        // On the screen and idle once, as a person first sees it.
        window->Show();
        gui::WaitUntil([window] { return window->IsShownOnScreen(); }, 4);
        wxTheApp->ProcessIdle();
        gui::WaitUntil([] { return false; }, 2);
        gui::SaveScreenshot(window, "Sizes-" + name);
        gui::ExpectWholeWindow(window, std::get<2>(GetParam()).length == 0
                                           ? gui::Values::kDesigned
                                           : gui::Values::kBeyondTyping);
        for (const std::string& message : mFaults.Take())
            ADD_FAILURE() << "the toolkit reported: " << message;
    }

    // A name or text from the library: the usual one, or the same one
    // lengthened by words to the case's length.
    KxString Text(const std::string& usual) const
    {
        const size_t length = std::get<2>(GetParam()).length;
        if (length == 0)
            return usual.c_str();
        static const std::string kWords = " and more words of the library beyond typing";
        std::string text = usual;
        while (text.size() < length) text += kWords;
        text.resize(length);
        while (!text.empty() && text.back() == ' ') text.back() = 'x';
        return text.c_str();
    }
    // A list of names, one a line, each as Text makes it.
    KxString Lines(std::initializer_list<const char*> names) const
    {
        KxString joined;
        for (const char* name : names) {
            if (!joined.isEmpty())
                joined += "\n";
            joined += Text(name);
        }
        return joined;
    }
    // A record of the library's with the names of a list key and the texts
    // of text keys lengthened as Text makes them.
    KxString Record(const char* bundleRecord, std::initializer_list<const char*> listKeys,
                    std::initializer_list<const char*> textKeys) const
    {
        KxDataBase record;
        record.ReadFromString(gui::BundleRecord(bundleRecord).c_str());
        for (const char* key : listKeys) {
            KxArray<KxString> names;
            record.GetString(key, KxString()).ReadStrings(names, "\t");
            KxString lengthened;
            for (int i = 0; i < names.GetCount(); ++i) {
                if (i > 0)
                    lengthened += "\t";
                lengthened += Text(names[i].c_str());
            }
            record.SetString(key, lengthened);
        }
        for (const char* key : textKeys)
            record.SetString(key, Text(record.GetString(key, KxString()).c_str()));
        return record.WriteToString();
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
        FromLibrary(cmd, kMainWindow, data, data2, text);
    }

    wxWeakRef<KxwxTEPODlg> mMain;
    std::vector<wxWeakRef<wxWindow>> mWindows;
    ToolkitFaults mFaults;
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
    for (int32_t id = 0; id < 4; ++id) T::ToMain(CmdAddDevice, id, 0, test.Text(devices[id]));
    T::ToMain(CmdDeviceListDone);
    T::ToMain(CmdTestChart, kChartListClear);
    for (const char* chart : {"Import Measurement...", "Gray balance strip", "TVI wedge, black"})
        T::ToMain(CmdTestChart, kChartListAppend, 0, test.Text(chart));
    T::ToMain(CmdItemUpdate, CmdTestChart, kChartWithDescription,
              test.Text("Tessaline V3: three rows of 24 patches"));
    T::ToMain(CmdConditionList, kKxListFill, 0,
              test.Lines({"M0 (no filter)", "M1 (D50)", "M2 (UV cut)"}));
    T::ToMain(CmdReference, 0, kKxListClear);
    for (const char* reference : {"Coated paper", "Uncoated paper"})
        T::ToMain(CmdReference, 0, kKxListClear, test.Text(reference));
    T::ToMain(CmdStartup, 1);
    T::ToMain(CmdDeviceStatus, kReadyToMeasure, 0, test.Text("Ready to measure"));
    T::ToMain(CmdCurrentStatusText, 0, 0, test.Text("Measure the control strip"));
    T::ToMain(CmdMeasureStatusLine, 0, 0, test.Text("Measuring..."));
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
    // The score's bar stands under the categories' bars, in every language.
    book->SetSelection(kTEPOPageEvaluation);
    wxWindow* scoreBar = test.mMain->FindWindow(PATScoreBar);
    wxWindow* categoryBar = test.mMain->FindWindow(PATResultRows[0].bar);
    ASSERT_TRUE(scoreBar != nullptr && categoryBar != nullptr);
    ASSERT_TRUE(scoreBar->IsShownOnScreen() && categoryBar->IsShownOnScreen());
    EXPECT_EQ(scoreBar->GetScreenPosition().x, categoryBar->GetScreenPosition().x);
}

void LabelDialog(WindowSizesGuiTest& test)
{
    auto* dialog = test.Keep(new KxwxTEPOPrintLabelDialog(test.mMain, kMainWindow));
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
    auto* box = test.Keep(new KxwxMsgDlg(
        nullptr, test.Text("The measurement is complete.\nTransfer the results and quit?"), "ZENTA",
        "Yes|No"));
    test.Look(box, "Question");
}

// The choice the library asks for (a standard dialog of the framework).
void ChoiceBox(WindowSizesGuiTest& test)
{
    KxArray<KxString> entries;
    for (const char* entry : {"Import", "Which measurement should be imported?",
                              "The last measurement of the control strip", "A file of my own"})
        entries.AddBack(test.Text(entry));
    test.Look(test.Keep(new KxwxRadioBoxDialog(nullptr, entries, "test box", 0, wxSize(300, -1),
                                               wxDefaultPosition)),
              "Choice");
}

// ---------------------------------------------------------------- instruments

KxwxDeviceOptionsBaseDlg* OptionsDialog(WindowSizesGuiTest& test, const char* device)
{
    return test.Keep(NewDeviceOptionsDialog(nullptr, kOptionsId, device));
}

// The desktop's font for as long as it lives, then the one before.
class DesktopFont {
public:
    explicit DesktopFont(const char* name)
    {
        g_object_get(gtk_settings_get_default(), "gtk-font-name", &mBefore, nullptr);
        if (name != nullptr)
            g_object_set(gtk_settings_get_default(), "gtk-font-name", name, nullptr);
    }
    ~DesktopFont()
    {
        g_object_set(gtk_settings_get_default(), "gtk-font-name", mBefore, nullptr);
        g_free(mBefore);
    }
    DesktopFont(const DesktopFont&) = delete;
    DesktopFont& operator=(const DesktopFont&) = delete;

private:
    gchar* mBefore = nullptr;
};

// The desktop's own font, and a larger one, whose text is taller than a
// list's arrow: a list made empty is lower than the same list filled.
const char* const kDesktopFonts[] = {nullptr, "Sans 14"};

void Techkon(WindowSizesGuiTest& test)
{
    for (const char* font : kDesktopFonts)
        for (const char* device : {"TECHKON SpectroJet", "TECHKON SpectroDens"}) {
            const DesktopFont desktop(font);
            KxwxDeviceOptionsBaseDlg* dialog = OptionsDialog(test, device);
            ASSERT_NE(dialog, nullptr);
            // Shown first, as the options button shows it: the library's
            // names arrive in answer to the shown dialog's request.
            dialog->Show();
            gui::WaitUntil([dialog] { return dialog->IsShownOnScreen(); }, 4);
            wxTheApp->ProcessIdle();
            FromLibrary(
                CmdDeviceOptions, kOptionsId, 0, 0,
                test.Record("TechkonOptions.txt",
                            {"MeasurementConditionNames", "IlluminantNames", "ObserverNames"}, {}));
            test.Look(dialog, std::string(device) + (font != nullptr ? " LargeFont" : ""));
            dialog->Destroy();
        }
}

void Exact(WindowSizesGuiTest& test)
{
    KxwxDeviceOptionsBaseDlg* dialog = OptionsDialog(test, "eXact");
    ASSERT_NE(dialog, nullptr);
    FromLibrary(
        CmdDeviceOptions, kOptionsId, 0, 0,
        test.Record("ExactOptions.txt", {"MeasurementConditionNames"}, {"Instrumentation"}));
    FromLibrary(CmdInfoMessage, kOptionsId, 0, 0, test.Text("Place the instrument on the strip"));
    test.Look(dialog, "Options");
}

void EyeOneIO(WindowSizesGuiTest& test)
{
    auto* dialog = dynamic_cast<KxwxDeviceOptionsi1iODlg*>(OptionsDialog(test, "eye-one iO"));
    ASSERT_NE(dialog, nullptr);
    FromLibrary(
        CmdDeviceOptions, kOptionsId, 0, 0,
        test.Record("EyeOneIOOptions.txt", {"MeasurementConditionNames"}, {"Instrumentation"}));
    // The conditions also come as a list of their own.
    FromLibrary(CmdConditionList, kOptionsId, kKxListFill, 0,
                test.Lines({"M0 (no filter)", "M1 (D50)", "M2 (UV cut)"}));
    FromLibrary(CmdMessageBox, kOptionsId, 0, 0, test.Text("Place the chart on the table"));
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

// The main window's 4611 that shows the instrument's option dialog.
constexpr int32_t kShowOptionsDialog = 1;
// The data2 of kShowWizard that shows the wizard at its last page.
constexpr int32_t kShowWizardAtLastPage = 1;
// An instrument without an option dialog.
const char* const kInstrumentWithoutOptions = "datacolor 1005";

// The option windows of the main window as a person meets them one after
// another: the barbieri wizard, shown by the library for a later sheet and
// closed with the measurement aborted; then an instrument without options;
// then the eXact dialog, shown for the options button.
void OneAfterAnother(WindowSizesGuiTest& test)
{
    using T = WindowSizesGuiTest;
    using Wizard = KxwxDeviceOptionsBarbieriSpectroDlg;
    T::ToMain(CmdStartup, 1);
    T::ToMain(CmdDeviceOptionsDialog, 0, 0, kBarbieriSpectroLFP);
    test.Look(test.mMain, "Barbieri");
    {
        gui::ModalAnswers answers;
        answers.Expect([&test](wxDialog& wizard) {
            test.Look(&wizard, "WizardLaterSheet");
            wizard.Close();
            // The library's answers to the abort: measuring ends, and the
            // wizard is back at the first sheet.
            FromLibrary(CmdDeviceMeasuring, kMainWindow, 0);
            FromLibrary(CmdDeviceOption, kMainWindow, Wizard::kFirstChartPage, 0);
            return static_cast<int>(wxID_CANCEL);
        });
        answers.ExpectMessageBox(wxID_YES);
        T::ToMain(CmdDeviceOption, Wizard::kLaterChartPage, 2);
        T::ToMain(CmdDeviceOption, kShowWizard, kShowWizardAtLastPage);
        EXPECT_TRUE(answers.AllAnswered());
    }
    ASSERT_NE(test.mMain.get(), nullptr);
    T::ToMain(CmdDeviceOptionsDialog, 0, 0, kInstrumentWithoutOptions);
    test.Look(test.mMain, "WithoutOptions");
    T::ToMain(CmdDeviceOptionsDialog, 0, 0, kExactDevice);
    gui::ModalAnswers answers;
    answers.Expect([&test](wxDialog& dialog) {
        FromLibrary(
            CmdDeviceOptions, kMainWindow, 0, 0,
            test.Record("ExactOptions.txt", {"MeasurementConditionNames"}, {"Instrumentation"}));
        test.Look(&dialog, "eXactOptions");
        return static_cast<int>(wxID_OK);
    });
    T::ToMain(CmdDeviceOptionsDialog, kShowOptionsDialog);
    EXPECT_TRUE(answers.AllAnswered());
    test.Look(test.mMain, "eXact");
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

// The library's lists of layouts and jobs, and its proposal of a new job.
void PSOStartAndSettings(WindowSizesGuiTest& test)
{
    PSODialogs pso = MakePSODialogs(test);
    ASSERT_NE(pso.start, nullptr);
    FromLibrary(CmdItemUpdate, kPSOId, CmdPSOLayout, kKxListFill,
                test.Lines({"Standard sheet", "Two wedges, gripper and tail"}));
    FromLibrary(CmdItemUpdate, kPSOId, CmdPSOJobList, kKxListFill,
                test.Lines({"Sample job", "Brochure, second run"}));
    KxDataBase defaults;
    defaults.SetString("LastJobName", test.Text("Job 7"));
    defaults.SetString("LastJobCustomer", test.Text("Print shop"));
    defaults.SetString("LastJobMachine", test.Text("Press 2"));
    FromLibrary(CmdPSOJobDefaults, kPSOId, 0, 0, defaults.WriteToString());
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

// A job of the library's with its references.
void PSOReport(WindowSizesGuiTest& test)
{
    PSODialogs pso = MakePSODialogs(test);
    ASSERT_NE(pso.report, nullptr);
    FromLibrary(CmdItemUpdate, kPSOId, CmdReference, kKxListFill,
                test.Lines({"Coated paper", "Newsprint"}));
    KxDataBase job;
    for (const auto& [key, value] : {std::pair<const char*, const char*>{"Name", "Sample job"},
                                     {"Customer", "Print shop"},
                                     {"Machine", "Press 2"},
                                     {"PaperName", "Gloss 135"},
                                     {"PaperType", "Coated"},
                                     {"PaperGloss", "60"},
                                     {"PaperMeasDevice", "Gloss meter"},
                                     {"DataSrc", "/data/jobs/7"}})
        job.SetString(key, test.Text(value));
    FromLibrary(CmdPSOJob, kPSOId, 0, 0, job.WriteToString());
    pso.report->Show();
    test.Look(pso.report, "Report");
}

// The library's layouts and chart types, and a layout whose rows name them.
void PSOSheetLayout(WindowSizesGuiTest& test)
{
    PSODialogs pso = MakePSODialogs(test);
    ASSERT_NE(pso.layouts, nullptr);
    FromLibrary(CmdItemUpdate, kPSOId, CmdPSOLayout, kKxListFill,
                test.Lines({"Standard sheet", "Two wedges, gripper and tail"}));
    FromLibrary(CmdTestChart, kPSOId, kChartListClear);
    for (const char* chart : {"Tessaline V3", "Tessaline V2, two lines"})
        FromLibrary(CmdTestChart, kPSOId, kChartListAppend, 0, test.Text(chart));
    KxDataBase layout;
    layout.ReadFromString(gui::BundleRecord("PSOLayoutStandard.txt").c_str());
    for (const char* row : {"Standard sheet/0", "Standard sheet/1"})
        for (const char* key : {"TypeName", "Description"}) {
            const KxString path = KxString(row) + "/" + key;
            layout.SetString(path, test.Text(layout.GetString(path, KxString()).c_str()));
        }
    FromLibrary(CmdPSOLayout, kPSOId, 0, 0, layout.WriteToString());
    pso.layouts->Show();
    test.Look(pso.layouts, "SheetLayout");
}

// The last sheet of the largest job.
void PSOJobProcessing(WindowSizesGuiTest& test)
{
    PSODialogs pso = MakePSODialogs(test);
    ASSERT_NE(pso.jobs, nullptr);
    KxDataBase header;
    header.SetString("Name", test.Text("Job 7"));
    header.SetInt("NumberOfSheets", kLargestJob);
    FromLibrary(CmdPSOJobHeader, kPSOId, 0, 0, header.WriteToString());
    FromLibrary(CmdPSOWedgeRow, kPSOId, -1, kLargestJob);
    pso.jobs->Show();
    test.Look(pso.jobs, "JobProcessing");
}

const Language kLanguages[] = {{"English", 0}, {"German", kGerman}};

// The windows that show what the library sends, and those that show only
// what the program or a person writes.
const WindowCase kLibraryWindows[] = {
    {"MainWindow", MainWindow},
    {"MessageBox", MessageBox},
    {"ChoiceBox", ChoiceBox},
    {"Techkon", Techkon},
    {"eXact", Exact},
    {"EyeOneIO", EyeOneIO},
    {"OneAfterAnother", OneAfterAnother},
    {"PSOStart", PSOStartAndSettings},
    {"PSOReport", PSOReport},
    {"PSOSheetLayout", PSOSheetLayout},
    {"PSOJobProcessing", PSOJobProcessing},
};
const WindowCase kOwnTextWindows[] = {
    {"LabelDialog", LabelDialog},
    {"Splash", Splash},
    {"BarbieriLFP", [](WindowSizesGuiTest& test) { Barbieri(test, kBarbieriSpectroLFP); }},
    {"BarbieriSpectropad", [](WindowSizesGuiTest& test) { Barbieri(test, kBarbieriSpectropad); }},
};

const Texts kUsualTexts = {"", 0};
const Texts kLongTexts[] = {{"Library60", 60}, {"Library200", 200}};

TEST_P(WindowSizesGuiTest, EveryControlHoldsWhatItShowsInItsPlace)
{
    std::get<1>(GetParam()).open(*this);
}

std::string CaseName(const testing::TestParamInfo<SizeCase>& info)
{
    return std::string(std::get<1>(info.param).name) + std::get<0>(info.param).name +
           std::get<2>(info.param).name;
}

// Every window with the usual texts; those that show the library's texts
// also with long ones.
std::vector<SizeCase> AllCases()
{
    std::vector<SizeCase> cases;
    for (const Language& language : kLanguages) {
        for (const WindowCase& window : kOwnTextWindows)
            cases.emplace_back(language, window, kUsualTexts);
        for (const WindowCase& window : kLibraryWindows) {
            cases.emplace_back(language, window, kUsualTexts);
            for (const Texts& texts : kLongTexts) cases.emplace_back(language, window, texts);
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(AllWindows, WindowSizesGuiTest, testing::ValuesIn(AllCases()), CaseName);

// The window test's ear for the toolkit hears its warnings and critical
// messages, which the toolkit writes through GLib's classic log call.
TEST(ToolkitFaultsGuiTest, HearsTheToolkitsWarningsAndCriticalMessages)
{
    ToolkitFaults faults;
    faults.Take();
    g_log("Gtk", G_LOG_LEVEL_WARNING, "probe warning");
    g_log("Gtk", G_LOG_LEVEL_CRITICAL, "probe critical");
    g_log("Gtk", G_LOG_LEVEL_MESSAGE, "probe message");
    EXPECT_EQ(faults.Take(),
              (std::vector<std::string>{"Gtk: probe warning", "Gtk: probe critical"}));
}

}  // namespace
