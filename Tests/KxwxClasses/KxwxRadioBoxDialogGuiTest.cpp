// The choice dialog of message 1015, built and driven without showing it.

#include <gtest/gtest.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <memory>
#include <string>
#include <vector>

#include "GuiHarness.h"
#include "KxwxGuiActions.h"
#include "KxShownName.h"
#include "KxwxRadioBoxDialog.h"

namespace {

// Builds the choice dialog from a list of texts and reads its state back through the ids of its
// child windows, without a modal run. The first text is the title, the second the prompt, and the
// rest are choices or the layout words AddSeparator and AddBitmap. The Dialog wrapper owns one
// window for the length of a test. Radio buttons are numbered from kRadioBoxFirstChoiceId without
// gaps, as layout words take no id. The tests compare the checked button with the stored result,
// at opening and after clicks.
KxArray<KxString> Entries(const std::vector<const char*>& texts)
{
    KxArray<KxString> entries;
    for (const char* text : texts) entries.AddBack(text);
    return entries;
}

struct Dialog {
    explicit Dialog(const std::vector<const char*>& texts, int initial = 0)
        : window(new KxwxRadioBoxDialog(nullptr, Entries(texts), "test box", initial,
                                        wxSize(300, -1), wxDefaultPosition))
    {
    }
    // A top-level window is given up through Destroy, which lets pending events finish first, and
    // not through delete.
    ~Dialog() { window->Destroy(); }

    // Null both for an id that no window has and for a window of another kind; Checked relies on
    // this to find the end of the choices.
    wxRadioButton* Radio(int id) const
    {
        return dynamic_cast<wxRadioButton*>(window->FindWindow(id));
    }
    // Walks the ids upward to the first gap and returns the position of the checked button,
    // counted from 0, or -1 when none is checked or there are no buttons.
    int Checked() const
    {
        for (int id = kRadioBoxFirstChoiceId; Radio(id) != nullptr; ++id)
            if (Radio(id)->GetValue())
                return id - kRadioBoxFirstChoiceId;
        return -1;
    }
    void Click(int id) const { gui::Click(window, id); }

