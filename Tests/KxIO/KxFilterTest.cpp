/*
 * Checks what KxFilter does by itself: it refuses to pass data, holds one reference to its
 * attached stream and hands End down a chain. A false second argument of Attach leaves the
 * caller's reference alone and takes another, while true hands the caller's over.
 */
#include "KxFilter.h"

#include <gtest/gtest.h>

#include "KxIO/KxTextTestStream.h"
#include "KxTestSupport.h"

namespace {

// A filter that counts the end notices it receives.
class CountingFilter : public KxFilter {
public:
    void End() override
    {
        ++ends;
        // The base class passes the notice on to the attached filter; without this call the chain
        // would stop here.
        KxFilter::End();
    }
    int ends = 0;
};

}  // namespace

TEST(KxFilterTest, BasePassesNoDataThrough)
{
    KxFilter filter;
    char byte = 0;
    EXPECT_EQ(kxtest::ErrorCodeOf([&] { filter.Read(&byte, 1, nullptr); }), KxErr::UndefProc);
    EXPECT_EQ(kxtest::ErrorCodeOf([&] { filter.Write(&byte, 1, nullptr); }), KxErr::UndefProc);
    EXPECT_EQ(kxtest::ErrorCodeOf([&] { filter.SetPosition(0, kKxSeekFromStart); }),
              KxErr::UndefProc);
    EXPECT_EQ(kxtest::ErrorCodeOf([&] { filter.GetPosition(); }), KxErr::UndefProc);
    EXPECT_FALSE(filter.IsPositionable());
    EXPECT_STREQ(filter.GetTypeName(), "KxFilter");
    EXPECT_NE(filter.Cast("KxStream"), nullptr);
}

TEST(KxFilterTest, HoldsExactlyOneReferenceToItsStream)
{
    KxTextTestStream* stream = new KxTextTestStream;
    {
        KxFilter filter;
        filter.Attach(stream, false);
        EXPECT_EQ(stream->RefCount(), 2);
        filter.Attach(stream, false);  // the same stream again is not released
        EXPECT_EQ(stream->RefCount(), 2);
        EXPECT_EQ(filter.GetAttachedStream(), stream);
    }
    EXPECT_EQ(stream->RefCount(), 1);

    stream->NewRef();  // handed over below
    {
        KxFilter filter;
        filter.Attach(stream, true);
        // Handing over adds no reference: the count was 2 after NewRef and stays 2.
        EXPECT_EQ(stream->RefCount(), 2);
        filter.Detach();
        EXPECT_EQ(filter.GetAttachedStream(), nullptr);
        EXPECT_EQ(stream->RefCount(), 1);
    }
    EXPECT_EQ(stream->RefCount(), 1);
    stream->Delete();
}

TEST(KxFilterTest, EndTravelsDownAChainOfFilters)
{
    CountingFilter* inner = new CountingFilter;
    CountingFilter* middle = new CountingFilter;
    CountingFilter outer;
    // The reference from new moves to the filter above, so no Delete is needed at the end. The
    // innermost stream may be attached last, since End looks down the chain when called.
    middle->Attach(inner, true);
    outer.Attach(middle, true);
    inner->Attach(new KxTextTestStream, true);  // a plain stream ends the chain

    outer.End();
    EXPECT_EQ(outer.ends, 1);
    EXPECT_EQ(middle->ends, 1);
    EXPECT_EQ(inner->ends, 1);
}
