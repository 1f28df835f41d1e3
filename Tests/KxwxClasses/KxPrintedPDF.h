// What a printed PDF file holds, read back with poppler's tools as a person
// would look at it: its text, its page size and a picture of its page.
#pragma once

#include <cstdio>
#include <sstream>
#include <string>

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

}  // namespace kxtest
