#include "KxwxGtkDialogAnswer.h"

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <libintl.h>

#include <utility>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/gtk/print.h>
#include <wx/printdlg.h>

#include "KxwxGtk.h"

namespace {

// GTK's file printer as the print dialog names it, in GTK's language.
std::string PrintToFilePrinter()
{
    return dgettext("gtk30", KxwxGtkDialogAnswer::kPrintToFilePrinter);
}

// Lets GTK list only its file printer: a print server that is not there
// would keep the dialog waiting for its printers.
void OnlyFileBackend()
{
    g_object_set(gtk_settings_get_default(), "gtk-print-backends", "file", nullptr);
}

// A box's title, and its message when it is a message box.
std::string Title(GtkWindow* box)
{
    const char* title = gtk_window_get_title(box);
    return title != nullptr ? std::string(title) : std::string();
}

std::string Message(GtkWindow* box)
{
    if (!GTK_IS_MESSAGE_DIALOG(box))
        return std::string();
    char* text = nullptr;
    g_object_get(box, "text", &text, nullptr);
    std::string message = text != nullptr ? std::string(text) : std::string();
    g_free(text);
    return message;
}

// The printer the print dialog shows as chosen; empty while none is.
std::string ChosenPrinter(GtkWindow* dialog)
{
    GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(GTK_PRINT_UNIX_DIALOG(dialog));
    return printer != nullptr ? std::string(gtk_printer_get_name(printer)) : std::string();
}

KxwxGtk::PrintDialog DialogOf(KxwxGtkDialogAnswer::Kind kind)
{
    return kind == KxwxGtkDialogAnswer::kPrintToPDF ? KxwxGtk::PrintDialog::kPrint
                                                    : KxwxGtk::PrintDialog::kPageSetup;
}

// How often the dialog is looked for, and for how long the print dialog may
// take to list the file printer.
constexpr int kWatchMilliseconds = 100;
constexpr int kWatchesForThePrinter = 100;

}  // namespace

KxwxGtkDialogAnswer::KxwxGtkDialogAnswer(Kind kind, const std::string& pdfPath)
    : mKind(kind), mPath(pdfPath)
{
    mTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Watch(); });
}

bool KxwxGtkDialogAnswer::Prepare(wxDialog& dialog)
{
    if (mKind == kPrintToPDF) {
        auto* print = dynamic_cast<wxGtkPrintDialog*>(&dialog);
        if (print == nullptr)
            return false;
        wxPrintData& data = print->GetPrintDialogData().GetPrintData();
        auto* native = dynamic_cast<wxGtkPrintNativeData*>(data.GetNativeData());
        if (native == nullptr)
            return false;
        data.SetPrinterName(PrintToFilePrinter());
        // The file is a setting of GTK's own that the print data does not
        // carry; the copies of the print data share GTK's settings.
        gtk_print_settings_set(native->GetPrintConfig(), "output-uri", ("file://" + mPath).c_str());
        gtk_print_settings_set(native->GetPrintConfig(), "output-file-format", "pdf");
    } else if (dynamic_cast<wxGtkPageSetupDialog*>(&dialog) == nullptr) {
        return false;
    }
    OnlyFileBackend();
    // The dialog runs its own loop; the timer answers it from there.
    mPressed = false;
    mWatches = 0;
    mTimer.Start(kWatchMilliseconds);
    return true;
}

void KxwxGtkDialogAnswer::OnBoxOpen(BoxOpened opened)
{
    mBoxOpened = std::move(opened);
}

void KxwxGtkDialogAnswer::Watch()
{
    GtkWindow* dialog = KxwxGtk::OpenPrintDialog(DialogOf(mKind));
    if (mPressed) {
        WatchForBox(dialog);
        return;
    }
    if (dialog == nullptr)
        return;
    const bool ready = mKind == kConfirmPageSetup || ChosenPrinter(dialog) == PrintToFilePrinter();
    if (!ready && ++mWatches < kWatchesForThePrinter)
        return;
    mTimer.Stop();
    mPressed = ready;
    // GTK opens its box inside its handling of Print, in a loop of its own
    // that runs inside this handler: GLib does not run a source again while
    // it dispatches, but a fresh one it does.
    if (ready && mBoxOpened)
        mTimer.Start(kWatchMilliseconds);
    KxwxGtk::Press(dialog, ready);
}

