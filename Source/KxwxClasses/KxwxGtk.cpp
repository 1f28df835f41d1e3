#include "KxwxGtk.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <libintl.h>

#include <algorithm>
#include <cstdlib>

#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/gtk/print.h>
#include <wx/menu.h>
#include <wx/printdlg.h>
#include <wx/statbox.h>
#include <wx/window.h>

namespace {

// The last visible top-level window of the type, over `over` when that is
// not null.
GtkWindow* FindOpen(GType type, GtkWindow* over)
{
    GtkWindow* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* node = windows; node != nullptr; node = node->next) {
        auto* window = static_cast<GtkWindow*>(node->data);
        if (G_TYPE_CHECK_INSTANCE_TYPE(window, type) &&
            gtk_widget_get_visible(GTK_WIDGET(window)) &&
            (over == nullptr || gtk_window_get_transient_for(window) == over))
            found = window;
    }
    g_list_free(windows);
    return found;
}

// GTK's print run of the print data, while one is on; null otherwise.
GtkPrintOperation* PrintRun(const wxPrintData& printData)
{
    auto* native = dynamic_cast<wxGtkPrintNativeData*>(printData.GetNativeData());
    return native != nullptr ? native->GetPrintJob() : nullptr;
}

// GTK's handler of "request-page-setup": the page's setup without margins.
void NoMargins(GtkPrintOperation*, GtkPrintContext*, gint, GtkPageSetup* setup, gpointer)
{
    gtk_page_setup_set_top_margin(setup, 0, GTK_UNIT_POINTS);
    gtk_page_setup_set_bottom_margin(setup, 0, GTK_UNIT_POINTS);
    gtk_page_setup_set_left_margin(setup, 0, GTK_UNIT_POINTS);
    gtk_page_setup_set_right_margin(setup, 0, GTK_UNIT_POINTS);
}

}  // namespace

namespace KxwxGtk {

bool CancelDialog(wxDialog& dialog)
{
    GtkWidget* window = dialog.GetHandle();
    if (window == nullptr || !GTK_IS_DIALOG(window))
        return false;
    gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_CANCEL);
    return true;
}

void PopDownMenu(wxMenu& menu)
{
    if (menu.m_menu != nullptr)
        gtk_menu_popdown(GTK_MENU(menu.m_menu));
}

bool RunsPrintDialog(const wxDialog& dialog, PrintDialog* kind)
{
    PrintDialog found;
    if (dynamic_cast<const wxGtkPrintDialog*>(&dialog) != nullptr)
        found = PrintDialog::kPrint;
    else if (dynamic_cast<const wxGtkPageSetupDialog*>(&dialog) != nullptr)
        found = PrintDialog::kPageSetup;
    else
        return false;
    if (kind != nullptr)
        *kind = found;
    return true;
}

GtkWindow* OpenPrintDialog(PrintDialog kind)
{
    return FindOpen(
        kind == PrintDialog::kPrint ? GTK_TYPE_PRINT_UNIX_DIALOG : GTK_TYPE_PAGE_SETUP_UNIX_DIALOG,
        nullptr);
}

GtkWindow* OpenBoxOver(GtkWindow* dialog)
{
    return FindOpen(GTK_TYPE_DIALOG, dialog);
}

void Press(GtkWindow* dialog, bool ok)
{
    gtk_dialog_response(GTK_DIALOG(dialog), ok ? GTK_RESPONSE_OK : GTK_RESPONSE_CANCEL);
}

bool CancelPrintDialog(const wxDialog& dialog)
{
    PrintDialog kind;
    if (!RunsPrintDialog(dialog, &kind))
        return false;
    GtkWindow* open = OpenPrintDialog(kind);
    if (open == nullptr)
        return false;
    // A box over the dialog runs a loop inside the dialog's: it ends first,
    // and the dialog once asked again.
    if (GtkWindow* box = OpenBoxOver(open)) {
        Press(box, false);
        return false;
    }
    Press(open, false);
    return true;
}

