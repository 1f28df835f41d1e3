// The factory of the instrument option dialogs: it picks the dialog for an
// instrument by its exact device name.
#pragma once

#include "KxDeviceOptionNames.h"
#include "KxwxDeviceOptionsBaseDlg.h"

// A new hidden option dialog for the instrument of exactly that name, or
// null when the instrument has none. The caller owns the result.
KxwxDeviceOptionsBaseDlg* NewDeviceOptionsDialog(wxWindow* parent, unsigned long refID,
                                                 const KxString& deviceName);
