#include "KxStartArguments.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace {

std::string ToStd(const KxString& text)
{
    return std::string(text.c_str(), static_cast<size_t>(text.length()));
}

KxString FromStd(const std::string& text)
{
    return KxString(text.data(), static_cast<long>(text.size()));
}

// `name` below `folder`; empty when either is empty or `name` is absolute.
std::filesystem::path Below(const std::string& name, const std::string& folder)
{
    if (name.empty() || name[0] == '/' || folder.empty())
        return std::filesystem::path();
    return (std::filesystem::path(folder) / name).lexically_normal();
}

}  // namespace

KxString KxAbsoluteArgument(const KxString& path, const KxString& folder)
{
    const std::filesystem::path below = Below(ToStd(path), ToStd(folder));
    std::error_code error;
    if (below.empty() || !std::filesystem::exists(below, error))
        return path;
    return FromStd(below.string());
}

KxString KxAbsoluteOutputPath(const KxString& path, const KxString& folder)
{
    const std::filesystem::path below = Below(ToStd(path), ToStd(folder));
    return below.empty() ? path : FromStd(below.string());
}
