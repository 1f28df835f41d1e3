#include "KxwxTools.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/choice.h>
#include <wx/ctrlsub.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/evtloop.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/splitter.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>
#include <wx/wupdlock.h>

#include "KxArray.h"
#include "KxDebug.h"
#include "KxFileName.h"
#include "KxLanguage.h"
#include "KxMessageCmd.h"
#include "KxMonitorMgr.h"
#include "KxWindowPlacement.h"
#include "KxRect.h"
#include "KxShownName.h"
#include "KxwxGtk.h"
#include "KxwxModalLoops.h"
#include "KxwxToolkitLanguage.h"

bool gInWXUpdateUI = false;

namespace {

const char* const kFileDialogName = "filedlg";

// ---------------------------------------------------------------- strings

// The pieces of a fill text: LF-separated, "$" pieces translated.
wxArrayString FillPieces(const KxString& text)
{
    KxArray<KxString> pieces;
    text.Split(pieces, '\n');
    wxArrayString items;
    for (int32_t i = 0; i < pieces.GetCount(); ++i) {
        KxString piece = pieces[i];
        if (piece.length() > 0 && piece[0] == '$')
            piece = KxLanguage::Instance()->Translate(piece);
        items.Add(KxStringTowxString(piece));
    }
    return items;
}

// ---------------------------------------------------------------- item lists

int ItemCount(const wxItemContainer* list)
{
    return static_cast<int>(list->GetCount());
}

// The toolkit asserts on an index that does not exist: such a selection is
// left out.
void SelectIfExists(wxItemContainer* list, int index)
{
    if (index >= 0 && index < ItemCount(list))
        list->SetSelection(index);
}

void FillItems(wxItemContainer* list, wxControl* control, const KxString& text)
{
    const wxArrayString items = FillPieces(text);
    wxWindowUpdateLocker frozen;
    if (control != nullptr)
        frozen.Lock(control);
    list->Clear();
    if (!items.IsEmpty())
        list->Append(items);
}

void SelectItemByText(wxItemContainer* list, const KxString& text)
{
    const int found = list->FindString(KxStringTowxString(text), true);
    SelectIfExists(list, found != wxNOT_FOUND ? found : 0);
}

// How many items a truncation keeps: never fewer than none.
int KeptCount(const KxString& text)
{
    const long keep = text.atol();
    return keep > 0 ? static_cast<int>(keep) : 0;
}

void TruncateItems(wxItemContainer* list, const KxString& text)
{
    const int keep = KeptCount(text);
    while (ItemCount(list) > keep) list->Delete(static_cast<unsigned>(ItemCount(list) - 1));
}

// Pads the list with one-blank items up to `wanted` items, never beyond the
// padding limit. False when the limit kept item `wanted` out of reach.
bool PadItems(wxItemContainer* list, int wanted)
{
    int target = wanted;
    if (target > kKxListMaxPadding) {
        KxDebugPrintfImpl(kKxDebugGeneral,
                          "List edit: item %d is beyond the limit of %d items; padded to the limit",
                          wanted, kKxListMaxPadding);
        target = kKxListMaxPadding;
    }
    if (ItemCount(list) < target) {
        wxArrayString blanks;
        blanks.Add(wxString(" "), static_cast<size_t>(target - ItemCount(list)));
        list->Append(blanks);
    }
    return target == wanted;
}

void SetItemText(wxItemContainer* list, wxControl* control, int index, const KxString& text)
{
    const wxString wanted = KxStringTowxString(text);
    const unsigned item = static_cast<unsigned>(index);
    if (list->GetString(item) == wanted)
        return;
    const int selected = list->GetSelection();
    list->SetString(item, wanted);
    if (selected == index) {
        list->SetSelection(index);
        if (control != nullptr)
            control->Refresh();
    }
}

void EditItem(wxItemContainer* list, wxControl* control, int index, const KxString& text)
{
    const int countBefore = ItemCount(list);
    const bool reachable = PadItems(list, index);
    if (text.isEmpty())
        SelectIfExists(list, index);
    else if (index < countBefore)
        SetItemText(list, control, index, text);
    else if (reachable)
        list->Append(KxStringTowxString(text));
    if (countBefore == 0)
        SelectIfExists(list, 0);
}

// ---------------------------------------------------------------- sizers

template <class Action>
void ForEachSizerWindow(wxSizer* sizer, const Action& action)
{
    if (sizer == nullptr)
        return;
    for (wxSizerItem* item : sizer->GetChildren()) {
        if (wxWindow* window = item->GetWindow())
            action(window);
        else if (wxSizer* child = item->GetSizer())
            ForEachSizerWindow(child, action);
    }
}

// ---------------------------------------------------------------- fonts

// Font enumerations that the toolkit takes without complaint.
bool IsFontFamily(int family)
{
    return family >= wxFONTFAMILY_DEFAULT && family <= wxFONTFAMILY_TELETYPE;
}

bool IsFontStyle(int style)
{
    return style == wxFONTSTYLE_NORMAL || style == wxFONTSTYLE_ITALIC || style == wxFONTSTYLE_SLANT;
}

void SetFontWeight(wxFont& font, int weight)
{
    switch (weight) {
    case wxNORMAL:
        font.SetWeight(wxFONTWEIGHT_NORMAL);
        break;
    case wxLIGHT:
        font.SetWeight(wxFONTWEIGHT_LIGHT);
        break;
    case wxBOLD:
        font.SetWeight(wxFONTWEIGHT_BOLD);
        break;
    default:
        if (weight > 0 && weight <= wxFONTWEIGHT_MAX)
            font.SetNumericWeight(weight);
        break;
    }
}

// ---------------------------------------------------------------- displays

const unsigned char kTintAlpha[] = {250, 240, 232, 223, 214, 207, 199, 191, 184, 177};

}  // namespace

