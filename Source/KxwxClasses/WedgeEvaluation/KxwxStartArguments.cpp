#include "KxwxStartArguments.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace {

// `name` below `folder` when it exists there; empty otherwise.
std::string ExistingBelow(const std::string& name, const std::string& folder)
{
    if (name.empty() || name[0] == '/' || name[0] == '-' || folder.empty())
        return std::string();
    const std::filesystem::path path = std::filesystem::path(folder) / name;
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return std::string();
    return path.lexically_normal().string();
}

// `name` below `folder` whether it exists or not: the output file is made
// by the run, so it cannot be looked up first.
std::string PathBelow(const std::string& name, const std::string& folder)
{
    if (name.empty() || name[0] == '/' || folder.empty())
        return std::string();
    return (std::filesystem::path(folder) / name).lexically_normal().string();
}

// True when `option` names the output file and wants it as the next
// argument: "-o", "--output", or a group of options without arguments that
// ends in 'o' ("-po").
bool AsksForOutputNext(const std::string& option)
{
    if (option == "--output")
        return true;
    if (option.size() < 2 || option[0] != '-' || option[1] == '-' || option.back() != 'o')
        return false;
    static const std::string withoutArgument = "pWlLhu";
    for (size_t i = 1; i + 1 < option.size(); ++i)
        if (withoutArgument.find(option[i]) == std::string::npos)
            return false;
    return true;
}

KxString FromStd(const std::string& text)
{
    return KxString(text.data(), static_cast<long>(text.size()));
}

}  // namespace

KxString KxwxAbsoluteArgument(const KxString& argument, const KxString& startFolder)
{
    const std::string text(argument.c_str(), static_cast<size_t>(argument.length()));
    const std::string folder = startFolder.c_str();
    std::string absolute = ExistingBelow(text, folder);
    if (absolute.empty()) {
        const size_t comma = text.find(',');
        if (comma == std::string::npos)
            return argument;
        absolute = ExistingBelow(text.substr(0, comma), folder);
        if (absolute.empty())
            return argument;
        absolute += text.substr(comma);
    }
    return FromStd(absolute);
}

std::vector<KxString> KxwxAbsoluteArguments(const std::vector<KxString>& arguments,
                                            const KxString& startFolder)
{
    std::vector<KxString> result;
    result.reserve(arguments.size());
    const std::string folder = startFolder.c_str();
    bool outputNext = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string text(arguments[i].c_str(), static_cast<size_t>(arguments[i].length()));
        const std::string output = outputNext ? PathBelow(text, folder) : std::string();
        if (i == 0)
            result.push_back(arguments[i]);
        else if (!output.empty())
            result.push_back(FromStd(output));
        else
            result.push_back(KxwxAbsoluteArgument(arguments[i], startFolder));
        outputNext = i > 0 && !outputNext && AsksForOutputNext(text);
    }
    return result;
}
