#include "KxMeasDeviceDatacolor.h"

#include <atomic>
#include <cstring>
#include <mutex>

#include "KxObject.h"
#include "KxSystem.h"
#include "dcscdrv.h"

namespace {

constexpr uint32_t kXYZType = 0x58595A20;  // 'XYZ '
constexpr int32_t kDeviceType1005 = 1;
constexpr int32_t kDeviceTypeSpyder = 2;
constexpr int32_t kErrorTextLength = 128;  // wide characters of a driver text
constexpr long kNameResultSize = 50;
constexpr long kStatusResultSize = 5;
constexpr int32_t kReconnectDelayMs = 1000;

const char* const kName1005 = "datacolor 1005";
const char* const kNameSpyder = "Spyder3Print SR";
const char* const kModuleTypeName = "KxMeasDevice";

// Written by the driver's call-backs, read and reset by ReadWrite.
std::atomic<int32_t> gDCButtonStatus{0};
std::atomic<bool> gDCMeasurementReady{false};
// The device that installed the scan call-back; cleared by its destructor.
// Only touched under DeviceMutex().
KxMeasDeviceDatacolor* gDCDevicePtr = nullptr;

// The one lock of all device objects and the scan call-back. Never destroyed:
// the driver's thread may still deliver a press while the process ends.
std::recursive_mutex& DeviceMutex()
{
    static std::recursive_mutex* mutex = new std::recursive_mutex;
    return *mutex;
}

using DeviceLock = std::lock_guard<std::recursive_mutex>;

// A decimal number of a ReadWrite value (leading blanks and a sign allowed,
// no digits give 0).
int32_t ValueNumber(const char* value)
{
    return static_cast<int32_t>(KxString(value).atol());
}

void RequireText(const void* pointer)
{
    if (pointer == nullptr)
        KX_THROW(KxErr::ArgErr);
}

void RequireRoom(long resultSize, long needed)
{
    if (resultSize < needed)
        KX_THROW(KxErr::BufferTooSmall);
}

// The answer with its NUL must fit, or nothing is written: BufferTooSmall.
void RequireFits(const KxString& answer, long resultSize)
{
    RequireRoom(resultSize, static_cast<long>(answer.length()) + 1);
}

}  // namespace

bool KxMeasDeviceDatacolor::mScanSupportEnabled = false;

const KxMeasDeviceDatacolor::KeyRow KxMeasDeviceDatacolor::kKeyRows[] = {
    {"SerialNumber", &KxMeasDeviceDatacolor::AnswerSerialNumber},
    {"FirmwareVersion", &KxMeasDeviceDatacolor::AnswerFirmwareVersion},
    {"TileID", &KxMeasDeviceDatacolor::AnswerTileID},
    {"Name", &KxMeasDeviceDatacolor::AnswerName},
    {"SupportsMode", &KxMeasDeviceDatacolor::AnswerSupportsMode},
    {"NeedsWhiteCalibration", &KxMeasDeviceDatacolor::AnswerNeedsWhiteCalibration},
    {"NeedsBlackCalibration", &KxMeasDeviceDatacolor::AnswerNeedsBlackCalibration},
    {"Button", &KxMeasDeviceDatacolor::AnswerButton},
    {"MeasurementReady", &KxMeasDeviceDatacolor::AnswerMeasurementReady},
    {"GetStripData", &KxMeasDeviceDatacolor::SelectStripData},
    {"ClearStripData", &KxMeasDeviceDatacolor::ClearStripData},
    {"StripWidth", &KxMeasDeviceDatacolor::SetStripWidth},
    {"EnableScanSupport", &KxMeasDeviceDatacolor::EnableScanSupport},
    {"ScanSupportEnabled", &KxMeasDeviceDatacolor::AnswerScanSupportEnabled},
};

// ---------------------------------------------------------------------------
// Life cycle and modules

KxMeasDeviceDatacolor::KxMeasDeviceDatacolor()
    : mResult(0, 0, nullptr),
      mScanData(0, 0, 0),
      mScanIndex(-1),
      mStripWidth(0),
      mConnected(false),
      mUnitID(0),
      mTileID(0),
      mFirmwareVersion(0),
      mDeviceType(kDeviceType1005),
      mMode(kKxMeasModeSpot)
{
}

KxMeasDeviceDatacolor::~KxMeasDeviceDatacolor()
{
    // The connection stays as it is (Delete() closes it first); only the scan
    // call-back must never reach this object again.
    DeviceLock lock(DeviceMutex());
    if (gDCDevicePtr == this)
        gDCDevicePtr = nullptr;
}

void* KxMeasDeviceDatacolor::New(long)
{
    KxMeasDevice* device = new KxMeasDeviceDatacolor();
    return device;
}

