/*
 * Turns the channel values of a colour into flags by counting how many lie at their lower and
 * upper limits within the tolerance. GetColorProperties picks one of three rule sets by colour
 * type: RGB, where 0 is dark, the other device types, where 0 is bare paper, and the remaining
 * types with their nominal ranges. The counts go through the shared ExtremeFlags, and each rule
 * set then adds its own flags for neutral, paper and black.
 */
#include "KxColorProperties.h"

#include "KxColors.h"
#include "KxVector.h"

#include <cmath>

namespace {

// Channels counted at their minimum and at their maximum.
struct ExtremeCounts {
    int atMin = 0;
    int atMax = 0;
};

int ExtremeFlags(const ExtremeCounts& counts, int dim)
{
    const int extremes = counts.atMin + counts.atMax;
    int flags = 0;
    if (extremes > 0)
        flags |= kKxPropAnyExtreme;
    if (extremes >= dim)
        flags |= kKxPropAllExtreme;
    // With 3 channels, two at a limit give this flag and kKxPropAnyExtreme; all three at a limit
    // give kKxPropAllExtreme as well.
    if (extremes + 1 >= dim)
        flags |= kKxPropAllButOneExtreme;
    return flags;
}

int MinAndMaxFlag(const ExtremeCounts& counts)
{
    return counts.atMin >= 1 && counts.atMax >= 1 ? kKxPropMinAndMax : 0;
}

// RGB channels run from 0 to 255; 0 means no light.
int RGBProperties(const KxVector& colour, double tolerance)
{
    const int dim = colour.GetDim();
    ExtremeCounts counts;
    for (int i = 0; i < dim; ++i) {
        const double value = colour(i);
        // One-sided tests, so values below 0 count as minimum and values above 255 as maximum. The
        // minimum is tested first and a channel is counted once, even when a large tolerance would
        // fit both.
        if (value <= tolerance)
            ++counts.atMin;
        else if (255.0 - value <= tolerance)
            ++counts.atMax;
    }

    int flags = ExtremeFlags(counts, dim) | MinAndMaxFlag(counts);
    if (counts.atMax == 3)
        flags |= kKxPropPaper;
    if (counts.atMin == 3)
        flags |= kKxPropBlack;
    if (counts.atMin == 1)
        flags |= kKxPropTwoChannels | kKxPropTwoChromatic;
    if (counts.atMin == 0)
        flags |= kKxPropThreeChannels;
    if (counts.atMin == 2) {
        // At tolerance 1, (255, 0, 0) has atMin 2 and atMax 1, so it is a solid single channel;
        // (128, 0, 0) is single but not solid.
        flags |= kKxPropSingleChannel | kKxPropSingleChromatic;
        if (counts.atMax == 1)
            flags |= kKxPropSolid;
    }
    flags |= kKxPropOnlyFirstThree | kKxPropOnlyFirstFour;
    if (colour.Max() - colour.Min() <= tolerance)
        flags |= kKxPropNeutral;
    return flags;
}

// Other device types: channels in percent, 0 means no ink; channel 3, when
// there is one, is black.
int DeviceProperties(const KxVector& colour, double tolerance)
{
    const int dim = colour.GetDim();
    if (dim == 0)
        return 0;
    const uint32_t type = colour.GetType();
    const double black = dim >= 4 ? colour(3) : 0.0;

    ExtremeCounts counts;
    // Stays -1 for bare paper, which therefore passes both lastSet tests below when there are
    // enough channels.
    int lastSet = -1;
    for (int i = 0; i < dim; ++i) {
        const double value = colour(i);
        if (value <= tolerance) {
            ++counts.atMin;
            continue;
        }
        lastSet = i;
        if (100.0 - value <= tolerance)
            ++counts.atMax;
    }
    const int set = dim - counts.atMin;

    int flags = ExtremeFlags(counts, dim) | MinAndMaxFlag(counts);
    if (counts.atMin == dim)
        flags |= kKxPropPaper;
    if (set == 2)
        flags |= kKxPropTwoChannels;
    if (set == 3)
        flags |= kKxPropThreeChannels;

    if ((type == kKxTypeCMY && counts.atMax == 3) || (set == 1 && 100.0 - black <= tolerance))
        flags |= kKxPropBlack;

    if (set == 1) {
        flags |= kKxPropSingleChannel;
        if (counts.atMax == 1)
            flags |= kKxPropSolid;
        if (dim <= 3 || colour.Max(3, -1) <= tolerance)
            flags |= kKxPropSingleChromatic;
    }
    // (0, 100, 0, 50) has two set channels and black above the tolerance, so it becomes one
    // chromatic plus black.
    if (set == 2)
        flags |= black <= tolerance ? kKxPropTwoChromatic : kKxPropOneChromaticPlusK;
    if (set == 3 && black > tolerance)
        flags |= kKxPropTwoChromaticPlusK;

    if (dim > 2 && lastSet < 3)
        flags |= kKxPropOnlyFirstThree;
    if (dim > 3 && lastSet < 4)
        flags |= kKxPropOnlyFirstFour;

    const bool neutral = type == kKxTypeGray ||
                         (type == kKxTypeCMYK && colour.Max(0, 2) <= tolerance) ||
                         (type == kKxTypeCMY && colour.Max() - colour.Min() <= tolerance);
    if (neutral)
        flags |= kKxPropNeutral;
    return flags;
}

bool IsPolarType(uint32_t type)
{
    return type == kKxTypeJCh || type == kKxTypeLCh || type == kKxTypeLChuv || type == kKxTypeLcsH;
}

bool IsOpponentType(uint32_t type)
{
    return type == kKxTypeJab || type == kKxTypeLab || type == kKxTypeLcs || type == kKxTypeLuv;
}

// CIE and every other type: limits from the nominal channel ranges; neutral,
// paper and black judged for the lightness-based types only.
int OtherProperties(const KxVector& colour, double tolerance)
{
    const int dim = colour.GetDim();
    const uint32_t type = colour.GetType();
    ExtremeCounts counts;
    for (int i = 0; i < dim; ++i) {
        const double value = colour(i);
        // Measured as a distance to the limit, so a value outside the nominal range by more than
        // the tolerance counts at neither end.
        if (std::fabs(value - KxColorType::GetMinValue(type, i)) <= tolerance)
            ++counts.atMin;
        else if (std::fabs(value - KxColorType::GetMaxValue(type, i)) <= tolerance)
            ++counts.atMax;
    }
    int flags = ExtremeFlags(counts, dim);

    bool achromatic = false;
    if (IsPolarType(type))
        achromatic = std::fabs(colour(1)) <= tolerance;
    else if (IsOpponentType(type))
        achromatic = std::fabs(colour(1)) <= tolerance && std::fabs(colour(2)) <= tolerance;
    else
        return flags;

    if (!achromatic)
        return flags;
    // Set by lightness alone: the chromatic channels rest at 0, which need not be an end of their
    // range, so the counts above may not have given kKxPropAllExtreme.
    if (std::fabs(colour(0)) <= tolerance)
        flags |= kKxPropNeutral | kKxPropBlack | kKxPropAllExtreme;
    else if (std::fabs(100.0 - colour(0)) <= tolerance)
        flags |= kKxPropNeutral | kKxPropPaper | kKxPropAllExtreme;
    else
        flags |= kKxPropNeutral;
    return flags;
}

}  // namespace

int GetColorProperties(const KxVector& colour, double tolerance)
{
    const uint32_t type = colour.GetType();
    // RGB needs its own rules before the device test, since its scale ends at 255 and its zero is
    // black, not paper.
    if (type == kKxTypeRGB)
        return RGBProperties(colour, tolerance);
    if (KxColorType::IsDeviceSpace(type))
        return DeviceProperties(colour, tolerance);
    return OtherProperties(colour, tolerance);
}
