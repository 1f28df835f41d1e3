/*
 * Turns rule text into tables of rules, watches and sequences, then looks up which of them fit a
 * message and what text, numbers or message an action yields. Parse fills the tables line by line
 * through helpers that return an empty string on success and the error text otherwise; a failure
 * leaves the tables empty. Values stay unresolved while parsing: each records whether it is a
 * literal, a template, a message field or a named value, and is worked out later from the
 * triggering message and the named values. The actions are only described here, for a caller to
 * carry out. Pointers from the lookups lead into the tables and hold until the next Parse or
 * Clear.
 */
#include "KxAppLibRules.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>

#include "KxAppLibPlugIns.h"
#include "KxAppLibScenario.h"
#include "KxAppLibStore.h"

namespace {

// These values index the arrays for numbers, given flags, action fields and names, so their order
// is fixed. The text comes last, which lets the loops over the numeric fields run from kCmd to
// kData2.
enum Field { kCmd, kTarget, kData, kData2, kText };

// How much of a file tells whether it is text.
constexpr size_t kTextProbeBytes = 4096;

// Bytes from 0x80 up pass, so accented letters and UTF-8 count as text, while a zero byte does
// not.
bool IsTextByte(char byte)
{
    // Where char is signed, 0xE9 would be -23 and fail the comparison with 0x20; the cast keeps it
    // at 233.
    const unsigned char c = static_cast<unsigned char>(byte);
    const bool isBreakOrTab = c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    return (c >= 0x20 && c != 0x7f) || isBreakOrTab;
}

// In the order of Field, because FieldByName returns the position as the field.
const char* const kFieldNames[] = {"cmd", "target", "data", "data2", "text"};

// Returns -1 for a word that is no field, which ParseCopy takes as the name of a named value.
int FieldByName(const std::string& name)
{
    for (int field = kCmd; field <= kText; ++field) {
        if (name == kFieldNames[field])
            return field;
    }
    return -1;
}

// Passes the length along, so the end of the text does not depend on a terminating zero.
KxString ToKxString(const std::string& text)
{
    return KxString(text.data(), static_cast<long>(text.size()));
}

// "$name": a copy of a field of the message or of a named value.
bool ParseCopy(const std::string& word, KxRuleValue& value)
{
    if (word.size() < 2 || word[0] != '$' || !KxScenarioIsName(word.substr(1)))
        return false;
    const std::string name = word.substr(1);
    // Field names win over named values: "$data" becomes kTrigger with field 2, while "$serial"
    // becomes kNamed with field -1 and the text "serial". On a false return the value is
    // untouched, so a caller can go on to parse it as something else.
    const int field = FieldByName(name);
    value.source = field >= 0 ? KxRuleValue::kTrigger : KxRuleValue::kNamed;
    value.field = field;
    value.text = name;
    return true;
}

// A text or value from pos: a copy, or a literal (quoted, @RECORD when
// records are allowed, or the rest of the line).
std::string ParseTextValue(const std::string& line, size_t pos, const std::string* recordsFolder,
                           KxRuleValue& value)
{
    // The look-ahead moves its own position; pos must still stand before the word when the text
    // turns out to be a literal.
    size_t at = pos;
    const std::string word = KxScenarioNextWord(line, at);
    // An unquoted word starting with '$' has to be a valid copy and is not taken as a literal
    // otherwise. Only a comment may follow it.
    if (!word.empty() && word[0] == '$') {
        if (!ParseCopy(word, value))
            return "bad copy \"" + word + "\"";
        KxScenarioSkipBlanks(line, at);
        if (at < line.size() && line[at] != '#')
            return "text after the copy";
        return std::string();
    }
    // A quoted text may hold ${NAME} copies.
    KxScenarioSkipBlanks(line, pos);
    // Only the quoted form becomes a template. In a record or an unquoted text a "${NAME}" stays
    // as written.
    const bool quoted = pos < line.size() && line[pos] == '"';
    value.source = quoted ? KxRuleValue::kTemplate : KxRuleValue::kLiteral;
    if (recordsFolder != nullptr)
        return KxScenarioParseText(line, pos, *recordsFolder, value.text);
    return KxScenarioParseValue(line, pos, value.text);
}

// A quoted text with every ${NAME} replaced by the copy it names; a "${"
// without a name and a closing brace stays as it is.
std::string FillTemplate(const std::string& text, const KxMessage& trigger,
                         const KxNamedValues& values)
{
    std::string filled;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t open = text.find("${", pos);
        const size_t close = open == std::string::npos ? open : text.find('}', open);
        KxRuleValue copy;
        // In "a${x}b" open is 1 and close is 4, so the name is the one character at 3. ParseCopy
        // wants the '$' in front, hence the prefix.
        if (close == std::string::npos ||
            !ParseCopy("$" + text.substr(open + 2, close - open - 2), copy)) {
            // Without a usable copy only the "${" itself is passed over, not the text up to the
            // brace. In "${a ${b}" the outer piece is no name, the search resumes at 2, and "${b}"
            // is still replaced.
            const size_t end = open == std::string::npos ? text.size() : open + 2;
            filled += text.substr(pos, end - pos);
            pos = end;
            continue;
        }
        // The inserted text goes straight to the result and is not searched again, so a value that
        // itself contains "${NAME}" appears literally.
        filled += text.substr(pos, open - pos) + KxRuleText(copy, trigger, values);
        pos = close + 1;
    }
    return filled;
}

