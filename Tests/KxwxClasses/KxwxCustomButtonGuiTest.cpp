// The owner-drawn buttons on the toolkit: their state machine driven by
// mouse events, the click they post, the picture each state shows (read from
// what the button paints into a memory DC), sizes, forwarding to the parent
// and painting that comes to rest.

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "GuiHarness.h"
#include "KxTestCaseName.h"
#include "KxwxCustomButton.h"
#include "KxwxToolsBitmaps.h"

namespace {

using kxtest::operator<<;

// Drives the custom and picture buttons through short strings of mouse and state steps, then
// checks their state, the clicks that reach the frame, the pixels painted and the events handed to
// the parent. Clicks and forwarded events are posted, so the tests run the event loop before
// counting them. Pictures are read by painting straight into a bitmap, which needs no visible
// window; the forwarding and painting tests show the frame and wait for it. The fixture owns the
// frame, and the frame owns every button placed on its panel.
constexpr int kButtonId = 4242;

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};
// GoogleTest finds PrintTo by the argument's namespace, so it has to stay in the namespace of Rgb;
// failures then print the channels instead of raw bytes.
void PrintTo(const Rgb& c, std::ostream* out)
{
    *out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// The normal picture and what the pixel effects make of it.
constexpr Rgb kNormal{200, 100, 40};
constexpr Rgb kSelected{150, 72, 30};
constexpr Rgb kHover{221, 130, 56};
// The grey equals the mean of the normal picture's channels: (200 + 100 + 40) / 3 = 113, cut off.
// The right half of the rescaled picture follows the same rule, 255 / 3 = 85.
constexpr Rgb kDisabled{113, 113, 113};
// Differs from the other colours used here, so a pixel that still has it was not painted.
constexpr Rgb kBackdrop{1, 2, 3};

wxBitmap Picture(int width, int height, const Rgb& colour)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), static_cast<unsigned char>(colour.r),
                 static_cast<unsigned char>(colour.g), static_cast<unsigned char>(colour.b));
    // The picture carries an alpha channel that is opaque throughout, so none of the backdrop
    // shows through where the button draws it.
    image.InitAlpha();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.SetAlpha(x, y, 255);
    return wxBitmap(image);
}

// What the button paints, over a backdrop, as an image of the given size.
wxImage Painted(KxwxCustomButton& button, const wxSize& size)
{
    wxBitmap bitmap(size.x, size.y, 24);
    {
        // The block ends the DC before the bitmap is converted, which releases the bitmap from it.
        // Calling paintDC directly avoids any dependence on when the system sends paint events.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(wxColour(kBackdrop.r, kBackdrop.g, kBackdrop.b)));
        dc.Clear();
        button.paintDC(dc);
    }
    return bitmap.ConvertToImage();
}

Rgb PixelAt(const wxImage& image, int x, int y)
{
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

class KxwxCustomButtonGuiTest : public testing::Test {
protected:
    void SetUp() override
    {
        mFrame = new wxFrame(nullptr, wxID_ANY, "Buttons", wxPoint(10, 10), wxSize(360, 200));
        mPanel = new wxPanel(mFrame);
        // Button events are command events and climb from the button through the panel to the
        // frame, so one handler here sees the clicks of all buttons. The fields are copied because
        // the event does not outlive the handler.
        mFrame->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
            mClicks.push_back(Click{event.GetId(), event.GetInt(), event.GetEventObject()});
        });
    }
    // The handler bound in SetUp captures the fixture, so the frame has to be really gone, not
    // just queued for deletion, before the fixture ends.
    void TearDown() override
    {
        mFrame->Destroy();
        gui::DeletePending();
    }

    // Only the normal picture is given; the null bitmaps make the button derive those of its other
    // states from it.
    KxwxBitmapButton* NewPictureButton(const wxSize& size = wxDefaultSize)
    {
        return new KxwxBitmapButton(mPanel, kButtonId, size, Picture(16, 16, kNormal), wxNullBitmap,
                                    wxNullBitmap, wxNullBitmap);
    }

    // Sends mouse events and state calls to the button, one letter each:
    // D press, U release, E enter, L leave, X disable, N enable, S value 1,
    // Z value 0.
    static void Drive(KxwxCustomButton& button, const std::string& steps)
    {
        for (char step : steps) {
            // Mouse letters choose a type here and go on to the event below the switch. State
            // letters call the button and `continue`, so they send no event. An unknown letter
            // fails the test, and the remaining steps still run.
            wxEventType type = wxEVT_NULL;
            switch (step) {
            case 'D':
                type = wxEVT_LEFT_DOWN;
                break;
            case 'U':
                type = wxEVT_LEFT_UP;
                break;
            case 'E':
                type = wxEVT_ENTER_WINDOW;
                break;
            case 'L':
                type = wxEVT_LEAVE_WINDOW;
                break;
            case 'X':
                button.Enable(false);
                continue;
            case 'N':
                button.Enable(true);
                continue;
            case 'S':
                button.SetValue(1);
                continue;
            case 'Z':
                button.SetValue(0);
                continue;
            default:
                ADD_FAILURE() << "unknown step " << step;
                continue;
            }
            // The position 3,4 lies inside every button used here. The event is processed at once,
            // so the button's state has changed before the next letter is read.
            wxMouseEvent event(type);
            event.SetEventObject(&button);
            event.m_x = 3;
            event.m_y = 4;
            button.GetEventHandler()->ProcessEvent(event);
        }
    }

    // `object` is kept for a comparison with null and is not followed.
    struct Click {
        int id;
        int integer;
        wxObject* object;
    };

    wxFrame* mFrame = nullptr;
    wxPanel* mPanel = nullptr;
    std::vector<Click> mClicks;
};

