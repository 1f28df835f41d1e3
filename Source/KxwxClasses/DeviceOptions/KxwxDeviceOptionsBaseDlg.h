// The base that the instrument option dialogs share. The main window owns
// the one current dialog; the library owns every option and talks to the
// dialog by messages addressed to the main window's id.
#pragma once

#include <cstdint>
#include <map>

#include "KxArray.h"
#include "KxString.h"
#include "Kxwx.h"

class KxwxDeviceOptionsBaseDlg : public KxwxModalDialog {
public:
    KxwxDeviceOptionsBaseDlg(wxWindow* parent, long refID, const KxString& deviceName, long style);

    // Runs the modal loop, or only shows the dialog when it runs modally
    // already; 0 in both cases. The loop holds a reference on the dialog: an
    // owner that lets go of it meanwhile (a library message that deletes it
    // from inside the loop) ends the loop, and the dialog is destroyed once
    // the loop has returned.
    int ShowModal() override;
    // A dialog made while a message was being delivered (the main window
    // makes a new one when the library names the instrument again, perhaps
    // from inside the old dialog's loop) takes that message, but none whose
    // delivery began before it and is still going on: such a message was
    // meant for the dialog it replaces, and would open the new one again.
    bool IsTarget(const KxMessage& message) const override;
    // 1000 to 1002 are the main window's; 4612 carries the option record.
    void DoMessage(const KxMessage& message) override;
    // The close box only hides the dialog.
    void OnClose(wxCloseEvent& event) override;
    // While the dialog is shown it shows the standard dialogs addressed to
    // the main window's id (except 1000 to 1002), and the main window does
    // not.
    bool TakesStdDialog(const KxMessage& message) const override;
    // Releases one reference; when only the running loop's own one is left,
    // the dialog leaves the bus and its loop ends.
    void Delete() override;

    // Applies the option record of a 4612 message.
    virtual void InitOptions(const KxMessage& message) = 0;
    virtual void SetTotalPatchCount(int count);
    virtual int GetTotalPatchCount();
    virtual KxString GetDeviceName();
    virtual void OnCommandEvent(wxCommandEvent& event);
    // Ends a running modal loop with the code, then hides the dialog.
    virtual void DoClose(int returnCode);
    using KxwxModalDialog::DoClose;

    // Whether the dialog's own modal loop runs now.
    bool InModalLoop() const { return mModalDepth > 0; }

protected:
    // Sends to the library with the dialog's reference id as target; what it
    // tells the flow that sent it (the library may quit or close the dialog
    // in its answer). Chained with && through GoesOn, a series stops at the
    // first call that ended it.
    KxCallResult SendToLibrary(int32_t cmd, int32_t data, const KxString& text = KxString(),
                               int32_t data2 = 0);
    // Shows or hides the dialog for one that tells the library when it is
    // shown or hidden (4615 with `dialogId` as data), told before the
    // window changes: the library hears of every change once, also when it
    // closes the dialog in its answer to the notice (the dialog is then not
    // shown, and its hide is told) and not again from inside that answer.
    // After the library's quit nothing is told. Whether the window changed.
    bool ShowTellingTheLibrary(bool show, int32_t dialogId);
    // Empties the choice and fills it with the names in order; the first
    // one added is selected. A long name is shown shortened
    // (KxShownName); the dialog keeps it whole.
    void FillChoice(int id, const KxArray<KxString>& names);
    // Applies a list edit of the library (the list codes of
    // KxwxSelectItemContainer) to the whole names of the choice, which it
    // shows as FillChoice does.
    void EditChoice(int id, int code, const KxString& text);
    // The whole name of the entry chosen in a choice that FillChoice or
    // EditChoice filled (else the entry's text).
    KxString ChosenName(int id);
    // The index of the entry of that whole name in such a choice, -1 when
    // there is none.
    int NameIndex(int id, const KxString& name);

    int32_t mTotalPatchCount = 1;
    KxString mDeviceName;
    bool mHeadBusy = false;

private:
    // A close that arrives while one is handled (a second delete request
    // while a question of the first is open) is refused.
    bool mClosing = false;
    // What the library was last told of the dialog's visibility.
    bool mToldShown = false;
    int mModalDepth = 0;
    // The broadcast being delivered when the dialog was made (0: none).
    uint64_t mMadeDuringBroadcast = 0;
    // The whole names of each choice that FillChoice filled, by id.
    std::map<int, KxArray<KxString>> mChoiceNames;

    wxDECLARE_EVENT_TABLE();
};
