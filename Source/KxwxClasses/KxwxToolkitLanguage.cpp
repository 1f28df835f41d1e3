#include "KxwxToolkitLanguage.h"

#include <clocale>
#include <cstdlib>
#include <string>

#include <wx/msgdlg.h>
#include <wx/stockitem.h>
#include <wx/translation.h>

#include "KxLanguage.h"
#include "KxPlatformFolders.h"

namespace {

// The C library takes the LANGUAGE list only beside a locale for messages
// other than C, and the toolkit leaves every locale category at C.
bool IsPlainCLocale(const char* name)
{
    const std::string locale = name != nullptr ? name : "";
    return locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0;
}

void LetGtkTextsFollow(const std::string& locale)
{
    setenv("LANGUAGE", locale.c_str(), 1);
    if (!IsPlainCLocale(std::setlocale(LC_MESSAGES, nullptr)))
        return;
    // Only the messages: numbers and letter classes stay as they are. The
    // environment's locale serves, or the language's own when the system
    // has it.
    const std::string candidates[] = {"", locale + ".UTF-8", locale + ".utf8"};
    for (const std::string& candidate : candidates) {
        if (!IsPlainCLocale(std::setlocale(LC_MESSAGES, candidate.c_str())))
            return;
    }
    std::setlocale(LC_MESSAGES, "C");
}

wxMessageDialogBase::ButtonLabel StockText(int id)
{
    return wxMessageDialogBase::ButtonLabel(wxGetStockLabel(id, wxSTOCK_FOR_BUTTON));
}

}  // namespace

void KxwxUseToolkitLanguage(int language)
{
    const std::string locale = KxLanguage::GetLocaleName(language).c_str();
    // The bundle carries the toolkit's catalogs: it runs wherever it is
    // copied, also where the system has none.
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(
        wxString::FromUTF8(KxPlatformBundleResourcesFolder() + "/locale"));
    auto* translations = new wxTranslations;
    translations->SetLanguage(wxString::FromUTF8(locale));
    translations->AddStdCatalog();
    wxTranslations::Set(translations);
    LetGtkTextsFollow(locale);
}

void KxwxNameBoxButtons(wxMessageDialog& box)
{
    const long style = box.GetMessageDialogStyle();
    if ((style & wxYES_NO) != 0 && (style & wxCANCEL) != 0)
        box.SetYesNoCancelLabels(StockText(wxID_YES), StockText(wxID_NO), StockText(wxID_CANCEL));
    else if ((style & wxYES_NO) != 0)
        box.SetYesNoLabels(StockText(wxID_YES), StockText(wxID_NO));
    else if ((style & wxCANCEL) != 0)
        box.SetOKCancelLabels(StockText(wxID_OK), StockText(wxID_CANCEL));
    else
        box.SetOKLabel(StockText(wxID_OK));
}
