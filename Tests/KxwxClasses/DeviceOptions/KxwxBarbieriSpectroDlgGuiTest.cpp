// The barbieri set-up wizard as the library drives it: built by the factory,
// configured and shown by messages, its pages walked with the buttons and
// keys, its messages read from the stand-in's transcript.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>
#include <wx/evtloop.h>

#include "GuiHarness.h"
#include "KxLanguage.h"
#include "KxMessageCmd.h"
#include "KxTestCaseName.h"
#include "KxwxBarbieriSpectroDlg.h"
#include "KxwxBarbieri_wdr.h"
#include "KxwxDeviceSelection.h"
#include "KxwxGuiActions.h"
#include "KxwxItem.h"
#include "KxwxLayoutChecks.h"

namespace {

using kxtest::operator<<;

using gui::FromLibrary;
using gui::SentToLibrary;

constexpr int32_t kRefId = 3300;
using Wizard = KxwxDeviceOptionsBarbieriSpectroDlg;

const char* const kCorners = "10\t20\n30\t40\n50\t60\n-1\t-1";

// Option indexes of 4613 for the measure options, and the data2 that says
// the text is a list.
constexpr int32_t kOptionCondition = 5;
constexpr int32_t kOptionAperture = 6;
constexpr int32_t kListFollows = -1;

// The library runs without rules: every message the wizard gets comes from
// the test, and everything sent is the wizard's own.
class KxwxBarbieriSpectroDlgGuiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("KXAPPLIB_RULES", "none", 1);
        gui::RestartLibrary();
    }
    void TearDown() override
    {
        if (mWizard != nullptr)
            mWizard->KxCommObject::Delete();
        gui::DeletePending();
        unsetenv("KXAPPLIB_RULES");
    }

    Wizard* Make(const char* device = kBarbieriSpectroLFP)
    {
        mWizard = dynamic_cast<Wizard*>(NewDeviceOptionsDialog(nullptr, kRefId, device));
        return mWizard;
    }

    void Option(int32_t data, const KxString& text, int32_t data2 = 0)
    {
        FromLibrary(CmdDeviceOption, kRefId, data, data2, text);
    }

    // The library's "show at the first (or last) page": the modal loop is
    // answered once `inside` has looked at and acted in the shown wizard.
    void ShowByLibrary(int32_t lastPage, const std::function<void()>& inside = nullptr)
    {
        gui::ModalAnswers answers;
        answers.Expect([&](wxDialog&) {
            if (inside)
                inside();
            return 0;
        });
        Option(14, KxString(), lastPage);
        EXPECT_TRUE(answers.AllAnswered());
    }

    void Click(int id) { gui::Click(mWizard, id); }

    // A key pressed in the control, which a person reaches first.
    void Key(int id, int keyCode)
    {
        wxWindow* control = mWizard->FindWindow(id);
        ASSERT_NE(control, nullptr) << id;
        std::string report;
        ASSERT_TRUE(KxwxTestActions::Reachable(*control, report)) << id << ": " << report;
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = keyCode;
        event.SetEventObject(control);
        control->ProcessWindowEvent(event);
    }

    std::string Text(int id) { return KxwxItem(mWizard, id).GetText().c_str(); }

    static std::vector<std::string> Sent(int32_t cmd, int32_t data = -100)
    {
        std::vector<std::string> texts;
        for (const gui::Crossing& crossing : SentToLibrary(cmd)) {
            EXPECT_EQ(crossing.target, kRefId);
            if (data == -100 || crossing.data == data)
                texts.push_back(crossing.text);
        }
        return texts;
    }

    Wizard* mWizard = nullptr;
};

