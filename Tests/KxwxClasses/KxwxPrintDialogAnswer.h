// Answers to the print and page-setup dialogs for gui::ModalAnswers.
#pragma once

#include <string>

#include <gtest/gtest.h>
#include <wx/printdlg.h>

#include "GuiHarness.h"
#include "KxwxGtkDialogAnswer.h"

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

// Lets GTK's print or page-setup dialog run for real, answered as a person
// does.
inline ModalAnswers::Answer RunAndAnswer(KxwxGtkDialogAnswer& answer)
{
    return [&answer](wxDialog& dialog) {
        if (!answer.Prepare(dialog)) {
            ADD_FAILURE() << "not GTK's dialog of the answer";
            return int(wxID_CANCEL);
        }
        return int(wxID_NONE);
    };
}

}  // namespace gui