// ---------------------------------------------------------------- conversions

wxString KxStringTowxString(const KxString& text)
{
    const size_t length = static_cast<size_t>(text.length());
    const wxString wide = wxString::FromUTF8(text.c_str(), length);
    if (!wide.empty() || length == 0)
        return wide;
    // Not UTF-8 (a file name is bytes, and the library passes such names on
    // as they are): shown with the bytes that do not read in octal, never as
    // nothing.
    KxDebugPrintfImpl(kKxDebugGeneral, "Text not in UTF-8, shown with \\ooo for its other bytes");
    return wxString(text.c_str(), wxMBConvUTF8(wxMBConvUTF8::MAP_INVALID_UTF8_TO_OCTAL), length);
}

KxString wxStringToKxString(const wxString& text)
{
    const wxScopedCharBuffer bytes = text.utf8_str();
    return KxString(bytes.data(), static_cast<long>(bytes.length()));
}

KxString KxwxFilePath2KxString(const wxString& path)
{
    KxFileSpec spec;
    spec.SetNativeFullName(wxStringToKxString(path));
    return spec.GetFullName();
}

// ---------------------------------------------------------------- events

int KxwxUpdateUI()
{
    if (gInWXUpdateUI || wxTheApp == nullptr)
        return 0;
    struct Flag {
        Flag() { gInWXUpdateUI = true; }
        ~Flag() { gInWXUpdateUI = false; }
    } flag;
    // Painting, sizes and the toolkit's own work run; a person's input waits
    // for the loop that runs at the top or in a modal window. Handled here,
    // inside a library message or a window's long step, a click would open
    // its window while the ticks are held off (gInWXUpdateUI), and the
    // library would hear nothing for as long as that window stayed open.
    const wxEventLoopGuarantor loopForTheYield;
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (loop->IsYielding())
        return 0;
    const bool yielded = loop->YieldFor(wxEVT_CATEGORY_ALL & ~wxEVT_CATEGORY_USER_INPUT);
    // The toolkit's yield for some kinds of event leaves its own queue (the
    // calls after, the posted events) alone; a whole yield runs it, and so
    // does this one.
    wxTheApp->ProcessPendingEvents();
    return yielded ? 1 : 0;
}

void KxwxInitAccelerator(wxWindow* window)
{
    if (window == nullptr)
        return;
    wxAcceleratorEntry entries[] = {
        wxAcceleratorEntry(wxACCEL_NORMAL, WXK_F1, wxID_HELP),
        wxAcceleratorEntry(wxACCEL_CTRL, 'W', CmdCloseWindow),
        wxAcceleratorEntry(wxACCEL_NORMAL, WXK_ESCAPE, wxID_CANCEL),
        wxAcceleratorEntry(wxACCEL_NORMAL, WXK_RETURN, wxID_OK),
        wxAcceleratorEntry(wxACCEL_NORMAL, WXK_NUMPAD_ENTER, wxID_OK),
    };
    const bool isDialog = dynamic_cast<wxDialog*>(window) != nullptr;
    KxwxInitAccelerator(window, entries, isDialog ? 5 : 2);
}

