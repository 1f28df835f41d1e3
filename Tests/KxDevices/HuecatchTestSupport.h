// The plug-in as the application library meets it: loaded with dlopen from
// the bundle's PlugIns folder, its modules registered through the callback,
// devices made by the registered factory and driven through KxMeasDevice,
// with the simulated instrument driver and the alert-sound counter reached
// through the very libraries the plug-in loaded beside itself.
#ifndef HUECATCHTESTSUPPORT_H
#define HUECATCHTESTSUPPORT_H

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "KxMeasDevice.h"
#include "KxObject.h"
#include "KxPlugin.h"
#include "KxVector.h"
#include "Platform/DcscdrvTestSupport.h"

#if !defined(HUECATCH_LIBRARY_PATH) || !defined(DCSCDRV_LIBRARY_PATH) || \
    !defined(KXALERTSOUND_LIBRARY_PATH)
#error "the paths of the plug-in, the driver and the sound layer in the PlugIns folder are needed"
#endif

namespace huecatch_test {

constexpr uint32_t kXYZType = 0x58595A20;  // 'XYZ '

// The plug-in's entry points and, as the base, the driver's exports.
struct Libraries : dcscdrv_test::Driver {
    void (*InitPlugin)(ApplicationStruct*) = nullptr;
    void (*RegisterModules)(RegisterModuleCallback) = nullptr;
    void (*UnRegisterModules)() = nullptr;
    uint32_t (*SoundCallCount)() = nullptr;
    std::string error;
};

template <class Function>
void Resolve(void* handle, const char* name, Function& function, std::string& missing)
{
    function = handle ? reinterpret_cast<Function>(dlsym(handle, name)) : nullptr;
    if (function == nullptr)
        missing += std::string(" ") + name;
}

// Loaded once and kept: the plug-in keeps process-wide state, as it does in
// its host. Tests never make a sound: no sound server is to be found.
inline const Libraries& Load()
{
    static const Libraries libraries = [] {
        unsetenv("PULSE_SERVER");
        setenv("XDG_RUNTIME_DIR", "/nonexistent-huecatch-test-runtime", 1);
        Libraries l;
        void* plugin = dlopen(HUECATCH_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        if (plugin == nullptr) {
            l.error = dlerror();
            return l;
        }
        // Already loaded beside the plug-in (through its $ORIGIN run path):
        // these are the same instances the plug-in uses.
        void* driver = dlopen(DCSCDRV_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
        void* sound = dlopen(KXALERTSOUND_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
        std::string missing;
        Resolve(plugin, "InitPlugin", l.InitPlugin, missing);
        Resolve(plugin, "RegisterModules", l.RegisterModules, missing);
        Resolve(plugin, "UnRegisterModules", l.UnRegisterModules, missing);
        Resolve(sound, "KxAlertSoundCallCount", l.SoundCallCount, missing);
        missing += dcscdrv_test::ResolveDriver(driver, l);
        if (!missing.empty())
            l.error = "not found:" + missing;
        return l;
    }();
    return libraries;
}

// One announced module.
struct Module {
    void* (*factory)(long);
    void (*deleter)(void*);
    std::string name;
    std::string typeName;
};

inline std::vector<Module>& Announced()
{
    static std::vector<Module> modules;
    return modules;
}

inline void RecordModule(void* (*factory)(long), void (*deleter)(void*), const char* name,
                         const char* typeName)
{
    Announced().push_back(
        {factory, deleter, name ? name : "(null)", typeName ? typeName : "(null)"});
}

// A device owned the host's way: made by the factory, ended by the deleter.
struct DeviceDeleter {
    void (*deleter)(void*);
    void operator()(KxMeasDevice* device) const { deleter(device); }
};
using Device = std::unique_ptr<KxMeasDevice, DeviceDeleter>;

inline Device MakeDevice(long argument = 0)
{
    const Libraries& l = Load();
    Announced().clear();
    l.RegisterModules(&RecordModule);
    const Module module = Announced().at(0);
    return Device(static_cast<KxMeasDevice*>(module.factory(argument)),
                  DeviceDeleter{module.deleter});
}

// What a ReadWrite call did: the error code it threw (0 for none), whether it
// wrote into the buffer, the text written, and whether every byte from
// resultSize on stayed as it was.
struct Answer {
    uint32_t error = 0;
    bool written = false;
    std::string text;
    bool guardIntact = true;
};

constexpr char kGuardByte = '#';

inline Answer Ask(KxMeasDevice& device, const char* key, const char* value, long resultSize,
                  bool withBuffer = true)
{
    const size_t inside = resultSize > 0 ? static_cast<size_t>(resultSize) : 0;
    std::vector<char> buffer(inside + 16, kGuardByte);
    Answer answer;
    try {
        device.ReadWrite(key, value, withBuffer ? buffer.data() : nullptr, resultSize);
    } catch (const KxError& error) {
        answer.error = error.GetCode();
    }
    answer.guardIntact = std::all_of(buffer.begin() + static_cast<long>(inside), buffer.end(),
                                     [](char c) { return c == kGuardByte; });
    answer.written = std::any_of(buffer.begin(), buffer.begin() + static_cast<long>(inside),
                                 [](char c) { return c != kGuardByte; });
    if (answer.written)
        answer.text.assign(buffer.data(), strnlen(buffer.data(), inside));
    return answer;
}

// One row of a key table: what ReadWrite is given and what it must do.
struct KeyCase {
    const char* key;
    const char* value;
    long resultSize;
    bool withBuffer;
    uint32_t error;      // 0: no error
    const char* answer;  // null: nothing written
};

inline void ExpectKeys(KxMeasDevice& device, const std::vector<KeyCase>& cases)
{
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " value " + (c.value ? c.value : "(null)") + " size " +
                     std::to_string(c.resultSize) + (c.withBuffer ? "" : " no buffer"));
        const Answer answer = Ask(device, c.key, c.value, c.resultSize, c.withBuffer);
        EXPECT_EQ(answer.error, c.error);
        EXPECT_TRUE(answer.guardIntact);
        EXPECT_EQ(answer.written, c.answer != nullptr);
        if (c.answer != nullptr) {
            EXPECT_EQ(answer.text, c.answer);
        }
    }
}

// The answer of a key that must succeed.
inline std::string Read(KxMeasDevice& device, const char* key, long resultSize = 256)
{
    const Answer answer = Ask(device, key, nullptr, resultSize);
    EXPECT_EQ(answer.error, KxErr::NoErr) << key;
    return answer.text;
}

// Sets a key that takes a value and answers nothing.
inline void Write(KxMeasDevice& device, const char* key, const char* value)
{
    device.ReadWrite(key, value, nullptr, 0);
}

// The driver's call log as entries, and as function names.
inline std::vector<dcsim_call> CallLog()
{
    return dcscdrv_test::CallLog(Load());
}

inline std::vector<std::string> CallNames()
{
    return dcscdrv_test::CallNames(Load());
}

// The code a call throws as the host catches it: 0 when it returns; any
// other exception fails the test.
template <class Call>
uint32_t ErrorOf(Call call, std::string* what = nullptr)
{
    try {
        call();
    } catch (const KxError& error) {
        if (what != nullptr)
            *what = error.GetText() ? error.GetText() : "";
        return error.GetCode();
    } catch (...) {
        ADD_FAILURE() << "an exception other than KxError crossed from the plug-in";
        return ~0u;
    }
    return 0;
}

// Every test starts from the driver's default instrument and the plug-in's
// shared state at rest: scanning off, no button status, no finished scan, no
// last error.
class PluginTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const Libraries& l = Load();
        ASSERT_TRUE(l.error.empty()) << l.error;
        sdk = &l;
        l.dcsim_reset();
        Device device = MakeDevice();
        Write(*device, "EnableScanSupport", "0");
        Write(*device, "ClearStripData", nullptr);
        Read(*device, "Button");
        Read(*device, "LastError");
        l.dcsim_clear_calls();
    }

    void TearDown() override
    {
        if (sdk != nullptr)
            sdk->dcsim_reset();
    }

    // A device with an open connection to an instrument of the given type.
    Device OpenDevice(int32_t deviceType = 2)
    {
        sdk->dcsim_set_identity(12345, 214, 8812, deviceType);
        Device device = MakeDevice();
        device->Open();
        return device;
    }

    // A device scanning on an open connection.
    Device ScanningDevice()
    {
        Device device = OpenDevice();
        Write(*device, "EnableScanSupport", "1");
        Write(*device, "ClearStripData", nullptr);
        device->SetMode(KxMeasDevice::kKxMeasModeScan);
        return device;
    }

    const Libraries* sdk = nullptr;
};

}  // namespace huecatch_test

#endif
