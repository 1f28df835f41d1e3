// KxCIECAM02: the CIECAM02 colour appearance model for one white and one set
// of viewing conditions: XYZ to lightness, chroma and hue ('JCh ') and back.
//
// Three deliberate departures from the published equations: responses at or
// below zero are compressed linearly, the inverse uses five-digit
// coefficients in Aab_to_rgb, and chroma is scaled by 0.1 instead of
// sqrt(J/100) when J is at or below zero.
#ifndef KXCIECAM02_H
#define KXCIECAM02_H

#include "KxMatrix.h"
#include "KxVector.h"

// The CAT02 matrix (XYZ to sharpened cone responses).
KxMatrix XYZ2CAT02();
// The Hunt-Pointer-Estevez matrix times the inverse of CAT02, to 7 decimals.
KxMatrix CAT02ToHPE();

class KxCIECAM02 {
public:
    // white: XYZ on the 0..100 scale; LA adapting luminance (cd/m^2), Yb
    // background luminance factor, F degree-of-adaptation factor, c impact
    // of surround, Nc chromatic induction factor.
    KxCIECAM02(const KxVector& white, double LA, double Yb, double F, double c, double Nc);

    // Derives n, z, FL, Nbb, Ncb and D, then Aw.
    void Init();
    void compute_aw();

    // (J, chroma, h) of type 'JCh '; h in degrees 0 <= h < 360.
    KxVector XYZ2JCh(const KxVector& xyz) const;
    // XYZ of type 'XYZ '.
    KxVector JCh2XYZ(const KxVector& jch) const;
    // Post-adaptation responses from A, a, b (untyped three-vector).
    KxVector Aab_to_rgb(double A, double a, double b) const;
    // Undoes the response compression of one channel.
    double inverse_nonlinear_adaptation(double x) const;

    double GetAw() const { return mAw; }
    double GetN() const { return mN; }
    double GetZ() const { return mZ; }
    double GetNbb() const { return mNbb; }
    double GetFL() const { return mFL; }
    double GetD() const { return mD; }

private:
    double Compress(double x) const;
    // t^0.9 * W or its linear continuation.
    double ChromaBase(double t) const;
    // Multiplies a CAT02 response by the adaptation factor of its channel.
    void Adapt(double rgb[3]) const;
    // The adapted, compressed Hunt-Pointer-Estevez responses of xyz.
    void CompressedResponses(const double xyz[3], double ra[3]) const;

    KxMatrix mCAT02;
    KxMatrix mCAT02Inv;
    KxMatrix mToHPE;
    KxMatrix mFromHPE;
    KxVector mWhite;
    double mAw = 0.0;
    double mLA;
    double mYb;
    double mN = 0.0;
    double mZ = 0.0;
    double mF;
    double mC;
    double mNbb = 0.0;
    double mNc;
    double mNcb = 0.0;
    double mFL = 0.0;
    double mD = 0.0;

    // Derived once by Init so that the conversions repeat no per-white work:
    // the adaptation factor Yw * D / Rw + (1 - D) of each channel and the
    // chroma factor W = (1.64 - 0.29^n)^0.73.
    double mAdaptation[3] = {0.0, 0.0, 0.0};
    double mW = 0.0;
};

#endif
