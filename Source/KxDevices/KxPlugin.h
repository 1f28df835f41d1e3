// The outward surface of the instrument plug-in: the record the host hands to
// InitPlugin, the host's module registration function, and the three entry
// points the host looks up by their plain names.
#ifndef KXPLUGIN_H
#define KXPLUGIN_H

#include <cstddef>
#include <cstdint>

class KxStream;

// The host's record. The plug-in reads only debugOutput; the two words before
// it belong to the host.
struct ApplicationStruct {
    uint32_t hostWord0;
    uint32_t hostWord1;
    KxStream* debugOutput;  // the host's debug output stream, or null
};
static_assert(offsetof(ApplicationStruct, debugOutput) == 8, "debugOutput lies at byte 8");

// factory, deleter, module name, module type name.
typedef void (*RegisterModuleCallback)(void* (*factory)(long), void (*deleter)(void*),
                                       const char* moduleName, const char* typeName);

// Adopts the record's debug output stream; a null record changes nothing.
void DefaultInitPlugin(ApplicationStruct* app);

#define KX_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

KX_PLUGIN_EXPORT void InitPlugin(ApplicationStruct* app);
KX_PLUGIN_EXPORT void RegisterModules(RegisterModuleCallback callback);
KX_PLUGIN_EXPORT void UnRegisterModules();

#endif
