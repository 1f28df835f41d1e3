// Classification of one colour into property flags: which channels sit at
// their minimum or maximum, single inks, solids, overprints with or without
// black, neutral, paper white and black. The evaluation categories select
// patches of a control strip by these flags.
#ifndef KXCOLORPROPERTIES_H
#define KXCOLORPROPERTIES_H

class KxVector;

enum eKxColorProperty {
    kKxPropSingleChannel = 0x1,       // exactly one channel set
    kKxPropSingleChromatic = 0x2,     // one channel set, one of the first three
    kKxPropTwoChromatic = 0x4,        // two channels set, black not set
    kKxPropOneChromaticPlusK = 0x8,   // two channels set, one of them black
    kKxPropTwoChromaticPlusK = 0x10,  // three channels set, one of them black
    kKxPropAllExtreme = 0x20,         // every channel at its minimum or maximum
    kKxPropAnyExtreme = 0x40,         // some channel at its minimum or maximum
    kKxPropNeutral = 0x80,            // achromatic
    kKxPropPaper = 0x100,             // paper white
    kKxPropAllButOneExtreme = 0x200,  // at most one channel between the limits
    kKxPropMinAndMax = 0x400,         // some channel at its minimum, some at its maximum
    kKxPropSolid = 0x800,             // the single set channel is at its maximum
    kKxPropOnlyFirstThree = 0x1000,   // >= 3 channels, none set beyond the third
    kKxPropOnlyFirstFour = 0x2000,    // >= 4 channels, none set beyond the fourth
    kKxPropBlack = 0x4000,            // black
    kKxPropTwoChannels = 0x8000,      // exactly two channels set
    kKxPropThreeChannels = 0x10000    // exactly three channels set
};

// The flags of a colour (bitwise or of eKxColorProperty). The tolerance is in
// the colour's own units (0..255 for RGB, percent for other device types,
// CIE units otherwise); a value at most the tolerance away from a limit
// counts as at the limit. A channel counts as set when it is not at its
// minimum.
int GetColorProperties(const KxVector& colour, double tolerance);

#endif
