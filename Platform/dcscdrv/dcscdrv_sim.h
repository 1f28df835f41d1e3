/*
 * dcscdrv_sim.h - test controls of the simulated instrument driver.
 *
 * The simulated instrument is deterministic. Without scripting it is a
 * connected-on-open instrument of device type 2 (unit id 12345, firmware 214,
 * tile id 8812) that answers measurements with a fixed cycle of XYZ values.
 * Tests change identity, queue measurement results, script the results of
 * single calls, replace error texts, read the call log and press the button.
 *
 * The driver never holds a lock of its own while it calls the button
 * call-back, so the call-back may call back into the driver.
 */
#ifndef DCSCDRV_SIM_H
#define DCSCDRV_SIM_H

#include "dcscdrv.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The driver functions, as named in scripts and in the call log. */
typedef enum dcsim_function {
    DCSIM_OPEN_CONNECTION,
    DCSIM_CLOSE_CONNECTION,
    DCSIM_GET_UNIT_ID,
    DCSIM_GET_FIRMWARE_VER,
    DCSIM_GET_TILE_ID,
    DCSIM_GET_DEVICE_TYPE,
    DCSIM_SET_BUTTON_CALLBACK,
    DCSIM_SET_AUTO_TRIGGER,
    DCSIM_SET_OUTPUT_MODE,
    DCSIM_MEASURE,
    DCSIM_CALIBRATE,
    DCSIM_GET_ERROR_MESSAGE,
    DCSIM_BUTTON_PRESS, /* log only: a press delivered by the simulator */
    DCSIM_FUNCTION_COUNT
} dcsim_function;

/* One entry of the call log.
   args: the integer arguments, or for the identity reads the value handed
   back; SetButtonCallBack logs 1 for a call-back and 0 for null, Measure the
   record's byte 0, GetErrorMessage the code and the count, a button press
   its status.
   result: what the call returned; for a button press 1 when a call-back ran,
   0 when none was installed. */
typedef struct dcsim_call {
    int32_t function; /* dcsim_function */
    int32_t args[2];
    int32_t result;
    int32_t onButtonThread; /* 1 when made on the simulator's button thread */
    int64_t stampNs;        /* CLOCK_MONOTONIC, never decreasing along the log */
} dcsim_call;

/* Back to the default instrument: disconnected, no call-back, default
   identity and texts, empty queue, scripts and log. Waits for presses still
   pending on the button thread; never call it from a call-back. */
DCSC_API void dcsim_reset(void);

DCSC_API void dcsim_set_identity(int32_t unitId, int32_t firmwareVersion, int32_t tileId,
                                 int32_t deviceType);

/* The next DCSC_Measure (after earlier queued ones) writes x, y, z into the
   record and returns `result`, whatever it is. An empty queue answers 0 with
   the default cycle of values. */
DCSC_API void dcsim_queue_measurement(int32_t result, float x, float y, float z);
DCSC_API int32_t dcsim_queued_measurements(void);

/* The next `times` calls of `function` return `result` and do nothing else.
   Scripts of one function are used in the order they were given.
   Returns 0, or -1 for a function that cannot be scripted. */
DCSC_API int32_t dcsim_script_result(int32_t function, int32_t result, int32_t times);

/* Replaces the text of `code` (a NUL-terminated copy is kept); null restores
   the default (or removes a text that has no default). */
DCSC_API void dcsim_set_error_text(int32_t code, const DCSC_WChar* text);

DCSC_API int32_t dcsim_is_connected(void);
DCSC_API int32_t dcsim_has_button_callback(void);

/* Presses the button: calls the installed call-back with `status` on the
   caller's thread. Returns 1 when a call-back ran, 0 when none is installed. */
DCSC_API int32_t dcsim_press_button(int32_t status);

/* Presses the button on the simulator's own button thread and returns at
   once; presses are delivered one after another in the order given. */
DCSC_API void dcsim_press_button_async(int32_t status);

/* Waits until every asynchronous press has been delivered and its call-back
   has returned. Never call it from a call-back. */
DCSC_API void dcsim_wait_presses(void);

/* The log keeps the last DCSIM_CALL_LOG_LIMIT calls: as a new call comes,
   the oldest goes. Entry 0 is the oldest kept. */
#define DCSIM_CALL_LOG_LIMIT 4096

DCSC_API size_t dcsim_call_count(void);
/* Copies log entry `index` to *call; returns 0, or -1 when out of range. */
DCSC_API int32_t dcsim_get_call(size_t index, dcsim_call* call);
DCSC_API void dcsim_clear_calls(void);

/* "DCSC_OpenConnection" ... "ButtonPress"; "?" for an unknown value. */
DCSC_API const char* dcsim_function_name(int32_t function);

#ifdef __cplusplus
}
#endif

#endif /* DCSCDRV_SIM_H */
