#include "KxColorGlobals.h"

#include "KxDataBase.h"
#include "KxString.h"

#include <gtest/gtest.h>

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

// The snapshot is taken once per process, at the first use of the settings
// data base; this test must be that first use.
TEST(KxGlobalData, FirstUseTakesSnapshotOfTheSettings)
{
    ASSERT_EQ(nullptr, KxGlobalData::mgDataBase) << "settings data base used before this test";
    ASSERT_EQ(nullptr, KxGlobalData::mgDefaultDataBase);

    const int savedDensityMode = gDensityMode;
    gDensityMode = 4;   // a change before the first use is recorded
    EXPECT_FALSE(KxGlobalData::GetBool("MonitorSimulation", false, true));
    gDensityMode = savedDensityMode;

    ASSERT_NE(nullptr, KxGlobalData::mgDataBase);
    ASSERT_NE(nullptr, KxGlobalData::mgDefaultDataBase);
    using Entry = std::pair<std::string, std::string>;
    EXPECT_EQ((std::vector<Entry>{{"MonitorSimulation", "false"}}), Entries(*KxGlobalData::mgDataBase));
    const std::vector<Entry> snapshot = {
        {"gBrightenerSrc2DstFactor", "0.15"}, {"gDensityMode", "4"},
        {"gSeparationDefaultFactor", "0.9"},  {"gInvColorFlags", "1"},
        {"gInvColorDefaultRho", "0.7"},       {"gInvColorDefaultErrLimit", "0.1"},
    };
    EXPECT_EQ(snapshot, Entries(*KxGlobalData::mgDefaultDataBase));

    // Later changes and a new Init leave the snapshot alone and empty the
    // working data base.
    gSeparationDefaultFactor = 0.5;
    KxGlobalData::Init();
    gSeparationDefaultFactor = 0.9;
    EXPECT_EQ(0, KxGlobalData::mgDataBase->GetCount());
    EXPECT_EQ(snapshot, Entries(*KxGlobalData::mgDefaultDataBase));

    // SaveVars writes the current values into the working data base.
    KxGlobalData::SaveVars();
    EXPECT_EQ("1", std::string(KxGlobalData::mgDataBase->GetString("gDensityMode", "").c_str()));
    EXPECT_EQ(6, KxGlobalData::mgDataBase->GetCount());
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
        EXPECT_EQ(c.second, KxGlobalData::GetBool("Flag", !c.second, true)) << '"' << c.first << '"';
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

} // namespace
