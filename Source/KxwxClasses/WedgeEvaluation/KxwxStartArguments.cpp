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
    return KxString(absolute.data(), static_cast<long>(absolute.size()));
}

std::vector<KxString> KxwxAbsoluteArguments(const std::vector<KxString>& arguments,
                                            const KxString& startFolder)
{
    std::vector<KxString> result;
    result.reserve(arguments.size());
    for (size_t i = 0; i < arguments.size(); ++i)
        result.push_back(i == 0 ? arguments[i] : KxwxAbsoluteArgument(arguments[i], startFolder));
    return result;
}
