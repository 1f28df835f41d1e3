/*
 * Turns the text of a scenario into a list of steps and supplies the line syntax for it: words,
 * numbers, names, quoted texts and record files. KxScenario::Parse takes the text line by line and
 * hands each step to ParseStep, which picks the kind by the first word and passes message lines on
 * to ParseMessage. The readers report trouble as an error text that travels back up to Parse,
 * where the line number is put in front. Steps are only stored here; Matches later compares a
 * message with one of them.
 */
#include "KxAppLibScenario.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "KxMessageCmdNames.h"
#include "Testing/KxTestAgentCodes.h"

namespace {

// Indexes into KxScenarioStep::given and the numbers of ParseMessage, in the order in which the
// fields stand on a line.
enum Field { kCmd, kTarget, kData, kData2, kText };

std::string TrimRight(const std::string& text)
{
    size_t end = text.size();
    while (end > 0 && KxScenarioIsBlank(text[end - 1])) --end;
    return text.substr(0, end);
}

// The numbers and text of a send, answer or expect line, from pos. With
// `optional` (expect) missing fields and '*' match anything.
std::string ParseMessage(const std::string& line, size_t pos, const std::string& recordsFolder,
                         bool optional, KxScenarioStep& step)
{
    // A field that is missing or '*' keeps 0 here and false in given; Matches looks at given
    // first, so that 0 is not compared.
    int32_t numbers[4] = {0, 0, 0, 0};
    int field = kCmd;
    // The counter outlives the loop and equals kText only when all four number fields were read or
    // passed over by '*'. "expect 1101 300" breaks off at kData, so no text is looked for.
    for (; field <= kData2; ++field) {
        const std::string word = KxScenarioNextWord(line, pos);
        if (optional && (word.empty() || word[0] == '#'))
            break;
        if (optional && word == "*")
            continue;
        const std::string error = KxScenarioParseField(word, field == kCmd, numbers[field]);
        if (!error.empty())
            return error;
        step.given[field] = true;
    }
    std::string text;
    KxScenarioSkipBlanks(line, pos);
    // A bare '*' counts as no text, while "*" in quotes is a text to compare.
    const bool textGiven =
        pos < line.size() && line[pos] != '#' && TrimRight(line.substr(pos)) != "*";
    if (field == kText && textGiven) {
        const std::string error = KxScenarioParseText(line, pos, recordsFolder, text);
        if (!error.empty())
            return error;
        step.given[kText] = true;
    }
    if (!optional)
        step.given[kText] = true;
    step.message =
        KxMessage(numbers[kCmd], numbers[kTarget], numbers[kData],
                  KxString(text.data(), static_cast<long>(text.size())), numbers[kData2]);
    return std::string();
}

std::string ParseStep(const std::string& line, const std::string& recordsFolder,
                      KxScenarioStep& step)
{
    size_t pos = 0;
    const std::string verb = KxScenarioNextWord(line, pos);
    if (verb == "wait") {
        step.kind = KxScenarioStep::kWait;
        if (!KxScenarioParseNumber(KxScenarioNextWord(line, pos), step.ticks) || step.ticks < 0)
            return "wait needs a number of ticks";
        return std::string();
    }
    if (verb == "when")
        return "when guards a rule: a scenario takes its next step \"if NAME VALUE\"";
    if (verb == "if" || verb == "set") {
        step.kind = verb == "if" ? KxScenarioStep::kIf : KxScenarioStep::kSet;
        step.name = KxScenarioNextWord(line, pos);
        if (!KxScenarioIsName(step.name))
            return verb + " needs a name";
        // A "set" value may come from a record file with '@'; for "if" an '@' is an ordinary
        // character.
        if (step.kind == KxScenarioStep::kSet)
            return KxScenarioParseText(line, pos, recordsFolder, step.value);
        return KxScenarioParseValue(line, pos, step.value);
    }
    if (verb == "send" || verb == "answer") {
        step.kind = verb == "send" ? KxScenarioStep::kSend : KxScenarioStep::kAnswer;
        return ParseMessage(line, pos, recordsFolder, false, step);
    }
    if (verb == "expect" || verb == "seen") {
        step.kind = verb == "expect" ? KxScenarioStep::kExpect : KxScenarioStep::kSeen;
        if (step.kind == KxScenarioStep::kSeen) {
            const std::string direction = KxScenarioNextWord(line, pos);
            if (direction != "expect" && direction != "send")
                return "seen needs expect or send before the message";
            step.fromUI = direction == "expect";
        }
        const std::string error = ParseMessage(line, pos, recordsFolder, true, step);
        // "expect *" gets through ParseMessage but leaves the command open, so it is refused here;
        // the other fields may stay open.
        if (error.empty() && !step.given[kCmd])
            return verb + " needs a command code";
        return error;
    }
    return "unknown step \"" + verb + "\"";
}

}  // namespace

