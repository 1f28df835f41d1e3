/*
 * Turns shared libraries in a folder into a process-wide list of instruments and drives the chosen
 * one by verbs that read and write named values. Device list messages pass through NoteSent, which
 * records id and name; NoteChoice later maps a chosen id through that record to a loaded module.
 * Run then expects connect before calibrate, and start before repeated measure calls, each of
 * which advances "dcpatch" by one. What a device throws while being opened, calibrated or measured
 * becomes text in the named values. KxAppLibCannedStep plays the same measuring values without a
 * device, by copying patches from the chart's own colours.
 */
#include "KxAppLibPlugIns.h"

#include <dirent.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <sstream>

#include "KxColorTrafo.h"
#include "KxColors.h"
#include "KxMeasDevice.h"
#include "KxMessageCmd.h"
#include "KxObject.h"
#include "KxPlugin.h"
#include "KxVector.h"

namespace {

// Compared with the type name a plug-in registers; modules of another type are passed over without
// an error.
const char* const kInstrumentType = "KxMeasDevice";
// Digits of one patch of the patch-colour text: six 32-bit floats, red,
// green and blue first.
constexpr size_t kPatchDigits = 48;
// One 32-bit float is four bytes of two hex digits each, so six of them make the 48 digits of a
// patch.
constexpr size_t kFloatDigits = 8;
// Size in bytes of the buffer a device writes its answer into; Ask also uses it as the bound when
// reading the answer back.
constexpr long kAnswerSize = 256;
// The ticks in which the canned instrument measures a whole chart.
constexpr size_t kCannedTicks = 12;
// The command line's name for any virtual instrument, and the one listed.
const char* const kVirtualByName = "1";
// Must equal the listed name exactly, since ChoiceByName compares whole strings.
const char* const kVirtualInstrument = "Virtual instrument";

// Outcome of loading one folder. The instruments hold function pointers into the loaded libraries,
// so they are usable only while those libraries stay loaded.
struct Registry {
    std::vector<KxAppLibModule> instruments;
    std::string errors;
};

// Filled by the plug-ins' RegisterModules, which hands no context back.
std::vector<KxAppLibModule>* gRegistering = nullptr;

// Callback handed to a plug-in's RegisterModules. It appends to the list gRegistering points to,
// so a call outside LoadRegistry's registration step has no effect.
void RegisterModule(void* (*factory)(long), void (*deleter)(void*), const char* name,
                    const char* typeName)
{
    // The null tests must come before strcmp and before the strings are built from name and
    // typeName, as neither accepts a null pointer.
    if (gRegistering == nullptr || factory == nullptr || deleter == nullptr || name == nullptr ||
        typeName == nullptr || std::strcmp(typeName, kInstrumentType) != 0)
        return;
    gRegistering->push_back({factory, deleter, name, typeName});
}

// Errors on one line, for the transcript.
void AddError(Registry& registry, const std::string& error)
{
    // The separator goes in only between errors, so an empty text still means that nothing failed.
    registry.errors += (registry.errors.empty() ? "" : "; ") + error;
}

// Returns bare file names, not paths. A folder that cannot be opened gives an empty list, the same
// as a folder without libraries, and no error.
std::vector<std::string> SharedLibraries(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return names;
    while (const dirent* entry = readdir(dir)) {
        // Copied at once, because the entry readdir returns may be overwritten by the next call.
        const std::string name = entry->d_name;
        // A file called just ".so" is left out, since the name must be longer than the ending.
        if (name.size() > 3 && name.compare(name.size() - 3, 3, ".so") == 0)
            names.push_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());  // the same order on every run
    return names;
}

// Loads the plug-ins of the folder: a library without both entry points is
// no plug-in (the driver and the sound layer lie beside them) and is let go.
Registry LoadRegistry(const std::string& folder)
{
    Registry registry;
    for (const std::string& name : SharedLibraries(folder)) {
        // No separator is added, so the folder must already end with '/'.
        const std::string path = folder + name;
        // RTLD_NOW resolves undefined functions here, so a library lacking one fails with a
        // message now and not at a later call. RTLD_LOCAL keeps its symbols out of the lookup for
        // libraries loaded afterwards, which matters as each plug-in defines the same two entry
        // points.
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* why = dlerror();
            AddError(registry, name + ": " + (why != nullptr ? why : "cannot be loaded"));
            continue;
        }
        auto init = reinterpret_cast<void (*)(ApplicationStruct*)>(dlsym(handle, "InitPlugin"));
        auto registerModules =
            reinterpret_cast<void (*)(RegisterModuleCallback)>(dlsym(handle, "RegisterModules"));
        if (init == nullptr || registerModules == nullptr) {
            dlclose(handle);
            continue;
        }
        // The plug-in is kept for the process: its devices and driver
        // threads may outlive any one run of the library.
        static ApplicationStruct application{0, 0, nullptr};
        // An exception ends this plug-in's registration only. Modules it registered before
        // throwing stay in the list, and the loop goes on to the next library.
        try {
            init(&application);
            gRegistering = &registry.instruments;
            registerModules(&RegisterModule);
        } catch (...) {
            AddError(registry, name + ": its initialisation failed");
        }
        // Reached after a throw as well, so no pointer to the local registry is left behind for a
        // late callback.
        gRegistering = nullptr;
    }
    return registry;
}

