// What a printed PDF file holds, read back with poppler's tools as a person
// would look at it: its text, its page size and a picture of its page.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace kxtest {

// The standard output of a shell command; empty when it could not run.
inline std::string CommandOutput(const std::string& command)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return output;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    pclose(pipe);
    return output;
}

inline std::string Quoted(const std::string& path)
{
    std::string quoted = "'";
    for (char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The text of every page, in reading order, lines as laid out on the page.
inline std::string PDFText(const std::string& pdf)
{
    return CommandOutput("pdftotext -layout " + Quoted(pdf) + " - 2>/dev/null");
}

// The first page's size in whole millimetres, "width x height"; empty when
// the file is no PDF.
inline std::string PDFPageSizeMM(const std::string& pdf)
{
    std::istringstream info(CommandOutput("pdfinfo " + Quoted(pdf) + " 2>/dev/null"));
    for (std::string line; std::getline(info, line);) {
        double width = 0, height = 0;
        if (std::sscanf(line.c_str(), "Page size: %lf x %lf pts", &width, &height) == 2) {
            const auto mm = [](double points) {
                return std::to_string(static_cast<int>(points * 25.4 / 72 + 0.5));
            };
            return mm(width) + " x " + mm(height);
        }
    }
    return std::string();
}

// A picture of the first page at `dpi` as `png` (its name without ".png" is
// given to pdftoppm); whether it was written.
inline bool PDFPicture(const std::string& pdf, const std::string& pngBase, int dpi)
{
    const std::string command = "pdftoppm -png -singlefile -r " + std::to_string(dpi) + " " +
                                Quoted(pdf) + " " + Quoted(pngBase) + " 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

// One word of a PDF's first page and its box, in points from the page's top
// left corner.
struct PDFWord {
    std::string text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

struct PDFPageWords {
    double width = 0, height = 0;  // the page's, in points; 0 when none was read
    std::vector<PDFWord> words;
};

namespace detail {

// The number after `name="` in `tag`; -1 when it is not there.
inline double Attribute(const std::string& tag, const std::string& name)
{
    const size_t at = tag.find(" " + name + "=\"");
    return at == std::string::npos ? -1 : std::atof(tag.c_str() + at + name.size() + 3);
}

inline std::string Unescaped(std::string text)
{
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& entity : entities)
        for (size_t at; (at = text.find(entity.first)) != std::string::npos;)
            text.replace(at, std::string(entity.first).size(), entity.second);
    return text;
}

}  // namespace detail

// The words of the first page with their boxes, as pdftotext places them.
inline PDFPageWords PDFWords(const std::string& pdf)
{
    const std::string html =
        CommandOutput("pdftotext -bbox -f 1 -l 1 " + Quoted(pdf) + " - 2>/dev/null");
    PDFPageWords page;
    const size_t pageTag = html.find("<page ");
    if (pageTag == std::string::npos)
        return page;
    const std::string pageHead = html.substr(pageTag, html.find('>', pageTag) - pageTag);
    page.width = detail::Attribute(pageHead, "width");
    page.height = detail::Attribute(pageHead, "height");
    for (size_t at = html.find("<word "); at != std::string::npos;
         at = html.find("<word ", at + 1)) {
        const size_t close = html.find('>', at);
        const size_t end = html.find("</word>", close);
        if (close == std::string::npos || end == std::string::npos)
            break;
        const std::string tag = html.substr(at, close - at);
        page.words.push_back({detail::Unescaped(html.substr(close + 1, end - close - 1)),
                              detail::Attribute(tag, "xMin"), detail::Attribute(tag, "yMin"),
                              detail::Attribute(tag, "xMax"), detail::Attribute(tag, "yMax")});
    }
    return page;
}

// What follows the words on the line of a PDF's text that begins with them
// (after blanks); empty when no line does.
inline std::string PDFLineAfter(const std::string& text, const std::string& words)
{
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const size_t start = line.find_first_not_of(' ');
        if (start != std::string::npos && line.compare(start, words.size(), words) == 0 &&
            line.size() > start + words.size() && line[start + words.size()] == ' ')
            return line.substr(start + words.size());
    }
    return std::string();
}

// What is missing of a table row in a PDF's text: the line that begins with
// the row's first cell, and each further cell after the one before it on
// that line. Empty when the row is there whole.
inline std::string PDFRowMisses(const std::string& text, const std::vector<std::string>& cells)
{
    const std::string rest = PDFLineAfter(text, cells.front());
    if (rest.empty())
        return "no line begins with \"" + cells.front() + "\"";
    size_t from = 0;
    for (size_t i = 1; i < cells.size(); ++i) {
        from = rest.find(cells[i], from);
        if (from == std::string::npos)
            return "\"" + cells[i] + "\" not in \"" + rest + "\"";
        from += cells[i].size();
    }
    return std::string();
}

}  // namespace kxtest
