#include "KxwxGtkDialogAnswer.h"

#include <dlfcn.h>
#include <libintl.h>

#include <utility>

#include <wx/gtk/print.h>
#include <wx/printdlg.h>

namespace {

// GTK's functions, looked up in GTK's library, which the toolkit has loaded:
// the build has no GTK headers.
class GtkFunctions {
public:
    static const GtkFunctions& Get()
    {
        static const GtkFunctions functions;
        return functions;
    }
    bool Found() const { return mFound; }

    // Lets GTK list only its file printer: a print server that is not there
    // would keep the dialog waiting for its printers.
    void OnlyFileBackend() const { mObjectSet(mSettings(), "gtk-print-backends", "file", nullptr); }
    void SetSetting(void* settings, const char* key, const std::string& value) const
    {
        mSettingsSet(settings, key, value.c_str());
    }
    std::string Setting(void* settings, const char* key) const
    {
        const char* value = mSettingsGet(settings, key);
        return value != nullptr ? std::string(value) : std::string();
    }
    // The URI of a file's absolute path, its characters escaped as URIs
    // need.
    std::string FileURI(const std::string& path) const
    {
        char* uri = mFilenameToUri(path.c_str(), nullptr, nullptr);
        const std::string result = uri != nullptr ? std::string(uri) : std::string();
        mFree(uri);
        return result;
    }
    // GTK's print or page-setup dialog that is open; null when none is.
    void* OpenDialog(KxwxGtkDialogAnswer::Kind kind) const
    {
        const unsigned long type =
            kind == KxwxGtkDialogAnswer::kPrintToPDF ? mPrintDialogType() : mPageSetupDialogType();
        return FindOpen(type, nullptr);
    }
    // A box that the dialog has open over itself (the print dialog's
    // "Replace?" when the file exists); null when none is.
    void* OpenBoxOver(void* dialog) const { return FindOpen(mDialogType(), dialog); }
    // A box's title, and its message when it is a message box.
    std::string Title(void* box) const
    {
        const char* title = mTitle(box);
        return title != nullptr ? std::string(title) : std::string();
    }
    std::string Message(void* box) const
    {
        if (mIsA(box, mMessageDialogType()) == 0)
            return std::string();
        char* text = nullptr;
        mObjectGet(box, "text", &text, nullptr);
        std::string message = text != nullptr ? std::string(text) : std::string();
        mFree(text);
        return message;
    }
    // The printer the print dialog shows as chosen; empty while none is.
    std::string ChosenPrinter(void* dialog) const
    {
        void* printer = mSelectedPrinter(dialog);
        return printer != nullptr ? std::string(mPrinterName(printer)) : std::string();
    }
    // Presses Print or OK (true), or Cancel.
    void Press(void* dialog, bool ok) const
    {
        mResponse(dialog, ok ? kResponseOK : kResponseCancel);
    }

private:
    static constexpr int kResponseOK = -5;

    // The last visible top-level window of the type, over `over` when that
    // is not null.
    void* FindOpen(unsigned long type, void* over) const
    {
        struct List {
            void* data;
            List* next;
            List* prev;
        };
        void* found = nullptr;
        List* windows = static_cast<List*>(mToplevels());
        for (List* node = windows; node != nullptr; node = node->next)
            if (mIsA(node->data, type) != 0 && mVisible(node->data) != 0 &&
                (over == nullptr || mTransientFor(node->data) == over))
                found = node->data;
        mListFree(windows);
        return found;
    }
    static constexpr int kResponseCancel = -6;

    GtkFunctions()
    {
        Find(mSettings, "gtk_settings_get_default");
        Find(mObjectSet, "g_object_set");
        Find(mObjectGet, "g_object_get");
        Find(mFree, "g_free");
        Find(mSettingsSet, "gtk_print_settings_set");
        Find(mSettingsGet, "gtk_print_settings_get");
        Find(mFilenameToUri, "g_filename_to_uri");
        Find(mToplevels, "gtk_window_list_toplevels");
        Find(mListFree, "g_list_free");
        Find(mPrintDialogType, "gtk_print_unix_dialog_get_type");
        Find(mPageSetupDialogType, "gtk_page_setup_unix_dialog_get_type");
        Find(mDialogType, "gtk_dialog_get_type");
        Find(mMessageDialogType, "gtk_message_dialog_get_type");
        Find(mTitle, "gtk_window_get_title");
        Find(mTransientFor, "gtk_window_get_transient_for");
        Find(mIsA, "g_type_check_instance_is_a");
        Find(mVisible, "gtk_widget_get_visible");
        Find(mSelectedPrinter, "gtk_print_unix_dialog_get_selected_printer");
        Find(mPrinterName, "gtk_printer_get_name");
        Find(mResponse, "gtk_dialog_response");
    }

    template <class F>
    void Find(F& function, const char* name)
    {
        function = reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
        mFound = mFound && function != nullptr;
    }

