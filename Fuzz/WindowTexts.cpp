// Fuzz target for texts of the library and the string tables that the
// windows read without a display. The first byte chooses the reader, the
// second shapes the case; the rest is the text (FuzzSupport.h).
//
// - A shown name: the name itself up to 32 characters (UTF-8, a character
//   counted by its lead byte), else its first 31 characters and an
//   ellipsis; never a character cut.
// - The import chooser's wildcard made free of case: as many '|' parts (a
//   '|' at the end begins none), the descriptions unchanged, and each pattern (one without classes of
//   its own, empty ones left out) matches a name exactly when the
//   pattern matches it ignoring case: the name spelled out from the
//   pattern, the same with its letters' case turned, and a name of the
//   input.
// - The instrument names that release the option dialog on a chart change:
//   exactly the three barbieri names, as written.
// - The evaluation-option menu of the profile names (lines of the text):
//   "Deactivated" first, checked exactly without an output profile, then a
//   separator and each profile, checked when it is the output profile; each
//   entry's id chooses its own profile, no other id does.
// - The settings answers: a library that answers each of two reads with
//   parts of the text (between NULs, none to three answers a read, the
//   second read's after the first's): a read's value is what follows the
//   first " = " of its own last answer when that stands after a key and is
//   not empty, else its default, also after a read that was answered; read
//   as a boolean, a non-zero number, "true" or "yes" in any case.
#include <fnmatch.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "KxAppLib.h"
#include "KxArray.h"
#include "KxMessageCmd.h"
#include "KxSettingsIds.h"
#include "KxShownName.h"
#include "KxTEPOFlowRules.h"
#include "KxTEPOIds.h"
#include "KxwxData.h"

namespace {

using kxfuzz::Require;

std::string Std(const KxString& text)
{
    return std::string(text.c_str(), static_cast<size_t>(text.length()));
}

bool IsLead(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

long Characters(const std::string& text)
{
    long count = 0;
    for (char c : text) count += IsLead(c) ? 1 : 0;
    return count;
}

void CheckShownName(const kxfuzz::ReaderInput& in)
{
    const std::string name = Std(in.text);
    const std::string shown = Std(KxShownName(in.text));
    if (Characters(name) <= kKxShownNameLength) {
        Require(shown == name);
        return;
    }
    const std::string ellipsis = "\xE2\x80\xA6";
    Require(shown.size() > ellipsis.size() &&
            shown.compare(shown.size() - ellipsis.size(), ellipsis.size(), ellipsis) == 0);
    const std::string kept = shown.substr(0, shown.size() - ellipsis.size());
    Require(name.compare(0, kept.size(), kept) == 0);
    Require(Characters(kept) == kKxShownNameLength - 1);
    // The next character of the name begins where the kept ones end.
    Require(IsLead(name[kept.size()]));
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;) {
        const size_t at = text.find(separator, from);
        parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            return parts;
        from = at + 1;
    }
}

// A name the pattern matches: each '*' stands for "ab", each '?' for "Z".
std::string SpelledOut(const std::string& pattern)
{
    std::string name;
    for (char c : pattern) {
        if (c == '*')
            name += "ab";
        else if (c == '?')
            name += 'Z';
        else
            name += c;
    }
    return name;
}

std::string CaseTurned(std::string text)
{
    for (char& c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x80 && std::isalpha(u))
            c = static_cast<char>(std::islower(u) ? std::toupper(u) : std::tolower(u));
    }
    return text;
}

void CheckPatterns(const std::string& original, const std::string& caseFree,
                   const std::string& otherName)
{
    std::vector<std::string> patterns;
    for (const std::string& pattern : Split(original, ';'))
        if (!pattern.empty())
            patterns.push_back(pattern);
    const std::vector<std::string> made =
        caseFree.empty() ? std::vector<std::string>() : Split(caseFree, ';');
    Require(made.size() == patterns.size());
    for (size_t i = 0; i < patterns.size(); ++i) {
        if (patterns[i].find('[') != std::string::npos) {
            Require(made[i] == patterns[i]);
            continue;
        }
        const std::string spelled = SpelledOut(patterns[i]);
        for (const std::string& name : {spelled, CaseTurned(spelled), otherName}) {
            if (name.find('/') != std::string::npos)
                continue;
            const bool ignoringCase =
                fnmatch(patterns[i].c_str(), name.c_str(), FNM_NOESCAPE | FNM_CASEFOLD) == 0;
            Require((fnmatch(made[i].c_str(), name.c_str(), FNM_NOESCAPE) == 0) == ignoringCase);
        }
    }
}

// The text is the wildcard, up to a line feed; after it a file name.
void CheckWildcard(const kxfuzz::ReaderInput& in)
{
    const std::string text = Std(in.text);
    const size_t feed = text.find('\n');
    const std::string wildcard = text.substr(0, feed);
    const std::string otherName = feed == std::string::npos ? "" : text.substr(feed + 1);
    const KxString made = KxCaseFreeWildcard(KxString(wildcard.c_str()));
    const std::string caseFree = Std(made);
    // A '|' at the end begins no part.
    std::vector<std::string> parts = Split(wildcard, '|');
    if (parts.size() > 1 && parts.back().empty())
        parts.pop_back();
    if (parts.size() <= 1) {
        CheckPatterns(wildcard, caseFree, otherName);
        return;
    }
    const std::vector<std::string> madeParts = Split(caseFree, '|');
    Require(madeParts.size() == parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i % 2 == 0)
            Require(madeParts[i] == parts[i]);
        else
            CheckPatterns(parts[i], madeParts[i], otherName);
    }
}