// Guards the single load of the process: a second Load, even with another folder, returns the
// errors of the first.
std::once_flag gLoadOnce;
// Allocated once and not deleted, so the module pointers kept in mChosen stay valid across Reset
// and nothing is destroyed at exit.
Registry* gRegistry = nullptr;

// Gives an empty registry before the first Load, so the instruments can be asked for at any time.
const Registry& TheRegistry()
{
    static const Registry empty;
    return gRegistry != nullptr ? *gRegistry : empty;
}

// Prefers the error's own text and falls back to what() when that text is null or empty.
std::string ErrorText(const KxError& error)
{
    return error.GetText() != nullptr && *error.GetText() != '\0' ? error.GetText() : error.what();
}

// Runs one call into the plug-in; what it throws becomes the error text.
template <class Call>
bool Guarded(Call call, std::string& error)
{
    // On success the error text is left as it was. Connect relies on this: it sets a text
    // beforehand and clears it inside the call.
    try {
        call();
        return true;
    } catch (const KxError& thrown) {
        error = ErrorText(thrown);
    } catch (const std::exception& thrown) {
        error = thrown.what();
    } catch (...) {
        error = "unknown error";
    }
    return false;
}

// Reads a counter kept as text. Text that does not begin with a number, or whose number does not
// fit a long, counts as 0.
int32_t NumberValue(const KxNamedValues& values, const std::string& name)
{
    try {
        return static_cast<int32_t>(std::stol(KxNamedValue(values, name)));
    } catch (const std::exception&) {
        return 0;
    }
}

// A measurement of the chart begins with `start` as the text whose patches
// are replaced; returns the number of patches.
size_t StartPatches(KxNamedValues& values, const std::string& start, bool canMeasure)
{
    // Whole patches only: a text of 100 digits holds 2 patches, and the last 4 digits are not
    // counted.
    const size_t patches = start.size() / kPatchDigits;
    values["dccolors"] = start;
    values["dcpatches"] = std::to_string(patches);
    values["dcpatch"] = "0";
    values["dcmessage"] = "";
    // "yes" means patches are still to be measured, "done" that the last one has been, and empty
    // that no measurement is running. An empty chart therefore never starts.
    values["dcmeasuring"] = canMeasure && patches > 0 ? "yes" : "";
    return patches;
}

// Takes the number of patches finished, which is also the zero-based index of the next one. With 3
// of 24 finished, "dcpatch" becomes 3 and the following measurement fills the fourth patch.
void NotePatchesMeasured(KxNamedValues& values, int32_t measured, int32_t patches)
{
    values["dcpatch"] = std::to_string(measured);
    values["dcmessage"] =
        "Patch " + std::to_string(measured) + " of " + std::to_string(patches) + " measured";
    values["dcmeasuring"] = measured >= patches ? "done" : "yes";
}

// A device's answer to a key, empty when it has none.
std::string Ask(KxMeasDevice& device, const char* key)
{
    // Zeroed first, so a device that writes nothing gives an empty answer; strnlen below bounds
    // the read when the answer fills all 256 bytes without a terminator.
    char answer[kAnswerSize] = {};
    std::string error;
    if (!Guarded([&] { device.ReadWrite(key, nullptr, answer, kAnswerSize); }, error))
        return std::string();
    return std::string(answer, strnlen(answer, kAnswerSize));
}

