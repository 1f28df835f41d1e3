/*
 * Keeps one shared list of up to ten displays, with their bounds, names and EDID. Instance() is
 * the way in: it applies the simulation setting, then runs Init() if the built flag is clear.
 * Init() asks the provider for the displays, adds an entry for each and reads its EDID through
 * GetEDID(), which may replace the placeholder name. SetDisplayProvider() and a change of
 * simulation only clear the flag, so the old entries stay until the next Instance().
 */
#include "KxMonitorMgr.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "KxColorGlobals.h"
#include "KxDebug.h"
#include "KxDisplayProvider.h"
#include "KxObject.h"
#include "KxStringTools.h"

namespace {

constexpr int kEDIDSize = 256;
constexpr int kEDIDBlockSize = 128;
constexpr int kMaxDisplays = 10;

KxMonitorMgr* gMonitorMgr = nullptr;
bool gMonitorListBuilt = false;
std::unique_ptr<KxDisplayProvider>& Provider()
{
    static std::unique_ptr<KxDisplayProvider> provider;
    // Created on demand, so a null passed to SetDisplayProvider() brings back the XRandR provider
    // at the next use.
    if (!provider)
        provider = std::make_unique<KxXRandRDisplayProvider>();
    return provider;
}

// Truncation toward zero; NaN and values beyond the int range cannot come
// from a real display and are kept out of the undefined cast.
int32_t TruncateCoordinate(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// Position and size are truncated separately before they are added: x 10.6 and width 100.6 give a
// right edge of 10 + 100 = 110, not 111.
KxRect BoundsOf(const KxDisplayInfo& display)
{
    const int32_t x = TruncateCoordinate(display.x);
    const int32_t y = TruncateCoordinate(display.y);
    // Sums wrap as 32-bit values rather than overflow.
    const auto edge = [](int32_t origin, double size) {
        return static_cast<int32_t>(static_cast<uint32_t>(origin) +
                                    static_cast<uint32_t>(TruncateCoordinate(size)));
    };
    return KxRect(x, y, edge(x, display.width), edge(y, display.height));
}

}  // namespace

KxMonitorMgr* KxMonitorMgr::Instance()
{
    if (!gMonitorMgr)
        gMonitorMgr = new KxMonitorMgr;
    // Must come before the flag is tested, because a changed setting clears the flag.
    gMonitorMgr->EnableSimulation(KxGlobalData::GetBool("MonitorSimulation", false, true));
    if (!gMonitorListBuilt) {
        gMonitorMgr->Init();
        // Set only after Init() returns: if it throws, the next call builds the list again.
        gMonitorListBuilt = true;
    }
    return gMonitorMgr;
}

void KxMonitorMgr::SetDisplayProvider(std::unique_ptr<KxDisplayProvider> provider)
{
    Provider() = std::move(provider);
    gMonitorListBuilt = false;
}

KxMonitorMgr::~KxMonitorMgr()
{
    delete mSimulation;
}

void KxMonitorMgr::EnableSimulation(bool on)
{
    // Acts only on a change of state, so Instance() can call this every time without forcing a
    // rebuild.
    if (on && !mSimulation) {
        mSimulation = new KxMonitorSimulation;
        gMonitorListBuilt = false;
    } else if (!on && mSimulation) {
        delete mSimulation;
        mSimulation = nullptr;
        gMonitorListBuilt = false;
    }
}

void KxMonitorMgr::Init()
{
    mMonitors.Clear();
    KxArray<KxDisplayInfo> displays;
    // A failed listing leaves the list empty; as Init() still returns normally, Instance() counts
    // it as built.
    if (Provider()->ListDisplays(displays, kMaxDisplays) != 0)
        return;
    // Bounds the loop even if the provider delivers more entries than it was asked for.
    const int count = displays.GetCount() < kMaxDisplays ? displays.GetCount() : kMaxDisplays;
    for (int i = 0; i < count; ++i) {
        // The product name comes from the EDID once it has been read.
        AddMonitorInfo(KxString::printf("Monitor-%d", i), BoundsOf(displays[i]),
                       displays[i].displayId, i == 0);
        // Index i is the entry just added, since the list was cleared first. The null buffer means
        // only the stored EDID and name are wanted.
        GetEDID(i, nullptr);
    }
}

void KxMonitorMgr::AddMonitorInfo(const KxString& name, const KxRect& bounds,
                                  unsigned long displayId, bool main)
{
    Monitor monitor;
    monitor.displayId = static_cast<uint32_t>(displayId);
    monitor.bounds = bounds;
    monitor.name = name;
    monitor.main = main;
    mMonitors.AddBack(monitor);
}

int KxMonitorMgr::GetCount() const
{
    return mMonitors.GetCount();
}

// Takes the caller's line so that the error points to the method that was given the bad index.
void KxMonitorMgr::CheckIndex(int index, int line) const
{
    if (index < 0 || index >= mMonitors.GetCount())
        throw KxError(KxErr::IndexError, nullptr, __FILE__, line, 0);
}

void KxMonitorMgr::GetRect(int index, KxRect& bounds) const
{
    CheckIndex(index, __LINE__);
    bounds = mMonitors[index].bounds;
}

const KxMonitorMgr::Monitor& KxMonitorMgr::GetMonitor(int index) const
{
    CheckIndex(index, __LINE__);
    return mMonitors[index];
}

// One attempt to read the display's EDID; a block that does not pass its
// header and checksum test counts as not read, so the next call tries again.
void KxMonitorMgr::ReadEDID(int index)
{
    try {
        // Zeroed first, so whatever the provider does not fill stays zero.
        unsigned char block[kEDIDSize] = {};
        if (Provider()->ReadEDID(mMonitors[index].displayId, block) != 0 || !KxIsValidEDID(block))
            return;
        Monitor& monitor = mMonitors[index];
        KxCopyEDID(monitor.edid, block);  // bytes 128 to 255 stay zero
        // Set before the name is looked up: a display without a name descriptor still counts as
        // read and keeps "Monitor-<index>".
        monitor.edidRead = true;
        const KxString name = KxGetEDIDProductName(block);
        if (!name.isEmpty())
            monitor.name = name;
    } catch (...) {
        // The attempt ends; the display keeps its unread EDID.
    }
}

bool KxMonitorMgr::GetEDID(int index, unsigned char (*edid)[256])
{
    CheckIndex(index, __LINE__);
    // A successful read is kept, so the provider is asked again only while none has succeeded.
    if (!mMonitors[index].edidRead)
        ReadEDID(index);
    const Monitor& monitor = mMonitors[index];
    if (edid) {
        KxInitEDID(*edid);
        // Copied even when nothing was read; the caller then gets 256 zeros and false.
        KxCopyEDID(*edid, monitor.edid);
        KxDebugPrintfImpl(kKxDebugMonitor, "MonitorMgr::GetEDID() for monitor index '%d'", index);
        // The format below indents the first line of the dump, this replacement the following
        // ones.
        const KxString dump = KxGetEDIDDump(monitor.edid).replace("\n", "\n\t", false);
        KxDebugPrintfImpl(kKxDebugMonitorVerbose, "\t%s", dump.c_str());
    } else {
        KxDebugPrintfImpl(kKxDebugMonitor,
                          "MonitorMgr::GetEDID() for monitor index '%d' called with NULL buffer",
                          index);
    }
    return monitor.edidRead;
}

void KxInitEDID(unsigned char edid[256])
{
    std::memset(edid, 0, kEDIDSize);
}

void KxCopyEDID(unsigned char destination[256], const unsigned char source[256])
{
    // memmove allows source and destination to overlap.
    std::memmove(destination, source, kEDIDSize);
}

KxString KxGetEDIDDump(const unsigned char edid[256])
{
    return KxStringTools::DumpMemory(edid, kEDIDSize);
}

bool KxIsValidEDID(const unsigned char* block)
{
    static const unsigned char kHeader[8] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    if (std::memcmp(block, kHeader, sizeof kHeader) != 0)
        return false;
    unsigned sum = 0;
    // Covers the base block only, its last byte being the checksum: if the first 127 bytes sum to
    // 0x5A3, that byte must be 0x5D to reach 0x600.
    for (int i = 0; i < kEDIDBlockSize; ++i) sum += block[i];
    return (sum & 0xFF) == 0;
}

KxString KxGetEDIDProductName(const unsigned char* block)
{
    // Four 18-byte descriptors; a display descriptor starts with three zero
    // bytes and its tag, and holds up to 13 characters ended by a line feed.
    for (int offset = 54; offset < 126; offset += 18) {
        const unsigned char* descriptor = block + offset;
        if (descriptor[0] != 0 || descriptor[1] != 0 || descriptor[2] != 0 || descriptor[3] != 0xFC)
            continue;
        KxString name;
        // Text starts at byte 5, after the tag and one more byte that is skipped; a name of 13
        // characters has no line feed and ends with the descriptor.
        for (int i = 5; i < 18 && descriptor[i] != '\n'; ++i) {
            if (descriptor[i] >= 0x20 && descriptor[i] < 0x7F)
                name += static_cast<char>(descriptor[i]);
        }
        // The first name descriptor decides, even if its text turns out empty.
        return name.strip(" ", false, true);
    }
    return KxString();
}
