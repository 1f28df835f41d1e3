// The regular-expression validator on real text and spin controls: checks
// of typed, changed and pasted text, the text put back on leaving, dialog
// validation with its message box, and the transfers.

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "GuiHarness.h"
#include "KxwxRegExValidator.h"

namespace {

// Feeds the validator the events a control would send and checks the text left behind, the bells,
// the message boxes and the transferred values. A validator either stays on the stack and gets its
// window through SetWindow, or goes to a control through SetValidator, which keeps a clone that
// has to be fetched back with GetValidator. The check flags are bits: 7 turns on the checks of
// typed, changed and pasted text, 8 refuses an empty text and 16 refuses zero. SetValue raises a
// change event and ChangeValue does not, so the tests use the first to trigger a check and the
// second to prepare a text unnoticed.
const char* const kDigits = "^[0-9]*$";

// Counts the bells instead of ringing them.
class CountingValidator : public KxwxRegExValidator {
public:
    // The window may be null for a validator that goes to SetValidator, since the control sets
    // itself as the window of the clone it keeps.
    CountingValidator(bool mustMatch, const wxString& pattern, int flags, wxWindow* window,
                      wxString* value = nullptr)
        : KxwxRegExValidator(mustMatch, value)
    {
        SetPattern(pattern);
        SetCheckFlags(flags);
        SetWindow(window);
    }
    // Leaves bells out, so a clone starts again at 0 whatever its source has counted.
    CountingValidator(const CountingValidator& other) : KxwxRegExValidator(other) {}
    // SetValidator stores what Clone returns. Without this override the control would hold a plain
    // KxwxRegExValidator, and the casts back to CountingValidator would be wrong.
    wxObject* Clone() const override { return new CountingValidator(*this); }

    int bells = 0;

protected:
    void RingBell() override { ++bells; }
};

std::string Utf8(const wxString& text)
{
    // The buffer of utf8_str is a temporary, so the text is copied into the returned string before
    // it goes.
    return text.utf8_str().data();
}

class KxwxRegExValidatorGuiTest : public testing::Test {
protected:
    // Each test starts with "12" in the text control and 7 in a spin control that ranges from 0 to
    // 99; several expected values below are these. The frame stays hidden unless a test shows it.
    void SetUp() override
    {
        mFrame = new wxFrame(nullptr, wxID_ANY, "Validator", wxPoint(10, 10), wxSize(300, 200));
        auto* panel = new wxPanel(mFrame);
        mText = new wxTextCtrl(panel, wxID_ANY, "12");
        mSpin = new wxSpinCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                               wxSP_ARROW_KEYS, 0, 99, 7);
        mCheck = new wxCheckBox(panel, wxID_ANY, "not for text");
    }
    // Bell suppression is a static setting shared by all validators, so it is reset here even when
    // a test has failed halfway. Destroy only queues the frame, and the pending deletions are run
    // before the next test builds its own.
    void TearDown() override
    {
        wxValidator::SuppressBellOnError(false);
        mFrame->Destroy();
        gui::DeletePending();
    }

    // Sends the character event alone; the tests set the text that the key would have produced
    // themselves. The handler is a control or a bare validator, and for the latter the cast yields
    // null, so the event has no source object.
    static void Type(wxEvtHandler& handler, int keyCode, wxChar unicode)
    {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = keyCode;
        key.m_uniChar = unicode;
        // A window hands its validator only the events that are its own.
        key.SetEventObject(dynamic_cast<wxWindow*>(&handler));
        handler.ProcessEvent(key);
    }
    // Sends the event without moving the real focus, which also works while the frame is hidden.
    // It enters through the control, which passes it on to its validator.
    static void Focus(wxWindow* control, wxEventType type)
    {
        wxFocusEvent focus(type, control->GetId());
        focus.SetEventObject(control);
        control->GetEventHandler()->ProcessEvent(focus);
    }

    // The frame owns the panel and the panel owns the controls, so these pointers end with the
    // frame in TearDown.
    wxFrame* mFrame = nullptr;
    wxTextCtrl* mText = nullptr;
    wxSpinCtrl* mSpin = nullptr;
    wxCheckBox* mCheck = nullptr;
};

