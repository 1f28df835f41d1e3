/*
 * Applies a transform to vectors, to matrix columns and to interleaved pixel images. The matrix
 * and data forms end in the virtual Transform, so overriding it changes them too. The image path
 * is separate: Match8 and Match16 describe the buffers in a MatchImage and hand runs of pixels to
 * the virtual MatchPlanes8 and MatchPlanes16, which throw until a subclass supplies them. Larger
 * images are walked along rows or columns, whichever repeats more, so that equal pixels tend to be
 * neighbours within a run.
 */
#include "KxTrafo.h"

#include "KxDataBase.h"
#include "KxString.h"
#include "KxSystem.h"

#include <cstring>

namespace {

// Progress of TransformMatrix is reported at most this often.
constexpr uint32_t kProgressIntervalMs = 200;
// Pixel matching reports progress when x*y has grown by this much.
constexpr uint32_t kMatchProgressStep = 65535;

// The image and its pixel layout, shared by the 8- and 16-bit walks.
template <class Sample>
struct MatchImage {
    int32_t width;
    int32_t height;
    Sample* src;
    Sample* dst;
    int32_t srcDim;
    int32_t dstDim;
    int32_t srcStride;  // samples per source pixel
    int32_t dstStride;  // samples per destination pixel

    // Plane pointers of pixel (x, y).
    void PlanesAt(int32_t x, int32_t y, Sample** srcPlanes, Sample** dstPlanes) const
    {
        // Computed in 64 bits, because y * width can pass the 32-bit range. With width 100, srcDim
        // 3 and one extra sample, pixel (3, 2) is number 203, so channel 0 is sample 203 * 4 = 812
        // and channel 1 is sample 813.
        const int64_t pixel = static_cast<int64_t>(y) * width + x;
        for (int32_t k = 0; k < srcDim; ++k) srcPlanes[k] = src + pixel * srcStride + k;
        for (int32_t k = 0; k < dstDim; ++k) dstPlanes[k] = dst + pixel * dstStride + k;
    }

