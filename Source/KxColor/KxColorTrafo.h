// KxColorTrafo: the CIE transform extended to the device colour types (RGB,
// CMY, CMYK, GRAY, HSV, HLS, the multicolour and the norm spaces); the CIE
// part of a conversion is left to KxCIETrafo. KxColorSeparationBase adds
// black generation driven by a separation factor, KxDefaultColorTrafo is the
// process-wide default converter behind KxColorConversion.
//
// Device values: RGB 0..255; CMY, CMYK, GRAY and multicolour channels in
// percent; HSV and HLS as (hue in degrees, percent, percent). The device
// steps clamp nothing unless they say so.
#ifndef KXCOLORTRAFO_H
#define KXCOLORTRAFO_H

#include <cstdint>

#include "KxCIETrafo.h"
#include "KxMatrix.h"
#include "KxVector.h"

class KxDataBase;

// Squared RGB (0..1) to D50 XYZ; each row sums to a component of the D50
// white.
KxMatrix RGBNorm2D50XYZ();
// Its inverse, computed once for the process.
KxMatrix D50XYZ2RGBNorm();

class KxColorTrafo : public KxCIETrafo {
public:
    enum { kColorantCount = 7 };

    KxColorTrafo(uint32_t srcType, uint32_t dstType);
    ~KxColorTrafo() override;

    // "Type" (always "KxCIETrafo"), "SrcType" and "DstType" by name. Names
    // that do not spell their code's letters load as another code: "NoSpace"
    // as 'NoSp', "CMYK-Density" as 'CMYK'.
    void Load(KxDataBase& db) override;
    void Save(KxDataBase& db) override;
    // Property 1, when unset, becomes 1 for a transform from or to a norm
    // space, else 0.
    int GetProperty(int index) override;
    // type 0 means the destination type, or else the source type. A vector
    // without a colour type is taken as of the source type.
    KxVector Convert(uint32_t type, const KxVector& v) const override;

    virtual KxVector RGB2XYZ(const KxVector& rgb) const;
    // Out-of-gamut colours give values below 0 or above 255.
    virtual KxVector XYZ2RGB(const KxVector& xyz) const;
    virtual KxVector RGB2CMY(const KxVector& rgb) const;
    virtual KxVector CMY2RGB(const KxVector& cmy) const;
    virtual KxVector CMY2Gray(const KxVector& cmy) const;
    virtual KxVector Gray2CMY(const KxVector& gray) const;
    // Black generation with the separation factor in force at the call.
    virtual KxVector CMY2CMYK(const KxVector& cmy) const;
    virtual KxVector CMYK2CMY(const KxVector& cmyk) const;
    virtual KxVector CMYK2MultiColor(const KxVector& cmyk, uint32_t type) const;
    // The channels overprinted as CMYK (CMY): through the colourant colours
    // where set, else by a fixed ink per channel.
    virtual KxVector MultiColor2CMYK(const KxVector& v) const;
    virtual KxVector MultiColor2CMY(const KxVector& v) const;
    // A copy with type's channel count: added channels 0, extra ones dropped.
    virtual KxVector MultiColor2MultiColor(const KxVector& v, uint32_t type) const;
    // Colourant i (0..6) becomes the CMYK of colour; another i or an untyped
    // colour changes nothing.
    virtual void SetMCColor(int i, const KxVector& colour);

    static KxVector RGB2HSV(const KxVector& rgb);
    static KxVector HSV2RGB(const KxVector& hsv);
    static KxVector RGB2HLS(const KxVector& rgb);
    static KxVector HLS2RGB(const KxVector& hls);
    static double HLSValue2RGB(double m1, double m2, double hue);
    // Channel values scaled from the type's nominal range to 0..1, and back.
    static KxVector Any2Norm(const KxVector& v);
    static KxVector Norm2Any(const KxVector& v, uint32_t type);

protected:
    // Colourant i when it is set (a CMYK colour), else null.
    const KxVector* Colourant(int i) const;

    KxVector mColourants[kColorantCount];

private:
    // The one device step from w's type towards type.
    KxVector DeviceStep(uint32_t type, const KxVector& w) const;
    KxVector StepFromCMY(uint32_t type, const KxVector& w) const;
};

// The transform of the default conversion.
class KxDefaultColorTrafo : public KxColorTrafo {
public:
    KxDefaultColorTrafo(uint32_t srcType, uint32_t dstType);
    ~KxDefaultColorTrafo() override;

    // Property 1, when unset, becomes 1 when the source type is set and
    // equals the destination type, else 0.
    int GetProperty(int index) override;
};

// Colour transform with black generation: CMY to CMYK and back, with the
// separation factor k (gSeparationDefaultFactor when made).
class KxColorSeparationBase : public KxColorTrafo {
public:
    KxColorSeparationBase(uint32_t srcType, uint32_t dstType);
    ~KxColorSeparationBase() override;

    KxVector CMY2CMYK(const KxVector& cmy) const override;
    KxVector CMYK2CMY(const KxVector& cmyk) const override;
    // CMY goes to CMYK first; four or more channels come back as the CMY of
    // their first four, so that the conversion goes on from CMY.
    KxVector MultiColor2MultiColor(const KxVector& v, uint32_t type) const override;

    // The black of CMY2CMYK: MaxK.
    virtual double CalcBlack(const KxVector& cmy) const;
    // The least and the most black for a CMY colour, in percent.
    virtual double MinK(const KxVector& cmy) const;
    virtual double MaxK(const KxVector& cmy) const;
    // CMY with the given black as CMYK; the inverse of CalcCMYK2CMY.
    virtual KxVector CalcCMY2CMYK(const KxVector& cmy, double K) const;
    virtual KxVector CalcCMYK2CMY(const KxVector& cmyk) const;
    // The CMYK of full CMY, and total = the sum of its four values.
    virtual KxVector GetBlackPoint(double& total) const;

private:
    double mFactor;
};

// The process-wide default transform (D50 emission white, 2-degree
// observer), built on first use and kept until exit.
const KxDefaultColorTrafo& DefaultColorConversion();
// v converted to type by the default transform; a copy when v has the type.
KxVector KxColorConversion(uint32_t type, const KxVector& v);

#endif
