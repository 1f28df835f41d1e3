// The Lcs colour space, the system's own uniform space: fully adapted cone
// responses, a lightness-shaped compression per channel, an opponent
// matrix, a chroma compression above 100, a damping of b on the positive
// side of a and four local hue corrections.
//
// KxColorTypeTrafo is the abstract base of transforms whose dimensions
// follow from their colour types; KxHueCorrectionTrafo is the local hue turn
// (also usable as a transform); KxLcsConversion converts between XYZ and Lcs
// for one white.
#ifndef KXLCS_H
#define KXLCS_H

#include <cstdint>

#include "KxArray.h"
#include "KxMatrix.h"
#include "KxTrafo.h"
#include "KxVector.h"

class KxColorTypeTrafo : public KxTrafo {
public:
    // KxColorType::GetDim of the source type.
    int GetSrcDim() const override;
    // The dimension of the destination type for the source type, or srcDim
    // when that type is 0.
    int GetDstDim(int srcDim) const override;

protected:
    KxColorTypeTrafo() = default;
};

// Turns colours inside the 90 degree wedge around a reference vector v
// towards or away from v: the shift is 0 at the origin, on the wedge's
// edges and at v itself, and changes sign beyond v.
class KxHueCorrectionTrafo : public KxColorTypeTrafo {
public:
    enum { kInverse = 1 };  // flag: Transform applies CorrectInv

    // Values unset (zero), angle 0, flags 0; for container storage.
    KxHueCorrectionTrafo();
    KxHueCorrectionTrafo(double x, double y, double angleDegrees, int32_t flags);
    ~KxHueCorrectionTrafo() override;

    // Reference vector (x, y), strength in degrees; x = y = 0 raises
    // SingularMatrixErr.
    void Init(double x, double y, double angleDegrees, int32_t flags);

    uint32_t GetSrcType() const override;
    uint32_t GetDstType(uint32_t srcType) const override;
    // A copy of v with components 1 and 2 corrected (inversely with kInverse).
    KxVector Transform(const KxVector& v) override;

    virtual void Correct(double& a, double& b) const;
    virtual void CorrectInv(double& a, double& b) const;

private:
    // (d, f): the position along v in units of |v| and across it.
    void ToWedge(double a, double b, double& d, double& f) const;
    void FromWedge(double d, double f, double& a, double& b) const;

    KxMatrix mM;  // columns v and v turned by 90 degrees
    KxMatrix mMInv;
    double mAngle;  // radians
    int32_t mFlags;
};

class KxLcsConversion {
public:
    explicit KxLcsConversion(const KxVector& white);
    ~KxLcsConversion();
    KxLcsConversion(const KxLcsConversion&) = delete;
    KxLcsConversion& operator=(const KxLcsConversion&) = delete;

    // Adopts a new white; nothing happens when it equals the current one.
    void InitWhite(const KxVector& white);

    // The CIE lightness function scaled to 0..1, and its inverse.
    double Norm(double x) const;
    double NormInv(double x) const;

    // (L, a, b) of type 'Lcs '.
    KxVector XYZ2Lcs(const KxVector& xyz) const;
    // XYZ of type 'XYZ '. The hue corrections are undone in the same order
    // as they were applied, so colours in overlapping wedges come back off
    // by up to about 0.6.
    KxVector Lcs2XYZ(const KxVector& lcs) const;

private:
    // Responses of XYZ after full adaptation to the white, compressed.
    KxVector CompressedResponses(const KxVector& xyz) const;

    KxVector mWhite;
    KxVector mWhiteCone;      // CAT02 * white
    KxVector mWhiteOpponent;  // only its lightness Lw is used
    KxMatrix mCAT02;
    KxMatrix mCAT02Inv;
    KxMatrix mToHPE;
    KxMatrix mFromHPE;
    KxMatrix mOpponent;
    KxMatrix mOpponentInv;
    double mAScale;
    double mBScale;
    double mChromaKnee;
    double mKneeSquared;
    double mDamping;
    KxArray<KxHueCorrectionTrafo> mHueCorrections;
};

#endif