// ---------------------------------------------------------------- state machine

struct StateCase {
    std::string name;
    int value;
    std::string steps;
    int state;
    size_t clicks;
};

constexpr int kNormalState = KxwxCustomButton::kStateNormal;
constexpr int kPressedState = KxwxCustomButton::kStatePressed;
constexpr int kDisabledState = KxwxCustomButton::kStateDisabled;
constexpr int kHoverState = KxwxCustomButton::kStateHover;

// A button with value 1 rests in the pressed state, one with value 0 in the normal state. Whether
// a release clicks depends on the state it finds, not on an earlier press: "EU" clicks from hover,
// and "DLU" clicks with value 1, because leaving returns to pressed, but not with value 0.
// Enabling a disabled button gives normal even with value 1, while enabling one that is not
// disabled changes nothing. SetValue(1) takes a disabled button to pressed.
const StateCase kStateCases[] = {
    {"PressRelease", 0, "DU", kNormalState, 1},
    {"HoverPressRelease", 0, "EDU", kNormalState, 1},
    {"SelectedPressRelease", 1, "DU", kPressedState, 1},
    {"PressLeaveReleaseClicksNothing", 0, "DLU", kNormalState, 0},
    {"SelectedPressLeaveReleaseStillClicks", 1, "DLU", kPressedState, 1},
    {"HoverReleaseClicksWithoutPress", 0, "EU", kNormalState, 1},
    {"ReleaseAloneClicksNothing", 0, "U", kNormalState, 0},
    {"HoverThenLeave", 0, "EL", kNormalState, 0},
    {"SelectedHoverThenLeave", 1, "EL", kPressedState, 0},
    {"PressedThenEnter", 0, "DE", kHoverState, 0},
    {"DisabledIgnoresMouse", 0, "XEDUL", kDisabledState, 0},
    {"SelectedDisabledIgnoresMouse", 1, "XDUE", kDisabledState, 0},
    {"EnableFromDisabledIsNormal", 1, "XN", kNormalState, 0},
    {"EnableKeepsPressed", 0, "DN", kPressedState, 0},
    {"SetValueLeavesDisabled", 0, "XS", kPressedState, 0},
    {"SetValueZeroFromHover", 0, "EZ", kNormalState, 0},
};

class CustomButtonStateTest : public KxwxCustomButtonGuiTest,
                              public testing::WithParamInterface<StateCase> {};

TEST_P(CustomButtonStateTest, FollowsTheEvents)
{
    const StateCase& c = GetParam();
    KxwxBitmapButton* button = NewPictureButton();
    button->SetValue(c.value);
    Drive(*button, c.steps);
    EXPECT_EQ(button->GetButtonState(), c.state);
    // Mouse steps never change the value: a release clicks but does not toggle. Of the letters in
    // the table, S is the one that moves the value away from where it started; Z meets a value
    // that is already 0.
    EXPECT_EQ(button->GetValue(), c.steps.find('S') != std::string::npos ? 1 : c.value);
    // The click is queued, not handled inside the release.
    EXPECT_TRUE(mClicks.empty());
    gui::Pump();
    EXPECT_EQ(mClicks.size(), c.clicks);
}

