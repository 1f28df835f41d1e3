// The simulated instrument driver as the tests reach it: every export
// resolved by name from a loaded copy of the library, and its call log.
#ifndef DCSCDRVTESTSUPPORT_H
#define DCSCDRVTESTSUPPORT_H

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dcscdrv_sim.h"

namespace dcscdrv_test {

// clang-format off
#define DCSCDRV_TEST_SYMBOLS(X)                                                          \
    X(DCSC_OpenConnection) X(DCSC_CloseConnection) X(DCSC_GetUnitID)                     \
    X(DCSC_GetFirmwareVer) X(DCSC_GetTileID) X(DCSC_GetDeviceType)                       \
    X(DCSC_SetButtonCallBack) X(DCSC_SetAutoTrigger) X(DCSC_SetOutputMode)               \
    X(DCSC_Measure) X(DCSC_Calibrate) X(DCSC_GetErrorMessage)                            \
    X(dcsim_reset) X(dcsim_set_identity) X(dcsim_queue_measurement)                      \
    X(dcsim_queued_measurements) X(dcsim_script_result) X(dcsim_set_error_text)          \
    X(dcsim_is_connected) X(dcsim_has_button_callback) X(dcsim_press_button)             \
    X(dcsim_press_button_async) X(dcsim_wait_presses) X(dcsim_call_count)                \
    X(dcsim_get_call) X(dcsim_clear_calls) X(dcsim_function_name)
// clang-format on

struct Driver {
#define DCSCDRV_TEST_MEMBER(name) decltype(&::name) name = nullptr;
    DCSCDRV_TEST_SYMBOLS(DCSCDRV_TEST_MEMBER)
#undef DCSCDRV_TEST_MEMBER
};

// Resolves every export from handle (null: none of them); returns the names
// not found, each after a blank, or the empty text.
inline std::string ResolveDriver(void* handle, Driver& driver)
{
    std::string missing;
#define DCSCDRV_TEST_RESOLVE(name)                                                        \
    driver.name =                                                                         \
        handle ? reinterpret_cast<decltype(driver.name)>(dlsym(handle, #name)) : nullptr; \
    if (!driver.name)                                                                     \
        missing += " " #name;
    DCSCDRV_TEST_SYMBOLS(DCSCDRV_TEST_RESOLVE)
#undef DCSCDRV_TEST_RESOLVE
    return missing;
}

// The driver's call log as entries, and as function names.
inline std::vector<dcsim_call> CallLog(const Driver& driver)
{
    std::vector<dcsim_call> log(driver.dcsim_call_count());
    for (size_t i = 0; i < log.size(); ++i) EXPECT_EQ(driver.dcsim_get_call(i, &log[i]), 0);
    return log;
}

inline std::vector<std::string> CallNames(const Driver& driver)
{
    std::vector<std::string> names;
    for (const dcsim_call& call : CallLog(driver))
        names.push_back(driver.dcsim_function_name(call.function));
    return names;
}

}  // namespace dcscdrv_test

#endif
