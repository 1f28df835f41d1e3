/*
 * Compares measured with reference colours patch by patch and judges them by categories with
 * tolerances. Three matrices hold one patch per column, and the device matrix decides which
 * patches a comparison includes. The public comparisons differ in the filter they hand to one
 * shared loop, which fills the caller's statistic and returns the column with the largest
 * difference. The derived class adds the tolerance set selected by a mode, and sets mDirty
 * whenever mode or data change.
 */
#include "KxEvaluateColors.h"

#include "KxColorProperties.h"
#include "KxObject.h"

namespace {

// Device values this close count as the same patch, and as at a limit when
// the properties are told.
constexpr double kSameValueTolerance = 1e-8;

// Also the bound for SetMode, so modes 0 to 3 select a row of kTolerances; a further row needs a
// higher count.
constexpr int kToleranceSetCount = 4;

// The tolerance of each category per set; -1 where the set does not
// evaluate the category.
constexpr double kTolerances[kToleranceSetCount][kKxCategoryCount] = {
    {4.2, 4, 8, 5, -1, -1, -1, -1, -1, -1, -1, 1, 1, 1, 1},
    {3, 3, 6, 5, 2.5, -1, -1, -1, -1, 1.5, -1, 1, 1, 1, 1},
    {3, -1, -1, -1, -1, 5, -1, 4, 3, -1, 2, 1, 1, 1, 1},
    {-1, 2, 4, -1, -1, 5, -1, -1, -1, -1, 3, -1, -1, -1, -1},
};

// Categories 13 and 14 have no name.
constexpr int kNamedCategoryCount = kKxCategoryOrvoScore + 1;
// Indexed by category in the column order of kTolerances: set 0 has 4.2 for "Paper" and 4 for
// "Average".
constexpr const char* kCategoryNames[kNamedCategoryCount] = {
    "Paper",
    "Average",
    "Maximum",
    "Primaries Solid",
    "Primaries Solid (Tone)",
    "Primaries Gradient",
    "Primaries Gradient (Tone)",
    "Secondary Colors",
    "Tertiary Colors",
    "Composite Gray Avg",
    "Composite Gray Max",
    "KxScore",
    "ORVO-Score",
};

}  // namespace

KxEvaluateMeasurementsBase::KxEvaluateMeasurementsBase()
    : mDeviceValues(0, 0, 0), mReferenceValues(0, 0, 0), mMeasuredValues(0, 0, 0)
{
}

KxEvaluateMeasurementsBase::~KxEvaluateMeasurementsBase() = default;

// Column i must describe the same patch in all three matrices, because CmpColors pairs them by
// index alone.
void KxEvaluateMeasurementsBase::SetData(const KxMatrix& device, const KxMatrix& reference,
                                         const KxMatrix& measured)
{
    mDeviceValues = device;
    mReferenceValues = reference;
    mMeasuredValues = measured;
}

// compared receives a patch's device values and returns whether the patch counts. A result of 0
// can mean column 0 or no match at all; in the latter case no value was added to the statistic.
template <class Compared>
int KxEvaluateMeasurementsBase::CmpColors(KxStatistic& statistic, eKxColorDifference formula,
                                          Compared compared) const
{
    const int n = mDeviceValues.Width();
    const KxColorDifference difference(formula);
    statistic.Init();
    int result = 0;
    bool first = true;
    double largest = 0.0;
    for (int i = 0; i < n; ++i) {
        if (!compared(mDeviceValues.GetColVector(i)))
            continue;
        const double delta =
            difference.Delta(mReferenceValues.GetColVector(i), mMeasuredValues.GetColVector(i));
        statistic.AddValue(delta);
        // The flag lets the first compared patch win even with a difference of 0, so the result is
        // a compared column. Ties keep the lower index: 1.5, 3.0, 3.0 gives column 1.
        if (first || delta > largest) {
            largest = delta;
            result = i;
            first = false;
        }
    }
    return result;
}

int KxEvaluateMeasurementsBase::CmpColorProperties(KxStatistic& statistic,
                                                   eKxColorDifference formula, long properties,
                                                   int channel)
{
    return CmpColors(statistic, formula, [properties, channel](const KxVector& device) {
        // One shared property bit is enough to pass; properties 0 switches this test off.
        if (properties != 0 && (GetColorProperties(device, kSameValueTolerance) & properties) == 0)
            return false;
        // A negative channel accepts all remaining patches; channel 3 of CMYK keeps those
        // containing black.
        return channel < 0 || device[channel] > 0;
    });
}

int KxEvaluateMeasurementsBase::CmpColorSample(KxStatistic& statistic, eKxColorDifference formula,
                                               const KxVector& sample)
{
    return CmpColors(statistic, formula, [&sample](const KxVector& device) {
        return sample.Distance(device) < kSameValueTolerance;
    });
}

KxEvaluateMeasurements::KxEvaluateMeasurements()
    : mMode(0), mCategoryValues(0, 0, nullptr), mTolerances(0, 0, nullptr), mDirty(true)
{
    // Both vectors need their full length before SetMode writes the tolerances by index.
    mCategoryValues.SetDim(kKxCategoryCount);
    mTolerances.SetDim(kKxCategoryCount);
    SetMode(0);
}

KxEvaluateMeasurements::~KxEvaluateMeasurements() = default;

void KxEvaluateMeasurements::SetMode(int mode)
{
    mDirty = true;
    mMode = mode;
    if (mode < 0 || mode >= kToleranceSetCount)
        KX_THROW(KxErr::ArgErr);
    // The -1 marks are copied too, so readers of mTolerances must treat them as not evaluated.
    for (int category = 0; category < kKxCategoryCount; ++category)
        mTolerances[category] = kTolerances[mode][category];
}

void KxEvaluateMeasurements::SetData(const KxMatrix& device, const KxMatrix& reference,
                                     const KxMatrix& measured)
{
    mDirty = true;
    KxEvaluateMeasurementsBase::SetData(device, reference, measured);
}

KxString KxEvaluateMeasurements::GetName(int category) const
{
    // Bounded by the named categories, not kKxCategoryCount, so 13 and 14 return an empty string
    // instead of reading past the table.
    if (category < 0 || category >= kNamedCategoryCount)
        return KxString();
    return KxString(kCategoryNames[category]);
}
