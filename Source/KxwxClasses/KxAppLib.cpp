#include "KxAppLib.h"

#include "KxDebug.h"
#include "KxFileName.h"
#include "KxLanguage.h"
#include "KxMessageCmd.h"
#include "KxObject.h"
#include "KxSettingsIds.h"
#include "KxTemplates.h"

const char* const kKxAppLibPath = "../Frameworks/libKxAppLib.so";

namespace {

using AppInitFunc = int (*)(const char*);
using AppDeInitFunc = int (*)();
using SetCommFuncFunc = int (*)(KxCommFunc);

// All null until a library is loaded.
KxLibrary* gLib = nullptr;
AppInitFunc AppInitPtr = nullptr;
AppDeInitFunc AppDeInitPtr = nullptr;
SetCommFuncFunc SetUICommFuncPtr = nullptr;
KxCommFunc CallUIPtr = nullptr;     // the library's CallUI, then the user interface's receiver
void* SetAppCommFuncPtr = nullptr;  // resolved, never called
KxCommFunc CallAppPtr = nullptr;

KxEncodingSource gEncodingSource = nullptr;

bool gQuit = false;
int gCallDepth = 0;

template <class Func>
Func Resolve(KxLibrary* library, const char* name)
{
    return reinterpret_cast<Func>(library->ResolveSymbol(name));
}

void ResolveEntryPoints(KxLibrary* library)
{
    AppInitPtr = Resolve<AppInitFunc>(library, "AppInit");
    AppDeInitPtr = Resolve<AppDeInitFunc>(library, "AppDeInit");
    SetUICommFuncPtr = Resolve<SetCommFuncFunc>(library, "SetUICommFunc");
    CallUIPtr = Resolve<KxCommFunc>(library, "CallUI");
    SetAppCommFuncPtr = library->ResolveSymbol("SetAppCommFunc");
    CallAppPtr = Resolve<KxCommFunc>(library, "CallApp");
}

void ClearEntryPoints()
{
    AppInitPtr = nullptr;
    AppDeInitPtr = nullptr;
    SetUICommFuncPtr = nullptr;
    CallUIPtr = nullptr;
    SetAppCommFuncPtr = nullptr;
    CallAppPtr = nullptr;
}

// The first entry point without which the program could not run: without
// them it would wait for a library that never answers.
const char* MissingEssentialEntryPoint()
{
    if (AppInitPtr == nullptr)
        return "AppInit";
    if (SetUICommFuncPtr == nullptr)
        return "SetUICommFunc";
    if (CallAppPtr == nullptr)
        return "CallApp";
    return nullptr;
}

// The text of one crossing in the other side's encoding. A converted text
// lives in `holder` for the duration of the call and is never null.
const char* ConvertText(const char* text, bool toUTF8, KxString& holder)
{
    const int encoding = KxGetAppEncoding();
    if (encoding == kKxEncodingUTF8)
        return text;
    const KxString source(text);
    if (encoding == kKxEncodingISO8859_1)
        holder = toUTF8 ? source.ISO8859_1ToUTF8() : source.UTF8ToISO8859_1();
    else
        holder = toUTF8 ? source.MacRomanToUTF8() : source.UTF8ToMacRoman();
    return holder.c_str();
}

void ReportRefused(int32_t cmd, int32_t target)
{
    KxDebugPrintfImpl(kKxDebugGeneral, "Not sent after the library's quit: %d to %d",
                      static_cast<int>(cmd), static_cast<int>(target));
}

}  // namespace

bool KxAppHasQuit()
{
    return gQuit;
}

void KxSetAppQuit()
{
    gQuit = true;
}

bool KxCrossesAfterQuit(int32_t cmd, int32_t data, const char* text)
{
    // The answers to what the library asks: sent only on its request.
    if (cmd == CmdTranslate || cmd == CmdDialogResult)
        return true;
    return KxIsStoredPlacement(cmd, data, text);
}

int KxAppCallDepth()
{
    return gCallDepth;
}

KxLibrary* KxLoadAPP(const KxString& path)
{
    KxLibrary* library = KxLibrary::New(KxFileSpec(path, kKxFolderNone));
    if (library == nullptr)
        library = KxLibrary::New(path, 0);
    if (library == nullptr) {
        gLib = nullptr;
        return nullptr;
    }
    ResolveEntryPoints(library);
    if (const char* missing = MissingEssentialEntryPoint()) {
        const KxString text =
            KxString::printf("The application library \"%s\" lacks \"%s\"", path.c_str(), missing);
        // Made only to become the last error.
        const KxError notLoaded(KxErr::LibraryNLoadErr, text.c_str(), __FILE__, __LINE__);
        library->Delete();
        ClearEntryPoints();
        gLib = nullptr;
        return nullptr;
    }
    gLib = library;
    return library;
}

void KxUnLoadAPP()
{
    if (gLib != nullptr) {
        gLib->Delete();
        gLib = nullptr;
    }
    ClearEntryPoints();
}

bool KxAPPLoaded()
{
    return gLib != nullptr;
}

void KxSetAppEncodingSource(KxEncodingSource source)
{
    gEncodingSource = source;
}

int KxGetAppEncoding()
{
    return gEncodingSource != nullptr ? gEncodingSource() : kKxEncodingUTF8;
}

extern "C" {

int AppInit(const char* applicationName)
{
    gQuit = false;
    return AppInitPtr != nullptr ? AppInitPtr(applicationName) : 0;
}

int AppDeInit(void)
{
    return AppDeInitPtr != nullptr ? AppDeInitPtr() : 0;
}

int SetUICommFunc(KxCommFunc receiver)
{
    if (SetUICommFuncPtr == nullptr)
        return 0;
    CallUIPtr = receiver;
    return SetUICommFuncPtr(&CallUI);
}

int CallUI(int32_t cmd, int32_t data2, const char* text, int32_t data, int32_t target)
{
    if (CallUIPtr == nullptr)
        return 0;
    // Before the broadcast: what its receivers do on the quit already
    // finds it.
    if (cmd == CmdQuit && target == 0)
        gQuit = true;
    KxString holder;
    return CallUIPtr(cmd, data2, ConvertText(text, false, holder), data, target);
}

int CallApp(int32_t cmd, int32_t data2, const char* text, int32_t data, int32_t target)
{
    if (CallAppPtr == nullptr)
        return 0;
    if (gQuit && !KxCrossesAfterQuit(cmd, data, text)) {
        ReportRefused(cmd, target);
        return 0;
    }
    KxString holder;
    ++gCallDepth;
    const KxScopeGuard back([] { --gCallDepth; });
    return CallAppPtr(cmd, data2, ConvertText(text, true, holder), data, target);
}

}  // extern "C"