// The pattern of an "on" or "watch" line: like a scenario's expect line, with
// wildcards in the text.
std::string ParsePattern(const std::string& verb, const std::string& line, size_t pos,
                         KxRulePattern& pattern)
{
    // Declared outside the loop because its final value tells how far the line went: it reaches
    // kText only when all four numeric places were filled, if only with "*".
    int field = kCmd;
    for (; field <= kData2; ++field) {
        const std::string word = KxScenarioNextWord(line, pos);
        if (word.empty() || word[0] == '#')
            break;
        // The field stays not given and so matches any number: "7002 * 5" checks the command and
        // the data but not the target.
        if (word == "*")
            continue;
        const std::string error = KxScenarioParseField(word, field == kCmd, pattern.numbers[field]);
        if (!error.empty())
            return error;
        pattern.given[field] = true;
    }
    // A "*" in the command's place is refused here as well, so a pattern is always bound to one
    // command.
    if (!pattern.given[kCmd])
        return verb + " needs a command code";
    KxScenarioSkipBlanks(line, pos);
    if (field == kText && pos < line.size() && line[pos] != '#') {
        const std::string error = KxScenarioParseValue(line, pos, pattern.text);
        if (!error.empty())
            return error;
        // A text of just "*" is the same as no text: the field is left unchecked. An empty quoted
        // text, by contrast, is given and matches only messages without text.
        pattern.given[kText] = pattern.text != "*";
    }
    return std::string();
}

// Each number is tried as a copy first, then as a literal. "$text" is allowed in a numeric place
// too; NumberOf converts it when the message is built. The text at the end may be left out.
std::string ParseMessageFields(const std::string& line, size_t pos,
                               const std::string& recordsFolder, KxRuleAction& action)
{
    for (int field = kCmd; field <= kData2; ++field) {
        const std::string word = KxScenarioNextWord(line, pos);
        KxRuleValue& value = action.fields[field];
        if (ParseCopy(word, value))
            continue;
        const std::string error = KxScenarioParseField(word, field == kCmd, value.number);
        if (!error.empty())
            return error;
    }
    KxScenarioSkipBlanks(line, pos);
    if (pos == line.size() || line[pos] == '#')
        return std::string();
    return ParseTextValue(line, pos, &recordsFolder, action.fields[kText]);
}