INSTANTIATE_TEST_SUITE_P(Table, CustomButtonStateTest, testing::ValuesIn(kStateCases),
                         gui::CaseName());

TEST_F(KxwxCustomButtonGuiTest, ClickCarriesTheIdentifierOnly)
{
    // A plain labelled button is used here, not a picture button, so the click is shown to come
    // from the base class.
    KxwxCustomButton* button = new KxwxCustomButton(mPanel, kButtonId, wxSize(40, 20), "Go", 0);
    Drive(*button, "DU");
    gui::Pump();
    ASSERT_EQ(mClicks.size(), 1u);
    EXPECT_EQ(mClicks[0].id, kButtonId);
    EXPECT_EQ(mClicks[0].integer, 0);
    // Receivers have to tell buttons apart by identifier, since the event carries neither the
    // button's pointer nor its value.
    EXPECT_EQ(mClicks[0].object, nullptr);
}

// Entering must change neither the button's state nor the window's own enabled flag, which
// IsThisEnabled reads without regard to the parents.
TEST_F(KxwxCustomButtonGuiTest, DisabledButtonStaysDisabledWhenEntered)
{
    KxwxBitmapButton* button = NewPictureButton();
    button->Enable(false);
    EXPECT_FALSE(button->IsThisEnabled());
    Drive(*button, "E");
    EXPECT_EQ(button->GetButtonState(), kDisabledState);
    EXPECT_FALSE(button->IsThisEnabled());
}

// ---------------------------------------------------------------- pictures

struct PictureCase {
    std::string name;
    int value;
    std::string steps;
    Rgb shown;
};

// Disabled comes before the value, and the value comes before hovering: a selected button under
// the pointer keeps its selected picture, and a disabled one turns grey whether selected or not.
const PictureCase kPictureCases[] = {
    {"Normal", 0, "", kNormal},
    {"Pressed", 0, "D", kSelected},
    {"Hover", 0, "E", kHover},
    {"Disabled", 0, "X", kDisabled},
    {"SelectedAtRest", 1, "", kSelected},
    {"SelectedAfterLeaving", 1, "EL", kSelected},
    {"SelectedWhileHovering", 1, "E", kSelected},
    {"SelectedDisabled", 1, "X", kDisabled},
    {"ReleasedAfterPress", 0, "DU", kNormal},
};

class PictureButtonPictureTest : public KxwxCustomButtonGuiTest,
                                 public testing::WithParamInterface<PictureCase> {};

