// An answer to the print dialog for gui::ModalAnswers: the dialog is never
// shown. OK chooses a printer as GTK's dialog does, in the native settings
// that the copies of the print data share.
#pragma once

#include <string>

#include <gtest/gtest.h>
#include <wx/printdlg.h>

#include "GuiHarness.h"

namespace gui {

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

}  // namespace gui
