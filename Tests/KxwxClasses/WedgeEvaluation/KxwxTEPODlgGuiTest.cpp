// The main window as a person meets it: built by the library's 8100, with
// or without string tables, its menus, its texts in German, and the Measure
// page filled by the library's start-up messages.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include "GuiHarness.h"
#include "KxLanguage.h"
#include "KxMessageCmd.h"
#include "KxTestCaseName.h"
#include "KxTestLibraryIds.h"
#include "KxwxCmpColorPatchesPane.h"
#include "KxwxData.h"
#include "KxwxTEPODlg.h"
#include "KxwxTools.h"
#include "wxTEPO_wdr.h"

namespace {

using kxtest::operator<<;

using gui::FromLibrary;
using gui::SentToLibrary;

using kxtest::kMainWindow;
// Language number for LoadShippedStringTables, used beside kKxLanguageEnglish.
constexpr int kGerman = 1;

// UTF-8 bytes let the umlauts in the expected texts compare as plain strings, whatever the locale.
std::string Utf8(const wxString& text)
{
    return text.utf8_string();
}

// The start-up messages of the library that fill the Measure page, in the
// order the library sends them.
void SendStartupLists()
{
    // The position in this array becomes the device id. The window sorts its list by name, so ids
    // and rows differ: device 0 ends up in row 3.
    const char* const devices[] = {"Virtual instrument", "eXact", "barbieri Spectro LFP",
                                   "TECHKON SpectroDens"};
    for (int32_t id = 0; id < 4; ++id) FromLibrary(CmdAddDevice, kMainWindow, id, 0, devices[id]);
    // Ends the device list and names the device to select by its id, here 0.
    FromLibrary(CmdDeviceListDone, kMainWindow, 0);
    FromLibrary(CmdTestChart, kMainWindow, -2);
    // Each text adds one row to the chart list; the second shows up there as the row of dashes.
    for (const char* chart : {"Import Measurement...", "", "Gray balance strip", "TVI wedge"})
        FromLibrary(CmdTestChart, kMainWindow, -1, 0, chart);
    FromLibrary(CmdTestChart, kMainWindow, 0);
    // An item update about CmdTestChart with -2 carries the description shown beside the charts.
    FromLibrary(CmdItemUpdate, kMainWindow, CmdTestChart, -2,
                "Tessaline V3: three rows of 24 patches");
}

// Unlike a fixture that builds its window in SetUp, this one leaves that to Open, so a test can
// first load string tables or set application data that the window reads while it is built.
class KxwxTEPODlgGuiTest : public testing::Test {
protected:
    void SetUp() override
    {
        gui::RestartLibrary();
        // No tables, texts in UTF-8 as the application sets them.
        KxLanguage::Delete();
        // Has to follow Delete, since the encoding belongs to the instance that Delete discards.
        KxLanguage::Instance()->SetEncoding(kKxEncodingUTF8);
    }
    void TearDown() override
    {
        // Null when the test never opened a window or has already destroyed it.
        if (mWindow)
            mWindow->Destroy();
        // Destroy only marks a top-level window for deletion. Deleting it here makes sure it is
        // gone before the language instance is dropped and the next test begins.
        gui::DeletePending();
        KxLanguage::Delete();
    }

    // Call it after tables and application data are in place. The window has no parent and belongs
    // to wxWidgets; mWindow only watches it, so a second Open without destroying the first window
    // would lose track of that one.
    KxwxTEPODlg* Open()
    {
        mWindow = new KxwxTEPODlg(nullptr, kMainWindow);
        return mWindow;
    }

    // Gives null both for an id that is not in the window and for a control of another type.
    // Controls on the report pages are found only after CmdStartup has inserted those pages.
    template <class Control>
    Control* Find(int id)
    {
        return dynamic_cast<Control*>(mWindow->FindWindow(id));
    }

    wxNotebook* Book() { return Find<wxNotebook>(PATNotebook); }

