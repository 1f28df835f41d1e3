#include "KxwxPSOShared.h"

#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/window.h>

#include "KxLanguage.h"
#include "KxwxTools.h"

KxString PSOText(const char* key)
{
    return KxLanguage::Instance()->GetString(key, key);
}

wxString PSOTitle(const char* key)
{
    return KxStringTowxString(PSOText(key));
}

void PSOShowNoDataSource(wxWindow* parent)
{
    // The title is not translated: it is the same in every language.
    KxwxMessageDialog(parent, PSOText("PsoNoDataSrc"), "Message box", wxOK | wxCANCEL,
                      wxDefaultPosition);
}
