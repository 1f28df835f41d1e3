// The PSO dialogs with the string tables the program ships, in German and
// in English: every label, button, group title, column heading, tool tip,
// title and message a person meets is a text of the tables in that language
// or one of the few texts that stay as the layouts give them; a key the
// tables lack would show as the key itself (or as English in German).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dcclient.h>
#include <wx/grid.h>
#include <wx/hyperlink.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "GuiHarness.h"
#include "KxDataBase.h"
#include "KxEncryption.h"
#include "KxLanguage.h"
#include "KxMessageCmd.h"
#include "KxTestSupport.h"
#include "KxwxItem.h"
#include "KxwxPSOAnalysisDialogs.h"
#include "KxwxPSOAnalysis_wdr.h"
#include "KxwxPSOGuiActions.h"
#include "KxwxPSOJobLayouts_wdr.h"
#include "KxwxTEPODlg.h"

namespace fs = std::filesystem;

namespace gui {
namespace {

using namespace pso;

constexpr int kGerman = 1;  // the language id of the tables' "ger" texts

// The texts that stay as the layouts give them in every language: the start
// dialog's link and the caption of its missing-data notice, the settings
// dialog's labels and buttons, and the report dialog's date rows and report
// buttons.
const std::set<std::string> kUntranslated = {
    "Settings",       "Message box",    "PSO data root directory:", "...", "Cancel",
    "Save",           "Job creation:",  "Report creation:",         ":",   "Custom date",
    "Print-\nReport", "Proof-\nReport",
};

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Every text of the bundle's tables in the language (its short name), the
// English one where a key has none in it, as the tables answer a lookup.
std::set<std::string> ShippedTexts(const KxString& language)
{
    std::set<std::string> texts;
    const std::string folder = std::string(ZENTA_BUNDLE_BIN_DIR) + "/../Resources/";
    for (const char* table :
         {"KxStrings-UTF8.txt", "KxStringsX-UTF8.txt", "ZENTA-Strings-UTF8.txt"}) {
        KxString plain = kxtest::TextOf(ReadFile(folder + table));
        KxEncryption::AutoDecrypt(plain);
        KxDataBase db;
        db.ReadFromString(plain.adjustLineFeed("\n"));
        EXPECT_GT(db.GetCount(), 0) << table;
        for (int i = 0; i < db.GetCount(); ++i) {
            const KxDataBase* entry = db.GetIndexedDB(i);
            if (entry == nullptr)
                continue;
            KxString text = entry->GetString(language, KxString());
            if (text.isEmpty())
                text = entry->GetString("eng", KxString());
            texts.insert(kxtest::BytesOf(text));
        }
    }
    return texts;
}

std::string Utf8(const wxString& text)
{
    return text.utf8_str().data();
}

// What a person reads of a window and its controls. Fields, lists, spins
// and date pickers show data, not texts of the program; a grid shows its
// column headings.
struct Seen {
    std::vector<std::string> texts;

    void Add(const wxString& text)
    {
        const std::string bytes = Utf8(text);
        if (bytes.find_first_not_of(" \t\r\n") != std::string::npos)
            texts.push_back(bytes);
    }

    void Window(wxWindow* window)
    {
        Add(window->GetToolTipText());
        if (dynamic_cast<wxTextCtrl*>(window) != nullptr || dynamic_cast<wxChoice*>(window) ||
            dynamic_cast<wxSpinCtrl*>(window) || dynamic_cast<wxDatePickerCtrl*>(window))
            return;
        if (auto* grid = dynamic_cast<wxGrid*>(window)) {
            for (int column = 0; column < grid->GetNumberCols(); ++column)
                Add(grid->GetColLabelValue(column));
            return;
        }
        if (auto* top = dynamic_cast<wxTopLevelWindow*>(window))
            Add(top->GetTitle());
        else if (auto* control = dynamic_cast<wxControl*>(window))
            Add(control->GetLabel());
        for (wxWindow* child : window->GetChildren()) Window(child);
    }

