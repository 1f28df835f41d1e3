// Where the monitor manager learns which displays are attached: an abstract
// source (tests feed their own) and the X11 one, which lists the displays
// with XRandR and reads their EDID from the output's "EDID" property or from
// the kernel's DRM connector. No X11 header is needed to use either.
#ifndef KXDISPLAYPROVIDER_H
#define KXDISPLAYPROVIDER_H

#include <cstdint>

#include "KxArray.h"

// One active display as the platform reports it.
struct KxDisplayInfo {
    uint32_t displayId = 0;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

class KxDisplayProvider {
public:
    virtual ~KxDisplayProvider();

    // The active displays, the main display first, at most max of them.
    // Returns a platform status: 0 on success.
    virtual int ListDisplays(KxArray<KxDisplayInfo>& displays, int max) = 0;
    // Reads the 128-byte base block of the display's EDID into buffer, or
    // fills it with 128 zero bytes when it cannot. Returns a platform status:
    // 0 on success, kNoConnection when the display is unknown.
    virtual int ReadEDID(uint32_t displayId, unsigned char* buffer) = 0;

    enum { kNoConnection = -43, kNoDisplay = -1, kNoEDID = -2 };
};

// XRandR on the X server named by DISPLAY. Every call opens its own
// connection, so displays attached since the last call are seen.
class KxXRandRDisplayProvider : public KxDisplayProvider {
public:
    int ListDisplays(KxArray<KxDisplayInfo>& displays, int max) override;
    int ReadEDID(uint32_t displayId, unsigned char* buffer) override;
};

#endif