// Writes exactly eight digits without a terminator, lowest byte first whatever the machine's byte
// order. 255.0 has the bits 437F0000 and is written as "00007F43".
void WriteFloat(float value, char* digits)
{
    static const char kHex[] = "0123456789ABCDEF";
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (size_t byte = 0; byte < 4; ++byte) {
        const uint32_t b = (bits >> (8 * byte)) & 0xFFu;
        digits[2 * byte] = kHex[b >> 4];
        digits[2 * byte + 1] = kHex[b & 0xFu];
    }
}

}  // namespace

// Nothing is closed at the process's exit: by then the plug-in and its driver
// may have ended their own objects. AppDeInit lets the instrument go.
KxAppLibPlugIns::~KxAppLibPlugIns() = default;

// Returns the load errors joined on one line, empty when there were none.
std::string KxAppLibPlugIns::Load(const std::string& folder)
{
    std::call_once(gLoadOnce, [&folder] { gRegistry = new Registry(LoadRegistry(folder)); });
    return TheRegistry().errors;
}

const std::vector<KxAppLibModule>& KxAppLibPlugIns::Instruments() const
{
    return TheRegistry().instruments;
}

// Forgets the run's device, choice and list, but leaves the plug-ins loaded for the next run.
void KxAppLibPlugIns::Reset()
{
    CloseDevice();
    mChosen = nullptr;
    mListed.clear();
    mListTarget = 0;
}

// Keeps a copy of the device list as it was sent. NoteChoice and ChoiceByName look things up here,
// so an entry that does not pass through this method cannot be chosen.
void KxAppLibPlugIns::NoteSent(const KxMessage& message)
{
    if (message.GetCmd() != CmdAddDevice)
        return;
    // Id 0 begins a new list.
    if (message.GetData() == 0)
        mListed.clear();
    mListTarget = message.GetTarget();
    mListed.emplace_back(message.GetData(), message.GetStr().c_str());
}

// Builds the messages that add the plug-ins' instruments behind those already listed. The record
// itself is not changed: the entries must go through NoteSent when they are sent.
std::vector<KxMessage> KxAppLibPlugIns::ListEntries(int32_t target) const
{
    int32_t next = 0;
    // One above the highest id in use, not the number of entries: with ids 0, 1 and 4 listed, the
    // first instrument gets 5.
    for (const auto& listed : mListed) next = std::max(next, listed.first + 1);
    std::vector<KxMessage> entries;
    for (const KxAppLibModule& module : Instruments()) {
        const KxString name(module.name.data(), static_cast<long>(module.name.size()));
        entries.emplace_back(CmdAddDevice, target, next++, name, 0);
    }
    return entries;
}

bool KxAppLibPlugIns::IsChoiceByName(const KxMessage& message)
{
    return message.GetCmd() == CmdSelectDevice && message.GetData2() == 0 &&
           message.GetStr().length() > 0;
}

// Rewrites a choice by name as a choice by id and returns other messages unchanged. The first
// entry of that name wins; an unknown name gives id -1, which NoteChoice ignores, so the earlier
// choice stands.
KxMessage KxAppLibPlugIns::ChoiceByName(const KxMessage& message) const
{
    if (!IsChoiceByName(message))
        return message;
    std::string name = message.GetStr().c_str();
    if (name == kVirtualByName)
        name = kVirtualInstrument;
    int32_t id = -1;
    for (const auto& listed : mListed) {
        if (listed.second == name) {
            id = listed.first;
            break;
        }
    }
    return KxMessage(CmdSelectDevice, message.GetTarget(), id, KxString(), 0);
}

// Goes from id to listed name to module. A listed device that no plug-in provides leaves no module
// chosen, empties "plugin" and keeps "device" as it was.
void KxAppLibPlugIns::NoteChoice(const KxMessage& message, KxNamedValues& values)
{
    if (message.GetCmd() != CmdSelectDevice || message.GetData() < 0 || message.GetData2() != 0)
        return;
    const KxAppLibModule* chosen = nullptr;
    for (const auto& listed : mListed) {
        if (listed.first != message.GetData())
            continue;
        for (const KxAppLibModule& module : Instruments()) {
            if (module.name == listed.second)
                chosen = &module;
        }
    }
    // Choosing the same instrument again keeps its connection open; another choice closes the
    // device before the module changes.
    if (chosen != mChosen)
        CloseDevice();
    mChosen = chosen;
    values["plugin"] = chosen != nullptr ? "yes" : "";
    if (chosen != nullptr)
        values["device"] = chosen->name;
}

