/*
 * Checks how GetColorProperties turns a colour and a tolerance into a bit mask of properties. One
 * table-driven test builds each colour with a small helper and compares the whole mask, so a
 * surplus flag fails just as a missing one does. The rows run through ink, RGB, Lab, LCh and XYZ
 * colours, because the same numbers mean different things under different type codes. A second
 * test covers colours with too few channels for their type, which must throw instead of returning
 * a mask.
 */
#include "KxColorProperties.h"

#include "KxColors.h"
#include "KxObject.h"
#include "KxVector.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

// The three extreme flags as they occur together when all channels sit at an end of their range.
// Partial cases spell the flags out: a CMYK tint of 40, 0, 0, 0 has three of four channels at an
// end, so it gets the any and all-but-one flags but not the all flag.
constexpr int kExtremes = kKxPropAnyExtreme | kKxPropAllExtreme | kKxPropAllButOneExtreme;

// The dimension comes from the number of values, not from the type, so a colour can be built with
// fewer channels than its type calls for. The empty CMYK row and the error test depend on this.
KxVector Colour(uint32_t type, std::initializer_list<double> values)
{
    const std::vector<double> v(values);
    return KxVector(static_cast<int>(v.size()), type, v.data());
}

struct PropertyCase {
    const char* what;
    KxVector colour;
    // The complete mask; 0 means that no property at all may be reported.
    int expected;
};

