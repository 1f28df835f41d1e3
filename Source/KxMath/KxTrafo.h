// KxTrafo: base of every vector transform (identity of any dimension and
// type), applied to single vectors, to the columns of colour matrices and to
// interleaved 8- and 16-bit images. KxProgress receives progress reports.
#ifndef KXTRAFO_H
#define KXTRAFO_H

#include <cstdint>

#include "KxMatrix.h"
#include "KxObject.h"
#include "KxVector.h"

class KxDataBase;

// Receiver of the progress of long operations; a null receiver means no
// reporting.
class KxProgress {
public:
    virtual ~KxProgress() {}
    // The fraction done, 0 to 1.
    virtual void SetProgress(double fraction) = 0;
};

class KxTrafo : public KxObject {
public:
    enum { kPropertyCount = 6, kMaxMatchChannels = 64 };

    KxTrafo();

    void* Cast(const char* name) override;
    const char* GetTypeName() const override;

    virtual int GetAPIVersion();
    // 0: any dimension.
    virtual int GetSrcDim() const;
    virtual int GetDstDim(int srcDim) const;
    // 0: any colour type.
    virtual uint32_t GetSrcType() const;
    virtual uint32_t GetDstType(uint32_t srcType) const;
    virtual KxVector Transform(const KxVector& v);
    // One colour per column; a column equal to the one before reuses its
    // result.
    virtual KxMatrix TransformMatrix(const KxMatrix& matrix, KxProgress* progress);
    virtual void TransformVectorData(const KxVectorData& in, KxVectorData& out);
    virtual void TransformMatrixData(const KxMatrixData& in, KxMatrixData& out,
                                     KxProgress* progress);
    virtual void Load(KxDataBase& db);
    virtual void Save(KxDataBase& db);
    // Properties 0..5; -1 means not set.
    virtual int GetProperty(int index);
    // index -1 sets all six; returns value.
    virtual int SetProperty(int index, int value);

    // Pixel matching of interleaved images: srcDim (dstDim) samples per pixel
    // followed by srcExtra (dstExtra) samples the transform leaves alone.
    virtual bool CanMatch8() const;
    virtual void Match8(int32_t width, int32_t height, unsigned char* src, unsigned char* dst,
                        int srcExtra, int dstExtra, KxProgress* progress);
    // The per-pixel work: count pixels, channel k at src[k] (dst[k]), each
    // advancing by srcStep[k] (dstStep[k]) samples per pixel.
    virtual void MatchPlanes8(int32_t count, unsigned char** src, unsigned char** dst,
                              int32_t* srcStep, int32_t* dstStep, KxProgress* progress);
    virtual bool CanMatch16() const;
    virtual void Match16(int32_t width, int32_t height, unsigned short* src, unsigned short* dst,
                         int srcExtra, int dstExtra, KxProgress* progress);
    virtual void MatchPlanes16(int32_t count, unsigned short** src, unsigned short** dst,
                               int32_t* srcStep, int32_t* dstStep, KxProgress* progress);

private:
    int32_t mProperties[kPropertyCount];
};

#endif