bool KxAppLibPlugIns::IsVerb(const std::string& verb)
{
    return verb == "connect" || verb == "calibrate" || verb == "start" || verb == "measure" ||
           verb == "close";
}

// Each verb returns one line of text describing its outcome, failures included; the state itself
// goes into the named values.
std::string KxAppLibPlugIns::Run(const std::string& verb, KxNamedValues& values)
{
    if (verb == "connect")
        return Connect(values);
    if (verb == "calibrate")
        return Calibrate(values);
    if (verb == "start")
        return StartMeasurement(values);
    if (verb == "measure")
        return MeasurePatch(values);
    if (verb == "close")
        return Close(values);
    return "device " + verb + ": no such verb";
}

std::string KxAppLibPlugIns::Connect(KxNamedValues& values)
{
    CloseDevice();
    // Stands as the reason when no module is chosen, and is replaced when the plug-in throws.
    std::string error = "no instrument of a plug-in is chosen";
    if (mChosen != nullptr) {
        const KxAppLibModule& module = *mChosen;
        Guarded(
            [&] {
                // The factory's untyped pointer must have been made from a KxMeasDevice pointer,
                // as the cast cannot check it. The deleter is stored before Open, so that a device
                // whose Open throws can still be released by CloseDevice.
                mDevice = static_cast<KxMeasDevice*>(module.factory(0));
                mDeleter = module.deleter;
                if (mDevice == nullptr)
                    throw KxError(KxErr::UnexpectedErr, "the plug-in made no device", __FILE__,
                                  __LINE__);
                mDevice->Open();
                // Reached only when the device exists and Open returned; the empty text is what
                // marks success below.
                error.clear();
            },
            error);
    }
    if (!error.empty()) {
        CloseDevice();
        values["serial"] = "";
        values["dcstatus"] = std::to_string(kKxDeviceNotConnected);
        values["dcstatustext"] = error;
        values["connected"] = "";
        return "device connect: " + error;
    }
    const std::string name = mDevice->GetDeviceName().c_str();
    values["serial"] = Ask(*mDevice, "SerialNumber");
    values["dcstatus"] = std::to_string(kKxDeviceConnected);
    values["dcstatustext"] = "Ready to measure";
    values["connected"] = "plugin";
    return "device connect: " + name + " " + values["serial"];
}

std::string KxAppLibPlugIns::Calibrate(KxNamedValues& values)
{
    // Set before anything can fail, so an earlier success does not outlast a failed or impossible
    // calibration.
    values["calibrated"] = "0";
    if (mDevice == nullptr) {
        values["calibration"] = "Not calibrated";
        return "device calibrate: not connected";
    }
    std::string error;
    const bool done = Guarded(
        [&] {
            // White comes before black, each only when the device answers exactly "1". A query
            // that fails gives an empty answer and counts as no calibration needed.
            if (Ask(*mDevice, "NeedsWhiteCalibration") == "1")
                mDevice->WhiteCalibration();
            if (Ask(*mDevice, "NeedsBlackCalibration") == "1")
                mDevice->BlackCalibration();
        },
        error);
    if (!done) {
        // An instrument that cannot calibrate measures nothing useful.
        error = "Calibration failed: " + error;
        CloseDevice();
        values["calibration"] = error;
        values["dcstatus"] = std::to_string(kKxDeviceNotConnected);
        values["dcstatustext"] = error;
        values["connected"] = "";
        return "device calibrate: " + error;
    }
    values["calibrated"] = "1";
    values["calibration"] = "Instrument calibrated";
    return "device calibrate: done";
}

// The chart's present colours become the starting text, and measured patches then replace them one
// by one. Without a device the values are still set, but measuring does not begin.
std::string KxAppLibPlugIns::StartMeasurement(KxNamedValues& values)
{
    const std::string colors = KxNamedValue(values, "colors");
    const size_t patches = StartPatches(values, colors, mDevice != nullptr);
    return "device start: " + std::to_string(patches) + " patches";
}