// "store LIST put TEXT", "store LIST get N", "store LIST delete N".
std::string ParseStore(const std::string& line, size_t pos, const std::string& recordsFolder,
                       KxRuleAction& action)
{
    // The list's name and the operation are settled here, while the record or index is kept as a
    // value that may be a copy, resolved when the action runs.
    action.name = KxScenarioNextWord(line, pos);
    if (!KxScenarioIsName(action.name))
        return "store needs the name of a record list";
    const std::string verb = KxScenarioNextWord(line, pos);
    if (verb == "put")
        action.kind = KxRuleAction::kStorePut;
    else if (verb == "get")
        action.kind = KxRuleAction::kStoreGet;
    else if (verb == "delete")
        action.kind = KxRuleAction::kStoreDelete;
    else
        return "store needs put, get or delete";
    KxScenarioSkipBlanks(line, pos);
    if (pos == line.size() || line[pos] == '#')
        return "store " + verb + " needs " + (verb == "put" ? "a record" : "an index");
    return ParseTextValue(line, pos, &recordsFolder, action.value);
}

// One line inside a rule or sequence.
std::string ParseAction(const std::string& verb, const std::string& line, size_t pos,
                        const std::string& recordsFolder, KxRuleAction& action)
{
    if (verb == "answer" || verb == "send") {
        action.kind = verb == "send" ? KxRuleAction::kSend : KxRuleAction::kAnswer;
        return ParseMessageFields(line, pos, recordsFolder, action);
    }
    if (verb == "wait") {
        action.kind = KxRuleAction::kWait;
        // Zero ticks is accepted, a negative count is not.
        if (!KxScenarioParseNumber(KxScenarioNextWord(line, pos), action.ticks) || action.ticks < 0)
            return "wait needs a number of ticks";
        return std::string();
    }
    if (verb == "set" || verb == "start" || verb == "stop") {
        action.kind = verb == "set"     ? KxRuleAction::kSet
                      : verb == "start" ? KxRuleAction::kStart
                                        : KxRuleAction::kStop;
        action.name = KxScenarioNextWord(line, pos);
        if (!KxScenarioIsName(action.name))
            return verb + " needs a name";
        if (action.kind != KxRuleAction::kSet)
            return std::string();
        // ParseCopy looks at field names first, so a named value called "data" could not be read
        // by "$data": the copy would yield the message's field.
        if (FieldByName(action.name) >= 0)
            return "\"" + action.name + "\" names a field of the message";
        return ParseTextValue(line, pos, &recordsFolder, action.value);
    }
    if (verb == "write") {
        action.kind = KxRuleAction::kWrite;
        action.name = KxScenarioNextWord(line, pos);
        if (!KxScenarioIsName(action.name))
            return "write needs the name of the value to write";
        return std::string();
    }
    if (verb == "store")
        return ParseStore(line, pos, recordsFolder, action);
    if (verb == "readable") {
        action.kind = KxRuleAction::kReadable;
        action.name = KxScenarioNextWord(line, pos);
        if (!KxScenarioIsName(action.name))
            return "readable needs the name of the value to set";
        KxScenarioSkipBlanks(line, pos);
        if (pos == line.size() || line[pos] == '#')
            return "readable needs the patterns of the file names";
        // The null folder turns off the @RECORD form for file name patterns.
        return ParseTextValue(line, pos, nullptr, action.value);
    }
    // Steps of an instrument: a verb that the instrument knows.
    const struct {
        const char* verb;
        KxRuleAction::Kind kind;
        bool (*knows)(const std::string&);
        const char* verbs;
    } instruments[] = {
        {"device", KxRuleAction::kDevice, &KxAppLibPlugIns::IsVerb,
         "connect, calibrate, start, measure or close"},
        {"canned", KxRuleAction::kCanned, &KxAppLibIsCannedVerb, "start, measure or move"},
    };
    // The verb is checked against the instrument's own list while parsing, so a misspelt step is
    // reported with its line instead of turning up during a run.
    for (const auto& instrument : instruments) {
        if (verb != instrument.verb)
            continue;
        action.kind = instrument.kind;
        action.name = KxScenarioNextWord(line, pos);
        if (!instrument.knows(action.name))
            return verb + " needs a verb: " + instrument.verbs;
        return std::string();
    }
    return "unknown line \"" + verb + "\"";
}

