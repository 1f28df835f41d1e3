/*
 * Holds the stream a filter works on and manages its reference: Attach adds or takes over one, and
 * Detach, a later Attach and the destructor release it. Read, Write, SetPosition and GetPosition
 * throw here, so a subclass overrides those it supports. End travels down the chain by calling End
 * on the attached stream when that is a filter too.
 */
#include "KxFilter.h"

#include "KxObject.h"

KxFilter::KxFilter() : mStream(nullptr) {}

KxFilter::~KxFilter()
{
    if (mStream != nullptr)
        mStream->Delete();
}

void* KxFilter::Cast(const char* name)
{
    if (StringsEqual(name, "KxFilter"))
        return this;
    return KxStream::Cast(name);
}

const char* KxFilter::GetTypeName() const
{
    return "KxFilter";
}

void KxFilter::Read(void*, uint32_t, uint32_t*)
{
    KX_THROW(KxErr::UndefProc);
}

void KxFilter::Write(const void*, uint32_t, uint32_t*)
{
    KX_THROW(KxErr::UndefProc);
}

void KxFilter::SetPosition(int64_t, eKxFileSeekMode)
{
    KX_THROW(KxErr::UndefProc);
}

int64_t KxFilter::GetPosition()
{
    KX_THROW(KxErr::UndefProc);
}

bool KxFilter::IsPositionable()
{
    return false;
}

void KxFilter::Attach(KxStream* stream, bool handOver)
{
    // The new reference first: attaching the stream already attached must
    // not release it.
    if (stream != nullptr && !handOver)
        stream->NewRef();
    if (mStream != nullptr)
        mStream->Delete();
    mStream = stream;
}

void KxFilter::Detach()
{
    // The member is cleared before the release, so code run by Delete no longer finds the old
    // stream through this filter.
    KxStream* stream = mStream;
    mStream = nullptr;
    if (stream != nullptr)
        stream->Delete();
}

KxStream* KxFilter::GetAttachedStream()
{
    return mStream;
}

void KxFilter::End()
{
    if (mStream == nullptr)
        return;
    if (auto* filter = static_cast<KxFilter*>(mStream->Cast("KxFilter")))
        filter->End();
}
