// The main program of the window tests (see GuiHarness.h).

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/dcmemory.h>
#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/imagpng.h>
#include <wx/msgdlg.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include "GuiHarness.h"
#include "KxAppLib.h"
#include "KxIO/KxFileTestSupport.h"
#include "KxLanguage.h"
#include "KxTestDisplay.h"
#include "KxwxTools.h"

namespace gui {

namespace {

using kxtest::WriteFile;

const char* const kApplicationName = "ZENTA window tests";

std::string gScenarioPath;
std::string gTranscriptPath;
bool gStartupFailed = false;
int gLastResult = 1;  // of the test run; the application is gone by the end

// A wxWidgets assertion fails the test that caused it.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    if (testing::UnitTest::GetInstance()->current_test_info() == nullptr) {
        std::fprintf(stderr, "wxWidgets assertion outside a test: %s:%d %s: %s %s\n",
                     static_cast<const char*>(file.utf8_str()), line,
                     static_cast<const char*>(func.utf8_str()),
                     static_cast<const char*>(cond.utf8_str()),
                     static_cast<const char*>(msg.utf8_str()));
        gStartupFailed = true;
        return;
    }
    ADD_FAILURE_AT(static_cast<const char*>(file.utf8_str()), line)
        << "wxWidgets assertion in " << func.utf8_str() << ": " << cond.utf8_str() << " "
        << msg.utf8_str();
}

// The scenario, the transcript and the test strings; removed at the end.
const kxtest::TempFolder& WorkFolder()
{
    static const kxtest::TempFolder folder;
    return folder;
}

// The library is found as the program finds it: relative to the
// executable's folder, which becomes the working directory.
bool LoadLibrary()
{
    if (chdir(ZENTA_BUNDLE_BIN_DIR) != 0)
        return false;
    return KxLoadAPP(kKxAppLibPath) != nullptr;
}

std::string Describe(wxDialog& dialog)
{
    std::string text = wxString(dialog.GetClassInfo()->GetClassName()).utf8_str().data();
    if (auto* box = dynamic_cast<wxMessageDialog*>(&dialog))
        text += ": " + std::string(box->GetMessage().utf8_str().data());
    return text;
}

}  // namespace

// ---------------------------------------------------------------- application

bool TestApp::OnInit()
{
    gScenarioPath = WorkFolder() / "test.scenario";
    gTranscriptPath = WorkFolder() / "transcript.txt";
    WriteFile(gScenarioPath, "# nothing from the library unless a test asks\n");
    setenv("KXAPPLIB_SCENARIO", gScenarioPath.c_str(), 1);
    setenv("KXAPPLIB_TRANSCRIPT", gTranscriptPath.c_str(), 1);
    if (!LoadLibrary()) {
        std::fprintf(stderr, "The stand-in application library could not be loaded\n");
        return false;
    }
    InitLanguage();
    SetUICommFunc(&KxwxCommFunc);
    AppInit(kApplicationName);
    KxwxApp::OnInit();
    CallAfter(&TestApp::RunTests);
    return true;
}

void TestApp::RunTests()
{
    mTestResult = RUN_ALL_TESTS();
    gLastResult = mTestResult;
    mFinishing = true;
    ExitMainLoop();
}

int TestApp::OnExit()
{
    SetUICommFunc(nullptr);
    AppDeInit();
    KxUnLoadAPP();
    return KxwxApp::OnExit();
}

void TestApp::OnTimer(wxTimerEvent& event)
{
    ++mTimerEvents;
    mLastTickMessages.clear();
    mInTimer = true;
    KxwxApp::OnTimer(event);
    mInTimer = false;
}

int TestApp::CallApp(const KxMessage& message)
{
    if (mInTimer)
        mLastTickMessages.push_back(message);
    if (message.GetCmd() == 0 && mInTimer)
        ++mTicksSent;
    return KxwxApp::CallApp(message);
}

void TestApp::ExitMainLoop()
{
    if (mFinishing)
        KxwxApp::ExitMainLoop();
    else
        ++mQuitRequests;
}

TestApp& App()
{
    return static_cast<TestApp&>(*KxwxApp::Instance());
}

// ---------------------------------------------------------------- library

