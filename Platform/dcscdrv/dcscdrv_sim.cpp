// Simulated instrument driver: answers the driver calls of the huecatch
// plug-in with a deterministic instrument, so that the plug-in can be tested
// without hardware. All state sits behind one mutex, which is never held
// while a button call-back runs.

#include "dcscdrv_sim.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace {

// dcsim_set_identity fills this by position, so the order of the members must stay unit, firmware,
// tile, device type. A default-constructed Identity is what dcsim_reset goes back to.
struct Identity {
    int32_t unitId = 12345;
    int32_t firmwareVersion = 214;
    int32_t tileId = 8812;
    int32_t deviceType = 2;
};

// The result travels with the values, so a queued entry can pair a code such as DCSC_WARN_MOTION
// with a usable X, Y and Z.
struct Measurement {
    int32_t result;
    float x, y, z;
};

// Answers of an unscripted instrument: paper white, cyan, magenta, yellow, black.
const Measurement kDefaultCycle[] = {
    {DCSC_OK, 82.25f, 85.125f, 70.5f}, {DCSC_OK, 15.25f, 21.5f, 52.75f},
    {DCSC_OK, 32.0f, 16.75f, 15.25f},  {DCSC_OK, 70.5f, 77.875f, 8.625f},
    {DCSC_OK, 1.875f, 2.0f, 1.625f},
};

// Built anew on each call, so dcsim_reset and dcsim_set_error_text get the original texts back
// whatever was changed in gState.errorTexts.
std::map<int32_t, std::u32string> DefaultErrorTexts()
{
    return {
        {DCSC_OK, U"No error"},
        {DCSC_ERR_NOT_CONNECTED, U"Instrument not connected"},
        {DCSC_ERR_NO_INSTRUMENT, U"No instrument found"},
        {DCSC_ERR_INVALID_ARGUMENT, U"Invalid argument"},
        {DCSC_ERR_COMMUNICATION, U"Communication with the instrument failed"},
        {DCSC_ERR_CALIBRATION, U"Calibration failed: place the instrument on its tile"},
        {DCSC_ERR_TEMPERATURE, U"Instrument temperature out of range (10\u201340 \u00B0C)"},
        {DCSC_ERR_OUTPUT_MODE, U"Output mode not set"},
        {DCSC_WARN_MOTION, U"Instrument moved during the measurement"},
    };
}

// Indexed directly by the dcsim_function value, so the order here must follow that enumeration.
const char* const kFunctionNames[DCSIM_FUNCTION_COUNT] = {
    "DCSC_OpenConnection", "DCSC_CloseConnection", "DCSC_GetUnitID",         "DCSC_GetFirmwareVer",
    "DCSC_GetTileID",      "DCSC_GetDeviceType",   "DCSC_SetButtonCallBack", "DCSC_SetAutoTrigger",
    "DCSC_SetOutputMode",  "DCSC_Measure",         "DCSC_Calibrate",         "DCSC_GetErrorMessage",
    "ButtonPress",
};

struct SimState {
    std::mutex mutex;
    bool connected = false;
    int32_t outputMode = 0;
    DCSC_ButtonCallBack callback = nullptr;
    Identity identity;
    std::deque<Measurement> measurements;
    // Advances only when the default cycle is used; queued measurements leave the position in the
    // cycle as it was.
    size_t defaultIndex = 0;
    // One queue of pending results for each function, used up from the front by RunCall.
    std::array<std::deque<int32_t>, DCSIM_FUNCTION_COUNT> scripts;
    std::map<int32_t, std::u32string> errorTexts = DefaultErrorTexts();
    // The most recent calls only: a program that measures for hours makes
    // some hundred calls a cycle, and only tests read the log.
    std::deque<dcsim_call> log;
};

SimState gState;
// Set once by ButtonThread::Run. Driver calls that a call-back makes on that thread are thereby
// logged as such, while those made during dcsim_press_button carry the flag of the calling thread.
thread_local bool tOnButtonThread = false;

