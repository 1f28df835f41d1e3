/*
 * Checks KxTrafo, whose base class passes values through unchanged, and the two bulk paths built
 * on it. TransformMatrix is tested with CountingTrafo, which counts the calls of Transform, and
 * Match8 and Match16 with PlaneTrafo, which logs each block of pixels it is handed. The bulk code
 * calls back into these overrides, so the tests see how the work was divided as well as what came
 * out. Owned holds the transforms, because they are reference counted and end with Delete.
 */
#include "KxTrafo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "KxColors.h"
#include "KxDataBase.h"
#include "KxMath/KxMathTestSupport.h"
#include "KxString.h"

namespace {

constexpr uint32_t kRGB = KxFourCC("RGB ");
constexpr uint32_t kLab = KxFourCC("Lab ");

// Keeps every reported fraction, so that tests can look at the first and last report or compare
// the whole sequence.
class RecordingProgress : public KxProgress {
public:
    void SetProgress(double fraction) override { fractions.push_back(fraction); }
    std::vector<double> fractions;
};

// Releases a reference-counted transform at the end of a scope.
template <class T>
struct Owned {
    // The default creates a T without arguments. Owned<PlaneTrafo>{new PlaneTrafo(3, 2)} supplies
    // the pointer instead, which also works for a type that has no default constructor. An Owned
    // must not be copied, since both copies would call Delete on the same object.
    T* p = new T;
    ~Owned() { p->Delete(); }
    T* operator->() { return p; }
    T& operator*() { return *p; }
};

// ---------------------------------------------------------------------------
// The identity base

TEST(KxTrafoBase, PropertiesAndIdentity)
{
    Owned<KxTrafo> t;
    EXPECT_EQ(1, t->RefCount());
    EXPECT_STREQ("KxTrafo", t->GetTypeName());
    EXPECT_EQ(t.p, t->Cast("KxTrafo"));
    EXPECT_NE(nullptr, t->Cast("KxObject"));
    EXPECT_EQ(nullptr, t->Cast("KxStream"));
    EXPECT_EQ(1, t->GetAPIVersion());

    // Properties start at -1, and an index outside the range reads as -1 as well.
    for (int i : {-2, 0, 1, 2, 3, 4, 5, 6}) EXPECT_EQ(-1, t->GetProperty(i)) << i;
    // Index -1 sets all six properties, 0 to 5, at once. SetProperty returns the value it was
    // given even for index 9, which doesn't exist.
    EXPECT_EQ(3, t->SetProperty(-1, 3));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(3, t->GetProperty(i)) << i;
    EXPECT_EQ(3, t->SetProperty(9, 3));
    EXPECT_EQ(8, t->SetProperty(1, 8));
    EXPECT_EQ(8, t->GetProperty(1));
    EXPECT_EQ(3, t->GetProperty(2));
    EXPECT_EQ(-1, t->GetProperty(6));

    // The base has no dimension or type of its own: its source values are 0, and the destination
    // ones return whatever is passed in.
    EXPECT_EQ(0, t->GetSrcDim());
    EXPECT_EQ(7, t->GetDstDim(7));
    EXPECT_EQ(0u, t->GetSrcType());
    EXPECT_EQ(kLab, t->GetDstType(kLab));
    const KxVector rgb(3, kRGB, 1.0, 2.0, 3.0);
    const KxVector out = t->Transform(rgb);
    EXPECT_EQ(rgb, out);
    EXPECT_EQ(kRGB, out.GetType());
}

TEST(KxTrafoBase, SaveAndLoad)
{
    Owned<KxTrafo> t;
    KxDataBase* db = new KxDataBase;
    t->Save(*db);
    // The fallback "missing" would be returned if Save had not written the key, so the check can't
    // pass by accident.
    EXPECT_EQ("KxTrafo", db->GetString("Type", "missing"));
    db->Delete();

    KxDataBase* empty = new KxDataBase;
    // Property 0 is given a value other than the initial -1, so that a Load which reset it would
    // be noticed.
    t->SetProperty(0, 4);
    EXPECT_NO_THROW(t->Load(*empty));
    EXPECT_EQ(4, t->GetProperty(0));
    empty->Delete();
}

TEST(KxTrafoBase, InterfaceForms)
{
    Owned<KxTrafo> t;
    // The output starts with 9 dimensions and type 0, so the check shows that it takes both size
    // and type from the result. Vector equality ignores the type, hence the separate line for it.
    KxVector out(9, 0, nullptr);
    t->TransformVectorData(KxVector(2, kLab, 5.0, 6.0), out);
    EXPECT_EQ(KxVector(2, 0, 5.0, 6.0), out);
    EXPECT_EQ(kLab, out.GetType());

    KxMatrix in(2, 2, kRGB);
    in.Unit();
    KxMatrix outMatrix;
    t->TransformMatrixData(in, outMatrix, nullptr);
    EXPECT_EQ(in, outMatrix);
    EXPECT_EQ(kRGB, outMatrix.GetType());
}

// ---------------------------------------------------------------------------
// TransformMatrix

// Doubles every value, turns RGB into Lab and counts its calls.
class CountingTrafo : public KxTrafo {
public:
    KxVector Transform(const KxVector& v) override
    {
        // The count goes up before it is compared, so growOnCall counts from 1 and its default of
        // 0 means that the result never grows. On the chosen call the result has one dimension too
        // many.
        ++calls;
        KxVector r = v * 2.0;
        r.SetType(kLab);
        if (growOnCall && calls == growOnCall)
            r.SetDim(r.GetDim() + 1);
        return r;
    }
    int calls = 0;
    int growOnCall = 0;
};

TEST(KxTrafoMatrix, EqualColumnsAreTransformedOnce)
{
    // A column is compared only with the one before it. For 1, 2, 2, 3 the second 2 reuses the
    // result, which makes 3 calls, while 1, 2, 1, 2 needs all 4 because no two neighbours are
    // equal.
    const struct {
        std::vector<double> firstRow;  // a 2-row matrix: row 1 is row 0 plus 10
        int calls;
    } cases[] = {
        {{1, 2, 2, 3}, 3}, {{1, 1, 1, 1, 1}, 1},    {{1, 2, 1, 2}, 4},
        {{5}, 1},          {{1, 1, 2, 2, 2, 1}, 3},
    };
    for (const auto& c : cases) {
        const int width = static_cast<int>(c.firstRow.size());
        SCOPED_TRACE(width);
        KxMatrix m(2, width, kRGB);
        for (int i = 0; i < width; ++i) {
            m(0, i) = c.firstRow[static_cast<size_t>(i)];
            m(1, i) = c.firstRow[static_cast<size_t>(i)] + 10;
        }
        // A new transform for each case starts the count at 0 again.
        Owned<CountingTrafo> t;
        RecordingProgress progress;
        const KxMatrix out = t->TransformMatrix(m, &progress);
        EXPECT_EQ(c.calls, t->calls);
        EXPECT_EQ(kLab, out.GetType());
        ASSERT_EQ(2, out.Height());
        // Columns that reused a result must be filled in as well, so every output element is
        // compared with twice its input.
        for (int i = 0; i < width; ++i) {
            EXPECT_EQ(2 * m(0, i), out(0, i));
            EXPECT_EQ(2 * m(1, i), out(1, i));
        }
        ASSERT_FALSE(progress.fractions.empty());
        EXPECT_EQ(1.0, progress.fractions.back());
    }
}

TEST(KxTrafoMatrix, EmptyMatrixAndDimensionChange)
{
    Owned<CountingTrafo> t;
    RecordingProgress progress;
    // With no column to transform, Transform is never called and can't supply the Lab type. The
    // result is 0x0, not 3x0, and progress is reported once, as complete.
    const KxMatrix out = t->TransformMatrix(KxMatrix(3, 0, kRGB), &progress);
    EXPECT_EQ(0, out.Width());
    EXPECT_EQ(0, out.Height());
    EXPECT_EQ(kRGB, out.GetType()) << "GetDstType of the input's type";
    EXPECT_EQ(std::vector<double>{1.0}, progress.fractions);
    EXPECT_EQ(0, t->calls);

    KxMatrix m(2, 3, kRGB);
    m(0, 1) = 1.0;
    m(0, 2) = 2.0;
    // The three columns differ, so each has its own call, and the count is still 0 after the empty
    // matrix. The third call therefore returns 3 values for a matrix whose earlier columns gave 2,
    // which is an index error.
    t->growOnCall = 3;
    ExpectKxError(KxErr::IndexError, [&] { t->TransformMatrix(m, nullptr); });
}

// ---------------------------------------------------------------------------
// Pixel matching

// Records every MatchPlanes call and marks the destination pixels it is
// handed, so that tests can check each pixel is covered exactly once.
class PlaneTrafo : public KxTrafo {
public:
    PlaneTrafo(int srcDim, int dstDim) : mSrcDim(srcDim), mDstDim(dstDim) {}
    int GetSrcDim() const override { return mSrcDim; }
    int GetDstDim(int) const override { return mDstDim; }
    bool CanMatch8() const override { return true; }
    bool CanMatch16() const override { return true; }

