#include "KxwxPSOSheetLayoutDialog.h"

#include "KxwxPSOShared.h"

KxwxPSOSheetLayoutDialog::KxwxPSOSheetLayoutDialog(wxWindow* parent, long refID, long)
    : KxwxModalDialog(static_cast<int32_t>(refID), parent, wxID_ANY, PSOTitle("PSO Sheet Layout"),
                      wxDefaultPosition, wxDefaultSize, kPSODialogStyle, "PSOSheetLayoutDialog")
{
}

void KxwxPSOSheetLayoutDialog::Init() {}

void KxwxPSOSheetLayoutDialog::ShowSelection(bool, int) {}