int64_t MonotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Caller holds gState.mutex: stamps taken under the lock never decrease along the log.
void Log(dcsim_function function, int32_t arg0, int32_t arg1, int32_t result)
{
    dcsim_call call{};
    call.function = function;
    call.args[0] = arg0;
    call.args[1] = arg1;
    call.result = result;
    call.onButtonThread = tOnButtonThread ? 1 : 0;
    call.stampNs = MonotonicNs();
    gState.log.push_back(call);
    // Dropping the oldest entry after the append keeps the size within the limit. From then on
    // each new call shifts the indexes that dcsim_get_call takes by one.
    if (gState.log.size() > DCSIM_CALL_LOG_LIMIT)
        gState.log.pop_front();
}

// The two numbers logged with a call. RunCall hands its own copy to the body by reference, so a
// body can record something it only learns while running, such as the identity value it returned.
struct CallArgs {
    int32_t arg0 = 0;
    int32_t arg1 = 0;
};

// Runs one driver call under the lock: a scripted result replaces the call,
// otherwise `body` does the work; either way the call is logged.
template <typename Body>
int32_t RunCall(dcsim_function function, CallArgs args, Body body)
{
    // Held until the body has returned and the call is logged. The mutex is not recursive, so a
    // body must not lock it again or call another driver function.
    std::lock_guard<std::mutex> lock(gState.mutex);
    int32_t result;
    std::deque<int32_t>& script = gState.scripts[function];
    // A scripted result also suppresses the call's effects. With DCSC_OK scripted once for
    // DCSIM_OPEN_CONNECTION, the next open returns 0 but connected stays false, and a following
    // DCSC_GetUnitID still answers DCSC_ERR_NOT_CONNECTED.
    if (!script.empty()) {
        result = script.front();
        script.pop_front();
    } else {
        result = body(args);
    }
    Log(function, args.arg0, args.arg1, result);
    return result;
}

// The pointer to member selects which number to read, so the four identity getters share one order
// of checks: null pointer first, then connection. On failure *value is left untouched.
int32_t ReadIdentity(dcsim_function function, int32_t* value, int32_t Identity::*field)
{
    return RunCall(function, {}, [&](CallArgs& args) {
        if (!value)
            return DCSC_ERR_INVALID_ARGUMENT;
        if (!gState.connected)
            return DCSC_ERR_NOT_CONNECTED;
        *value = gState.identity.*field;
        args.arg0 = *value;
        return DCSC_OK;
    });
}

// Caller holds gState.mutex. Queued measurements go first; with an empty queue the five defaults
// repeat, so the sixth such call has index 5, and 5 % 5 = 0 gives paper white again.
Measurement NextMeasurement()
{
    if (gState.measurements.empty()) {
        const size_t count = sizeof(kDefaultCycle) / sizeof(kDefaultCycle[0]);
        return kDefaultCycle[gState.defaultIndex++ % count];
    }
    Measurement next = gState.measurements.front();
    gState.measurements.pop_front();
    return next;
}

// Caller holds gState.mutex. A code without a text gets one made from its bits: the cast to
// unsigned prints -1 as "Unknown error 0xFFFFFFFF".
std::u32string ErrorText(int32_t code)
{
    auto found = gState.errorTexts.find(code);
    if (found != gState.errorTexts.end())
        return found->second;
    char text[40];
    std::snprintf(text, sizeof(text), "Unknown error 0x%08X", static_cast<uint32_t>(code));
    // The text is plain ASCII, so widening it char by char gives valid 32-bit characters.
    return std::u32string(text, text + std::char_traits<char>::length(text));
}

// Calls the installed call-back without holding the lock: the call-back may
// call the driver again.
int32_t DeliverPress(int32_t status)
{
    DCSC_ButtonCallBack callback;
    {
        // Logging the press in the same locked step that copies the pointer puts its entry ahead
        // of those of the driver calls the call-back makes.
        std::lock_guard<std::mutex> lock(gState.mutex);
        callback = gState.callback;
        Log(DCSIM_BUTTON_PRESS, status, 0, callback ? 1 : 0);
    }
    if (!callback)
        return 0;
    callback(status);
    return 1;
}

