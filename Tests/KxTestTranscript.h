// Reading back the stand-in library's transcript: every crossing of the
// boundary, written as scenario lines ("expect" to the library, "send" and
// "answer" from it; its own automatic answers after "# auto: "; idle ticks
// as "# ticks" or "wait" lines). The window tests and the end-to-end tests
// check what crossed through it.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "KxAppLibScenario.h"

namespace kxtest {

// One line of the transcript that records a crossing.
struct Crossing {
    std::string verb;  // "expect" (to the library), "send", "answer"
    int depth = 0;     // nesting: a crossing made while another was delivered
    int32_t cmd = 0;
    int32_t target = 0;
    int32_t data = 0;
    int32_t data2 = 0;
    std::string text;
    bool automatic = false;    // an answer the library gives by itself
    bool ticksBefore = false;  // idle ticks reached the library since the last line
};

// The crossings of a transcript text, in order; other lines are skipped.
inline std::vector<Crossing> ParseTranscript(const std::string& text)
{
    static const std::string kAutoPrefix = "# auto: ";
    std::vector<Crossing> crossings;
    std::istringstream lines(text);
    std::string raw;
    bool ticks = false;
    while (std::getline(lines, raw)) {
        const size_t indent = raw.find_first_not_of(' ');
        if (indent == std::string::npos)
            continue;
        std::string line = raw.substr(indent);
        if (line.rfind("# ticks ", 0) == 0 || line.rfind("wait ", 0) == 0) {
            ticks = true;
            continue;
        }
        Crossing crossing;
        crossing.depth = static_cast<int>(indent / 2);
        if (line.rfind(kAutoPrefix, 0) == 0) {
            crossing.automatic = true;
            line = line.substr(kAutoPrefix.size());
        }
        std::istringstream fields(line);
        fields >> crossing.verb >> crossing.cmd >> crossing.target >> crossing.data >>
            crossing.data2;
        if (!fields ||
            (crossing.verb != "expect" && crossing.verb != "send" && crossing.verb != "answer"))
            continue;
        size_t quote = line.find('"');
        if (quote != std::string::npos)
            KxScenarioUnquote(line, quote, crossing.text);
        crossing.ticksBefore = ticks;
        ticks = false;
        crossings.push_back(crossing);
    }
    return crossings;
}

}  // namespace kxtest