TEST_F(KxwxBarbieriSpectroDlgGuiTest, LayoutAsBuiltAndTranslated)
{
    Make();
    ASSERT_NE(mWizard, nullptr);
    for (int id = MDBarbieriCornerFieldsFirst; id <= MDBarbieriCornerFieldsLast; ++id)
        EXPECT_EQ(mWizard->FindWindow(id), nullptr) << id;
    for (int id = MDBarbieriOptionFieldsFirst; id <= MDBarbieriOptionFieldsLast; ++id)
        EXPECT_EQ(mWizard->FindWindow(id), nullptr) << id;
    EXPECT_EQ(mWizard->FindWindow(MDBarbieriPositioningUnused), nullptr);
    for (wxSizer* never : {MDManualPositioningSizer, dTargetPagesSizer, dTargetDimHeightSizer,
                           dTargetColsPerPageSizer, dTargetPatchWidthSizer, dTargetPatchHeightSizer,
                           dTargetGapVerticalSizer})
        EXPECT_EQ(never, nullptr);
    // The toolkit clamps the chart width below its minimum while building.
    EXPECT_EQ(KxwxItem(mWizard, MDBarbieriWidthSpin).GetValue(), 1);
    EXPECT_FALSE(mWizard->FindWindow(MDBarbieriApertureLabel)->IsEnabled());
    EXPECT_FALSE(mWizard->FindWindow(MDBarbieriApertureChsr)->IsEnabled());
    EXPECT_TRUE(mWizard->FindWindow(MDBarbieriCalibrationChsr)->IsEnabled());
    EXPECT_EQ(Text(MDBarbieriStartAutoPosBtn), "Start auto positioning");
    EXPECT_EQ(Text(MDBarbieriGapXLabel), "Horizontal gap (mm)");
    EXPECT_EQ(Text(MDBarbieriMeasCondLabel), "Measurement condition");
    EXPECT_EQ(Text(MDBarbieriApertureLabel), "Aperture size");
    EXPECT_EQ(Text(MDBarbieriRecalibrateBtn), "Recalibrate");
    EXPECT_EQ(Text(MDBarbieriStepLabel), "Step:");
    EXPECT_EQ(Text(MDBarbieriCalibrationLabel), "Calibration Mode");
    EXPECT_EQ(KxwxItem(dTargetOptionsSizer).GetText(), KxString("Chart options"));
    EXPECT_EQ(mWizard->GetTitle(), "Barbieri Setup Wizard");
    for (int hidden : {MDBarbieriStartAutoPosBtn, MDBarbieriHomeBtn, MDBarbieriEndBtn,
                       MDBarbieriHeadUpBtn, MDBarbieriHeadDownBtn, MDBarbieriRecalibrateBtn})
        EXPECT_FALSE(mWizard->FindWindow(hidden)->IsShown()) << hidden;
    EXPECT_TRUE(SentToLibrary(CmdHeadMotion).empty()) << "nothing moves before it is shown";
}

TEST_F(KxwxBarbieriSpectroDlgGuiTest, LfpFirstChartPageWalksThreeCornersThenOptions)
{
    Make();
    Option(0, kCorners);
    Option(12, KxString(), 0);
    ShowByLibrary(0, [&] {
        const KxArray<int>& pages = mWizard->PageList();
        ASSERT_EQ(pages.GetCount(), 4);
        EXPECT_EQ(pages[0], Wizard::kPositioningPage);
        EXPECT_EQ(pages[3], Wizard::kOptionsPage);
        EXPECT_EQ(KxwxItem(mWizard, MDBarbieriBook).GetValue(), Wizard::kPositioningPage);
        EXPECT_EQ(Text(MDBarbieriInfoText),
                  "Please move the measurement head to the top left corner of the chart area.");
        EXPECT_FALSE(mWizard->FindWindow(MDBarbieriBackBtn)->IsEnabled());
        EXPECT_EQ(Text(MDBarbieriNextBtn), "Next");
        gui::SaveScreenshot(mWizard, "BarbieriWizardCorner1");
        // The page change drives the head to corner 1; showing on page 0
        // then lowers it.
        EXPECT_EQ(Sent(CmdHeadMotion), (std::vector<std::string>{"ABS\t10\t20", "HEADDOWN"}));
        Click(MDBarbieriNextBtn);
        EXPECT_EQ(Sent(CmdHeadMotion).back(), "ABS\t30\t40");
        Click(MDBarbieriNextBtn);
        Click(MDBarbieriNextBtn);
        EXPECT_EQ(mWizard->PageIndex(), 3);
        EXPECT_EQ(Text(MDBarbieriNextBtn), "Start");
        EXPECT_EQ(Sent(CmdDeviceOptions).size(), 1u);
        gui::SaveScreenshot(mWizard, "BarbieriWizardOptionsLfp");
    });
}