void KxwxInitAccelerator(wxWindow* window, wxAcceleratorEntry* entries, int count)
{
    if (window == nullptr || entries == nullptr)
        return;
    wxAcceleratorTable table(count, entries);
    if (table.IsOk())
        window->SetAcceleratorTable(table);
}

// ---------------------------------------------------------------- fonts

wxFont AdjustFont(const wxFont& font, int scalePercent, int pointSize, int family, int style,
                  int weight, bool underlined, const wxString& faceName)
{
    wxFont result = font.IsOk()
                        ? font
                        : wxFont(12, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL,
                                 false, wxString(), wxFONTENCODING_DEFAULT);
    if (pointSize != 0 || (scalePercent != 0 && scalePercent != 100)) {
        const int base = pointSize != 0 ? pointSize : result.GetPointSize();
        const int scale = scalePercent != 0 ? scalePercent : 100;
        if (base > 0)
            result.SetPointSize((base * scale + 50) / 100);
    }
    if (IsFontFamily(family))
        result.SetFamily(static_cast<wxFontFamily>(family));
    if (IsFontStyle(style))
        result.SetStyle(static_cast<wxFontStyle>(style));
    if (weight != 0)
        SetFontWeight(result, weight);
    if (!faceName.empty())
        result.SetFaceName(faceName);
    result.SetUnderlined(underlined);
    return result;
}

void AdjustWindowFont(wxWindow* window, int scalePercent, int pointSize, int family, int style,
                      int weight, bool underlined, const wxString& faceName)
{
    if (window == nullptr)
        return;
    wxFont font = AdjustFont(window->GetFont(), scalePercent, pointSize, family, style, weight,
                             underlined, faceName);
    if (pointSize != 0 || (scalePercent != 0 && scalePercent != 100))
        KxwxSetPointsAsPixels(font, font.GetPointSize());
    window->SetFont(font);
}

void KxwxSetPointsAsPixels(wxFont& font, int points)
{
    // The windows were drawn where one point was one pixel, so an N-point
    // font had an em of N pixels. Here a point is 1/72 inch at the toolkit's
    // standard resolution; asking for the em in points keeps the letters as
    // large as they were, where a pixel size would bound the whole line
    // height and shrink them.
    const double standardPPI = wxDisplay::GetStdPPIValue();
    font.SetFractionalPointSize(points * 72.0 / standardPPI);
}

wxFont KxwxPointsAsPixelsFont(int points, wxFontFamily family, wxFontWeight weight)
{
    wxFont font(wxFontInfo(10).Family(family).Weight(weight));
    KxwxSetPointsAsPixels(font, points);
    return font;
}

wxStaticText* KxwxNewStaticText(wxWindow* parent, int id, const wxString& text, const wxSize& size,
                                long style, const wxFont& font)
{
    // The toolkit measures a static text (which takes as long as laying out
    // its text) when the label is set, again for its first size and again
    // for each font it gets, each time resizing it. Made without resizing,
    // it is measured for its first size only; the font is measured when
    // its sizer asks. Then it follows its labels again.
    auto* label = new wxStaticText(parent, id, text, wxDefaultPosition, size,
                                   style | wxST_NO_AUTORESIZE, wxStaticTextNameStr);
    if (font.IsOk())
        label->SetFont(font);
    label->SetWindowStyleFlag(style);
    return label;
}

// ---------------------------------------------------------------- sizers

wxSizer* KxwxFinishLayout(wxWindow* parent, wxSizer* top, bool callFit, bool setSizer)
{
    if (setSizer) {
        parent->SetSizer(top);
        if (callFit)
            top->SetSizeHints(parent);
    }
    return top;
}

