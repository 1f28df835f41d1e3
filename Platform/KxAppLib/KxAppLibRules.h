// Rules of the stand-in application library: reactive answers beside the
// scenario. A rule file is read line by line like a scenario (blank lines and
// '#' lines skipped, leading white space ignored) and holds rules and named
// sequences:
//
//   on CMD [TARGET [DATA [DATA2 [TEXT]]]]
//                      starts a rule: the pattern of a message from the user
//                      interface; '*' or a missing field matches anything,
//                      and in TEXT '*' matches any run of characters and '?'
//                      any one character; CMD is a number or the code's
//                      name in KxMessageCmd.h (CmdSelectDevice for 7002)
//   watch CMD [TARGET [DATA [DATA2 [TEXT]]]]
//                      starts a watch: a pattern like that of "on", whose
//                      lines run for every message that matches it, before
//                      it is answered, whoever answers it (an automatic
//                      answer, the scenario or a rule); a watch holds only
//                      when, set, start, stop and readable lines and
//                      answers nothing
//   sequence NAME      starts a named sequence, run by "start NAME"
//   include NAME       reads the rule file NAME of the records folder
//                      (".rules" added when it has no extension), or the
//                      file at a path with '/', in this place; since the
//                      first rule that matches answers, a rule of a file
//                      included early wins over a later one for the same
//                      message, so an include's place carries meaning
//   records LIST TEXT  a canned record of the record list LIST, which the
//                      list holds from the start of the run (several lines:
//                      in their order); a record that cannot be kept (see
//                      "store") is a bad line
//
// followed by the rule's, watch's or sequence's lines, up to the next "on",
// "watch" or "sequence":
//
//   when NAME VALUE                      rules and watches only, at their
//                                        start: it applies only while the
//                                        named value is VALUE (several: all
//                                        of them)
//   end_unless NAME VALUE                sequences only: the sequence ends
//                                        here unless the named value is
//                                        VALUE
//   answer CMD TARGET DATA DATA2 [TEXT]  rules only: sent inside the call,
//                                        before any send or wait line
//   send CMD TARGET DATA DATA2 [TEXT]    sent later, from an idle tick
//   wait N                               N more ticks before the next line
//   set NAME VALUE                       sets a named value
//   start NAME                           starts the sequence NAME from its
//                                        beginning (a running one restarts)
//   stop NAME                            stops the sequence NAME
//   device VERB                          a step of the chosen plug-in
//                                        instrument (KxAppLibPlugIns.h)
//   canned VERB                          a step of the canned instrument,
//                                        which measures the chart's canned
//                                        colours and moves a positioning
//                                        head (KxAppLibPlugIns.h)
//   write NAME                           writes the named value NAME to the
//                                        file that the message's text names
//                                        (a file the user interface chose
//                                        for the library to save); sets the
//                                        named value "written" to "yes", or
//                                        to "no" when the file could not be
//                                        written
//   readable NAME PATTERNS               sets the named value NAME to "yes"
//                                        when the message's text names a
//                                        file that exists, can be read, is
//                                        text (no control bytes but breaks
//                                        and tabs) and whose name matches
//                                        one of the patterns (a text of '*'
//                                        and '?' patterns separated by ';',
//                                        letter case ignored), else empties
//                                        it
//   store LIST put TEXT                  keeps the record TEXT in the record
//                                        list LIST for the run, in place of
//                                        the one of the same name, else last
//                                        (KxAppLibStore.h); a record that
//                                        does not read or names nothing is
//                                        said on the debug channel and kept
//                                        nowhere
//   store LIST get N                     the entry N (from 0) of the list
//   store LIST delete N                  removes the entry N of the list
//
// Every store line sets the named values LIST_index (the entry it stored or
// read, -1 when none: an index out of range, a refused record, a removal),
// LIST_record and LIST_name (that entry's record and name, else empty) and
// LIST_names (the names of all entries, one a line, as a list fill wants
// them). LIST_names is set for every declared list from the start.
//
// In a rule, the lines up to the first send or wait run inside the call in
// their order; from there on the lines run from the next tick on as an
// unnamed sequence. Sequences run at the idle ticks after the scenario, with
// the scenario's timing (KxAppLibScenario.h).
//
// The fields of answer and send lines are numbers, or copies: $cmd,
// $target, $data, $data2 and $text are the fields of the message that fired
// the rule (a sequence sees the message of the rule that started it), and
// $NAME is a named value (read as a decimal number in a number field; one
// that is not gives 0). TEXT and VALUE are a quoted text, in which ${NAME}
// stands for such a copy, @RECORD (the contents of a record file), a copy
// ($data gives the number's decimal text) or else the rest of the line; a
// "when" or "end_unless" VALUE is a quoted text or the rest of the line,
// taken as it is. The CMD of an answer or send line may be a name, as in
// "on".
// Unset named values are empty. Nothing is computed.
//
// Which answer a message gets: the automatic answers (settings, close and
// quit) first, then the scenario's current expect line, and only when
// neither took it the first rule that matches. Every watch that matches has
// run before, in the order of the file, so a scenario that expects a message
// still lets the rules learn of it (idle ticks are no messages to watch).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "KxCommObject.h"

