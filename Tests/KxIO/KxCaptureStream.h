// A write-only stream that keeps what is written to it (debug output in the
// tests); reads give nothing.
#ifndef KXCAPTURESTREAM_H
#define KXCAPTURESTREAM_H

#include <cstdint>
#include <string>

#include "KxDebug.h"
#include "KxStdStream.h"

class KxCaptureStream : public KxStream {
public:
    void Read(void*, uint32_t, uint32_t* count) override
    {
        if (count != nullptr)
            *count = 0;
    }
    void Write(const void* buffer, uint32_t size, uint32_t* count) override
    {
        text.append(static_cast<const char*>(buffer), size);
        if (count != nullptr)
            *count = size;
    }
    void SetPosition(int64_t, eKxFileSeekMode) override {}
    int64_t GetPosition() override { return static_cast<int64_t>(text.size()); }

    std::string text;
};

namespace kxtest {

// Captures the debug output, with one channel switched on, for its
// lifetime; the output and the channel are restored afterwards.
class DebugCapture {
public:
    explicit DebugCapture(int channel)
        : mChannel(channel), mWasActive(KxGetDebugActiveImpl(channel))
    {
        mStream->NewRef();  // one for the capture, one handed to the output
        KxSetDebugOutputImpl(mStream);
        KxSetDebugActiveImpl(channel, true);
    }
    ~DebugCapture()
    {
        KxSetDebugActiveImpl(mChannel, mWasActive);
        KxSetDebugOutputImpl(nullptr);
        mStream->Delete();
    }
    DebugCapture(const DebugCapture&) = delete;
    DebugCapture& operator=(const DebugCapture&) = delete;

    const std::string& Text() const { return mStream->text; }

private:
    KxCaptureStream* mStream = new KxCaptureStream;
    int mChannel;
    bool mWasActive;
};

}  // namespace kxtest

#endif