// The simulator's own thread for button presses, started on the first
// asynchronous press and joined when the library is unloaded.
class ButtonThread {
public:
    // Presses still pending are delivered before the join returns, because Run leaves its loop
    // only once the queue is empty.
    ~ButtonThread()
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mStop = true;
        }
        mChanged.notify_all();
        // Not joinable when no asynchronous press was ever posted.
        if (mThread.joinable())
            mThread.join();
    }

    void Post(int32_t status)
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mPending.push_back(status);
            // Checked under mMutex, so simultaneous first posts start just one thread. The new
            // thread waits in Run until this lock is released.
            if (!mThread.joinable())
                mThread = std::thread([this] { Run(); });
        }
        mChanged.notify_all();
    }

    // Must not be called from a call-back running on the button thread: mBusy is true there until
    // that call-back returns, so the wait would never end.
    void WaitIdle()
    {
        std::unique_lock<std::mutex> lock(mMutex);
        // An empty queue is not enough, since the last press leaves it before its call-back has
        // run; mBusy covers that time.
        mChanged.wait(lock, [this] { return mPending.empty() && !mBusy; });
    }

private:
    void Run()
    {
        tOnButtonThread = true;
        std::unique_lock<std::mutex> lock(mMutex);
        for (;;) {
            mChanged.wait(lock, [this] { return mStop || !mPending.empty(); });
            if (mPending.empty())
                return;  // stopping, nothing left to deliver
            const int32_t status = mPending.front();
            mPending.pop_front();
            mBusy = true;
            // Unlocked during delivery so that the call-back can post further presses. They join
            // the end of the queue and are delivered one at a time, in order.
            lock.unlock();
            DeliverPress(status);
            lock.lock();
            mBusy = false;
            // The condition variable serves both this loop and WaitIdle, so all waiters are woken
            // and each tests its own condition.
            mChanged.notify_all();
        }
    }

    std::mutex mMutex;
    std::condition_variable mChanged;
    std::deque<int32_t> mPending;
    bool mBusy = false;
    bool mStop = false;
    std::thread mThread;
};

// Declared after gState so that it is destroyed first.
ButtonThread gButtonThread;

}  // namespace