namespace {

int TextWidth(const wxWindow* control, const wxString& text)
{
    int widest = 0;
    for (const wxString& line : wxSplit(text, '\n', '\0'))
        widest = std::max(widest, control->GetTextExtent(line).x);
    return widest;
}

// The widest number of a spin control's range, as it shows it.
wxString WidestNumber(const wxSpinCtrl* spin)
{
    const wxString low = wxString::Format("%d", spin->GetMin());
    const wxString high = wxString::Format("%d", spin->GetMax());
    return spin->GetTextExtent(low).x > spin->GetTextExtent(high).x ? low : high;
}

// The width a control needs to show `text` besides its own parts; a
// multi-line field scrolls and needs none.
int WidthFor(wxWindow* window, const wxString& text)
{
    if (auto* field = dynamic_cast<wxTextCtrl*>(window)) {
        if (field->IsMultiLine())
            return 0;
        // A field's frame reads short until the field has been placed on the
        // screen; every field has the theme's one, so the widest seen holds.
        static int sFieldFrame = 0;
        sFieldFrame = std::max(sFieldFrame, field->GetSizeFromTextSize(0).x);
        return TextWidth(field, text) + sFieldFrame;
    }
    if (auto* spin = dynamic_cast<wxSpinCtrl*>(window)) {
        const int digits = std::max(TextWidth(spin, WidestNumber(spin)), TextWidth(spin, text));
        return spin->GetSizeFromTextSize(digits).x;
    }
    auto* control = dynamic_cast<wxControl*>(window);
    const int extent = TextWidth(window, text);
    const int sized =
        control != nullptr && !text.empty() ? control->GetSizeFromTextSize(extent).x : 0;
    window->InvalidateBestSize();
    return std::max({window->GetBestSize().x, sized, extent});
}

}  // namespace

int KxwxContentWidth(wxWindow* control)
{
    if (control == nullptr)
        return 0;
    if (auto* field = dynamic_cast<wxTextCtrl*>(control))
        return WidthFor(field, field->GetValue());
    return WidthFor(control, wxString());
}

void KxwxSetLeastWidth(wxWindow* control, int width, const wxString& longest)
{
    if (control == nullptr)
        return;
    // A field's least width does not follow what the person types into it;
    // it scrolls.
    const auto least = [control, width, longest] {
        return std::max(width, WidthFor(control, longest));
    };
    if (width > 0 || !longest.empty()) {
        control->SetMinSize(wxSize(least(), -1));
        if (control->GetSize().x < control->GetMinSize().x)
            control->SetSize(wxSize(control->GetMinSize().x, -1));
    }
    // The toolkit knows a field's frame and paddings only once it has been
    // placed on the screen: while it is idle there the control is measured
    // again, until two measures at the same size agree, and its window laid
    // out again when it needs more.
    struct Measure {
        wxSize size;
        int least = -1;
        bool settled = false;
    };
    auto last = std::make_shared<Measure>();
    control->Bind(wxEVT_IDLE, [control, least, last](wxIdleEvent& event) {
        event.Skip();
        const wxSize size = control->GetSize();
        if (!control->IsShownOnScreen() || (last->settled && size == last->size))
            return;
        const int placed = least();
        last->settled = size == last->size && placed == last->least;
        last->size = size;
        last->least = placed;
        const wxSize min = control->GetMinSize();
        if (placed <= (min.x >= 0 ? min.x : size.x))
            return;
        if (min.x >= 0)
            control->SetMinSize(wxSize(placed, min.y));
        KxwxRelayout(control);
    });
}

void KxwxRelayout(wxWindow* control)
{
    wxWindow* parent = control != nullptr ? control->GetParent() : nullptr;
    if (parent == nullptr || parent->GetSizer() == nullptr)
        return;
    control->InvalidateBestSize();
    parent->Layout();
    wxWindow* top = wxGetTopLevelParent(control);
    if (top == nullptr || top->GetSizer() == nullptr)
        return;
    // A page or panel that now needs more than it has makes the top-level
    // window grow; it never shrinks what the person or the program set.
    const wxSize fitting = top->GetSizer()->ComputeFittingWindowSize(top);
    const wxSize size = top->GetSize();
    if (fitting.x > size.x || fitting.y > size.y) {
        if (top->GetMinSize().IsFullySpecified())
            top->SetMinSize(fitting);
        top->SetSize(wxSize(std::max(size.x, fitting.x), std::max(size.y, fitting.y)));
    }
    top->Layout();
}