// Measures the single patch "dcpatch" names. After a failure that number is unchanged, so another
// measure call takes the same patch again.
std::string KxAppLibPlugIns::MeasurePatch(KxNamedValues& values)
{
    const int32_t patch = NumberValue(values, "dcpatch");
    const int32_t patches = NumberValue(values, "dcpatches");
    if (mDevice == nullptr || patch < 0 || patch >= patches) {
        values["dcmeasuring"] = "";
        values["dcmessage"] = "No instrument is measuring";
        return "device measure: nothing to measure";
    }
    KxVector xyz;
    std::string error;
    const bool measured = Guarded(
        [&] {
            mDevice->SetMode(KxMeasDevice::kKxMeasModeSpot);
            KxVector scratch;
            mDevice->Measure(scratch);
            mDevice->GetData(xyz);
        },
        error);
    // A result without three components is treated as a failure here, before the conversion and
    // the patch text use it.
    if (!measured || xyz.GetDim() != 3) {
        if (measured)
            error = "the instrument gave no colour";
        values["dcmeasuring"] = "";
        values["dcmessage"] = error;
        return "device measure: " + error;
    }
    const KxVector rgb = KxAppLibPatchRGB(xyz);
    values["dccolors"] = KxAppLibReplacePatchColor(KxNamedValue(values, "dccolors"),
                                                   static_cast<size_t>(patch), rgb);
    NotePatchesMeasured(values, patch + 1, patches);
    return "device measure: patch " + std::to_string(patch + 1) + " XYZ " + xyz.GetString().c_str();
}

std::string KxAppLibPlugIns::Close(KxNamedValues& values)
{
    CloseDevice();
    values["connected"] = "";
    values["dcmeasuring"] = "";
    return "device close";
}

// Does nothing without a device, so callers need not test first. The device goes back to the
// deleter of the module that made it, even after mChosen has changed.
void KxAppLibPlugIns::CloseDevice()
{
    if (mDevice == nullptr)
        return;
    // The module's deleter closes the instrument first and lets nothing
    // escape.
    mDeleter(mDevice);
    mDevice = nullptr;
    mDeleter = nullptr;
}

// Works on a copy and marks it XYZ, whatever type the instrument left on its result, before
// converting.
KxVector KxAppLibPatchRGB(const KxVector& xyz)
{
    KxVector typed(xyz);
    typed.SetType(kKxTypeXYZ);
    return KxColorConversion(kKxTypeRGB, typed);
}

// Replaces the first 24 digits of one patch and keeps its other 24. The length never changes, so
// the patch offsets stay valid; an index past the last whole patch, or a colour with fewer than
// three components, returns the text as it came.
std::string KxAppLibReplacePatchColor(const std::string& text, size_t index, const KxVector& rgb)
{
    if (rgb.GetDim() < 3 || index >= text.size() / kPatchDigits)
        return text;
    std::string replaced = text;
    for (int channel = 0; channel < 3; ++channel) {
        // For patch 2 and green (channel 1) the offset is 2 * 48 + 1 * 8 = 104.
        WriteFloat(static_cast<float>(rgb[channel]),
                   &replaced[index * kPatchDigits + static_cast<size_t>(channel) * kFloatDigits]);
    }
    return replaced;
}

bool KxAppLibIsCannedVerb(const std::string& verb)
{
    return verb == "start" || verb == "measure" || verb == "move";
}

