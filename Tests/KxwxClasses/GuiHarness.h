// The harness of the window tests: a test application derived from KxwxApp
// that runs every test on the GUI thread inside the toolkit's main loop,
// with the stand-in application library loaded through the bridge. Tests
// talk to the library as the program does, read what crossed from its
// transcript, answer modal dialogs through the toolkit's modal-dialog hook
// and wait by condition, never by a fixed time.
#pragma once

#include <cctype>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/modalhook.h>

#include "KxCommObject.h"
#include "KxTestTranscript.h"
#include "KxwxApp.h"

namespace gui {

class TestApp : public KxwxApp {
public:
    bool OnInit() override;
    int OnExit() override;
    void OnTimer(wxTimerEvent& event) override;
    int CallApp(const KxMessage& message) override;
    // A quit asked for by a message is only counted: the tests go on.
    void ExitMainLoop() override;

    int TimerEvents() const { return mTimerEvents; }
    int TicksSent() const { return mTicksSent; }
    int QuitRequests() const { return mQuitRequests; }
    // What the last timer event sent to the library.
    const std::vector<KxMessage>& LastTickMessages() const { return mLastTickMessages; }

    int TestResult() const { return mTestResult; }

private:
    void RunTests();

    int mTimerEvents = 0;
    int mTicksSent = 0;
    int mQuitRequests = 0;
    bool mInTimer = false;
    bool mFinishing = false;
    int mTestResult = 1;
    std::vector<KxMessage> mLastTickMessages;
};

TestApp& App();

// ---------------------------------------------------------------- library

// Starts the library afresh (settings from its records) with the scenario
// text, and a new transcript.
void RestartLibrary(const std::string& scenario = std::string());
// Calls the user interface as the library does (the bridge's forwarder).
int FromLibrary(int32_t cmd, int32_t target, int32_t data = 0, int32_t data2 = 0,
                const KxString& text = KxString());

// One crossing of the transcript.
using kxtest::Crossing;
std::vector<Crossing> Transcript();
// The crossings sent to the library with this command.
std::vector<Crossing> SentToLibrary(int32_t cmd);
// The crossings the library sent with this command.
std::vector<Crossing> SentByLibrary(int32_t cmd);

// A record of the stand-in library, as the bundle holds it.
std::string BundleRecord(const char* name);

// ---------------------------------------------------------------- waiting

// Lets the event loop run until the condition holds or `ticks` idle periods
// have gone by; whether the condition held.
bool WaitUntil(const std::function<bool()>& condition, int ticks = 20);
// Handles what is pending now, without waiting.
void Pump();
// Lets the toolkit delete the windows whose destruction it deferred.
void DeletePending();

// ---------------------------------------------------------------- strings

// Loads (once) a string table whose keys begin with "gui-test-" (one with
// "$gui-test-"); each translates to its key with that prefix replaced by
// "translated-".
void LoadTestStrings();

// Replaces the strings by the bundle's three string tables, loaded in the
// order the program loads them, in the language given (a KxLanguage id),
// texts in UTF-8.
void LoadShippedStringTables(int language);

// ---------------------------------------------------------------- screenshots

// Shows the top-level window, lets it paint, and saves what the screen shows
// of it as <name>.png in the screenshot folder of the build, for a person to
// look at. Returns the picture (invalid when the screen could not be read).
wxImage SaveScreenshot(wxWindow* window, const std::string& name);

// ---------------------------------------------------------------- test names

// A parameterised test's name from its case's name: the letters and digits
// kept, anything else made '_'.
struct CaseName {
    template <class Param>
    std::string operator()(const testing::TestParamInfo<Param>& info) const
    {
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    }
};

// ---------------------------------------------------------------- modal dialogs

// Answers every modal dialog in the order the test expects them. An answer
// acts on the dialog as a person does and returns the dialog's result; the
// dialog is on screen meanwhile, as its modal run would show it, so that the
// answer reaches only what a person could. A dialog expected to run for real
// gets no result: what acts on it acts from inside its loop. A modal dialog
// that nobody expects fails the test and is cancelled.
class ModalAnswers : public wxModalDialogHook {
public:
    using Answer = std::function<int(wxDialog& dialog)>;

    ModalAnswers();
    ~ModalAnswers() override;

    void Expect(Answer answer) { mAnswers.push_back({std::move(answer), false}); }
    // The dialog runs for real; `prepare` (if any) sees it before it shows,
    // to set up what acts on it inside its loop. The system's own dialogs,
    // which the hook cannot show, may also be let run by an answer that
    // returns wxID_NONE.
    void ExpectRun(std::function<void(wxDialog& dialog)> prepare = nullptr);
    // Answers a message box with a button and records it.
    void ExpectMessageBox(int button);

    struct Box {
        std::string message;
        std::string caption;
        long style = 0;
        wxWindow* parent = nullptr;
        bool timersBlocked = false;
    };
    const std::vector<Box>& Boxes() const { return mBoxes; }
    int Shown() const { return mShown; }
    bool AllAnswered() const { return mAnswers.empty(); }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    struct Expected {
        Answer answer;
        bool runs;  // the dialog runs for real
    };

    std::deque<Expected> mAnswers;
    std::vector<Box> mBoxes;
    int mShown = 0;
};

}  // namespace gui
