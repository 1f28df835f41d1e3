// The main window's decisions without a display: the import chooser's
// wildcard, completing a measurement, the other-chart list, page changes and
// the evaluation-option menu.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KxLanguage.h"
#include "KxTEPOFlowRules.h"
#include "KxTestSupport.h"
#include "KxTEPOIds.h"

namespace {

using kxtest::BytesOf;

// AddBack keeps the given order, and the menu tests rely on it because a profile's menu id is
// counted from its position in the list.
KxArray<KxString> Names(const std::vector<const char*>& names)
{
    KxArray<KxString> list;
    for (const char* name : names) list.AddBack(name);
    return list;
}

// ---------------------------------------------------------------- wildcard

struct WildcardCase {
    const char* name;
    const char* wildcard;
    const char* expected;
};

// Every letter of a pattern becomes a class of both cases, so "*.it8" turns into "*.[iI][tT]8". In
// "A|*.cie|B|*.it8" the parts alternate between description and pattern, and only the second and
// fourth change. A string without any bar counts as a pattern.
TEST(CaseFreeWildcard, LettersMatchEitherCaseAndEmptyPatternsGo)
{
    // A pattern that already holds a class stays whole: in "*.[tT]xt" even the letters after the
    // class keep their single case.
    const WildcardCase cases[] = {
        WildcardCase{"one pattern", "*.txt", "*.[tT][xX][tT]"},
        WildcardCase{"digits and dots stay", "*.it8", "*.[iI][tT]8"},
        WildcardCase{"trailing separator leaves no empty pattern",
                     "Files (*.txt;*.CXF)|*.txt;*.CXF;",
                     "Files (*.txt;*.CXF)|*.[tT][xX][tT];*.[cC][xX][fF]"},
        WildcardCase{"separators only", "All|;;", "All|"},
        WildcardCase{"second pair too", "A|*.cie|B|*.it8", "A|*.[cC][iI][eE]|B|*.[iI][tT]8"},
        WildcardCase{"own classes kept", "A|*.[tT]xt", "A|*.[tT]xt"},
        WildcardCase{"empty", "", ""}};
    for (const WildcardCase& c : cases)
        EXPECT_EQ(BytesOf(KxCaseFreeWildcard(c.wildcard)), c.expected) << c.name;
}

// The first pair's pattern list ends in a semicolon. KxCaseFreeWildcard drops the empty pattern
// behind it, so the raw text is expected here with the semicolon still in place.
TEST(ImportWildcard, FivePairsOfTheDefaultsWithoutTables)
{
    // Drops tables an earlier test may have left in the shared instance, which would replace the
    // default texts.
    KxLanguage::Delete();
    EXPECT_EQ(BytesOf(KxImportWildcard()),
              "Measurement Files (*.txt;*.cxf;*.cie;*.it8)|*.txt;*.cxf;*.cie;*.it8;|"
              "Text Files (*.txt)|*.txt|CXF Files (*.cxf)|*.cxf|CIE Files (*.cie)|*.cie|"
              "IT8 Files (*.it8)|*.it8");
    KxLanguage::Delete();
}

// ---------------------------------------------------------------- completion

struct CompletionCase {
    const char* name;
    bool completed;
    bool pipeMode;
    // Whether the transfer question is still due for this measurement; the cases vary it in pipe
    // mode only.
    bool armed;
    KxCompletionAction action;
};

// An incomplete measurement does nothing even when pipe mode and the question are both on. Once
// complete, only pipe mode with the question still due asks; the other two completed cases go
// straight to evaluation.
TEST(CompletionStep, AsksOncePerMeasurementInPipeMode)
{
    const CompletionCase cases[] = {
        CompletionCase{"incomplete", false, true, true, KxCompletionAction::kNothing},
        CompletionCase{"normal mode evaluates", true, false, true,
                       KxCompletionAction::kRequestEvaluation},
        CompletionCase{"pipe mode asks", true, true, true, KxCompletionAction::kAskTransfer},
        CompletionCase{"pipe mode after the question evaluates", true, true, false,
                       KxCompletionAction::kRequestEvaluation}};
    for (const CompletionCase& c : cases)
        EXPECT_EQ(KxCompletionStep(c.completed, c.pipeMode, c.armed), c.action) << c.name;
}

// ---------------------------------------------------------------- other charts

struct OtherChartCase {
    const char* name;
    // Row of the list, -1 when none is selected.
    int selected;
    bool separator;
    // The last chart row chosen, -1 when there has been none; the rule reads it and may change it.
    int last;
    bool openImport;
    // Row the list should show afterwards, -1 to leave the selection alone.
    int select;
    // Chart number for the library, -1 to send nothing. It runs three ahead of the row: row 3
    // gives chart 6.
    int chart;
    int lastAfter;
};

// The separator is never kept as a choice. With an earlier row 4 the selection returns there and
// chart 7 goes out; with -1 it moves on to row 2, the first behind the separator, and chart 5 goes
// out. Importing and an empty selection leave the remembered row as it was.
TEST(OtherChart, ChoosesImportOrAChartButNeverTheSeparator)
{
    const OtherChartCase cases[] = {
        OtherChartCase{"entry 0 imports", 0, false, 5, true, -1, -1, 5},
        OtherChartCase{"a chart", 3, false, -1, false, 3, 6, 3},
        OtherChartCase{"separator without an earlier chart", 1, true, -1, false, 2, 5, 2},
        OtherChartCase{"separator goes back", 1, true, 4, false, 4, 7, 4},
        OtherChartCase{"nothing selected sends nothing", -1, false, 4, false, -1, -1, 4}};
    for (const OtherChartCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, because KxChooseOtherChart updates its third argument in place.
        int last = c.last;
        const KxOtherChartChange change = KxChooseOtherChart(c.selected, c.separator, last);
        EXPECT_EQ(change.openImport, c.openImport);
        EXPECT_EQ(change.select, c.select);
        EXPECT_EQ(change.chart, c.chart);
        EXPECT_EQ(last, c.lastAfter);
    }
}

// The fallback row 2 is the one the separator case above lands on, so both ways into the list
// agree when nothing was chosen before.
TEST(OtherChart, SwitchingOthersOnRestoresTheLastChartOrTheFirstAfterTheSeparator)
{
    EXPECT_EQ(KxOtherChartToRestore(-1), 2);
    EXPECT_EQ(KxOtherChartToRestore(6), 6);
}

// The comparison is exact: a capital first letter or a name cut short is enough to keep the
// device.
TEST(OtherChart, OnlyTheBarbieriInstrumentsReleaseTheDevice)
{
    for (const char* name :
         {"barbieri Spectro LFP/Spectropad", "barbieri Spectro LFP", "barbieri Spectropad"})
        EXPECT_TRUE(KxReleasesDeviceOnChartChange(name)) << name;
    for (const char* name : {"Barbieri Spectro LFP", "barbieri Spectro", "eXact", ""})
        EXPECT_FALSE(KxReleasesDeviceOnChartChange(name)) << name;
}

// ---------------------------------------------------------------- pages

using Actions = std::vector<KxPageAction>;
constexpr KxPageAction kInfo = KxPageAction::kSendInfo;
constexpr KxPageAction kAck = KxPageAction::kAckMeasurement;
constexpr KxPageAction kReport = KxPageAction::kRequestReport;
constexpr KxPageAction kUI = KxPageAction::kUpdateUI;

struct PageCase {
    const char* name;
    // The page remembered before the change; the rule moves it on only when the change is
    // accepted.
    int last;
    int page;
    // Pages the notebook holds: 1 before the report pages are inserted, 5 after.
    int pages;
    bool completed;
    Actions actions;
    int lastAfter;
};

// Whole lists are compared, so order and repeats both count. Leaving Measure after completion
// acknowledges the measurement before anything else. Info to Report sends the texts twice where
// Measure to Report sends them once. With one page in the book, a change to page 1 only updates
// the UI and the remembered page stays Measure.
TEST(PageChange, AsksTheLibraryInOrder)
{
    const PageCase cases[] = {
        PageCase{"measure to report after completion", kTEPOPageMeasure, kTEPOPageReport, 5, true,
                 Actions{kAck, kInfo, kReport, kUI}, kTEPOPageReport},
        PageCase{"measure to report while measuring", kTEPOPageMeasure, kTEPOPageReport, 5, false,
                 Actions{kInfo, kReport, kUI}, kTEPOPageReport},
        PageCase{"info to evaluation", kTEPOPageInfo, kTEPOPageEvaluation, 5, false,
                 Actions{kInfo, kUI, kUI}, kTEPOPageEvaluation},
        PageCase{"info to report sends the texts twice", kTEPOPageInfo, kTEPOPageReport, 5, false,
                 Actions{kInfo, kInfo, kReport, kUI}, kTEPOPageReport},
        PageCase{"to the info page", kTEPOPageTVI, kTEPOPageInfo, 5, true, Actions{kUI},
                 kTEPOPageInfo},
        PageCase{"before the report pages exist", kTEPOPageMeasure, 1, 1, true, Actions{kUI},
                 kTEPOPageMeasure},
        PageCase{"the same page", kTEPOPageTVI, kTEPOPageTVI, 5, true, Actions{}, kTEPOPageTVI}};
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.name);
        int last = c.last;
        EXPECT_EQ(KxPageChangeActions(last, c.page, c.pages, c.completed), c.actions);
        EXPECT_EQ(last, c.lastAfter);
    }
}

