// What a person does in a dialog, as the toolkit's events a click, a choice
// or typing give, what the dialog then shows, and what it sent to the
// library: shared by the window tests.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "GuiHarness.h"
#include "KxwxItem.h"
#include "KxwxTestAgent.h"

namespace gui {

// The control's event, as the toolkit makes it from what the person did.
inline void Fire(wxWindow* control, wxEvent& event)
{
    event.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(event);
}

// Click, Type and Choose act as the test agent does, refusing a control a
// person could not reach (hidden or disabled).
inline void Click(wxWindow* dialog, int id)
{
    wxWindow* control = dialog->FindWindow(id);
    ASSERT_NE(control, nullptr) << id;
    std::string report;
    ASSERT_TRUE(KxwxTestActions::Click(*control, report)) << id << ": " << report;
}

// Sets the text with its change event, as typing does.
inline void Type(wxWindow* dialog, int id, const char* text)
{
    wxWindow* field = dialog->FindWindow(id);
    ASSERT_NE(field, nullptr) << id;
    std::string report;
    ASSERT_TRUE(KxwxTestActions::Type(*field, text, report)) << id << ": " << report;
}

inline void Choose(wxWindow* dialog, int id, int index)
{
    wxWindow* choice = dialog->FindWindow(id);
    ASSERT_NE(choice, nullptr) << id;
    std::string report;
    ASSERT_TRUE(KxwxTestActions::Choose(*choice, std::to_string(index), report))
        << id << ": " << report;
}

inline void Check(wxWindow* dialog, int id, bool checked)
{
    auto* box = dynamic_cast<wxCheckBox*>(dialog->FindWindow(id));
    ASSERT_NE(box, nullptr) << id;
    box->SetValue(checked);
    wxCommandEvent event(wxEVT_CHECKBOX, id);
    event.SetInt(checked ? 1 : 0);
    Fire(box, event);
}

inline void Spin(wxWindow* dialog, int id, int value)
{
    auto* spin = dynamic_cast<wxSpinCtrl*>(dialog->FindWindow(id));
    ASSERT_NE(spin, nullptr) << id;
    spin->SetValue(value);
    wxSpinEvent event(wxEVT_SPINCTRL, id);
    event.SetPosition(value);
    Fire(spin, event);
}

// A left click on a grid cell (row -1: a column label), Shift held when
// `shift` is.
inline void ClickCell(wxGrid* grid, int row, int column, bool shift = false)
{
    ASSERT_NE(grid, nullptr);
    const wxEventType type = row < 0 ? wxEVT_GRID_LABEL_LEFT_CLICK : wxEVT_GRID_CELL_LEFT_CLICK;
    wxGridEvent event(grid->GetId(), type, grid, row, column, -1, -1, true,
                      wxKeyboardState(false, shift));
    Fire(grid, event);
}

inline bool Enabled(wxWindow* dialog, int id)
{
    wxWindow* control = dialog->FindWindow(id);
    return control != nullptr && control->IsThisEnabled();
}

inline bool Checked(wxWindow* dialog, int id)
{
    auto* box = dynamic_cast<wxCheckBox*>(dialog->FindWindow(id));
    return box != nullptr && box->GetValue();
}

// The text a control shows ("" for the blank that keeps an empty label's
// height).
inline std::string Text(wxWindow* dialog, int id)
{
    const std::string text = KxwxItem(dialog, id).GetText().c_str();
    return text == " " ? std::string() : text;
}

// What the dialogs sent to the library, in order, for these commands.
inline std::vector<Crossing> Sent(std::initializer_list<int32_t> commands)
{
    std::vector<Crossing> sent;
    for (const Crossing& c : Transcript())
        if (c.verb == "expect")
            for (int32_t cmd : commands)
                if (c.cmd == cmd)
                    sent.push_back(c);
    return sent;
}

// A crossing as "cmd:data[:text][/data2]", the short form tests compare.
inline std::string Brief(const Crossing& crossing)
{
    std::string line = std::to_string(crossing.cmd) + ":" + std::to_string(crossing.data);
    if (!crossing.text.empty())
        line += ":" + crossing.text;
    if (crossing.data2 != 0)
        line += "/" + std::to_string(crossing.data2);
    return line;
}

}  // namespace gui
