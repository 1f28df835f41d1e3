/*
 * Checks the evaluator that compares measured patch colours with their references, in two halves.
 * The first covers the mode, which picks the set of tolerances, and the category names. The second
 * passes device values, reference colours and measured colours to SetData, one patch per column,
 * then lets the Cmp methods add the differences of the selected patches to a KxStatistic and
 * return the column of the largest one. The fixture's data is small enough to work out counts,
 * sums and columns by hand.
 */
#include "KxEvaluateColors.h"

#include "KxColorProperties.h"
#include "KxColors.h"
#include "KxObject.h"
#include "KxTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <vector>

namespace {

using kxtest::BytesOf;
using kxtest::ErrorCodeOf;

// A matrix with one colour per column.
KxMatrix Columns(uint32_t type, std::initializer_list<std::vector<double>> columns)
{
    // The first column sets the height, and the vectors below read that many values from every
    // column, so no column may be shorter than the first. An empty list gives a 0 by 0 matrix.
    const int height = columns.size() ? static_cast<int>(columns.begin()->size()) : 0;
    KxMatrix m(height, static_cast<int>(columns.size()), type);
    int col = 0;
    for (const std::vector<double>& c : columns)
        m.SetColVector(col++, KxVector(height, type, c.data()));
    return m;
}

// Copies the tolerances into a std::vector, so that a whole set is compared in one expectation.
std::vector<double> Tolerances(const KxEvaluateMeasurements& evaluation)
{
    std::vector<double> values;
    for (int i = 0; i < evaluation.GetTolerances().GetDim(); ++i)
        values.push_back(evaluation.GetTolerances()[i]);
    return values;
}

// Indexed by the kKxCategory constants, so the order matters. -1 marks a category that is not
// evaluated.
const std::vector<double> kSet0 = {4.2, 4, 8, 5, -1, -1, -1, -1, -1, -1, -1, 1, 1, 1, 1};

// The base's comparisons, seen through the derived class that sets the data.
class KxEvaluateMeasurementsCompare : public ::testing::Test {
protected:
    const uint32_t CMYK = KxFourCC("CMYK");
    // Four patches: cyan solid, magenta solid, paper, a cyan-magenta overprint;
    // the measured colours differ from the references by 1, 3, 3 and 2.
    void SetUp() override
    {
        // The order is device values, references, measurements. The second patch, for example,
        // measures (50, 3, 0) against (50, 0, 0), a difference of 3.
        evaluation.SetData(
            Columns(CMYK, {{100, 0, 0, 0}, {0, 100, 0, 0}, {0, 0, 0, 0}, {100, 100, 0, 0}}),
            Columns(0, {{50, 0, 0}, {50, 0, 0}, {50, 0, 0}, {50, 0, 0}}),
            Columns(0, {{51, 0, 0}, {50, 3, 0}, {50, 0, 3}, {48, 0, 0}}));
    }
    KxEvaluateMeasurements evaluation;
    KxStatistic statistic;
};

TEST(KxEvaluateMeasurements, StartsWithToleranceSetZero)
{
    KxEvaluateMeasurements evaluation;
    EXPECT_EQ(evaluation.GetMode(), 0);
    EXPECT_TRUE(evaluation.IsDirty());
    EXPECT_EQ(Tolerances(evaluation), kSet0);
}

TEST(KxEvaluateMeasurements, ToleranceSets)
{
    struct Case {
        int mode;
        int category;
        double tolerance;
    };
    const Case cases[] = {
        {1, kKxCategoryPrimariesSolidTone, 2.5},
        {1, kKxCategoryCompositeGrayAvg, 1.5},
        {2, kKxCategoryPaper, 3},
        {2, kKxCategoryAverage, -1},
        {2, kKxCategoryCompositeGrayMax, 2},
        {3, kKxCategoryPaper, -1},
        {3, kKxCategoryOrvoScore, -1},
        {3, kKxCategoryVerdict, -1},
    };
    // One object goes through all the rows, so each SetMode must replace the whole earlier set:
    // paper is 3 in mode 2 and must be back at -1 in mode 3.
    KxEvaluateMeasurements evaluation;
    for (const Case& c : cases) {
        evaluation.SetMode(c.mode);
        EXPECT_EQ(evaluation.GetTolerances()[c.category], c.tolerance)
            << "mode " << c.mode << " category " << c.category;
    }
    // No set evaluates the gradients' tone.
    for (int mode = 0; mode < 4; ++mode) {
        evaluation.SetMode(mode);
        EXPECT_EQ(evaluation.GetTolerances()[kKxCategoryPrimariesGradientTone], -1) << mode;
    }
}

TEST(KxEvaluateMeasurements, UnknownModeIsAnArgumentErrorAndKeepsTheTolerances)
{
    for (int mode : {4, -1, INT_MAX}) {
        // A fresh object for each mode, so that the tolerances found afterwards are those of the
        // constructor and not left over from the previous pass.
        KxEvaluateMeasurements evaluation;
        EXPECT_EQ(ErrorCodeOf([&] { evaluation.SetMode(mode); }), KxErr::ArgErr) << mode;
        // The mode is stored although the call fails: after SetMode(4) GetMode returns 4, while
        // the tolerances are still those of set 0.
        EXPECT_EQ(evaluation.GetMode(), mode);
        EXPECT_TRUE(evaluation.IsDirty());
        EXPECT_EQ(Tolerances(evaluation), kSet0) << mode;
    }
}

TEST(KxEvaluateMeasurements, CategoryNames)
{
    struct Case {
        int category;
        const char* name;
    };
    // Categories without a name and numbers outside the range, negative ones included, give an
    // empty string and no error.
    const Case cases[] = {
        {kKxCategoryPaper, "Paper"},
        {kKxCategoryPrimariesSolidTone, "Primaries Solid (Tone)"},
        {kKxCategoryCompositeGrayMax, "Composite Gray Max"},
        {kKxCategoryKxScore, "KxScore"},
        {kKxCategoryOrvoScore, "ORVO-Score"},
        {kKxCategoryUnnamed, ""},
        {kKxCategoryVerdict, ""},
        {kKxCategoryCount, ""},
        {-1, ""},
        {INT_MIN, ""},
    };
    const KxEvaluateMeasurements evaluation;
    for (const Case& c : cases)
        EXPECT_EQ(BytesOf(evaluation.GetName(c.category)), c.name) << c.category;
}

TEST_F(KxEvaluateMeasurementsCompare, EveryPatchGivesTheFirstLargestDifference)
{
    statistic.AddValue(99);  // a previous use is forgotten
    // Magenta (column 1) and paper (column 2) tie at 3, and the lower column wins. The sum is 1 +
    // 3 + 3 + 2 = 9.
    EXPECT_EQ(evaluation.CmpColorProperties(statistic, kKxDiffVector, 0, -1), 1);
    EXPECT_EQ(statistic.GetCount(), 4);
    EXPECT_DOUBLE_EQ(statistic.sum, 9.0);
    EXPECT_DOUBLE_EQ(statistic.max, 3.0);
}

TEST_F(KxEvaluateMeasurementsCompare, PropertiesAndChannelSelectPatches)
{
    struct Case {
        const char* what;
        long properties;
        int channel;
        int count;
        int result;
        double sum;
    };
    // Property bits are alternatives, while properties and channel must both match; 0 and -1
    // switch the two filters off. The result counts columns of the full data, not of the
    // selection: "cyan set" takes columns 0 and 3 with differences 1 and 2, so the sum is 3 and
    // the result is 3.
    const Case cases[] = {
        {"solids", kKxPropSolid, -1, 2, 1, 4.0},
        {"overprints", kKxPropTwoChromatic, -1, 1, 3, 2.0},
        {"paper or overprints", kKxPropPaper | kKxPropTwoChromatic, -1, 2, 2, 5.0},
        {"cyan set", 0, 0, 2, 3, 3.0},
        {"solids with magenta set", kKxPropSolid, 1, 1, 1, 3.0},
        {"yellow set: none", 0, 2, 0, 0, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(evaluation.CmpColorProperties(statistic, kKxDiffVector, c.properties, c.channel),
                  c.result)
            << c.what;
        EXPECT_EQ(statistic.GetCount(), c.count) << c.what;
        EXPECT_DOUBLE_EQ(statistic.sum, c.sum) << c.what;
    }
}

TEST_F(KxEvaluateMeasurementsCompare, SampleSelectsEqualDeviceValues)
{
    const KxVector paper(4, CMYK, 0.0, 0.0, 0.0, 0.0);
    EXPECT_EQ(evaluation.CmpColorSample(statistic, kKxDiffVector, paper), 2);
    EXPECT_EQ(statistic.GetCount(), 1);

    // 1e-8 away from every patch is no patch.
    const KxVector nearPaper(4, CMYK, 1e-8, 0.0, 0.0, 0.0);
    // Column 0 is also a valid answer, so only the count of 0 tells that nothing matched.
    EXPECT_EQ(evaluation.CmpColorSample(statistic, kKxDiffVector, nearPaper), 0);
    EXPECT_EQ(statistic.GetCount(), 0);
}

TEST(KxEvaluateMeasurements, NoPatchesGiveColumnZero)
{
    KxEvaluateMeasurements evaluation;
    KxStatistic statistic;
    EXPECT_EQ(evaluation.CmpColorProperties(statistic, kKxDiffVector, 0, -1), 0);
    EXPECT_EQ(statistic.GetCount(), 0);
}

TEST_F(KxEvaluateMeasurementsCompare, MissingColumnsAndChannelsAreIndexErrors)
{
    // Two reference colours for four patches: two are compared, then the
    // third column is missing.
    evaluation.SetData(
        Columns(CMYK, {{100, 0, 0, 0}, {0, 100, 0, 0}, {0, 0, 0, 0}, {100, 100, 0, 0}}),
        Columns(0, {{50, 0, 0}, {50, 0, 0}}),
        Columns(0, {{51, 0, 0}, {50, 3, 0}, {50, 0, 3}, {48, 0, 0}}));
    EXPECT_EQ(ErrorCodeOf([&] { evaluation.CmpColorProperties(statistic, kKxDiffVector, 0, -1); }),
              KxErr::IndexError);
    // The statistic is filled patch by patch and keeps what was added before the error.
    EXPECT_EQ(statistic.GetCount(), 2);

    // Restores the full references, so that the next error can come only from the channel: CMYK
    // has channels 0 to 3, and 4 is one too far.
    SetUp();
    EXPECT_EQ(ErrorCodeOf([&] { evaluation.CmpColorProperties(statistic, kKxDiffVector, 0, 4); }),
              KxErr::IndexError);
}

}  // namespace