void CheckReleasingDevice(const kxfuzz::ReaderInput& in)
{
    const std::string name = Std(in.text);
    const bool releasing = name == "barbieri Spectro LFP/Spectropad" ||
                           name == "barbieri Spectro LFP" || name == "barbieri Spectropad";
    Require(KxReleasesDeviceOnChartChange(in.text) == releasing);
}

// The profile names are the text's lines; the second byte picks the output
// profile among them (past them: none, or a name of no profile).
void CheckProfileMenu(const kxfuzz::ReaderInput& in)
{
    KxArray<KxString> names;
    for (const std::string& line : Split(Std(in.text), '\n'))
        names.AddBack(KxString(line.c_str(), static_cast<long>(line.size())));
    const int32_t count = names.GetCount();
    KxString output;
    if (in.shape < count)
        output = names[in.shape];
    else if (in.shape % 2 == 1)
        output = "no such profile";
    const KxString deactivated = "Deactivated";
    const std::vector<KxMenuEntry> menu = KxEvaluationOptionMenu(names, output, deactivated);
    Require(menu.size() == static_cast<size_t>(count > 0 ? count + 2 : 1));
    Require(menu[0].label == deactivated && menu[0].checked == output.isEmpty() &&
            !menu[0].separator);
    if (count > 0)
        Require(menu[1].separator);
    for (size_t i = 0; i < menu.size(); ++i) {
        const KxMenuEntry& entry = menu[i];
        if (entry.separator)
            continue;
        KxString profile = "unchanged";
        Require(KxOutputProfileOfMenu(entry.id, names, profile));
        Require(i == 0 ? profile.isEmpty() : profile == entry.label);
        if (i > 0)
            Require(entry.checked == (entry.label == output));
    }
    KxString profile;
    Require(!KxOutputProfileOfMenu(kTEPOMenuOutputProfile - 1, names, profile));
    Require(!KxOutputProfileOfMenu(kTEPOMenuOutputProfile + 1 + count, names, profile));
}

// The library of the settings reads: the answers to each read, in the
// order of the reads, and how many reads it has answered.
std::vector<std::vector<KxString>> gAnswers;
size_t gReads = 0;

constexpr int kMaxAnswers = 3;
constexpr int kReads = 2;

std::string AsciiLower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The value that the answers of one read give, none for the default.
std::optional<std::string> ValueOf(const std::vector<KxString>& answers)
{
    if (answers.empty())
        return std::nullopt;
    const std::string last = Std(answers.back());
    const size_t separator = last.find(" = ");
    if (separator != std::string::npos && separator > 0 && separator + 3 < last.size())
        return last.substr(separator + 3);
    return std::nullopt;
}

void CheckSettings(const kxfuzz::ReaderInput& in)
{
    // The answers: the parts of the input between NULs, each read as many
    // as its two bits of the second byte say (the first read's the lowest).
    gAnswers.assign(kReads, {});
    gReads = 0;
    const char* rest = reinterpret_cast<const char*>(in.rest);
    size_t at = 0;
    for (int read = 0; read < kReads; ++read) {
        const int count = (in.shape >> (2 * read)) % (kMaxAnswers + 1);
        for (int i = 0; i < count && at <= in.restSize; ++i) {
            const size_t length = strnlen(rest + at, in.restSize - at);
            gAnswers[read].emplace_back(rest + at, static_cast<long>(length));
            at += length + 1;
        }
    }

    // One object for both reads, as a window reads its settings.
    KxwxPrefs prefs;
    const std::optional<std::string> first = ValueOf(gAnswers[0]);
    Require(Std(prefs.GetString("Key", "default")) == first.value_or("default"));
    const std::optional<std::string> second = ValueOf(gAnswers[1]);
    const bool fallback = (in.shape & 0x80) != 0;
    bool expected = fallback;
    if (second) {
        const std::string lower = AsciiLower(*second);
        expected = kxfuzz::LeadingInt32(second->c_str()).value_or(0) != 0 || lower == "true" ||
                   lower == "yes";
    }
    Require(prefs.GetBoolean("Key", fallback) == expected);
    Require(gReads == kReads);
}

const kxfuzz::ReaderCheck kChecks[] = {CheckShownName, CheckWildcard, CheckReleasingDevice,
                                       CheckProfileMenu, CheckSettings};

}  // namespace

// The library's side of the bridge: a read of the settings is answered at
// once, inside the call, with each of that read's answers in turn (none
// for a read past them); nothing else crosses.
extern "C" int CallApp(int32_t cmd, int32_t, const char*, int32_t data, int32_t target)
{
    if (cmd == CmdPrefValue && data == kKxSettingRead && gReads < gAnswers.size())
        for (const KxString& answer : gAnswers[gReads++])
            KxwxCommFunc(CmdPrefValue, 0, answer.c_str(), 0, target);
    return 0;
}

extern "C" int CallUI(int32_t, int32_t, const char*, int32_t, int32_t)
{
    return 0;
}

bool KxAppHasQuit()
{
    return false;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return kxfuzz::RunReaders(data, size, kChecks);
}
