/*
 * Places a window by splitting rectangles into a horizontal and a vertical span, working on each
 * axis alone and joining the results; centring runs first, so the final fit can shift the window
 * off centre.
 */
#include "KxWindowPlacement.h"

#include <algorithm>

namespace {

struct Span {
    int start;
    int length;
};

// One axis of KxFitIntoArea.
Span FitSpan(Span window, Span area)
{
    // A window at 1800 of length 400 in an area from 0 to 1920 gets lastStart 1520 and moves
    // there. The outer max wins when the two limits conflict, and a negative length becomes 0.
    const int length = std::max(0, std::min(window.length, area.length));
    const int lastStart = area.start + area.length - length;
    return {std::max(area.start, std::min(window.start, lastStart)), length};
}

KxRect FromSpans(Span across, Span down)
{
    return KxRect(across.start, down.start, across.start + across.length, down.start + down.length);
}

Span Across(const KxRect& r)
{
    return {r.Left(), r.Right() - r.Left()};
}

Span Down(const KxRect& r)
{
    return {r.Top(), r.Bottom() - r.Top()};
}

Span CentreSpan(Span window, Span parent)
{
    // A window longer than its parent starts before it: 300 over a parent at 100 of length 200
    // gives 50.
    return {parent.start + (parent.length - window.length) / 2, window.length};
}

}  // namespace

KxRect KxFitIntoArea(const KxRect& window, const KxRect& area)
{
    return FromSpans(FitSpan(Across(window), Across(area)), FitSpan(Down(window), Down(area)));
}

KxRect KxCentreOver(const KxRect& window, const KxRect& parent, const KxRect& area)
{
    const KxRect centred = FromSpans(CentreSpan(Across(window), Across(parent)),
                                     CentreSpan(Down(window), Down(parent)));
    return KxFitIntoArea(centred, area);
}
