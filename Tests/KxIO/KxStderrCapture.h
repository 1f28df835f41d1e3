// Captures what the process writes to standard error while it lives.
#ifndef KXSTDERRCAPTURE_H
#define KXSTDERRCAPTURE_H

#include <unistd.h>

#include <cstdio>
#include <string>

class KxStderrCapture {
public:
    KxStderrCapture()
    {
        // Text buffered before the capture must go to the real standard error, not into the file.
        fflush(stderr);
        mFile = tmpfile();
        mSavedFd = dup(STDERR_FILENO);
        if (mFile != nullptr)
            dup2(fileno(mFile), STDERR_FILENO);
    }

    ~KxStderrCapture() { Restore(); }

    KxStderrCapture(const KxStderrCapture&) = delete;
    KxStderrCapture& operator=(const KxStderrCapture&) = delete;

    // Ends the capture and returns everything written meanwhile.
    std::string Text()
    {
        Restore();
        return mText;
    }

private:
    void Restore()
    {
        // A negative descriptor marks the capture as ended, so the destructor does nothing after
        // Text.
        if (mSavedFd < 0)
            return;
        // Flushing has to come before the descriptor is switched back, or the last output would
        // miss the file.
        fflush(stderr);
        dup2(mSavedFd, STDERR_FILENO);
        close(mSavedFd);
        mSavedFd = -1;
        if (mFile == nullptr)
            return;
        // The redirected descriptor shares its offset with this file, which therefore stands
        // behind the captured text.
        rewind(mFile);
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, mFile)) > 0) mText.append(buffer, n);
        fclose(mFile);
        mFile = nullptr;
    }

    FILE* mFile = nullptr;
    int mSavedFd = -1;
    std::string mText;
};

#endif