    void Boxes(const ModalAnswers& answers)
    {
        for (const ModalAnswers::Box& box : answers.Boxes()) {
            texts.push_back(box.message);
            texts.push_back(box.caption);
        }
    }
};

// A table's text with a colon put after it, as the job processing dialog
// labels its values.
bool IsLabelOf(const std::set<std::string>& shipped, const std::string& text)
{
    return text.size() > 1 && text.back() == ':' &&
           shipped.count(text.substr(0, text.size() - 1)) > 0;
}

struct Language {
    const char* name;
    int id;
};

class PSOTextsGuiTest;

// One window or message of the PSO dialogs as a person reaches it; the
// windows (not the message boxes) are photographed in German.
struct DialogCase {
    const char* name;
    std::function<void(PSOTextsGuiTest&, Seen&)> open;
};

// The PSO windows made anew once the shipped tables are loaded, since the
// dialogs translate their texts as they are built.
class PSOTextsGuiTest : public PSOWindowsFixture,
                        public testing::WithParamInterface<std::tuple<Language, DialogCase>> {
public:
    PSOTextsGuiTest() : PSOWindowsFixture("none") {}

    using PSOWindowsFixture::mJobs;
    using PSOWindowsFixture::mLayouts;
    using PSOWindowsFixture::mReport;
    using PSOWindowsFixture::mStart;
    using PSOWindowsFixture::Send;
    using PSOWindowsFixture::ShowDialog;

    void SetUp() override
    {
        setenv("KXAPPLIB_RULES", mRules.c_str(), 1);
        RestartLibrary();
        LoadShippedStringTables(std::get<0>(GetParam()).id);
        mMain = new KxwxTEPODlg(nullptr, kMainWindow);
        FromLibrary(CmdPSODialogs, kMainWindow, kPSOId);
        for (wxWindow* child : mMain->GetChildren()) {
            Take(child, mStart);
            Take(child, mReport);
            Take(child, mLayouts);
            Take(child, mJobs);
        }
        ASSERT_TRUE(mStart && mReport && mLayouts && mJobs);
    }

    void TearDown() override
    {
        PSOWindowsFixture::TearDown();
        fs::remove_all(Folder());
    }

    bool German() const { return std::get<0>(GetParam()).id == kGerman; }

    // The window's texts, and its picture in German.
    void Look(wxWindow* window, Seen& seen)
    {
        seen.Window(window);
        ExpectHeadingsWhole(window);
        if (German())
            SaveScreenshot(window, std::string(std::get<1>(GetParam()).name) + "German");
    }

    // A grid's column is at least as wide as its translated heading, which
    // the header would otherwise cut off.
    static void ExpectHeadingsWhole(wxWindow* window)
    {
        auto* grid = dynamic_cast<wxGrid*>(window->FindWindow(kPSOLayoutGrid));
        if (grid == nullptr)
            return;
        wxClientDC dc(grid);
        dc.SetFont(grid->GetLabelFont());
        for (int column = 0; column < grid->GetNumberCols(); ++column) {
            const wxString heading = grid->GetColLabelValue(column);
            EXPECT_GE(grid->GetColSize(column), dc.GetTextExtent(heading).x) << heading;
        }
    }

    // The settings dialog as the start dialog's link runs it: `inside` acts
    // in it, then it is cancelled.
    static void ExpectSettings(ModalAnswers& answers, std::function<void(wxDialog&)> inside)
    {
        answers.Expect([inside](wxDialog& dialog) {
            inside(dialog);
            Click(&dialog, kPSOSettingsCancel);
            return dialog.GetReturnCode();
        });
    }
    void FollowSettingsLink()
    {
        // The link is followed in the start dialog as a person sees it.
        mStart->Show();
        auto* link = mStart->FindWindow(kPSOStartSettings);
        wxHyperlinkEvent event(link, kPSOStartSettings, wxEmptyString);
        link->GetEventHandler()->ProcessEvent(event);
    }

    static fs::path Folder()
    {
        return fs::temp_directory_path() / ("pso-texts-" + std::to_string(getpid()));
    }

private:
    template <class Dialog>
    static void Take(wxWindow* child, Dialog*& dialog)
    {
        if (auto* found = dynamic_cast<Dialog*>(child))
            dialog = found;
    }
};

// The library's wedge status flags.
constexpr int32_t kWedgeComplete = 2;
constexpr int32_t kWedgeIncomplete = 0;

void ShowWedgeStatus(PSOTextsGuiTest& t, Seen& seen, int32_t status)
{
    PSOTextsGuiTest::ShowDialog(kPSOShowJobProcessing, kPSOShowYes);
    ASSERT_TRUE(t.mJobs->IsShown());
    PSOTextsGuiTest::Send(CmdPSOWedgeStatus, status);
    t.Look(t.mJobs, seen);
}

// A layout editor with one row added to it.
void EditLayout(PSOTextsGuiTest& t, const char* name)
{
    t.mLayouts->Show(true);
    Type(t.mLayouts, kPSOLayoutName, name);
    Click(t.mLayouts, kPSOLayoutRowAdd);
}

const DialogCase kDialogs[] = {
    {"PSOStartDialog",
     [](PSOTextsGuiTest& t, Seen& seen) {
         PSOTextsGuiTest::ShowDialog(kPSOShowStart);
         ASSERT_TRUE(t.mStart->IsShown());
         t.Look(t.mStart, seen);
     }},
    {"PSOSettingsDialog",
     [](PSOTextsGuiTest& t, Seen& seen) {
         ModalAnswers answers;
         t.ExpectSettings(answers, [&](wxDialog& dialog) { t.Look(&dialog, seen); });
         t.FollowSettingsLink();
         EXPECT_EQ(answers.Shown(), 1);
     }},
    {"PSOSettingsFolderError",
     [](PSOTextsGuiTest& t, Seen& seen) {
         // Below a file no folder can be made.
         fs::create_directories(t.Folder());
         std::ofstream(t.Folder() / "file") << "x";
         const std::string folder = (t.Folder() / "file" / "jobs").string();
         ModalAnswers answers;
         t.ExpectSettings(answers, [&](wxDialog& dialog) {
             KxwxItem(&dialog, kPSOSettingsFolder).SetText(folder.c_str(), KxString());
             Click(&dialog, kPSOSettingsSave);
         });
         answers.ExpectMessageBox(wxID_OK);
         t.FollowSettingsLink();
         seen.Boxes(answers);
         EXPECT_EQ(answers.Boxes().size(), 1u);
     }},
    {"PSOSheetLayoutDialog",
     [](PSOTextsGuiTest& t, Seen& seen) {
         EditLayout(t, "Layout");
         t.Look(t.mLayouts, seen);
     }},
    {"PSOSheetLayoutSaveQuestion",
     [](PSOTextsGuiTest& t, Seen& seen) {
         EditLayout(t, "Layout");
         ModalAnswers answers;
         answers.ExpectMessageBox(wxID_NO);
         t.mLayouts->Close();
         seen.Boxes(answers);
         EXPECT_EQ(answers.Boxes().size(), 1u);
     }},
    {"PSOSheetLayoutNameRefused",
     [](PSOTextsGuiTest& t, Seen& seen) {
         EditLayout(t, "#1");
         ModalAnswers answers;
         answers.ExpectMessageBox(wxID_OK);
         Click(t.mLayouts, kPSOLayoutSave);
         seen.Boxes(answers);
         EXPECT_EQ(answers.Boxes().size(), 1u);
     }},
    {"PSOJobProcessingDialog",
     [](PSOTextsGuiTest& t, Seen& seen) { ShowWedgeStatus(t, seen, kWedgeIncomplete); }},
    {"PSOJobProcessingWedgeComplete",
     [](PSOTextsGuiTest& t, Seen& seen) { ShowWedgeStatus(t, seen, kWedgeComplete); }},
    {"PSOReportDialog",
     [](PSOTextsGuiTest& t, Seen& seen) {
         t.mReport->Show(true);
         t.Look(t.mReport, seen);
     }},
    {"PSONoDataSourceNotice",
     [](PSOTextsGuiTest& t, Seen& seen) {
         PSOTextsGuiTest::ShowDialog(kPSOShowStart);
         PSOTextsGuiTest::Send(CmdPSOJob, 0, 0, "Name = J2\nComplete = 1\n");
         ModalAnswers answers;
         answers.ExpectMessageBox(wxID_OK);
         Click(t.mStart, kPSOStartReport);
         seen.Boxes(answers);
         EXPECT_EQ(answers.Boxes().size(), 1u);
     }},
};

void PrintTo(const Language& language, std::ostream* out)
{
    *out << language.name;
}

void PrintTo(const DialogCase& dialog, std::ostream* out)
{
    *out << dialog.name;
}

const Language kLanguages[] = {{"German", kGerman}, {"English", kKxLanguageEnglish}};

TEST_P(PSOTextsGuiTest, EveryTextShownIsOneOfTheTablesInItsLanguage)
{
    const Language& language = std::get<0>(GetParam());
    const std::set<std::string> shipped =
        ShippedTexts(KxLanguage::GetLanguageShortName(language.id));
    Seen seen;
    std::get<1>(GetParam()).open(*this, seen);
    EXPECT_FALSE(seen.texts.empty());
    for (const std::string& text : seen.texts)
        EXPECT_TRUE(shipped.count(text) > 0 || kUntranslated.count(text) > 0 ||
                    IsLabelOf(shipped, text))
            << "\"" << text << "\" is no " << language.name << " text of the string tables";
}

INSTANTIATE_TEST_SUITE_P(Dialogs, PSOTextsGuiTest,
                         testing::Combine(testing::ValuesIn(kLanguages),
                                          testing::ValuesIn(kDialogs)),
                         [](const testing::TestParamInfo<std::tuple<Language, DialogCase>>& info) {
                             return std::string(std::get<1>(info.param).name) +
                                    std::get<0>(info.param).name;
                         });

}  // namespace
}  // namespace gui