// Each page as large as what it shows with the navigation row, no larger:
// a corner page keeps no room for the options, nor the options page for the
// corner's pictures.
TEST_F(KxwxBarbieriSpectroDlgGuiTest, EachPageFitsWhatItShows)
{
    Make();
    Option(0, kCorners);
    Option(12, KxString(), 0);
    ShowByLibrary(0, [&] {
        std::vector<wxSize> sizes;
        for (int page = 0; page < mWizard->PageList().GetCount(); ++page) {
            if (page > 0)
                Click(MDBarbieriNextBtn);
            SCOPED_TRACE("page " + std::to_string(page));
            gui::ExpectWholeWindow(mWizard);
            const wxSize needed = mWizard->GetSizer()->GetMinSize();
            const wxSize client = mWizard->GetClientSize();
            EXPECT_EQ(client, needed) << client.x << "x" << client.y << " for a layout of "
                                      << needed.x << "x" << needed.y;
            sizes.push_back(client);
        }
        ASSERT_EQ(sizes.size(), 4u);
        EXPECT_EQ(sizes[0], sizes[1]) << "the corner pages are alike";
        EXPECT_NE(sizes[0], sizes[3]) << "a corner page and the options page";
    });
}

TEST_F(KxwxBarbieriSpectroDlgGuiTest, ShownAtTheLastPageOffersStartAndSendsTheRecordOnce)
{
    Make();
    Option(12, KxString(), 0);
    ShowByLibrary(1, [&] {
        EXPECT_EQ(mWizard->PageIndex(), 3);
        EXPECT_EQ(Text(MDBarbieriNextBtn), "Start");
        EXPECT_EQ(Text(MDBarbieriInfoText), "Please press <Start> to begin the measurement.");
        const std::vector<std::string> records = Sent(CmdDeviceOptions);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0], "1 -1 1 -1 -1 1 -1 -1 1 -1 -1");
        Click(MDBarbieriNextBtn);  // Start
    });
    EXPECT_EQ(Sent(CmdDeviceOptions).size(), 2u);
    EXPECT_EQ(Sent(CmdDeviceMeasuring), std::vector<std::string>{""});
    EXPECT_EQ(SentToLibrary(CmdDeviceMeasuring)[0].data, 1);
}

TEST_F(KxwxBarbieriSpectroDlgGuiTest, CombinedNameIsASpectropad)
{
    Make(kBarbieriSpectroLFPSpectropad);
    Option(12, KxString(), 0);
    ShowByLibrary(0);
    EXPECT_EQ(mWizard->PageList().GetCount(), 1);
    EXPECT_FALSE(mWizard->FindWindow(MDBarbieriAutoPosCheck)->IsShown());
    EXPECT_TRUE(mWizard->FindWindow(MDBarbieriWidthSpin)->IsShown());
    EXPECT_TRUE(mWizard->FindWindow(MDBarbieriGapXSpin)->IsShown());
    EXPECT_FALSE(mWizard->FindWindow(MDBarbieriRowsSpin)->IsShown());
    EXPECT_FALSE(mWizard->FindWindow(MDBarbieriCalibrationChsr)->IsShown());
    EXPECT_TRUE(SentToLibrary(CmdHeadMotion).empty());
    gui::SaveScreenshot(mWizard, "BarbieriWizardOptionsSpectropad");
    mWizard->Show(false);
}

TEST_F(KxwxBarbieriSpectroDlgGuiTest, LaterChartPageShowsTheHintAndOffersRecalibration)
{
    Make();
    Option(13, KxString(), 3);
    EXPECT_EQ(mWizard->PageList().GetCount(), 3);
    const std::string hint = Text(MDBarbieriPageHint);
    EXPECT_NE(hint.find("page 3"), std::string::npos) << hint;
    EXPECT_FALSE(mWizard->FindWindow(MDBarbieriRowsSpin)->IsShown());
    ShowByLibrary(1, [&] {
        EXPECT_TRUE(mWizard->FindWindow(MDBarbieriRecalibrateBtn)->IsShown());
        EXPECT_FALSE(mWizard->FindWindow(MDBarbieriBackBtn)->IsShown());
    });
    gui::SaveScreenshot(mWizard, "BarbieriWizardLaterPage");
    mWizard->Show(false);
}

// The measure options' lists come as codes and are shown by name, each code
// on its own; a selection travels as the entry's index, both ways, whatever
// the codes are.
struct ChoiceCase {
    const char* name;
    int32_t option;
    int choiceId;
    const char* list;
    std::vector<std::string> shown;
};

