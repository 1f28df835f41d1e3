#include "KxDebug.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <atomic>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "KxDataBase.h"
#include "KxObject.h"
#include "KxStdStream.h"
#include "KxSystem.h"
#include "KxThreads.h"

namespace {

constexpr int kMaxBackTraceFrames = 128;

struct KxDebugChannel {
    int id;
    const char* name;
    std::atomic<bool> active;
    KxStream* output;  // null: the process-wide output
    bool flush;
    std::atomic<int32_t> counter;  // running line number; negative: none written
};

// The channel table is constant-initialised and trivially destructible: it
// exists before the first constructor of any static object runs and stays
// usable after the last static destructor, so errors raised by static
// strings are logged at any time.
KxDebugChannel gDebugChannels[] = {
    {0, "General", {true}, nullptr, true, {-1}},
    {1, "Always on", {true}, nullptr, true, {-1}},
    {2, "Always off", {false}, nullptr, true, {-1}},
    {3, "Error", {true}, nullptr, true, {-1}},
    {4, "CallApp", {false}, nullptr, true, {-1}},
    {5, "CallUI", {false}, nullptr, true, {-1}},
    {6, "DataBase", {false}, nullptr, true, {-1}},
    {7, "PDF internal", {false}, nullptr, true, {-1}},
    {8, "PixMap", {false}, nullptr, true, {-1}},
    {9, "Autochain", {false}, nullptr, true, {-1}},
    {10, "Autochain details", {false}, nullptr, true, {-1}},
    {11, "ColorCharts", {false}, nullptr, true, {-1}},
    {12, "Sockets", {false}, nullptr, true, {-1}},
    {13, "Preset", {false}, nullptr, true, {-1}},
    {14, "Monitor", {false}, nullptr, true, {-1}},
    {15, "MonitorVerbose", {false}, nullptr, true, {-1}},
    {16, "MonitorVCP", {false}, nullptr, true, {-1}},
    {17, "MeasDevice", {false}, nullptr, true, {-1}},
    {18, "", {false}, nullptr, true, {-1}},
    {19, "Test tool", {false}, nullptr, true, {-1}},
    {20, "Stack trace", {false}, nullptr, true, {-1}},
    {21, "Test 1", {false}, nullptr, true, {-1}},
    {22, "Test 2", {false}, nullptr, true, {-1}},
    {23, "Cache", {false}, nullptr, true, {-1}},
    {24, "Thread", {false}, nullptr, true, {-1}},
    {25, "Events", {false}, nullptr, true, {-1}},
};
constexpr int gDebugChannelCount =
    static_cast<int>(sizeof(gDebugChannels) / sizeof(gDebugChannels[0]));
static_assert(gDebugChannelCount == 26, "26 debug channels");

std::atomic<KxStream*> gOutputStream{nullptr};
std::atomic<KxStream*> gDefaultStream{nullptr};
const char* const gDebugPrefix = "";   // put before every line; nothing sets it
std::atomic<uint32_t> gLineFields{0};  // eKxDebugLineField, all off at start

// Channels muted on this thread while it writes a line: the "Error" channel
// and the channel being written, so that nothing written or raised meanwhile
// produces output of its own. Thread-local, so another thread's line or
// error is neither dropped nor able to leave a channel switched off.
thread_local uint32_t tMutedChannels = 0;

bool IsChannelNumber(int channel)
{
    return channel >= 0 && channel < gDebugChannelCount;
}

uint32_t ChannelBit(int channel)
{
    return uint32_t{1} << channel;
}

class DebugWriteMute {
public:
    explicit DebugWriteMute(int channel) : mSaved(tMutedChannels)
    {
        tMutedChannels |= ChannelBit(kKxDebugError) | ChannelBit(channel);
    }
    ~DebugWriteMute() { tMutedChannels = mSaved; }
    DebugWriteMute(const DebugWriteMute&) = delete;
    DebugWriteMute& operator=(const DebugWriteMute&) = delete;

private:
    uint32_t mSaved;
};

// The debug output's notion of flushing: file streams that buffer, and
// both branches of a duplicating stream.
void FlushDebugStream(KxStream* stream)
{
    while (stream != nullptr) {
        if (void* flushable = stream->Cast("KxFlushFileStream")) {
            static_cast<KxFlushFileStream*>(flushable)->Flush();
            return;
        }
        void* dup = stream->Cast("KxDupStream");
        if (dup == nullptr)
            return;
        KxDupStream* both = static_cast<KxDupStream*>(dup);
        FlushDebugStream(both->GetStream1());
        stream = both->GetStream2();
    }
}

// The channel's number for this line, or a negative value when the channel
// counts no lines. The counter moves on by one per line; after the largest
// number it starts again at 0.
int32_t TakeLineNumber(KxDebugChannel& record)
{
    int32_t number = record.counter.load();
    while (number >= 0 &&
           !record.counter.compare_exchange_weak(number, number == INT32_MAX ? 0 : number + 1)) {
    }
    return number;
}

// The optional fields between the prefix and the text.
void AppendLineFields(std::string& line, KxDebugChannel& record)
{
    const uint32_t fields = gLineFields.load(std::memory_order_relaxed);
    char field[32];
    if ((fields & kKxDebugShowChannel) != 0) {
        std::snprintf(field, sizeof field, "[#%03d]", record.id);
        line += field;
    }
    if ((fields & kKxDebugShowThread) != 0) {
        std::snprintf(field, sizeof field, "[T%" PRIu64 "]", KxGetCurrentThreadID());
        line += field;
    }
    if ((fields & kKxDebugShowDate) != 0) {
        line += '[';
        line += KxSystem::GetDate().GetString().c_str();
        line += "] ";
    }
    const int32_t number = TakeLineNumber(record);
    if (number >= 0) {
        std::snprintf(field, sizeof field, "%06d: ", static_cast<int>(number));
        line += field;
    }
}

std::string DescribeFrame(int index, void* address)
{
    Dl_info info;
    std::memset(&info, 0, sizeof info);
    const bool found = dladdr(address, &info) != 0;

    const char* module = "???";
    if (found && info.dli_fname != nullptr && info.dli_fname[0] != '\0') {
        const char* slash = std::strrchr(info.dli_fname, '/');
        module = slash != nullptr ? slash + 1 : info.dli_fname;
    }
    const uintptr_t pc = reinterpret_cast<uintptr_t>(address);

    std::string symbol;
    uintptr_t offset = 0;
    if (found && info.dli_sname != nullptr) {
        int status = -1;
        char* demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
        symbol = (status == 0 && demangled != nullptr) ? demangled : info.dli_sname;
        std::free(demangled);
        offset = pc - reinterpret_cast<uintptr_t>(info.dli_saddr);
    } else {
        // Symbols of the core are not exported: give the offset into the
        // module, which addr2line resolves.
        symbol = module;
        offset = found ? pc - reinterpret_cast<uintptr_t>(info.dli_fbase) : pc;
    }

    char line[64];
    std::snprintf(line, sizeof line, "%-3d %-24s 0x%016" PRIxPTR " ", index, module, pc);
    char tail[32];
    std::snprintf(tail, sizeof tail, " + 0x%" PRIxPTR, offset);
    return line + symbol + tail;
}

// Writes each new error as one line on channel 3 (Cancel on channel 21),
// followed by the call stack on channel 20.
void LogNewError(const KxError& error)
{
    const uint32_t code = error.GetCode();
    if (code == 0)
        return;
    const int channel = code == KxErr::Cancel ? kKxDebugCancel : kKxDebugError;
    if (channel == kKxDebugError && (error.GetFlags() & KxError::kNoLog) != 0)
        return;
    if (!KxGetDebugActiveImpl(channel))
        return;
    KxDebugPrintfImpl(channel, "Error: %d \"%s\", file \"%s\", line %d", static_cast<int>(code),
                      error.GetText() != nullptr ? error.GetText() : "",
                      error.GetFile() != nullptr ? error.GetFile() : "", error.GetLine());
    if ((error.GetFlags() & KxError::kNoBackTrace) == 0)
        KxDebugPrintBackTrace();
}

// Installed before any ordinary static constructor of the program runs, so
// errors raised while static objects are built are logged too.
__attribute__((constructor(101))) void InstallErrorLog()
{
    KxSetErrorLogHook(&LogNewError);
}

}  // namespace

