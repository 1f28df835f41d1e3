// The yardstick of the start-up benchmark: a bare toolkit frame, started as
// the program is started, that shows itself, paints once, says so on
// standard output and ends.

#include <cstdio>

#include <wx/app.h>
#include <wx/frame.h>

class BareFrameApp : public wxApp {
public:
    bool OnInit() override
    {
        auto* frame =
            new wxFrame(nullptr, wxID_ANY, "Bare frame", wxDefaultPosition, wxSize(800, 600));
        frame->Refresh(true);
        frame->Show(true);
        frame->Update();
        Yield(true);
        std::printf("painted\n");
        std::fflush(stdout);
        CallAfter([frame] { frame->Destroy(); });
        return true;
    }
};

wxIMPLEMENT_APP(BareFrameApp);
