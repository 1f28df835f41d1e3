// The user interface's end of the protocol with the application library, as
// far as windows take part in it: the message-object part of every framework
// window (placement kept through the preferences under "GUI/<name>", unique
// window names, placement by message 1005, re-translation of one control,
// hooks for dropped files), the drop target that routes dropped files to
// such an object, and the switch of a window's stay-on-top style.
#pragma once

#include <cstdint>
#include <functional>

#include <wx/dnd.h>
#include <wx/gdicmn.h>

#include "KxCommObject.h"
#include "KxString.h"

class wxWindow;

class KxwxCommObject : public KxCommObject {
public:
    // Message 1005: "<name><TAB or blank><x y width height>" places the
    // window of that name.
    void DoMessage(const KxMessage& message) override;

    // One dropped file; nothing in the base.
    virtual void OnDrop(int dropId, int x, int y, const KxString& path);
    virtual wxDragResult OnDragOver(int x, int y, wxDragResult suggested);
    // Writes the window's position and outer size as "GUI/<name>".
    virtual void SavePosition();
    // The same, for a caller that has just asked whether the window stands
    // where the window manager put it (KxwxGtk::StandsPlaced).
    void SavePlacementSeen(wxWindow& window, bool stands);
    // Gives the window a unique name (the given one, or its own when empty),
    // then places it from "GUI/<name>", or centres it when nothing is stored.
    virtual void RestorePosition(const KxString& name);
    // Places the window when `name` is its name.
    virtual void DoGUIsettings(const KxString& name, const KxString& values);
    // The name, or the first of "name-2" to "name-999" that no window bears.
    virtual void SetUniqueName(const KxString& name);
    // Sets the control's text again through the string tables, the text
    // being its own key.
    virtual void TranslateItem(int id);
    // The toolkit window this object stands for.
    virtual wxWindow* GetWindow() = 0;

    bool IsPositionRestored() const { return mPositionRestored; }
    // Whether a stored placement, or one the library sent, gave the window
    // its place and size.
    bool HasOwnPlacement() const { return mPlaced; }
    // Whether the window still has the size its placement gave it. A window
    // laid out after its placement was restored (an option dialog fits its
    // controls) has its layout's size instead, and only its place is its
    // own.
    bool KeepsPlacedSize();

protected:
    explicit KxwxCommObject(int32_t refID);

    // For a window whose controls are made when first needed, after its
    // placement was restored: runs `make` the first time only (true then),
    // which may size the window, without saving that size, then places the
    // window as the restore or a later message 1005 did, without asking the
    // library again, so that the window stands where and as large as if it
    // had been made at once. Such a window keeps what the library sends
    // before then as its own data and fills the controls from it when
    // `make` makes them.
    bool MakeContentInPlace(const std::function<void()>& make);
    bool IsContentMade() const { return mContentMade; }

    // Until the placement was restored, moves and sizes are not saved.
    bool mPositionRestored = false;

private:
    // Applies the placement; whether it placed the window.
    bool Place(wxWindow* window, const KxString& placement);

    // The placement last read or received, or centred when none was stored.
    KxString mPlacement;
    bool mCentred = true;
    bool mPlaced = false;
    // The size the window had right after its placement was applied.
    wxSize mPlacedSize;
    bool mContentMade = false;
    // Where the window was last seen, once it was shown since it was placed.
    wxRect mSeenRect;
    bool mSeen = false;
};

// Hands every file dropped on a window to a message object (not owned; may
// be null).
class KxwxFileDropTargetToGUI : public wxFileDropTarget {
public:
    KxwxFileDropTargetToGUI(KxwxCommObject* target, int dropId);

    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& files) override;
    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult suggested) override;

private:
    KxwxCommObject* mTarget;
    int mDropId;
};

// Installs a KxwxFileDropTargetToGUI on the window (nothing for null).
void KxwxSetFileDropTargetToGUI(wxWindow* window, KxwxCommObject* target, int dropId);

// Sets or clears the stay-on-top style of the window at the root of the
// window's parent chain; whether it was on top before (false for null).
bool KxwxWindowOnTop(wxWindow* window, bool onTop);
