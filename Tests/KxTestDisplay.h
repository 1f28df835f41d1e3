// A display server (Xvfb) of a test run's own, so that windows of runs in
// parallel neither cover nor repaint each other and screenshots show only
// the run's windows. The server chooses a free display number itself
// (-displayfd), which is safe against parallel starts, and ends with the
// run, even when the run crashes.
#pragma once

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace kxtest {

class DisplayServer {
public:
    DisplayServer()
    {
        int channel[2];
        if (pipe(channel) != 0)
            return;
        mServer = fork();
        if (mServer == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(channel[0]);
            const std::string fd = std::to_string(channel[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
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

}  // namespace kxtest