TEST_P(PictureButtonPictureTest, ShowsThePictureOfItsState)
{
    const PictureCase& c = GetParam();
    KxwxBitmapButton* button = NewPictureButton();
    button->SetValue(c.value);
    Drive(*button, c.steps);
    const wxImage image = Painted(*button, wxSize(16, 16));
    // Two opposite corners are read, so a picture that is shifted or too small shows up as
    // backdrop in one of them.
    EXPECT_EQ(PixelAt(image, 0, 0), c.shown);
    EXPECT_EQ(PixelAt(image, 15, 15), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Table, PictureButtonPictureTest, testing::ValuesIn(kPictureCases),
                         gui::CaseName());

TEST_F(KxwxCustomButtonGuiTest, GivenPicturesWinOverDerivedOnes)
{
    const Rgb given{10, 200, 10};
    // The pictures go in the order normal, disabled, pressed, hover, as the three checks below
    // show. Each has a colour that can't be derived from the normal one.
    auto* button = new KxwxBitmapButton(mPanel, kButtonId, wxDefaultSize, Picture(16, 16, kNormal),
                                        Picture(16, 16, {9, 9, 9}), Picture(16, 16, {0, 0, 250}),
                                        Picture(16, 16, given));
    Drive(*button, "E");
    EXPECT_EQ(PixelAt(Painted(*button, wxSize(16, 16)), 8, 8), given);
    // The steps add up on one button, so the press starts from hover and the disabling from
    // pressed.
    Drive(*button, "D");
    EXPECT_EQ(PixelAt(Painted(*button, wxSize(16, 16)), 8, 8), (Rgb{0, 0, 250}));
    Drive(*button, "X");
    EXPECT_EQ(PixelAt(Painted(*button, wxSize(16, 16)), 8, 8), (Rgb{9, 9, 9}));
}

// Pictures are derived when their setter runs: a button made without a
// normal picture shows the later one in every state.
TEST_F(KxwxCustomButtonGuiTest, LaterNormalPictureIsNotDerived)
{
    auto* button = new KxwxBitmapButton(mPanel, kButtonId, wxSize(16, 16), wxNullBitmap,
                                        wxNullBitmap, wxNullBitmap, wxNullBitmap);
    // Without any picture the button leaves the whole area unpainted.
    EXPECT_EQ(PixelAt(Painted(*button, wxSize(16, 16)), 8, 8), kBackdrop);
    button->SetBitMap(Picture(16, 16, kNormal));
    // The steps accumulate here too, taking the button from normal through hover and pressed to
    // disabled. The plain normal colour in all four shows that the missing pictures fall back to
    // the normal one and that SetBitMap did not fill them in.
    for (const char* steps : {"", "E", "D", "X"}) {
        Drive(*button, steps);
        EXPECT_EQ(PixelAt(Painted(*button, wxSize(16, 16)), 8, 8), kNormal) << steps;
    }
}

TEST_F(KxwxCustomButtonGuiTest, DefaultSizeIsThePicturesSize)
{
    auto* button = new KxwxBitmapButton(mPanel, kButtonId, wxDefaultSize, Picture(20, 12, kNormal),
                                        wxNullBitmap, wxNullBitmap, wxNullBitmap);
    // With wxDefaultSize the picture also sets the minimum size, so a sizer won't shrink the
    // button below it. Unequal sides would reveal swapped width and height.
    EXPECT_EQ(button->GetMinSize(), wxSize(20, 12));
    EXPECT_EQ(button->GetSize(), wxSize(20, 12));
}

// A 64 x 64 button scales every picture, the derived ones included, from a
// 16 x 16 picture whose right half is blue.
TEST_F(KxwxCustomButtonGuiTest, LargeButtonRescalesAllPictures)
{
    wxImage halves(16, 16);
    halves.SetRGB(wxRect(0, 0, 8, 16), 200, 100, 40);
    halves.SetRGB(wxRect(8, 0, 8, 16), 0, 0, 255);
    auto* button = new KxwxBitmapButton(mPanel, kButtonId, wxSize(64, 64), wxBitmap(halves),
                                        wxNullBitmap, wxNullBitmap, wxNullBitmap);
    EXPECT_EQ(button->GetSize(), wxSize(64, 64));
    struct Row {
        const char* steps;
        Rgb left;
        Rgb right;
    };
    // Hover leaves pure blue as it is, since its channels are already at 0 or 255, while the
    // pressed and disabled pictures change it.
    const Row rows[] = {
        {"", kNormal, {0, 0, 255}},
        {"E", kHover, {0, 0, 255}},
        {"D", kSelected, {0, 0, 186}},
        {"X", kDisabled, {85, 85, 85}},
    };
    for (const Row& row : rows) {
        Drive(*button, row.steps);
        const wxImage image = Painted(*button, wxSize(64, 64));
        // All three points lie outside the first 16 by 16 pixels, so an unscaled picture would
        // show backdrop there. Scaled by 4, the colours meet at x = 32: 36 is just inside the blue
        // half, and 63,63 is the last pixel.
        EXPECT_EQ(PixelAt(image, 2, 60), row.left) << row.steps;
        EXPECT_EQ(PixelAt(image, 36, 2), row.right) << row.steps;
        EXPECT_EQ(PixelAt(image, 63, 63), row.right) << row.steps;
    }
}

// A masked picture turns transparent where the mask is: the backdrop shows.
TEST_F(KxwxCustomButtonGuiTest, MaskBecomesTransparency)
{
    auto* button = new KxwxBitmapButton(mPanel, kButtonId, wxDefaultSize, ToolsBitmapsFunc(19),
                                        wxNullBitmap, wxNullBitmap, wxNullBitmap);
    const wxImage image = Painted(*button, wxSize(16, 16));
    // The corner belongs to the mask and 4,8 to the drawing, so the test sees both the hole and
    // that the rest is still painted.
    EXPECT_EQ(PixelAt(image, 0, 0), kBackdrop);
    EXPECT_EQ(PixelAt(image, 4, 8), (Rgb{204, 34, 34}));
}

struct LabelCase {
    std::string name;
    std::string label;
    std::string steps;
    Rgb fill;
};

// Without a label even a pressed button paints nothing. With one, the background is grey at rest
// and red while pressed.
const LabelCase kLabelCases[] = {
    {"NoLabelPaintsNothing", "", "", kBackdrop},
    {"NoLabelPressedPaintsNothing", "", "D", kBackdrop},
    {"LabelOnGrey", "Go", "", {128, 128, 128}},
    {"LabelPressedOnRed", "Go", "D", {255, 0, 0}},
};

class CustomButtonLabelTest : public KxwxCustomButtonGuiTest,
                              public testing::WithParamInterface<LabelCase> {};

TEST_P(CustomButtonLabelTest, FillsOnlyWithALabel)
{
    const LabelCase& c = GetParam();
    auto* button = new KxwxCustomButton(mPanel, kButtonId, wxSize(80, 30), c.label, 0);
    EXPECT_EQ(button->GetMinSize(), wxSize(80, 30));
    Drive(*button, c.steps);
    // The pixel is near the lower right corner, away from the short text, so it shows the fill and
    // not a letter.
    EXPECT_EQ(PixelAt(Painted(*button, wxSize(80, 30)), 75, 25), c.fill);
}

INSTANTIATE_TEST_SUITE_P(Table, CustomButtonLabelTest, testing::ValuesIn(kLabelCases),
                         gui::CaseName());

// A picture button's label is centred down (halves rounded up) and starts
// at the left edge; its dark pixels lie within the text's rows.
TEST_F(KxwxCustomButtonGuiTest, PictureButtonLabelIsCentredDown)
{
    // A white picture as large as the button covers the whole bitmap, so every dark pixel found
    // later belongs to the label.
    const Rgb white{255, 255, 255};
    auto* button = new KxwxBitmapButton(mPanel, kButtonId, wxSize(90, 40), Picture(90, 40, white),
                                        wxNullBitmap, wxNullBitmap, wxNullBitmap);
    button->SetLabel("Label");
    wxBitmap bitmap(90, 40, 24);
    wxCoord textWidth = 0;
    wxCoord textHeight = 0;
    {
        wxMemoryDC dc(bitmap);
        button->paintDC(dc);
        // The text is measured on the DC the button has just painted to, after painting, so the
        // extent comes from the font in force there at that point.
        dc.GetTextExtent("Label", &textWidth, &textHeight);
    }
    ASSERT_GT(textHeight, 0);
    ASSERT_LT(textHeight, 40);
    // Both halves are rounded up before subtracting: a text 15 pixels high gives 20 - 8 = 12, so
    // its rows are 12 to 26.
    const int top = (40 + 1) / 2 - (textHeight + 1) / 2;
    const wxImage image = bitmap.ConvertToImage();
    int firstDarkRow = -1;
    int lastDarkRow = -1;
    int firstDarkColumn = 90;
    // Pixels with red below 128 count as dark, which leaves out the faint edges of smoothed
    // letters. The scan runs row by row, so the first hit gives the top row and the latest hit the
    // bottom one.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 90; ++x)
            if (image.GetRed(x, y) < 128) {
                if (firstDarkRow < 0)
                    firstDarkRow = y;
                lastDarkRow = y;
                firstDarkColumn = std::min(firstDarkColumn, x);
            }
    // A label that was not drawn at all stops the test here; the row checks below would be
    // meaningless with -1.
    ASSERT_GE(firstDarkRow, 0);
    EXPECT_GE(firstDarkRow, top);
    EXPECT_LT(lastDarkRow, top + textHeight);
    // Less than 5 rather than 0 leaves room for the blank space a letter may have on its left.
    EXPECT_LT(firstDarkColumn, 5);
}

// ---------------------------------------------------------------- class information

// The control wrapper recognises the controls by their class information:
// every picture button counts as a custom button, the combo box as its own.
TEST_F(KxwxCustomButtonGuiTest, ClassInformationNamesTheFamilies)
{
    const wxClassInfo* info = wxClassInfo::FindClass("KxwxCustomButton");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->IsDynamic());
    EXPECT_TRUE(info->IsKindOf(wxCLASSINFO(wxControl)));
    // Creation by name uses the default constructor. The object has no parent and no native window
    // yet, so it is deleted directly and no frame will free it.
    wxObject* created = wxCreateDynamicObject("KxwxCustomButton");
    EXPECT_NE(wxDynamicCast(created, KxwxCustomButton), nullptr);
    delete created;

    wxWindow* picture = NewPictureButton();
    // The very same class information, not merely a derived one: picture buttons declare none of
    // their own, so code that tests for the base class by this information also finds them.
    EXPECT_EQ(picture->GetClassInfo(), info);
    EXPECT_NE(wxDynamicCast(picture, KxwxCustomButton), nullptr);

    const wxClassInfo* combo = wxClassInfo::FindClass("KxwxComboBox");
    ASSERT_NE(combo, nullptr);
    // The combo box can be recognised by its class information but can't be created by name.
    EXPECT_FALSE(combo->IsDynamic());
    wxWindow* ours = new KxwxComboBox(mPanel, wxID_ANY);
    // A plain owner-drawn combo box is the counterexample: sharing the toolkit base must not make
    // it count as ours. Both boxes are children of the panel and go with the frame.
    wxWindow* plain = new wxOwnerDrawnComboBox(mPanel, wxID_ANY);
    EXPECT_TRUE(ours->IsKindOf(combo));
    EXPECT_NE(wxDynamicCast(ours, KxwxComboBox), nullptr);
    // (wxDynamicCast's compile-time check casts before it tests: ask the
    // class information directly for the negative cases.)
    EXPECT_FALSE(plain->IsKindOf(combo));
    EXPECT_FALSE(plain->IsKindOf(wxCLASSINFO(KxwxCustomButton)));
}