void KxMeasDeviceDatacolor::RegisterModule(RegisterModuleCallback callback)
{
    if (callback == nullptr)
        return;
    for (const char* name : {kName1005, kNameSpyder})
        callback(&KxMeasDeviceDatacolor::New, &KxMeasDevice::Delete, name, kModuleTypeName);
}

// ---------------------------------------------------------------------------
// Connection

int KxMeasDeviceDatacolor::GetPort()
{
    return 1;
}

void KxMeasDeviceDatacolor::SetPort() {}

void KxMeasDeviceDatacolor::Open()
{
    DeviceLock lock(DeviceMutex());
    if (mConnected)
        return;
    mUnitID = 0;
    mTileID = 0;
    mDeviceType = 0;
    mFirmwareVersion = 0;

    int32_t result = DCSC_OpenConnection();
    if (result != DCSC_OK) {
        // One more attempt after closing and a pause of a second.
        DCSC_CloseConnection();
        KxSystem::Delay(kReconnectDelayMs);
        result = DCSC_OpenConnection();
    }
    mConnected = result == DCSC_OK;
    if (!mConnected) {
        Close();
        ThrowDriverError(KxErr::UnexpectedErr, result, __LINE__);
    }

    ReadIdentity();
    mScanIndex = 0;
}

void KxMeasDeviceDatacolor::ReadIdentity()
{
    struct IdentityRead {
        int32_t (*read)(int32_t*);
        int32_t KxMeasDeviceDatacolor::*member;
    };
    static const IdentityRead kReads[] = {
        {DCSC_GetUnitID, &KxMeasDeviceDatacolor::mUnitID},
        {DCSC_GetFirmwareVer, &KxMeasDeviceDatacolor::mFirmwareVersion},
        {DCSC_GetTileID, &KxMeasDeviceDatacolor::mTileID},
        {DCSC_GetDeviceType, &KxMeasDeviceDatacolor::mDeviceType},
    };
    for (const IdentityRead& read : kReads) {
        int32_t value = 0;
        const int32_t result = read.read(&value);
        // A half-identified instrument is closed, so that the next Open
        // connects and identifies it again.
        if (result != DCSC_OK) {
            Close();
            ThrowDriverError(KxErr::UnexpectedErr, result, __LINE__);
        }
        this->*read.member = value;
    }
}

void KxMeasDeviceDatacolor::Close()
{
    DeviceLock lock(DeviceMutex());
    if (!mConnected)
        return;
    DCSC_CloseConnection();
    mConnected = false;
}

// Error `code` with the device name and the driver's text of `result`.
void KxMeasDeviceDatacolor::ThrowDriverError(uint32_t code, int32_t result, int line)
{
    const KxString text = GetErrorMessage(static_cast<uint32_t>(result));
    throw KxError(code, text.c_str(), __FILE__, line);
}

// ---------------------------------------------------------------------------
// Modes, calibration, measurement

void KxMeasDeviceDatacolor::SetMode(Modes mode)
{
    DeviceLock lock(DeviceMutex());
    if (mode == kKxMeasModeScan && !mScanSupportEnabled) {
        const KxString text = KxString::printf(
            "%s: The connected device does not support scan modes!", GetDeviceName().c_str());
        throw KxError(KxErr::IllegalMeasureMode, text.c_str(), __FILE__, __LINE__);
    }
    mMode = mode;
    if (!mConnected)
        return;

    int32_t result = DCSC_OK;
    if (mode == kKxMeasModeScan) {
        result = DCSC_SetButtonCallBack(&CallbackScan);
        if (result == DCSC_OK) {
            gDCDevicePtr = this;
            result = DCSC_SetAutoTrigger(2, 17);
        }
    } else if (mode == kKxMeasModeSpot) {
        result = DCSC_SetButtonCallBack(&CallbackSpot);
        if (result == DCSC_OK && mDeviceType == kDeviceTypeSpyder)
            result = DCSC_SetAutoTrigger(0, 16);
    } else {
        KX_THROW(KxErr::IllegalMeasureMode);
    }
    if (result != DCSC_OK)
        ThrowDriverError(KxErr::UnexpectedErr, result, __LINE__);
}

KxMeasDevice::Modes KxMeasDeviceDatacolor::GetMode()
{
    DeviceLock lock(DeviceMutex());
    return mMode;
}

void KxMeasDeviceDatacolor::BlackCalibration()
{
    Calibrate(DCSC_CALIBRATE_BLACK);
}

void KxMeasDeviceDatacolor::WhiteCalibration()
{
    Calibrate(DCSC_CALIBRATE_WHITE);
}

void KxMeasDeviceDatacolor::Calibrate(int32_t kind)
{
    DeviceLock lock(DeviceMutex());
    if (DCSC_Calibrate(kind) != DCSC_OK)
        KX_THROW(KxErr::CalibrationFailed);
}

