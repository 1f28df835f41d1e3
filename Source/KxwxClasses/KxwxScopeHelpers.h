// Window states held for the length of a scope: the busy cursor, and a group
// of controls frozen against repainting (and, when asked, locked against
// input) while their state changes.
#pragma once

#include "KxArray.h"

class wxWindow;

// Stops a group of controls, looked up by id under a parent, from
// repainting while their state changes.
class KxwxFreezeHelper {
public:
    // With freeze, the group is frozen now and thawed by the destructor.
    KxwxFreezeHelper(wxWindow* parent, bool freeze);
    ~KxwxFreezeHelper();
    KxwxFreezeHelper(const KxwxFreezeHelper&) = delete;
    KxwxFreezeHelper& operator=(const KxwxFreezeHelper&) = delete;

    // Freezes each control not frozen yet, or thaws each frozen one once.
    // A helper built without freezing locks or unlocks the group instead
    // (disabled against input, still drawn), and the state outlasts it.
    void Freeze(bool freeze);

protected:
    // Used by the subclasses' constructors: the ids, when none are set yet.
    void SetIds(const int* ids, int count);

    bool mFreeze;
    KxArray<int> mIds;
    wxWindow* mParent;
};

// Shows the busy cursor for the duration of a scope (unless one is shown
// already); its end ends one level of busy cursor, whoever began it.
class KxwxBusyIndicator {
public:
    KxwxBusyIndicator();
    ~KxwxBusyIndicator();
    KxwxBusyIndicator(const KxwxBusyIndicator&) = delete;
    KxwxBusyIndicator& operator=(const KxwxBusyIndicator&) = delete;
};