// A line of a sequence.
std::string ParseSequenceLine(const std::string& verb, const std::string& line, size_t pos,
                              const std::string& recordsFolder, int number,
                              std::vector<KxRuleAction>& steps)
{
    KxRuleAction action;
    action.line = number;
    std::string error;
    if (verb == "when") {
        error = "when guards a rule: a sequence ends \"end_unless NAME VALUE\"";
    } else if (verb == "end_unless") {
        // The expected value goes into action.value.text as a plain literal; copies are not
        // recognised in it.
        action.kind = KxRuleAction::kEndUnless;
        action.name = KxScenarioNextWord(line, pos);
        error = KxScenarioIsName(action.name) ? KxScenarioParseValue(line, pos, action.value.text)
                                              : "end_unless needs a name";
    } else if ((error = ParseAction(verb, line, pos, recordsFolder, action)).empty() &&
               action.kind == KxRuleAction::kAnswer) {
        error = "a sequence cannot answer: it runs at ticks";
    }
    // Added even when the line is in error; Parse then empties all the tables, so no half-read
    // step remains.
    steps.push_back(action);
    return error;
}

// A line of a rule or a watch; a watch only learns of its message, so it
// neither answers nor sends, waits or acts on the world.
std::string ParseRuleLine(const std::string& verb, const std::string& line, size_t pos,
                          const std::string& recordsFolder, int number, bool watch, KxRule& rule)
{
    if (verb == "when") {
        // The conditions are tested together before any action runs. One further down would look
        // as if it guarded only the lines after it.
        if (!rule.now.empty() || !rule.later.empty())
            return "when belongs at the start of a " + std::string(watch ? "watch" : "rule");
        std::pair<std::string, std::string> condition;
        condition.first = KxScenarioNextWord(line, pos);
        // Stored with its value still empty; the parse below fills it in place through back().
        rule.conditions.push_back(condition);
        return KxScenarioIsName(condition.first)
                   ? KxScenarioParseValue(line, pos, rule.conditions.back().second)
                   : "when needs a name";
    }
    KxRuleAction action;
    action.line = number;
    std::string error = ParseAction(verb, line, pos, recordsFolder, action);
    if (!error.empty())
        return error;
    // The kinds a watch may hold. Send and wait are not among them, so the later list of a watch
    // stays empty.
    const bool learns = action.kind == KxRuleAction::kSet || action.kind == KxRuleAction::kStart ||
                        action.kind == KxRuleAction::kStop ||
                        action.kind == KxRuleAction::kReadable;
    if (watch && !learns)
        return "a watch only sets, starts, stops and looks at files: \"" + verb + "\"";
    // The first send or wait moves itself and everything after it to later, which keeps the
    // written order. "answer, set, wait 5, set" gives now = answer, set and later = wait, set.
    const bool deferred = !rule.later.empty() || action.kind == KxRuleAction::kSend ||
                          action.kind == KxRuleAction::kWait;
    if (deferred && action.kind == KxRuleAction::kAnswer)
        error = "answer after send or wait";
    (deferred ? rule.later : rule.now).push_back(action);
    return error;
}

// True for the actions whose name refers to a sequence, which Parse must be able to find.
bool ReadsSequence(const KxRuleAction& action)
{
    return action.kind == KxRuleAction::kStart || action.kind == KxRuleAction::kStop;
}