    // The label comes without mnemonic and shortcut, and a missing item yields a text that fails
    // the comparison instead of a null access.
    std::string ItemLabel(int id)
    {
        wxMenuItem* item = mWindow->GetMenuBar()->FindItem(id);
        return item != nullptr ? Utf8(item->GetItemLabelText()) : "(missing)";
    }

    // For items known to exist: wxMenuBar asserts on an id it cannot find.
    bool ItemEnabled(int id) { return mWindow->GetMenuBar()->IsEnabled(id); }

    // Handles the command before returning, so its effects can be checked on the next line. A real
    // click would also flip a check item's mark first; this does not.
    void Menu(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(mWindow);
        mWindow->GetEventHandler()->ProcessEvent(event);
    }

    // The rows from top to bottom; a missing control gives the same empty list as an empty one.
    std::vector<std::string> Choices(int id)
    {
        std::vector<std::string> texts;
        if (auto* choice = Find<wxChoice>(id)) {
            for (unsigned i = 0; i < choice->GetCount(); ++i)
                texts.push_back(Utf8(choice->GetString(i)));
        }
        return texts;
    }

    // Clears itself when the window is deleted, which keeps TearDown from destroying it twice.
    wxWeakRef<KxwxTEPODlg> mWindow;
};

// ---------------------------------------------------------------- construction

TEST_F(KxwxTEPODlgGuiTest, WithoutStringTablesEveryTextIsItsDefault)
{
    Open();
    EXPECT_EQ(Utf8(mWindow->GetTitle()), "Quillmark");
    wxMenuBar* bar = mWindow->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(Utf8(bar->GetMenuLabelText(0)), "File");
    EXPECT_EQ(Utf8(bar->GetMenuLabelText(1)), "View");
    EXPECT_EQ(ItemLabel(kTEPOMenuShowReference), "ShowReferenceCheck");
    EXPECT_EQ(ItemLabel(kTEPOMenuImport), "Import Measurement...");
    EXPECT_EQ(ItemLabel(kTEPOMenuQuit), "Quit");
    ASSERT_NE(Book(), nullptr);
    EXPECT_EQ(Utf8(Book()->GetPageText(0)), "Measure");
    EXPECT_EQ(Utf8(Find<wxButton>(PATDeviceConnectBtn)->GetLabel()), "Connect");
}

// The other four pages arrive only with CmdStartup, so a single page is right at this point.
TEST_F(KxwxTEPODlgGuiTest, ComesUpHiddenAtItsMinimumSizeWithTheMeasurePageOnly)
{
    Open();
    EXPECT_FALSE(mWindow->IsShown());
    EXPECT_EQ(mWindow->GetSize(), mWindow->GetMinSize());
    EXPECT_GT(mWindow->GetMinSize().GetWidth(), 0);
    EXPECT_EQ(Book()->GetPageCount(), 1u);
    EXPECT_FALSE(Find<wxChoice>(PATMeasureModeChsr)->IsEnabled());
}

TEST_F(KxwxTEPODlgGuiTest, PatchChartSharesTheWindowsIdAndShowsTheComparison)
{
    Open();
    auto* chart = Find<KxwxCmpColorPatchesPane>(PATPatchPane);
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->GetRefID(), kMainWindow);
    EXPECT_TRUE(chart->GetComparePatches());
}

// ---------------------------------------------------------------- menus

TEST_F(KxwxTEPODlgGuiTest, ExportItemsStayDisabledUntilTheLibraryEnablesThem)
{
    Open();
    EXPECT_TRUE(ItemEnabled(kTEPOMenuImport));
    // In the order of the library's export numbers: the position here is the data value of
    // CmdEnableExport, so 1 is Lab.
    const int exports[] = {kTEPOMenuExportSpectral, kTEPOMenuExportLab, kTEPOMenuExportTVI,
                           kTEPOMenuExportTVICsv};
    for (int id : exports) EXPECT_FALSE(ItemEnabled(id)) << id;
    // Data is the export's number and data2 of 1 enables it.
    for (int32_t n = 0; n < 4; ++n) FromLibrary(CmdEnableExport, kMainWindow, n, 1);
    for (int id : exports) EXPECT_TRUE(ItemEnabled(id)) << id;
    // A fifth item does not exist; data2 other than 1 disables.
    FromLibrary(CmdEnableExport, kMainWindow, 4, 0);
    EXPECT_TRUE(ItemEnabled(kTEPOMenuExportTVICsv));
    FromLibrary(CmdEnableExport, kMainWindow, 1, 0);
    EXPECT_FALSE(ItemEnabled(kTEPOMenuExportLab));
    EXPECT_TRUE(ItemEnabled(kTEPOMenuImport));
}

