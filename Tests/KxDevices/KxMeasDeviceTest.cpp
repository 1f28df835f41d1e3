// The measuring-device interface: the base keys of ReadWrite as the plug-in's
// device answers them, the last error's text, and Delete().

#include <string>

#include "HuecatchTestSupport.h"

namespace huecatch_test {
namespace {

using MeasDeviceTest = PluginTest;

// A known key is refused unless it gets a buffer with room for its text and the closing NUL. The
// unknown keys here raise no error at all, not even with a size of -5 or without a buffer.
TEST_F(MeasDeviceTest, BaseKeysAnswerConstantsOrArgErr)
{
    // "23397" has five characters and so needs 6 bytes: size 5 gives ArgErr, size 6 the text. In
    // the same way "0" needs 2. A size of 64 does not make up for a missing buffer.
    ExpectKeys(*MakeDevice(),
               {
                   {"Version", nullptr, 5, true, KxErr::ArgErr, nullptr},
                   {"Version", nullptr, 6, true, KxErr::NoErr, "23397"},
                   {"Version", nullptr, 6, false, KxErr::ArgErr, nullptr},
                   {"Lumimeter", nullptr, 1, true, KxErr::ArgErr, nullptr},
                   {"Lumimeter", nullptr, 2, true, KxErr::NoErr, "0"},
                   {"SupportsDeviceCalibrations", nullptr, 0, true, KxErr::ArgErr, nullptr},
                   {"SupportsDeviceCalibrations", nullptr, 2, true, KxErr::NoErr, "0"},
                   {"SupportsMeasurementConditions", nullptr, 1, true, KxErr::ArgErr, nullptr},
                   {"SupportsMeasurementConditions", nullptr, 2, true, KxErr::NoErr, "0"},
                   {"SupportsMeasurementConditions", nullptr, 64, false, KxErr::ArgErr, nullptr},
                   // Unknown keys (compared case-sensitively) answer the empty text.
                   {"version", nullptr, 8, true, KxErr::NoErr, ""},
                   {"NoSuchKey", nullptr, 1, true, KxErr::NoErr, ""},
                   {"NoSuchKey", nullptr, 0, true, KxErr::NoErr, nullptr},
                   {"NoSuchKey", nullptr, -5, true, KxErr::NoErr, nullptr},
                   {"NoSuchKey", nullptr, 0, false, KxErr::NoErr, nullptr},
               });
}

// Unlike Version, LastError shortens its text to fit a small buffer instead of refusing it. A read
// that writes anything, even just the NUL, uses the error up, so the part that was cut off cannot
// be fetched afterwards.
TEST_F(MeasDeviceTest, LastErrorIsCutToTheBufferAndClearedOnceRead)
{
    Device device = MakeDevice();
    // The whole text is taken from the device, since only its start is fixed here. The last case
    // compares against it, which relies on the same SetPort call giving the same text each time.
    const std::string full = [&] {
        EXPECT_EQ(ErrorOf([&] { device->SetPort(1); }), KxErr::UndefProc);
        return Read(*device, "LastError");
    }();
    // With position 0, rfind can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(full.rfind("Error=1 (UndefProc, ", 0), 0u) << full;

    struct Case {
        const char* what;
        long resultSize;
        bool withBuffer;
        uint32_t error;
        bool writes;
        std::string answer;
        const char* nextRead;  // prefix of what the following read answers
    };
    const Case cases[] = {
        // Error 3 replaces the error it was asked for.
        {"no buffer", 8, false, KxErr::ArgErr, false, "", "Error=3 (ArgErr, "},
        // Nothing written, nothing cleared: the error waits for a buffer.
        {"no room at all", 0, true, KxErr::NoErr, false, "", "Error=1 (UndefProc, "},
        {"room for the NUL only", 1, true, KxErr::NoErr, true, "", "No Error"},
        {"seven bytes and the NUL", 8, true, KxErr::NoErr, true, "Error=1", "No Error"},
        {"all of it", 256, true, KxErr::NoErr, true, full, "No Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Raised anew in each round, because the second read below has used up whatever the
        // previous round left.
        EXPECT_EQ(ErrorOf([&] { device->SetPort(1); }), KxErr::UndefProc);
        const Answer answer = Ask(*device, "LastError", nullptr, c.resultSize, c.withBuffer);
        EXPECT_EQ(answer.error, c.error);
        EXPECT_TRUE(answer.guardIntact);
        EXPECT_EQ(answer.written, c.writes);
        EXPECT_EQ(answer.text, c.answer);
        const std::string next = Read(*device, "LastError");
        EXPECT_EQ(next.rfind(c.nextRead, 0), 0u) << next;
    }
    EXPECT_EQ(Read(*device, "LastError"), "No Error");
}

// A device of the host's own build of the interface, whose Close fails.
class FailingCloseDevice : public KxMeasDevice {
public:
    // The counter belongs to the caller and must outlive the device, as it is read after the
    // device is gone.
    explicit FailingCloseDevice(int* destroyed) : mDestroyed(destroyed) {}
    ~FailingCloseDevice() override { ++*mDestroyed; }

    int GetPort() override { return 0; }
    void Open() override {}
    void Close() override { throw KxError(KxErr::IOErr, "close failed", __FILE__, __LINE__); }
    void SetMode(Modes) override {}
    Modes GetMode() override { return kKxMeasModeSpot; }
    void BlackCalibration() override {}
    void WhiteCalibration() override {}
    void Measure(KxVectorData&) override {}
    void GetData(KxVectorData&) override {}
    void SetPort() override {}
    void GetStripData(int) override {}
    int GetStripWidth() override { return 0; }
    int GetScanIndex() override { return 0; }
    void SetScanIndex(int) override {}
    KxString GetDeviceName() const override { return KxString("failing"); }
    void MeasureRemission() override {}
    void ScanRemission() override {}
    KxString GetErrorMessage(uint32_t) override { return KxString(); }

private:
    int* mDestroyed;
};

// Delete has to keep the exception from Close to itself and still run the destructor: an escaping
// KxError would fail the test, and a skipped destructor would leave the count at 0.
TEST(MeasDeviceDeleteTest, DeleteDestroysEvenWhenCloseFails)
{
    int destroyed = 0;
    KxMeasDevice::Delete(new FailingCloseDevice(&destroyed));
    EXPECT_EQ(destroyed, 1);
    // Null is accepted and destroys nothing, so the count stays at 1.
    KxMeasDevice::Delete(nullptr);
    EXPECT_EQ(destroyed, 1);
}

}  // namespace
}  // namespace huecatch_test
