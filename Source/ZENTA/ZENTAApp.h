// The program's application object. It loads the application library and the
// string tables, connects the user interface to the library and then lets
// the library drive the start: on its messages it creates the hidden main
// window and the splash window, and on the start message it reports
// "started" (or runs the command line) and shows the main window. At exit it
// disconnects and unloads the library.
#pragma once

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
    // Counts the library's error boxes, then shows them as the framework does.
    void DoStdMessage(const KxMessage& request, wxWindow* parent) override;
    // A run that the command line ended without a window fails when the
    // library sent an error box since the command line ran.
    int OnRun() override;

    // The program's arguments, relative paths made absolute against the
    // folder the program was started in (the command-line run reads these).
    const std::vector<KxString>& Arguments() const { return mArguments; }

private:
    void CreateMainWindow(const KxMessage& message);
    void ShowSplash(const KxMessage& message);
    void Start();
    void LogStartup() const;

    KxString mAppName;
    KxString mCmdLine;  // the joined arguments, once the command-line run has read them
    std::vector<KxString> mArguments;
    // The toolkit owns the window; the user may close it before the library
    // speaks again.
    wxWeakRef<KxwxTEPODlg> mMainWindow;
    int mErrorBoxes = 0;
    // Set when the command line ends the program: the error boxes until then.
    int mErrorBoxesBeforeCmdLn = -1;
};
