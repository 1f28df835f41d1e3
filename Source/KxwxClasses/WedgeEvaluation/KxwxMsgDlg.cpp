/*
 * Builds a two-button question box and turns the button pressed into the result of the modal loop.
 * The constructor splits the button text, creates the controls and nests them in sizers: the
 * picture beside a column that holds the message above the button row. ShowModal then blocks until
 * OnButtonPress ends the loop.
 */
#include "KxwxMsgDlg.h"

#include <wx/button.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "KxFileName.h"
#include "KxSystem.h"
#include "KxwxTools.h"

namespace {

const char* const kPictureName = "InfoGreen64x64.png";
constexpr int kBorder = 5;

// The picture of the bundle's resources; null when the file is not there or
// cannot be read.
wxStaticBitmap* MakePicture(wxWindow* parent)
{
    const KxFileSpec spec(kPictureName, kKxFolderResources);
    // Checked first because wxImage logs an error when it cannot open a file; a missing picture
    // just leaves the box without one.
    if (!KxSystem::FileExists(spec))
        return nullptr;
    wxImage picture;
    if (!picture.LoadFile(KxStringTowxString(spec.GetFullName()), wxBITMAP_TYPE_PNG))
        return nullptr;
    return new wxStaticBitmap(parent, KxwxMsgDlg::kPictureId, wxBitmap(picture));
}

}  // namespace

KxwxMsgDlgLabels KxwxSplitButtonLabels(const KxString& buttons)
{
    const long bar = buttons.find('|', 0);
    if (bar < 0)
        return {buttons, buttons};
    // "Yes|No" has its bar at 3, giving "Yes" and, from 4 to the end, "No". Only the first bar
    // splits: "A|B|C" gives "A" and "B|C".
    return {buttons.substr(0, bar), buttons.substr(bar + 1, -1)};
}

wxBEGIN_EVENT_TABLE(KxwxMsgDlg, wxDialog)
    EVT_BUTTON(wxID_ANY, KxwxMsgDlg::OnButtonPress)
wxEND_EVENT_TABLE()

KxwxMsgDlg::KxwxMsgDlg(wxWindow* parent, const KxString& text, const KxString& caption,
                       const KxString& buttons)
    : wxDialog(parent, wxID_ANY, KxStringTowxString(caption), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE, "dialog")
{
    const KxwxMsgDlgLabels labels = KxwxSplitButtonLabels(buttons);
    wxStaticBitmap* picture = MakePicture(this);
    auto* message = new wxStaticText(this, kMessageId, KxStringTowxString(text));
    auto* left = new wxButton(this, kLeftButtonId, KxStringTowxString(labels.left));
    auto* right = new wxButton(this, kRightButtonId, KxStringTowxString(labels.right));

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    buttonRow->Add(left, 0, wxALL, kBorder);
    // Last in its row, so it stands right (a horizontal row aligns only
    // vertically).
    buttonRow->Add(right, 0, wxALL, kBorder);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(message, 0, wxALL | wxALIGN_CENTER, kBorder);
    column->Add(buttonRow, 0, wxALL | wxALIGN_RIGHT, kBorder);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    if (picture != nullptr)
        top->Add(picture, 0, wxALL | wxALIGN_CENTER, kBorder);
    top->Add(column, 0, wxALL | wxALIGN_BOTTOM, kBorder);
    SetSizer(top);
    // Fits the window to its contents and makes that its minimum size, so it must follow the last
    // Add.
    top->SetSizeHints(this);
    KxwxKeepTheInside(*this);
}

KxwxMsgDlg::~KxwxMsgDlg() = default;

int KxwxMsgDlg::ShowModal()
{
    Centre(wxBOTH);
    return wxDialog::ShowModal();
}

void KxwxMsgDlg::OnButtonPress(wxCommandEvent& event)
{
    // The table sends every button id here; an id other than these two leaves the box open.
    if (event.GetId() == kLeftButtonId)
        EndModal(wxID_YES);
    else if (event.GetId() == kRightButtonId)
        EndModal(wxID_NO);
}