void CancelPrintRun(const wxPrintData& printData)
{
    if (GtkPrintOperation* run = PrintRun(printData))
        gtk_print_operation_cancel(run);
}

void LayPagesFromThePapersCorner(const wxPrintData& printData)
{
    // The run ends with its print dialog, and the handler with it.
    if (GtkPrintOperation* run = PrintRun(printData))
        g_signal_connect(run, "request-page-setup", G_CALLBACK(NoMargins), nullptr);
}

}  // namespace KxwxGtk

namespace {

GtkPrintSettings* PrintSettingsOf(const wxPrintData& printData)
{
    auto* native = dynamic_cast<wxGtkPrintNativeData*>(printData.GetNativeData());
    return native != nullptr ? native->GetPrintConfig() : nullptr;
}

}  // namespace

void KxwxGtk::ProposePrintFile(wxPrintData& printData, const std::string& folder)
{
    GtkPrintSettings* settings = PrintSettingsOf(printData);
    if (settings == nullptr || gtk_print_settings_get(settings, "output-uri") != nullptr)
        return;
    const std::string file = folder + "/" + dgettext("gtk30", "output") + ".pdf";
    gchar* uri = g_filename_to_uri(file.c_str(), nullptr, nullptr);
    if (uri != nullptr)
        gtk_print_settings_set(settings, "output-uri", uri);
    g_free(uri);
}

std::string KxwxGtk::ProposedPrintFile(const wxPrintData& printData)
{
    GtkPrintSettings* settings = PrintSettingsOf(printData);
    const char* uri =
        settings != nullptr ? gtk_print_settings_get(settings, "output-uri") : nullptr;
    return uri != nullptr ? std::string(uri) : std::string();
}