using KxNamedValues = std::map<std::string, std::string>;

// A named value; an unset one is empty.
std::string KxNamedValue(const KxNamedValues& values, const std::string& name);

// One field of a message a rule makes, or a value it sets.
struct KxRuleValue {
    enum Source { kLiteral, kTemplate, kTrigger, kNamed };

    Source source = kLiteral;
    int32_t number = 0;  // kLiteral in a number field
    std::string text;    // kLiteral or kTemplate text, or the name of a kNamed value
    int field = 0;       // kTrigger: 0 cmd, 1 target, 2 data, 3 data2, 4 text
};

struct KxRuleAction {
    enum Kind {
        kAnswer,
        kSend,
        kWait,
        kSet,
        kStart,
        kStop,
        kEndUnless,
        kDevice,
        kCanned,
        kWrite,
        kStorePut,
        kStoreGet,
        kStoreDelete,
        kReadable
    };

    Kind kind = kSend;
    int line = 0;
    int32_t ticks = 0;      // wait
    KxRuleValue fields[5];  // answer, send: cmd, target, data, data2, text
    std::string
        name;  // set, start, stop, end_unless, write, readable, store (the list); device, canned:
               // the verb
    KxRuleValue
        value;  // set, end_unless (literal), store (the record or index), readable (patterns)
};

struct KxRulePattern {
    bool given[5] = {false, false, false, false, false};
    int32_t numbers[4] = {0, 0, 0, 0};
    std::string text;  // with '*' and '?'

    bool Matches(const KxMessage& message) const;
};

struct KxRule {
    int line = 0;
    KxRulePattern pattern;
    std::vector<std::pair<std::string, std::string>> conditions;  // when
    std::vector<KxRuleAction> now;                                // inside the call
    std::vector<KxRuleAction> later;                              // from the next tick

    bool Applies(const KxMessage& message, const KxNamedValues& values) const;
};

// A canned record of a record list ("records" line).
struct KxCannedRecord {
    std::string list;
    std::string record;
};

struct KxRuleSequence {
    std::string name;
    int line = 0;
    std::vector<KxRuleAction> steps;
};

class KxRules {
public:
    // Reads a rule file; record files (@NAME) come from recordsFolder, which
    // ends in '/'. On a bad line nothing is kept and the result says which
    // line and why; an empty result means success.
    std::string Parse(const std::string& text, const std::string& recordsFolder);

    // The first rule that applies to the message, or null.
    const KxRule* Find(const KxMessage& message, const KxNamedValues& values) const;
    // Every watch that applies to the message, in the order of the file.
    std::vector<const KxRule*> Watches(const KxMessage& message, const KxNamedValues& values) const;
    const KxRuleSequence* Sequence(const std::string& name) const;
    const std::vector<KxCannedRecord>& CannedRecords() const { return mCannedRecords; }

    bool Empty() const { return mRules.empty() && mWatches.empty() && mSequences.empty(); }
    void Clear();

private:
    std::string ParseLines(const std::string& text, const std::string& recordsFolder, int depth);
    std::string Include(const std::string& line, size_t pos, const std::string& recordsFolder,
                        int depth);
    std::string ParseCannedRecord(const std::string& line, size_t pos,
                                  const std::string& recordsFolder);

    std::vector<KxRule> mRules;
    std::vector<KxRule> mWatches;  // their lines all run inside the call
    std::vector<KxRuleSequence> mSequences;
    std::vector<KxCannedRecord> mCannedRecords;
};

// Whether the text matches a pattern with '*' (any run) and '?' (any one).
bool KxRuleTextMatches(const std::string& pattern, const std::string& text);
// Whether the path names a regular file that can be read, is text (as every
// measurement file is) and whose name matches one of the ';'-separated
// patterns, letter case ignored.
bool KxRuleReadableFile(const std::string& patterns, const std::string& path);
// The text of a value, with copies from the message and the named values.
std::string KxRuleText(const KxRuleValue& value, const KxMessage& trigger,
                       const KxNamedValues& values);
// The message that an answer or send action makes.
KxMessage KxRuleMessage(const KxRuleAction& action, const KxMessage& trigger,
                        const KxNamedValues& values);