struct ToolsMenuCase {
    const char* name;
    // Kept as text, "true" or "false", because SetString stores it.
    const char* expertMode;  // the application data's value
    bool shown;
};

const ToolsMenuCase kToolsMenuCases[] = {
    {"expert", "true", true},
    {"not_expert", "false", false},
};

// Adds the table's parameter to the window fixture, so each case gets a fresh window.
class ToolsMenuGuiTest : public KxwxTEPODlgGuiTest,
                         public testing::WithParamInterface<ToolsMenuCase> {};

// However often the menus are brought up to date (every page change does),
// the Tools menu with its one item is there exactly in expert mode.
TEST_P(ToolsMenuGuiTest, IsThereOnceInExpertModeOnly)
{
    // Set before Open, so that building the menus and updating them later see the same mode.
    KxwxAppData().SetString("ExpertMode", GetParam().expertMode);
    Open();
    // Repeated so that a Tools menu added again on each update, or one lost on the second, would
    // show in the counts below.
    for (int update = 0; update < 3; ++update) mWindow->UpdateMenu();
    wxMenuBar* bar = mWindow->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    // File and View, plus Tools in expert mode.
    EXPECT_EQ(bar->GetMenuCount(), GetParam().shown ? 3u : 2u);
    EXPECT_EQ(bar->FindMenu("Tools") != wxNOT_FOUND, GetParam().shown);
    EXPECT_EQ(bar->FindItem(kTEPOMenuPSOAnalysis) != nullptr, GetParam().shown);
    // Menu 2 exists only in expert mode, so asking for it otherwise would be out of range.
    if (GetParam().shown) {
        EXPECT_EQ(Utf8(bar->GetMenuLabelText(2)), "Tools");
        EXPECT_EQ(bar->GetMenu(2)->GetMenuItemCount(), 1u);
        EXPECT_TRUE(ItemEnabled(kTEPOMenuPSOAnalysis));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ToolsMenuGuiTest, testing::ValuesIn(kToolsMenuCases),
                         gui::CaseName());

TEST_F(KxwxTEPODlgGuiTest, ViewItemIsCheckedAndSwitchesTheComparisonColours)
{
    Open();
    wxMenuItem* item = mWindow->GetMenuBar()->FindItem(kTEPOMenuShowReference);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->IsCheckable());
    EXPECT_TRUE(item->IsChecked());
    auto* chart = Find<KxwxCmpColorPatchesPane>(PATPatchPane);
    ASSERT_NE(chart, nullptr);
    // The same event is sent both times, without a check state of its own, and the comparison has
    // to go off and then on again.
    Menu(kTEPOMenuShowReference);
    EXPECT_FALSE(chart->GetComparePatches());
    Menu(kTEPOMenuShowReference);
    EXPECT_TRUE(chart->GetComparePatches());
}

TEST_F(KxwxTEPODlgGuiTest, QuitHasCtrlQAndAsksTheLibraryToQuit)
{
    Open();
    // Looked up by the stock wxWidgets id, while the command below is sent with kTEPOMenuQuit.
    wxMenuItem* quit = mWindow->GetMenuBar()->FindItem(wxID_EXIT);
    ASSERT_NE(quit, nullptr);
    // Returns a new object that the caller must delete, or null when the item has no shortcut.
    wxAcceleratorEntry* accel = quit->GetAccel();
    ASSERT_NE(accel, nullptr);
    EXPECT_EQ(accel->GetFlags(), wxACCEL_CTRL);
    EXPECT_EQ(accel->GetKeyCode(), 'Q');
    delete accel;

    Menu(kTEPOMenuQuit);
    const std::vector<gui::Crossing> quits = SentToLibrary(CmdQuit);
    ASSERT_EQ(quits.size(), 1u);
    // Quit goes to target 0 and not to the window's id, as an export does.
    EXPECT_EQ(quits[0].target, 0);
    EXPECT_EQ(quits[0].data, 0);
}

