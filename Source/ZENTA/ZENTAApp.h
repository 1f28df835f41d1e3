// The program's application object. It loads the application library and the
// string tables, connects the user interface to the library and then lets
// the library drive the start: on its messages it creates the hidden main
// window and the splash window, and on the start message it reports
// "started" (or runs the command line) and shows the main window. At exit it
// disconnects and unloads the library.
#pragma once

#include <memory>
#include <vector>

#include <wx/weakref.h>

#include "KxString.h"
#include "KxwxApp.h"
#include "KxwxTEPODlg.h"

class ZENTAApp : public KxwxApp {
public:
    ZENTAApp();
    ~ZENTAApp() override;

    bool OnInit() override;
    int OnExit() override;
    void DoMessage(const KxMessage& message) override;
    bool CmdLn(wxWindow* mainWindow) override;
    // A run that the command line ended without a window fails when an error
    // box was shown since the command line ran: nobody saw it, so the
    // script that started the program is told.
    int OnRun() override;

    // The program's arguments as given (the command-line run reads these).
    const std::vector<KxString>& Arguments() const { return mArguments; }

private:
    class ErrorBoxCounter;

    void CreateMainWindow(const KxMessage& message);
    void ShowSplash(const KxMessage& message);
    void Start();
    void ShowMainWindow();
    void LogStartup() const;

    KxString mAppName;
    KxString mCmdLine;  // the joined arguments, once the command-line run has read them
    std::vector<KxString> mArguments;
    // Where the program was started, before start-up changes the working
    // directory: relative paths on the command line mean it.
    KxString mStartFolder;
    // The toolkit owns the window; the user may close it before the library
    // speaks again.
    wxWeakRef<KxwxTEPODlg> mMainWindow;
    // The command line runs once, however often the library sends the start
    // message: its options would act twice and "started" come twice.
    bool mCommandLineRun = false;
    // From then on a main window that the library makes is shown at once.
    bool mMainWindowShown = false;
    std::unique_ptr<ErrorBoxCounter> mErrorBoxes;
    // Set when the command line ends the program: the error boxes until then.
    int mErrorBoxesBeforeCmdLn = -1;
};