// Exact flags at tolerance 0.5.
TEST(KxColorProperties, ClassificationTable)
{
    const uint32_t CMYK = KxFourCC("CMYK"), CMY = KxFourCC("CMY "), RGB = KxFourCC("RGB "),
                   Lab = KxFourCC("Lab "), LCh = KxFourCC("LCh "), GRAY = KxFourCC("GRAY"),
                   XYZ = KxFourCC("XYZ ");
    // The tolerance is inclusive: in 99.6, 0.4, 0.5, 0 the third channel still counts as zero, so
    // the colour stays a single solid channel. RGB runs the other way from ink: 255 three times is
    // paper with three set channels, 0 three times is black with none. The min-and-max flag needs
    // both ends present, so paper and CMY black lack it.
    const PropertyCase cases[] = {
        {"cyan solid", Colour(CMYK, {100, 0, 0, 0}),
         kKxPropSingleChannel | kKxPropSingleChromatic | kKxPropSolid | kExtremes |
             kKxPropMinAndMax | kKxPropOnlyFirstThree | kKxPropOnlyFirstFour},
        {"black solid", Colour(CMYK, {0, 0, 0, 100}),
         kKxPropSingleChannel | kKxPropSolid | kKxPropBlack | kExtremes | kKxPropMinAndMax |
             kKxPropOnlyFirstFour | kKxPropNeutral},
        {"paper", Colour(CMYK, {0, 0, 0, 0}),
         kKxPropPaper | kExtremes | kKxPropOnlyFirstThree | kKxPropOnlyFirstFour | kKxPropNeutral},
        // A tint of black is set although not at its maximum: black is the
        // last set channel, so not "only the first three".
        {"black tint", Colour(CMYK, {0, 0, 0, 50}),
         kKxPropSingleChannel | kKxPropAnyExtreme | kKxPropAllButOneExtreme | kKxPropOnlyFirstFour |
             kKxPropNeutral},
        {"cyan tint", Colour(CMYK, {40, 0, 0, 0}),
         kKxPropSingleChannel | kKxPropSingleChromatic | kKxPropAnyExtreme |
             kKxPropAllButOneExtreme | kKxPropOnlyFirstThree | kKxPropOnlyFirstFour},
        {"red overprint", Colour(CMYK, {0, 100, 100, 0}),
         kKxPropTwoChromatic | kKxPropTwoChannels | kExtremes | kKxPropMinAndMax |
             kKxPropOnlyFirstThree | kKxPropOnlyFirstFour},
        {"blue overprint", Colour(CMYK, {100, 100, 0, 0}),
         kKxPropTwoChromatic | kKxPropTwoChannels | kExtremes | kKxPropMinAndMax |
             kKxPropOnlyFirstThree | kKxPropOnlyFirstFour},
        {"cyan plus black", Colour(CMYK, {100, 0, 0, 100}),
         kKxPropOneChromaticPlusK | kKxPropTwoChannels | kExtremes | kKxPropMinAndMax |
             kKxPropOnlyFirstFour},
        {"two inks plus black", Colour(CMYK, {100, 100, 0, 100}),
         kKxPropTwoChromaticPlusK | kKxPropThreeChannels | kExtremes | kKxPropMinAndMax |
             kKxPropOnlyFirstFour},
        {"within tolerance", Colour(CMYK, {99.6, 0.4, 0.5, 0}),
         kKxPropSingleChannel | kKxPropSingleChromatic | kKxPropSolid | kExtremes |
             kKxPropMinAndMax | kKxPropOnlyFirstThree | kKxPropOnlyFirstFour},
        {"CMY black", Colour(CMY, {100, 100, 100}),
         kKxPropBlack | kKxPropNeutral | kKxPropThreeChannels | kExtremes | kKxPropOnlyFirstThree},
        {"CMY grey", Colour(CMY, {30, 30.4, 30}),
         kKxPropThreeChannels | kKxPropOnlyFirstThree | kKxPropNeutral},
        {"gray tint", Colour(GRAY, {50}),
         kKxPropSingleChannel | kKxPropSingleChromatic | kKxPropNeutral | kKxPropAllButOneExtreme},
        {"fifth ink", Colour(KxFourCC("5CLR"), {0, 0, 0, 0, 100}),
         kKxPropSingleChannel | kKxPropSolid | kExtremes | kKxPropMinAndMax},
        {"no channels", Colour(CMYK, {}), 0},
        {"RGB white", Colour(RGB, {255, 255, 255}),
         kKxPropPaper | kKxPropNeutral | kKxPropThreeChannels | kKxPropOnlyFirstThree |
             kKxPropOnlyFirstFour | kExtremes},
        {"RGB black", Colour(RGB, {0, 0, 0}),
         kKxPropBlack | kKxPropNeutral | kKxPropOnlyFirstThree | kKxPropOnlyFirstFour | kExtremes},
        {"RGB red", Colour(RGB, {255, 0, 0}),
         kKxPropSingleChannel | kKxPropSingleChromatic | kKxPropSolid | kExtremes |
             kKxPropMinAndMax | kKxPropOnlyFirstThree | kKxPropOnlyFirstFour},
        {"RGB yellow", Colour(RGB, {255, 255, 0}),
         kKxPropTwoChannels | kKxPropTwoChromatic | kExtremes | kKxPropMinAndMax |
             kKxPropOnlyFirstThree | kKxPropOnlyFirstFour},
        {"RGB grey", Colour(RGB, {128, 128, 128}),
         kKxPropThreeChannels | kKxPropNeutral | kKxPropOnlyFirstThree | kKxPropOnlyFirstFour},
        {"Lab white", Colour(Lab, {100, 0, 0}),
         kKxPropNeutral | kKxPropPaper | kKxPropAllExtreme | kKxPropAnyExtreme},
        {"Lab black", Colour(Lab, {0, 0.2, 0}),
         kKxPropNeutral | kKxPropBlack | kKxPropAllExtreme | kKxPropAnyExtreme},
        {"Lab grey", Colour(Lab, {50, 0.3, -0.2}), kKxPropNeutral},
        {"Lab chromatic", Colour(Lab, {50, 10, 0}), 0},
        {"Lab extreme b", Colour(Lab, {50, 10, -128}), kKxPropAnyExtreme},
        {"LCh grey", Colour(LCh, {50, 0.4, 270}), kKxPropNeutral | kKxPropAnyExtreme},
        {"XYZ never neutral", Colour(XYZ, {0, 0, 0}), kExtremes},
    };
    for (const PropertyCase& c : cases) {
        const KxVector before = c.colour;
        // The mask is printed in hex so that single bits can be read off when a row fails.
        EXPECT_EQ(c.expected, GetColorProperties(c.colour, 0.5))
            << c.what << ": got 0x" << std::hex << GetColorProperties(c.colour, 0.5)
            << ", expected 0x" << c.expected;
        // Classifying must leave the colour as it was, for example not round 99.6 up to 100 in
        // place.
        EXPECT_TRUE(before == c.colour) << c.what;
    }
}

TEST(KxColorProperties, TooFewChannelsForTheTypeIsAnError)
{
    // Lab needs channels 1 and 2 to judge neutrality.
    EXPECT_THROW(GetColorProperties(Colour(KxFourCC("Lab "), {50}), 0.5), KxError);
    // Having no channels is not an error in itself: the empty CMYK colour in the table gives 0,
    // while an empty RGB colour throws.
    EXPECT_THROW(GetColorProperties(Colour(KxFourCC("RGB "), {}), 0.5), KxError);
}

}  // namespace
