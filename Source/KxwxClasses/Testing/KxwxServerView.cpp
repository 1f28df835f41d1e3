#include "KxwxServerView.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <wx/window.h>

namespace {

// The agent's own connection, for the life of the process; null when the
// display cannot be reached. Requests on it report their errors in their
// replies, never through the process-wide handlers that GDK has set.
xcb_connection_t* Connection()
{
    static xcb_connection_t* const connection = [] {
        xcb_connection_t* made = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(made) != 0) {
            xcb_disconnect(made);
            return static_cast<xcb_connection_t*>(nullptr);
        }
        return made;
    }();
    return connection;
}

template <class Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <class Reply>
Owned<Reply> Take(Reply* reply)
{
    return Owned<Reply>(reply, &std::free);
}

// GDK's window of the toolkit window's top-level window; null while it has
// none.
GdkWindow* GdkWindowOf(wxWindow& top)
{
    GtkWidget* widget = top.GetHandle();
    return widget != nullptr ? gtk_widget_get_window(widget) : nullptr;
}

// The server's id of that window; 0 when it has none yet.
xcb_window_t WindowId(wxWindow& top)
{
    GdkWindow* window = GdkWindowOf(top);
    return window != nullptr && GDK_IS_X11_WINDOW(window)
               ? static_cast<xcb_window_t>(gdk_x11_window_get_xid(window))
               : 0;
}

int ScaleOf(wxWindow& top)
{
    GdkWindow* window = GdkWindowOf(top);
    return window != nullptr ? gdk_window_get_scale_factor(window) : 1;
}

// The window's ancestor that is a child of the screen's root: the window
// manager's frame, or the window itself; 0 when the server has no such
// window.
xcb_window_t FrameOf(xcb_connection_t* connection, xcb_window_t window)
{
    for (int depth = 0; depth < 64; ++depth) {
        auto tree =
            Take(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
        if (!tree)
            return 0;
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            return window;
        window = tree->parent;
    }
    return 0;
}

// The atom of the name; none when the server has no such atom yet.
xcb_atom_t AtomOf(xcb_connection_t* connection, const char* name)
{
    auto reply = Take(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, std::strlen(name), name), nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// Whether the window manager of the root lists _NET_FRAME_EXTENTS among
// the hints it supports.
bool FramesAnnounced(xcb_connection_t* connection, xcb_window_t root)
{
    const xcb_atom_t supported = AtomOf(connection, "_NET_SUPPORTED");
    const xcb_atom_t extents = AtomOf(connection, "_NET_FRAME_EXTENTS");
    if (supported == XCB_ATOM_NONE || extents == XCB_ATOM_NONE)
        return false;
    constexpr uint32_t kMostAtoms = 4096;
    auto list = Take(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, kMostAtoms),
        nullptr));
    if (!list || list->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(list.get()));
    const int count = xcb_get_property_value_length(list.get()) / int(sizeof(xcb_atom_t));
    return std::find(atoms, atoms + count, extents) != atoms + count;
}

}  // namespace

KxServerFrame KxwxServerFrameOf(wxWindow& top)
{
    KxServerFrame frame;
    xcb_connection_t* connection = Connection();
    const xcb_window_t window = WindowId(top);
    if (connection == nullptr || window == 0)
        return frame;
    const xcb_window_t outer = FrameOf(connection, window);
    if (outer == 0)
        return frame;
    auto attributes = Take(xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr));
    auto geometry =
        Take(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, outer), nullptr));
    auto inside =
        Take(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    if (!attributes || !geometry || !inside)
        return frame;
    frame.insideWidth = inside->width;
    frame.insideHeight = inside->height;
    frame.found = true;
    frame.viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    frame.x = geometry->x;
    frame.y = geometry->y;
    frame.width = geometry->width + 2 * geometry->border_width;
    frame.height = geometry->height + 2 * geometry->border_width;
    frame.scale = ScaleOf(top);
    frame.announced = FramesAnnounced(connection, geometry->root);
    return frame;
}

bool KxwxServerShowsAsToolkit(wxWindow& top)
{
    const KxServerFrame frame = KxwxServerFrameOf(top);
    if (!frame.viewable)
        return false;
    const wxRect outer = top.GetScreenRect();
    return KxCoversFrame(frame, outer.x, outer.y, outer.width, outer.height);
}

bool KxwxServerMoveResize(wxWindow& top, int x, int y, int width, int height)
{
    xcb_connection_t* connection = Connection();
    const xcb_window_t window = WindowId(top);
    const bool sized = width != 0 || height != 0;
    if (connection == nullptr || window == 0 || (sized && (width <= 0 || height <= 0)))
        return false;
    // A window manager takes the request in place of the server and places
    // the frame's corner there (the window's gravity is the north-west's).
    const uint32_t values[] = {static_cast<uint32_t>(x), static_cast<uint32_t>(y),
                               static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
    const uint16_t mask = XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y |
                          (sized ? XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT : 0);
    const xcb_void_cookie_t done = xcb_configure_window_checked(connection, window, mask, values);
    auto error = Take(xcb_request_check(connection, done));
    return !error;
}