TEST_F(KxwxTEPODlgGuiTest, ExportItemsAskTheLibraryForTheirFormat)
{
    Open();
    Menu(kTEPOMenuExportTVI);
    const std::vector<gui::Crossing> exports = SentToLibrary(CmdExport);
    ASSERT_EQ(exports.size(), 1u);
    // TVI has number 2, the same numbering CmdEnableExport uses to enable the item.
    EXPECT_EQ(exports[0].data, 2);
    EXPECT_EQ(exports[0].target, kMainWindow);
}

// ---------------------------------------------------------------- translation

TEST_F(KxwxTEPODlgGuiTest, TablesTranslateTheWindowIntoGerman)
{
    // Loaded before Open because the window takes its texts while it is built.
    gui::LoadShippedStringTables(kGerman);
    Open();
    EXPECT_EQ(Utf8(mWindow->GetTitle()), "Quillmark");
    wxMenuBar* bar = mWindow->GetMenuBar();
    EXPECT_EQ(Utf8(bar->GetMenuLabelText(0)), "Datei");
    EXPECT_EQ(Utf8(bar->GetMenuLabelText(1)), "Ansicht");
    EXPECT_EQ(ItemLabel(kTEPOMenuShowReference), "Referenzfarben anzeigen");
    EXPECT_EQ(ItemLabel(kTEPOMenuImport), "Messung importieren...");
    EXPECT_EQ(ItemLabel(kTEPOMenuQuit), "Beenden");
    EXPECT_EQ(Utf8(Book()->GetPageText(0)), "Messen");
    EXPECT_EQ(Utf8(Find<wxButton>(PATDeviceConnectBtn)->GetLabel()), "Verbinden");
    EXPECT_EQ(Utf8(Find<wxRadioButton>(PATOtherWedgesRadio)->GetLabel()), "Andere");
    EXPECT_EQ(Utf8(Find<wxStaticText>(PATDeviceStatusText)->GetLabel()), "Kein Gerät verbunden!");
    EXPECT_EQ(Utf8(Find<wxChoice>(PATDeviceChsr)->GetToolTipText()), "Messgerät wählen");
}

TEST_F(KxwxTEPODlgGuiTest, InsertedPagesAreTranslatedToo)
{
    gui::LoadShippedStringTables(kGerman);
    Open();
    // These pages are built long after the constructor, so their labels and buttons need a
    // translation of their own.
    FromLibrary(CmdStartup, kMainWindow, 1);
    ASSERT_EQ(Book()->GetPageCount(), 5u);
    const char* const labels[] = {"Messen", "Info", "Auswertung", "TWZ", "Bericht"};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(Utf8(Book()->GetPageText(i)), labels[i]) << i;
    EXPECT_EQ(Utf8(Find<wxButton>(PATInfoClearBtn)->GetLabel()), "Leeren");
    EXPECT_EQ(Utf8(Find<wxButton>(PATSaveReportBtn)->GetLabel()), "Bericht speichern...");
    // The Info page's instruction, in two lines.
    const wxString instruction = Find<wxStaticText>(PATInfoText)->GetLabel();
    EXPECT_TRUE(instruction.StartsWith("Ein gültiger Proofdruck")) << instruction;
    // Counts either kind of line break, so exactly one break means two lines; a pair of both
    // characters would count as 2 and fail.
    EXPECT_EQ(instruction.Freq('\r') + instruction.Freq('\n'), 1) << instruction;
    // Brings the Info page to the front so that the picture shows it.
    Book()->SetSelection(kTEPOPageInfo);
    gui::SaveScreenshot(mWindow, "KxwxTEPODlg-Info-German");
}

