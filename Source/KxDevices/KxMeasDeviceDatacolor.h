// KxMeasDeviceDatacolor: the Datacolor instruments ("datacolor 1005" and
// "Spyder3Print SR") through the instrument driver dcscdrv. It connects and
// identifies the instrument, calibrates, measures spots as XYZ vectors, scans
// strips patch by patch on the instrument's button and answers the
// key-value queries of ReadWrite.
//
// Threads: the driver may call the button call-backs on a thread of its own.
// Every operation of every device object, the destructors and the scan
// call-back run under one process-wide recursive mutex; the button status and
// the scan-ready flag are atomic.
#ifndef KXMEASDEVICEDATACOLOR_H
#define KXMEASDEVICEDATACOLOR_H

#include <cstdint>

#include "KxMatrix.h"
#include "KxMeasDevice.h"
#include "KxPlugin.h"
#include "KxVector.h"

class KxMeasDeviceDatacolor : public KxMeasDevice {
public:
    KxMeasDeviceDatacolor();
    ~KxMeasDeviceDatacolor() override;

    // The module factory: a new device as a KxMeasDevice* (the argument is
    // not used).
    static void* New(long);
    // Announces "datacolor 1005" and "Spyder3Print SR"; null does nothing.
    static void RegisterModule(RegisterModuleCallback callback);

    int GetPort() override;
    void Open() override;
    void Close() override;
    void SetMode(Modes mode) override;
    Modes GetMode() override;
    void BlackCalibration() override;
    void WhiteCalibration() override;
    void Measure(KxVectorData& data) override;
    void GetData(KxVectorData& data) override;
    void ReadWrite(const char* key, const char* value, char* result, long resultSize) override;

    void SetPort() override;
    void GetStripData(int index) override;
    int GetStripWidth() override;
    int GetScanIndex() override;
    void SetScanIndex(int index) override;
    KxString GetDeviceName() const override;
    void MeasureRemission() override;
    void ScanRemission() override;
    KxString GetErrorMessage(uint32_t code) override;

    // Scan mode allowed, for every device object of the process.
    static bool mScanSupportEnabled;

private:
    using KeyHandler = void (KxMeasDeviceDatacolor::*)(const char* value, char* result,
                                                       long resultSize);
    struct KeyRow {
        const char* key;
        KeyHandler handler;
    };
    static const KeyRow kKeyRows[];

    void ReadIdentity();
    void Calibrate(int32_t kind);
    // One driver measurement as an XYZ vector; a scan step accepts the
    // motion warning and does not check the output mode.
    KxVector MeasureXYZ(bool scanStep);
    [[noreturn]] void ThrowDriverError(uint32_t code, int32_t result, int line);
    // ArgErr without a result buffer, BufferTooSmall unless the answer and its NUL
    // fit whole; otherwise writes the answer.
    static void AnswerWhole(const KxString& answer, char* result, long resultSize);

    void AnswerSerialNumber(const char* value, char* result, long resultSize);
    void AnswerFirmwareVersion(const char* value, char* result, long resultSize);
    void AnswerTileID(const char* value, char* result, long resultSize);
    void AnswerName(const char* value, char* result, long resultSize);
    void AnswerSupportsMode(const char* value, char* result, long resultSize);
    void AnswerNeedsWhiteCalibration(const char* value, char* result, long resultSize);
    void AnswerNeedsBlackCalibration(const char* value, char* result, long resultSize);
    void AnswerButton(const char* value, char* result, long resultSize);
    void AnswerMeasurementReady(const char* value, char* result, long resultSize);
    void SelectStripData(const char* value, char* result, long resultSize);
    void ClearStripData(const char* value, char* result, long resultSize);
    void SetStripWidth(const char* value, char* result, long resultSize);
    void EnableScanSupport(const char* value, char* result, long resultSize);
    void AnswerScanSupportEnabled(const char* value, char* result, long resultSize);

    KxVector mResult;
    KxMatrix mScanData;  // 3 rows (X, Y, Z), one column per scanned patch
    int32_t mScanIndex;  // patches scanned; -1 until the first Open
    int32_t mStripWidth;
    bool mConnected;
    int32_t mUnitID;
    int32_t mTileID;
    int32_t mFirmwareVersion;
    int32_t mDeviceType;  // 1 "datacolor 1005", 2 "Spyder3Print SR", 0 while unknown
    Modes mMode;
};

// The driver's button call-backs. Spot mode stores the status for the key
// "Button"; scan mode measures the next patch of the device that installed
// it, or ends the scan on a status with bit 0x80. Neither lets an exception
// reach the driver.
void CallbackSpot(int32_t status) noexcept;
void CallbackScan(int32_t status) noexcept;

#endif
