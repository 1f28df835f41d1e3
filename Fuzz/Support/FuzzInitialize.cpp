// The start of every fuzz target: rejected input raises errors by the
// thousand and the readers say why they refused each text, so both
// channels stay quiet; what remains in a run's log is a real report.
#include "KxDebug.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    KxSetDebugActiveImpl(kKxDebugError, false);
    KxSetDebugActiveImpl(kKxDebugGeneral, false);
    return 0;
}
