// The TVI graph without a display: the colours of a printing channel and
// the drawing commands that picture a TVI result text (the measured curve in
// the channel's colour, the optimum, maximum and minimum curves in grey,
// over the nominal tone value from 0 to 100 per cent). The TVI graph pane
// records them at every result and resize; tests read the command text.
#pragma once

#include "KxString.h"
#include "KxGraphCommands.h"

// The upper end of the tone-value-increase axis until the main window sets
// one.
constexpr int kKxTVIDefaultMaximum = 35;

// The curve and background colours of a channel. The string tables may set
// them under the channel name followed by "CurveColor" or "BgColor", as
// "red green blue" (each taken as its low byte); otherwise cyan, magenta
// and yellow have their own and every other channel is black on grey.
KxGraphColor KxTVICurveColor(const KxString& channel);
KxGraphColor KxTVIBackgroundColor(const KxString& channel);

// A maximum above this draws no vertical scale: a tick per unit would be
// millions of commands for a value no tone value increase reaches.
constexpr int kKxTVIScaleLimit = 1000;

// What a recording met that the text or the maximum should not hold.
struct KxTVIGraphOutcome {
    bool drawn = false;         // false for an empty text: nothing changed
    bool truncated = false;     // a count asked for more words than follow
    bool scaleDropped = false;  // the maximum was 0 or less, or above the limit
};

// Replaces the graph's command text with the picture of the TVI result
// `text` for a pane of width x height pixels whose tone-value-increase axis
// ends at maxTVI. The plot frame lies 30 pixels inside the pane; afterwards
// the range is the frame's, so clicks report pixels from the pane's left and
// bottom edges. An empty text changes nothing.
//
// Counts larger than the words that follow stop at the end of the text, and
// a maximum of 0 or less (or above kKxTVIScaleLimit) draws no vertical scale.
// A pair beyond the axes (0 to 100 per cent, 0 to maxTVI) is drawn at the
// frame's edge, its dot too.
KxTVIGraphOutcome KxRecordTVIGraph(KxGraphCommands& graph, const KxString& text, int width,
                                   int height, int maxTVI);

// Says on the debug channel what a recording met, if anything.
void KxReportTVIGraphOutcome(const KxTVIGraphOutcome& outcome, const KxString& text, int maxTVI);