// ---------------------------------------------------------------- parent

struct ForwardCase {
    std::string name;
    int flags;
    wxEventType type;
    bool forwarded;
};

// Leaving and entering have a flag each, while motion and the right button share one. The rows
// without the matching flag set other flags, so they show that one flag does not let another kind
// of event through.
const ForwardCase kForwardCases[] = {
    {"LeaveWithFlag", KxwxCustomButton::kForwardLeave, wxEVT_LEAVE_WINDOW, true},
    {"LeaveWithoutFlag", KxwxCustomButton::kForwardEnter | KxwxCustomButton::kForwardOtherMouse,
     wxEVT_LEAVE_WINDOW, false},
    {"EnterWithFlag", KxwxCustomButton::kForwardEnter, wxEVT_ENTER_WINDOW, true},
    {"MotionWithFlag", KxwxCustomButton::kForwardOtherMouse, wxEVT_MOTION, true},
    {"RightDownWithFlag", KxwxCustomButton::kForwardOtherMouse, wxEVT_RIGHT_DOWN, true},
    {"MotionWithoutFlag", KxwxCustomButton::kForwardLeave, wxEVT_MOTION, false},
    // The left button belongs to the button itself.
    {"LeftDownNeverForwarded", 0x1C00, wxEVT_LEFT_DOWN, false},
};

