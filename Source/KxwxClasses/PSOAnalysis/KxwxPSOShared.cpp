#include "KxwxPSOShared.h"

#include <algorithm>

#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include "KxLanguage.h"
#include "KxSystem.h"
#include "KxwxItem.h"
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

void PSOShowLibraryText(wxWindow* dialog, int id, const KxString& text, int typingLimit)
{
    auto* field = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id));
    if (field == nullptr || field->IsMultiLine()) {
        KxwxItem(dialog, id).ChangeText(text, KxString());
        return;
    }
    const wxString shown = KxStringTowxString(text);
    field->SetMaxLength(0);
    field->ChangeValue(shown);
    if (typingLimit > 0)
        field->SetMaxLength(static_cast<unsigned long>(
            std::max<size_t>(static_cast<size_t>(typingLimit), shown.length())));
}

wxDateTime PSOPickerMoment(const KxDate& date)
{
    const wxString text = wxString::FromUTF8(date.GetISOString("-", ":").c_str());
    wxDateTime moment;
    wxString::const_iterator end;
    // Local time: the picker shows the wall-clock day and time the record
    // names, also on the days the clocks change.
    if (!moment.ParseFormat(text, "%Y-%m-%dT%H:%M:%S", &end) || !moment.IsValid())
        return wxDateTime::Now();
    return moment;
}

KxString PSORecordDate(const wxDateTime& day, int hour, int minute)
{
    const wxDateTime::Tm tm = day.GetTm(wxDateTime::Local);
    const KxDate date(tm.year, static_cast<int32_t>(tm.mon) + 1, tm.mday, hour, minute, 0);
    return date.GetISOString("-", ":");
}
