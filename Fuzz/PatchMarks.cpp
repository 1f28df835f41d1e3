// Fuzz target for the marks the library names on the patch chart (the
// "Selected patches" of message 3014): the input is a run of marks texts
// separated by NULs, applied one after the other to one chart's marks.
//
// After each text the marks are what the texts said, as the target's own
// reading has them: the words are separated by blanks, tabs, carriage
// returns and line feeds; the first three are red, green and blue (the low
// 8 bits of the number each begins with, 0 without one), every further word
// names a patch by the number it begins with. Every mark of that colour
// goes, then each named patch has it; other marks stay; an empty text
// leaves no mark. Every patch a text ever named, and its neighbours, is
// looked up.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <wx/colour.h>

#include "FuzzSupport.h"
#include "KxwxPatchMarks.h"

namespace {

using kxfuzz::Require;

using Rgb = uint32_t;  // 0xRRGGBB

std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        words.push_back(word);
    return words;
}

int32_t Number(const std::vector<std::string>& words, size_t i)
{
    return i < words.size() ? kxfuzz::LeadingInt32(words[i].c_str()).value_or(0) : 0;
}

// The marks after `text`, as the chart must have them.
void ApplyModel(std::map<int32_t, Rgb>& marks, const std::string& text, std::set<int32_t>& named)
{
    if (text.empty()) {
        marks.clear();
        return;
    }
    const std::vector<std::string> words = Words(text);
    const Rgb colour = static_cast<Rgb>((Number(words, 0) & 0xFF) << 16 |
                                        (Number(words, 1) & 0xFF) << 8 | (Number(words, 2) & 0xFF));
    for (auto mark = marks.begin(); mark != marks.end();)
        mark = mark->second == colour ? marks.erase(mark) : std::next(mark);
    for (size_t i = 3; i < words.size(); ++i) {
        const int32_t index = Number(words, i);
        marks[index] = colour;
        named.insert(index);
    }
}

void CheckPatch(const KxPatchMarks& chart, const std::map<int32_t, Rgb>& marks, int64_t patch)
{
    if (patch < INT32_MIN || patch > INT32_MAX)
        return;
    const int32_t index = static_cast<int32_t>(patch);
    wxColour colour;
    const auto mark = marks.find(index);
    const bool found = chart.Find(index, colour);
    Require(found == (mark != marks.end()));
    if (found)
        Require(static_cast<Rgb>(colour.Red() << 16 | colour.Green() << 8 | colour.Blue()) ==
                mark->second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    KxPatchMarks chart;
    std::map<int32_t, Rgb> marks;
    std::set<int32_t> named;
    size_t start = 0;
    while (start <= size) {
        const size_t length = strnlen(bytes + start, size - start);
        const std::string text(bytes + start, length);
        chart.Apply(KxString(text.c_str(), static_cast<long>(length)));
        ApplyModel(marks, text, named);
        for (int32_t index : named)
            for (int64_t patch = int64_t{index} - 1; patch <= int64_t{index} + 1; ++patch)
                CheckPatch(chart, marks, patch);
        start += length + 1;
    }
    return 0;
}
