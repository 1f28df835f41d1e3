// What a person does in a dialog, as the toolkit's events a click, a choice
// or typing give, what the dialog then shows, and what it sent to the
// library: shared by the window tests.
#pragma once

#include <functional>
#include <initializer_list>
#include <stdexcept>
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

// An action a person could not take. A failed ASSERT inside a helper would
// only leave the helper and the test would go on as if the click had
// happened; the exception ends the test wherever the helper was called.
class ActionRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Fails the test and stops it. The failure is recorded before the throw, so
// that code between the action and the test that swallows exceptions (the
// library's call into the user interface does) cannot hide it.
[[noreturn]] inline void Refuse(const std::string& what)
{
    ADD_FAILURE() << "refused: " << what;
    throw ActionRefused(what);
}

// A person's actions on the dialog's control, as the test agent performs
// them: refused (the test fails and stops) when a person could not reach
// the control, hidden or disabled.
inline void Act(wxWindow* dialog, int id,
                const std::function<bool(wxWindow& control, std::string& report)>& action)
{
    wxWindow* control = dialog->FindWindow(id);
    if (control == nullptr)
        Refuse(std::to_string(id) + ": no such control");
    std::string report;
    if (!action(*control, report))
        Refuse(std::to_string(id) + ": " + report);
}

inline void Click(wxWindow* dialog, int id)
{
    Act(dialog, id, KxwxTestActions::Click);
}

// Sets the text with its change event, as typing does.
inline void Type(wxWindow* dialog, int id, const char* text)
{
    Act(dialog, id, [text](wxWindow& field, std::string& report) {
        return KxwxTestActions::Type(field, text, report);
    });
}

inline void Choose(wxWindow* dialog, int id, int index)
{
    Act(dialog, id, [index](wxWindow& list, std::string& report) {
        return KxwxTestActions::Choose(list, std::to_string(index), report);
    });
}

inline void Check(wxWindow* dialog, int id, bool checked)
{
    Act(dialog, id, [checked](wxWindow& box, std::string& report) {
        return KxwxTestActions::Check(box, checked, report);
    });
}

inline void Spin(wxWindow* dialog, int id, int value)
{
    Act(dialog, id, [value](wxWindow& spin, std::string& report) {
        return KxwxTestActions::Spin(spin, value, report);
    });
}

// A left click on a grid cell (row -1: a column label), Shift held when
// `shift` is; refused, as the other actions, on a grid a person cannot reach.
inline void ClickCell(wxGrid* grid, int row, int column, bool shift = false)
{
    if (grid == nullptr)
        Refuse("no grid");
    std::string report;
    if (!KxwxTestActions::Reachable(*grid, report))
        Refuse(std::to_string(grid->GetId()) + ": " + report);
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
