// Scenarios of the stand-in application library: a line-based script of what
// the library sends and what it waits for, and the quoting of message texts
// that scenarios, rules and transcripts share.
//
// One step per line; blank lines and lines starting with '#' are skipped,
// leading white space is ignored (transcripts indent by nesting depth):
//
// CMD is a command code, as a number or by its name in KxMessageCmd.h
// (CmdSelectDevice for 7002).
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
//   seen expect|send CMD [TARGET [DATA [DATA2 [TEXT]]]]
//                                        wait until a message of the user
//                                        interface (expect) or to it (send,
//                                        whoever sent or answered it) has
//                                        crossed since the scenario's last
//                                        send, matched as expect matches;
//                                        it takes nothing from the rules
//   if NAME VALUE                        take the next step only while the
//                                        named value NAME is VALUE (else skip
//                                        it); "arguments" holds the number of
//                                        the program's arguments
//   set NAME VALUE                       sets a named value (shared with the
//                                        rules) to a TEXT, at a tick
//
// TEXT is a quoted text ("..." with \" \\ \n \r \t and \xHH escapes, then an
// optional '#' comment), @NAME for the contents of the record file NAME in
// the records folder, or else the rest of the line as it is.
//
// Timing. Every idle tick of the user interface counts, also one that comes
// from a modal loop that a message of the library opened (the tick then
// arrives nested inside that message). At a tick the scenario runs from its
// current step: sends go out one after the other, a "wait N" with N > 0
// ends the tick's run (unless nothing ran yet in this tick, when it takes
// this tick as its first), an expect or answer line stops it. A step is
// claimed before its message goes out, so a tick that arrives while that
// message is still being handled goes on with the following steps and never
// repeats one.
//
// A modal dialog opened at a tick and ended from a later tick, while its
// modal loop still runs inside the first send (here a framework dialog
// with the reference id 300, which closes on 1101 to its id):
//
//   wait 1
//   send CMD 100 300 0 "..."   # a message whose handler runs the dialog
//                              # modally; the loop goes on sending ticks
//   wait 3                     # three of those ticks
//   send 1101 300 0 0          # closes the dialog from inside its loop
//   wait 1                     # the next tick, once the loop has ended
//   send 1103 100 0 0 "Done"
//
// The same holds for rule sequences (KxAppLibRules.h), which run at the same
// ticks after the scenario.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "KxCommObject.h"

// The exit status of a run whose scenario cannot be played (a file that
// cannot be read, or a line that does not parse), or whose rule file cannot
// be read: the library ends it at start-up, so that the program never waits
// for a library that would never speak, nor runs a case without its rules.
constexpr int kKxAppLibScenarioUnplayable = 3;

struct KxScenarioStep {
    enum Kind { kWait, kSend, kExpect, kAnswer, kIf, kSet, kSeen };

    Kind kind = kWait;
    int line = 0;                               // in the scenario text, from 1
    int32_t ticks = 0;                          // wait
    std::string name;                           // if, set: the named value
    std::string value;                          // if: what it must be; set
    KxMessage message{0, 0, 0, KxString(), 0};  // send, answer, expect
    // expect, seen: which of cmd, target, data, data2 and text must match
    bool given[5] = {false, false, false, false, false};
    bool fromUI = true;  // seen: a message of the user interface, else one to it

    // Whether a message satisfies this expect or seen step.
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

// Pieces of the line syntax that rules share with scenarios.
bool KxScenarioIsBlank(char c);
void KxScenarioSkipBlanks(const std::string& line, size_t& pos);
// The next blank-separated word from pos, empty at the end of the line.
std::string KxScenarioNextWord(const std::string& line, size_t& pos);
// A whole decimal number (32-bit), nothing else in the word.
bool KxScenarioParseNumber(const std::string& word, int32_t& value);
// A number field of a message; the command code (command) may also be the
// name of a code (KxMessageCmdNames.h), and every field the name of one of
// the test agent's codes (KxTestAgentCodes.h: kKxTestAgentRefID). Returns an
// error text.
std::string KxScenarioParseField(const std::string& word, bool command, int32_t& value);
// A message text from pos (quoted, @RECORD or the rest of the line).
// Returns an error text, empty on success.
std::string KxScenarioParseText(const std::string& line, size_t pos,
                                const std::string& recordsFolder, std::string& text);
// A literal value: quoted (then only a '#' comment may follow) or the rest
// of the line; "" gives the empty value. Returns an error text.
std::string KxScenarioParseValue(const std::string& line, size_t pos, std::string& value);
// Whether a name is usable for a named value: letters, digits and '_', not
// starting with a digit.
bool KxScenarioIsName(const std::string& name);
