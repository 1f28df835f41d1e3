// The frame clock of a top-level window, which the window benchmarks count
// frames by and may hold: GTK lays out and paints a window in frames of its
// clock, each when it comes due, so how many are drawn follows the wall
// clock unless they are counted or held.
#pragma once

#include <gtk/gtk.h>

class wxWindow;

// Held, the clock draws no frame of the window (no layout, no paint) until
// it is released; the frames it draws are counted.
class BenchFrameClock {
public:
    explicit BenchFrameClock(wxWindow& window);
    ~BenchFrameClock();
    BenchFrameClock(const BenchFrameClock&) = delete;
    BenchFrameClock& operator=(const BenchFrameClock&) = delete;

    bool Ready() const { return mClock != nullptr; }
    int Frames() const { return mFrames; }

    // GTK holds a top-level window's frames the same way while it waits for
    // the window's new size from the display server. No other call of its
    // headers holds them; this one is marked as meant for the toolkit itself.
    void Hold();
    void Release();

private:
    static void OnFrame(GdkFrameClock*, gpointer self);

    GdkWindow* mWindow = nullptr;
    GdkFrameClock* mClock = nullptr;
    gulong mHandler = 0;
    bool mHeld = false;
    int mFrames = 0;
};