void KxwxGtkDialogAnswer::WatchForBox(GtkWindow* dialog)
{
    GtkWindow* box = dialog != nullptr ? KxwxGtk::OpenBoxOver(dialog) : nullptr;
    if (dialog != nullptr && box == nullptr)
        return;
    mTimer.Stop();
    if (box == nullptr)
        return;
    // The box is left for whoever is told: the handler may end the
    // program's loops, this answer with them.
    const BoxOpened opened = mBoxOpened;
    opened(Title(box), Message(box));
}

namespace {

using PrintAction = std::function<void()>;

gboolean OnPrintStatus(GSignalInvocationHint* /*hint*/, guint /*count*/, const GValue* values,
                       gpointer data)
{
    auto* operation = GTK_PRINT_OPERATION(g_value_get_object(&values[0]));
    if (gtk_print_operation_get_status(operation) != GTK_PRINT_STATUS_SENDING_DATA)
        return TRUE;
    (*static_cast<PrintAction*>(data))();
    // Once: the hook goes, and its action with it.
    return FALSE;
}

void DeletePrintAction(gpointer data)
{
    delete static_cast<PrintAction*>(data);
}

}  // namespace

void KxwxGtkWhenPrintSends(std::function<void()> action)
{
    // The signal is known once the class is made; the class stays.
    static const gpointer printOperations = g_type_class_ref(GTK_TYPE_PRINT_OPERATION);
    (void)printOperations;
    const guint statusChanged = g_signal_lookup("status-changed", GTK_TYPE_PRINT_OPERATION);
    g_signal_add_emission_hook(statusChanged, 0, OnPrintStatus, new PrintAction(std::move(action)),
                               DeletePrintAction);
}

void KxwxGtkRunIdleTimeHere()
{
    bool ran = false;
    const auto seen = [&ran](wxIdleEvent& event) {
        ran = true;
        event.Skip();
    };
    wxTheApp->Bind(wxEVT_IDLE, seen);
    wxTheApp->WakeUpIdle();
    while (!ran) g_main_context_iteration(nullptr, TRUE);
    wxTheApp->Unbind(wxEVT_IDLE, seen);
}

namespace {

// The first shown label inside the widget.
const char* ShownLabelText(GtkWidget* widget)
{
    if (GTK_IS_LABEL(widget))
        return gtk_widget_get_visible(widget) ? gtk_label_get_text(GTK_LABEL(widget)) : nullptr;
    if (!GTK_IS_CONTAINER(widget))
        return nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    const char* text = nullptr;
    for (GList* child = children; child != nullptr && text == nullptr; child = child->next)
        text = ShownLabelText(GTK_WIDGET(child->data));
    g_list_free(children);
    return text;
}

}  // namespace

std::string KxwxGtkShownToolTip()
{
    std::string shown;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item != nullptr && shown.empty(); item = item->next) {
        GtkWindow* window = GTK_WINDOW(item->data);
        if (gtk_window_get_type_hint(window) != GDK_WINDOW_TYPE_HINT_TOOLTIP ||
            !gtk_widget_get_mapped(GTK_WIDGET(window)))
            continue;
        if (const char* text = ShownLabelText(GTK_WIDGET(window)))
            shown = text;
    }
    g_list_free(windows);
    return shown;
}

std::vector<std::string> KxwxGtkFirstFilterOffers(wxDialog& chooser,
                                                  const std::vector<std::string>& names)
{
    std::vector<std::string> offered;
    GtkWidget* widget = chooser.GetHandle();
    if (widget == nullptr || !GTK_IS_FILE_CHOOSER(widget))
        return offered;
    GSList* filters = gtk_file_chooser_list_filters(GTK_FILE_CHOOSER(widget));
    if (filters == nullptr)
        return offered;
    for (const std::string& name : names) {
        GtkFileFilterInfo info = {};
        info.contains = GtkFileFilterFlags(GTK_FILE_FILTER_FILENAME | GTK_FILE_FILTER_DISPLAY_NAME);
        info.filename = name.c_str();
        info.display_name = name.c_str();
        if (gtk_file_filter_filter(GTK_FILE_FILTER(filters->data), &info))
            offered.push_back(name);
    }
    g_slist_free(filters);
    return offered;
}
