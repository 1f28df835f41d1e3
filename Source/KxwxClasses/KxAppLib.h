// The bridge to the application library: loading it, its six entry points,
// and the program's five forwarders of the same names, which convert texts
// between the user interface's encoding and the library's UTF-8.
#pragma once

#include <cstdint>

#include "KxCommObject.h"
#include "KxLibrary.h"
#include "KxString.h"

// Where the program finds the library, relative to the executable's folder
// (start-up makes that folder the working directory).
extern const char* const kKxAppLibPath;

// Loads the library and resolves its entry points. A library that cannot be
// opened, or that lacks AppInit, SetUICommFunc or CallApp, is not loaded:
// null (the reason becomes the last error).
KxLibrary* KxLoadAPP(const KxString& path);
// Releases the library, if any, and forgets every entry point.
void KxUnLoadAPP();
bool KxAPPLoaded();

// The user interface's text encoding, read on every crossing: 1 UTF-8 (texts
// pass unchanged), 2 ISO-8859-1, anything else MacRoman. The application
// object installs the getter (the language's encoding); without one (or after
// null) the encoding is UTF-8.
using KxEncodingSource = int (*)();
void KxSetAppEncodingSource(KxEncodingSource source);
int KxGetAppEncoding();

// The library's quit (12 to the application, target 0) is for good: from the
// moment the bridge passes it on, nothing more crosses to the library but
// the placements that the closing windows save ("GUI/<name>" written with
// 1013), which the library keeps as its preferences, and the answers to
// what the library still asks (a translation, 1014; a standard dialog's
// answer, 1006). A refused call does nothing and returns 0. The library's
// AppInit starts it afresh: no quit.
bool KxAppHasQuit();
// Marks the quit as the bridge does on the library's 12 (the application
// object's handling of 12 calls it too, for a quit that did not come
// through the bridge).
void KxSetAppQuit();
// Whether a call may still reach the library after its quit.
bool KxCrossesAfterQuit(int32_t cmd, int32_t data, const char* text);
// How many calls into the library run now (its answers come inside them).
int KxAppCallDepth();

// The forwarders, exported under the library's plain names. Each does
// nothing and returns 0 while its entry point is missing.
extern "C" {
__attribute__((visibility("default"))) int AppInit(const char* applicationName);
__attribute__((visibility("default"))) int AppDeInit(void);
// Keeps `receiver` (may be null, which cuts the library off) and hands the
// library the CallUI forwarder, through which every call from it comes.
__attribute__((visibility("default"))) int SetUICommFunc(KxCommFunc receiver);
// Library to user interface: text from UTF-8 to the user interface's encoding.
__attribute__((visibility("default"))) int CallUI(int32_t cmd, int32_t data2, const char* text,
                                                  int32_t data, int32_t target);
// User interface to library: text from the user interface's encoding to UTF-8.
__attribute__((visibility("default"))) int CallApp(int32_t cmd, int32_t data2, const char* text,
                                                   int32_t data, int32_t target);
}
