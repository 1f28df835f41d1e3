// The six entry points of the stand-in application library, with C linkage.
// Only these are exported; the library is linked -Bsymbolic, so its calls to
// its own CallApp or CallUI never reach the program's forwarders of the same
// names.
#include "KxAppLibEngine.h"

#define KXAPPLIB_EXPORT extern "C" __attribute__((visibility("default")))

KXAPPLIB_EXPORT int AppInit(const char* applicationName)
{
    return KxAppLibEngine::Instance().Init(applicationName);
}

KXAPPLIB_EXPORT int AppDeInit(void)
{
    return KxAppLibEngine::Instance().DeInit();
}

KXAPPLIB_EXPORT int SetUICommFunc(KxCommFunc function)
{
    return KxAppLibEngine::Instance().SetUIFunc(function);
}

KXAPPLIB_EXPORT int CallUI(int32_t cmd, int32_t data2, const char* text, int32_t data,
                           int32_t target)
{
    return KxAppLibEngine::Instance().ToUI(KxMessageFromCall(cmd, data2, text, data, target));
}

// The program never calls it; the function is kept and not used.
KXAPPLIB_EXPORT int SetAppCommFunc(void* function)
{
    return KxAppLibEngine::Instance().SetAppFunc(function);
}

KXAPPLIB_EXPORT int CallApp(int32_t cmd, int32_t data2, const char* text, int32_t data,
                            int32_t target)
{
    return KxAppLibEngine::Instance().FromUI(KxMessageFromCall(cmd, data2, text, data, target));
}