    bool SamePixel(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const
    {
        // Only the srcDim channels are compared, bit for bit; pixels that differ just in their
        // extra samples count as equal.
        const Sample* a = src + (static_cast<int64_t>(y1) * width + x1) * srcStride;
        const Sample* b = src + (static_cast<int64_t>(y2) * width + x2) * srcStride;
        return std::memcmp(a, b, static_cast<size_t>(srcDim) * sizeof(Sample)) == 0;
    }

    // How often a pixel equals its neighbour (dx, dy), from (x, y) on, at
    // most n comparisons.
    int32_t CountRepeats(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t n) const
    {
        // The last comparison reads the pixel n steps away, which the caller must keep inside the
        // image. Pixels 7 7 7 9 with n = 3 give 2.
        int32_t count = 0;
        while (count < n && SamePixel(x + count * dx, y + count * dy, x + (count + 1) * dx,
                                      y + (count + 1) * dy))
            ++count;
        return count;
    }
};

// The steps of the planes: one pixel, and one row.
struct MatchSteps {
    int32_t srcPixel[KxTrafo::kMaxMatchChannels];
    int32_t dstPixel[KxTrafo::kMaxMatchChannels];
    int32_t srcRow[KxTrafo::kMaxMatchChannels];
    int32_t dstRow[KxTrafo::kMaxMatchChannels];
};

template <class Sample>
void SetUpSteps(const MatchImage<Sample>& image, MatchSteps& steps)
{
    // Samples are interleaved, so all channels share one step: a stride of 4 and a width of 100
    // give a row step of 400. Rows are taken to follow each other without padding.
    for (int32_t k = 0; k < image.srcDim; ++k) {
        steps.srcPixel[k] = image.srcStride;
        steps.srcRow[k] = image.srcStride * image.width;
    }
    for (int32_t k = 0; k < image.dstDim; ++k) {
        steps.dstPixel[k] = image.dstStride;
        steps.dstRow[k] = image.dstStride * image.width;
    }
}

// Peels the rectangle from (x, y) to the bottom right corner one row or one
// column at a time, in the direction in which nearby source pixels repeat
// more, and hands each run to planes(count, src, dst, srcStep, dstStep).
template <class Sample, class Planes>
void WalkImage(const MatchImage<Sample>& image, MatchSteps& steps, int32_t n, KxProgress* progress,
               Planes planes)
{
    Sample* srcPlanes[KxTrafo::kMaxMatchChannels];
    Sample* dstPlanes[KxTrafo::kMaxMatchChannels];
    // The pixels still to do are those with column >= x and row >= y, so each pixel is handed over
    // once. In a 30 x 20 image, five row runs of 30 pixels and one column run of 15 leave (1, 5),
    // and a row run from there has 29 pixels.
    int32_t x = 0, y = 0;
    bool rowMode = true;
    uint32_t nextMark = 0;
    const double pixels = static_cast<double>(image.width) * image.height;
    while (x < image.width && y < image.height) {
        const uint32_t corner = static_cast<uint32_t>(x) * static_cast<uint32_t>(y);
        if (progress && corner >= nextMark) {
            progress->SetProgress(corner / pixels);
            nextMark = corner + kMatchProgressStep;
        }
        // x + y grows by one with each run, so the direction is judged once in n runs. The tests
        // against width and height keep CountRepeats, which looks n pixels ahead, inside the
        // image; close to an edge, and on a tie, the last direction stays.
        if (image.srcDim > 0 && (x + y) % n == 0 && x + n < image.width && y + n < image.height) {
            const int32_t along = image.CountRepeats(x, y, 1, 0, n);
            const int32_t down = image.CountRepeats(x, y, 0, 1, n);
            if (along > down)
                rowMode = true;
            else if (along < down)
                rowMode = false;
        }
        // Set afresh for each run, so the callee may advance the plane pointers. The step arrays
        // are shared by all runs and must come back unchanged.
        image.PlanesAt(x, y, srcPlanes, dstPlanes);
        if (rowMode) {
            planes(image.width - x, srcPlanes, dstPlanes, steps.srcPixel, steps.dstPixel);
            ++y;
        } else {
            planes(image.height - y, srcPlanes, dstPlanes, steps.srcRow, steps.dstRow);
            ++x;
        }
    }
}

template <class Sample>
MatchImage<Sample> MakeImage(const KxTrafo& trafo, int32_t width, int32_t height, Sample* src,
                             Sample* dst, int srcExtra, int dstExtra)
{
    MatchImage<Sample> image;
    image.width = width;
    image.height = height;
    image.src = src;
    image.dst = dst;
    image.srcDim = trafo.GetSrcDim();
    // Asked with 0, not with srcDim: a subclass that matches images has to answer with its fixed
    // channel count, as the base's version would return 0.
    image.dstDim = trafo.GetDstDim(0);
    if (image.srcDim > KxTrafo::kMaxMatchChannels || image.dstDim > KxTrafo::kMaxMatchChannels)
        KX_THROW(KxErr::BufferTooSmall);
    image.srcStride = image.srcDim + srcExtra;
    image.dstStride = image.dstDim + dstExtra;
    return image;
}

}  // namespace

KxTrafo::KxTrafo()
{
    for (int32_t& property : mProperties) property = -1;
}

void* KxTrafo::Cast(const char* name)
{
    if (StringsEqual(name, "KxTrafo"))
        return this;
    return KxObject::Cast(name);
}

const char* KxTrafo::GetTypeName() const
{
    return "KxTrafo";
}

int KxTrafo::GetAPIVersion()
{
    return 1;
}

int KxTrafo::GetSrcDim() const
{
    return 0;
}

int KxTrafo::GetDstDim(int srcDim) const
{
    return srcDim;
}

uint32_t KxTrafo::GetSrcType() const
{
    return 0;
}

uint32_t KxTrafo::GetDstType(uint32_t srcType) const
{
    return srcType;
}

KxVector KxTrafo::Transform(const KxVector& v)
{
    return v;
}

KxMatrix KxTrafo::TransformMatrix(const KxMatrix& matrix, KxProgress* progress)
{
    KxMatrix result;
    const int width = matrix.Width();
    // Without columns there is no output to take the type from, and Transform is not called.
    if (width == 0) {
        result.SetType(GetDstType(matrix.GetType()));
    } else {
        uint32_t t0 = KxSystem::TickCount();
        KxVector previous = matrix.GetColVector(0);
        KxVector output = Transform(previous);
        result.SetSize(output.GetDim(), width);
        result.SetType(output.GetType());
        result.SetColVector(0, output);
        for (int i = 1; i < width; ++i) {
            if (progress && KxSystem::TickCountSince(t0) > kProgressIntervalMs) {
                // The loop runs only for a width of 2 or more, so the divisor is at least 1.
                progress->SetProgress(static_cast<double>(i) / (width - 1));
                t0 = KxSystem::TickCount();
            }
            KxVector column = matrix.GetColVector(i);
            // Only the column just before is remembered: columns A A B A cost three calls of
            // Transform.
            if (column != previous) {
                output = Transform(column);
                previous = column;
            }
            result.SetColVector(i, output);
        }
    }
    if (progress)
        progress->SetProgress(1.0);
    return result;
}

void KxTrafo::TransformVectorData(const KxVectorData& in, KxVectorData& out)
{
    // The result is complete before out is written, so in and out may be the same object.
    const KxVector result = Transform(KxVector(in));
    out = static_cast<const KxVectorData&>(result);
}

void KxTrafo::TransformMatrixData(const KxMatrixData& in, KxMatrixData& out, KxProgress* progress)
{
    const KxMatrix result = TransformMatrix(KxMatrix(in), progress);
    out = static_cast<const KxMatrixData&>(result);
}

void KxTrafo::Load(KxDataBase& db)
{
    // The class to create is chosen by the caller; the entry is only read.
    (void)db.GetString("Type", "");
}

void KxTrafo::Save(KxDataBase& db)
{
    db.SetString("Type", GetTypeName());
}

int KxTrafo::GetProperty(int index)
{
    // An index out of range also gives -1, the same as a property that is not set.
    return index >= 0 && index < kPropertyCount ? mProperties[index] : -1;
}

int KxTrafo::SetProperty(int index, int value)
{
    // Other indexes out of range change nothing, yet value is still returned.
    if (index == -1) {
        for (int32_t& property : mProperties) property = value;
    } else if (index >= 0 && index < kPropertyCount) {
        mProperties[index] = value;
    }
    return value;
}

bool KxTrafo::CanMatch8() const
{
    return false;
}

void KxTrafo::Match8(int32_t width, int32_t height, unsigned char* src, unsigned char* dst,
                     int srcExtra, int dstExtra, KxProgress* progress)
{
    if (width <= 0 || height <= 0)
        return;
    const MatchImage<unsigned char> image =
        MakeImage(*this, width, height, src, dst, srcExtra, dstExtra);
    MatchSteps steps;
    SetUpSteps(image, steps);
    auto planes = [this](int32_t count, unsigned char** s, unsigned char** d, int32_t* srcStep,
                         int32_t* dstStep) {
        // The walk reports progress itself, so the single runs get no receiver.
        MatchPlanes8(count, s, d, srcStep, dstStep, nullptr);
    };
    const int32_t m = width < height ? width : height;
    // A small image goes out as one run in storage order, and the callee gets the receiver. From
    // 20 on, m / 10 is at least 2, so WalkImage never divides by zero; 640 x 480 gives 48.
    if (m < 20) {
        unsigned char* srcPlanes[kMaxMatchChannels];
        unsigned char* dstPlanes[kMaxMatchChannels];
        image.PlanesAt(0, 0, srcPlanes, dstPlanes);
        MatchPlanes8(width * height, srcPlanes, dstPlanes, steps.srcPixel, steps.dstPixel,
                     progress);
        return;
    }
    WalkImage(image, steps, m / 10, progress, planes);
}

void KxTrafo::MatchPlanes8(int32_t, unsigned char**, unsigned char**, int32_t*, int32_t*,
                           KxProgress*)
{
    // A subclass whose CanMatch8 returns true must override this too.
    KX_THROW(KxErr::UndefProc);
}

bool KxTrafo::CanMatch16() const
{
    return false;
}

void KxTrafo::Match16(int32_t width, int32_t height, unsigned short* src, unsigned short* dst,
                      int srcExtra, int dstExtra, KxProgress* progress)
{
    const MatchImage<unsigned short> image =
        MakeImage(*this, width, height, src, dst, srcExtra, dstExtra);
    MatchSteps steps;
    SetUpSteps(image, steps);
    if (width == 1 || height == 1) {
        unsigned short* srcPlanes[kMaxMatchChannels];
        unsigned short* dstPlanes[kMaxMatchChannels];
        image.PlanesAt(0, 0, srcPlanes, dstPlanes);
        MatchPlanes16(width * height, srcPlanes, dstPlanes, steps.srcPixel, steps.dstPixel,
                      progress);
        return;
    }
    auto planes = [this](int32_t count, unsigned short** s, unsigned short** d, int32_t* srcStep,
                         int32_t* dstStep) {
        MatchPlanes16(count, s, d, srcStep, dstStep, nullptr);
    };
    const int32_t m = width < height ? width : height;
    // Small images are walked here as well, so n is held at 10 or more. With a side of 10 or less
    // no look-ahead fits and the walk stays in row mode.
    const int32_t n = m / 10 > 10 ? m / 10 : 10;
    WalkImage(image, steps, n, progress, planes);
}

void KxTrafo::MatchPlanes16(int32_t, unsigned short**, unsigned short**, int32_t*, int32_t*,
                            KxProgress*)
{
    KX_THROW(KxErr::UndefProc);
}
