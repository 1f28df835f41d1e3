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

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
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

// A window manager on a display, as a person's desktop has one: it frames
// the windows. openbox also tells the toolkit the size of each frame, which
// a bare display server never does; twm frames windows with a title bar and
// announces nothing of it, so the toolkit knows only the frame's corner.
class WindowManager {
public:
    enum Kind { kOpenbox, kTwm };

    // `readyFile` names a file of the run's own: openbox makes it when it
    // manages the display; twm's configuration is written beside it.
    WindowManager(const std::string& display, const std::string& readyFile, Kind kind = kOpenbox)
        : mKind(kind)
    {
        unlink(readyFile.c_str());
        const std::string configuration = readyFile + ".twmrc";
        // The look at twm's start holds one connection throughout: a display
        // server resets as its last client leaves, and a client that
        // connects meanwhile (twm) is refused.
        xcb_connection_t* look = nullptr;
        if (kind == kTwm) {
            WriteTwmConfiguration(configuration);
            look = xcb_connect(display.c_str(), nullptr);
        }
        mManager = fork();
        if (mManager == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            setenv("DISPLAY", display.c_str(), 1);
            if (kind == kTwm) {
                // Its fonts have no character sets of other languages.
                setenv("LC_ALL", "C", 1);
                execlp("twm", "twm", "-f", configuration.c_str(), static_cast<char*>(nullptr));
            } else {
                const std::string ready = "touch '" + readyFile + "'";
                execlp("openbox", "openbox", "--sm-disable", "--startup", ready.c_str(),
                       static_cast<char*>(nullptr));
            }
            _exit(127);
        }
        constexpr auto kLongestStart = std::chrono::seconds(20);
        const auto deadline = std::chrono::steady_clock::now() + kLongestStart;
        struct stat info;
        while (mManager > 0 && std::chrono::steady_clock::now() < deadline) {
            if (kind == kTwm ? ManagesTheScreen(look) : stat(readyFile.c_str(), &info) == 0) {
                mReady = true;
                break;
            }
            if (waitpid(mManager, nullptr, WNOHANG) == mManager) {
                mManager = -1;  // it ended before it was ready
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (look != nullptr)
            xcb_disconnect(look);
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
    const char* Name() const { return mKind == kTwm ? "twm" : "openbox"; }

private:
    // twm's default fonts may be missing from the machine: the fonts named
    // here are built into every X server. New windows are placed where they
    // ask, or anywhere, never by a click that no test makes. Dialogs get a
    // title bar too. Without a border, a window moved by hand puts its
    // frame's corner where asked.
    static void WriteTwmConfiguration(const std::string& path)
    {
        std::ofstream(path) << "TitleFont \"fixed\"\nResizeFont \"fixed\"\nMenuFont \"fixed\"\n"
                               "IconFont \"fixed\"\nIconManagerFont \"fixed\"\n"
                               "UsePPosition \"on\"\nRandomPlacement\nNoGrabServer\nBorderWidth "
                               "0\nDecorateTransients\n";
    }

    // twm says nothing once it runs. It selects the root's redirection
    // before it makes any window of its own, so a window on the empty
    // screen says it manages it: every window mapped from then on is framed.
    static bool ManagesTheScreen(xcb_connection_t* connection)
    {
        if (xcb_connection_has_error(connection) != 0)
            return false;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
        const bool managed = tree != nullptr && xcb_query_tree_children_length(tree) > 0;
        std::free(tree);
        return managed;
    }

    Kind mKind;
    pid_t mManager = -1;
    bool mReady = false;
};

}  // namespace kxtest
