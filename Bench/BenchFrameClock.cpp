/*
 * Reaches the GDK frame clock behind a wxWindow, counts its after-paint signals, and freezes or
 * thaws that window's updates.
 */
#include "BenchFrameClock.h"

#include <wx/window.h>

BenchFrameClock::BenchFrameClock(wxWindow& window)
{
    GtkWidget* widget = window.GetHandle();
    // A widget not yet realized has no GdkWindow; mClock then stays null and Ready() is false.
    mWindow = widget != nullptr ? gtk_widget_get_window(widget) : nullptr;
    mClock = mWindow != nullptr ? gdk_window_get_frame_clock(mWindow) : nullptr;
    if (mClock != nullptr)
        mHandler =
            g_signal_connect(mClock, "after-paint", G_CALLBACK(&BenchFrameClock::OnFrame), this);
}

BenchFrameClock::~BenchFrameClock()
{
    // Thaws first, as a window left held would draw no more frames.
    Release();
    if (mClock != nullptr)
        g_signal_handler_disconnect(mClock, mHandler);
}

void BenchFrameClock::Hold()
{
    // GDK counts freezes, so a second one would outlast the single thaw in Release().
    if (mHeld)
        return;
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gdk_window_freeze_toplevel_updates_libgtk_only(mWindow);
    G_GNUC_END_IGNORE_DEPRECATIONS
    mHeld = true;
}

void BenchFrameClock::Release()
{
    if (!mHeld)
        return;
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gdk_window_thaw_toplevel_updates_libgtk_only(mWindow);
    G_GNUC_END_IGNORE_DEPRECATIONS
    mHeld = false;
}

void BenchFrameClock::OnFrame(GdkFrameClock*, gpointer self)
{
    ++static_cast<BenchFrameClock*>(self)->mFrames;
}
