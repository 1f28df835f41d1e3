// Base of the streams that work on another, attached stream.
#ifndef KXFILTER_H
#define KXFILTER_H

#include <cstdint>

#include "KxStdStream.h"

// The filter owns one reference to its attached stream. The base passes no
// data through: its subclasses do.
class KxFilter : public KxStream {
public:
    KxFilter();
    ~KxFilter() override;  // lets go of the attached stream
    KxFilter(const KxFilter&) = delete;
    KxFilter& operator=(const KxFilter&) = delete;

    void* Cast(const char* name) override;
    const char* GetTypeName() const override;

    void Read(void* buffer, uint32_t size, uint32_t* count) override;         // error 1
    void Write(const void* buffer, uint32_t size, uint32_t* count) override;  // error 1
    void SetPosition(int64_t offset, eKxFileSeekMode mode) override;          // error 1
    int64_t GetPosition() override;                                           // error 1
    bool IsPositionable() override;                                           // false

    // Attaches the stream (or none), letting go of the one attached before.
    // handOver: take over the caller's reference instead of adding one.
    virtual void Attach(KxStream* stream, bool handOver);
    virtual void Detach();
    virtual KxStream* GetAttachedStream();  // no reference added
    // Passes the end notice down a chain of filters.
    virtual void End();

private:
    KxStream* mStream;
};

#endif
