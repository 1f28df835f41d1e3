/*
 * Validates text and spin controls against a regular expression, both while the person edits and
 * when the dialog closes. Control events enter through the base class's table, which runs the
 * matching DoOn handler and then passes the event on, so a handler can ring the bell but not stop
 * the input. Undoing it falls to the text-change handler, which puts back the text and caret saved
 * by the key or paste handler before it. Every verdict goes through Check, which turns the match
 * result into accept or refuse by the match mode.
 */
#include "KxwxRegExValidator.h"

#include <wx/event.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "KxwxItem.h"
#include "KxwxTools.h"

// ---------------------------------------------------------------- event routing

wxIMPLEMENT_ABSTRACT_CLASS(KxwxRegExValidatorBase, wxValidator);

// The toolkit offers a window's events to its validator before the control's own handling, so the
// key handler still sees the text as it was before the key.
wxBEGIN_EVENT_TABLE(KxwxRegExValidatorBase, wxValidator)
    EVT_CHAR(KxwxRegExValidatorBase::OnChar)
    EVT_TEXT(wxID_ANY, KxwxRegExValidatorBase::OnTextChange)
    EVT_TEXT_PASTE(wxID_ANY, KxwxRegExValidatorBase::OnTextPaste)
    EVT_SET_FOCUS(KxwxRegExValidatorBase::OnSetFocus)
    EVT_KILL_FOCUS(KxwxRegExValidatorBase::OnKillFocus)
wxEND_EVENT_TABLE()

void KxwxRegExValidatorBase::OnChar(wxKeyEvent& event)
{
    DoOnChar(event);
    event.Skip();
}

void KxwxRegExValidatorBase::OnTextChange(wxCommandEvent& event)
{
    DoOnTextChange(event);
    event.Skip();
}

void KxwxRegExValidatorBase::OnTextPaste(wxClipboardTextEvent& event)
{
    DoOnTextPaste(event);
    event.Skip();
}

void KxwxRegExValidatorBase::OnKillFocus(wxFocusEvent& event)
{
    DoOnKillFocus(event);
    event.Skip();
}

void KxwxRegExValidatorBase::OnSetFocus(wxFocusEvent& event)
{
    DoOnSetFocus(event);
    event.Skip();
}

// ---------------------------------------------------------------- the validator

wxIMPLEMENT_DYNAMIC_CLASS(KxwxRegExValidator, KxwxRegExValidatorBase);

namespace {

// The character a key event types. A character beyond Latin-1 comes with
// the key code WXK_NONE on this toolkit, so its own character counts.
int TypedCode(const wxKeyEvent& event)
{
    const wxChar unicode = event.GetUnicodeKey();
    return unicode != WXK_NONE ? static_cast<int>(unicode) : event.GetKeyCode();
}

// Keys that move or delete pass untested: control codes, End, Home, Left,
// Right and Delete.
bool PassesUntested(int code)
{
    // Below WXK_SPACE lie Backspace, Tab and Return, among others.
    return code < WXK_SPACE || code == WXK_END || code == WXK_HOME || code == WXK_LEFT ||
           code == WXK_RIGHT || code == WXK_DELETE;
}

}  // namespace

KxwxRegExValidator::KxwxRegExValidator(bool mustMatch, wxString* value)
    : mMatchMode(mustMatch ? kMustMatch : kMustNotMatch), mValue(value)
{
}

KxwxRegExValidator::KxwxRegExValidator(const KxwxRegExValidator& other) : KxwxRegExValidatorBase()
{
    // The base is default-constructed above because Copy also takes over the toolkit validator's
    // part.
    Copy(other);
}

bool KxwxRegExValidator::Copy(const KxwxRegExValidator& other)
{
    wxValidator::Copy(other);
    mMatchMode = other.mMatchMode;
    // Only the pointer is copied: all copies transfer to the same variable, which must outlive
    // them.
    mValue = other.mValue;
    mPreviousText = other.mPreviousText;
    mPreviousInsertionPoint = other.mPreviousInsertionPoint;
    mCheckFlags = other.mCheckFlags;
    // The compiled expression needs no copy, since each match compiles the pattern again.
    mPattern = other.mPattern;
    return true;
}

wxObject* KxwxRegExValidator::Clone() const
{
    // The toolkit installs a clone in the control, so settings changed later on the original do
    // not reach it.
    return new KxwxRegExValidator(*this);
}

bool KxwxRegExValidator::CompilePattern()
{
    // The expression class reports a bad pattern as an error; here it only
    // means that nothing matches.
    wxLogNull quiet;
    return mExpression.Compile(mPattern, wxRE_EXTENDED);
}

bool KxwxRegExValidator::IsMatch(const wxString& text)
{
    // The match may lie anywhere in the text: "[0-9]+" accepts "a1", while "^[0-9]+$" refuses it.
    // The compile result is tested first, as an invalid expression must not be matched.
    return CompilePattern() && mExpression.Matches(text);
}

bool KxwxRegExValidator::Check(const wxString& text)
{
    // With a pattern that does not compile, kMustMatch refuses every text and kMustNotMatch
    // accepts every text.
    return mMatchMode == kMustMatch ? IsMatch(text) : !IsMatch(text);
}

