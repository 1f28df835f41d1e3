// Helpers of the file and folder tests: a temporary folder, environment
// variables set for one test, whole-file reads and writes, caught errors.
#ifndef KXFILETESTSUPPORT_H
#define KXFILETESTSUPPORT_H

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "KxObject.h"

namespace kxtest {

// A fresh folder below the system's temporary folder, removed with all its
// content at the end.
class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = std::filesystem::temp_directory_path().string() + "/kxtest-XXXXXX";
        // Without a folder a test would write beside the root: stop it here.
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary folder from " + pattern);
        mPath = std::filesystem::canonical(pattern).string();
    }
    ~TempFolder()
    {
        std::error_code ignored;
        if (!mPath.empty())
            std::filesystem::remove_all(mPath, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return mPath; }
    std::string operator/(const std::string& name) const { return mPath + "/" + name; }

private:
    std::string mPath;
};

// Sets (or, with null, removes) environment variables for one scope.
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment()
    {
        for (auto it = mSaved.rbegin(); it != mSaved.rend(); ++it) {
            if (it->hadValue)
                setenv(it->name.c_str(), it->value.c_str(), 1);
            else
                unsetenv(it->name.c_str());
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    void Set(const char* name, const char* value)
    {
        const char* old = getenv(name);
        mSaved.push_back({name, old != nullptr, old != nullptr ? old : ""});
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    void Set(const char* name, const std::string& value) { Set(name, value.c_str()); }

private:
    struct Saved {
        std::string name;
        bool hadValue;
        std::string value;
    };
    std::vector<Saved> mSaved;
};

// Sets the umask for one scope.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : mOld(umask(mask)) {}
    ~ScopedUmask() { umask(mOld); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t mOld;
};

inline void WriteFile(const std::string& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline bool IsFolder(const std::string& path)
{
    return std::filesystem::is_directory(path);
}

inline mode_t PermissionsOf(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

// The code and text of the KxError that the body throws; code 0 when none.
struct CaughtError {
    uint32_t code = 0;
    std::string text;
    bool hasFile = false;
};

template <class Body>
CaughtError ErrorOf(Body body)
{
    CaughtError caught;
    try {
        body();
    } catch (const KxError& error) {
        caught.code = error.GetCode();
        caught.text = error.GetText() != nullptr ? error.GetText() : "";
        caught.hasFile = error.GetFile() != nullptr;
    }
    return caught;
}

}  // namespace kxtest

#endif
