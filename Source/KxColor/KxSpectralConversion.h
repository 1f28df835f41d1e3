// Spectral data and conversions of the colour code: the 2-degree observer,
// illuminants (black body, CIE daylight, A, D50, D65), status-density
// weights, conversions between remission, transmission, emission, densities,
// XYZ and colour temperature, and the reconstruction of an emission from XYZ.
//
// Every spectrum is sampled on one grid: 36 samples, sample i at
// 380 + 10 i nm (sample 18 is 560 nm). Emissions are relative and scaled so
// that their Y under the observer in use is 100.
#ifndef KXSPECTRALCONVERSION_H
#define KXSPECTRALCONVERSION_H

#include "KxMatrix.h"
#include "KxVector.h"

// Values of gDensityMode: which weights Remission2DensityCMYK uses. Any
// other value behaves as kKxDensityStatusE.
enum eKxDensityMode {
    kKxDensityStatusA = 0,
    kKxDensityStatusE = 1,
    kKxDensityStatusI = 2,
    kKxDensityStatusT = 3,
    kKxDensityStatusM = 4,
    kKxDensitySpectralMax = 5
};

// Fixed tables, built on first use and handed out as copies that share the
// table's storage (copy-on-write), so callers may change their copy freely.

// The 3 x 36 observer (X, Y, Z weights), scaled so that 5000 K daylight
// gives the D50 white.
KxMatrix Observer2Deg();
// The fixed illuminants under Observer2Deg: a 2850 K black body, 5000 K and
// 6500 K daylight.
KxVector AEmission();
KxVector D50Emission();
KxVector D65Emission();
// 4 x 36 density weights ('DENS'): rows cyan, magenta, yellow, visual.
KxMatrix DensityCMYK_StatusA();
KxMatrix DensityCMYK_StatusE();
KxMatrix DensityCMYK_StatusI();
KxMatrix DensityCMYK_StatusM();
KxMatrix DensityCMYK_StatusT();
// The daylight tables: 61 temperatures in kelvin (ascending) with their
// factors M1 and M2, and the CIE daylight components S0, S1, S2 ('emis').
KxVector DaylightT();
KxVector DaylightM1();
KxVector DaylightM2();
KxVector DaylightS0();
KxVector DaylightS1();
KxVector DaylightS2();
// Three smooth basis spectra (long-, middle-, short-wave) in which the
// emission reconstruction makes its corrections.
KxMatrix OberserverForCorrection();

// Static conversions; no instances, no state.
class KxSpectralConversion {
public:
    KxSpectralConversion() = delete;

    // Illuminants
    // The emission multiplied so that its Y under the observer is y. An
    // emission whose Y is 0 (or a non-finite factor) throws MathErr (44).
    static KxVector ScaleEmission(const KxVector& emission, const KxMatrix& observer, double y);
    // Planck radiator, Y = 100. A non-positive temperature gives 36 zeros;
    // a positive one below the 'kelv' minimum (1000 K) throws ArgErr (3).
    static KxVector BlackBodyEmission(double kelvin, const KxMatrix& observer);
    // CIE daylight from 4000 K to 25000 K, a black body outside, Y = 100.
    static KxVector DaylightEmission(double kelvin, const KxMatrix& observer);

    // Products and quotients of spectra
    static KxVector Remission2Emission(const KxVector& remission, const KxVector& emission);
    static KxVector Transmission2Emission(const KxVector& transmission, const KxVector& emission);
    static KxVector Emission2Remission(const KxVector& emission, const KxVector& illuminant);
    static KxVector Emission2Transmission(const KxVector& emission, const KxVector& illuminant);
    static KxVector Remission2XYZ(const KxVector& remission, const KxVector& emission,
                                  const KxMatrix& observer);
    static KxVector Emission2XYZ(const KxVector& emission, const KxMatrix& observer);

    // Densities
    static KxVector Remission2Density(const KxVector& remission);
    static KxVector Density2Remission(const KxVector& density);
    // Cyan, magenta, yellow and visual density by gDensityMode ('DENS').
    static KxVector Remission2DensityCMYK(const KxVector& remission);

    // Correlated colour temperature in kelvin by Robertson's method; 0 when
    // it cannot be found. The observer does not enter the result.
    static double XYZ2Temperature(const KxVector& xyz, const KxMatrix& observer);

    // A plausible emission whose XYZ under the observer is xyz, bounded by
    // D50Emission sample by sample.
    static KxVector XYZ2Emission(const KxVector& xyz, const KxMatrix& observer);
};

// Reconstruction of an emission from XYZ, with every sample between 0 and a
// maximum emission.
class KxXYZ2EmissionBase {
public:
    // Maximum emission D50Emission, observer Observer2Deg.
    KxXYZ2EmissionBase();
    virtual ~KxXYZ2EmissionBase();

    virtual void SetMaxEmission(const KxVector& maxEmission);
    virtual void SetObserver(const KxMatrix& observer);
    // start: a first guess, ignored unless it has as many samples as the
    // maximum emission.
    virtual KxVector XYZ2Emission(const KxVector& xyz, const KxVector& start) const = 0;

protected:
    KxMatrix mObserver;
    KxVector mMaxEmission;
};

// Iterative reconstruction: each pass adds the least-norm spectrum for the
// remaining XYZ error, projected onto the basis spectra weighted by the
// maximum emission.
class KxXYZ2Emission : public KxXYZ2EmissionBase {
public:
    KxXYZ2Emission();

    // Rebuilds the correction matrix only when the observer changes. A new
    // maximum emission reaches the correction matrix at the next rebuild.
    void SetObserver(const KxMatrix& observer) override;
    KxVector XYZ2Emission(const KxVector& xyz, const KxVector& start) const override;

    void Setup();
    // The 36 x 3 matrix that maps an XYZ error to a spectral correction.
    const KxMatrix& GetCorrection() const { return mCorrection; }

private:
    KxMatrix mCorrection;
};

#endif