// The Evaluation page's rows of the primaries, solid and gradient, each read
// as its own in both languages.
TEST_F(KxwxTEPODlgGuiTest, PrimariesRowsOfSolidsAndGradientsReadApart)
{
    const struct {
        int language;
        std::vector<std::string> rows;  // the rows 3 to 6
    } cases[] = {
        {kKxLanguageEnglish,
         {"Primaries (dE)", "Primaries (dH)", "Primaries Gradient (dE)",
          "Primaries Gradient (dH)"}},
        {kGerman,
         {"Primärfarben (dE)", "Primärfarben (dH)", "Primärfarben Verlauf (dE)",
          "Primärfarben Verlauf (dH)"}},
    };
    // One window per language, since the texts of an open window come from the tables loaded
    // before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        gui::LoadShippedStringTables(c.language);
        Open();
        FromLibrary(CmdStartup, kMainWindow, 1);
        std::vector<std::string> rows;
        // Rows are collected from 3 upwards, so the expected names must stand in the order of
        // PATResultRows.
        for (int row = 3; row <= 6; ++row)
            rows.push_back(Utf8(Find<wxStaticText>(PATResultRows[row].label)->GetLabel()));
        EXPECT_EQ(rows, c.rows);
        // Removes this pass's window completely before the next Open. Clearing the reference as
        // well leaves TearDown nothing to destroy after the last pass.
        mWindow->Destroy();
        mWindow = nullptr;
        gui::DeletePending();
    }
}

// ---------------------------------------------------------------- start-up messages

TEST_F(KxwxTEPODlgGuiTest, StartupFillsTheInstrumentAndChartLists)
{
    Open();
    SendStartupLists();
    // Sorted by name, whatever the letter case; the device of 7009 selected.
    const std::vector<std::string> devices = {"barbieri Spectro LFP", "eXact",
                                              "TECHKON SpectroDens", "Virtual instrument"};
    // Plain byte order would put the capitals T and V ahead of the small b and e.
    EXPECT_EQ(Choices(PATDeviceChsr), devices);
    // Device 0 was sent first but sorts last of four, so a selection of 3 proves that the id was
    // translated into a row.
    EXPECT_EQ(Find<wxChoice>(PATDeviceChsr)->GetSelection(), 3);
    const std::vector<std::string> charts = {"Import Measurement...", "--------",
                                             "Gray balance strip", "TVI wedge"};
    EXPECT_EQ(Choices(PATOtherWedgesChsr), charts);
    // The final CmdTestChart with data 0 selects this radio button, not a row of the list.
    EXPECT_TRUE(Find<wxRadioButton>(PATTessalineV3Radio)->GetValue());
    EXPECT_EQ(Utf8(Find<wxStaticText>(PATTestchartText)->GetLabel()),
              "Tessaline V3: three rows of 24 patches");
    gui::SaveScreenshot(mWindow, "KxwxTEPODlg-Measure");
}

TEST_F(KxwxTEPODlgGuiTest, ANewDeviceListReplacesTheOldOne)
{
    Open();
    SendStartupLists();
    // The first device after a finished list starts a new one: the four old rows go without any
    // message that clears them.
    FromLibrary(CmdAddDevice, kMainWindow, 0, 0, "Second list");
    FromLibrary(CmdAddDevice, kMainWindow, 7, 0, "Another");
    // 7 is the id of "Another", which sorts into row 0; taken as a row it would be beyond the two
    // entries.
    FromLibrary(CmdDeviceListDone, kMainWindow, 7);
    EXPECT_EQ(Choices(PATDeviceChsr), (std::vector<std::string>{"Another", "Second list"}));
    EXPECT_EQ(Find<wxChoice>(PATDeviceChsr)->GetSelection(), 0);
}

