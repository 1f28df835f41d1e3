#include "KxwxScopeHelpers.h"

#include <cstdint>
#include <set>

#include <wx/utils.h>
#include <wx/window.h>

namespace {

// Controls that a lock disabled, so that unlocking enables only those and
// leaves disabled what was disabled for other reasons.
std::set<wxWindow*>& LockedControls()
{
    static std::set<wxWindow*> controls;
    return controls;
}

void ForgetLockedControl(wxWindowDestroyEvent& event)
{
    LockedControls().erase(event.GetWindow());
    event.Skip();
}

// A frozen control still takes input on this toolkit: a lock disables it.
void LockControl(wxWindow* control, bool lock)
{
    if (lock) {
        if (!control->IsThisEnabled() || !LockedControls().insert(control).second)
            return;
        control->Bind(wxEVT_DESTROY, &ForgetLockedControl);
        control->Enable(false);
    } else if (LockedControls().erase(control) > 0) {
        control->Unbind(wxEVT_DESTROY, &ForgetLockedControl);
        control->Enable(true);
    }
}

}  // namespace

KxwxFreezeHelper::KxwxFreezeHelper(wxWindow* parent, bool freeze) : mFreeze(freeze), mParent(parent)
{
    if (mFreeze)
        Freeze(true);
}

KxwxFreezeHelper::~KxwxFreezeHelper()
{
    if (mFreeze)
        Freeze(false);
}

void KxwxFreezeHelper::SetIds(const int* ids, int count)
{
    if (mIds.GetCount() != 0)
        return;
    for (int i = 0; i < count; ++i) mIds.AddBack(ids[i]);
}

void KxwxFreezeHelper::Freeze(bool freeze)
{
    for (int32_t i = 0; i < mIds.GetCount() && mParent != nullptr; ++i) {
        wxWindow* control = mParent->FindWindow(mIds[i]);
        if (control == nullptr)
            continue;
        // A helper built without freezing sets a state that outlasts it: the
        // group is locked against input until a later helper unlocks it. It
        // only locks: this toolkit draws nothing of a frozen control once it
        // is exposed again, and a locked group stays on screen as it is.
        if (!mFreeze) {
            LockControl(control, freeze);
            continue;
        }
        if (freeze && !control->IsFrozen())
            control->Freeze();
        else if (!freeze && control->IsFrozen())
            control->Thaw();
    }
}

KxwxBusyIndicator::KxwxBusyIndicator()
{
    if (!wxIsBusy())
        wxBeginBusyCursor();
}

KxwxBusyIndicator::~KxwxBusyIndicator()
{
    if (wxIsBusy())
        wxEndBusyCursor();
}
