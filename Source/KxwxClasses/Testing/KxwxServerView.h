// What the display server holds of a top-level window, read through a
// connection of the test agent's own, apart from the toolkit's and GTK's
// view of it: where the window's frame stands (the window manager's frame
// around it, or the window itself on a bare display) and whether the server
// shows it. The agent waits and reports with it, so that a test of where
// the program's windows stand and what they store never looks through the
// program's own view of the screen. The agent also moves and sizes windows
// through it, as a person does by hand on the desktop.
#pragma once

#include <cstdlib>

class wxWindow;

struct KxServerFrame {
    bool found = false;     // the server has the window
    bool viewable = false;  // the server shows it
    // The frame's rectangle on the screen, in the server's (device) pixels.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int scale = 1;  // device pixels to one of the window's pixels
    // The size of the window's inside, in device pixels.
    int insideWidth = 0;
    int insideHeight = 0;
    // The window manager tells the windows the size of their frames
    // (_NET_FRAME_EXTENTS). When it does not, all a program can know of
    // the frame is where its corner stands.
    bool announced = false;
};

// Whether the rectangle, in the window's pixels (the toolkit's, or a stored
// placement), is where the frame stands as far as a program can know it:
// the frame's corner and size, or where the frame is not announced its
// corner and the inside's size. GTK and the toolkit round device pixels,
// the frame's borders too, each their own way: at a scale above 1 each edge,
// scaled, may lie up to one of the window's pixels less than the scale off
// the frame's edge; at scale 1 it lies on it. Needs no toolkit, so that a
// test reading the agent's frame reports judges by the same rule.
inline bool KxCoversFrame(const KxServerFrame& frame, int x, int y, int width, int height)
{
    const int s = frame.scale;
    const auto covers = [s](int edge, int device) {
        return std::abs(edge * s - device) <= (s - 1) * s;
    };
    const int frameWidth = frame.announced ? frame.width : frame.insideWidth;
    const int frameHeight = frame.announced ? frame.height : frame.insideHeight;
    return covers(x, frame.x) && covers(y, frame.y) && covers(x + width, frame.x + frameWidth) &&
           covers(y + height, frame.y + frameHeight);
}

// The server's view of the top-level window.
KxServerFrame KxwxServerFrameOf(wxWindow& top);
// Whether the server shows the window and its frame stands where the
// toolkit has the window, frame and all (KxCoversFrame).
bool KxwxServerShowsAsToolkit(wxWindow& top);
// Asks for the window's place (of its frame's top-left corner) and the size
// of its inside, in device pixels, as a window manager then gives them: to
// the window itself on a bare display; a size of 0 by 0 keeps the size.
// False when the server could not be asked.
bool KxwxServerMoveResize(wxWindow& top, int x, int y, int width, int height);