TEST_F(KxwxTEPODlgGuiTest, StartupInsertsTheReportPagesOnce)
{
    Open();
    // With data 0 no pages are inserted.
    FromLibrary(CmdStartup, kMainWindow, 0);
    EXPECT_EQ(Book()->GetPageCount(), 1u);
    FromLibrary(CmdStartup, kMainWindow, 1);
    // The second message must add nothing, neither pages nor another request for the job texts.
    FromLibrary(CmdStartup, kMainWindow, 1);
    ASSERT_EQ(Book()->GetPageCount(), 5u);
    const char* const labels[] = {"Measure", "Info", "Evaluation", "TVI", "Report"};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(Utf8(Book()->GetPageText(i)), labels[i]) << i;
    // Only the Info page is usable before a result arrives.
    EXPECT_TRUE(Book()->GetPage(kTEPOPageInfo)->IsEnabled());
    for (size_t page : {kTEPOPageEvaluation, kTEPOPageTVI, kTEPOPageReport})
        EXPECT_FALSE(Book()->GetPage(page)->IsEnabled()) << page;
    const std::vector<gui::Crossing> jobInfo = SentToLibrary(CmdJobInfo);
    // Three start-up messages were sent, yet only one request goes out.
    ASSERT_EQ(jobInfo.size(), 1u);
    EXPECT_EQ(jobInfo[0].data, 0);
}

TEST_F(KxwxTEPODlgGuiTest, ReferencesReachBothChoicesOnceThePagesExist)
{
    Open();
    // Sent while the two choices do not exist yet, so the window has to keep the names until
    // CmdStartup builds the pages. This first message leaves no entry in the lists.
    FromLibrary(CmdReference, kMainWindow, 0, -1, "");
    for (const char* reference : {"Coated paper", "Uncoated paper"})
        FromLibrary(CmdReference, kMainWindow, 0, -1, reference);
    FromLibrary(CmdStartup, kMainWindow, 1);
    const std::vector<std::string> expected = {"Coated paper", "Uncoated paper"};
    EXPECT_EQ(Choices(PATSummaryReferenceChsr), expected);
    EXPECT_EQ(Choices(PATTVIReferenceChsr), expected);
    // Data2 of 0 selects the named reference, where -1 added one; "Uncoated paper" is row 1.
    FromLibrary(CmdReference, kMainWindow, 0, 0, "Uncoated paper");
    EXPECT_EQ(Find<wxChoice>(PATTVIReferenceChsr)->GetSelection(), 1);
    // Texts -2 and -3 are two parts of one description and are joined by an empty line.
    FromLibrary(CmdReference, kMainWindow, -2, 0, "first");
    FromLibrary(CmdReference, kMainWindow, -3, 0, "second");
    EXPECT_EQ(Utf8(Find<wxStaticText>(PATRefInfoText)->GetLabel()), "first\n\nsecond");
}

TEST_F(KxwxTEPODlgGuiTest, JobSetsAreListedOnceAndSelected)
{
    Open();
    FromLibrary(CmdStartup, kMainWindow, 1);
    // Data -2 precedes the names, and each -1 after it offers one set.
    FromLibrary(CmdJobInfo, kMainWindow, -2);
    FromLibrary(CmdJobInfo, kMainWindow, -1, 0, "Sample job");
    FromLibrary(CmdJobInfo, kMainWindow, -1, 0, "Other job");
    FromLibrary(CmdJobInfo, kMainWindow, -1, 0, "Sample job");
    // Three names were sent but the repeated one adds no row, and the order is that of arrival,
    // not sorted as with devices.
    EXPECT_EQ(Choices(PATInfoSetsChsr), (std::vector<std::string>{"Sample job", "Other job"}));
    EXPECT_EQ(Find<wxChoice>(PATInfoSetsChsr)->GetSelection(), 0);
    EXPECT_TRUE(Find<wxButton>(PATInfoDeleteBtn)->IsEnabled());
    // No job text yet: nothing to save.
    EXPECT_FALSE(Find<wxButton>(PATInfoSaveBtn)->IsEnabled());
    // A positive number carries a job text, and one text is enough to make the set worth saving.
    FromLibrary(CmdJobInfo, kMainWindow, 1, 0, "Job 17");
    EXPECT_TRUE(Find<wxButton>(PATInfoSaveBtn)->IsEnabled());
}