void KxMeasDeviceDatacolor::Measure(KxVectorData&)
{
    DeviceLock lock(DeviceMutex());
    if (mMode == kKxMeasModeSpot) {
        MeasureRemission();
    } else if (mMode == kKxMeasModeScan && mScanSupportEnabled) {
        ScanRemission();
    } else {
        // Scan mode with scanning switched off is as unsupported as any
        // other mode: the host must not fetch a stale result.
        KX_THROW(KxErr::IllegalMeasureMode);
    }
}

void KxMeasDeviceDatacolor::GetData(KxVectorData& data)
{
    DeviceLock lock(DeviceMutex());
    // Through the interface: the host's vector reads ours by its slots.
    data = static_cast<const KxVectorData&>(mResult);
}

void KxMeasDeviceDatacolor::MeasureRemission()
{
    DeviceLock lock(DeviceMutex());
    SetMode(kKxMeasModeSpot);
    mResult = MeasureXYZ(false);
}

void KxMeasDeviceDatacolor::ScanRemission()
{
    DeviceLock lock(DeviceMutex());
    SetMode(kKxMeasModeScan);
    const KxVector patch = MeasureXYZ(true);
    // Built aside, so that a failing step leaves the scan data as it was.
    KxMatrix scan(mScanData);
    scan.SetType(patch.GetType());
    scan.SetSize(3, mScanIndex + 1);
    scan.SetColVector(mScanIndex, patch);
    mScanData = scan;
    ++mScanIndex;
}

KxVector KxMeasDeviceDatacolor::MeasureXYZ(bool scanStep)
{
    DCSC_MeasureRecord record{};
    record.outputMode = DCSC_OUTPUT_XYZ_FLOAT;

    int32_t result = DCSC_SetOutputMode(DCSC_OUTPUT_XYZ_FLOAT);
    if (result != DCSC_OK && !scanStep)
        ThrowDriverError(KxErr::IllegalMeasurementData, result, __LINE__);
    result = DCSC_Measure(&record);
    if (result != DCSC_OK && !(scanStep && result == DCSC_WARN_MOTION))
        ThrowDriverError(KxErr::IllegalMeasurementData, result, __LINE__);
    return KxVector(3, kXYZType, static_cast<double>(record.X), static_cast<double>(record.Y),
                    static_cast<double>(record.Z));
}

// ---------------------------------------------------------------------------
// Strips

void KxMeasDeviceDatacolor::GetStripData(int index)
{
    DeviceLock lock(DeviceMutex());
    if (mMode != kKxMeasModeScan)
        return;
    if (index < mScanData.Width())
        mResult = mScanData.GetColVector(index);  // a negative index is IndexError
    else
        mResult = KxVector(0, 0, nullptr);
}

int KxMeasDeviceDatacolor::GetStripWidth()
{
    DeviceLock lock(DeviceMutex());
    return mStripWidth;
}

int KxMeasDeviceDatacolor::GetScanIndex()
{
    DeviceLock lock(DeviceMutex());
    return mScanIndex;
}

void KxMeasDeviceDatacolor::SetScanIndex(int index)
{
    DeviceLock lock(DeviceMutex());
    mScanIndex = index;
}

// ---------------------------------------------------------------------------
// Names and texts

KxString KxMeasDeviceDatacolor::GetDeviceName() const
{
    DeviceLock lock(DeviceMutex());
    return KxString(mDeviceType == kDeviceType1005 ? kName1005 : kNameSpyder);
}

KxString KxMeasDeviceDatacolor::GetErrorMessage(uint32_t code)
{
    DeviceLock lock(DeviceMutex());
    KxString message = GetDeviceName() + ": ";
    DCSC_WChar buffer[kErrorTextLength] = {};
    DCSC_GetErrorMessage(static_cast<int32_t>(code), buffer, kErrorTextLength);
    // Each character narrowed to its low byte, as the instrument's texts are
    // plain ASCII in practice.
    for (int32_t i = 0; i < kErrorTextLength && buffer[i] != 0; ++i)
        message += static_cast<char>(buffer[i] & 0xFFu);
    return message;
}

// ---------------------------------------------------------------------------
// Key-value protocol

void KxMeasDeviceDatacolor::ReadWrite(const char* key, const char* value, char* result,
                                      long resultSize)
{
    DeviceLock lock(DeviceMutex());
    RequireText(key);
    for (const KeyRow& row : kKeyRows) {
        if (std::strcmp(key, row.key) == 0) {
            (this->*row.handler)(value, result, resultSize);
            return;
        }
    }
    KxMeasDevice::ReadWrite(key, value, result, resultSize);
}

void KxMeasDeviceDatacolor::AnswerWhole(const KxString& answer, char* result, long resultSize)
{
    RequireText(result);
    RequireFits(answer, resultSize);
    CopyAnswer(answer.c_str(), result, resultSize);
}

