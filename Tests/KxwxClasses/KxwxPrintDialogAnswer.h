// Answers to the print dialog for gui::ModalAnswers.
#pragma once

#include <dlfcn.h>

#include <string>

#include <gtest/gtest.h>
#include <wx/gtk/print.h>
#include <wx/printdlg.h>
#include <wx/timer.h>

#include "GuiHarness.h"

namespace gui {

// The dialog is never shown. OK chooses a printer as GTK's dialog does, in
// the native settings that the copies of the print data share.
inline ModalAnswers::Answer AnswerPrintDialog(int answer, const std::string& chosenPrinter)
{
    return [answer, chosenPrinter](wxDialog& dialog) {
        auto* print = dynamic_cast<wxPrintDialogBase*>(&dialog);
        if (print == nullptr) {
            ADD_FAILURE() << "not the print dialog";
            return int(wxID_CANCEL);
        }
        if (answer == wxID_OK) {
            wxPrintData chosen = print->GetPrintDialogData().GetPrintData();
            chosen.SetPrinterName(wxString::FromUTF8(chosenPrinter));
            chosen.ConvertToNative();
        }
        return answer;
    };
}

// GTK's own printer that writes the pages to a file, as its name reads in
// the print dialog.
constexpr const char* kPrintToFilePrinter = "Print to File";

// GTK's functions that answer its print dialog as a person does. The build
// has no GTK headers, so they are looked up in GTK's library, which the
// toolkit has loaded.
class GtkPrintDialogFunctions {
public:
    GtkPrintDialogFunctions()
    {
        Find(mSettings, "gtk_settings_get_default");
        Find(mObjectSet, "g_object_set");
        Find(mSettingsSet, "gtk_print_settings_set");
        Find(mToplevels, "gtk_window_list_toplevels");
        Find(mListFree, "g_list_free");
        Find(mPrintDialogType, "gtk_print_unix_dialog_get_type");
        Find(mPageSetupDialogType, "gtk_page_setup_unix_dialog_get_type");
        Find(mIsA, "g_type_check_instance_is_a");
        Find(mSelectedPrinter, "gtk_print_unix_dialog_get_selected_printer");
        Find(mPrinterName, "gtk_printer_get_name");
        Find(mResponse, "gtk_dialog_response");
    }
    bool Found() const { return mFound; }

    // Lets GTK list only its file printer: a print server that is not there
    // would keep the dialog waiting for its printers.
    void OnlyFileBackend() const { mObjectSet(mSettings(), "gtk-print-backends", "file", nullptr); }
    void SetSetting(void* settings, const char* key, const std::string& value) const
    {
        mSettingsSet(settings, key, value.c_str());
    }
    // The print dialog, or the page-setup dialog, that is open; null when
    // none is.
    void* OpenPrintDialog() const { return OpenDialog(mPrintDialogType()); }
    void* OpenPageSetupDialog() const { return OpenDialog(mPageSetupDialogType()); }
    void* OpenDialog(unsigned long type) const
    {
        struct List {
            void* data;
            List* next;
            List* prev;
        };
        void* found = nullptr;
        List* windows = static_cast<List*>(mToplevels());
        for (List* node = windows; node != nullptr; node = node->next)
            if (mIsA(node->data, type))
                found = node->data;
        mListFree(windows);
        return found;
    }
    // The name of the printer chosen in the dialog; empty while none is.
    std::string ChosenPrinter(void* dialog) const
    {
        void* printer = mSelectedPrinter(dialog);
        return printer != nullptr ? std::string(mPrinterName(printer)) : std::string();
    }
    // Presses Print or OK (true), or Cancel.
    void Press(void* dialog, bool ok) const { mResponse(dialog, ok ? -5 : -6); }

private:
    template <class F>
    void Find(F& function, const char* name)
    {
        function = reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
        mFound = mFound && function != nullptr;
    }

    bool mFound = true;
    void* (*mSettings)() = nullptr;
    void (*mObjectSet)(void* object, const char* property, ...) = nullptr;
    void (*mSettingsSet)(void* settings, const char* key, const char* value) = nullptr;
    void* (*mToplevels)() = nullptr;
    void (*mListFree)(void* list) = nullptr;
    unsigned long (*mPrintDialogType)() = nullptr;
    unsigned long (*mPageSetupDialogType)() = nullptr;
    int (*mIsA)(void* instance, unsigned long type) = nullptr;
    void* (*mSelectedPrinter)(void* dialog) = nullptr;
    const char* (*mPrinterName)(void* printer) = nullptr;
    void (*mResponse)(void* dialog, int response) = nullptr;
};

// Prints to a PDF file through GTK's print dialog as a person does: the
// dialog opens with GTK's "Print to File" printer and the file's name, and
// Print is pressed once the dialog has chosen that printer (Cancel, and a
// failure, when it never does).
class PrintToPDF {
public:
    explicit PrintToPDF(const std::string& pdfPath) : mPath(pdfPath)
    {
        mTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); });
    }

    ModalAnswers::Answer Answer()
    {
        return [this](wxDialog& dialog) {
            auto* print = dynamic_cast<wxGtkPrintDialog*>(&dialog);
            if (print == nullptr || !mGtk.Found()) {
                ADD_FAILURE() << "not GTK's print dialog";
                return int(wxID_CANCEL);
            }
            mGtk.OnlyFileBackend();
            wxPrintData& data = print->GetPrintDialogData().GetPrintData();
            data.SetPrinterName(kPrintToFilePrinter);
            // The file is a setting of GTK's own that the print data does not
            // carry; the copies of the print data share GTK's settings.
            auto* native = dynamic_cast<wxGtkPrintNativeData*>(data.GetNativeData());
            mGtk.SetSetting(native->GetPrintConfig(), "output-uri", "file://" + mPath);
            mGtk.SetSetting(native->GetPrintConfig(), "output-file-format", "pdf");
            // The dialog runs its own loop; the timer answers it from there.
            mTicks = 0;
            mTimer.Start(100);
            return int(wxID_NONE);
        };
    }
    bool Pressed() const { return mPressed; }

private:
    void Tick()
    {
        void* dialog = mGtk.OpenPrintDialog();
        if (dialog == nullptr)
            return;
        const bool chosen = mGtk.ChosenPrinter(dialog) == kPrintToFilePrinter;
        if (!chosen && ++mTicks < 100)
            return;
        mTimer.Stop();
        if (!chosen)
            ADD_FAILURE() << "the print dialog did not choose " << kPrintToFilePrinter;
        mPressed = chosen;
        mGtk.Press(dialog, chosen);
    }

    std::string mPath;
    GtkPrintDialogFunctions mGtk;
    wxTimer mTimer;
    int mTicks = 0;
    bool mPressed = false;
};

// Confirms GTK's page-setup dialog as it opens, as a person who takes the
// paper it shows.
class ConfirmPageSetup {
public:
    ConfirmPageSetup()
    {
        mTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            if (void* dialog = mGtk.OpenPageSetupDialog()) {
                mTimer.Stop();
                mGtk.Press(dialog, true);
            }
        });
    }

    ModalAnswers::Answer Answer()
    {
        return [this](wxDialog& dialog) {
            if (dynamic_cast<wxGtkPageSetupDialog*>(&dialog) == nullptr || !mGtk.Found()) {
                ADD_FAILURE() << "not GTK's page setup";
                return int(wxID_CANCEL);
            }
            mGtk.OnlyFileBackend();
            mTimer.Start(100);
            return int(wxID_NONE);
        };
    }

private:
    GtkPrintDialogFunctions mGtk;
    wxTimer mTimer;
};

}  // namespace gui