// A literal gives its parsed number, a numeric field comes straight from the message, and
// everything else is turned into text and parsed. Text that is no number yields 0, not an error.
int32_t NumberOf(const KxRuleValue& value, const KxMessage& trigger, const KxNamedValues& values)
{
    if (value.source == KxRuleValue::kLiteral)
        return value.number;
    if (value.source == KxRuleValue::kTrigger) {
        // KxRuleText calls back here for the numeric fields, so they must be settled in this
        // switch; only the message's text may fall through to it, or the two would call each other
        // without end.
        switch (value.field) {
        case kCmd:
            return trigger.GetCmd();
        case kTarget:
            return trigger.GetTarget();
        case kData:
            return trigger.GetData();
        case kData2:
            return trigger.GetData2();
        default:
            break;
        }
    }
    int32_t number = 0;
    return KxScenarioParseNumber(KxRuleText(value, trigger, values), number) ? number : 0;
}

}  // namespace

bool KxRulePattern::Matches(const KxMessage& message) const
{
    // A field that was not given accepts anything. Numbers must be equal, while the text may use
    // wildcards.
    return (!given[kCmd] || message.GetCmd() == numbers[kCmd]) &&
           (!given[kTarget] || message.GetTarget() == numbers[kTarget]) &&
           (!given[kData] || message.GetData() == numbers[kData]) &&
           (!given[kData2] || message.GetData2() == numbers[kData2]) &&
           (!given[kText] ||
            KxRuleTextMatches(text, std::string(message.GetStr().c_str(),
                                                static_cast<size_t>(message.GetStr().length()))));
}

// All conditions must hold, compared exactly and without wildcards. A value that was not set reads
// as empty, so a condition with an empty value also holds for a name nobody has set.
bool KxRule::Applies(const KxMessage& message, const KxNamedValues& values) const
{
    if (!pattern.Matches(message))
        return false;
    for (const auto& condition : conditions) {
        if (KxNamedValue(values, condition.first) != condition.second)
            return false;
    }
    return true;
}

std::string KxRules::Parse(const std::string& text, const std::string& recordsFolder)
{
    Clear();
    // Names are checked only after everything is read, so a rule may start a sequence that stands
    // further down or in an included file.
    std::string error = ParseLines(text, recordsFolder, 0);
    // Every sequence that is started or stopped exists.
    auto check = [this, &error](const std::vector<KxRuleAction>& actions) {
        for (const KxRuleAction& action : actions) {
            // The test for an empty error keeps the first problem found, including one from
            // reading the lines.
            if (error.empty() && ReadsSequence(action) && Sequence(action.name) == nullptr)
                error =
                    "line " + std::to_string(action.line) + ": no sequence \"" + action.name + "\"";
        }
    };
    for (const std::vector<KxRule>* rules : {&mRules, &mWatches}) {
        for (const KxRule& rule : *rules) {
            check(rule.now);
            check(rule.later);
        }
    }
    for (const KxRuleSequence& sequence : mSequences) check(sequence.steps);
    // The rules are taken whole or not at all: after an error no part of them can match a message.
    if (!error.empty())
        Clear();
    return error;
}

// The lines of one rule file, appended to the rules and sequences read so
// far; an included file is read in its place.
std::string KxRules::ParseLines(const std::string& text, const std::string& recordsFolder,
                                int depth)
{
    enum Block { kNone, kRule, kWatch, kSequence };
    Block block = kNone;  // what the next action line belongs to
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    std::string error;
    while (error.empty() && std::getline(lines, line)) {
        ++number;
        size_t pos = 0;
        KxScenarioSkipBlanks(line, pos);
        if (pos == line.size() || line[pos] == '#')
            continue;
        const std::string verb = KxScenarioNextWord(line, pos);
        if (verb == "on" || verb == "watch") {
            block = verb == "on" ? kRule : kWatch;
            std::vector<KxRule>& rules = block == kRule ? mRules : mWatches;
            // Added before its pattern is parsed, since the action lines that follow find their
            // rule through back().
            rules.emplace_back();
            rules.back().line = number;
            error = ParsePattern(verb, line, pos, rules.back().pattern);
        } else if (verb == "sequence") {
            KxRuleSequence sequence;
            sequence.name = KxScenarioNextWord(line, pos);
            sequence.line = number;
            if (!KxScenarioIsName(sequence.name))
                error = "sequence needs a name";
            else if (Sequence(sequence.name) != nullptr)
                error = "a second sequence \"" + sequence.name + "\"";
            mSequences.push_back(sequence);
            block = kSequence;
        } else if (verb == "include") {
            error = Include(line, pos, recordsFolder, depth);
            // The included file may have appended rules of its own, so back() could now be one of
            // those. Closing the block makes an action line after the include an error instead of
            // adding it to the wrong rule.
            block = kNone;
        } else if (verb == "records") {
            error = ParseCannedRecord(line, pos, recordsFolder);
            block = kNone;
        } else if (block == kNone) {
            error = "\"" + verb + "\" outside a rule or sequence";
        } else if (block == kSequence) {
            error =
                ParseSequenceLine(verb, line, pos, recordsFolder, number, mSequences.back().steps);
        } else {
            error = ParseRuleLine(verb, line, pos, recordsFolder, number, block == kWatch,
                                  block == kWatch ? mWatches.back() : mRules.back());
        }
        if (!error.empty())
            error = "line " + std::to_string(number) + ": " + error;
    }
    return error;
}

