#include "KxwxTVIGraphPane.h"

namespace {

wxColour ToColour(const KxGraphColor& color)
{
    return wxColour(color.red, color.green, color.blue, color.alpha);
}

}  // namespace

KxwxTVIGraphPane::KxwxTVIGraphPane(wxWindow* parent, int id, const wxSize& size, long commId)
    : KxwxGraphPane(parent, id, size, commId)
{
    GetGraph().SetGridFlag(false);
    // Beside the graph pane's own resize handling, which the handler lets
    // run: the graph is recorded again for the new size and painted.
    Bind(wxEVT_SIZE, &KxwxTVIGraphPane::OnSize, this);
}

KxTVIGraphOutcome KxwxTVIGraphPane::Redraw()
{
    const wxSize size = GetClientSize();
    const KxTVIGraphOutcome outcome =
        KxRecordTVIGraph(GetGraph(), mTVIResult, size.GetWidth(), size.GetHeight(), mMaxTVI);
    if (outcome.drawn)
        Draw();
    return outcome;
}

void KxwxTVIGraphPane::SetTVIResult(const KxString& text)
{
    if (text.isEmpty())
        return;
    mTVIResult = text;
    KxReportTVIGraphOutcome(Redraw(), mTVIResult, mMaxTVI);
}

void KxwxTVIGraphPane::OnSize(wxSizeEvent& event)
{
    // What the text holds wrong was said when it arrived.
    Redraw();
    event.Skip();
}

wxColour GetColorForChannel(const KxString& channel)
{
    return ToColour(KxTVICurveColor(channel));
}

wxColour GetBackgroundForChannel(const KxString& channel)
{
    return ToColour(KxTVIBackgroundColor(channel));
}
