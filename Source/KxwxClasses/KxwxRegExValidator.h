// A validator for text and spin controls that accepts or refuses input by a
// regular expression: the text must match it, or must not. Typed characters,
// text changes and pasted text are checked as they happen (a bell, and a
// text control gets its previous text back), the whole text when the dialog
// validates; a control left empty or at zero can get back the text it had
// when it took the focus.
#pragma once

#include <wx/regex.h>
#include <wx/string.h>
#include <wx/validate.h>

class wxClipboardTextEvent;
class wxCommandEvent;
class wxFocusEvent;
class wxKeyEvent;

// Routes the control's events to the operations below; every event then
// goes on to the control as well.
class KxwxRegExValidatorBase : public wxValidator {
public:
    virtual void DoOnChar(wxKeyEvent& event) = 0;
    virtual void DoOnTextChange(wxCommandEvent& event) = 0;
    virtual void DoOnTextPaste(wxClipboardTextEvent& event) = 0;
    virtual void DoOnKillFocus(wxFocusEvent& event) = 0;
    virtual void DoOnSetFocus(wxFocusEvent& event) = 0;
    virtual bool Check(const wxString& text) = 0;

protected:
    KxwxRegExValidatorBase() = default;

private:
    void OnChar(wxKeyEvent& event);
    void OnTextChange(wxCommandEvent& event);
    void OnTextPaste(wxClipboardTextEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnSetFocus(wxFocusEvent& event);

    wxDECLARE_ABSTRACT_CLASS(KxwxRegExValidatorBase);
    wxDECLARE_EVENT_TABLE();
};

class KxwxRegExValidator : public KxwxRegExValidatorBase {
public:
    // Check flags.
    enum : int {
        kCheckChar = 1,
        kCheckChange = 2,
        kCheckPaste = 4,
        kRefuseEmpty = 8,  // when the control is left
        kRefuseZero = 16,  // when the control is left
        kDefaultChecks = kCheckChar | kCheckChange | kCheckPaste,
    };
    // Match modes.
    enum : int { kMustMatch = 1, kMustNotMatch = 2 };

    // The value variable (not owned, may be null) serves the transfers.
    explicit KxwxRegExValidator(bool mustMatch = true, wxString* value = nullptr);
    KxwxRegExValidator(const KxwxRegExValidator& other);
    bool Copy(const KxwxRegExValidator& other);
    wxObject* Clone() const override;

    void SetPattern(const wxString& pattern) { mPattern = pattern; }
    void SetCheckFlags(int flags) { mCheckFlags = flags; }

    bool Validate(wxWindow* parent) override;
    bool TransferToWindow() override;
    bool TransferFromWindow() override;

    void DoOnChar(wxKeyEvent& event) override;
    void DoOnTextChange(wxCommandEvent& event) override;
    void DoOnTextPaste(wxClipboardTextEvent& event) override;
    void DoOnKillFocus(wxFocusEvent& event) override;
    void DoOnSetFocus(wxFocusEvent& event) override;
    bool Check(const wxString& text) override;

    // Whether the text matches the pattern (extended syntax, case-sensitive);
    // false for a pattern that does not compile.
    bool IsMatch(const wxString& text);
    // True for a text or spin control; otherwise an assertion report.
    bool CheckValidator() const;

protected:
    // The bell of a refused input.
    virtual void RingBell();

private:
    // A bell unless validators are silent.
    void Refuse();
    bool CompilePattern();
    wxString ControlText() const;
    void RememberText();

    int mCheckFlags = kDefaultChecks;
    int mMatchMode = kMustMatch;
    wxString* mValue = nullptr;
    wxString mPreviousText;
    long mPreviousInsertionPoint = -1;
    wxString mFocusText;
    wxString mPattern;
    wxRegEx mExpression;

    wxDECLARE_DYNAMIC_CLASS(KxwxRegExValidator);
};