bool KxScenarioStep::Matches(const KxMessage& sent) const
{
    return (!given[kCmd] || sent.GetCmd() == message.GetCmd()) &&
           (!given[kTarget] || sent.GetTarget() == message.GetTarget()) &&
           (!given[kData] || sent.GetData() == message.GetData()) &&
           (!given[kData2] || sent.GetData2() == message.GetData2()) &&
           (!given[kText] || sent.GetStr() == message.GetStr());
}

std::string KxScenario::Parse(const std::string& text, const std::string& recordsFolder)
{
    mSteps.clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Skipped lines count too, so an error names the line's place in the text.
        ++number;
        size_t pos = 0;
        KxScenarioSkipBlanks(line, pos);
        if (pos == line.size() || line[pos] == '#')
            continue;
        KxScenarioStep step;
        step.line = number;
        const std::string error = ParseStep(line.substr(pos), recordsFolder, step);
        if (!error.empty()) {
            mSteps.clear();
            return "line " + std::to_string(number) + ": " + error;
        }
        mSteps.push_back(step);
    }
    // An "if" governs the step that follows it. Checking the last step is enough, since each
    // earlier one has a successor.
    if (!mSteps.empty() && mSteps.back().kind == KxScenarioStep::kIf) {
        const int last = mSteps.back().line;
        mSteps.clear();
        return "line " + std::to_string(last) + ": if needs a step after it";
    }
    return std::string();
}

std::string KxScenarioQuote(const KxString& text)
{
    static const char* const kHex = "0123456789abcdef";
    std::string quoted = "\"";
    const char* bytes = text.c_str();
    for (int i = 0; i < text.length(); ++i) {
        // Unsigned, so that bytes from 0x80 up cannot turn negative and pass for control
        // characters; they are copied as they are.
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        switch (c) {
        case '"':
            quoted += "\\\"";
            break;
        case '\\':
            quoted += "\\\\";
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '\r':
            quoted += "\\r";
            break;
        case '\t':
            quoted += "\\t";
            break;
        default:
            if (c < 0x20 || c == 0x7f) {
                // Always two digits, high half first, so a digit that follows in the text is not
                // taken into the escape: byte 0x1b gives \x1b from kHex[1] and kHex[11].
                quoted += "\\x";
                quoted += kHex[c >> 4];
                quoted += kHex[c & 15];
            } else {
                quoted += static_cast<char>(c);
            }
        }
    }
    return quoted + "\"";
}

