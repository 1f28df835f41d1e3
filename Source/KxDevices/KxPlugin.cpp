#include "KxPlugin.h"

#include "KxAlertSound.h"
#include "KxDebug.h"
#include "KxMeasDeviceDatacolor.h"
#include "KxSystem.h"

namespace {

// The plug-in's own system services know no desktop: give their alert sound
// the platform's bell as soon as the library is loaded.
__attribute__((constructor)) void InstallAlertSound()
{
    KxSystemHooks hooks = KxSystem::GetHooks();
    hooks.bell = &KxAlertSoundPlay;
    KxSystem::SetHooks(hooks);
}

}  // namespace

void DefaultInitPlugin(ApplicationStruct* app)
{
    if (app != nullptr)
        KxSetDebugOutputImpl(app->debugOutput);
}

void InitPlugin(ApplicationStruct* app)
{
    DefaultInitPlugin(app);
}

void RegisterModules(RegisterModuleCallback callback)
{
    KxMeasDeviceDatacolor::RegisterModule(callback);
}

void UnRegisterModules()
{
    // Nothing to undo: the plug-in keeps no list of modules or objects.
}
