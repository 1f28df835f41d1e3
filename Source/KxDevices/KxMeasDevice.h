// KxMeasDevice: the measuring-device interface through which the application
// library drives the instruments of a device plug-in. The host only ever sees
// this class: it calls the virtual operations by their position in the
// virtual table, so the declaration order below is part of the interface
// between separately built modules and must never change.
#ifndef KXMEASDEVICE_H
#define KXMEASDEVICE_H

#include <cstdint>

#include "KxString.h"

class KxVectorData;

class KxMeasDevice {
public:
    // The measuring mode; other device classes may use further values.
    enum Modes : int32_t {
        kKxMeasModeSpot = 1,  // one spot measurement, one XYZ vector
        kKxMeasModeScan = 5,  // strip scan, one XYZ column per patch
    };

    // The deleter every module registers: closes and destroys the object;
    // a null object is ignored.
    static void Delete(void* object);

    // --- slots 0 to 11 ---
    // Closes (any error of Close() is dropped), then destroys the object.
    virtual void Delete();
    // Not supported: UndefProc.
    virtual void SetPort(int port);
    virtual int GetPort() = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual void SetMode(Modes mode) = 0;
    virtual Modes GetMode() = 0;
    virtual void BlackCalibration() = 0;
    virtual void WhiteCalibration() = 0;
    virtual void Measure(KxVectorData& data) = 0;
    virtual void GetData(KxVectorData& data) = 0;
    // The key-value protocol: the keys every device answers (see the .cpp).
    // An answer and its NUL are never written beyond resultSize bytes.
    virtual void ReadWrite(const char* key, const char* value, char* result, long resultSize);

    // --- slots 12 and 13 ---
    virtual ~KxMeasDevice();

    // --- slots 14 to 22 ---
    virtual void SetPort() = 0;
    virtual void GetStripData(int index) = 0;
    virtual int GetStripWidth() = 0;
    virtual int GetScanIndex() = 0;
    virtual void SetScanIndex(int index) = 0;
    virtual KxString GetDeviceName() const = 0;
    virtual void MeasureRemission() = 0;
    virtual void ScanRemission() = 0;
    virtual KxString GetErrorMessage(uint32_t code) = 0;

protected:
    KxMeasDevice() = default;
    KxMeasDevice(const KxMeasDevice&) = delete;
    KxMeasDevice& operator=(const KxMeasDevice&) = delete;

    // Copies text into result, cut to resultSize - 1 bytes and terminated;
    // writes nothing at all when result is null or resultSize is below 1.
    static void CopyAnswer(const char* text, char* result, long resultSize);
};

#endif