    struct Call {
        int32_t count;
        // Tells whether the call was given a progress object, which differs between small and
        // large images.
        bool withProgress;
    };
    std::vector<Call> calls;

    // Both sample sizes share Walk, so the 8-bit and 16-bit paths are recorded and checked in the
    // same way.
    void MatchPlanes8(int32_t count, unsigned char** src, unsigned char** dst, int32_t* srcStep,
                      int32_t* dstStep, KxProgress* progress) override
    {
        Walk(count, src, dst, srcStep, dstStep, progress);
    }
    void MatchPlanes16(int32_t count, unsigned short** src, unsigned short** dst, int32_t* srcStep,
                       int32_t* dstStep, KxProgress* progress) override
    {
        Walk(count, src, dst, srcStep, dstStep, progress);
    }

private:
    // Every destination channel becomes the first source channel plus one.
    template <class Sample>
    void Walk(int32_t count, Sample** src, Sample** dst, const int32_t* srcStep,
              const int32_t* dstStep, KxProgress* progress)
    {
        calls.push_back({count, progress != nullptr});
        // The plane pointers are advanced in local copies, so the caller's arrays stay as they
        // were. The arrays have room for kMaxMatchChannels pointers, which the channel counts must
        // not exceed.
        Sample* s[KxTrafo::kMaxMatchChannels];
        Sample* d[KxTrafo::kMaxMatchChannels];
        std::memcpy(s, src, sizeof(Sample*) * static_cast<size_t>(mSrcDim));
        std::memcpy(d, dst, sizeof(Sample*) * static_cast<size_t>(mDstDim));
        // The result is added to the destination instead of assigned. Starting from zero, a source
        // value of 7 gives 8 after one visit, 16 after two and 0 if the pixel was missed. Steps
        // count samples, not bytes.
        for (int32_t i = 0; i < count; ++i) {
            for (int k = 0; k < mDstDim; ++k) {
                *d[k] = static_cast<Sample>(*d[k] + *s[0] + 1);
                d[k] += dstStep[k];
            }
            for (int k = 0; k < mSrcDim; ++k) s[k] += srcStep[k];
        }
    }

