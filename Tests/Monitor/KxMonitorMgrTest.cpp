/*
 * Checks how a monitor manager turns reported displays and EDID blocks into names, rectangles and
 * errors, then tries the EDID helpers and the XRandR provider directly. The fixture installs a
 * fake provider that refers to the fixture's FakeScreen, so a test describes its displays there
 * and reads results through Instance(). Displays must be set before Instance(), which reads the
 * list when it is out of date. Counters in FakeScreen show how often the manager went back to the
 * provider.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "KxColorGlobals.h"
#include "KxDisplayProvider.h"
#include "KxMonitorMgr.h"
#include "KxObject.h"
#include "KxString.h"
#include "KxTestSupport.h"

namespace {

using EDIDBlock = std::array<unsigned char, 128>;

// Makes the 128 bytes sum to a multiple of 256, so it has to run after the last change to the
// other bytes.
void SetChecksum(EDIDBlock& block)
{
    unsigned sum = 0;
    for (int i = 0; i < 127; ++i) sum += block[i];
    // With a sum of 1000 the remainder is 232 and the byte becomes 24, giving 1024. The outer
    // modulo turns 256 into 0 when the sum is already a multiple.
    block[127] = static_cast<unsigned char>((256 - sum % 256) % 256);
}

// A version 1.4 base block: a serial-number descriptor first, then the
// monitor-name descriptor when a name is given.
EDIDBlock MakeEDID(const char* name)
{
    EDIDBlock block{};
    const unsigned char header[8] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    std::memcpy(block.data(), header, sizeof header);
    block[8] = 0x10;  // maker code and product code
    block[9] = 0xAC;
    block[10] = 0x42;
    block[18] = 1;
    block[19] = 4;
    // Descriptors are 18 bytes long and start at 54, so the next one is at 72. Byte 3 holds the
    // type and the 13 text bytes start at byte 5.
    unsigned char* serial = block.data() + 54;
    serial[3] = 0xFF;
    std::memcpy(serial + 5, "SN12345\n     ", 13);
    if (name) {
        unsigned char* descriptor = block.data() + 72;
        descriptor[3] = 0xFC;
        // Spaces fill the field first, then the name and a newline go over them. "ZX-2710" has 7
        // characters, so its newline lands at descriptor byte 12. A 13-character name leaves no
        // room for one, and a longer name would run past the descriptor.
        std::memset(descriptor + 5, ' ', 13);
        const size_t n = std::strlen(name);
        std::memcpy(descriptor + 5, name, n);
        if (n < 13)
            descriptor[5 + n] = '\n';
    }
    SetChecksum(block);
    return block;
}

struct FakeDisplay {
    KxDisplayInfo info;
    int readStatus = 0;
    // Copied out even when readStatus reports a failure.
    EDIDBlock edid{};
};

// Lives in the fixture and is shared by reference, so a test can change it after the provider is
// installed and the next provider call sees the change.
struct FakeScreen {
    std::vector<FakeDisplay> displays;
    int listStatus = 0;
    int listCalls = 0;
    int readCalls = 0;
};

class FakeProvider : public KxDisplayProvider {
public:
    explicit FakeProvider(FakeScreen& screen) : mScreen(screen) {}

    int ListDisplays(KxArray<KxDisplayInfo>& displays, int max) override
    {
        ++mScreen.listCalls;
        displays.Clear();
        for (const FakeDisplay& d : mScreen.displays)
            if (displays.GetCount() < max)
                displays.AddBack(d.info);
        // The status is returned after the array is filled, so a failing call can still leave
        // displays in it.
        return mScreen.listStatus;
    }
    int ReadEDID(uint32_t displayId, unsigned char* buffer) override
    {
        ++mScreen.readCalls;
        for (const FakeDisplay& d : mScreen.displays) {
            if (d.info.displayId != displayId)
                continue;
            // The block is copied before the status is returned, which lets a test prove that the
            // manager goes by the status and not by plausible bytes.
            std::memcpy(buffer, d.edid.data(), 128);
            return d.readStatus;
        }
        return kNoConnection;
    }

private:
    FakeScreen& mScreen;
};

FakeDisplay Display(uint32_t id, double x, double y, double w, double h, int status,
                    const EDIDBlock& edid)
{
    FakeDisplay d;
    d.info.displayId = id;
    d.info.x = x;
    d.info.y = y;
    d.info.width = w;
    d.info.height = h;
    d.readStatus = status;
    d.edid = edid;
    return d;
}

using kxtest::ErrorCodeOf;

class KxMonitorMgrTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The setting is global, so it is put back to 0 before and after a test to keep tests
        // independent.
        KxGlobalData::SetInt("MonitorSimulation", 0);
        KxMonitorMgr::SetDisplayProvider(std::make_unique<FakeProvider>(mScreen));
    }
    void TearDown() override
    {
        // The provider refers to mScreen, so it is taken out here, before the fixture and its
        // mScreen are destroyed.
        KxMonitorMgr::SetDisplayProvider(nullptr);
        KxGlobalData::SetInt("MonitorSimulation", 0);
    }

    FakeScreen mScreen;
};

TEST_F(KxMonitorMgrTest, NamesAndEDIDFollowWhatCouldBeRead)
{
    EDIDBlock badChecksum = MakeEDID("ZX-2710");
    badChecksum[127] = static_cast<unsigned char>(badChecksum[127] + 1);
    // The checksum is recomputed after the header is damaged, so the header is the one thing wrong
    // with this block.
    EDIDBlock badHeader = MakeEDID("ZX-2710");
    badHeader[0] = 0x01;
    SetChecksum(badHeader);

    struct Case {
        const char* what;
        int status;
        EDIDBlock edid;
        const char* name;  // null: the fallback name
        bool read;
    };
    const Case cases[] = {
        {"name descriptor", 0, MakeEDID("ZX-2710"), "ZX-2710", true},
        {"13-character name", 0, MakeEDID("ABCDEFGHIJKLM"), "ABCDEFGHIJKLM", true},
        {"no name descriptor", 0, MakeEDID(nullptr), nullptr, true},
        {"bad checksum", 0, badChecksum, nullptr, false},
        {"bad header", 0, badHeader, nullptr, false},
        {"no EDID", KxDisplayProvider::kNoEDID, MakeEDID("ZX-2710"), nullptr, false},
    };
    // Distinct ids let ReadEDID find the right block for each case.
    uint32_t id = 100;
    for (const Case& c : cases)
        mScreen.displays.push_back(Display(id++, 0, 0, 640, 480, c.status, c.edid));

    KxMonitorMgr* mgr = KxMonitorMgr::Instance();
    ASSERT_EQ(mgr->GetCount(), static_cast<int>(std::size(cases)));
    for (int i = 0; i < mgr->GetCount(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        // The fallback number is the zero-based list index: the third case, without a name
        // descriptor, becomes "Monitor-2".
        const KxString fallback = KxString::printf("Monitor-%d", i);
        EXPECT_STREQ(mgr->GetMonitor(i).name.c_str(), c.name ? c.name : fallback.c_str());

        unsigned char buffer[256];
        // The 0xAB fill shows that GetEDID writes the full 256 bytes: the block or zeros in the
        // first half, and zeros in the second.
        std::memset(buffer, 0xAB, sizeof buffer);
        EXPECT_EQ(mgr->GetEDID(i, &buffer), c.read);
        const std::vector<unsigned char> zeros(128, 0);
        EXPECT_EQ(std::memcmp(buffer + 128, zeros.data(), 128), 0);
        if (c.read)
            EXPECT_EQ(std::memcmp(buffer, c.edid.data(), 128), 0);
        else
            EXPECT_EQ(std::memcmp(buffer, zeros.data(), 128), 0);
    }
}

TEST_F(KxMonitorMgrTest, BoundsAndMainDisplay)
{
    const EDIDBlock edid = MakeEDID("Left");
    mScreen.displays = {Display(7, 0, 0, 1920, 1080, 0, edid),
                        Display(9, 1920, 0, 1280, 1024, 0, edid),
                        Display(11, -1280.7, 10.9, 1280.9, 1024.2, 0, edid)};

    KxMonitorMgr* mgr = KxMonitorMgr::Instance();
    ASSERT_EQ(mgr->GetCount(), 3);
    struct Expected {
        int left, top, right, bottom;
        uint32_t id;
        bool main;
    };
    // Position and size are truncated toward zero before they are added. For the third display,
    // 10.9 and 1024.2 give 10 + 1024 = 1034, where truncating the sum would give 1035. Its left
    // edge, -1280.7, becomes -1280 and not -1281.
    const Expected expected[] = {{0, 0, 1920, 1080, 7, true},
                                 {1920, 0, 3200, 1024, 9, false},
                                 {-1280, 10, 0, 1034, 11, false}};
    for (int i = 0; i < 3; ++i) {
        KxRect r;
        mgr->GetRect(i, r);
        EXPECT_EQ(r.Left(), expected[i].left) << i;
        EXPECT_EQ(r.Top(), expected[i].top) << i;
        EXPECT_EQ(r.Right(), expected[i].right) << i;
        EXPECT_EQ(r.Bottom(), expected[i].bottom) << i;
        EXPECT_EQ(mgr->GetMonitor(i).displayId, expected[i].id) << i;
        EXPECT_EQ(mgr->GetMonitor(i).main, expected[i].main) << i;
    }
}

TEST_F(KxMonitorMgrTest, NoDisplaysGiveAnEmptyListAndIndexErrors)
{
    // The second pass reports a display together with a failure status, and the list must still
    // come out empty.
    for (int listStatus : {0, int{KxDisplayProvider::kNoDisplay}}) {
        mScreen.listStatus = listStatus;
        if (listStatus != 0)
            mScreen.displays = {Display(1, 0, 0, 800, 600, 0, MakeEDID("X"))};
        // A newly installed provider makes the next Instance() read the list again.
        KxMonitorMgr::SetDisplayProvider(std::make_unique<FakeProvider>(mScreen));
        KxMonitorMgr* mgr = KxMonitorMgr::Instance();
        EXPECT_EQ(mgr->GetCount(), 0) << listStatus;
        KxRect r;
        EXPECT_EQ(ErrorCodeOf([&] { mgr->GetRect(0, r); }), KxErr::IndexError);
        EXPECT_EQ(ErrorCodeOf([&] { mgr->GetEDID(0, nullptr); }), KxErr::IndexError);
    }
}

TEST_F(KxMonitorMgrTest, IndexOutsideTheListIsIndexError)
{
    mScreen.displays = {Display(1, 0, 0, 800, 600, 0, MakeEDID("X"))};
    KxMonitorMgr* mgr = KxMonitorMgr::Instance();
    KxRect r;
    // The valid index is 0, so these are the nearest values on either side. The null buffer is not
    // the cause of the error, since GetEDID accepts null for a valid index.
    for (int index : {-1, 1}) {
        EXPECT_EQ(ErrorCodeOf([&] { mgr->GetRect(index, r); }), KxErr::IndexError) << index;
        EXPECT_EQ(ErrorCodeOf([&] { mgr->GetEDID(index, nullptr); }), KxErr::IndexError) << index;
    }
}

TEST_F(KxMonitorMgrTest, FailedReadIsRetriedAndSuccessfulOneIsNot)
{
    mScreen.displays = {Display(1, 0, 0, 800, 600, KxDisplayProvider::kNoEDID, MakeEDID("Late"))};
    KxMonitorMgr* mgr = KxMonitorMgr::Instance();
    // Building the list already reads the EDID once, to get the name.
    EXPECT_EQ(mScreen.readCalls, 1);
    EXPECT_FALSE(mgr->GetEDID(0, nullptr));
    EXPECT_EQ(mScreen.readCalls, 2);

    mScreen.displays[0].readStatus = 0;
    EXPECT_TRUE(mgr->GetEDID(0, nullptr));
    // The late read also replaces the fallback name given when the list was built.
    EXPECT_STREQ(mgr->GetMonitor(0).name.c_str(), "Late");
    EXPECT_TRUE(mgr->GetEDID(0, nullptr));
    EXPECT_EQ(mScreen.readCalls, 3);
}

TEST_F(KxMonitorMgrTest, SwitchingSimulationRebuildsTheListOnce)
{
    mScreen.displays = {Display(1, 0, 0, 800, 600, 0, MakeEDID("X"))};
    KxMonitorMgr::Instance();
    KxMonitorMgr::Instance();
    EXPECT_EQ(mScreen.listCalls, 1);

    // The change is noticed at the next Instance() call, and the call after that reuses the new
    // list.
    KxGlobalData::SetInt("MonitorSimulation", 1);
    KxMonitorMgr::Instance();
    KxMonitorMgr::Instance();
    EXPECT_EQ(mScreen.listCalls, 2);

    KxGlobalData::SetInt("MonitorSimulation", 0);
    KxMonitorMgr::Instance();
    EXPECT_EQ(mScreen.listCalls, 3);
}

TEST(KxEDIDTest, DumpCoversAll256Bytes)
{
    unsigned char edid[256];
    KxInitEDID(edid);
    const EDIDBlock block = MakeEDID("ZX-2710");
    // Fills the first half only; the second keeps what KxInitEDID put there, which the 0xf0 row
    // below expects to be zeros.
    std::memcpy(edid, block.data(), block.size());
    unsigned char copy[256];
    KxCopyEDID(copy, edid);
    EXPECT_EQ(std::memcmp(copy, edid, 256), 0);

    const KxString dump = KxGetEDIDDump(copy);
    const std::string text = dump.c_str();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(text.rfind("0x00: 00FFFFFF FFFFFF00 10AC42", 0), 0u) << text;
    EXPECT_NE(text.find("\n0xf0: 00000000 00000000 00000000 00000000"), std::string::npos) << text;
    // Counting starts at 1 because the last row has no newline: 256 bytes at 16 a row give 16 rows
    // and 15 newlines.
    size_t lines = 1;
    for (char c : text) lines += c == '\n';
    EXPECT_EQ(lines, 16u);
}

// The X server's own displays, when there is one (Xvfb in the test run).
TEST(KxXRandRDisplayProviderTest, ListsTheScreenOfARunningServer)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X server";
    KxXRandRDisplayProvider provider;
    KxArray<KxDisplayInfo> displays;
    ASSERT_EQ(provider.ListDisplays(displays, 10), 0);
    ASSERT_GE(displays.GetCount(), 1);
    EXPECT_GT(displays[0].width, 0);
    EXPECT_GT(displays[0].height, 0);

    unsigned char block[128];
    std::memset(block, 0xAB, sizeof block);
    if (provider.ReadEDID(displays[0].displayId, block) != 0) {
        // A failed read has to clear the block, so none of the 0xAB fill may remain.
        for (unsigned char b : block) ASSERT_EQ(b, 0);
    }
}

}  // namespace