namespace {

// The words of a text split at white space.
std::vector<std::string> Words(const std::string& text)
{
    std::istringstream stream(text);
    std::vector<std::string> words;
    std::string word;
    while (stream >> word) words.push_back(word);
    return words;
}

// A coordinate word, within the range of 32-bit coordinates (so that a
// move never overflows); what is no number reads as 0, as the wizard sends
// it.
int64_t Coordinate(const std::vector<std::string>& words, size_t index)
{
    if (index >= words.size())
        return 0;
    const long long value = std::strtoll(words[index].c_str(), nullptr, 10);  // saturates
    return std::clamp<long long>(value, std::numeric_limits<int32_t>::min(),
                                 std::numeric_limits<int32_t>::max());
}

// The head's position after a head command, kept inside the travel from 0
// to the end position (without one, inside the coordinates' range).
std::string MoveHead(KxNamedValues& values)
{
    // All three texts are words with the horizontal value first; the command has its verb before
    // them. With head "100 50", end "120 200" and command "REL 30 -60", the sums 130 and -10 are
    // clamped to 120 and 0. A missing or unknown verb leaves the position, apart from the
    // clamping.
    const std::vector<std::string> head = Words(KxNamedValue(values, "head"));
    const std::vector<std::string> end = Words(KxNamedValue(values, "head_end"));
    const std::vector<std::string> command = Words(KxNamedValue(values, "headcommand"));
    int64_t at[2] = {Coordinate(head, 0), Coordinate(head, 1)};
    const std::string verb = command.empty() ? std::string() : command[0];
    for (size_t axis = 0; axis < 2; ++axis) {
        if (verb == "ABS")
            at[axis] = Coordinate(command, axis + 1);
        else if (verb == "REL")
            at[axis] += Coordinate(command, axis + 1);
        else if (verb == "HOME")
            at[axis] = 0;
        else if (verb == "END")
            at[axis] = Coordinate(end, axis);
        const int64_t far =
            end.size() > axis ? Coordinate(end, axis) : std::numeric_limits<int32_t>::max();
        // A negative end counts as 0, because std::clamp needs its upper bound not to lie below
        // the lower one.
        at[axis] = std::clamp<int64_t>(at[axis], 0, std::max<int64_t>(far, 0));
    }
    values["head"] = std::to_string(at[0]) + "\t" + std::to_string(at[1]);
    return "canned move: " + (verb.empty() ? std::string("no command") : verb) + " to " +
           std::to_string(at[0]) + "," + std::to_string(at[1]);
}

}  // namespace

// Plays one step of a measurement, or a head move, on the named values alone. "start" must come
// first, as "measure" continues from the text and patch number it leaves.
std::string KxAppLibCannedStep(const std::string& verb, KxNamedValues& values)
{
    if (verb == "move")
        return MoveHead(values);
    // The pane shows a patch without a colour white, so white is unmeasured.
    const KxVector white(3, kKxTypeRGB, 255.0, 255.0, 255.0);
    const std::string colors = KxNamedValue(values, "colors");
    const size_t patches = colors.size() / kPatchDigits;
    if (verb == "start") {
        std::string unmeasured = colors;
        for (size_t patch = 0; patch < patches; ++patch)
            unmeasured = KxAppLibReplacePatchColor(unmeasured, patch, white);
        // No instrument is needed here, so measuring may begin whenever the chart has at least one
        // patch.
        StartPatches(values, unmeasured, true);
        return "canned start: " + std::to_string(patches) + " patches";
    }
    const int32_t patch = NumberValue(values, "dcpatch");
    std::string measured = KxNamedValue(values, "dccolors");
    // The chart may have changed since the start.
    if (verb != "measure" || measured.size() != colors.size() || patch < 0 ||
        static_cast<size_t>(patch) >= patches) {
        values["dcmeasuring"] = "";
        values["dcmessage"] = "No instrument is measuring";
        return "canned " + verb + ": nothing to measure";
    }
    // A large chart takes several patches a tick, so that any chart is
    // measured in a few seconds.
    const size_t step = (patches + kCannedTicks - 1) / kCannedTicks;
    // The step is rounded up: 100 patches give (100 + 11) / 12 = 9 a tick, so eleven ticks take 99
    // and the twelfth is cut to the 1 left. A chart of 5 patches takes 1 a tick and ends after
    // five.
    const size_t count = std::min(step, patches - static_cast<size_t>(patch));
    const size_t at = static_cast<size_t>(patch) * kPatchDigits;
    // Whole patches are copied, all six floats, from the same place in the chart; the equal
    // lengths tested above make one offset fit both texts.
    measured.replace(at, count * kPatchDigits, colors, at, count * kPatchDigits);
    values["dccolors"] = measured;
    NotePatchesMeasured(values, patch + static_cast<int32_t>(count), static_cast<int32_t>(patches));
    return "canned measure: patches " + std::to_string(patch + 1) + " to " +
           std::to_string(static_cast<size_t>(patch) + count);
}
