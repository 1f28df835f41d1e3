#include "KxwxCommObject.h"

#include <wx/window.h>

#include "KxMessageCmd.h"
#include "KxSettingsIds.h"
#include "KxTemplates.h"
#include "KxwxData.h"
#include "KxwxGtk.h"
#include "KxwxItem.h"
#include "KxwxTools.h"

namespace {

// x, y, width and height; a missing or empty word counts as 0.
struct Placement {
    int values[4] = {0, 0, 0, 0};
};

Placement ReadPlacement(const KxString& text)
{
    Placement placement;
    long pos = 0;
    for (int& value : placement.values) {
        if (pos >= text.length())
            break;
        value = static_cast<int>(text.ReadString(pos, false, KxString()).atol());
    }
    return placement;
}

// Whether the window was placed: a placement off every display, or without
// a size, leaves it where it was.
bool ApplyPlacement(wxWindow* window, const Placement& placement)
{
    const int* v = placement.values;
    KxwxSetSizeAndPosition(window, v[0], v[1], v[2], v[3]);
    return KxwxIsUsablePlacement(v[0], v[1], v[2], v[3]);
}

KxString PlacementKey(const wxWindow* window)
{
    return kKxPlacementKeyPrefix + wxStringToKxString(window->GetName());
}

}  // namespace

KxwxCommObject::KxwxCommObject(int32_t refID) : KxCommObject(refID, true) {}

void KxwxCommObject::DoMessage(const KxMessage& message)
{
    if (message.GetCmd() == CmdGuiSetting) {
        const KxString text = message.GetStr();
        long pos = 0;
        const KxString name = text.ReadString(pos, false, "\t ");
        DoGUIsettings(name, text.substr(pos, -1));
    }
    KxCommObject::DoMessage(message);
}

void KxwxCommObject::OnDrop(int, int, int, const KxString&) {}

wxDragResult KxwxCommObject::OnDragOver(int, int, wxDragResult suggested)
{
    return suggested;
}

void KxwxCommObject::SavePosition()
{
    if (wxWindow* window = GetWindow())
        SavePlacementSeen(*window, KxwxGtk::StandsPlaced(*window));
}

void KxwxCommObject::SavePlacementSeen(wxWindow& window, bool stands)
{
    // A hidden window has no frame: the toolkit then gives its inside as its
    // size, and the window manager may have moved it as it took the frame
    // away. A window that shows stands where and as large as the toolkit
    // guesses until the window manager has framed and placed it. So a window
    // stores where and how large it was last seen standing, until it is
    // placed anew; one not seen standing since then stores nothing, and
    // what was stored stays.
    if (stands)
        mSeenRect = window.GetRect();
    mSeen = mSeen || stands;
    if (!mSeen)
        return;
    const wxRect& r = mSeenRect;
    KxwxPrefs().SetString(PlacementKey(&window),
                          KxString::printf(" %d %d %d %d", r.x, r.y, r.width, r.height));
}

bool KxwxCommObject::Place(wxWindow* window, const KxString& placement)
{
    if (!ApplyPlacement(window, ReadPlacement(placement)))
        return false;
    mPlacedSize = window->GetSize();
    return true;
}

bool KxwxCommObject::KeepsPlacedSize()
{
    const wxWindow* window = GetWindow();
    return mPlaced && window != nullptr && window->GetSize() == mPlacedSize;
}

void KxwxCommObject::RestorePosition(const KxString& name)
{
    if (wxWindow* window = GetWindow()) {
        const KxString wanted = name.isEmpty() ? wxStringToKxString(window->GetName()) : name;
        if (!wanted.isEmpty()) {
            window->SetName(wxString());  // the search must not find the window itself
            SetUniqueName(wanted);
        }
        mPlacement = KxwxPrefs().GetString(PlacementKey(window), KxString());
        mCentred = mPlacement.isEmpty();
        if (mCentred)
            window->Centre(wxBOTH);
        else
            mPlaced = Place(window, mPlacement);
        mSeen = false;
    }
    mPositionRestored = true;
}

bool KxwxCommObject::MakeContentInPlace(const std::function<void()>& make)
{
    if (mContentMade)
        return false;
    mContentMade = true;
    const bool restored = mPositionRestored;
    mPositionRestored = false;
    const KxScopeGuard keepRestored([this, restored] { mPositionRestored = restored; });
    make();
    if (wxWindow* window = GetWindow(); window != nullptr && restored) {
        if (mCentred)
            window->Centre(wxBOTH);
        else
            mPlaced = Place(window, mPlacement) || mPlaced;
    }
    return true;
}

void KxwxCommObject::DoGUIsettings(const KxString& name, const KxString& values)
{
    wxWindow* window = GetWindow();
    if (window == nullptr || name != wxStringToKxString(window->GetName()))
        return;
    mPlacement = values;
    mCentred = false;
    mPlaced = Place(window, values) || mPlaced;
    mSeen = false;
}

void KxwxCommObject::SetUniqueName(const KxString& name)
{
    KxString candidate = name;
    for (int i = 2; i <= 999; ++i) {
        if (wxWindow::FindWindowByName(KxStringTowxString(candidate), nullptr) == nullptr)
            break;
        candidate = KxString::printf("%s-%d", name.c_str(), i);
    }
    if (wxWindow* window = GetWindow())
        window->SetName(KxStringTowxString(candidate));
}

void KxwxCommObject::TranslateItem(int id)
{
    // The control's own text is its key and the default of the lookup.
    KxwxItem item(GetWindow(), static_cast<long>(id));
    const KxString text = item.GetText();
    if (!text.isEmpty())
        item.SetText(text, text);
}

// ---------------------------------------------------------------- dropping

KxwxFileDropTargetToGUI::KxwxFileDropTargetToGUI(KxwxCommObject* target, int dropId)
    : mTarget(target), mDropId(dropId)
{
}

bool KxwxFileDropTargetToGUI::OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& files)
{
    for (const wxString& file : files) {
        if (mTarget != nullptr)
            mTarget->OnDrop(mDropId, x, y, KxwxFilePath2KxString(file));
    }
    return true;
}

wxDragResult KxwxFileDropTargetToGUI::OnDragOver(wxCoord x, wxCoord y, wxDragResult suggested)
{
    return mTarget != nullptr ? mTarget->OnDragOver(x, y, suggested) : suggested;
}

void KxwxSetFileDropTargetToGUI(wxWindow* window, KxwxCommObject* target, int dropId)
{
    if (window != nullptr)
        window->SetDropTarget(new KxwxFileDropTargetToGUI(target, dropId));
}

// ---------------------------------------------------------------- on top

bool KxwxWindowOnTop(wxWindow* window, bool onTop)
{
    if (window == nullptr)
        return false;
    wxWindow* root = window;
    while (root->GetParent() != nullptr) root = root->GetParent();
    long style = root->GetWindowStyleFlag();
    const bool wasOnTop = (style & wxSTAY_ON_TOP) != 0;
    style = onTop ? (style | wxSTAY_ON_TOP) : (style & ~static_cast<long>(wxSTAY_ON_TOP));
    root->SetWindowStyleFlag(style);
    root->Refresh();
    return wasOnTop;
}