TEST_F(KxwxRegExValidatorGuiTest, ChecksByPatternAndMatchMode)
{
    const struct {
        const char* pattern;
        // False turns the result round: "12a" is accepted because it is not all digits, while the
        // empty text is refused because kDigits matches it.
        bool mustMatch;
        const char* text;
        bool accepted;
    } cases[] = {
        {kDigits, true, "123", true},
        {kDigits, true, "12a", false},
        {kDigits, false, "12a", true},
        {kDigits, false, "", false},
        {"^[a-z]+$", true, "ABC", false},  // case-sensitive
        {"^(ab)+$", true, "abab", true},   // extended syntax: groups and "+"
        {"^(cat|dog)$", true, "dog", true},
        {"(", true, "(", false},  // a pattern that does not compile matches nothing
        {"(", false, "(", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " / " + c.text);
        // No window is set: Check judges the text it is given and needs no control.
        KxwxRegExValidator validator(c.mustMatch);
        validator.SetPattern(c.pattern);
        EXPECT_EQ(validator.Check(c.text), c.accepted);
    }
}

TEST_F(KxwxRegExValidatorGuiTest, TypedCharactersRingTheBellWhenRefused)
{
    const struct {
        const char* name;
        int flags;
        int keyCode;
        // WXK_NONE stands for a key without a character, as with the cursor keys. Backspace and
        // delete do carry one that kDigits does not match, and still they must not ring.
        wxChar unicode;
        int bells;
    } cases[] = {
        {"letter", 7, 'a', 'a', 1},
        {"digit", 7, '5', '5', 0},
        {"unchecked letter", 6, 'a', 'a', 0},
        {"backspace", 7, WXK_BACK, WXK_BACK, 0},
        {"delete", 7, WXK_DELETE, WXK_DELETE, 0},
        {"end", 7, WXK_END, WXK_NONE, 0},
        {"home", 7, WXK_HOME, WXK_NONE, 0},
        {"left", 7, WXK_LEFT, WXK_NONE, 0},
        {"right", 7, WXK_RIGHT, WXK_NONE, 0},
        {"non-ASCII letter", 7, 0xE4, 0xE4, 1},
        // Beyond Latin-1 the toolkit gives no key code: the character counts.
        {"letter beyond Latin-1", 7, WXK_NONE, 0x20AC, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CountingValidator validator(true, kDigits, c.flags, mText);
        Type(validator, c.keyCode, c.unicode);
        EXPECT_EQ(validator.bells, c.bells);
    }

    // The same letter rang above. Here the count stays at 0, so the validator asks for the
    // suppression before it calls RingBell.
    wxValidator::SuppressBellOnError(true);
    CountingValidator silent(true, kDigits, 7, mText);
    Type(silent, 'a', 'a');
    EXPECT_EQ(silent.bells, 0);
}

TEST_F(KxwxRegExValidatorGuiTest, ARefusedChangePutsThePreviousTextBack)
{
    // The control keeps a clone of the temporary, so the pointer has to come from the control.
    // Attaching again deletes the earlier clone, and a pointer to it must not be used any more.
    auto attach = [](wxWindow* control, int flags) {
        control->SetValidator(CountingValidator(true, kDigits, flags, nullptr));
        return static_cast<CountingValidator*>(control->GetValidator());
    };
    CountingValidator* validator = attach(mText, 7);
    // Puts the cursor between "1" and "2", where the typed x would go; text and cursor as they are
    // now are what the refused change must bring back.
    mText->SetInsertionPoint(1);
    Type(*mText, 'x', 'x');  // the key reaches the validator through the control
    EXPECT_EQ(validator->bells, 1);
    // Raises the change event: "1x2" is refused, and "12" returns with the cursor at 1.
    mText->SetValue("1x2");  // what the control made of the key
    EXPECT_EQ(Utf8(mText->GetValue()), "12");
    EXPECT_EQ(mText->GetInsertionPoint(), 1);
    // One bell for the key and one for the change; putting the old text back must not add a third.
    EXPECT_EQ(validator->bells, 2);

    mText->SetValue("123");  // accepted
    EXPECT_EQ(Utf8(mText->GetValue()), "123");

    // Without the change check the text stays; a spin control only rings.
    validator = attach(mText, 1);
    mText->SetValue("abc");
    EXPECT_EQ(Utf8(mText->GetValue()), "abc");
    EXPECT_EQ(validator->bells, 0);

    // The 7 from SetUp does not match this pattern, so a bare change event is enough to be
    // refused.
    CountingValidator spin(true, "^[0-5]$", 7, mSpin);
    wxCommandEvent change(wxEVT_TEXT, mSpin->GetId());
    spin.ProcessEvent(change);
    EXPECT_EQ(spin.bells, 1);
    EXPECT_EQ(mSpin->GetValue(), 7);
}

// A refused change brings back the text from before the last typed or
// pasted input. With an empty text refused, a key typed into an empty
// control leaves the text remembered before in place; a paste does not.
TEST_F(KxwxRegExValidatorGuiTest, TheTextBeforeTheLastInputComesBack)
{
    const struct {
        const char* name;
        int flags;
        bool paste;
        const char* before;  // the text when the input arrives
        // In the fourth case the key 5 arrives while the control is empty, and flag 8 refuses an
        // empty text, so the "12" kept from the first key comes back.
        const char* restored;
    } cases[] = {
        {"typed", 7, false, "34", "34"},
        {"pasted", 7, true, "34", "34"},
        {"typed into an empty control", 7, false, "", ""},
        {"typed into an empty control that refuses empty", 7 | 8, false, "", "12"},
        {"pasted into an empty control that refuses empty", 7 | 8, true, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mText->ChangeValue("12");
        mText->SetValidator(CountingValidator(true, kDigits, c.flags, nullptr));
        auto* validator = static_cast<CountingValidator*>(mText->GetValidator());
        Type(*mText, '1', '1');  // remembers "12"
        // Changes the text behind the validator's back: without an event, it still remembers "12".
        mText->ChangeValue(c.before);
        if (c.paste) {
            wxClipboardTextEvent paste(wxEVT_TEXT_PASTE, mText->GetId());
            paste.SetString("5");
            // The paste goes straight to the validator, so the control does not insert anything
            // itself.
            validator->ProcessEvent(paste);
        } else {
            Type(*mText, '5', '5');
        }
        mText->SetValue("x");  // refused
        EXPECT_EQ(Utf8(mText->GetValue()), c.restored);
        // The keys and the paste are digits and ring nothing; the single bell belongs to "x".
        EXPECT_EQ(validator->bells, 1);
    }
}

TEST_F(KxwxRegExValidatorGuiTest, PastedTextIsChecked)
{
    for (int flags : {7, 3}) {
        CountingValidator validator(true, kDigits, flags, mText);
        wxClipboardTextEvent paste(wxEVT_TEXT_PASTE, mText->GetId());
        // The text travels in the event, so the test leaves the clipboard alone. One wrong
        // character refuses the whole text.
        paste.SetString("4a");
        validator.ProcessEvent(paste);
        // 3 lacks the paste bit that 7 has, so the same text passes without a bell.
        EXPECT_EQ(validator.bells, flags == 7 ? 1 : 0);
    }
}

TEST_F(KxwxRegExValidatorGuiTest, LeavingEmptyOrZeroPutsTheEntryTextBack)
{
    const struct {
        const char* name;
        int flags;
        // What the control holds when the focus goes. "0.0" counts as zero by its value, and "abc"
        // does too because no number can be read from it.
        const char* left;
        const char* after;
    } cases[] = {
        {"zero refused", 7 | 16, "0", "5"},
        {"zero with decimals refused", 7 | 16, "0.0", "5"},
        {"no number reads as zero", 16, "abc", "5"},
        {"other number kept", 7 | 16, "3", "3"},
        {"empty refused", 8, "", "5"},
        {"zero kept without its flag", 8, "0", "0"},
        {"empty kept without a flag", 7, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mText->ChangeValue("5");
        mText->SetValidator(KxwxRegExValidator(true));
        static_cast<KxwxRegExValidator*>(mText->GetValidator())->SetCheckFlags(c.flags);
        int changes = 0;
        auto count = [&](wxCommandEvent&) { ++changes; };
        // The validator takes note of "5" here, so this has to come before the text is changed.
        Focus(mText, wxEVT_SET_FOCUS);
        mText->ChangeValue(c.left);
        // Bound only after the text is set, so that the counter sees just what leaving the control
        // causes.
        mText->Bind(wxEVT_TEXT, count);
        Focus(mText, wxEVT_KILL_FOCUS);
        // Unbinding needs the same functor object that was bound, hence the named variable. A
        // handler left behind would refer to a counter that is gone in the next round.
        mText->Unbind(wxEVT_TEXT, count);
        EXPECT_EQ(Utf8(mText->GetValue()), c.after);
        EXPECT_EQ(changes, 0);  // put back without a change event
    }

    mSpin->SetValidator(KxwxRegExValidator(true));
    static_cast<KxwxRegExValidator*>(mSpin->GetValidator())->SetCheckFlags(16);
    Focus(mSpin, wxEVT_SET_FOCUS);
    // 0 is within the spin control's range, so it is the validator that brings back the 7.
    mSpin->SetValue(0);
    Focus(mSpin, wxEVT_KILL_FOCUS);
    EXPECT_EQ(mSpin->GetValue(), 7);
}

TEST_F(KxwxRegExValidatorGuiTest, ValidationShowsWhyTheTextIsRefused)
{
    const struct {
        const char* name;
        bool spin;
        const char* pattern;
        bool mustMatch;
        const char* text;
        bool enabled;
        const char* message;  // "" when valid
    } cases[] = {
        {"matching", false, kDigits, true, "123", true, ""},
        {"not matching", false, kDigits, true, "12a", true,
         "'12a' does not match the given regular expression."},
        {"matching what must not match", false, kDigits, false, "123", true,
         "'123' does match the given regular expression."},
        {"bad pattern", false, "([0-9]", true, "123", true,
         "'([0-9]' is not a valid regular expression."},
        {"disabled", false, kDigits, true, "12a", false, ""},
        {"spin control", true, "^[0-5]$", true, "7", true,
         "'7' does not match the given regular expression."},
    };
    mFrame->Show();  // a hidden window is no parent for a message box
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wxWindow* control = c.spin ? static_cast<wxWindow*>(mSpin) : mText;
        // The spin control keeps the 7 from SetUp, which is the text named in its case.
        if (!c.spin)
            mText->ChangeValue(c.text);
        // Set in every round, because the controls are shared by the cases and one case disables
        // the text control. A disabled control passes even with "12a".
        control->Enable(c.enabled);
        KxwxRegExValidator validator(c.mustMatch);
        validator.SetPattern(c.pattern);
        validator.SetWindow(control);
        const bool refused = *c.message != '\0';
        gui::ModalAnswers answers;
        // An answer is prepared only where a box is due; the valid cases must get by without one.
        if (refused)
            answers.ExpectMessageBox(wxID_OK);
        EXPECT_EQ(validator.Validate(mFrame), !refused);
        if (!refused)
            continue;
        ASSERT_EQ(answers.Boxes().size(), 1u);
        const gui::ModalAnswers::Box& box = answers.Boxes()[0];
        EXPECT_EQ(box.message, c.message);
        EXPECT_EQ(box.caption, "Validation conflict");
        // The style may carry other bits, so only the buttons and the icon are compared.
        EXPECT_EQ(box.style & (wxOK | wxCANCEL | wxYES_NO | wxICON_MASK),
                  wxOK | wxICON_EXCLAMATION);
        EXPECT_EQ(box.parent, mFrame);
    }
}

TEST_F(KxwxRegExValidatorGuiTest, TransfersGoThroughTheValueVariable)
{
    // The validators hold a pointer to this variable, so it has to outlive them. The 17 typed into
    // the text control reaches the spin control through it.
    wxString value = "42";
    KxwxRegExValidator toText(true, &value);
    toText.SetWindow(mText);
    EXPECT_TRUE(toText.TransferToWindow());
    EXPECT_EQ(Utf8(mText->GetValue()), "42");
    mText->ChangeValue("17");
    EXPECT_TRUE(toText.TransferFromWindow());
    EXPECT_EQ(Utf8(value), "17");

    KxwxRegExValidator toSpin(true, &value);
    toSpin.SetWindow(mSpin);
    EXPECT_TRUE(toSpin.TransferToWindow());
    EXPECT_EQ(mSpin->GetValue(), 17);

    KxwxRegExValidator noValue(true, nullptr);
    noValue.SetWindow(mText);
    // Without a variable both transfers report success and move nothing, so the text stays "17".
    EXPECT_TRUE(noValue.TransferToWindow());
    EXPECT_TRUE(noValue.TransferFromWindow());
    EXPECT_EQ(Utf8(mText->GetValue()), "17");
}

TEST_F(KxwxRegExValidatorGuiTest, OnlyTextAndSpinControlsAreServed)
{
    // Static because an assert handler is a plain function pointer, and a lambda that captures
    // cannot become one. It is cleared in case the test runs more than once in a process.
    static std::vector<std::string> reports;
    reports.clear();
    const wxAssertHandler_t previous =
        wxSetAssertHandler([](const wxString&, int, const wxString&, const wxString&,
                              const wxString& message) { reports.push_back(Utf8(message)); });
    wxString value = "1";
    KxwxRegExValidator validator(true, &value);
    validator.SetPattern(kDigits);
    validator.SetWindow(mCheck);
    // The results are kept and checked only after the old handler is back, so that the
    // expectations run without the replacement.
    const bool validated = validator.Validate(mFrame);
    const bool toWindow = validator.TransferToWindow();
    const bool fromWindow = validator.TransferFromWindow();
    // No window at all is reported like a wrong one: three calls on the check box and this one
    // make the four reports.
    validator.SetWindow(nullptr);
    const bool withoutWindow = validator.Validate(mFrame);
    wxSetAssertHandler(previous);

    EXPECT_FALSE(validated);
    EXPECT_FALSE(toWindow);
    EXPECT_FALSE(fromWindow);
    EXPECT_FALSE(withoutWindow);
    EXPECT_EQ(reports, std::vector<std::string>(
                           4, "KxwxRegExValidator is only for wxTextCtrl's and wxSpinCtrl's"));
    EXPECT_EQ(Utf8(value), "1");
}

TEST_F(KxwxRegExValidatorGuiTest, CopiesAndCreationByName)
{
    wxString value;
    KxwxRegExValidator original(false, &value);
    original.SetPattern(kDigits);
    original.SetCheckFlags(16);
    original.SetWindow(mText);
    std::unique_ptr<KxwxRegExValidator> clone(dynamic_cast<KxwxRegExValidator*>(original.Clone()));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetWindow(), mText);
    EXPECT_FALSE(clone->Check("12"));  // must not match, the pattern copied
    EXPECT_TRUE(clone->Check("ab"));
    mText->ChangeValue("8");
    // The clone writes to the variable of the original: the pointer is copied, not the text behind
    // it.
    EXPECT_TRUE(clone->TransferFromWindow());
    EXPECT_EQ(Utf8(value), "8");

    // Builds the object from its class name through the toolkit's runtime class information, which
    // works only for a registered class with a default constructor. The result is null otherwise,
    // and the assertion below stops the test.
    std::unique_ptr<wxObject> created(wxCreateDynamicObject("KxwxRegExValidator"));
    auto* byName = dynamic_cast<KxwxRegExValidator*>(created.get());
    ASSERT_NE(byName, nullptr);
    byName->SetPattern("^a$");
    EXPECT_TRUE(byName->Check("a"));  // must match
    byName->SetWindow(mText);
    EXPECT_TRUE(byName->TransferFromWindow());  // no value variable
}

}  // namespace
