// The instrument option dialogs: the base that they share and the factory
// that picks the dialog for an instrument by its exact device name. The
// main window owns the one current dialog; the library owns every option and
// talks to the dialog by messages addressed to the main window's id.
#pragma once

#include <cstdint>

#include "KxString.h"
#include "Kxwx.h"

class KxwxDeviceOptionsBaseDlg : public KxwxModalDialog {
public:
    KxwxDeviceOptionsBaseDlg(wxWindow* parent, long refID, const KxString& deviceName, long style);

    // Runs the modal loop, or only shows the dialog when it runs modally
    // already; 0 in both cases.
    int ShowModal() override;
    // 1000 to 1002 are the main window's; 4612 carries the option record.
    void DoMessage(const KxMessage& message) override;
    // The close box only hides the dialog.
    void OnClose(wxCloseEvent& event) override;

    // Applies the option record of a 4612 message.
    virtual void InitOptions(const KxMessage& message) = 0;
    virtual void SetTotalPatchCount(int count);
    virtual int GetTotalPatchCount();
    virtual KxString GetDeviceName();
    virtual void OnCommandEvent(wxCommandEvent& event);
    // Ends a running modal loop with the code, then hides the dialog.
    virtual void DoClose(int returnCode);
    using KxwxModalDialog::DoClose;

protected:
    int32_t mTotalPatchCount = 1;
    KxString mDeviceName;
    bool mHeadBusy = false;

private:
    wxDECLARE_EVENT_TABLE();
};

// A new hidden option dialog for the instrument of exactly that name, or
// null when the instrument has none. The caller owns the result.
KxwxDeviceOptionsBaseDlg* NewDeviceOptionsDialog(wxWindow* parent, unsigned long refID,
                                                 const KxString& deviceName);
