// A write-only stream that keeps what is written to it (debug output in the
// tests); reads give nothing.
#ifndef KXCAPTURESTREAM_H
#define KXCAPTURESTREAM_H

#include <cstdint>
#include <string>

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

#endif
