// The Measure page's instrument status as a table of status sequences: the
// Connect button's label, the status text and picture, which controls are
// usable, and the measurement's completion after each sequence.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "KxDeviceStatusRules.h"
#include "KxMessageCmd.h"
#include "KxTEPOIds.h"
#include "KxTestCaseName.h"

namespace {

using kxtest::operator<<;

// One status message: the command (1000, 4602 or 10711) and its data.
using Status = std::pair<int32_t, int32_t>;

// Wraps a status number as a CmdDeviceStatus message, so that the tables can list bare statuses. A
// message with another command is written as a plain pair, as in the InfoMessageCarriesAStatusToo
// row.
Status Device(int32_t status)
{
    return {CmdDeviceStatus, status};
}

Status Calibration(int32_t done)
{
    return {CmdCalibrationState, done};
}

// What the page shows after a sequence: the last change of each control.
struct PageView {
    // The marker text tells a control that no status changed from one that was set to an empty
    // text. The ChangePageTouchesNothing row relies on it for both texts.
    std::string connectLabel = "untouched";
    std::string statusText = "untouched";
    long picture = -1;
    // An int holds three states where a bool holds two: -1 for no change, 0 for disabled and 1 for
    // enabled.
    int modesEnabled = -1;  // -1 untouched
    int connectEnabled = -1;
    bool fieldsCleared = false;
    bool optionsReleased = false;
    bool completed = false;
    KxMeasureTextChange measureText = KxMeasureTextChange::kKeep;
};

// Plays the messages in order and folds their changes into one view. The flags belong to the
// caller and carry over from step to step: after Calibration(1) the next connected status gives
// "Ready to measure" and usable modes, where without it the text is "Connected" and the modes are
// disabled.
PageView ShowStatuses(const std::vector<Status>& sequence, KxDeviceFlags& flags)
{
    PageView view;
    for (const Status& status : sequence) {
        const KxDeviceStatusChange change = KxDeviceStatusStep(flags, status.first, status.second);
        // A change without a value leaves what an earlier status set, so the view ends with the
        // last value given for the control, not with whatever the last message said.
        if (change.connectLabel)
            view.connectLabel = change.connectLabel->text;
        if (change.statusText)
            view.statusText = change.statusText->text;
        if (change.statusPicture)
            view.picture = static_cast<long>(*change.statusPicture);
        // This asks whether the change says something about the modes, not whether it enables
        // them: a change to false enters the branch too and turns -1 into 0, as the NotFound row
        // expects.
        if (change.modesEnabled)
            view.modesEnabled = *change.modesEnabled;
        if (change.connectEnabled)
            view.connectEnabled = *change.connectEnabled;
        // These two latch: once a status in the sequence has asked for it, a later status that
        // does not ask leaves it true.
        view.fieldsCleared = view.fieldsCleared || change.clearInstrumentFields;
        view.optionsReleased = view.optionsReleased || change.releaseOptionsDialog;
        // Completion moves only when a status sets or resets it. The reset is applied second, so a
        // change that carried both would end as not completed.
        if (change.completed)
            view.completed = true;
        if (change.resetCompleted)
            view.completed = false;
        // Unlike the fields above, this one is overwritten at each step, kKeep included, so it
        // tells the change of the last message alone.
        view.measureText = change.measureText;
    }
    return view;
}

// A row is filled by position, and its last three values are plain numbers that would compile in a
// swapped order too: picture, modes, Connect button. A -1 there means that the sequence must leave
// the control alone.
struct SequenceCase {
    const char* name;
    std::vector<Status> sequence;
    const char* connectLabel;
    const char* statusText;
    long picture;
    int modesEnabled;
    int connectEnabled;
};

class KxDeviceStatusSequenceTest : public testing::TestWithParam<SequenceCase> {};

TEST_P(KxDeviceStatusSequenceTest, LabelTextPictureAndUsableControls)
{
    const SequenceCase& c = GetParam();
    // New flags for each row, so that a calibration in one sequence cannot make the next one ready
    // to measure.
    KxDeviceFlags flags;
    const PageView view = ShowStatuses(c.sequence, flags);
    EXPECT_EQ(view.connectLabel, c.connectLabel);
    EXPECT_EQ(view.statusText, c.statusText);
    EXPECT_EQ(view.picture, c.picture);
    EXPECT_EQ(view.modesEnabled, c.modesEnabled);
    EXPECT_EQ(view.connectEnabled, c.connectEnabled);
}

constexpr long kTick = kPATBitmapLargeGreenTick;
constexpr long kProhibited = kPATBitmapNotConnected;

// The two ways of losing the instrument differ in the last column: kKxDeviceNotFound disables the
// Connect button (0), while kKxDeviceNotConnected leaves it as it was (-1). Both set its label
// back to "Connect" and disable the modes.
const SequenceCase kSequences[] = {
    {"ConnectedBeforeCalibration",
     {Device(kKxDeviceConnected)},
     "Disconnect",
     "Connected",
     kTick,
     0,
     -1},
    {"CalibratedThenConnected",
     {Calibration(1), Device(kKxDeviceConnected)},
     "Disconnect",
     "Ready to measure",
     kTick,
     1,
     -1},
    {"StatusCalibratedThenConnected",
     {Device(kKxDeviceCalibrated), Device(kKxDeviceConnected)},
     "Disconnect",
     "Ready to measure",
     kTick,
     1,
     -1},
    // Calibration alone enables nothing; the next "connected" does.
    {"CalibrationAfterConnecting",
     {Device(kKxDeviceConnected), Calibration(1)},
     "Disconnect",
     "Connected",
     kTick,
     0,
     -1},
    {"ConnectedAgainAfterCalibration",
     {Device(kKxDeviceConnected), Calibration(1), Device(kKxDeviceConnected)},
     "Disconnect",
     "Ready to measure",
     kTick,
     1,
     -1},
    {"CalibrationWithdrawn",
     {Calibration(1), Calibration(0), Device(kKxDeviceConnected)},
     "Disconnect",
     "Connected",
     kTick,
     0,
     -1},
    {"NotFound",
     {Calibration(1), Device(kKxDeviceConnected), Device(kKxDeviceNotFound)},
     "Connect",
     "Not found",
     kProhibited,
     0,
     0},
    {"Disconnected",
     {Calibration(1), Device(kKxDeviceConnected), Device(kKxDeviceNotConnected)},
     "Connect",
     "Not connected",
     kProhibited,
     0,
     -1},
    // A disconnected instrument is not calibrated any more.
    {"ReconnectedAfterDisconnecting",
     {Calibration(1), Device(kKxDeviceConnected), Device(kKxDeviceNotConnected),
      Device(kKxDeviceConnected)},
     "Disconnect",
     "Connected",
     kTick,
     0,
     -1},
    {"Attached", {Device(kKxDeviceAttached)}, "untouched", "Device attached", -1, -1, 1},
    {"InfoMessageCarriesAStatusToo",
     {{CmdInfoMessage, kKxDeviceConnected}},
     "Disconnect",
     "Connected",
     kTick,
     0,
     -1},
    {"ChangePageTouchesNothing",
     {Device(kKxDeviceChangePage)},
     "untouched",
     "untouched",
     -1,
     -1,
     -1},
};

INSTANTIATE_TEST_SUITE_P(Sequences, KxDeviceStatusSequenceTest, testing::ValuesIn(kSequences),
                         [](const testing::TestParamInfo<SequenceCase>& info) {
                             // The row's name becomes part of the test's name, so it must be
                             // unique within the table and made of letters, digits and
                             // underscores.
                             return std::string(info.param.name);
                         });

struct CompletionCase {
    const char* name;
    std::vector<int32_t> statuses;
    bool completed;
};

class KxDeviceCompletionTest : public testing::TestWithParam<CompletionCase> {};

TEST_P(KxDeviceCompletionTest, CompletionFollowsTheStatuses)
{
    KxDeviceFlags flags;
    std::vector<Status> sequence;
    for (int32_t status : GetParam().statuses) sequence.push_back(Device(status));
    EXPECT_EQ(ShowStatuses(sequence, flags).completed, GetParam().completed);
}

// KeptThenTwoResets, step by step: the kept measurement sets completed to true, the first reset
// leaves it true, and the second one makes it false.
const CompletionCase kCompletions[] = {
    {"Measured", {kKxDeviceMeasured}, true},
    {"MeasuredThenReset", {kKxDeviceMeasured, kKxDeviceMeasureReset}, false},
    // 406 lets the next reset pass; the one after it counts.
    {"KeptSurvivesOneReset", {kKxDeviceMeasuredKept, kKxDeviceMeasureReset}, true},
    {"KeptThenTwoResets",
     {kKxDeviceMeasuredKept, kKxDeviceMeasureReset, kKxDeviceMeasureReset},
     false},
    {"ResetWithTextEndsTheKeeping",
     {kKxDeviceMeasuredKept, kKxDeviceMeasureResetText, kKxDeviceMeasureResetText},
     false},
};

INSTANTIATE_TEST_SUITE_P(Completions, KxDeviceCompletionTest, testing::ValuesIn(kCompletions),
                         [](const testing::TestParamInfo<CompletionCase>& info) {
                             return std::string(info.param.name);
                         });

// The steps share their flags. The first reset follows a kept measurement and so leaves the
// completion standing, yet it must disable the summary just as the second one does.
TEST(KxDeviceStatusTest, ResetsAlwaysDisableTheSummary)
{
    KxDeviceFlags flags;
    KxDeviceStatusStep(flags, CmdDeviceStatus, kKxDeviceMeasuredKept);
    EXPECT_TRUE(KxDeviceStatusStep(flags, CmdDeviceStatus, kKxDeviceMeasureReset).disableSummary);
    EXPECT_TRUE(KxDeviceStatusStep(flags, CmdDeviceStatus, kKxDeviceMeasureReset).disableSummary);
    EXPECT_FALSE(KxDeviceStatusStep(flags, CmdDeviceStatus, kKxDeviceMeasured).disableSummary);
}

TEST(KxDeviceStatusTest, MeasuredChartTextByStatus)
{
    const std::pair<int32_t, KxMeasureTextChange> cases[] = {
        {kKxDeviceKeepText, KxMeasureTextChange::kKeep},
        {kKxDeviceMeasureReset, KxMeasureTextChange::kKeep},
        {kKxDeviceNotConnected, KxMeasureTextChange::kClear},
        {kKxDeviceMeasuredKept, KxMeasureTextChange::kShowMessage},
        {kKxDeviceMeasureResetText, KxMeasureTextChange::kShowMessage},
        {kKxDeviceNotFound, KxMeasureTextChange::kShowMessage},
        {kKxDeviceConnected, KxMeasureTextChange::kShowMessage},
        {kKxDeviceChangePage, KxMeasureTextChange::kKeep},
    };
    for (const auto& [status, expected] : cases) {
        // Declared inside the loop, so that a row tests its status from the starting state and the
        // result does not depend on the order of the rows.
        KxDeviceFlags flags;
        EXPECT_EQ(KxDeviceStatusStep(flags, CmdDeviceStatus, status).measureText, expected)
            << status;
    }
}

// Both statuses release the options dialog, but of the two just kKxDeviceNotFound clears the
// instrument's fields. The second step runs on the flags the first one left, so its false also
// shows that the clearing does not carry over.
TEST(KxDeviceStatusTest, LosingTheInstrumentClearsItsFieldsOrItsText)
{
    KxDeviceFlags flags;
    const KxDeviceStatusChange lost = KxDeviceStatusStep(flags, CmdDeviceStatus, kKxDeviceNotFound);
    EXPECT_TRUE(lost.clearInstrumentFields);
    EXPECT_TRUE(lost.releaseOptionsDialog);
    const KxDeviceStatusChange off =
        KxDeviceStatusStep(flags, CmdDeviceStatus, kKxDeviceNotConnected);
    EXPECT_FALSE(off.clearInstrumentFields);
    EXPECT_TRUE(off.releaseOptionsDialog);
}

}  // namespace