extern "C" {

int32_t DCSC_OpenConnection(void)
{
    return RunCall(DCSIM_OPEN_CONNECTION, {}, [](CallArgs&) {
        gState.connected = true;
        // Opening clears the mode even on an open connection, so DCSC_SetOutputMode has to follow
        // each open before DCSC_Measure can succeed.
        gState.outputMode = 0;
        return DCSC_OK;
    });
}

int32_t DCSC_CloseConnection(void)
{
    return RunCall(DCSIM_CLOSE_CONNECTION, {}, [](CallArgs&) {
        gState.connected = false;
        gState.outputMode = 0;
        return DCSC_OK;
    });
}

int32_t DCSC_GetUnitID(int32_t* value)
{
    return ReadIdentity(DCSIM_GET_UNIT_ID, value, &Identity::unitId);
}

int32_t DCSC_GetFirmwareVer(int32_t* value)
{
    return ReadIdentity(DCSIM_GET_FIRMWARE_VER, value, &Identity::firmwareVersion);
}

int32_t DCSC_GetTileID(int32_t* value)
{
    return ReadIdentity(DCSIM_GET_TILE_ID, value, &Identity::tileId);
}

int32_t DCSC_GetDeviceType(int32_t* value)
{
    return ReadIdentity(DCSIM_GET_DEVICE_TYPE, value, &Identity::deviceType);
}

int32_t DCSC_SetButtonCallBack(DCSC_ButtonCallBack callback)
{
    // The log gets 1 or 0 for whether a call-back was passed, not its address. Removing one needs
    // a connection too: null after a close returns DCSC_ERR_NOT_CONNECTED and the old call-back
    // stays.
    return RunCall(DCSIM_SET_BUTTON_CALLBACK, {callback ? 1 : 0, 0}, [&](CallArgs&) {
        if (!gState.connected)
            return DCSC_ERR_NOT_CONNECTED;
        gState.callback = callback;
        return DCSC_OK;
    });
}

int32_t DCSC_SetAutoTrigger(int32_t trigger, int32_t option)
{
    // The two values are only logged; they do not influence later measurements or presses.
    return RunCall(DCSIM_SET_AUTO_TRIGGER, {trigger, option},
                   [](CallArgs&) { return gState.connected ? DCSC_OK : DCSC_ERR_NOT_CONNECTED; });
}

int32_t DCSC_SetOutputMode(int32_t mode)
{
    return RunCall(DCSIM_SET_OUTPUT_MODE, {mode, 0}, [&](CallArgs&) {
        if (!gState.connected)
            return DCSC_ERR_NOT_CONNECTED;
        // A rejected mode leaves the one set earlier in force.
        if (mode != DCSC_OUTPUT_XYZ_FLOAT)
            return DCSC_ERR_INVALID_ARGUMENT;
        gState.outputMode = mode;
        return DCSC_OK;
    });
}

int32_t DCSC_Measure(DCSC_MeasureRecord* record)
{
    return RunCall(DCSIM_MEASURE, {}, [&](CallArgs& args) {
        if (!record)
            return DCSC_ERR_INVALID_ARGUMENT;
        // Logs the mode byte the caller put in the record. The check below uses the mode set
        // through DCSC_SetOutputMode instead, so this byte does not affect the result.
        args.arg0 = record->outputMode;
        if (!gState.connected)
            return DCSC_ERR_NOT_CONNECTED;
        if (gState.outputMode != DCSC_OUTPUT_XYZ_FLOAT)
            return DCSC_ERR_OUTPUT_MODE;
        // Taken only after all checks have passed, so a refused call uses up no measurement. The
        // values are written whatever the result code is.
        const Measurement next = NextMeasurement();
        record->X = next.x;
        record->Y = next.y;
        record->Z = next.z;
        return next.result;
    });
}

int32_t DCSC_Calibrate(int32_t kind)
{
    return RunCall(DCSIM_CALIBRATE, {kind, 0}, [&](CallArgs&) {
        if (!gState.connected)
            return DCSC_ERR_NOT_CONNECTED;
        if (kind != DCSC_CALIBRATE_WHITE && kind != DCSC_CALIBRATE_BLACK)
            return DCSC_ERR_INVALID_ARGUMENT;
        return DCSC_OK;
    });
}

int32_t DCSC_GetErrorMessage(int32_t code, DCSC_WChar* buffer, int32_t count)
{
    return RunCall(DCSIM_GET_ERROR_MESSAGE, {code, count}, [&](CallArgs&) {
        if (!buffer || count <= 0)
            return DCSC_ERR_INVALID_ARGUMENT;
        const std::u32string text = ErrorText(code);
        // Leaves room for the NUL: "No error" with count 5 gives min(8, 4) = 4, so the buffer
        // receives "No e" and the NUL at index 4. The check above rules out a count of 0, which
        // would wrap around here.
        const size_t length = std::min(text.size(), static_cast<size_t>(count) - 1);
        text.copy(buffer, length);
        buffer[length] = U'\0';
        return DCSC_OK;
    });
}

void dcsim_reset(void)
{
    // Has to come before the lock: delivering a press needs gState.mutex, so waiting while holding
    // it would deadlock. It also keeps presses posted earlier out of the cleared log.
    gButtonThread.WaitIdle();
    std::lock_guard<std::mutex> lock(gState.mutex);
    gState.connected = false;
    gState.outputMode = 0;
    gState.callback = nullptr;
    gState.identity = Identity();
    gState.measurements.clear();
    gState.defaultIndex = 0;
    for (std::deque<int32_t>& script : gState.scripts) script.clear();
    gState.errorTexts = DefaultErrorTexts();
    gState.log.clear();
}

void dcsim_set_identity(int32_t unitId, int32_t firmwareVersion, int32_t tileId, int32_t deviceType)
{
    std::lock_guard<std::mutex> lock(gState.mutex);
    gState.identity = Identity{unitId, firmwareVersion, tileId, deviceType};
}

void dcsim_queue_measurement(int32_t result, float x, float y, float z)
{
    std::lock_guard<std::mutex> lock(gState.mutex);
    gState.measurements.push_back(Measurement{result, x, y, z});
}

int32_t dcsim_queued_measurements(void)
{
    std::lock_guard<std::mutex> lock(gState.mutex);
    return static_cast<int32_t>(gState.measurements.size());
}

int32_t dcsim_script_result(int32_t function, int32_t result, int32_t times)
{
    // DCSIM_BUTTON_PRESS is refused because presses are logged without going through RunCall, so a
    // script for it would never be used.
    if (function < 0 || function >= DCSIM_BUTTON_PRESS)
        return -1;
    std::lock_guard<std::mutex> lock(gState.mutex);
    // Appends to what is already scripted: an error with times 2, then DCSC_OK with times 1,
    // answers three calls before the real body runs again. With times 0 or less nothing is added.
    for (int32_t i = 0; i < times; ++i)
        gState.scripts[static_cast<size_t>(function)].push_back(result);
    return 0;
}

// Null undoes an override: a code with a built-in text gets that back, and another code is removed
// so that ErrorText makes up its "Unknown error" text.
void dcsim_set_error_text(int32_t code, const DCSC_WChar* text)
{
    std::lock_guard<std::mutex> lock(gState.mutex);
    if (text) {
        gState.errorTexts[code] = text;
        return;
    }
    const std::map<int32_t, std::u32string> defaults = DefaultErrorTexts();
    auto found = defaults.find(code);
    if (found != defaults.end())
        gState.errorTexts[code] = found->second;
    else
        gState.errorTexts.erase(code);
}

int32_t dcsim_is_connected(void)
{
    std::lock_guard<std::mutex> lock(gState.mutex);
    return gState.connected ? 1 : 0;
}

int32_t dcsim_has_button_callback(void)
{
    std::lock_guard<std::mutex> lock(gState.mutex);
    return gState.callback ? 1 : 0;
}

// Runs the call-back on the caller's thread and returns after it has finished: 1 when one was
// installed, 0 otherwise.
int32_t dcsim_press_button(int32_t status)
{
    return DeliverPress(status);
}

void dcsim_press_button_async(int32_t status)
{
    gButtonThread.Post(status);
}

void dcsim_wait_presses(void)
{
    gButtonThread.WaitIdle();
}

size_t dcsim_call_count(void)
{
    std::lock_guard<std::mutex> lock(gState.mutex);
    return gState.log.size();
}

// Index 0 is the oldest call still held. The entry is copied out under the lock, so it stays valid
// when the log later drops or clears it; on -1 nothing is written.
int32_t dcsim_get_call(size_t index, dcsim_call* call)
{
    std::lock_guard<std::mutex> lock(gState.mutex);
    if (!call || index >= gState.log.size())
        return -1;
    *call = gState.log[index];
    return 0;
}

// Only the log is emptied; scripts, queued measurements and the connection stay, unlike with
// dcsim_reset.
void dcsim_clear_calls(void)
{
    std::lock_guard<std::mutex> lock(gState.mutex);
    gState.log.clear();
}

const char* dcsim_function_name(int32_t function)
{
    if (function < 0 || function >= DCSIM_FUNCTION_COUNT)
        return "?";
    return kFunctionNames[function];
}

}  // extern "C"