class CustomButtonForwardTest : public KxwxCustomButtonGuiTest,
                                public testing::WithParamInterface<ForwardCase> {};

TEST_P(CustomButtonForwardTest, ForwardsInParentCoordinates)
{
    const ForwardCase& c = GetParam();
    auto* button = new KxwxCustomButton(mPanel, kButtonId, wxSize(40, 20), "Go", c.flags);
    // The offset makes the two coordinate systems differ: 5,6 in the button has to arrive as 35,26
    // in the panel. At 0,0 a missing conversion would go unnoticed.
    button->Move(30, 20);
    mFrame->Show();
    ASSERT_TRUE(gui::WaitUntil([this] { return mFrame->IsShownOnScreen(); }, 8));
    // Events caused by showing the window are used up before the panel's handler is bound, so they
    // don't count as forwarded ones.
    gui::Pump();

    std::vector<wxPoint> seen;
    // The event type is known at run time only; the tag gives Bind the event class that goes with
    // it, so the lambda can take a wxMouseEvent.
    mPanel->Bind(wxEventTypeTag<wxMouseEvent>(c.type),
                 [&seen](wxMouseEvent& event) { seen.push_back(event.GetPosition()); });
    wxMouseEvent event(c.type);
    event.SetEventObject(button);
    event.m_x = 5;
    event.m_y = 6;
    button->GetEventHandler()->ProcessEvent(event);
    EXPECT_TRUE(seen.empty());  // posted, not sent
    gui::Pump();
    if (c.forwarded) {
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0], wxPoint(35, 26));
    } else {
        EXPECT_TRUE(seen.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CustomButtonForwardTest, testing::ValuesIn(kForwardCases),
                         gui::CaseName());

// Painting a picture button leaves its parent alone, so the paints come to
// rest: after the window has settled, further passes of the event loop
// paint neither the parent nor the button; a state change paints the button
// and again comes to rest.
TEST_F(KxwxCustomButtonGuiTest, PaintingComesToRest)
{
    // A picture button is used because its transparent parts could tempt it into having the parent
    // repaint, which would paint the button again without end.
    KxwxBitmapButton* button = NewPictureButton(wxSize(32, 32));
    button->Move(10, 10);
    int parentPaints = 0;
    int buttonPaints = 0;
    mPanel->Bind(wxEVT_PAINT, [&parentPaints](wxPaintEvent& event) {
        ++parentPaints;
        // Handlers bound this way run before the window's own. Skipping passes the event on to the
        // real painting, so counting does not change what is measured.
        event.Skip();
    });
    button->Bind(wxEVT_PAINT, [&buttonPaints](wxPaintEvent& event) {
        ++buttonPaints;
        event.Skip();
    });
    mFrame->Show();
    ASSERT_TRUE(gui::WaitUntil([&buttonPaints] { return buttonPaints > 0; }, 8));
    // A condition that is never true makes the wait run to its limit, so the event loop keeps
    // turning while the first paints die down.
    gui::WaitUntil([] { return false; }, 2);

    // Takes both counts, lets the event loop run and expects them unchanged. A button and parent
    // that kept repainting each other would raise them.
    const auto settledAfter = [&](const char* what) {
        const int parentBefore = parentPaints;
        const int buttonBefore = buttonPaints;
        gui::WaitUntil([] { return false; }, 3);
        EXPECT_EQ(parentPaints, parentBefore) << what;
        EXPECT_EQ(buttonPaints, buttonBefore) << what;
    };
    settledAfter("shown");

    const int beforeChange = buttonPaints;
    button->SetValue(1);
    // No event loop has run since SetValue, so the paint must have happened inside that call.
    EXPECT_GT(buttonPaints, beforeChange);  // updated at once
    // Paints that follow from the change get time to finish before settledAfter takes its starting
    // counts. Without this wait a late but harmless paint would fail the test.
    gui::WaitUntil([] { return false; }, 1);
    settledAfter("value set");

    Drive(*button, "E");
    gui::WaitUntil([] { return false; }, 1);
    settledAfter("hovered");
}

// ---------------------------------------------------------------- screenshot

TEST_F(KxwxCustomButtonGuiTest, ScreenshotOfTheStates)
{
    mPanel->SetBackgroundColour(wxColour(225, 232, 240));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // The sizer places the button, and the steps then leave it in the state to be shown. Nothing
    // resets that state before the picture is taken.
    const auto add = [&](KxwxCustomButton* button, const char* steps) {
        row->Add(button, 0, wxALL | wxALIGN_CENTER_VERTICAL, 8);
        Drive(*button, steps);
    };
    // Both sides come from `size`, and the icon is handed over in its own size, so the button
    // scales it when the two differ.
    const auto pictureButton = [&](unsigned long icon, int size) {
        wxImage image = ToolsImageFunc(icon);
        return new KxwxBitmapButton(mPanel, wxID_ANY, wxSize(size, size), wxBitmap(image),
                                    wxNullBitmap, wxNullBitmap, wxNullBitmap);
    };
    add(pictureButton(3, 32), "");    // normal
    add(pictureButton(3, 32), "E");   // hover
    add(pictureButton(3, 32), "S");   // selected
    add(pictureButton(3, 32), "X");   // disabled
    add(pictureButton(13, 64), "");   // large, normal
    add(pictureButton(19, 32), "D");  // masked picture, pressed
    auto* labelled =
        new KxwxBitmapButton(mPanel, wxID_ANY, wxSize(72, 32), Picture(72, 32, kNormal),
                             wxNullBitmap, wxNullBitmap, wxNullBitmap);
    labelled->SetLabel("Label");
    add(labelled, "E");  // label centred down, hover
    // The panel takes over the sizer and deletes it later. The frame is fitted to the row
    // afterwards, since the size needed is known only once all buttons have been added.
    mPanel->SetSizer(row);
    mFrame->SetClientSize(row->ComputeFittingClientSize(mPanel));
    mPanel->Layout();
    const wxImage shot = gui::SaveScreenshot(mFrame, "KxwxCustomButton_states");
    // The picture is for looking at: the test fails if none could be made and compares no pixels.
    EXPECT_TRUE(shot.IsOk());
}

}  // namespace
