// A display server (Xvfb) of a test run's own, so that windows of runs in
// parallel neither cover nor repaint each other and screenshots show only
// the run's windows. The server chooses a free display number itself
// (-displayfd), which is safe against parallel starts, and ends with the
// run, even when the run crashes.
#pragma once

#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace kxtest {

class DisplayServer {
public:
    // The screen "WIDTHxHEIGHTxDEPTH", in device pixels.
    explicit DisplayServer(const char* screen = "1280x1024x24")
    {
        int channel[2];
        if (pipe(channel) != 0)
            return;
        mServer = fork();
        if (mServer == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(channel[0]);
            const std::string fd = std::to_string(channel[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(channel[1]);
        std::string number;
        char c;
        while (mServer > 0 && read(channel[0], &c, 1) == 1 && c != '\n') number += c;
        close(channel[0]);
        if (number.empty())
            Stop();
        else
            mName = ":" + number;
    }
    ~DisplayServer() { Stop(); }
    DisplayServer(const DisplayServer&) = delete;
    DisplayServer& operator=(const DisplayServer&) = delete;

    // The display's name (":N"), or empty when the server did not start.
    const std::string& Name() const { return mName; }

private:
    void Stop()
    {
        if (mServer > 0) {
            kill(mServer, SIGTERM);
            waitpid(mServer, nullptr, 0);
        }
        mServer = -1;
    }

    pid_t mServer = -1;
    std::string mName;
};

// A window manager (openbox) on a display, as a person's desktop has one: it
// frames the windows and tells the toolkit the size of each frame, which a
// bare display server never does. Ready once it manages the display: it then
// runs its start-up command, which makes the given file.
class WindowManager {
public:
    WindowManager(const std::string& display, const std::string& readyFile)
    {
        unlink(readyFile.c_str());
        mManager = fork();
        if (mManager == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            setenv("DISPLAY", display.c_str(), 1);
            const std::string ready = "touch '" + readyFile + "'";
            execlp("openbox", "openbox", "--sm-disable", "--startup", ready.c_str(),
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        constexpr auto kLongestStart = std::chrono::seconds(20);
        const auto deadline = std::chrono::steady_clock::now() + kLongestStart;
        struct stat info;
        while (mManager > 0 && std::chrono::steady_clock::now() < deadline) {
            if (stat(readyFile.c_str(), &info) == 0) {
                mReady = true;
                break;
            }
            if (waitpid(mManager, nullptr, WNOHANG) == mManager) {
                mManager = -1;  // it ended before it was ready
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ~WindowManager()
    {
        if (mManager > 0) {
            kill(mManager, SIGTERM);
            waitpid(mManager, nullptr, 0);
        }
    }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    bool Ready() const { return mReady; }

private:
    pid_t mManager = -1;
    bool mReady = false;
};

}  // namespace kxtest