void KxMeasDeviceDatacolor::AnswerSerialNumber(const char*, char* result, long resultSize)
{
    AnswerWhole(KxString::printf("%ld", static_cast<long>(mUnitID)), result, resultSize);
}

void KxMeasDeviceDatacolor::AnswerFirmwareVersion(const char*, char* result, long resultSize)
{
    AnswerWhole(KxString::printf("%ld", static_cast<long>(mFirmwareVersion)), result, resultSize);
}

void KxMeasDeviceDatacolor::AnswerTileID(const char*, char* result, long resultSize)
{
    AnswerWhole(KxString::printf("%ld", static_cast<long>(mTileID)), result, resultSize);
}

void KxMeasDeviceDatacolor::AnswerName(const char*, char* result, long resultSize)
{
    RequireRoom(resultSize, kNameResultSize);
    AnswerWhole(GetDeviceName(), result, resultSize);
}

void KxMeasDeviceDatacolor::AnswerSupportsMode(const char* value, char* result, long resultSize)
{
    RequireRoom(resultSize, 2);
    RequireText(value);  // a missing result is ArgErr as well, found by AnswerWhole
    const int32_t mode = ValueNumber(value);
    const bool supported =
        (mDeviceType == kDeviceType1005 && mode == kKxMeasModeSpot) ||
        (mDeviceType == kDeviceTypeSpyder && (mode == kKxMeasModeSpot || mode == kKxMeasModeScan));
    AnswerWhole(supported ? "1" : "0", result, resultSize);
}

void KxMeasDeviceDatacolor::AnswerNeedsWhiteCalibration(const char*, char* result, long resultSize)
{
    AnswerWhole("1", result, resultSize);
}

void KxMeasDeviceDatacolor::AnswerNeedsBlackCalibration(const char*, char* result, long resultSize)
{
    AnswerWhole("0", result, resultSize);
}

void KxMeasDeviceDatacolor::AnswerButton(const char*, char* result, long resultSize)
{
    RequireRoom(resultSize, kStatusResultSize);
    RequireText(result);
    // Read and reset in one exchange of exactly the status answered, so that
    // a press arriving meanwhile is never lost.
    int32_t status = gDCButtonStatus.load();
    KxString answer;
    do {
        answer = KxString::printf("%d", status);
        RequireFits(answer, resultSize);
    } while (!gDCButtonStatus.compare_exchange_weak(status, 0));
    CopyAnswer(answer.c_str(), result, resultSize);
}

void KxMeasDeviceDatacolor::AnswerMeasurementReady(const char*, char* result, long resultSize)
{
    RequireRoom(resultSize, kStatusResultSize);
    AnswerWhole(gDCMeasurementReady.load() ? "1" : "0", result, resultSize);
}

void KxMeasDeviceDatacolor::SelectStripData(const char* value, char*, long)
{
    RequireText(value);
    GetStripData(ValueNumber(value));
}

void KxMeasDeviceDatacolor::ClearStripData(const char*, char*, long)
{
    mScanData = KxMatrix(0, 0, 0);
    gDCMeasurementReady.store(false);
    mScanIndex = 0;
}

void KxMeasDeviceDatacolor::SetStripWidth(const char* value, char*, long)
{
    RequireText(value);
    mStripWidth = ValueNumber(value);
}

void KxMeasDeviceDatacolor::EnableScanSupport(const char* value, char*, long)
{
    RequireText(value);
    mScanSupportEnabled = ValueNumber(value) == 1;
}

void KxMeasDeviceDatacolor::AnswerScanSupportEnabled(const char*, char* result, long resultSize)
{
    AnswerWhole(mScanSupportEnabled ? "1" : "0", result, resultSize);
}

// ---------------------------------------------------------------------------
// Button call-backs

void CallbackSpot(int32_t status) noexcept
{
    gDCButtonStatus.store(status);
}

void CallbackScan(int32_t status) noexcept
{
    gDCButtonStatus.store(status);
    gDCMeasurementReady.store(false);
    try {
        {
            DeviceLock lock(DeviceMutex());
            KxMeasDeviceDatacolor* device = gDCDevicePtr;
            if (device == nullptr)
                return;
            if ((status & DCSC_BUTTON_END_SCAN) != 0) {
                gDCButtonStatus.store(1);
                const int32_t scanned = device->GetScanIndex();
                gDCMeasurementReady.store(scanned > 0);
                if (scanned > 0)
                    return;  // the scan is over
            }
            // Without a patch yet the ending press measures like any other.
            KxVector scratch(0, 0, nullptr);
            device->Measure(scratch);
        }
        KxSystem::Beep(0);
    } catch (...) {
        // The driver's thread must never see an exception; the error is the
        // last error already, and no sound tells the operator to press again.
    }
}