TEST_F(KxwxTEPODlgGuiTest, MethodSentenceNamesTheSelectedMethod)
{
    Open();
    FromLibrary(CmdStartup, kMainWindow, 1);
    FromLibrary(CmdEvaluationMethod, kMainWindow, 1);
    EXPECT_TRUE(Find<wxRadioButton>(PATMethodProofRadio)->GetValue());
    // Read from the button itself, so the sentence must use the same name the person sees on the
    // selected method.
    const std::string method = Utf8(Find<wxRadioButton>(PATMethodProofRadio)->GetLabel());
    EXPECT_EQ(Utf8(Find<wxStaticText>(PATResultMethodText)->GetLabel()),
              "The measurement was evaluated according to " + method +
                  " and appraised with the Orvo Score.");
}

TEST_F(KxwxTEPODlgGuiTest, MethodSentenceFromATableIsNeverAFormat)
{
    // A translated sentence with a stray directive shows it as it stands.
    const std::string table = std::string(ZENTA_BUNDLE_BIN_DIR) + "/../MethodSentence.txt";
    {
        FILE* file = std::fopen(table.c_str(), "w");
        ASSERT_NE(file, nullptr);
        // Only %s stands for the method's name. Passed to a printf-style call, %d would read an
        // argument that was never given and %n would write through one.
        std::fputs("PATSummaryInfoStr =\n{\n\teng = \"%d of %s %n\"\n}\n", file);
        std::fclose(file);
    }
    // Loaded before Open, like the shipped tables, so that the window finds this sentence.
    KxLanguage::Instance()->LoadStringsFile(table.c_str(), true);
    Open();
    FromLibrary(CmdStartup, kMainWindow, 1);
    FromLibrary(CmdEvaluationMethod, kMainWindow, 7);
    // Method 7 supplies no name, so %s vanishes and leaves the spaces on both sides of it, while
    // %d and %n stay as text.
    EXPECT_EQ(Utf8(Find<wxStaticText>(PATResultMethodText)->GetLabel()), "%d of  %n");
    std::remove(table.c_str());
}

TEST_F(KxwxTEPODlgGuiTest, EmptyTVIResultResetsTheTable)
{
    Open();
    FromLibrary(CmdStartup, kMainWindow, 1);
    FromLibrary(CmdTVIResult, kMainWindow, 0, 0, "");
    // Nine steps from 10% to 90%, each cell five characters wide. The dashes below use the same
    // cells, and both lines have 44 characters because the last cell drops its trailing space, so
    // the columns line up.
    EXPECT_EQ(Utf8(Find<wxStaticText>(PATTVIHeaderText)->GetLabel()),
              " 10%  20%  30%  40%  50%  60%  70%  80%  90%");
    for (int id :
         {PATTVIDotGainValues, PATTVIOptimumValues, PATTVIMaximumValues, PATTVIMinimumValues})
        EXPECT_EQ(Utf8(Find<wxStaticText>(id)->GetLabel()),
                  "  -    -    -    -    -    -    -    -    - ")
            << id;
}

TEST_F(KxwxTEPODlgGuiTest, SecondaryIdReachesTheWindowOnlyAfter3010)
{
    Open();
    // Any id other than the main window's would do; it stands for a second address.
    constexpr int32_t kSecondId = 555;
    // Must be ignored, as nothing has tied this id to the window yet.
    FromLibrary(CmdEnableExport, kSecondId, 0, 1);
    EXPECT_FALSE(ItemEnabled(kTEPOMenuExportSpectral));
    // Sent to the main id with the second id as its data; from here on the window answers to both.
    FromLibrary(CmdSecondaryTarget, kMainWindow, kSecondId);
    FromLibrary(CmdEnableExport, kSecondId, 0, 1);
    EXPECT_TRUE(ItemEnabled(kTEPOMenuExportSpectral));
    // Other windows' ids still do not reach it.
    FromLibrary(CmdEnableExport, kSecondId + 1, 0, 0);
    EXPECT_TRUE(ItemEnabled(kTEPOMenuExportSpectral));
}

}  // namespace