namespace {

// The list and what to call at its changes, for GTK's "changed" signal.
struct SelectionFollower {
    wxChoice* choice;
    void (*changed)(wxChoice* choice);
};

void SelectionChanged(GtkComboBox*, gpointer data)
{
    const auto* follower = static_cast<const SelectionFollower*>(data);
    follower->changed(follower->choice);
}

void ForgetFollower(gpointer data, GClosure*)
{
    delete static_cast<SelectionFollower*>(data);
}

// Set on GTK's window while the display server shows it: GTK's own mapped
// state is set as GTK asks for the show, before a window manager has taken
// the window in.
const char* const kShownByTheServer = "zenta-shown-by-the-server";

// The window and what to call as the display server shows it.
struct ShowFollower {
    wxWindow* window;
    void (*shown)(wxWindow* window);
};

gboolean ShownByTheServer(GtkWidget* widget, GdkEvent*, gpointer data)
{
    g_object_set_data(G_OBJECT(widget), kShownByTheServer, widget);
    const auto* follower = static_cast<const ShowFollower*>(data);
    follower->shown(follower->window);
    return FALSE;
}

void ForgetShowFollower(gpointer data, GClosure*)
{
    delete static_cast<ShowFollower*>(data);
}

// How the toolkit's rectangle lay against the place and size that the
// server last told GDK of the window, the last time the server was asked
// and the window stood placed: the frame around it.
struct LastWord {
    wxRect frame;  // the toolkit's rectangle less what the server told
    bool framed = false;
};
const char* const kLastWord = "zenta-last-word-of-the-server";

LastWord* LastWordOf(GtkWidget* widget)
{
    return static_cast<LastWord*>(g_object_get_data(G_OBJECT(widget), kLastWord));
}

gboolean HiddenByTheServer(GtkWidget* widget, GdkEvent*, gpointer)
{
    g_object_set_data(G_OBJECT(widget), kShownByTheServer, nullptr);
    // Shown again, a window manager may frame it otherwise.
    if (LastWord* word = LastWordOf(widget))
        word->framed = false;
    return FALSE;
}

// The toolkit's rectangle less the place and size the server last told
// GDK of the window (GDK keeps them from the server's configure events).
wxRect Beyond(const wxRect& outer, GdkWindow* shown)
{
    int x = 0;
    int y = 0;
    gdk_window_get_position(shown, &x, &y);
    return wxRect(outer.x - x, outer.y - y, outer.width - gdk_window_get_width(shown),
                  outer.height - gdk_window_get_height(shown));
}

// Whether the window manager tells the windows of the screen the size of
// the frame it draws around each (_NET_FRAME_EXTENTS): without that, a
// window manager may still frame them, and the toolkit, which learns of a
// frame from nothing else, has a window's rectangle as the frame's corner
// and the inside's size. No window manager announces none either.
bool FramesAnnounced(GdkWindow* shown)
{
    GdkScreen* screen = gdk_window_get_screen(shown);
    return GDK_IS_X11_SCREEN(screen) &&
           gdk_x11_screen_supports_net_wm_hint(screen,
                                               gdk_atom_intern_static_string("_NET_FRAME_EXTENTS"));
}

// GTK asks the box for its tooltip at the point (in the box's allocation).
gboolean ToolTipOfTheControlUnderThePointer(GtkWidget*, gint x, gint y, gboolean keyboard,
                                            GtkTooltip* tooltip, gpointer data)
{
    const auto* box = static_cast<const wxStaticBox*>(data);
    const wxWindow* parent = box->GetParent();
    if (keyboard || parent == nullptr)
        return FALSE;
    const wxPoint origin = box->GetPosition();
    const wxPoint point = origin + wxPoint(x, y);
    for (const wxWindow* child : parent->GetChildren()) {
        const wxRect area = child->GetRect();
        if (child == box || dynamic_cast<const wxStaticBox*>(child) != nullptr ||
            !child->IsShown() || !area.Contains(point))
            continue;
        const wxString text = child->GetToolTipText();
        if (text.empty())
            return FALSE;
        gtk_tooltip_set_text(tooltip, text.utf8_str());
        // Over the same control the same tooltip stays.
        GdkRectangle rect = {area.x - origin.x, area.y - origin.y, area.width, area.height};
        gtk_tooltip_set_tip_area(tooltip, &rect);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

void KxwxGtk::ShowToolTipsOfTheControlsIn(wxStaticBox* box)
{
    GtkWidget* widget = box != nullptr ? box->GetHandle() : nullptr;
    if (widget == nullptr)
        return;
    gtk_widget_set_has_tooltip(widget, TRUE);
    // GTK's widget goes with the box, and the handler with the widget.
    g_signal_connect(widget, "query-tooltip", G_CALLBACK(ToolTipOfTheControlUnderThePointer), box);
}

void KxwxGtk::FollowSelection(wxChoice* choice, void (*changed)(wxChoice* choice))
{
    GtkWidget* widget = choice != nullptr ? choice->GetHandle() : nullptr;
    if (widget == nullptr || !GTK_IS_COMBO_BOX(widget))
        return;
    auto* follower = new SelectionFollower{choice, changed};
    const gulong handler = g_signal_connect_data(widget, "changed", G_CALLBACK(SelectionChanged),
                                                 follower, ForgetFollower, GConnectFlags(0));
    // The toolkit's window goes before GTK's widget: the handler goes with
    // it.
    choice->Bind(wxEVT_DESTROY, [choice, widget, handler](wxWindowDestroyEvent& event) {
        if (event.GetEventObject() == choice)
            g_signal_handler_disconnect(widget, handler);
        event.Skip();
    });
}

bool KxwxGtk::StandsPlaced(wxWindow& window)
{
    GtkWidget* widget = window.GetHandle();
    GdkWindow* shown = widget != nullptr ? gtk_widget_get_window(widget) : nullptr;
    if (!window.IsShown() || shown == nullptr ||
        g_object_get_data(G_OBJECT(widget), kShownByTheServer) == nullptr)
        return false;
    // The frame's rectangle as the display server has it now (the window's
    // own without a window manager): GDK asks the server for the window's
    // place and size, not the last ones its configure events told, and adds
    // the frame the window manager announces (or takes the frame window the
    // window lies in). So a size the server has given and GTK has not read
    // yet counts, as it must: the toolkit's rectangle lags behind it.
    GdkRectangle frame;
    gdk_window_get_frame_extents(shown, &frame);
    const wxRect outer = window.GetScreenRect();
    const int scale = gdk_window_get_scale_factor(shown);
    if (!SameAtScale(outer, wxRect(frame.x, frame.y, frame.width, frame.height), scale)) {
        // Under a window manager that frames the window without saying how,
        // the toolkit can know only where the frame's corner stands and how
        // large the inside is. GDK asks the server for the inside's size
        // here too, for the same reason as for the frame.
        if (FramesAnnounced(shown))
            return false;
        int width = 0;
        int height = 0;
        gdk_window_get_geometry(shown, nullptr, nullptr, &width, &height);
        if (!SameAtScale(outer, wxRect(frame.x, frame.y, width, height), scale))
            return false;
    }
    if (LastWord* word = LastWordOf(widget)) {
        word->frame = Beyond(outer, shown);
        word->framed = true;
    }
    return true;
}

bool KxwxGtk::StandsAsLastSeen(wxWindow& window)
{
    GtkWidget* widget = window.GetHandle();
    GdkWindow* shown = widget != nullptr ? gtk_widget_get_window(widget) : nullptr;
    const LastWord* word = shown != nullptr ? LastWordOf(widget) : nullptr;
    return window.IsShown() && word != nullptr && word->framed &&
           g_object_get_data(G_OBJECT(widget), kShownByTheServer) != nullptr &&
           Beyond(window.GetScreenRect(), shown) == word->frame;
}

bool KxwxGtk::SameAtScale(const wxRect& one, const wxRect& other, int scale)
{
    const int slack = std::max(scale, 1) - 1;
    const auto near = [slack](int a, int b) { return std::abs(a - b) <= slack; };
    return near(one.x, other.x) && near(one.y, other.y) &&
           near(one.x + one.width, other.x + other.width) &&
           near(one.y + one.height, other.y + other.height);
}

namespace {

struct IdleCall {
    void (*call)(void* data);
    void* data;
};

gboolean RunIdleCall(gpointer data)
{
    const auto* idle = static_cast<const IdleCall*>(data);
    idle->call(idle->data);
    return G_SOURCE_REMOVE;
}

void ForgetIdleCall(gpointer data)
{
    delete static_cast<IdleCall*>(data);
}

}  // namespace

unsigned KxwxGtk::CallWhenIdle(void (*call)(void* data), void* data)
{
    // Below GTK's layout and drawing (GDK_PRIORITY_REDRAW), above the
    // toolkit's idle time (G_PRIORITY_LOW).
    return g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, RunIdleCall, new IdleCall{call, data},
                           ForgetIdleCall);
}

void KxwxGtk::CancelIdleCall(unsigned call)
{
    if (call != 0)
        g_source_remove(call);
}

void KxwxGtk::FollowShowing(wxWindow* window, void (*shown)(wxWindow* window))
{
    GtkWidget* widget = window != nullptr ? window->GetHandle() : nullptr;
    if (widget == nullptr)
        return;
    const gulong mapped = g_signal_connect_data(widget, "map-event", G_CALLBACK(ShownByTheServer),
                                                new ShowFollower{window, shown}, ForgetShowFollower,
                                                GConnectFlags(0));
    const gulong unmapped =
        g_signal_connect(widget, "unmap-event", G_CALLBACK(HiddenByTheServer), nullptr);
    g_object_set_data_full(G_OBJECT(widget), kLastWord, new LastWord,
                           [](gpointer word) { delete static_cast<LastWord*>(word); });
    // The toolkit's window goes before GTK's widget: the handlers go with it.
    window->Bind(wxEVT_DESTROY, [window, widget, mapped, unmapped](wxWindowDestroyEvent& event) {
        if (event.GetEventObject() == window) {
            g_signal_handler_disconnect(widget, mapped);
            g_signal_handler_disconnect(widget, unmapped);
        }
        event.Skip();
    });
}