bool KxwxRegExValidator::CheckValidator() const
{
    wxWindow* window = GetWindow();
    // A missing window fails both casts and is reported like a wrong control.
    if (dynamic_cast<wxTextCtrl*>(window) != nullptr ||
        dynamic_cast<wxSpinCtrl*>(window) != nullptr)
        return true;
    wxFAIL_MSG("KxwxRegExValidator is only for wxTextCtrl's and wxSpinCtrl's");
    return false;
}

void KxwxRegExValidator::RingBell()
{
    wxBell();
}

void KxwxRegExValidator::Refuse()
{
    if (!wxValidator::IsSilent())
        RingBell();
}

wxString KxwxRegExValidator::ControlText() const
{
    return KxStringTowxString(KxwxItem(GetWindow()).GetText());
}

void KxwxRegExValidator::RememberText()
{
    mPreviousText = ControlText();
    // A spin control keeps no caret here, and a refused change in one only rings the bell.
    if (auto* text = dynamic_cast<wxTextCtrl*>(GetWindow()))
        mPreviousInsertionPoint = text->GetInsertionPoint();
}

void KxwxRegExValidator::DoOnChar(wxKeyEvent& event)
{
    // Saving comes before the flag test because the text-change check needs the text even without
    // kCheckChar. With kRefuseEmpty an empty control is not saved, so the last saved text stays
    // the one to restore.
    if (!((mCheckFlags & kRefuseEmpty) != 0 && KxwxItem(GetWindow()).IsEmpty()))
        RememberText();
    if ((mCheckFlags & kCheckChar) == 0 || GetWindow() == nullptr)
        return;
    const int code = TypedCode(event);
    if (PassesUntested(code))
        return;
    // The character is tested alone, not with the text around it: "^[0-9]{4}$" refuses the key
    // "1", although "1234" matches.
    if (!Check(wxString(wxUniChar(static_cast<unsigned>(code)))))
        Refuse();
}

void KxwxRegExValidator::DoOnTextChange(wxCommandEvent&)
{
    if ((mCheckFlags & kCheckChange) == 0 || GetWindow() == nullptr)
        return;
    if (Check(ControlText()))
        return;
    Refuse();
    if (auto* text = dynamic_cast<wxTextCtrl*>(GetWindow())) {
        // ChangeValue sends no text event, unlike SetValue, so the restored text is not checked
        // again.
        text->ChangeValue(mPreviousText);
        const long last = text->GetLastPosition();
        const long point = mPreviousInsertionPoint;
        // The caret is kept within the restored text: a saved 7 in a text of length 5 becomes 5,
        // and the initial -1 also goes to the end.
        text->SetInsertionPoint(point < 0 || point > last ? last : point);
    }
}

void KxwxRegExValidator::DoOnTextPaste(wxClipboardTextEvent& event)
{
    if ((mCheckFlags & kCheckPaste) == 0 || GetWindow() == nullptr)
        return;
    // Saved before the paste takes effect, so that a refused change can return to it.
    RememberText();
    if (!Check(event.GetString()))
        Refuse();
}

void KxwxRegExValidator::DoOnSetFocus(wxFocusEvent&)
{
    mFocusText = ControlText();
}

void KxwxRegExValidator::DoOnKillFocus(wxFocusEvent&)
{
    const KxString text = KxwxItem(GetWindow()).GetText();
    const bool refusedEmpty = (mCheckFlags & kRefuseEmpty) != 0 && text.isEmpty();
    const bool refusedZero = (mCheckFlags & kRefuseZero) != 0 && text.atof() == 0;
    if (refusedEmpty || refusedZero)
        KxwxItem(GetWindow()).ChangeText(wxStringToKxString(mFocusText), KxString());
}

bool KxwxRegExValidator::Validate(wxWindow* parent)
{
    if (!CheckValidator())
        return false;
    KxwxItem control(GetWindow());
    // A disabled control passes, since the person could not correct it.
    if (!control.IsEnabled())
        return true;
    const wxString text = KxStringTowxString(control.GetText());
    wxString message;
    // Tested apart from Check, which would accept any text under kMustNotMatch if the pattern were
    // bad. The check flags play no part here.
    if (!CompilePattern())
        message =
            wxString::Format(wxGetTranslation("'%s' is not a valid regular expression."), mPattern);
    else if (!Check(text))
        message = wxString::Format(
            wxGetTranslation(mMatchMode == kMustMatch
                                 ? "'%s' does not match the given regular expression."
                                 : "'%s' does match the given regular expression."),
            text);
    if (message.empty())
        return true;
    control.SetFocus();
    wxMessageBox(message, wxGetTranslation("Validation conflict"), wxOK | wxICON_EXCLAMATION,
                 parent);
    return false;
}

bool KxwxRegExValidator::TransferToWindow()
{
    if (!CheckValidator())
        return false;
    // Without a variable there is nothing to transfer, which still counts as success: false would
    // make the window's whole transfer fail.
    if (mValue != nullptr)
        KxwxItem(GetWindow()).SetText(wxStringToKxString(*mValue), KxString());
    return true;
}

bool KxwxRegExValidator::TransferFromWindow()
{
    if (!CheckValidator())
        return false;
    if (mValue != nullptr)
        *mValue = KxStringTowxString(KxwxItem(GetWindow()).GetText());
    return true;
}
