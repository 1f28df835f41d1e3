// The start of every fuzz target: rejected input raises errors by the
// thousand, so their log lines stay quiet.
#include "KxDebug.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    KxSetDebugActiveImpl(kKxDebugError, false);
    return 0;
}