// Collects characters up to the first unescaped quote. The position moves only on success; after a
// failure text may hold the part read so far.
bool KxScenarioUnquote(const std::string& line, size_t& pos, std::string& text)
{
    text.clear();
    for (size_t i = pos + 1; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            pos = i + 1;
            return true;
        }
        if (c != '\\') {
            text += c;
            continue;
        }
        if (++i == line.size())
            return false;
        switch (line[i]) {
        case '"':
            text += '"';
            break;
        case '\\':
            text += '\\';
            break;
        case 'n':
            text += '\n';
            break;
        case 'r':
            text += '\r';
            break;
        case 't':
            text += '\t';
            break;
        case 'x': {
            if (i + 2 >= line.size())
                return false;
            const char* digits = line.data() + i + 1;
            unsigned int byte = 0;
            const auto result = std::from_chars(digits, digits + 2, byte, 16);
            // from_chars stops without an error at the first character that is no hex digit:
            // "\x4g" yields 4 after one digit, and only the pointer check refuses it.
            if (result.ec != std::errc() || result.ptr != digits + 2)
                return false;
            text += static_cast<char>(byte);
            // Lands on the second digit; the loop's own ++i then steps past it.
            i += 2;
            break;
        }
        default:
            return false;
        }
    }
    return false;
}

bool KxScenarioReadFile(const std::string& path, std::string& contents)
{
    // Binary mode keeps a record's line ends as they are in the file.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream buffer;
    buffer << file.rdbuf();
    contents = buffer.str();
    return true;
}

// '\r' is blank because std::getline cuts only at '\n': on a line ending in CRLF it would
// otherwise stick to the last word.
bool KxScenarioIsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

void KxScenarioSkipBlanks(const std::string& line, size_t& pos)
{
    while (pos < line.size() && KxScenarioIsBlank(line[pos])) ++pos;
}

std::string KxScenarioNextWord(const std::string& line, size_t& pos)
{
    KxScenarioSkipBlanks(line, pos);
    const size_t start = pos;
    while (pos < line.size() && !KxScenarioIsBlank(line[pos])) ++pos;
    return line.substr(start, pos - start);
}

bool KxScenarioParseNumber(const std::string& word, int32_t& value)
{
    const char* end = word.data() + word.size();
    // from_chars accepts no leading blank or '+', and the comparison with end refuses trailing
    // characters. For "12a" value has already become 12 when the result is false, so callers must
    // go by the result.
    const auto result = std::from_chars(word.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

std::string KxScenarioParseField(const std::string& word, bool command, int32_t& value)
{
    // The tries stop at the first that succeeds; command names are looked up for the command field
    // alone.
    if (KxScenarioParseNumber(word, value) || (command && KxMessageCmdByName(word, value)) ||
        KxTestAgentCodeByName(word, value))
        return std::string();
    return command ? "a command code is missing or bad" : "a number is missing or bad";
}

std::string KxScenarioParseText(const std::string& line, size_t pos,
                                const std::string& recordsFolder, std::string& text)
{
    KxScenarioSkipBlanks(line, pos);
    if (pos < line.size() && line[pos] == '@') {
        // The whole rest of the line is the file name, so it may hold blanks inside, and a '#'
        // starts no comment.
        const std::string name = TrimRight(line.substr(pos + 1));
        if (!KxScenarioReadFile(recordsFolder + name, text))
            return "cannot read the record \"" + name + "\"";
        return std::string();
    }
    return KxScenarioParseValue(line, pos, text);
}

std::string KxScenarioParseValue(const std::string& line, size_t pos, std::string& value)
{
    KxScenarioSkipBlanks(line, pos);
    if (pos < line.size() && line[pos] == '"') {
        if (!KxScenarioUnquote(line, pos, value))
            return "bad quoted text";
        KxScenarioSkipBlanks(line, pos);
        if (pos < line.size() && line[pos] != '#')
            return "text after the closing quote";
        return std::string();
    }
    // Without quotes a '#' belongs to the value: "set mode a # b" stores "a # b". Blanks at the
    // end survive only in quotes.
    value = TrimRight(line.substr(pos));
    return std::string();
}

bool KxScenarioIsName(const std::string& name)
{
    if (name.empty() || (name[0] >= '0' && name[0] <= '9'))
        return false;
    for (const char c : name) {
        // Plain ASCII ranges, so the result does not depend on the locale.
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(c >= '0' && c <= '9') && c != '_')
            return false;
    }
    return true;
}