void RestartLibrary(const std::string& scenario)
{
    WriteFile(gScenarioPath, scenario.empty() ? "# empty\n" : scenario);
    AppInit(kApplicationName);
}

int FromLibrary(int32_t cmd, int32_t target, int32_t data, int32_t data2, const KxString& text)
{
    return CallUI(cmd, data2, text.c_str(), data, target);
}

std::vector<Crossing> Transcript()
{
    std::ifstream in(gTranscriptPath);
    std::stringstream text;
    text << in.rdbuf();
    return kxtest::ParseTranscript(text.str());
}

std::vector<Crossing> SentToLibrary(int32_t cmd)
{
    std::vector<Crossing> found;
    for (const Crossing& crossing : Transcript()) {
        if (crossing.verb == "expect" && crossing.cmd == cmd)
            found.push_back(crossing);
    }
    return found;
}

std::vector<Crossing> SentByLibrary(int32_t cmd)
{
    std::vector<Crossing> found;
    for (const Crossing& crossing : Transcript()) {
        if (crossing.verb != "expect" && crossing.cmd == cmd)
            found.push_back(crossing);
    }
    return found;
}

std::string BundleRecord(const char* name)
{
    std::ifstream in(std::string(ZENTA_BUNDLE_BIN_DIR) + "/../Frameworks/KxAppLibRecords/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// ---------------------------------------------------------------- waiting

void Pump()
{
    wxTheApp->ProcessPendingEvents();
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (loop != nullptr)
        loop->Yield(false);
}

bool WaitUntil(const std::function<bool()>& condition, int ticks)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline =
        Clock::now() + std::chrono::milliseconds(ticks * KxwxApp::kIdlePeriodMs);
    while (!condition()) {
        if (Clock::now() >= deadline)
            return false;
        wxEventLoopBase* loop = wxEventLoopBase::GetActive();
        if (loop != nullptr)
            loop->DispatchTimeout(10);
        Pump();
    }
    return true;
}

void DeletePending()
{
    Pump();
    wxTheApp->ProcessIdle();
}

// ---------------------------------------------------------------- screenshots

wxImage SaveScreenshot(wxWindow* window, const std::string& name)
{
    wxTopLevelWindow* top = wxDynamicCast(wxGetTopLevelParent(window), wxTopLevelWindow);
    if (top == nullptr)
        return wxImage();
    // A window on screen is not shown again: its own showing steps (a
    // request to the library, a head lowered) are not a person's looking.
    if (!top->IsShown())
        top->Show();
    top->Raise();
    top->Refresh();
    top->Update();
    // The window manager of the display maps the window asynchronously.
    WaitUntil([top] { return top->IsShownOnScreen(); }, 4);
    Pump();
    // Read from the window itself: after a read from the whole screen the
    // display draws no window created later. What the window draws is its
    // client area (a frame's menu bar is a window of its own), so that is
    // the picture's size.
    const wxRect area(wxPoint(0, 0), top->GetClientSize());
    wxBitmap bitmap(area.GetSize());
    {
        wxWindowDC window(top);
        wxMemoryDC memory(bitmap);
        memory.Blit(0, 0, area.width, area.height, &window, 0, 0);
    }
    wxImage picture = bitmap.ConvertToImage();
    const char* folder = ZENTA_SCREENSHOT_DIR;
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    if (picture.IsOk())
        picture.SaveFile(wxString::FromUTF8(std::string(folder) + "/" + name + ".png"),
                         wxBITMAP_TYPE_PNG);
    return picture;
}

// ---------------------------------------------------------------- strings

void LoadTestStrings()
{
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    const char* const keys[] = {"question", "notice", "label", "choice"};
    std::string table;
    for (const char* key : keys) {
        table += std::string("gui-test-") + key + " =\n{\n\teng = translated-" + key + "\n}\n";
    }
    // List fills translate the lines that begin with "$", "$" and all.
    table += "$gui-test-item =\n{\n\teng = translated-item\n}\n";
    const std::string path = WorkFolder() / "GuiTestStrings-UTF8.txt";
    WriteFile(path, table);
    KxLanguage::Instance()->LoadStringsFile(path.c_str(), true);
}

void LoadShippedStringTables(int language)
{
    KxLanguage::Delete();
    KxLanguage* strings = KxLanguage::Instance();
    const std::string folder = std::string(ZENTA_BUNDLE_BIN_DIR) + "/../Resources/";
    for (const char* table :
         {"KxStrings-UTF8.txt", "KxStringsX-UTF8.txt", "ZENTA-Strings-UTF8.txt"})
        strings->LoadStringsFile((folder + table).c_str(), true);
    strings->SetLanguage(language);
    strings->SetEncoding(kKxEncodingUTF8);
}

// ---------------------------------------------------------------- modal dialogs

ModalAnswers::ModalAnswers()
{
    Register();
}

ModalAnswers::~ModalAnswers()
{
    Unregister();
    for (size_t i = 0; i < mAnswers.size(); ++i)
        ADD_FAILURE() << "an expected modal dialog was not shown";
}

void ModalAnswers::ExpectMessageBox(int button)
{
    Expect([this, button](wxDialog& dialog) {
        auto* box = dynamic_cast<wxMessageDialog*>(&dialog);
        if (box == nullptr) {
            ADD_FAILURE() << "a message box was expected, not " << Describe(dialog);
            return static_cast<int>(wxID_CANCEL);
        }
        Box seen;
        seen.message = box->GetMessage().utf8_str().data();
        seen.caption = box->GetCaption().utf8_str().data();
        seen.style = box->GetMessageDialogStyle();
        seen.parent = box->GetParent();
        seen.timersBlocked = gBlockTimers;
        mBoxes.push_back(seen);
        return button;
    });
}

void ModalAnswers::ExpectRun(std::function<void(wxDialog& dialog)> prepare)
{
    mAnswers.push_back({[prepare = std::move(prepare)](wxDialog& dialog) {
                            if (prepare)
                                prepare(dialog);
                            return static_cast<int>(wxID_NONE);
                        },
                        true});
}

int ModalAnswers::Enter(wxDialog* dialog)
{
    ++mShown;
    if (mAnswers.empty()) {
        ADD_FAILURE() << "unexpected modal dialog " << Describe(*dialog);
        return wxID_CANCEL;
    }
    Expected next = std::move(mAnswers.front());
    mAnswers.pop_front();
    // The system's own dialogs (message boxes, choosers, printing) hold no
    // controls of ours: they are answered without their window.
    const bool ownWindow = !dialog->GetChildren().IsEmpty();
    if (next.runs || !ownWindow)
        return next.answer(*dialog);
    // Shown and hidden as the modal run would (the dialog's own showing
    // included), so that the answer meets it as a person does.
    wxWeakRef<wxDialog> alive(dialog);
    dialog->Show(true);
    // The display reports the window mapped later: a report handled after
    // the hiding below would mark the window shown again. A round trip to
    // the display (asking where the pointer is) brings the report in now.
    wxGetMousePosition();
    Pump();
    const int result = next.answer(*dialog);
    if (alive)
        dialog->Show(false);
    if (result != wxID_NONE)
        return result;
    ADD_FAILURE() << "a dialog that runs for real is expected with ExpectRun";
    return wxID_CANCEL;
}

void ModalAnswers::Exit(wxDialog*) {}

}  // namespace gui

namespace {

// Every run of the window tests gets a display server of its own (unless
// told to share the one it was given); without the server program, the
// tests use the display they were given.
class OwnDisplay {
public:
    OwnDisplay()
    {
        if (std::getenv("ZENTA_GUI_SHARED_DISPLAY") != nullptr)
            return;
        mServer = std::make_unique<kxtest::DisplayServer>();
        if (!mServer->Name().empty())
            setenv("DISPLAY", mServer->Name().c_str(), 1);
    }

private:
    std::unique_ptr<kxtest::DisplayServer> mServer;
};

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display.
    if (testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    const OwnDisplay display;
    wxSetAssertHandler(&gui::FailOnAssert);
    auto* app = new gui::TestApp();
    wxApp::SetInstance(app);
    wxEntry(argc, argv);  // deletes the application
    return gui::gStartupFailed ? 1 : gui::gLastResult;
}
