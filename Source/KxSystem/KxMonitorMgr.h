// The list of the displays attached to the computer, with their bounds on
// the desktop and their EDID (the display's identification block), used to
// place windows on a chosen display. Built once; read on the user-interface
// thread only.
#ifndef KXMONITORMGR_H
#define KXMONITORMGR_H

#include <cstdint>
#include <memory>

#include "KxArray.h"
#include "KxFileName.h"
#include "KxRect.h"
#include "KxString.h"

class KxDisplayProvider;

// Present while the "MonitorSimulation" setting is on; nothing reads it yet.
struct KxMonitorSimulation {
    KxString name;
    int32_t value = -1;
};

class KxMonitorMgr {
public:
    struct Monitor {
        uint32_t displayId = 0;
        KxRect bounds;
        KxString name;      // product name, else "Monitor-<index>"
        bool main = false;  // the first display of the platform's list
        KxFileSpec file;    // unused
        int32_t reserved1 = 0;
        int32_t reserved2 = 0;
        unsigned char edid[256] = {};  // as read, zero-filled beyond
        bool edidRead = false;
        int32_t reserved3 = -1;
    };

    // The manager, built on first use; the list is built again when the
    // "MonitorSimulation" setting has changed since the last call.
    static KxMonitorMgr* Instance();
    // Replaces the source of display information (null: the platform's);
    // the list is built again on the next Instance().
    static void SetDisplayProvider(std::unique_ptr<KxDisplayProvider> provider);

    int GetCount() const;
    // Error 7 (IndexError) for an index outside the list.
    void GetRect(int index, KxRect& bounds) const;
    const Monitor& GetMonitor(int index) const;
    // Whether the display's EDID has been read (tried again when it has not);
    // copies it into edid when one is given. Error 7 outside the list.
    bool GetEDID(int index, unsigned char (*edid)[256]);

    void EnableSimulation(bool on);
    void Init();
    void AddMonitorInfo(const KxString& name, const KxRect& bounds, unsigned long displayId,
                        bool main);

    ~KxMonitorMgr();

private:
    KxMonitorMgr() = default;
    KxMonitorMgr(const KxMonitorMgr&) = delete;
    KxMonitorMgr& operator=(const KxMonitorMgr&) = delete;

    void CheckIndex(int index, int line) const;
    void ReadEDID(int index);

    KxArray<Monitor> mMonitors;
    KxMonitorSimulation* mSimulation = nullptr;
};

void KxInitEDID(unsigned char edid[256]);
void KxCopyEDID(unsigned char destination[256], const unsigned char source[256]);
// Hexadecimal dump of all 256 bytes, 16 a line.
KxString KxGetEDIDDump(const unsigned char edid[256]);

// Whether the 128-byte base block starts with the EDID header and its bytes
// sum to 0 modulo 256.
bool KxIsValidEDID(const unsigned char* block);
// The text of the base block's monitor-name descriptor (tag 0xFC), trailing
// padding removed; empty when there is none.
KxString KxGetEDIDProductName(const unsigned char* block);

#endif
