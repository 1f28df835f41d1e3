// The plug-in's entry points: module registration, the adoption of the host's
// debug output, and the boundary between the plug-in's core and the host's
// (errors caught as the host's KxError, separate last errors).

#include <string>
#include <vector>

#include "HuecatchTestSupport.h"
#include "KxIO/KxCaptureStream.h"
#include "KxIO/KxStderrCapture.h"
#include "KxStdStream.h"

namespace huecatch_test {
namespace {

// The host's own debug stream: remembers what the plug-in writes into it.
using RecordingStream = KxCaptureStream;

using PluginEntryTest = PluginTest;

TEST_F(PluginEntryTest, RegistersBothModulesInOrderAtEveryCall)
{
    Announced().clear();
    sdk->RegisterModules(nullptr);  // nothing to call, nothing called
    sdk->RegisterModules(&RecordModule);
    sdk->RegisterModules(&RecordModule);

    const std::vector<Module> modules = Announced();
    ASSERT_EQ(modules.size(), 4u);
    const char* const names[] = {"datacolor 1005", "Spyder3Print SR"};
    for (size_t i = 0; i < modules.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(modules[i].name, names[i % 2]);
        EXPECT_EQ(modules[i].typeName, "KxMeasDevice");
        EXPECT_EQ(modules[i].factory, modules[0].factory);
        EXPECT_EQ(modules[i].deleter, modules[0].deleter);
    }
    modules[0].deleter(nullptr);  // ignored
}

TEST_F(PluginEntryTest, FactoryMakesIndependentDevicesThatOutliveUnregistering)
{
    Device first = MakeDevice(0);
    Device second = MakeDevice(-77);
    ASSERT_NE(first.get(), second.get());
    sdk->UnRegisterModules();

    Write(*first, "StripWidth", "12");
    for (KxMeasDevice* device : {first.get(), second.get()}) {
        EXPECT_EQ(Read(*device, "Name", 50), "datacolor 1005");
        EXPECT_EQ(device->GetScanIndex(), -1);
        EXPECT_EQ(device->GetMode(), KxMeasDevice::kKxMeasModeSpot);
        EXPECT_EQ(device->GetPort(), 1);
    }
    EXPECT_EQ(first->GetStripWidth(), 12);
    EXPECT_EQ(second->GetStripWidth(), 0);
}

// Each step hands the plug-in a record and then makes it raise an error,
// whose line goes to the debug output in use.
TEST_F(PluginEntryTest, InitPluginAdoptsTheHostsDebugStream)
{
    RecordingStream* stream = new RecordingStream;  // the host's reference
    ApplicationStruct withStream{0xAAAAAAAAu, 0x55555555u, stream};
    ApplicationStruct withoutStream{0xAAAAAAAAu, 0x55555555u, nullptr};

    struct Step {
        const char* what;
        ApplicationStruct* record;
        bool handOverReference;  // the host adds the reference the plug-in takes
        int refCountAfter;
        bool lineInStream;  // else on standard error
    };
    const Step steps[] = {
        {"adopt the stream", &withStream, true, 2, true},
        {"the same stream again", &withStream, false, 2, true},
        {"no record", nullptr, false, 2, true},
        {"a record without stream", &withoutStream, false, 1, false},
    };

    Device device = MakeDevice();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.handOverReference)
            stream->NewRef();
        sdk->InitPlugin(step.record);
        EXPECT_EQ(stream->RefCount(), step.refCountAfter);

        stream->text.clear();
        KxStderrCapture capture;
        EXPECT_EQ(ErrorOf([&] { device->SetPort(3); }), KxErr::UndefProc);
        const std::string onStderr = capture.Text();
        const std::string& expectedIn = step.lineInStream ? stream->text : onStderr;
        const std::string& expectedOut = step.lineInStream ? onStderr : stream->text;
        EXPECT_NE(expectedIn.find("Error: 1"), std::string::npos) << expectedIn;
        EXPECT_EQ(expectedOut.find("Error: 1"), std::string::npos) << expectedOut;
    }
    stream->Delete();
}

// The plug-in's errors reach the host as the host's KxError, whatever the
// operation that raised them.
TEST_F(PluginEntryTest, ErrorsOfThePluginAreCaughtAsKxError)
{
    Device device = OpenDevice();
    struct Case {
        const char* what;
        void (*call)(KxMeasDevice&);
        uint32_t code;
        const char* file;  // where it was raised, as the error names it
    };
    const Case cases[] = {
        {"SetPort", [](KxMeasDevice& d) { d.SetPort(2); }, KxErr::UndefProc, "MeasDevice.cpp"},
        {"ReadWrite without key",
         [](KxMeasDevice& d) { d.ReadWrite(nullptr, nullptr, nullptr, 0); }, KxErr::ArgErr,
         "MeasDeviceDatacolor.cpp"},
        {"SetMode 3", [](KxMeasDevice& d) { d.SetMode(static_cast<KxMeasDevice::Modes>(3)); },
         KxErr::IllegalMeasureMode, "MeasDeviceDatacolor.cpp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool caught = false;
        try {
            c.call(*device);
        } catch (const KxError& error) {
            caught = true;
            EXPECT_EQ(error.GetCode(), c.code);
            EXPECT_STREQ(error.GetFile(), c.file);
            EXPECT_GT(error.GetLine(), 0);
        } catch (...) {
        }
        EXPECT_TRUE(caught);
    }
}

TEST_F(PluginEntryTest, LastErrorsOfPluginAndHostStaySeparate)
{
    Device device = MakeDevice();
    const KxError hostError(22, "host's own", __FILE__, __LINE__);

    // The host's error is not the plug-in's...
    EXPECT_EQ(Read(*device, "LastError"), "No Error");

    // ...and the plug-in's error, caught and copied by the host, is not the
    // host's.
    KxError caught;
    try {
        device->ReadWrite(nullptr, nullptr, nullptr, 0);
    } catch (KxError error) {
        caught = error;
    }
    EXPECT_EQ(caught.GetCode(), KxErr::ArgErr);
    EXPECT_EQ(KxGetLastError().GetCode(), KxErr::DivZero);
    EXPECT_STREQ(KxGetLastError().GetText(), "host's own");
    EXPECT_EQ(Read(*device, "LastError").rfind("Error=3 (ArgErr, ", 0), 0u);
}

}  // namespace
}  // namespace huecatch_test