    int mSrcDim;
    int mDstDim;
};

// A source image of 3 samples + 1 extra per pixel with runs of equal pixels
// along the rows in the top half and down the columns in the bottom half.
template <class Sample>
std::vector<Sample> SourceImage(int width, int height)
{
    std::vector<Sample> src(static_cast<size_t>(width * height * 4));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Values stay below 50, so adding 1 can't overflow a byte. The extra sample is 200,
            // which would stand out if it were taken for a colour channel.
            const int value = y < height / 2 ? y % 50 : x % 50;
            for (int k = 0; k < 4; ++k)
                src[static_cast<size_t>((y * width + x) * 4 + k)] =
                    static_cast<Sample>(k == 3 ? 200 : value);
        }
    }
    return src;
}

// Each destination pixel (2 samples + 1 extra) was written exactly once.
template <class Sample>
void ExpectEachPixelOnce(const std::vector<Sample>& src, const std::vector<Sample>& dst, int pixels)
{
    // Mistakes are counted and reported once, so that a broken walk doesn't print a message for
    // each of thousands of pixels.
    int wrong = 0;
    for (int p = 0; p < pixels; ++p) {
        // Source pixels are 4 samples apart and destination pixels 3. The third destination sample
        // is the extra one and must still be zero.
        const Sample expected = static_cast<Sample>(src[static_cast<size_t>(p * 4)] + 1);
        wrong += dst[static_cast<size_t>(p * 3)] != expected ||
                 dst[static_cast<size_t>(p * 3 + 1)] != expected ||
                 dst[static_cast<size_t>(p * 3 + 2)] != 0;
    }
    EXPECT_EQ(0, wrong);
}

