// The alert sound through libcanberra. The context is made on the first sound
// that finds a sound server and kept for the life of the process; where no
// server runs, libcanberra is never touched (it would otherwise fall back to
// the sound card directly, or wait for a server that never answers).

#include "KxAlertSound.h"

#include <canberra.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

std::atomic<uint32_t> gCallCount{0};

std::mutex& ContextMutex()
{
    static std::mutex* mutex = new std::mutex;
    return *mutex;
}

ca_context* gContext = nullptr;  // guarded by ContextMutex()

// Whether folder/name exists.
bool PathExists(const char* folder, const char* name)
{
    char path[4096];
    const int length = std::snprintf(path, sizeof path, "%s/%s", folder, name);
    if (length < 0 || static_cast<size_t>(length) >= sizeof path)
        return false;
    struct stat info;
    return stat(path, &info) == 0;
}

// A PulseAudio-compatible server named by the environment, or listening on
// its socket in the session's runtime folder (PulseAudio or PipeWire).
bool SoundServerRuns()
{
    const char* server = std::getenv("PULSE_SERVER");
    if (server != nullptr && *server != '\0')
        return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0')
        return false;
    return PathExists(runtime, "pulse/native") || PathExists(runtime, "pipewire-0");
}

// The open context, or null when none can be had now (tried again later).
ca_context* OpenContext()
{
    if (gContext != nullptr)
        return gContext;
    ca_context* context = nullptr;
    if (ca_context_create(&context) != CA_SUCCESS)
        return nullptr;
    if (ca_context_open(context) != CA_SUCCESS) {
        ca_context_destroy(context);
        return nullptr;
    }
    gContext = context;
    return gContext;
}

}  // namespace

extern "C" void KxAlertSoundPlay(void)
{
    gCallCount.fetch_add(1);
    if (!SoundServerRuns())
        return;
    std::lock_guard<std::mutex> lock(ContextMutex());
    if (ca_context* context = OpenContext())
        ca_context_play(context, 0, CA_PROP_EVENT_ID, "bell", CA_PROP_EVENT_DESCRIPTION, "Alert",
                        nullptr);
}

extern "C" uint32_t KxAlertSoundCallCount(void)
{
    return gCallCount.load();
}
