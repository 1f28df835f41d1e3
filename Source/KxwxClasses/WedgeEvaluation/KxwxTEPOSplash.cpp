#include "KxwxTEPOSplash.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

const char* const kKxwxSplashPicture = "../Resources/Splash.png";

namespace {

// A missing or unreadable picture leaves the control empty.
wxBitmap SplashPicture()
{
    wxImage picture;
    if (!wxFileExists(kKxwxSplashPicture) ||
        !picture.LoadFile(kKxwxSplashPicture, wxBITMAP_TYPE_PNG))
        return wxBitmap();
    return wxBitmap(picture);
}

void LayOut(wxWindow* window)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(window->FindWindow(KxwxTEPOSplash::kPictureId), 0, wxALIGN_CENTER | wxALL, 5);
    window->SetSizer(column);
    column->SetSizeHints(window);
}

}  // namespace

KxwxTEPOSplash::KxwxTEPOSplash(wxWindow* parent, long refID, const wxPoint& pos, const wxSize& size)
    : KxwxDialog(static_cast<int32_t>(refID), parent, wxID_ANY, wxString(), pos, size,
                 wxBORDER_NONE, "dialog")
{
    new wxStaticBitmap(this, kPictureId, SplashPicture(), wxDefaultPosition, wxDefaultSize, 0,
                       "staticBitmap");
    LayOut(this);
}