    KxwxRadioBoxDialog* window;
};

TEST(KxwxRadioBoxDialogGuiTest, OpensWithTheInitialChoice)
{
    const struct {
        const char* name;
        std::vector<const char*> entries;
        // Counts choices and not entries: with A, B and D, the value 1 opens on B, the fourth
        // text.
        int initial;
        int selected;
        const char* text;
    } cases[] = {
        {"second", {"Title", "Prompt", "A", "B", "D"}, 1, 1, "B"},
        {"negative", {"Title", "Prompt", "A", "B", "D"}, -3, 0, "A"},
        {"the entry count", {"Title", "Prompt", "A", "B", "D"}, 5, 0, "A"},
        // Beyond the choices but below the entry count: still the first.
        {"beyond the choices", {"Title", "Prompt", "A", "AddSeparator", "B"}, 3, 0, "A"},
        {"no choices", {"Title", "Prompt"}, 0, -1, ""},
        {"no entries", {}, 0, -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Dialog dialog(c.entries, c.initial);
        // The button on screen and the stored result are read by separate ways, so a dialog that
        // sets just one of them fails.
        EXPECT_EQ(dialog.Checked(), c.selected);
        EXPECT_EQ(dialog.window->GetResultValue(), c.selected);
        EXPECT_STREQ(dialog.window->GetResultText().c_str(), c.text);
    }
}

TEST(KxwxRadioBoxDialogGuiTest, ShowsTitlePromptChoicesAndButtons)
{
    const Dialog dialog({"Title", "Prompt", "A", "AddSeparator", "B", "AddBitmap"});
    EXPECT_EQ(dialog.window->GetTitle(), "Title");
    EXPECT_EQ(dialog.window->GetName(), "dialog");
    ASSERT_NE(dialog.Radio(kRadioBoxFirstChoiceId), nullptr);
    ASSERT_NE(dialog.Radio(kRadioBoxFirstChoiceId + 1), nullptr);
    EXPECT_EQ(dialog.Radio(kRadioBoxFirstChoiceId + 1)->GetLabel(), "B");
    // Six texts, less title, prompt and two layout words, leave two choices, so a third id must
    // not exist.
    EXPECT_EQ(dialog.Radio(kRadioBoxFirstChoiceId + 2), nullptr);
    EXPECT_NE(dialog.window->FindWindow(wxID_OK), nullptr);
    EXPECT_NE(dialog.window->FindWindow(wxID_CANCEL), nullptr);

    // The separator lies between A and B in the column of choices.
    wxSizer* column = dialog.Radio(kRadioBoxFirstChoiceId)->GetContainingSizer();
    ASSERT_NE(column, nullptr);
    // A, the line and B: the prompt and the image must not be items of this column.
    ASSERT_EQ(column->GetItemCount(), 3u);
    EXPECT_NE(dynamic_cast<wxStaticLine*>(column->GetItem(size_t{1})->GetWindow()), nullptr);
    EXPECT_EQ(column->GetItem(size_t{2})->GetWindow(), dialog.Radio(kRadioBoxFirstChoiceId + 1));

    bool promptShown = false;
    bool imagePlaced = false;
    for (wxWindow* child : dialog.Radio(kRadioBoxFirstChoiceId)->GetParent()->GetChildren()) {
        if (auto* label = dynamic_cast<wxStaticText*>(child))
            promptShown = promptShown || label->GetLabel() == "Prompt";
        // A bitmap that is created but put in no sizer would not be laid out, so the sizer is what
        // counts.
        if (dynamic_cast<wxStaticBitmap*>(child) != nullptr)
            imagePlaced = child->GetContainingSizer() != nullptr;
    }
    EXPECT_TRUE(promptShown);
    EXPECT_TRUE(imagePlaced);
}

TEST(KxwxRadioBoxDialogGuiTest, ClickingAChoiceMakesItTheResult)
{
    const Dialog dialog({"T", "P", "A", "AddSeparator", "B", "AddSeparator", "C"}, 0);
    dialog.window->Show();  // on screen, as its modal run shows it
    // C is the seventh text but the third choice, so its id is the first one plus 2.
    dialog.Click(kRadioBoxFirstChoiceId + 2);
    EXPECT_EQ(dialog.window->GetResultValue(), 2);
    EXPECT_STREQ(dialog.window->GetResultText().c_str(), "C");
    dialog.Click(kRadioBoxFirstChoiceId);
    EXPECT_EQ(dialog.window->GetResultValue(), 0);
    EXPECT_STREQ(dialog.window->GetResultText().c_str(), "A");
}

// A choice longer than a list shows: its button shows it shortened, the
// answer is the whole text, chosen first or clicked.
TEST(KxwxRadioBoxDialogGuiTest, ALongChoiceIsShownShortenedAndAnsweredWhole)
{
    // One character more than kKxShownNameLength, counting the leading B.
    const std::string longChoice = "B" + std::string(kKxShownNameLength, '.');
    const Dialog dialog({"T", "P", "A", longChoice.c_str()}, 1);
    ASSERT_NE(dialog.Radio(kRadioBoxFirstChoiceId + 1), nullptr);
    EXPECT_EQ(dialog.Radio(kRadioBoxFirstChoiceId + 1)->GetLabel().utf8_string(),
              KxShownName(longChoice.c_str()).c_str());
    EXPECT_EQ(dialog.window->GetResultText().c_str(), longChoice);
    dialog.window->Show();
    // Choice 1 is already selected at opening, so A is clicked first to make the next click a real
    // change.
    dialog.Click(kRadioBoxFirstChoiceId);
    dialog.Click(kRadioBoxFirstChoiceId + 1);
    EXPECT_EQ(dialog.window->GetResultValue(), 1);
    EXPECT_EQ(dialog.window->GetResultText().c_str(), longChoice);
}

TEST(KxwxRadioBoxDialogGuiTest, CountsOnlyChoices)
{
    // Seven texts less title, prompt and the two layout words give 3: the lower-case
    // "addseparator" is an ordinary choice, as the layout words are case-sensitive.
    EXPECT_EQ(KxwxRadioBoxDialog::CountChoices(
                  Entries({"T", "P", "A", "AddSeparator", "AddBitmap", "B", "addseparator"})),
              3);
    // With the prompt missing as well, the count stops at 0 and does not become negative.
    EXPECT_EQ(KxwxRadioBoxDialog::CountChoices(Entries({"T"})), 0);
}

}  // namespace
