// Scenarios of the stand-in application library: a line-based script of what
// the library sends and what it waits for, and the quoting of message texts
// that scenarios and transcripts share.
//
// One step per line; blank lines and lines starting with '#' are skipped,
// leading white space is ignored (transcripts indent by nesting depth):
//
//   wait N                               let N more idle ticks pass
//   send CMD TARGET DATA DATA2 [TEXT]    send to the user interface, from
//                                        inside an idle tick
//   expect CMD [TARGET [DATA [DATA2 [TEXT]]]]
//                                        wait until the user interface sends
//                                        a matching message; '*' or a missing
//                                        field matches anything
//   answer CMD TARGET DATA DATA2 [TEXT]  send inside the call that matched
//                                        the expect line before it
//
// TEXT is a quoted text ("..." with \" \\ \n \r \t and \xHH escapes, then an
// optional '#' comment), @NAME for the contents of the record file NAME in
// the records folder, or else the rest of the line as it is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "KxCommObject.h"

struct KxScenarioStep {
    enum Kind { kWait, kSend, kExpect, kAnswer };

    Kind kind = kWait;
    int line = 0;                               // in the scenario text, from 1
    int32_t ticks = 0;                          // wait
    KxMessage message{0, 0, 0, KxString(), 0};  // send, answer, expect
    // expect: which of cmd, target, data, data2 and text must match
    bool given[5] = {false, false, false, false, false};

    // Whether a message from the user interface satisfies this expect step.
    bool Matches(const KxMessage& sent) const;
};

class KxScenario {
public:
    // Reads a scenario; record files (@NAME) come from recordsFolder, which
    // ends in '/'. On a bad line the scenario is left empty and the result
    // says which line and why; an empty result means success.
    std::string Parse(const std::string& text, const std::string& recordsFolder);

    const std::vector<KxScenarioStep>& Steps() const { return mSteps; }
    void Clear() { mSteps.clear(); }

private:
    std::vector<KxScenarioStep> mSteps;
};

// A message text as a quoted scenario text, and back. Unquote reads from
// `pos` (at the opening quote) and leaves it after the closing one; false
// when the text is not closed or an escape is bad.
std::string KxScenarioQuote(const KxString& text);
bool KxScenarioUnquote(const std::string& line, size_t& pos, std::string& text);

// The whole file, or false when it cannot be read.
bool KxScenarioReadFile(const std::string& path, std::string& contents);
