// The splash window: the program's splash picture, borderless, while the
// application library starts. The library asks for it and closes it by
// message; a close request of the user only goes to the library.
#pragma once

#include "Kxwx.h"
#include "wxTEPO_wdr.h"

// The picture, relative to the working directory (the executable's folder).
extern const char* const kKxwxSplashPicture;

class KxwxTEPOSplash : public KxwxDialog {
public:
    KxwxTEPOSplash(wxWindow* parent, long refID, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize);

    static constexpr int kPictureId = PATSplashPicture;
};
