// KxColorDifference: compares two colours of any colour type by one of the
// colour-difference formulas. Each formula converts both samples to the
// colour type it works in (KxColorConversion) and yields a difference
// vector, always sample 1 minus sample 2 (hue differences carry the sign of
// h1 - h2), and a single number, the Delta: the length of that vector, or
// for the density formula its largest absolute component.
//
// Where a formula subtracts two converted vectors the result has the
// dimension and colour type of the converted first sample; where it builds
// its result the colour type is 0. Sample 1 is the reference where a
// formula is not symmetric (CMC takes its weights from sample 1).
#ifndef KXCOLORDIFFERENCE_H
#define KXCOLORDIFFERENCE_H

#include <cstdint>

#include "KxMatrix.h"
#include "KxVector.h"

// A fixed underlying type: any 32-bit id can be stored and is refused only
// when used.
enum eKxColorDifference : int32_t {
    kKxDiffAuto = 0,
    kKxDiffVector = 1,
    kKxDiffLab = 2,
    kKxDiffLCh = 3,
    kKxDiffLuv = 4,
    kKxDiffJCh = 5,
    kKxDiffJab = 6,
    kKxDiffDeltaE94 = 7,
    kKxDiffDeltaE2000 = 8,
    kKxDiffDeltaE99 = 9,
    kKxDiffDeltaE99d = 10,
    kKxDiffDeltaE94ModX = 11,
    kKxDiffXYZ = 12,
    kKxDiffab = 13,
    kKxDiffLC = 14,
    kKxDiffLh = 15,
    kKxDiffL = 16,
    kKxDiffC = 17,
    kKxDiffH = 18,
    kKxDiffLcsh = 19,
    kKxDiffOOGv1 = 20,
    kKxDiffOOGv2 = 21,
    kKxDiffOOGv2b = 22,
    kKxDiffOOGv2c = 23,
    kKxDiffLcs = 24,
    kKxDiffRGB = 25,
    kKxDiffDensityCMYK = 26,
    kKxDiffCMC11 = 27,
    kKxDiffCMC21 = 28,
    kKxDiffDeltaSort = 29,
    kKxDiffDeltaTest = 30,
    kKxDiffMetamerism = 31,
    kKxDiffLabWeighted = 32,
    kKxDiffISO20654 = 33,
    kKxDiffSpot = 34,
};

class KxColorDifference {
public:
    // No check here: an id outside 0..34 fails at the first comparison.
    explicit KxColorDifference(eKxColorDifference id);
    virtual ~KxColorDifference();

    // ArgErr (3) for an id outside 0..34.
    virtual KxVector Difference(const KxVector& sample1, const KxVector& sample2) const;
    virtual double Delta(const KxVector& sample1, const KxVector& sample2) const;
    virtual double DifferenceToDelta(const KxVector& difference) const;
    // Column i of the result is the difference of column i of m1 and m2;
    // IndexError (7) when m1 has no columns or m2 fewer than m1.
    virtual KxMatrix DifferenceMatrix(const KxMatrix& m1, const KxMatrix& m2) const;
    // Entry i is the Delta of column i of m1 and m2.
    virtual KxVector DeltaMatrix(const KxMatrix& m1, const KxMatrix& m2) const;

    eKxColorDifference GetId() const { return mId; }

    // The formulas, each returning sample 1 minus sample 2.
    static KxVector DifferenceAuto(const KxVector& s1, const KxVector& s2);
    static KxVector DifferenceLab(const KxVector& s1, const KxVector& s2);
    static KxVector DifferenceLCh(const KxVector& s1, const KxVector& s2);
    static KxVector DifferenceLuv(const KxVector& s1, const KxVector& s2);
    static KxVector DifferenceJCh(const KxVector& s1, const KxVector& s2);
    static KxVector DifferenceJab(const KxVector& s1, const KxVector& s2);
    static KxVector DifferenceDeltaE94(const KxVector& s1, const KxVector& s2);
    static KxVector DifferenceDeltaE2000(const KxVector& s1, const KxVector& s2);
    static KxVector DifferenceDeltaE99(const KxVector& s1, const KxVector& s2);
    static KxVector DifferenceDeltaE99d(const KxVector& s1, const KxVector& s2);
    // CIE94 after X' = 1.06 X - 0.1 Z in both samples and the D50 white.
    static KxVector DifferenceDeltaE94ModX(const KxVector& s1, const KxVector& s2);
    static KxVector DifferenceXYZ(const KxVector& s1, const KxVector& s2);
    static KxVector Differenceab(const KxVector& s1, const KxVector& s2);
    static KxVector DifferenceLC(const KxVector& s1, const KxVector& s2);
    static KxVector DifferenceLh(const KxVector& s1, const KxVector& s2);
    static KxVector DifferenceL(const KxVector& s1, const KxVector& s2);
    static KxVector DifferenceC(const KxVector& s1, const KxVector& s2);
    static KxVector DifferenceH(const KxVector& s1, const KxVector& s2);
    // id is not used.
    static KxVector DifferenceLcsh(const KxVector& s1, const KxVector& s2, eKxColorDifference id);
    static KxVector DifferenceOOGv1(const KxVector& s1, const KxVector& s2);
    // Parameter set 1 for kKxDiffOOGv2c, set 0 otherwise.
    static KxVector DifferenceOOGv2(const KxVector& s1, const KxVector& s2, eKxColorDifference id);
    static KxVector DifferenceLcs(const KxVector& s1, const KxVector& s2);
    static KxVector DifferenceRGB(const KxVector& s1, const KxVector& s2);
    static KxVector DifferenceDensityCMYK(const KxVector& s1, const KxVector& s2);
    static KxVector DifferenceDeltaCMC(const KxVector& s1, const KxVector& s2, double l, double c);
    static KxVector DifferenceDeltaSort(const KxVector& s1, const KxVector& s2);
    static KxVector DifferenceDeltaTest(const KxVector& s1, const KxVector& s2);
    // Both samples must be spectra, else WrongDataType (10).
    static KxVector DifferenceMetamerism(const KxVector& s1, const KxVector& s2);
    static KxVector DifferenceLabWeighted(const KxVector& s1, const KxVector& s2);
    static KxVector DifferenceISO20654(const KxVector& s1, const KxVector& s2);
    static KxVector DifferenceSpot(const KxVector& s1, const KxVector& s2);

private:
    eKxColorDifference mId;
};

#endif
