// Debug channels: 26 numbered channels whose lines go to one output stream
// (standard error unless replaced). Channel 3 carries every error created,
// channel 20 the call stack after it.
#ifndef KXDEBUG_H
#define KXDEBUG_H

#include <cstdint>

#include "KxArray.h"
#include "KxFile.h"
#include "KxString.h"

class KxStream;
class KxDataBase;

// The channels that the program writes to by name.
enum eKxDebugChannel : int {
    kKxDebugGeneral = 0,
    kKxDebugAlwaysOn = 1,
    kKxDebugAlwaysOff = 2,
    kKxDebugError = 3,  // every error created
    kKxDebugMonitor = 14,
    kKxDebugMonitorVerbose = 15,
    kKxDebugStackTrace = 20,  // the call stack after an error
    kKxDebugCancel = 21,      // "Test 1": the Cancel errors
};

// Channel 1 is always on and channel 2 always off, whatever their flags;
// negative channels and channels from 26 up read as off.
bool KxGetDebugActiveImpl(int channel);
// Channels 0..25; -1 sets all of them. Other numbers do nothing.
void KxSetDebugActiveImpl(int channel, bool active);
// Whether the channel's stream is flushed after each line (false outside 0..25).
bool KxGetDebugFlushImpl(int channel);
// The channel's own stream; null when it has none (always, so far) or when
// the number lies outside 0..25.
KxStream* KxGetDebugChannelOutputImpl(int channel);

// The process-wide output; on first use the default stream, which the output
// then holds one reference to.
KxStream* KxGetDebugOutputImpl();
// Replaces the process-wide output, taking over the caller's reference (none
// is added). Null returns the output to the default stream.
void KxSetDebugOutputImpl(KxStream* stream);
// The standard-error stream, created on first use and never destroyed.
KxStream* KxGetDefaultOutputStream();

// Optional fields written between the prefix and the text of every line, in
// this order. All are off at start.
enum eKxDebugLineField : uint32_t {
    kKxDebugShowChannel = 1,  // "[#003]"
    kKxDebugShowThread = 2,   // "[T", KxGetCurrentThreadID() in decimal, "]"
    kKxDebugShowDate = 4,     // "[", the local date as KxDate::GetString(), "] "
};
// The fields (a combination of eKxDebugLineField) that every line shows.
void KxSetDebugLineFieldsImpl(uint32_t fields);
// The channel's running line number: from 0 up it is written as "%06d: "
// after the other fields and goes up by one per line; negative (every
// channel's start value) writes none. Channel -1 sets all 26.
void KxSetDebugCounterImpl(int channel, int32_t counter);

// Writes the text as one line on the channel (a line feed is added when the
// text does not end with one). Never throws.
void KxDebugWriteImpl(int channel, const char* text);
// printf rules in the "C" locale; at most 4093 characters are kept.
void KxDebugPrintfImpl(int channel, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The title, a line feed and the data base's text form, as one formatted line.
void KxDebugDumpDBImpl(int channel, const KxDataBase& db, const char* title);

// A file as the debug output, for KxSetDebugOutputImpl: the file is created
// (or emptied) at construction, error 12 when that fails, and the debug
// writer hands every line to the system at once (Flush), so the lines
// written before a crash are in the file. Write-only.
class KxDebugFileStream : public KxFlushFileStream {
public:
    explicit KxDebugFileStream(const KxFileSpec& spec);

    void* Cast(const char* name) override;
    const char* GetTypeName() const override;

    void Read(void* buffer, uint32_t size, uint32_t* count) override;  // error 18
    void Write(const void* buffer, uint32_t size, uint32_t* count) override;
    void SetPosition(int64_t offset, eKxFileSeekMode mode) override;  // error 18
    int64_t GetPosition() override;                                   // bytes in the file
    void Flush() override;

private:
    KxFile mFile;
};

// Writes the current call stack on channel 20, one line per frame.
void KxDebugPrintBackTrace();
// The current call stack, one text per frame, innermost first.
KxArray<KxString> KxGetBackTrace();

#endif
