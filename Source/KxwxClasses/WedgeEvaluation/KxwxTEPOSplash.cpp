/*
 * Builds a borderless dialog around one picture, read from disk at each construction.
 */
#include "KxwxTEPOSplash.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/statbmp.h>

const char* const kKxwxSplashPicture = "../Resources/Splash.png";

namespace {

// A missing or unreadable picture leaves the control empty.
wxBitmap SplashPicture()
{
    wxImage picture;
    // Tested first because LoadFile logs an error for a missing file; it also fails unless
    // wxImage's PNG handler was registered beforehand.
    if (!wxFileExists(kKxwxSplashPicture) ||
        !picture.LoadFile(kKxwxSplashPicture, wxBITMAP_TYPE_PNG))
        return wxBitmap();
    return wxBitmap(picture);
}

}  // namespace

KxwxTEPOSplash::KxwxTEPOSplash(wxWindow* parent, long refID, const wxPoint& pos, const wxSize& size)
    : KxwxDialog(static_cast<int32_t>(refID), parent, wxID_ANY, wxString(), pos, size,
                 wxBORDER_NONE, "dialog")
{
    // The dialog, as parent, deletes this control, so no pointer is kept.
    new wxStaticBitmap(this, kPictureId, SplashPicture(), wxDefaultPosition, wxDefaultSize, 0,
                       "staticBitmap");
    PATSplashDialogFunc(this, true, true);
}
