#include "KxwxToolkitLanguage.h"

#include <locale.h>

#include <clocale>
#include <string>

#include <wx/msgdlg.h>
#include <wx/stockitem.h>
#include <wx/translation.h>
#include <wx/uilocale.h>

#include "KxLanguage.h"
#include "KxPlatformFolders.h"

namespace {

// The toolkit's own texts are written in English: an English program needs
// none of its catalogs, and asking for one makes the toolkit build its whole
// table of languages first.
bool IsToolkitsOwnLanguage(const std::string& locale)
{
    return locale.rfind("en_", 0) == 0 || locale == "en";
}

// The language part of a locale name: "de" of "de_AT.UTF-8".
std::string LanguageOf(const std::string& locale)
{
    return locale.substr(0, locale.find_first_of("_.@"));
}

// The name under which the system has the language's own locale, with its
// UTF-8 codeset; empty when it has none.
std::string InstalledLocale(const std::string& locale)
{
    for (const char* codeset : {".UTF-8", ".utf8"}) {
        const std::string name = locale + codeset;
        const locale_t found = newlocale(LC_ALL_MASK, name.c_str(), static_cast<locale_t>(nullptr));
        if (found != static_cast<locale_t>(nullptr)) {
            freelocale(found);
            return name;
        }
    }
    return std::string();
}

// Sets the messages to the language's own locale, else to the person's
// when the system lacks that one and the person's is of the same language
// (de_AT for German), else to "C".
void MessagesFollow(const std::string& locale)
{
    const std::string installed = InstalledLocale(locale);
    if (!installed.empty() && std::setlocale(LC_MESSAGES, installed.c_str()) != nullptr)
        return;
    const char* own = std::setlocale(LC_MESSAGES, "");
    if (own == nullptr || LanguageOf(own) != LanguageOf(locale))
        std::setlocale(LC_MESSAGES, "C");
}

// GTK's own texts (the file chooser, the print dialog) come from the C
// library's catalogs, which follow LC_MESSAGES. The environment is left
// alone: the toolkit runs threads of its own by now, and changing the
// environment under a thread that reads it is not safe. A LANGUAGE list the
// person set still comes first, as everywhere on the desktop; in English
// the messages stay in C, which shows the texts as written.
void LetGtkTextsFollow(const std::string& locale)
{
    if (IsToolkitsOwnLanguage(locale))
        std::setlocale(LC_MESSAGES, "C");
    else
        MessagesFollow(locale);
}

// The toolkit's date pickers show a day in the form of the toolkit's own
// locale object, which is "C" (the American form) until the program names
// another. Naming one sets the C library's locale too: that is put back at
// once, so that numbers keep the one form the program writes in its texts
// and reads back, and the letter classes and the C library's dates (GTK's
// calendar, which reads them beside the "C" character set) stay as they are.
void LetDatesFollow(const std::string& locale)
{
    const std::string installed = InstalledLocale(locale);
    const wxString name = installed.empty() ? wxString("C") : wxString::FromUTF8(installed);
    if (name == wxUILocale::GetCurrent().GetName())
        return;
    const char* now = std::setlocale(LC_ALL, nullptr);
    const std::string kept = now != nullptr ? now : "C";
    wxUILocale::UseLocaleName(name);
    std::setlocale(LC_ALL, kept.c_str());
}

wxMessageDialogBase::ButtonLabel StockText(int id)
{
    return wxMessageDialogBase::ButtonLabel(wxGetStockLabel(id, wxSTOCK_FOR_BUTTON));
}

}  // namespace

void KxwxUseToolkitLanguage(int language)
{
    const std::string locale = KxLanguage::GetLocaleName(language).c_str();
    LetDatesFollow(locale);
    LetGtkTextsFollow(locale);
    if (IsToolkitsOwnLanguage(locale)) {
        wxTranslations::Set(nullptr);
        return;
    }
    // The bundle carries the toolkit's catalogs: it runs wherever it is
    // copied, also where the system has none.
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(
        wxString::FromUTF8(KxPlatformBundleResourcesFolder() + "/locale"));
    auto* translations = new wxTranslations;
    translations->SetLanguage(wxString::FromUTF8(locale));
    translations->AddStdCatalog();
    wxTranslations::Set(translations);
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