bool KxwxGrowToContent(wxWindow* control)
{
    if (control == nullptr)
        return false;
    const wxSize least = control->GetMinSize();
    const int needed = KxwxContentWidth(control);
    if (least.x >= 0) {
        if (needed <= least.x)
            return false;
        control->SetMinSize(wxSize(needed, least.y));
    } else if (needed <= control->GetSize().x) {
        return false;
    }
    KxwxRelayout(control);
    return true;
}

void KxwxEnableSizer(wxSizer* sizer, bool enable)
{
    ForEachSizerWindow(sizer, [enable](wxWindow* window) { window->Enable(enable); });
}

void KxwxSetSizerBackgroundColor(wxSizer* sizer, wxColour colour)
{
    ForEachSizerWindow(sizer, [&colour](wxWindow* window) { window->SetBackgroundColour(colour); });
}

// ---------------------------------------------------------------- message box

namespace {

// What a box is shown over stays drawn. A flow freezes a window while it
// changes many controls, and may ask a question or meet the library's box
// before it thaws; this toolkit draws nothing of a frozen window that is
// exposed again, so for as long as the box is open every frozen window is
// thawed, and then frozen again as often as it was.
class ThawedUnderBox {
public:
    ThawedUnderBox()
    {
        for (wxWindow* top : wxTopLevelWindows) Thaw(*top);
    }
    ~ThawedUnderBox()
    {
        // In the order of the thaws: a parent's freeze freezes its children
        // once more, and a child then takes back only its own freezes.
        for (const auto& [window, freezes] : mThawed) {
            for (int i = 0; i < freezes && window; ++i) window->Freeze();
        }
    }
    ThawedUnderBox(const ThawedUnderBox&) = delete;
    ThawedUnderBox& operator=(const ThawedUnderBox&) = delete;

private:
    // Thaws the window, then what its children still hold of their own.
    void Thaw(wxWindow& window)
    {
        int freezes = 0;
        for (; window.IsFrozen(); ++freezes) window.Thaw();
        if (freezes > 0)
            mThawed.emplace_back(&window, freezes);
        for (wxWindow* child : window.GetChildren()) {
            if (!child->IsTopLevel())
                Thaw(*child);
        }
    }

    std::vector<std::pair<wxWeakRef<wxWindow>, int>> mThawed;
};

}  // namespace

int KxwxMessageDialog(wxWindow* parent, const KxString& message, const KxString& caption,
                      long style, const wxPoint& position)
{
    // Refused here, where the parent is known: the toolkit puts a box whose
    // parent is hidden (as a closing window is) over another window.
    if (!KxwxModalLoops::MayOpen(parent))
        return wxID_CANCEL;
    wxMessageDialog box(parent, KxStringTowxString(message), KxStringTowxString(caption), style,
                        position);
    KxwxNameBoxButtons(box);
    const ThawedUnderBox drawn;
    return box.ShowModal();
}

// ---------------------------------------------------------------- list edits

int KxwxSelectItemContainer(wxItemContainer* list, wxControl* control, int code,
                            const KxString& text)
{
    if (list == nullptr)
        return 0;
    switch (code) {
    case kKxListFill:
        FillItems(list, control, text);
        break;
    case kKxListSelectText:
        SelectItemByText(list, text);
        break;
    case kKxListTruncate:
        TruncateItems(list, text);
        break;
    case kKxListClear:
        list->Clear();
        break;
    default:
        if (code >= 0)
            EditItem(list, control, code, text);
        break;
    }
    return 0;
}