// "include NAME": the rule file NAME of the records folder (".rules" added
// when it has no extension), or the file at a path with '/', read in place.
std::string KxRules::Include(const std::string& line, size_t pos, const std::string& recordsFolder,
                             int depth)
{
    constexpr int kMaxIncludeDepth = 8;  // a file that includes itself stops here
    std::string name;
    std::string error = KxScenarioParseValue(line, pos, name);
    if (!error.empty())
        return error;
    if (name.empty())
        return "include needs a file";
    // The top file has depth 0, so includes may nest eight levels below it.
    if (depth >= kMaxIncludeDepth)
        return "includes nest too deep";
    std::string path = name;
    // "base" becomes "base.rules" and "base.txt" stays as it is, both in the records folder. The
    // folder's name is joined directly and so has to end in '/'.
    if (name.find('/') == std::string::npos)
        path = recordsFolder + (name.find('.') == std::string::npos ? name + ".rules" : name);
    std::string text;
    if (!KxScenarioReadFile(path, text))
        return "cannot read \"" + name + "\"";
    // Reads into the same tables, so a sequence name must be unique across all the files, and
    // including a file with a sequence twice is an error.
    error = ParseLines(text, recordsFolder, depth + 1);
    return error.empty() ? error : "in " + name + ", " + error;
}

// "records LIST TEXT": a record the list holds from the start of the run.
std::string KxRules::ParseCannedRecord(const std::string& line, size_t pos,
                                       const std::string& recordsFolder)
{
    KxCannedRecord canned;
    canned.list = KxScenarioNextWord(line, pos);
    if (!KxScenarioIsName(canned.list))
        return "records needs the name of a record list";
    std::string error = KxScenarioParseText(line, pos, recordsFolder, canned.record);
    std::string name;
    // Called for its check: a record whose name cannot be found is refused. The name itself is not
    // kept.
    if (error.empty())
        error = KxRecordName(canned.record, name);
    if (error.empty())
        mCannedRecords.push_back(canned);
    return error;
}

// The first rule that applies wins, so a specific rule has to stand before a general one for the
// same command. Null when none applies.
const KxRule* KxRules::Find(const KxMessage& message, const KxNamedValues& values) const
{
    for (const KxRule& rule : mRules) {
        if (rule.Applies(message, values))
            return &rule;
    }
    return nullptr;
}

// Unlike Find, returns every watch that applies, in file order. All are tested against the same
// values, before any of their actions can change one.
std::vector<const KxRule*> KxRules::Watches(const KxMessage& message,
                                            const KxNamedValues& values) const
{
    std::vector<const KxRule*> watches;
    for (const KxRule& watch : mWatches) {
        if (watch.Applies(message, values))
            watches.push_back(&watch);
    }
    return watches;
}

