// The graph of the TVI page: the tone value increase of one printing
// channel over the nominal tone value, drawn from the TVI result text of
// message 8201 through the graph pane's recorder, and drawn again from the
// same text whenever the pane's size changes.
#pragma once

#include <wx/colour.h>

#include "KxString.h"
#include "KxTVIGraph.h"
#include "KxwxGraphPane.h"

class KxwxTVIGraphPane : public KxwxGraphPane {
public:
    // No grid of the graph pane: the TVI graph records its own.
    KxwxTVIGraphPane(wxWindow* parent, int id, const wxSize& size, long commId);

    // Replaces the picture with the graph of the text and shows it at once;
    // an empty text leaves text and picture as they are.
    void SetTVIResult(const KxString& text);
    const KxString& GetTVIResult() const { return mTVIResult; }

    // The upper end of the tone-value-increase axis, used by the next
    // SetTVIResult and every later resize.
    void SetMaxTVI(int maxTVI) { mMaxTVI = maxTVI; }
    int GetMaxTVI() const { return mMaxTVI; }

protected:
    void OnSize(wxSizeEvent& event);

private:
    // Records the stored result for the pane's current size and paints it.
    // Returns what the recording met.
    KxTVIGraphOutcome Redraw();

    KxString mTVIResult;
    int mMaxTVI = kKxTVIDefaultMaximum;
};

// The colours of a channel's curve and of the plot behind it (the string
// tables may set them; see KxTVICurveColor).
wxColour GetColorForChannel(const KxString& channel);
wxColour GetBackgroundForChannel(const KxString& channel);
