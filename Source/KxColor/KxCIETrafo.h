// KxCIETrafo: conversion of colour vectors between the CIE, spectral,
// density and colour-temperature colour types, for one white (an emission
// spectrum and its XYZ) and one observer. A conversion walks from the
// vector's type towards the requested one, one formula per step.
//
// Every colour transform (the device transforms derive from this class)
// answers GetTypeName with "KxCIETrafo".
#ifndef KXCIETRAFO_H
#define KXCIETRAFO_H

#include <atomic>
#include <cstdint>

#include "KxLcs.h"
#include "KxMatrix.h"
#include "KxVector.h"

class KxCIETrafo : public KxColorTypeTrafo {
public:
    // White: the D50 emission and its XYZ under the 2-degree observer.
    KxCIETrafo(uint32_t srcType, uint32_t dstType);
    ~KxCIETrafo() override;
    // The transform owns its Lcs conversion.
    KxCIETrafo(const KxCIETrafo&) = delete;
    KxCIETrafo& operator=(const KxCIETrafo&) = delete;

    void* Cast(const char* name) override;
    const char* GetTypeName() const override;
    uint32_t GetSrcType() const override;
    // The destination type, or srcType when that is 0.
    uint32_t GetDstType(uint32_t srcType) const override;
    // Convert to the destination type (through a subclass's Convert).
    KxVector Transform(const KxVector& v) override;

    virtual void SetSrcType(uint32_t type);
    virtual void SetDstType(uint32_t type);
    // v converted to type; WrongDataType (10) when no way leads there.
    virtual KxVector Convert(uint32_t type, const KxVector& v) const;
    // Every column converted; a matrix without columns gives an empty one
    // of that type.
    virtual KxMatrix ConvertMatrix(uint32_t type, const KxMatrix& m) const;

    // New white from an 'emis' spectrum, scaled to luminance Y when Y > 0.
    void SetWhiteBase(const KxVector& emission, double Y);
    // New white from an 'XYZ ' vector; with alsoEmission a matching emission
    // is reconstructed too.
    void SetRefXYZ(const KxVector& xyz, bool alsoEmission);

    // The Lcs conversion for the current white, built on first use.
    KxVector XYZ2Lcs(const KxVector& xyz) const;
    KxVector Lcs2XYZ(const KxVector& lcs) const;

protected:
    const KxLcsConversion& InitLcsConversion() const;

    // A copy of v with its first n values (0 beyond v's end) and type.
    static KxVector Resized(const KxVector& v, int n, uint32_t type);
    // A copy of v with another type.
    static KxVector Retyped(const KxVector& v, uint32_t type);

    KxVector mWhiteEmission;
    KxVector mWhiteXYZ;
    KxMatrix mObserver;
    uint32_t mSrcType;
    uint32_t mDstType;
    // CIECAM02 viewing conditions; empty: the defaults.
    KxVector mViewingParameters;
    // Null until first needed; read by any thread, see InitLcsConversion.
    mutable std::atomic<KxLcsConversion*> mLcsConversion;

private:
    // The one step from w's type towards type.
    KxVector Step(uint32_t type, const KxVector& w) const;
    KxVector StepFromXYZ(uint32_t type, const KxVector& w) const;
    KxVector StepFromSpectrum(uint32_t type, const KxVector& w) const;
    KxVector StepFromKelvin(uint32_t type, const KxVector& w) const;
};

#endif
