// Checks of a laid-out window as a person sees it: every shown control as
// large as what it holds, inside its window and inside a box it touches,
// over no other control; the window as large as its layout. Shared by the
// window tests (the toolkit itself is asked for a label's wrapped height).
#pragma once

#include <algorithm>
#include <string>

#include <gtk/gtk.h>

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/control.h>
#include <wx/grid.h>
#include <wx/html/htmlwin.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace gui {

inline std::string WindowName(const wxWindow* window)
{
    std::string name = wxString(window->GetClassInfo()->GetClassName()).utf8_string();
    name += " " + std::to_string(window->GetId());
    if (auto* control = dynamic_cast<const wxControl*>(window))
        if (!control->GetLabel().empty())
            name += " \"" + control->GetLabel().utf8_string() + "\"";
    return name;
}

// The widest text of the lines of a text.
inline int TextWidth(const wxWindow* window, const wxString& text)
{
    int widest = 0;
    for (const wxString& line : wxSplit(text, '\n', '\0'))
        widest = std::max(widest, window->GetTextExtent(line).x);
    return widest;
}

// What a window holds: values of the lengths its fields are meant to show,
// or texts from the library beyond them, which a field may scroll.
enum class Values { kDesigned, kBeyondTyping };

// What the control needs to show what it holds; a zero size where it
// scrolls or draws what fits.
inline wxSize Needed(wxWindow* window, Values values)
{
    if (auto* field = dynamic_cast<wxTextCtrl*>(window)) {
        if (field->IsMultiLine() || values == Values::kBeyondTyping)
            return wxSize();
        return wxSize(field->GetSizeFromTextSize(TextWidth(field, field->GetValue())).x, 0);
    }
    if (auto* spin = dynamic_cast<wxSpinCtrl*>(window)) {
        const int digits = std::max(TextWidth(spin, wxString::Format("%d", spin->GetMin())),
                                    TextWidth(spin, wxString::Format("%d", spin->GetMax())));
        return wxSize(spin->GetSizeFromTextSize(digits).x, 0);
    }
    if (auto* text = dynamic_cast<wxStaticText*>(window)) {
        // The toolkit wraps a label that is too wide: its lines must fit
        // in height at the width it got.
        GtkWidget* label = text->GetHandle();
        gint least = 0, natural = 0, height = 0;
        gtk_widget_get_preferred_width(label, &least, &natural);
        gtk_widget_get_preferred_height_for_width(label, text->GetSize().x, &height, &natural);
        return wxSize(least, height);
    }
    if (dynamic_cast<wxStaticLine*>(window) || dynamic_cast<wxGrid*>(window) ||
        dynamic_cast<wxHtmlWindow*>(window) || dynamic_cast<wxBookCtrlBase*>(window) ||
        dynamic_cast<wxControl*>(window) == nullptr)
        return wxSize();
    window->InvalidateBestSize();
    return window->GetBestSize();
}

// A window whose children are laid out in it, not a control of its own.
inline bool HoldsControls(const wxWindow* window)
{
    return !window->IsTopLevel() && (dynamic_cast<const wxControl*>(window) == nullptr ||
                                     dynamic_cast<const wxBookCtrlBase*>(window) != nullptr);
}

inline std::string Describe(const wxRect& r)
{
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

// The shown children of one window: each as large as what it holds, inside
// the window, inside a box it touches, over no other; then their children.
inline void ExpectLaidOut(wxWindow* parent, Values values = Values::kDesigned)
{
    std::vector<wxWindow*> shown;
    for (wxWindow* child : parent->GetChildren())
        if (!child->IsTopLevel() && child->IsShown())
            shown.push_back(child);
    const wxRect area(parent->GetClientSize());
    for (wxWindow* child : shown) {
        const wxRect rect = child->GetRect();
        const wxSize needed = Needed(child, values);
        EXPECT_LE(needed.x, rect.width) << WindowName(child) << " is too narrow";
        EXPECT_LE(needed.y, rect.height) << WindowName(child) << " is too low";
        // A book places its pages below its tabs itself; they must fit in it.
        if (dynamic_cast<wxBookCtrlBase*>(parent) != nullptr)
            EXPECT_TRUE(rect.width <= parent->GetSize().x && rect.height <= parent->GetSize().y)
                << WindowName(child) << " of " << Describe(rect) << " does not fit in "
                << WindowName(parent);
        else
            EXPECT_TRUE(area.Contains(rect)) << WindowName(child) << " at " << Describe(rect)
                                             << " is outside " << WindowName(parent);
        if (dynamic_cast<wxStaticBox*>(child) != nullptr)
            continue;
        for (wxWindow* other : shown) {
            if (other == child)
                continue;
            const wxRect otherRect = other->GetRect();
            if (dynamic_cast<wxStaticBox*>(other) != nullptr) {
                EXPECT_TRUE(!otherRect.Intersects(rect) || otherRect.Contains(rect))
                    << WindowName(child) << " at " << Describe(rect) << " crosses the edge of "
                    << WindowName(other) << " at " << Describe(otherRect);
            } else if (other < child) {
                EXPECT_FALSE(otherRect.Intersects(rect))
                    << WindowName(child) << " at " << Describe(rect) << " lies over "
                    << WindowName(other) << " at " << Describe(otherRect);
            }
        }
    }
    for (wxWindow* child : shown)
        if (HoldsControls(child))
            ExpectLaidOut(child, values);
}

// The window holds what its layout needs, then every control in it.
// A field's best size is its frame (its height grows with each new
// measure on this toolkit), so it is kept.
inline void ForgetBestSizes(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel())
            ForgetBestSizes(child);
    if (dynamic_cast<wxTextCtrl*>(window) == nullptr)
        window->InvalidateBestSize();
}

inline void ExpectWholeWindow(wxWindow* window, Values values = Values::kDesigned)
{
    // What the layout needs now, not what it needed when last measured.
    ForgetBestSizes(window);
    if (wxSizer* sizer = window->GetSizer()) {
        const wxSize needed = sizer->GetMinSize();
        const wxSize client = window->GetClientSize();
        EXPECT_TRUE(needed.x <= client.x && needed.y <= client.y)
            << WindowName(window) << " of " << client.x << "x" << client.y << " cuts its layout of "
            << needed.x << "x" << needed.y;
    }
    ExpectLaidOut(window, values);
}

}  // namespace gui
