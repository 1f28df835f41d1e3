#include "KxColorGlobals.h"

#include "KxDataBase.h"
#include "KxString.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<std::string, std::string>> Entries(const KxDataBase& db)
{
    std::vector<std::pair<std::string, std::string>> entries;
    for (int i = 0; i < db.GetCount(); ++i) {
        const KxString name = db.GetIndexedName(i);
        entries.emplace_back(name.c_str(), db.GetString(name, "").c_str());
    }
    return entries;
}

using Entry = std::pair<std::string, std::string>;

// Appends a line to problems when the entries differ from the expected ones.
void CompareEntries(const char* what, const std::vector<Entry>& expected,
                    const std::vector<Entry>& actual, std::string& problems)
{
    if (expected == actual)
        return;
    problems += what;
    problems += ":";
    for (const Entry& e : actual) problems += " " + e.first + "=" + e.second;
    problems += "\n";
}

// The first use of the settings data base in a process and what follows it;
// returns what went wrong, one line each, or nothing.
std::string CheckFirstUseOfTheSettings()
{
    if (KxGlobalData::mgDataBase != nullptr || KxGlobalData::mgDefaultDataBase != nullptr)
        return "settings data base used before the check\n";

    std::string problems;
    gDensityMode = 4;  // a change before the first use is recorded
    if (KxGlobalData::GetBool("MonitorSimulation", false, true))
        problems += "MonitorSimulation read as true\n";
    gDensityMode = 1;
    if (KxGlobalData::mgDataBase == nullptr || KxGlobalData::mgDefaultDataBase == nullptr)
        return problems + "no data bases after the first use\n";

    CompareEntries("working data base", {{"MonitorSimulation", "false"}},
                   Entries(*KxGlobalData::mgDataBase), problems);
    const std::vector<Entry> snapshot = {
        {"gBrightenerSrc2DstFactor", "0.15"}, {"gDensityMode", "4"},
        {"gSeparationDefaultFactor", "0.9"},  {"gInvColorFlags", "1"},
        {"gInvColorDefaultRho", "0.7"},       {"gInvColorDefaultErrLimit", "0.1"},
    };
    CompareEntries("snapshot", snapshot, Entries(*KxGlobalData::mgDefaultDataBase), problems);

    // Later changes and a new Init leave the snapshot alone and empty the
    // working data base.
    gSeparationDefaultFactor = 0.5;
    KxGlobalData::Init();
    gSeparationDefaultFactor = 0.9;
    CompareEntries("working data base after Init", {}, Entries(*KxGlobalData::mgDataBase),
                   problems);
    CompareEntries("snapshot after Init", snapshot, Entries(*KxGlobalData::mgDefaultDataBase),
                   problems);

    // SaveVars writes the current values into the working data base.
    KxGlobalData::SaveVars();
    CompareEntries("after SaveVars",
                   {{"gBrightenerSrc2DstFactor", "0.15"},
                    {"gDensityMode", "1"},
                    {"gSeparationDefaultFactor", "0.9"},
                    {"gInvColorFlags", "1"},
                    {"gInvColorDefaultRho", "0.7"},
                    {"gInvColorDefaultErrLimit", "0.1"}},
                   Entries(*KxGlobalData::mgDataBase), problems);
    return problems;
}

// The snapshot is taken once per process, at the first use of the settings
// data base. The check runs in a new process of this test program (started
// afresh, not forked), so no earlier test can have used the settings first.
TEST(KxGlobalDataDeathTest, FirstUseTakesSnapshotOfTheSettings)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::string problems = CheckFirstUseOfTheSettings();
            std::fputs(problems.c_str(), stderr);
            std::exit(problems.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(KxGlobalData, FlagsReadTrueOnlyForTrueOrOne)
{
    const std::pair<const char*, bool> cases[] = {
        {"TRUE", true}, {"true", true}, {"tRuE", true}, {"1", true},
        {"yes", false}, {"2", false},   {"01", false},  {"", false},
    };
    for (const auto& c : cases) {
        KxGlobalData::Init();
        KxGlobalData::mgDataBase->SetString("Flag", c.first);
        EXPECT_EQ(c.second, KxGlobalData::GetBool("Flag", !c.second, true))
            << '"' << c.first << '"';
    }
}

TEST(KxGlobalData, MissingFlagGivesDefaultStoredOnlyOnRequest)
{
    KxGlobalData::Init();
    EXPECT_TRUE(KxGlobalData::GetBool("Missing", true, false));
    EXPECT_FALSE(KxGlobalData::mgDataBase->Exists("Missing"));
    EXPECT_TRUE(KxGlobalData::GetBool("Missing", true, true));
    EXPECT_EQ("true", std::string(KxGlobalData::mgDataBase->GetString("Missing", "").c_str()));

    KxGlobalData::SetInt("Count", -3);
    KxGlobalData::SetDouble("Factor", 2.0);
    EXPECT_EQ("-3", std::string(KxGlobalData::mgDataBase->GetString("Count", "").c_str()));
    EXPECT_EQ("2", std::string(KxGlobalData::mgDataBase->GetString("Factor", "").c_str()));
}

}  // namespace
