// The debug lines written while a test step runs, for the panes' tests of
// malformed texts from the library.
#ifndef KXWXDEBUGLINES_H
#define KXWXDEBUGLINES_H

#include <string>

#include "KxDebug.h"
#include "KxIO/KxCaptureStream.h"

namespace kxtest {

template <class Step>
std::string DebugLinesOf(Step&& step)
{
    KxCaptureStream* capture = new KxCaptureStream;
    capture->NewRef();  // one for the test, one handed to the output
    KxSetDebugOutputImpl(capture);
    step();
    const std::string lines = capture->text;
    KxSetDebugOutputImpl(nullptr);
    capture->Delete();
    return lines;
}

}  // namespace kxtest

#endif