    bool mFound = true;
    void* (*mSettings)() = nullptr;
    void (*mObjectSet)(void* object, const char* property, ...) = nullptr;
    void (*mObjectGet)(void* object, const char* property, ...) = nullptr;
    void (*mFree)(void* memory) = nullptr;
    void (*mSettingsSet)(void* settings, const char* key, const char* value) = nullptr;
    const char* (*mSettingsGet)(void* settings, const char* key) = nullptr;
    char* (*mFilenameToUri)(const char* path, const char* host, void* error) = nullptr;
    void* (*mToplevels)() = nullptr;
    void (*mListFree)(void* list) = nullptr;
    unsigned long (*mPrintDialogType)() = nullptr;
    unsigned long (*mPageSetupDialogType)() = nullptr;
    unsigned long (*mDialogType)() = nullptr;
    unsigned long (*mMessageDialogType)() = nullptr;
    const char* (*mTitle)(void* window) = nullptr;
    void* (*mTransientFor)(void* window) = nullptr;
    int (*mIsA)(void* instance, unsigned long type) = nullptr;
    int (*mVisible)(void* widget) = nullptr;
    void* (*mSelectedPrinter)(void* dialog) = nullptr;
    const char* (*mPrinterName)(void* printer) = nullptr;
    void (*mResponse)(void* dialog, int response) = nullptr;
};

// GTK's file printer as the print dialog names it, in GTK's language.
std::string PrintToFilePrinter()
{
    return dgettext("gtk30", KxwxGtkDialogAnswer::kPrintToFilePrinter);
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
    const GtkFunctions& gtk = GtkFunctions::Get();
    if (!gtk.Found())
        return false;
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
        gtk.SetSetting(native->GetPrintConfig(), "output-uri", "file://" + mPath);
        gtk.SetSetting(native->GetPrintConfig(), "output-file-format", "pdf");
    } else if (dynamic_cast<wxGtkPageSetupDialog*>(&dialog) == nullptr) {
        return false;
    }
    gtk.OnlyFileBackend();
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
    const GtkFunctions& gtk = GtkFunctions::Get();
    void* dialog = gtk.OpenDialog(mKind);
    if (mPressed) {
        WatchForBox(dialog);
        return;
    }
    if (dialog == nullptr)
        return;
    const bool ready =
        mKind == kConfirmPageSetup || gtk.ChosenPrinter(dialog) == PrintToFilePrinter();
    if (!ready && ++mWatches < kWatchesForThePrinter)
        return;
    mTimer.Stop();
    mPressed = ready;
    // GTK opens its box inside its handling of Print, in a loop of its own
    // that runs inside this handler: GLib does not run a source again while
    // it dispatches, but a fresh one it does.
    if (ready && mBoxOpened)
        mTimer.Start(kWatchMilliseconds);
    gtk.Press(dialog, ready);
}

void KxwxGtkDialogAnswer::WatchForBox(void* dialog)
{
    const GtkFunctions& gtk = GtkFunctions::Get();
    void* box = dialog != nullptr ? gtk.OpenBoxOver(dialog) : nullptr;
    if (dialog != nullptr && box == nullptr)
        return;
    mTimer.Stop();
    if (box == nullptr)
        return;
    // The box is left for whoever is told: the handler may end the
    // program's loops, this answer with them.
    const BoxOpened opened = mBoxOpened;
    opened(gtk.Title(box), gtk.Message(box));
}

bool KxwxGtkDialogAnswer::RunsGtkDialog(const wxDialog& dialog)
{
    return dynamic_cast<const wxGtkPrintDialog*>(&dialog) != nullptr ||
           dynamic_cast<const wxGtkPageSetupDialog*>(&dialog) != nullptr;
}

bool KxwxGtkDialogAnswer::CancelOpen(const wxDialog& dialog)
{
    const GtkFunctions& gtk = GtkFunctions::Get();
    if (!gtk.Found() || !RunsGtkDialog(dialog))
        return false;
    const Kind kind = dynamic_cast<const wxGtkPageSetupDialog*>(&dialog) != nullptr
                          ? kConfirmPageSetup
                          : kPrintToPDF;
    void* open = gtk.OpenDialog(kind);
    if (open == nullptr)
        return false;
    // A box over the dialog runs a loop inside the dialog's: it ends first,
    // and the dialog once asked again.
    if (void* box = gtk.OpenBoxOver(open)) {
        gtk.Press(box, false);
        return false;
    }
    gtk.Press(open, false);
    return true;
}

namespace {

void* PrintSettingsOf(const wxPrintData& data)
{
    auto* native = dynamic_cast<wxGtkPrintNativeData*>(data.GetNativeData());
    return native != nullptr && GtkFunctions::Get().Found() ? native->GetPrintConfig() : nullptr;
}

}  // namespace

void KxwxProposePrintFile(wxPrintData& data, const std::string& folder)
{
    void* settings = PrintSettingsOf(data);
    const GtkFunctions& gtk = GtkFunctions::Get();
    if (settings == nullptr || !gtk.Setting(settings, "output-uri").empty())
        return;
    // GTK's own name of the file, "output" in its language.
    const std::string file = folder + "/" + dgettext("gtk30", "output") + ".pdf";
    gtk.SetSetting(settings, "output-uri", gtk.FileURI(file));
}

std::string KxwxProposedPrintFile(const wxPrintData& data)
{
    void* settings = PrintSettingsOf(data);
    return settings != nullptr ? GtkFunctions::Get().Setting(settings, "output-uri")
                               : std::string();
}
