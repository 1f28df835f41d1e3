/*
 * Starts wxWidgets at most once per process, on the first call, and gives later callers that same
 * outcome.
 */
#include "BenchDisplay.h"

#include <cstdio>
#include <cstdlib>

#include <wx/app.h>
#include <wx/init.h>

namespace {

// A failed toolkit check is printed, never shown in a message box.
void PrintAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                 const wxString& msg)
{
    std::fprintf(
        stderr, "wxWidgets assertion: %s:%d %s: %s %s\n", static_cast<const char*>(file.utf8_str()),
        line, static_cast<const char*>(func.utf8_str()), static_cast<const char*>(cond.utf8_str()),
        static_cast<const char*>(msg.utf8_str()));
}

bool StartToolkit()
{
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY counts as none; returning here leaves no wxApp behind.
    if (display == nullptr || *display == '\0')
        return false;
    // Set before wxEntryStart, so that checks failing during start-up are printed too.
    wxSetAssertHandler(&PrintAssert);
    wxApp::SetInstance(new wxApp());
    static char name[] = "zenta_bench";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    return wxEntryStart(argc, argv);
}

}  // namespace

bool BenchDisplayReady()
{
    // A failed start is remembered as well: setting DISPLAY afterwards brings no second attempt.
    static const bool ready = StartToolkit();
    return ready;
}