namespace {

// The whole name of an entry that a choice shows shortened.
class KxwxWholeName : public wxClientData {
public:
    explicit KxwxWholeName(const KxString& name) : mName(name) {}
    const KxString& GetName() const { return mName; }

private:
    KxString mName;
};

const KxwxWholeName* WholeNameOf(const wxItemContainerImmutable* list, unsigned index)
{
    const auto* items = dynamic_cast<const wxItemContainer*>(list);
    if (items == nullptr || !items->HasClientObjectData())
        return nullptr;
    return dynamic_cast<const KxwxWholeName*>(items->GetClientObject(index));
}

// The entries shown whole again, for an edit that finds them by name;
// whether any was shown shortened.
bool ShowWholeEntries(wxChoice* choice)
{
    bool shortened = false;
    // The toolkit counts a choice's entries one by one at each asking.
    const unsigned count = choice->GetCount();
    for (unsigned i = 0; i < count; ++i) {
        if (const KxwxWholeName* whole = WholeNameOf(choice, i)) {
            choice->SetString(i, KxStringTowxString(whole->GetName()));
            choice->SetClientObject(i, nullptr);
            shortened = true;
        }
    }
    return shortened;
}

// The tooltip a list was given, kept while the list tells a shortened
// entry's whole name in its place.
class KxwxOwnToolTip : public wxClientData {
public:
    explicit KxwxOwnToolTip(const wxString& text) : mText(text) {}
    wxString mText;
};

KxwxOwnToolTip* OwnToolTipOf(wxWindow* control)
{
    return dynamic_cast<KxwxOwnToolTip*>(static_cast<wxEvtHandler*>(control)->GetClientObject());
}

KxwxOwnToolTip& KeepOwnToolTip(wxWindow* control)
{
    KxwxOwnToolTip* own = OwnToolTipOf(control);
    if (own == nullptr) {
        own = new KxwxOwnToolTip(control->GetToolTipText());
        static_cast<wxEvtHandler*>(control)->SetClientObject(own);
    }
    return *own;
}

void ShowToolTip(wxWindow* control, const wxString& text)
{
    if (control->GetToolTipText() == text)
        return;
    if (text.empty())
        control->UnsetToolTip();
    else
        control->SetToolTip(text);
}

// The tooltip of a choice of KxwxShortenEntries for the entry it shows now.
void TellSelectedEntry(wxChoice* choice);

void TellSelectedEntry(wxChoice* choice)
{
    const int selected = choice->GetSelection();
    KxwxTellWholeSelection(
        choice, selected == wxNOT_FOUND
                    ? wxString()
                    : KxStringTowxString(KxwxWholeEntry(choice, static_cast<unsigned>(selected))));
}

}  // namespace

void KxwxTellWholeSelection(wxChoice* choice, const wxString& whole)
{
    if (choice == nullptr)
        return;
    const KxwxOwnToolTip& own = KeepOwnToolTip(choice);
    const bool shortened = choice->GetSelection() != wxNOT_FOUND && !whole.empty() &&
                           choice->GetStringSelection() != whole;
    ShowToolTip(choice, shortened ? whole : own.mText);
}

void KxwxSetOwnToolTip(wxWindow* control, const wxString& text)
{
    if (control == nullptr)
        return;
    KxwxOwnToolTip* own = OwnToolTipOf(control);
    if (own == nullptr) {
        ShowToolTip(control, text);
        return;
    }
    // A list that now tells a whole name shows the new tooltip once its
    // selection is shown whole.
    const bool tellsWholeName = control->GetToolTipText() != own->mText;
    own->mText = text;
    if (!tellsWholeName)
        ShowToolTip(control, text);
}

wxStaticBox* KxwxFrameBox(wxWindow* parent, const wxString& label)
{
    auto* box = new wxStaticBox(parent, wxID_ANY, label);
    KxwxGtk::ShowToolTipsOfTheControlsIn(box);
    return box;
}

void KxwxShortenEntries(wxChoice* choice)
{
    if (choice == nullptr || choice->HasClientUntypedData())
        return;
    // Whoever selects (the person, the library, the program), the tooltip
    // follows the selection as it changes, and the entries as they are
    // shortened below.
    if (OwnToolTipOf(choice) == nullptr) {
        KeepOwnToolTip(choice);
        KxwxGtk::FollowSelection(choice, &TellSelectedEntry);
    }
    const unsigned count = choice->GetCount();  // counted one by one, as above
    for (unsigned i = 0; i < count; ++i) {
        const KxString name = wxStringToKxString(choice->GetString(i));
        const KxString shown = KxShownName(name);
        if (shown == name ||
            (choice->HasClientObjectData() && choice->GetClientObject(i) != nullptr))
            continue;
        choice->SetClientObject(i, new KxwxWholeName(name));
        choice->SetString(i, KxStringTowxString(shown));
    }
    TellSelectedEntry(choice);
}

KxString KxwxWholeEntry(const wxItemContainerImmutable* list, unsigned index)
{
    if (const KxwxWholeName* whole = WholeNameOf(list, index))
        return whole->GetName();
    return wxStringToKxString(list->GetString(index));
}