// Keeps this file, and with it the installation above, in every program that
// links the core (the linker is told to require this symbol).
extern "C" void KxDebugChannelsLinked() {}

bool KxGetDebugActiveImpl(int channel)
{
    if (!IsChannelNumber(channel) || channel == kKxDebugAlwaysOff)
        return false;
    if ((tMutedChannels & ChannelBit(channel)) != 0)
        return false;
    if (channel == kKxDebugAlwaysOn)
        return true;
    return gDebugChannels[channel].active.load(std::memory_order_relaxed);
}

void KxSetDebugActiveImpl(int channel, bool active)
{
    if (channel == -1) {
        for (KxDebugChannel& record : gDebugChannels)
            record.active.store(active, std::memory_order_relaxed);
    } else if (IsChannelNumber(channel)) {
        gDebugChannels[channel].active.store(active, std::memory_order_relaxed);
    }
}

void KxSetDebugLineFieldsImpl(uint32_t fields)
{
    gLineFields.store(fields, std::memory_order_relaxed);
}

void KxSetDebugCounterImpl(int channel, int32_t counter)
{
    if (channel == -1) {
        for (KxDebugChannel& record : gDebugChannels) record.counter.store(counter);
    } else if (IsChannelNumber(channel)) {
        gDebugChannels[channel].counter.store(counter);
    }
}

bool KxGetDebugFlushImpl(int channel)
{
    return IsChannelNumber(channel) && gDebugChannels[channel].flush;
}

KxStream* KxGetDebugChannelOutputImpl(int channel)
{
    return IsChannelNumber(channel) ? gDebugChannels[channel].output : nullptr;
}

