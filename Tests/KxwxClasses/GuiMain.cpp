// The main program of the window tests (see GuiHarness.h).

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/dcmemory.h>
#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/imagpng.h>
#include <wx/msgdlg.h>
#include <wx/toplevel.h>

#include "GuiHarness.h"
#include "KxAppLib.h"
#include "KxIO/KxFileTestSupport.h"
#include "KxAppLibScenario.h"
#include "KxLanguage.h"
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

bool ParseCrossing(const std::string& raw, Crossing& crossing, bool& ticks)
{
    size_t indent = raw.find_first_not_of(' ');
    if (indent == std::string::npos)
        return false;
    std::string line = raw.substr(indent);
    crossing = Crossing();
    crossing.depth = static_cast<int>(indent / 2);
    if (line.rfind("# ticks ", 0) == 0 || line.rfind("wait ", 0) == 0) {
        ticks = true;
        return false;
    }
    const std::string autoPrefix = "# auto: ";
    if (line.rfind(autoPrefix, 0) == 0) {
        crossing.automatic = true;
        line = line.substr(autoPrefix.size());
    } else if (line[0] == '#') {
        return false;
    }
    std::istringstream fields(line);
    fields >> crossing.verb >> crossing.cmd >> crossing.target >> crossing.data >> crossing.data2;
    if (!fields)
        return false;
    size_t quote = line.find('"');
    if (quote != std::string::npos)
        KxScenarioUnquote(line, quote, crossing.text);
    crossing.ticksBefore = ticks;
    ticks = false;
    return true;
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
    std::vector<Crossing> crossings;
    std::ifstream in(gTranscriptPath);
    std::string line;
    bool ticks = false;
    Crossing crossing;
    while (std::getline(in, line)) {
        if (ParseCrossing(line, crossing, ticks))
            crossings.push_back(crossing);
    }
    return crossings;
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

int ModalAnswers::Enter(wxDialog* dialog)
{
    ++mShown;
    if (mAnswers.empty()) {
        ADD_FAILURE() << "unexpected modal dialog " << Describe(*dialog);
        return wxID_CANCEL;
    }
    Answer answer = std::move(mAnswers.front());
    mAnswers.pop_front();
    return answer(*dialog);
}

void ModalAnswers::Exit(wxDialog*) {}

}  // namespace gui

namespace {

// Every run of the window tests gets a display server of its own, so that
// windows of tests running in parallel neither cover nor repaint each other
// and screenshots show only this run's windows. The server chooses a free
// display number itself (-displayfd), which is safe against parallel starts.
// Without the server program, the tests use the display they were given.
class OwnDisplay {
public:
    OwnDisplay()
    {
        if (std::getenv("ZENTA_GUI_SHARED_DISPLAY") != nullptr)
            return;
        int channel[2];
        if (pipe(channel) != 0)
            return;
        mServer = fork();
        if (mServer == 0) {
            // The server ends with the tests, even when they crash.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(channel[0]);
            const std::string fd = std::to_string(channel[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(channel[1]);
        if (mServer < 0) {
            close(channel[0]);
            return;
        }
        std::string number;
        char c;
        while (read(channel[0], &c, 1) == 1 && c != '\n') number += c;
        close(channel[0]);
        if (number.empty()) {
            Stop();
            return;
        }
        setenv("DISPLAY", (":" + number).c_str(), 1);
    }
    ~OwnDisplay() { Stop(); }

private:
    void Stop()
    {
        if (mServer <= 0)
            return;
        kill(mServer, SIGTERM);
        waitpid(mServer, nullptr, 0);
        mServer = -1;
    }

    pid_t mServer = -1;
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
