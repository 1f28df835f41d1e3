// GTK's print and page-setup dialogs answered as a person answers them, for
// the test agent and the window tests. The dialogs run for real, so what is
// printed goes the whole way of a print: the print dialog chooses GTK's own
// "Print to File" printer with a PDF file and Print is pressed once the
// dialog shows that printer; the page-setup dialog is confirmed with the
// paper it shows.
//
//     KxwxGtkDialogAnswer answer(KxwxGtkDialogAnswer::kPrintToPDF, "/tmp/label.pdf");
//     // in a modal-dialog hook, before the dialog runs:
//     if (answer.Prepare(dialog)) return wxID_NONE;  // let it run
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <wx/timer.h>

class wxDialog;
typedef struct _GtkWindow GtkWindow;

class KxwxGtkDialogAnswer {
public:
    enum Kind { kPrintToPDF, kConfirmPageSetup };
    // The printer of GTK's that writes the pages to a file, as the print
    // dialog names it.
    static constexpr const char* kPrintToFilePrinter = "Print to File";

    // `pdfPath` (absolute) is the file that kPrintToPDF prints to.
    explicit KxwxGtkDialogAnswer(Kind kind, const std::string& pdfPath = std::string());
    KxwxGtkDialogAnswer(const KxwxGtkDialogAnswer&) = delete;
    KxwxGtkDialogAnswer& operator=(const KxwxGtkDialogAnswer&) = delete;

    // Sets the dialog up before it runs and starts watching for GTK's dialog
    // to show; false, and nothing done, when the dialog is not GTK's dialog
    // of this kind.
    bool Prepare(wxDialog& dialog);
    // Print or OK was pressed; false while the dialog runs, and when the
    // print dialog never showed the file printer (it is then cancelled).
    bool Pressed() const { return mPressed; }

    // After Print, GTK may open a box over the print dialog (its "Replace?"
    // for a file that is there) and wait for an answer. With a handler set,
    // that box is looked for once Print was pressed: the handler gets its
    // title and message once and the box is left open, as by a person who
    // has not answered it yet. Without one, the box is not looked for.
    using BoxOpened = std::function<void(const std::string& title, const std::string& message)>;
    void OnBoxOpen(BoxOpened opened);

private:
    void Watch();
    // Watching, after Print, for a box over the dialog; `dialog` is GTK's
    // open dialog, null once it is gone.
    void WatchForBox(GtkWindow* dialog);

    Kind mKind;
    std::string mPath;
    wxTimer mTimer;
    int mWatches = 0;
    bool mPressed = false;
    BoxOpened mBoxOpened;
};

// Runs the action once, inside the next print, as GTK begins to send the
// printed job (the print's status "sending data"): its print dialog is gone,
// nothing holds a grab, and the print's own loop runs until the job is sent.
void KxwxGtkWhenPrintSends(std::function<void()> action);
// Runs GLib's loop here until the toolkit has had its idle time once, as a
// loop that waits for something slow (a printer taking a job) lets it run.
void KxwxGtkRunIdleTimeHere();

// The text of the tooltip that GTK shows now; empty when none shows.
std::string KxwxGtkShownToolTip();

// Of the file names, those that the file chooser's first filter offers, in
// their order; none when the chooser has no filter.
std::vector<std::string> KxwxGtkFirstFilterOffers(wxDialog& chooser,
                                                  const std::vector<std::string>& names);