KxStream* KxGetDefaultOutputStream()
{
    KxStream* stream = gDefaultStream.load();
    if (stream != nullptr)
        return stream;
    // The creator's reference is never given back: the stream outlives
    // every static destructor.
    KxStream* created = new KxStdErrStream();
    if (gDefaultStream.compare_exchange_strong(stream, created))
        return created;
    created->Delete();  // another thread was first
    return stream;
}

KxStream* KxGetDebugOutputImpl()
{
    KxStream* current = gOutputStream.load();
    if (current != nullptr)
        return current;
    KxStream* fallback = KxGetDefaultOutputStream();
    fallback->NewRef();
    if (gOutputStream.compare_exchange_strong(current, fallback))
        return fallback;
    fallback->Delete();  // another thread installed an output meanwhile
    return current;
}

void KxSetDebugOutputImpl(KxStream* stream)
{
    if (stream != gOutputStream.load()) {
        KxStream* previous = gOutputStream.exchange(stream);
        if (previous != nullptr)
            previous->Delete();
    }
    if (stream == nullptr) {
        KxStream* fallback = KxGetDefaultOutputStream();
        fallback->NewRef();
        KxStream* previous = gOutputStream.exchange(fallback);
        if (previous != nullptr)
            previous->Delete();
    }
}

void KxDebugWriteImpl(int channel, const char* text)
{
    if (!KxGetDebugActiveImpl(channel))
        return;
    KxStream* stream = gDebugChannels[channel].output;
    if (stream == nullptr)
        stream = KxGetDebugOutputImpl();
    if (stream == nullptr)
        return;

    DebugWriteMute mute(channel);
    try {
        const size_t textLength = text != nullptr ? std::strlen(text) : 0;
        std::string line(gDebugPrefix);
        AppendLineFields(line, gDebugChannels[channel]);
        line.append(text != nullptr ? text : "", textLength);
        if (textLength == 0 || text[textLength - 1] != '\n')
            line += '\n';
        stream->Write(line.data(), static_cast<uint32_t>(line.size()), nullptr);
        if (gDebugChannels[channel].flush)
            FlushDebugStream(stream);
    } catch (...) {
        // Debug output never fails its caller.
    }
}

void KxDebugPrintfImpl(int channel, const char* format, ...)
{
    if (!KxGetDebugActiveImpl(channel) || format == nullptr)
        return;
    va_list args;
    va_start(args, format);
    const KxString text = KxString::vsprintf(format, args);  // "C" locale, cut at 4093
    va_end(args);
    KxDebugWriteImpl(channel, text.c_str());  // adds the line feed when missing
}

void KxDebugDumpDBImpl(int channel, const KxDataBase& db, const char* title)
{
    if (!KxGetDebugActiveImpl(channel))
        return;
    const KxString text = db.WriteToString();
    KxDebugPrintfImpl(channel, "%s\n%s", title != nullptr ? title : "", text.c_str());
}

KxDebugFileStream::KxDebugFileStream(const KxFileSpec& spec)
{
    mFile.SetSpec(spec);
    mFile.Open(kKxFileWrite, false, true);
}

void* KxDebugFileStream::Cast(const char* name)
{
    if (StringsEqual(name, "KxDebugFileStream"))
        return this;
    return KxFlushFileStream::Cast(name);
}

const char* KxDebugFileStream::GetTypeName() const
{
    return "KxDebugFileStream";
}

void KxDebugFileStream::Read(void*, uint32_t, uint32_t*)
{
    KX_THROW(KxErr::FileAccessErr);
}

void KxDebugFileStream::Write(const void* buffer, uint32_t size, uint32_t* count)
{
    mFile.Write(buffer, size, count);
}

void KxDebugFileStream::SetPosition(int64_t, eKxFileSeekMode)
{
    KX_THROW(KxErr::FileAccessErr);
}

int64_t KxDebugFileStream::GetPosition()
{
    return mFile.GetPosition();
}

void KxDebugFileStream::Flush()
{
    // A seek makes stdio write out what it holds (and fails, error 14, when
    // that write fails); the position stays at the end of the file.
    mFile.SetPosition(0, kKxSeekRelative);
}

void KxDebugPrintBackTrace()
{
    if (!KxGetDebugActiveImpl(kKxDebugStackTrace))
        return;
    const KxArray<KxString> frames = KxGetBackTrace();
    for (int32_t i = 0; i < frames.GetCount(); ++i)
        KxDebugWriteImpl(kKxDebugStackTrace, frames[i].c_str());
}

KxArray<KxString> KxGetBackTrace()
{
    void* addresses[kMaxBackTraceFrames];
    const int count = backtrace(addresses, kMaxBackTraceFrames);
    KxArray<KxString> frames(count > 0 ? count : 0);
    for (int i = 0; i < count; ++i) {
        const std::string text = DescribeFrame(i, addresses[i]);
        frames[i] = KxString(text.c_str());
    }
    return frames;
}