class BarbieriMeasureChoices : public KxwxBarbieriSpectroDlgGuiTest,
                               public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(BarbieriMeasureChoices, ListsAreNamedAndSelectionsAreIndexes)
{
    const ChoiceCase& c = GetParam();
    Make(c.option == kOptionAperture ? kBarbieriSpectroLFP : kBarbieriSpectropad);
    auto* choice = dynamic_cast<wxChoice*>(mWizard->FindWindow(c.choiceId));
    ASSERT_NE(choice, nullptr);
    Option(c.option, c.list, kListFollows);
    std::vector<std::string> shown;
    for (unsigned i = 0; i < choice->GetCount(); ++i)
        shown.push_back(choice->GetString(i).utf8_string());
    EXPECT_EQ(shown, c.shown);
    const int last = static_cast<int>(c.shown.size()) - 1;
    Option(c.option, std::to_string(last).c_str());
    EXPECT_EQ(choice->GetSelection(), last) << "the index, not the code";
    ShowByLibrary(1, [&] { gui::Choose(mWizard, c.choiceId, 1); });
    EXPECT_EQ(Sent(CmdDeviceOption, c.option), std::vector<std::string>{"1"});
}

INSTANTIATE_TEST_SUITE_P(Table, BarbieriMeasureChoices,
                         ::testing::Values(ChoiceCase{"ConditionCodes",
                                                      kOptionCondition,
                                                      MDBarbieriMeasCondChsr,
                                                      "1 2 3",
                                                      {"M1", "M2", "Custom"}},
                                           ChoiceCase{"ConditionCodeTen",
                                                      kOptionCondition,
                                                      MDBarbieriMeasCondChsr,
                                                      "0 10 2",
                                                      {"M0", "10", "M2"}},
                                           ChoiceCase{"ApertureCodes",
                                                      kOptionAperture,
                                                      MDBarbieriApertureChsr,
                                                      "0 -1 10mm",
                                                      {"Default", "Manual", "10mm"}}),
                         [](const ::testing::TestParamInfo<ChoiceCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(KxwxBarbieriSpectroDlgGuiTest, CalibrationModeTravelsAsFastOrAccurate)
{
    Make();
    KxwxItem calibration(mWizard, MDBarbieriCalibrationChsr);
    Option(7, "999");
    EXPECT_EQ(calibration.GetValue(), 1);
    Option(7, "0");
    EXPECT_EQ(calibration.GetValue(), 0);
    ShowByLibrary(1, [&] { gui::Choose(mWizard, MDBarbieriCalibrationChsr, 1); });
    EXPECT_EQ(Sent(CmdDeviceOption, 7), std::vector<std::string>{"999"});
}

// Leaving a positioning page stores the fields as its corner (when they hold
// numbers) and sends the corners: twice when a corner was stored.
struct CornerCase {
    const char* name;
    const char* libraryCorners;  // null: none sent
    const char* x;
    const char* y;
    std::vector<std::string> sent;
};

class BarbieriCorners : public KxwxBarbieriSpectroDlgGuiTest,
                        public ::testing::WithParamInterface<CornerCase> {};

TEST_P(BarbieriCorners, LeavingTheSecondCorner)
{
    const CornerCase& c = GetParam();
    Make();
    if (c.libraryCorners != nullptr)
        Option(0, c.libraryCorners);
    Option(12, KxString(), 0);
    size_t before = 0;
    ShowByLibrary(0, [&] {
        Option(1, "10 20");
        Click(MDBarbieriNextBtn);  // to corner 2
        KxwxItem(mWizard, MDBarbieriPositionX).ChangeText(c.x, KxString());
        KxwxItem(mWizard, MDBarbieriPositionY).ChangeText(c.y, KxString());
        before = Sent(CmdDeviceOption, 0).size();
        Click(MDBarbieriNextBtn);  // to corner 3
    });
    std::vector<std::string> sent = Sent(CmdDeviceOption, 0);
    sent.erase(sent.begin(), sent.begin() + before);
    EXPECT_EQ(sent, c.sent);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BarbieriCorners,
    ::testing::Values(
        CornerCase{"FromTheLibrary",
                   kCorners,
                   "100",
                   "200",
                   {"10\t20\n100\t200\n50\t60\n-1\t-1", "10\t20\n100\t200\n50\t60\n-1\t-1"}},
        CornerCase{"NoneFromTheLibrary",
                   nullptr,
                   "100",
                   "200",
                   {"10\t20\n100\t200\n-1\t-1\n-1\t-1", "10\t20\n100\t200\n-1\t-1\n-1\t-1"}},
        CornerCase{"EmptyField", kCorners, "", "200", {"10\t20\n30\t40\n50\t60\n-1\t-1"}},
        CornerCase{"MistypedField", kCorners, "1o0", "200", {"10\t20\n30\t40\n50\t60\n-1\t-1"}},
        CornerCase{"NegativePosition", kCorners, "-5", "200", {"10\t20\n30\t40\n50\t60\n-1\t-1"}}),
    gui::CaseName());

TEST_F(KxwxBarbieriSpectroDlgGuiTest, HeadMovesByKeysAndButtonsOnPositioningPagesOnly)
{
    Make();
    Option(12, KxString(), 0);
    size_t before = 0;
    ShowByLibrary(0, [&] {
        KxwxItem(mWizard, MDBarbieriStep20Radio).SetBool(true);
        before = Sent(CmdHeadMotion).size();
        Key(MDBarbieriPositionX, WXK_LEFT);
        Click(MDBarbieriRightBtn);
        Key(MDBarbieriPositionX, WXK_HOME);
        KxwxItem(mWizard, MDBarbieriPositionX).ChangeText("", KxString());
        Key(MDBarbieriPositionX, WXK_TAB);  // an empty field sends no position
        KxwxItem(mWizard, MDBarbieriPositionX).ChangeText("70", KxString());
        KxwxItem(mWizard, MDBarbieriPositionY).ChangeText("80", KxString());
        Key(MDBarbieriPositionY, WXK_TAB);
        Click(MDBarbieriHeadBtn);
        Click(MDBarbieriHeadBtn);
    });
    std::vector<std::string> moves = Sent(CmdHeadMotion);
    moves.erase(moves.begin(), moves.begin() + before);
    // Shown on its first page the wizard lowered the head: the head button
    // lifts it first.
    const std::vector<std::string> expected = {"REL\t20\t0",  "REL\t-20\t0", "HOME",
                                               "ABS\t70\t80", "HEADUP",      "HEADDOWN"};
    EXPECT_EQ(moves, expected);

    Option(2, "1");
    EXPECT_FALSE(mWizard->FindWindow(MDBarbieriLeftBtn)->IsEnabled());
    Option(2, "0");
    EXPECT_TRUE(mWizard->FindWindow(MDBarbieriLeftBtn)->IsEnabled());

    ShowByLibrary(1, [&] {  // the options page
        const size_t onOptions = Sent(CmdHeadMotion).size();
        Key(MDBarbieriRowsSpin, WXK_LEFT);
        EXPECT_EQ(Sent(CmdHeadMotion).size(), onOptions);
    });
}

// A later chart page tells the person what to do with it, in the language of
// the shipped tables.
TEST_F(KxwxBarbieriSpectroDlgGuiTest, ALaterPageAsksToRecalibrateThenStart)
{
    const struct {
        int language;
        const char* begins;
        const char* ends;
        const char* shot;
    } cases[] = {{kKxLanguageEnglish, "Please put page 2 on the measuring table,\rcheck",
                  "Then click <Start> to measure the next page.", "Barbieri-LaterPage-English"},
                 {1, "Bitte legen Sie Seite 2 auf den Messtisch,\rprüfen",
                  "Klicken Sie dann auf <Start>, um die nächste Seite zu messen.",
                  "Barbieri-LaterPage-German"}};
    for (const auto& c : cases) {
        gui::LoadShippedStringTables(c.language);
        Make(kBarbieriSpectropad);
        Option(13, KxString(), 2);
        const std::string hint = Text(MDBarbieriPageHint);
        EXPECT_EQ(hint.substr(0, std::string(c.begins).size()), c.begins) << hint;
        EXPECT_EQ(hint.substr(hint.size() - std::string(c.ends).size()), c.ends) << hint;
        // As the library shows it: the options page, which holds the hint.
        ShowByLibrary(1, [&] { gui::SaveScreenshot(mWizard, c.shot); });
        mWizard->KxCommObject::Delete();
        mWizard = nullptr;
        gui::DeletePending();
    }
    KxLanguage::Delete();
}

TEST_F(KxwxBarbieriSpectroDlgGuiTest, MeasuringStateOffersStop)
{
    Make();
    Option(12, KxString(), 0);
    ShowByLibrary(1, [&] {
        FromLibrary(CmdDeviceMeasuring, kRefId, 1);
        FromLibrary(CmdDeviceMeasuring, kRefId, 1);
        EXPECT_FALSE(mWizard->FindWindow(MDBarbieriBook)->IsEnabled());
        EXPECT_EQ(Text(MDBarbieriNextBtn), "Stop");
        Click(MDBarbieriNextBtn);
    });
    EXPECT_EQ(Sent(CmdDeviceOption, 10).size(), 1u);
    ASSERT_EQ(SentToLibrary(CmdDeviceMeasuring).size(), 1u);
    EXPECT_EQ(SentToLibrary(CmdDeviceMeasuring)[0].data, 0);
    EXPECT_EQ(mWizard->PageMode(), Wizard::kFirstChartPage);
}

// No vetoes the close; Yes lets it through untouched (neither vetoed nor
// passed on), tells the library and leaves closing the wizard to it.
TEST_F(KxwxBarbieriSpectroDlgGuiTest, AbortQuestionInALaterPage)
{
    const struct {
        const char* name;
        int answer;
        size_t aborts;
    } cases[] = {{"No keeps the wizard", wxID_NO, 0}, {"Yes aborts", wxID_YES, 1}};
    for (const auto& c : cases) {
        gui::RestartLibrary();
        Make();
        Option(13, KxString(), 2);
        gui::ModalAnswers answers;
        answers.ExpectMessageBox(c.answer);
        const bool vetoed = !mWizard->Close(false);
        EXPECT_TRUE(answers.AllAnswered()) << c.name;
        EXPECT_EQ(vetoed, c.aborts == 0) << c.name;
        gui::DeletePending();
        EXPECT_TRUE(KxCommObject::IsRegistered(mWizard)) << c.name;
        EXPECT_FALSE(mWizard->IsBeingDeleted()) << c.name;
        EXPECT_EQ(mWizard->PageMode(), Wizard::kLaterChartPage) << c.name;
        EXPECT_EQ(answers.Boxes()[0].caption, "Warning") << c.name;
        EXPECT_EQ(Sent(CmdDeviceOption, 10).size(), c.aborts) << c.name;
        EXPECT_EQ(SentToLibrary(CmdCloseWindow).size(), c.aborts) << c.name;
        mWizard->KxCommObject::Delete();
        mWizard = nullptr;
        gui::DeletePending();
    }
}

// A second delete request arrives while the question of the first is open:
// it asks nothing more, and the wizard lives until the question is over.
TEST_F(KxwxBarbieriSpectroDlgGuiTest, SecondDeleteDuringTheAbortQuestionFreesOnce)
{
    Make();
    Option(13, KxString(), 2);
    Wizard* wizard = mWizard;
    mWizard = nullptr;  // the owner clears its pointer first
    gui::ModalAnswers answers;
    answers.Expect([&](wxDialog&) {
        EXPECT_FALSE(wizard->Close(false));  // the second request
        wizard->KxCommObject::Delete();      // and the owner's release
        EXPECT_TRUE(KxCommObject::IsRegistered(wizard)) << "still alive inside the question";
        return wxID_YES;
    });
    wizard->Close(false);
    EXPECT_EQ(answers.Shown(), 1);
    EXPECT_FALSE(KxCommObject::IsRegistered(wizard));
    gui::Pump();
    gui::DeletePending();
    EXPECT_EQ(SentToLibrary(CmdCloseWindow).size(), 1u);
}

// The owner lets go of the wizard while the question is open, and Yes ends
// it: what runs on after the close (here a yield, as the toolkit's own
// handlers may make) still has the wizard. It is destroyed, as every window
// the library closes, once control is back at the top of the main loop.
TEST_F(KxwxBarbieriSpectroDlgGuiTest, AWizardReleasedInsideTheQuestionOutlivesAYield)
{
    Make();
    Option(13, KxString(), 2);
    Wizard* wizard = mWizard;
    mWizard = nullptr;
    const wxWeakRef<wxWindow> alive(wizard);
    gui::ModalAnswers answers;
    answers.Expect([&](wxDialog&) {
        wizard->KxCommObject::Delete();  // the owner's release
        return wxID_YES;
    });
    wizard->Close(false);
    EXPECT_EQ(answers.Shown(), 1);
    EXPECT_FALSE(KxCommObject::IsRegistered(wizard));
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    ASSERT_NE(loop, nullptr);
    loop->Yield(false);
    ASSERT_TRUE(alive) << "destroyed inside a yield";
    EXPECT_FALSE(wizard->IsShown());
    gui::DeletePending();
    EXPECT_FALSE(alive) << "never destroyed";
}

}  // namespace