int64_t TotalCount(const std::vector<PlaneTrafo::Call>& calls)
{
    int64_t total = 0;
    for (const auto& c : calls) total += c.count;
    return total;
}

TEST(KxTrafoMatch, SmallImagesGoInOneCall)
{
    for (const auto& size : std::vector<std::pair<int, int>>{{10, 30}, {19, 19}, {30, 1}}) {
        SCOPED_TRACE(testing::Message() << size.first << "x" << size.second);
        Owned<PlaneTrafo> t{new PlaneTrafo(3, 2)};
        const int pixels = size.first * size.second;
        std::vector<unsigned char> src = SourceImage<unsigned char>(size.first, size.second);
        std::vector<unsigned char> dst(static_cast<size_t>(pixels * 3));
        RecordingProgress progress;
        // The two ones are the extra samples per pixel in source and destination, matching the 4
        // and 3 samples the buffers are laid out for.
        t->Match8(size.first, size.second, src.data(), dst.data(), 1, 1, &progress);
        ASSERT_EQ(1u, t->calls.size());
        EXPECT_EQ(pixels, t->calls[0].count);
        EXPECT_TRUE(t->calls[0].withProgress) << "the caller's progress";
        ExpectEachPixelOnce(src, dst, pixels);
    }
}

TEST(KxTrafoMatch, LargeImagesAreWalkedInRunsCoveringEachPixelOnce)
{
    for (const auto& size : std::vector<std::pair<int, int>>{{100, 100}, {300, 40}, {23, 250}}) {
        SCOPED_TRACE(testing::Message() << size.first << "x" << size.second);
        const int pixels = size.first * size.second;

        Owned<PlaneTrafo> t8{new PlaneTrafo(3, 2)};
        std::vector<unsigned char> src8 = SourceImage<unsigned char>(size.first, size.second);
        std::vector<unsigned char> dst8(static_cast<size_t>(pixels * 3));
        RecordingProgress progress;
        t8->Match8(size.first, size.second, src8.data(), dst8.data(), 1, 1, &progress);
        // A large image is split into several calls whose counts must add up to the image. These
        // calls get no progress object; the caller's object is served by the walk itself,
        // beginning with 0.
        EXPECT_GT(t8->calls.size(), 1u);
        EXPECT_EQ(pixels, TotalCount(t8->calls));
        for (const auto& c : t8->calls) EXPECT_FALSE(c.withProgress);
        ExpectEachPixelOnce(src8, dst8, pixels);
        ASSERT_FALSE(progress.fractions.empty());
        EXPECT_EQ(0.0, progress.fractions.front());

        Owned<PlaneTrafo> t16{new PlaneTrafo(3, 2)};
        std::vector<unsigned short> src16 = SourceImage<unsigned short>(size.first, size.second);
        std::vector<unsigned short> dst16(static_cast<size_t>(pixels * 3));
        t16->Match16(size.first, size.second, src16.data(), dst16.data(), 1, 1, nullptr);
        EXPECT_EQ(pixels, TotalCount(t16->calls));
        ExpectEachPixelOnce(src16, dst16, pixels);
    }
}

