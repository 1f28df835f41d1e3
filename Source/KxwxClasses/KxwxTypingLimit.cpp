#include "KxwxTypingLimit.h"

#include <algorithm>

#include <wx/clntdata.h>
#include <wx/textctrl.h>

wxString KxwxTypingLimited(const wxString& before, const wxString& after, size_t limit)
{
    if (after.length() <= limit)
        return after;
    // The edit is one replaced range: what lies before and after it is
    // common to both texts.
    const size_t shorter = std::min(before.length(), after.length());
    size_t head = 0;
    while (head < shorter && before[head] == after[head]) ++head;
    size_t tail = 0;
    while (tail < shorter - head &&
           before[before.length() - 1 - tail] == after[after.length() - 1 - tail])
        ++tail;
    const size_t added = after.length() - head - tail;
    const size_t kept = after.length() - added;
    const size_t room = kept < limit ? limit - kept : 0;
    if (added <= room)
        return after;
    return after.Left(head) + after.Mid(head, room) + after.Right(tail);
}

namespace {

// The toolkit refuses a whole text that passes its limit: it is given the
// length of the text shown when that is longer, and the limit proper is
// kept here.
class KxwxTypingLimit : public wxClientData {
public:
    explicit KxwxTypingLimit(size_t limit) : mLimit(limit) {}
    size_t mLimit;
    wxString mBefore;  // the text before the person's next edit
    bool mProgramWrites = false;
};

KxwxTypingLimit* TypingLimitOf(wxTextCtrl* field)
{
    return dynamic_cast<KxwxTypingLimit*>(field->GetClientObject());
}

void FitToolkitLimit(wxTextCtrl* field, const KxwxTypingLimit& typing)
{
    // The toolkit limits single-line texts only (it asserts on others).
    if (!field->IsMultiLine())
        field->SetMaxLength(
            static_cast<unsigned long>(std::max(typing.mLimit, typing.mBefore.length())));
}

// The person's edit, cut back to the limit when it added too much.
void KeepToLimit(wxTextCtrl* field)
{
    KxwxTypingLimit* typing = TypingLimitOf(field);
    if (typing == nullptr)
        return;
    const wxString typed = field->GetValue();
    const wxString kept = KxwxTypingLimited(typing->mBefore, typed, typing->mLimit);
    typing->mBefore = kept;
    if (kept != typed) {
        const long point = field->GetInsertionPoint();
        // A multi-line text is cut after the toolkit's insertion has ended,
        // and its change is announced; a single-line one is cut before the
        // other handlers read it.
        if (field->IsMultiLine()) {
            typing->mProgramWrites = true;
            field->SetValue(kept);
            typing->mProgramWrites = false;
        } else {
            field->ChangeValue(kept);
        }
        field->SetInsertionPoint(std::min(point, static_cast<long>(kept.length())));
    }
    FitToolkitLimit(field, *typing);
}

void OnLimitedText(wxTextCtrl* field, wxCommandEvent& event)
{
    event.Skip();
    KxwxTypingLimit* typing = TypingLimitOf(field);
    if (typing == nullptr || typing->mProgramWrites)
        return;
    // The toolkit is still inserting into a multi-line text: changing it
    // now would leave the insertion on a text that is no longer there. A
    // call left with the field goes when the field goes.
    if (field->IsMultiLine())
        field->CallAfter([field] { KeepToLimit(field); });
    else
        KeepToLimit(field);
}

}  // namespace

void KxwxLimitTyping(wxTextCtrl* field, int limit)
{
    KxwxTypingLimit* typing = TypingLimitOf(field);
    if (limit <= 0) {
        if (typing != nullptr)
            field->SetClientObject(nullptr);
        if (!field->IsMultiLine())
            field->SetMaxLength(0);
        return;
    }
    if (typing == nullptr) {
        typing = new KxwxTypingLimit(static_cast<size_t>(limit));
        field->SetClientObject(typing);
        field->Bind(wxEVT_TEXT, [field](wxCommandEvent& event) { OnLimitedText(field, event); });
    }
    typing->mLimit = static_cast<size_t>(limit);
    typing->mBefore = field->GetValue();
    FitToolkitLimit(field, *typing);
}

void KxwxWriteText(wxTextCtrl* field, const wxString& text, bool withEvent)
{
    KxwxTypingLimit* typing = TypingLimitOf(field);
    if (typing != nullptr) {
        if (!field->IsMultiLine())
            field->SetMaxLength(0);
        typing->mProgramWrites = true;
    }
    if (withEvent)
        field->SetValue(text);
    else
        field->ChangeValue(text);
    // A change handler may have lifted the limit.
    typing = TypingLimitOf(field);
    if (typing != nullptr) {
        typing->mProgramWrites = false;
        typing->mBefore = field->GetValue();
        FitToolkitLimit(field, *typing);
    }
}
