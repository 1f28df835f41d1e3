// A tiny application library for the bridge's tests. It remembers the last
// CallApp that reached it and calls the user interface on request. Built
// complete and once without each of some entry points
// (KX_PROBE_WITHOUT_<name>).
#include <cstdint>
#include <stdexcept>
#include <string>

#define PROBE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using CommFunc = int (*)(int32_t, int32_t, const char*, int32_t, int32_t);

constexpr int kCallAppResult = 7;

CommFunc gUI = nullptr;
int32_t gLastCall[4] = {0, 0, 0, 0};  // cmd, data2, data, target
std::string gLastText;
bool gLastTextNull = false;
int32_t gFailingCmd = -1;  // a call with this command throws

}  // namespace

#ifndef KX_PROBE_WITHOUT_AppInit
PROBE_EXPORT int AppInit(const char*)
{
    return 1;
}
#endif

PROBE_EXPORT int AppDeInit(void)
{
    return 2;
}

#ifndef KX_PROBE_WITHOUT_SetUICommFunc
PROBE_EXPORT int SetUICommFunc(CommFunc function)
{
    gUI = function;
    return 3;
}
#endif

PROBE_EXPORT int CallUI(int32_t, int32_t, const char*, int32_t, int32_t)
{
    return 4;
}

#ifndef KX_PROBE_WITHOUT_SetAppCommFunc
PROBE_EXPORT int SetAppCommFunc(void*)
{
    return 5;
}
#endif

#ifndef KX_PROBE_WITHOUT_CallApp
PROBE_EXPORT int CallApp(int32_t cmd, int32_t data2, const char* text, int32_t data, int32_t target)
{
    gLastCall[0] = cmd;
    gLastCall[1] = data2;
    gLastCall[2] = data;
    gLastCall[3] = target;
    gLastTextNull = text == nullptr;
    gLastText = text != nullptr ? text : "";
    if (cmd == gFailingCmd)
        throw std::runtime_error("the probe fails this call");
    return kCallAppResult;
}
#endif

// What the tests read and do through the probe.

PROBE_EXPORT const char* ProbeLastText(int32_t values[4], int* textWasNull)
{
    for (int i = 0; i < 4; ++i) values[i] = gLastCall[i];
    *textWasNull = gLastTextNull ? 1 : 0;
    return gLastText.c_str();
}

// Calls with the command throw from now on (-1: none does).
PROBE_EXPORT void ProbeFailCalls(int32_t cmd)
{
    gFailingCmd = cmd;
}

PROBE_EXPORT void* ProbeUIFunc()
{
    return reinterpret_cast<void*>(gUI);
}

PROBE_EXPORT int ProbeSendToUI(int32_t cmd, int32_t data2, const char* text, int32_t data,
                               int32_t target)
{
    return gUI != nullptr ? gUI(cmd, data2, text, data, target) : -1;
}
