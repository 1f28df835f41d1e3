// The string literals of the program's sources, for the checks that every
// translation key the program looks up is in the shipped string tables: a
// key the program asks for by a literal is one of them, a text that only
// came from the library is not. Needs ZENTA_SOURCE_DIR.
#pragma once

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace kxtest {

// The escape after a backslash in a string literal, as the compiler reads it.
inline char Unescaped(char c)
{
    switch (c) {
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    default:
        return c;
    }
}

// Adds the string literals of one source text, pieces written one after the
// other joined as the compiler joins them; comments and character literals
// are passed over.
inline void ReadLiterals(const std::string& text, std::set<std::string>& literals)
{
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        if (text.compare(i, 2, "//") == 0) {
            i = text.find('\n', i);
        } else if (text.compare(i, 2, "/*") == 0) {
            i = text.find("*/", i + 2);
            i = i == std::string::npos ? i : i + 2;
        } else if (text[i] == '\'') {
            for (++i; i < n && text[i] != '\''; ++i)
                if (text[i] == '\\')
                    ++i;
            ++i;
        } else if (text[i] == '"') {
            std::string literal;
            while (i < n && text[i] == '"') {
                for (++i; i < n && text[i] != '"'; ++i)
                    literal += text[i] == '\\' && i + 1 < n ? Unescaped(text[++i]) : text[i];
                ++i;
                const size_t next = text.find_first_not_of(" \t\r\n", i);
                if (next != std::string::npos && text[next] == '"')
                    i = next;
            }
            literals.insert(literal);
        } else {
            ++i;
        }
    }
}

// Every string literal of the program's sources. A key that the program
// looks up by a literal is one of them; a text that only the library sent
// (a chart's or an instrument's name it asks to translate) is not.
inline const std::set<std::string>& SourceLiterals()
{
    static const std::set<std::string> literals = [] {
        std::set<std::string> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(
                 std::string(ZENTA_SOURCE_DIR) + "/Source")) {
            const std::string extension = entry.path().extension().string();
            if (extension == ".cpp" || extension == ".h") {
                std::ifstream in(entry.path(), std::ios::binary);
                std::ostringstream text;
                text << in.rdbuf();
                ReadLiterals(text.str(), found);
            }
        }
        return found;
    }();
    return literals;
}

// Those of the keys that the program's sources name: the keys of the
// program among all that were asked for.
inline std::vector<std::string> KeysOfTheProgram(const std::vector<std::string>& keys)
{
    std::vector<std::string> found;
    for (const std::string& key : keys) {
        if (SourceLiterals().count(key) != 0)
            found.push_back(key);
    }
    return found;
}

}  // namespace kxtest
