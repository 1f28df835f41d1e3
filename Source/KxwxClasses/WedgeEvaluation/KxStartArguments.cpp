/*
 * Resolves relative path arguments below a given folder and carries non-ASCII arguments past the
 * toolkit's conversion. Both path functions go through Below, whose empty result means that the
 * argument is returned as given. The two list functions are a pair: one replaces an argument by a
 * text made from its position, the other looks that text up again, so both need the same `given`
 * in the same order.
 */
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
    // Normalising works on the text alone: "../c.txt" below "/a/b" becomes "/a/c.txt", with no
    // symbolic link resolved.
    return (std::filesystem::path(folder) / name).lexically_normal();
}

// What the toolkit is handed for the argument at `place` that it might
// lose: ASCII, and no option of its own.
std::string StandIn(size_t place)
{
    return "\x01ZENTA argument " + std::to_string(place);
}

bool IsPlainASCII(const KxString& text)
{
    const char* bytes = text.c_str();
    for (int i = 0; i < text.length(); ++i) {
        // Where char is signed, bytes from 0x80 up are negative and would pass as ASCII without
        // the cast.
        if (static_cast<unsigned char>(bytes[i]) >= 0x80)
            return false;
    }
    return true;
}

}  // namespace

KxString KxAbsoluteArgument(const KxString& path, const KxString& folder)
{
    const std::filesystem::path below = Below(ToStd(path), ToStd(folder));
    std::error_code error;
    // With the error code a failed lookup does not throw; it counts as not found.
    if (below.empty() || !std::filesystem::exists(below, error))
        return path;
    return FromStd(below.string());
}

KxString KxAbsoluteOutputPath(const KxString& path, const KxString& folder)
{
    const std::filesystem::path below = Below(ToStd(path), ToStd(folder));
    return below.empty() ? path : FromStd(below.string());
}

std::vector<std::string> KxArgumentsForToolkit(const std::vector<KxString>& given)
{
    std::vector<std::string> arguments;
    for (size_t i = 0; i < given.size(); ++i)
        arguments.push_back(IsPlainASCII(given[i]) ? ToStd(given[i]) : StandIn(i));
    return arguments;
}

std::vector<KxString> KxKeptArguments(const std::vector<KxString>& given,
                                      const std::vector<KxString>& kept)
{
    std::vector<KxString> arguments(kept);
    for (KxString& argument : arguments) {
        for (size_t i = 0; i < given.size(); ++i) {
            if (ToStd(argument) == StandIn(i)) {
                argument = given[i];
                break;
            }
        }
    }
    return arguments;
}
