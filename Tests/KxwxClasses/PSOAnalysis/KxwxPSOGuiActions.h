// What a person does in the PSO dialogs, as the toolkit's events, and what
// the dialogs sent to the library: shared by the PSO window tests.
#pragma once

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include "GuiHarness.h"
#include "KxLanguage.h"
#include "KxMessageCmd.h"
#include "KxwxItem.h"
#include "KxwxPSOAnalysisDialogs.h"
#include "KxwxTEPODlg.h"

namespace gui {
namespace pso {

inline void Click(wxWindow* dialog, int id)
{
    wxWindow* control = dialog->FindWindow(id);
    ASSERT_NE(control, nullptr) << id;
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(event);
}

// Sets the text with its change event, as typing does.
inline void Type(wxWindow* dialog, int id, const char* text)
{
    auto* field = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id));
    ASSERT_NE(field, nullptr) << id;
    field->SetValue(wxString::FromUTF8(text));
}

inline void Choose(wxWindow* dialog, int id, int index)
{
    auto* choice = dynamic_cast<wxChoice*>(dialog->FindWindow(id));
    ASSERT_NE(choice, nullptr) << id;
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, id);
    event.SetEventObject(choice);
    event.SetInt(index);
    choice->GetEventHandler()->ProcessEvent(event);
}

inline void Check(wxWindow* dialog, int id, bool checked)
{
    auto* box = dynamic_cast<wxCheckBox*>(dialog->FindWindow(id));
    ASSERT_NE(box, nullptr) << id;
    box->SetValue(checked);
    wxCommandEvent event(wxEVT_CHECKBOX, id);
    event.SetEventObject(box);
    event.SetInt(checked ? 1 : 0);
    box->GetEventHandler()->ProcessEvent(event);
}

// A left click on a grid cell (row -1: a column label).
inline void ClickCell(wxGrid* grid, int row, int column)
{
    ASSERT_NE(grid, nullptr);
    const wxEventType type = row < 0 ? wxEVT_GRID_LABEL_LEFT_CLICK : wxEVT_GRID_CELL_LEFT_CLICK;
    wxGridEvent event(grid->GetId(), type, grid, row, column);
    grid->GetEventHandler()->ProcessEvent(event);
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

// The main window and its PSO dialogs as the library's 8120 makes them,
// the stand-in library answering with the named rules ("none" for none).
class PSOWindowsFixture : public testing::Test {
protected:
    static constexpr int32_t kMainId = 100;
    static constexpr int32_t kPSOId = 200;

    explicit PSOWindowsFixture(const char* rules) : mRules(rules) {}

    void SetUp() override
    {
        setenv("KXAPPLIB_RULES", mRules.c_str(), 1);
        RestartLibrary();
        KxLanguage::Delete();
        KxLanguage::Instance()->SetEncoding(kKxEncodingUTF8);
        mMain = new KxwxTEPODlg(nullptr, kMainId);
        FromLibrary(CmdPSODialogs, kMainId, kPSOId);
        for (wxWindow* child : mMain->GetChildren()) {
            if (auto* start = dynamic_cast<KxwxPSOStartDialog*>(child))
                mStart = start;
            if (auto* report = dynamic_cast<KxwxPSOReportDialog*>(child))
                mReport = report;
            if (auto* layouts = dynamic_cast<KxwxPSOSheetLayoutDialog*>(child))
                mLayouts = layouts;
            if (auto* jobs = dynamic_cast<KxwxPSOJobProcessingDialog*>(child))
                mJobs = jobs;
        }
        ASSERT_NE(mStart, nullptr);
        ASSERT_NE(mReport, nullptr);
        ASSERT_NE(mLayouts, nullptr);
        ASSERT_NE(mJobs, nullptr);
    }
    void TearDown() override
    {
        mMain->Destroy();
        DeletePending();
        KxLanguage::Delete();
        unsetenv("KXAPPLIB_RULES");
        RestartLibrary();
    }

    // A message from the library to the PSO dialogs.
    static void Send(int32_t cmd, int32_t data = 0, int32_t data2 = 0,
                     const KxString& text = KxString())
    {
        FromLibrary(cmd, kPSOId, data, data2, text);
    }

    std::string mRules;
    KxwxTEPODlg* mMain = nullptr;
    KxwxPSOStartDialog* mStart = nullptr;
    KxwxPSOReportDialog* mReport = nullptr;
    KxwxPSOSheetLayoutDialog* mLayouts = nullptr;
    KxwxPSOJobProcessingDialog* mJobs = nullptr;
};

}  // namespace pso
}  // namespace gui