// ---------------------------------------------------------------- evaluation option

TEST(EvaluationOptionMenu, DeactivatedThenOneCheckItemPerProfile)
{
    // Without profiles the menu is the single deactivated entry, with no separator behind it.
    const std::vector<KxMenuEntry> none = KxEvaluationOptionMenu(Names({}), "", "Off");
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].id, kTEPOMenuOutputProfile);
    EXPECT_TRUE(none[0].checked);

    // Entries are the deactivated item, a separator, then the profiles. Positions therefore run
    // one ahead of the id offsets: entry 3 has offset 2.
    const std::vector<KxMenuEntry> two =
        KxEvaluationOptionMenu(Names({"a.icc", "b.icc"}), "b.icc", "Off");
    ASSERT_EQ(two.size(), 4u);
    EXPECT_EQ(BytesOf(two[0].label), "Off");
    EXPECT_FALSE(two[0].checked);
    EXPECT_TRUE(two[1].separator);
    EXPECT_EQ(two[2].id, kTEPOMenuOutputProfile + 1);
    EXPECT_EQ(BytesOf(two[2].label), "a.icc");
    EXPECT_FALSE(two[2].checked);
    EXPECT_EQ(two[3].id, kTEPOMenuOutputProfile + 2);
    EXPECT_TRUE(two[3].checked);
}

// The way back from id to profile: offset 2 gives the second name, offset 0 deactivates. With two
// names, offset 3 is past the end and is refused, as is an id below the base.
TEST(EvaluationOptionMenu, MenuIdsChooseTheProfileByName)
{
    const KxArray<KxString> names = Names({"a.icc", "b.icc"});
    const struct {
        int id;
        bool handled;
        const char* profile;
    } cases[] = {
        {kTEPOMenuOutputProfile, true, ""},
        {kTEPOMenuOutputProfile + 2, true, "b.icc"},
        {kTEPOMenuOutputProfile + 3, false, "unchanged"},
        {kTEPOMenuOutputProfile - 1, false, "unchanged"},
        {kTEPOMenuQuit, false, "unchanged"},
    };
    for (const auto& c : cases) {
        // The marker text shows whether a refused id left the output alone.
        KxString profile = "unchanged";
        EXPECT_EQ(KxOutputProfileOfMenu(c.id, names, profile), c.handled) << c.id;
        EXPECT_EQ(BytesOf(profile), c.profile) << c.id;
    }
}

}  // namespace