int KxwxSelectChoice(wxChoice* choice, int code, const KxString& text)
{
    if (choice == nullptr)
        return 0;
    const bool shortened = ShowWholeEntries(choice);
    const int result = KxwxSelectItemContainer(choice, choice, code, text);
    if (shortened)
        KxwxShortenEntries(choice);
    // Items from the library may be longer than any the layout knew.
    KxwxGrowToContent(choice);
    return result;
}

void KxwxSelectListCtrl(wxListCtrl* control, int code, const KxString& text)
{
    if (control == nullptr)
        return;
    const int rows = control->GetItemCount();
    if (code == kKxListTruncate) {
        const int keep = KeptCount(text);
        while (control->GetItemCount() > keep) control->DeleteItem(control->GetItemCount() - 1);
    } else if (code == kKxListClear) {
        control->DeleteAllItems();
    } else if (code >= 0 && text.isEmpty()) {
        KxwxListCtrlSetSelection(control, code);
    } else if (code >= 0 && code < rows) {
        control->SetItem(code, 0, KxStringTowxString(text));
    } else if (code >= 0) {
        // The toolkit inserts only up to the end; the row keeps its number
        // as item data.
        const long row = control->InsertItem(rows, KxStringTowxString(text));
        if (row >= 0)
            control->SetItemData(row, code);
    }
}

void KxwxListCtrlSetSelection(wxListCtrl* control, int row)
{
    if (control == nullptr)
        return;
    const long states = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;
    for (int i = 0; i < control->GetItemCount(); ++i) {
        const bool wanted = i == row;
        const bool selected = control->GetItemState(i, wxLIST_STATE_SELECTED) != 0;
        if (wanted == selected)
            continue;
        control->SetItemState(i, wanted ? states : 0, states);
        if (wanted)
            control->EnsureVisible(i);
    }
}

// ---------------------------------------------------------------- file chooser

KxwxFileRequest KxwxParseFileRequest(const KxString& request)
{
    KxArray<KxString> fields;
    request.Split(fields, '\t');
    KxwxFileRequest result;
    if (fields.GetCount() > 4)
        return result;
    KxString* slots[] = {&result.message, &result.defaultFile, &result.wildcard,
                         &result.defaultDir};
    for (int32_t i = 0; i < fields.GetCount(); ++i) *slots[i] = fields[i];
    return result;
}

int KxwxFindFilterIndex(const KxString& wildcard, const KxString& defaultFile)
{
    KxArray<KxString> parts;
    wildcard.Split(parts, '|');
    if (parts.GetCount() < 3 || defaultFile.isEmpty())
        return -1;
    const long dot = defaultFile.findreverse('.');
    if (dot < 0)
        return -1;
    const KxString extension = defaultFile.substr(dot + 1, -1);
    if (extension.isEmpty())
        return -1;
    for (int32_t i = 1; i < parts.GetCount(); i += 2) {
        if (parts[i].find(extension, 0, false) >= 0)
            return i / 2;
    }
    return -1;
}

KxString KxwxUsableWildcard(const KxString& wildcard)
{
    // Counted by bars: an empty part at either end counts too.
    const char* bytes = wildcard.c_str();
    const long bars = static_cast<long>(std::count(bytes, bytes + wildcard.length(), '|'));
    if (bars == 0 || bars % 2 == 1)
        return wildcard;
    KxDebugPrintfImpl(kKxDebugGeneral,
                      "File request: the wildcard \"%s\" has %ld parts, not description and "
                      "pattern pairs; all files are shown",
                      bytes, bars + 1);
    return KxString();
}

wxFileDialog* KxwxSelectFileDialog(wxWindow* parent, const KxString& request, long style)
{
    KxwxFileRequest fields = KxwxParseFileRequest(request);
    fields.wildcard = KxwxUsableWildcard(fields.wildcard);
    const int filter = KxwxFindFilterIndex(fields.wildcard, fields.defaultFile);
    auto* chooser = new wxFileDialog(
        parent, KxStringTowxString(fields.message), KxStringTowxString(fields.defaultDir),
        KxStringTowxString(fields.defaultFile), KxStringTowxString(fields.wildcard), style,
        wxDefaultPosition, wxDefaultSize, kFileDialogName);
    chooser->SetName(kFileDialogName);  // the toolkit's file chooser ignores the name given
    if (filter >= 0)
        chooser->SetFilterIndex(filter);
    return chooser;
}

