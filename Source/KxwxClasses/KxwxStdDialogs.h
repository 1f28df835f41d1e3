// Standard dialogs by message: message boxes, questions, file choosers and
// the choice list that the application library asks for (shown by
// KxwxApp::DoStdMessage). The file choosers run through a replaceable
// runner: the desktop's file chooser cannot be answered by a program, so
// tests install their own.
#pragma once

#include <functional>

#include <wx/arrstr.h>
#include <wx/defs.h>
#include <wx/string.h>

#include "KxString.h"

class wxDirDialog;
class wxFileDialog;

// What the user did with a file chooser.
struct KxwxFileChoice {
    int button = wxID_CANCEL;  // wxID_OK when confirmed
    wxArrayString paths;       // in the chooser's order
    int filterIndex = 0;
};

using KxwxFileChooserRunner = std::function<KxwxFileChoice(wxFileDialog& chooser)>;

// Replaces how file choosers are run; an empty runner restores the modal
// run of the chooser itself.
void KxwxSetFileChooserRunner(KxwxFileChooserRunner runner);
// Runs the chooser with the installed runner. It opens in the folder it was
// given, else where the person last chose something, else in the home folder
// (KxwxChooserFolder); a confirmed choice is noted for the next chooser.
KxwxFileChoice KxwxRunFileChooser(wxFileDialog& chooser);
// Shows the chooser itself, modally, as when no runner is installed.
KxwxFileChoice KxwxShowChooser(wxFileDialog& chooser);
// The index of the filter chosen in the chooser; 0 for a chooser without
// filters, of which the toolkit's chooser cannot tell one.
int KxwxChosenFilterIndex(wxFileDialog& chooser);

// The folder a chooser opens in: `named` when it is not empty, else the
// folder of the person's last choice in this run, else the home folder.
KxString KxwxChooserFolder(const KxString& named);
// Notes a chosen file's folder (or a chosen folder) as the last one used.
void KxwxNoteChosen(const KxString& path, bool isFolder);

// What the user did with a folder chooser.
struct KxwxFolderChoice {
    int button = wxID_CANCEL;  // wxID_OK when confirmed
    wxString path;
};

using KxwxFolderChooserRunner = std::function<KxwxFolderChoice(wxDirDialog& chooser)>;

// Replaces how folder choosers are run, as for file choosers.
void KxwxSetFolderChooserRunner(KxwxFolderChooserRunner runner);
// Runs the chooser with the installed runner, starting and noting its
// folder as for file choosers.
KxwxFolderChoice KxwxRunFolderChooser(wxDirDialog& chooser);
// Shows the chooser itself, modally, as when no runner is installed.
KxwxFolderChoice KxwxShowChooser(wxDirDialog& chooser);