TEST(KxTrafoMatch, WalkFollowsTheRepeatingDirection)
{
    // Rows of equal pixels: the walk stays in row mode, one call per row.
    const int width = 100, height = 100;
    // Only the first sample of each pixel is set and the others stay zero, so the row or column
    // number alone decides which neighbours are equal.
    std::vector<unsigned char> rows(static_cast<size_t>(width * height * 4));
    std::vector<unsigned char> cols(rows.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            rows[static_cast<size_t>((y * width + x) * 4)] = static_cast<unsigned char>(y);
            cols[static_cast<size_t>((y * width + x) * 4)] = static_cast<unsigned char>(x);
        }
    // Both walks write to this buffer without clearing it between them, which is fine because only
    // the recorded calls are checked here.
    std::vector<unsigned char> dst(static_cast<size_t>(width * height * 3));

    Owned<PlaneTrafo> byRows{new PlaneTrafo(3, 2)};
    byRows->Match8(width, height, rows.data(), dst.data(), 1, 1, nullptr);
    EXPECT_EQ(static_cast<size_t>(height), byRows->calls.size());
    EXPECT_EQ(width, byRows->calls[0].count);

    // Now each column holds a single value, so the expected result is one call per column: 100
    // calls of 100 pixels.
    Owned<PlaneTrafo> byCols{new PlaneTrafo(3, 2)};
    byCols->Match8(width, height, cols.data(), dst.data(), 1, 1, nullptr);
    EXPECT_EQ(static_cast<size_t>(width), byCols->calls.size());
    EXPECT_EQ(height, byCols->calls[0].count);
}

TEST(KxTrafoMatch, LimitsAndDefaults)
{
    Owned<PlaneTrafo> wide{new PlaneTrafo(65, 3)};
    Owned<PlaneTrafo> wideOut{new PlaneTrafo(3, 65)};
    unsigned char b = 0;
    unsigned short w = 0;
    // Null buffers are enough here, since the channel limit is checked before a pixel is touched.
    // The limit holds for source and destination alike.
    ExpectKxError(KxErr::BufferTooSmall,
                  [&] { wide->Match8(1, 1, nullptr, nullptr, 0, 0, nullptr); });
    ExpectKxError(KxErr::BufferTooSmall,
                  [&] { wideOut->Match8(1, 1, nullptr, nullptr, 0, 0, nullptr); });
    EXPECT_NO_THROW(wide->Match8(0, 5, nullptr, nullptr, 0, 0, nullptr))
        << "an empty image does nothing";
    EXPECT_TRUE(wide->calls.empty());
    // Match16 tests the channel limit before the empty size, so the same 0x5 image that Match8
    // accepts is an error here.
    ExpectKxError(KxErr::BufferTooSmall,
                  [&] { wide->Match16(0, 5, nullptr, nullptr, 0, 0, nullptr); });

    Owned<PlaneTrafo> t{new PlaneTrafo(1, 1)};
    std::vector<unsigned short> src(500), dst(500);
    // A single column of 500 pixels still goes out in one call.
    t->Match16(1, 500, src.data(), dst.data(), 0, 0, nullptr);
    ASSERT_EQ(1u, t->calls.size());
    EXPECT_EQ(500, t->calls[0].count);
    // The log is cleared so that the check after the empty image can expect no call at all.
    t->calls.clear();
    t->Match16(5, 0, nullptr, nullptr, 0, 0, nullptr);
    EXPECT_TRUE(t->calls.empty());

    Owned<KxTrafo> base;
    EXPECT_FALSE(base->CanMatch8());
    EXPECT_FALSE(base->CanMatch16());
    // One valid plane with one pixel, so the error can only come from the base class having no
    // matching code.
    unsigned char* planes8[1] = {&b};
    unsigned short* planes16[1] = {&w};
    int32_t step[1] = {1};
    ExpectKxError(KxErr::UndefProc,
                  [&] { base->MatchPlanes8(1, planes8, planes8, step, step, nullptr); });
    ExpectKxError(KxErr::UndefProc,
                  [&] { base->MatchPlanes16(1, planes16, planes16, step, step, nullptr); });
    ExpectKxError(KxErr::UndefProc, [&] { base->Match8(2, 2, &b, &b, 0, 0, nullptr); });
}

}  // namespace
