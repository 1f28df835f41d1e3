// The PSO dialogs as the library's 8120 makes them, and what a person does
// in them: shared by the PSO window tests.
#pragma once

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <wx/weakref.h>

#include "GuiHarness.h"
#include "KxLanguage.h"
#include "KxMessageCmd.h"
#include "KxTestLibraryIds.h"
#include "KxwxGuiActions.h"
#include "KxwxPSOAnalysisDialogs.h"
#include "KxwxTEPODlg.h"

namespace gui {
namespace pso {

// The person's actions, as every window test has them, also by these names.
using gui::Check;
using gui::Checked;
using gui::Choose;
using gui::Click;
using gui::ClickCell;
using gui::Enabled;
using gui::Sent;
using gui::Spin;
using gui::Text;
using gui::Type;
using kxtest::kMainWindow;

// What the library asks the main window to show with CmdPSODialogs (its
// data; a number from 0 up makes the dialogs for that target instead). The
// sheet layout editor and the job processing dialog read data2: 1 shows the
// editor's layout selection, or shows the job dialog (0 closes it).
enum ePSOShowRequest : int32_t {
    kPSOShowSheetLayout = -1,
    kPSOShowJobProcessing = -3,
    kPSOShowStart = -4,
    kPSOShowReport = -5,
};
constexpr int32_t kPSOShowYes = 1;

// The main window and its PSO dialogs as the library's 8120 makes them,
// the stand-in library answering with the named rules ("none" for none).
class PSOWindowsFixture : public testing::Test {
public:
    static constexpr int32_t kPSOId = 200;

protected:
    explicit PSOWindowsFixture(const char* rules) : mRules(rules) {}

    void SetUp() override
    {
        setenv("KXAPPLIB_RULES", mRules.c_str(), 1);
        RestartLibrary();
        KxLanguage::Delete();
        KxLanguage::Instance()->SetEncoding(kKxEncodingUTF8);
        mMain = new KxwxTEPODlg(nullptr, kMainWindow);
        FromLibrary(CmdPSODialogs, kMainWindow, kPSOId);
        for (wxWindow* child : mMain->GetChildren()) {
            if (auto* start = dynamic_cast<KxwxPSOStartDialog*>(child))
                mStart = start;
            if (auto* report = dynamic_cast<KxwxPSOReportDialog*>(child))
                mReport = report;
            if (auto* layouts = dynamic_cast<KxwxPSOSheetLayoutDialog*>(child))
                mLayouts = layouts;
            if (auto* jobs = dynamic_cast<KxwxPSOJobProcessingDialog*>(child))
                mJobs = jobs;
        }
        ASSERT_NE(mStart, nullptr);
        ASSERT_NE(mReport, nullptr);
        ASSERT_NE(mLayouts, nullptr);
        ASSERT_NE(mJobs, nullptr);
    }
    void TearDown() override
    {
        // Unless the library closed it, and it went already.
        if (mMain)
            mMain->Destroy();
        DeletePending();
        KxLanguage::Delete();
        unsetenv("KXAPPLIB_RULES");
        RestartLibrary();
    }

    // The library shows a PSO dialog, as a person then meets it.
    static void ShowDialog(ePSOShowRequest request, int32_t yes = 0)
    {
        FromLibrary(CmdPSODialogs, kMainWindow, request, yes);
    }

    // A message from the library to the PSO dialogs.
    static void Send(int32_t cmd, int32_t data = 0, int32_t data2 = 0,
                     const KxString& text = KxString())
    {
        FromLibrary(cmd, kPSOId, data, data2, text);
    }

    std::string mRules;
    wxWeakRef<KxwxTEPODlg> mMain;
    KxwxPSOStartDialog* mStart = nullptr;
    KxwxPSOReportDialog* mReport = nullptr;
    KxwxPSOSheetLayoutDialog* mLayouts = nullptr;
    KxwxPSOJobProcessingDialog* mJobs = nullptr;
};

}  // namespace pso
}  // namespace gui