// Also used while parsing, to detect a second sequence of the same name.
const KxRuleSequence* KxRules::Sequence(const std::string& name) const
{
    for (const KxRuleSequence& sequence : mSequences) {
        if (sequence.name == name)
            return &sequence;
    }
    return nullptr;
}

void KxRules::Clear()
{
    mRules.clear();
    mWatches.clear();
    mSequences.clear();
    mCannedRecords.clear();
}

// A missing name and an empty value look the same to the caller.
std::string KxNamedValue(const KxNamedValues& values, const std::string& name)
{
    const auto found = values.find(name);
    return found != values.end() ? found->second : std::string();
}

bool KxRuleTextMatches(const std::string& pattern, const std::string& text)
{
    // Greedy matching with one back-track point: the last '*' seen.
    size_t p = 0;
    size_t t = 0;
    size_t star = std::string::npos;
    size_t resume = 0;
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
            ++p;
            ++t;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // The star first stands for no characters; resume marks the text position from which
            // it can grow.
            star = p++;
            resume = t;
        } else if (star != std::string::npos) {
            // On a mismatch the star takes one more character and the rest is tried again. With
            // "a*c" and "abcc" the star first grows over "b", then over "bc", until the last "c"
            // ends both.
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // With the text used up, nothing but stars may be left in the pattern: "ab" does not match
    // "a".
    return p == pattern.size();
}

bool KxRuleReadableFile(const std::string& patterns, const std::string& path)
{
    auto lower = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    // Only the name after the last '/' is compared, regardless of case. Without a '/' rfind gives
    // npos, and adding 1 wraps to 0, which takes the whole path.
    const std::string name = lower(path.substr(path.rfind('/') + 1));
    bool matches = false;
    // The patterns are separated by ';', as in "*.txt;*.csv". Empty ones are skipped, so an empty
    // list matches no file.
    std::istringstream list(lower(patterns));
    std::string pattern;
    while (!matches && std::getline(list, pattern, ';'))
        matches = !pattern.empty() && KxRuleTextMatches(pattern, name);
    struct stat status {};
    // The cheap name test comes first, and only regular files go on to be opened: opening a pipe
    // could block until something writes to it.
    if (!matches || path.empty() || stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    // Permissions alone do not tell: a file may still refuse to open.
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    // Measurement files are text: control bytes other than the line and page
    // breaks and tabs (a program, a picture) make the file none, whatever
    // its name. Its beginning tells.
    char head[kTextProbeBytes];
    const size_t read = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    // An empty file passes, as there is no byte to object to.
    return std::all_of(head, head + read, IsTextByte);
}

std::string KxRuleText(const KxRuleValue& value, const KxMessage& trigger,
                       const KxNamedValues& values)
{
    switch (value.source) {
    case KxRuleValue::kLiteral:
        return value.text;
    case KxRuleValue::kTemplate:
        return FillTemplate(value.text, trigger, values);
    case KxRuleValue::kTrigger:
        if (value.field == kText)
            return std::string(trigger.GetStr().c_str(),
                               static_cast<size_t>(trigger.GetStr().length()));
        // Numeric fields become decimal text, so a data of 5 reads as "5" in a template or a named
        // value.
        return std::to_string(NumberOf(value, trigger, values));
    case KxRuleValue::kNamed:
        return KxNamedValue(values, value.text);
    }
    return std::string();
}

KxMessage KxRuleMessage(const KxRuleAction& action, const KxMessage& trigger,
                        const KxNamedValues& values)
{
    // The constructor takes the text before the second data number, so the arguments do not follow
    // the order of Field. Each field is resolved on its own against the same trigger and values.
    return KxMessage(NumberOf(action.fields[kCmd], trigger, values),
                     NumberOf(action.fields[kTarget], trigger, values),
                     NumberOf(action.fields[kData], trigger, values),
                     ToKxString(KxRuleText(action.fields[kText], trigger, values)),
                     NumberOf(action.fields[kData2], trigger, values));
}
