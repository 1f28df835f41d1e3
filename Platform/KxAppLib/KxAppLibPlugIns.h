// The instrument plug-ins of the stand-in application library, met the way
// the real library meets them: every shared library in the bundle's PlugIns
// folder that exports InitPlugin and RegisterModules is loaded once for the
// process, initialised, and asked for its modules; the modules of type
// "KxMeasDevice" are the instruments it lists. A chosen instrument is made by
// its module's factory and driven through KxMeasDevice only: connect,
// calibrate, and measure the chart patch by patch. A measured value crosses
// as KxVectorData (XYZ) and reaches the user interface as the patch's RGB in
// the patch-colour text, converted by the program's own colour conversion.
//
// The rules drive everything through "device VERB" lines; a verb does one
// step and leaves its outcome in named values, which the rules' answer and
// send lines copy (so a transcript still replays without the plug-in):
//
//   device connect    the chosen instrument opened; "serial" (its serial
//                     number), "dcstatus" (34 connected, 403 not),
//                     "dcstatustext", "connected" ("plugin" or empty)
//   device calibrate  white (and black, when it asks for it) calibration of
//                     the connected instrument; "calibrated" (1 or 0),
//                     "calibration" (the state's text); a failure closes the
//                     instrument and sets the status values as connect does
//   device start      a measurement of the chart in "colors" (format
//                     "format"): "dccolors" (the text the patches replace),
//                     "dcpatches", "dcpatch" 0, "dcmeasuring" "yes" (or
//                     empty when nothing can be measured)
//   device measure    the next patch measured into "dccolors"; "dcpatch",
//                     "dcmessage", and "dcmeasuring" "done" after the last
//                     patch or empty after a failure (the error in
//                     "dcmessage")
//   device close      the instrument closed and deleted; "connected" empty
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "KxAppLibRules.h"
#include "KxCommObject.h"

class KxMeasDevice;
class KxVector;

// One module a plug-in announced.
struct KxAppLibModule {
    void* (*factory)(long) = nullptr;
    void (*deleter)(void*) = nullptr;
    std::string name;
    std::string typeName;
};

class KxAppLibPlugIns {
public:
    KxAppLibPlugIns() = default;
    ~KxAppLibPlugIns();
    KxAppLibPlugIns(const KxAppLibPlugIns&) = delete;
    KxAppLibPlugIns& operator=(const KxAppLibPlugIns&) = delete;

    // Loads the plug-ins of the folder (ending in '/') the first time it is
    // asked in this process; later calls reuse them, since a plug-in keeps
    // process-wide state. Returns what went wrong, one line per library.
    std::string Load(const std::string& folder);
    // The instruments the plug-ins announced, in their order.
    const std::vector<KxAppLibModule>& Instruments() const;

    // A new run or the end of one: the open instrument closed, the list's
    // ids forgotten.
    void Reset();

    // The list of instruments: every entry that leaves the library is noted,
    // and before the end of the list (7009) the plug-ins' instruments follow
    // with the next free ids.
    void NoteSent(const KxMessage& message);
    std::vector<KxMessage> ListEntries(int32_t target) const;

    // The user interface chose an instrument by its id (7002 with an id):
    // "plugin" becomes "yes" and "device" its name when a plug-in's
    // instrument has that id, else "plugin" is emptied. Another choice
    // closes the open instrument.
    void NoteChoice(const KxMessage& message, KxNamedValues& values);

    // The command line names its instrument by the entry's text (7002 with a
    // text; its data is the entry's place in the window's sorted list, which
    // means nothing here): the same choice by the id of the instrument listed
    // under that text, -1 when none is. "1" names the virtual instrument.
    // Any other message comes back as it is.
    static bool IsChoiceByName(const KxMessage& message);
    KxMessage ChoiceByName(const KxMessage& message) const;
    // The window that holds the list of instruments.
    int32_t ListTarget() const { return mListTarget; }

    // Whether VERB is a device verb of the rules.
    static bool IsVerb(const std::string& verb);
    // Runs a verb; returns a line for the transcript.
    std::string Run(const std::string& verb, KxNamedValues& values);

private:
    std::string Connect(KxNamedValues& values);
    std::string Calibrate(KxNamedValues& values);
    std::string StartMeasurement(KxNamedValues& values);
    std::string MeasurePatch(KxNamedValues& values);
    std::string Close(KxNamedValues& values);
    void CloseDevice();

    const KxAppLibModule* mChosen = nullptr;
    KxMeasDevice* mDevice = nullptr;
    void (*mDeleter)(void*) = nullptr;
    std::vector<std::pair<int32_t, std::string>> mListed;  // id, name
    int32_t mListTarget = 0;
};

// The colour of a patch for the patch chart: XYZ (type 'XYZ ', 0..100) as RGB
// (0..255) by the program's colour conversion.
KxVector KxAppLibPatchRGB(const KxVector& xyz);
// The patch-colour text with the red, green and blue numbers of patch
// `index` replaced by rgb; the text as it was when it has no such patch.
std::string KxAppLibReplacePatchColor(const std::string& text, size_t index, const KxVector& rgb);

// The canned instrument, measured by the rules' "canned VERB" lines into the
// same named values as "device start" and "device measure", with the canned
// colours of the chart instead of an instrument's:
//
//   canned start      "dccolors": the chart in "colors" with every patch
//                     unmeasured (white); "dcpatches", "dcpatch" 0,
//                     "dcmeasuring" "yes" (empty for a chart without patches)
//   canned measure    the next patches (a twelfth of the chart, at least
//                     one) take their canned colours; "dcpatch",
//                     "dcmessage", "dcmeasuring" "done" after the last patch,
//                     or empty when the chart changed since the start
//   canned move       the positioning head in "head" ("x<TAB>y") moved by
//                     the head command in "headcommand" ("ABS\tx\ty",
//                     "REL\tdx\tdy", "HOME", "END"; any other leaves it),
//                     kept between 0 and the end position "head_end"
bool KxAppLibIsCannedVerb(const std::string& verb);
// Runs a verb; returns a line for the transcript.
std::string KxAppLibCannedStep(const std::string& verb, KxNamedValues& values);