wxFileDialog* KxwxSelectFileDialog(bool save, const KxString& request, wxWindow* parent)
{
    return KxwxSelectFileDialog(parent, request, save ? kKxwxSaveFileStyle : kKxwxOpenFileStyle);
}

// ---------------------------------------------------------------- placement

void KxwxMoveToMonitor(wxWindow* window, int monitor)
{
    if (window == nullptr || monitor < 0)
        return;
    // The monitor numbers the library sends are those of the monitor list.
    const KxMonitorMgr* monitors = KxMonitorMgr::Instance();
    if (monitors == nullptr || monitor >= monitors->GetCount())
        return;
    KxRect bounds;
    monitors->GetRect(monitor, bounds);
    const wxSize size = window->GetSize();
    window->Move((bounds.Left() + bounds.Right() - size.x) / 2,
                 (bounds.Top() + bounds.Bottom() - size.y) / 2);
}

bool KxwxIsUsablePlacement(int x, int y, int width, int height)
{
    if (width <= 0 || height <= 0 || wxDisplay::GetCount() == 0)
        return false;
    const wxPoint point(x, y);
    const int found = wxDisplay::GetFromPoint(point);
    const wxDisplay display(found == wxNOT_FOUND ? 0u : static_cast<unsigned>(found));
    return display.IsOk() && display.GetClientArea().Contains(point);
}

void KxwxSetSizeAndPosition(wxWindow* window, int x, int y, int width, int height)
{
    if (window != nullptr && KxwxIsUsablePlacement(x, y, width, height))
        window->SetSize(x, y, width, height);
}

void KxwxKeepTheInside(wxTopLevelWindow& window)
{
    // A client size set is one the toolkit keeps when the frame comes.
    window.SetClientSize(window.GetClientSize());
}

namespace {

KxRect ToKxRect(const wxRect& r)
{
    return KxRect(r.GetLeft(), r.GetTop(), r.GetLeft() + r.GetWidth(), r.GetTop() + r.GetHeight());
}

wxRect ToWxRect(const KxRect& r)
{
    return wxRect(r.Left(), r.Top(), r.Right() - r.Left(), r.Bottom() - r.Top());
}

}  // namespace

void KxwxPlaceOnScreen(wxTopLevelWindow& window, bool overParent)
{
    if (wxDisplay::GetCount() == 0)
        return;
    wxWindow* parent = overParent ? wxGetTopLevelParent(window.GetParent()) : nullptr;
    const bool centred = parent != nullptr && parent->IsShown();
    const wxRect now = window.GetRect();
    // The display the window will be seen on: its parent's, when centred.
    const int found = wxDisplay::GetFromWindow(centred ? parent : &window);
    const wxDisplay display(found == wxNOT_FOUND ? 0u : static_cast<unsigned>(found));
    const KxRect area = ToKxRect(display.GetClientArea());
    const KxRect placed = centred ? KxCentreOver(ToKxRect(now), ToKxRect(parent->GetRect()), area)
                                  : KxFitIntoArea(ToKxRect(now), area);
    const wxRect target = ToWxRect(placed);
    if (target.GetSize() != now.GetSize())
        window.SetSize(target);
    else if (target.GetPosition() != now.GetPosition())
        window.Move(target.GetPosition());
}

void KxwxMacAdjustBackgroundColor(wxWindow* window, unsigned step)
{
    if (window == nullptr || step < 1 || step > 10)
        return;
    const wxWindow* source = window->GetParent() != nullptr ? window->GetParent() : window;
    const wxColour base = source->GetBackgroundColour();
    const wxColour tint(base.Red(), base.Green(), base.Blue(), kTintAlpha[step - 1]);
    if (auto* book = dynamic_cast<wxBookCtrlBase*>(window)) {
        for (size_t i = 0; i < book->GetPageCount(); ++i)
            book->GetPage(i)->SetBackgroundColour(tint);
    } else if (auto* splitter = dynamic_cast<wxSplitterWindow*>(window)) {
        for (wxWindow* pane : {splitter->GetWindow1(), splitter->GetWindow2()}) {
            if (pane != nullptr)
                pane->SetBackgroundColour(tint);
        }
    } else {
        window->SetBackgroundColour(tint);
    }
}
