// Sizer flags as the layouts were designed for them: the toolkit we build on
// rejects flags that have no effect where they are used (an alignment along
// a box's own direction, an alignment beside wxEXPAND), which older toolkit
// versions silently ignored. The layouts keep their designed flags and add
// items through these helpers, which drop exactly the ignored ones, so each
// item is placed as it always was.
#pragma once

#include <wx/sizer.h>

// The flags of an item added to the sizer, less those the item never obeyed:
// in a box sizer the alignment along the box (the proportion decides there),
// and with wxEXPAND the alignment across it; in a grid sizer wxEXPAND fills
// the cell, so every alignment beside it goes.
int PATEffectiveSizerFlags(const wxSizer& sizer, int flags);

// Adds a window, a sizer or a spacer with its effective flags.
template <class Item>
wxSizerItem* PATAdd(wxSizer* sizer, Item* item, int proportion, int flags, int border)
{
    return sizer->Add(item, proportion, PATEffectiveSizerFlags(*sizer, flags), border);
}
wxSizerItem* PATAddSpacer(wxSizer* sizer, int width, int height, int proportion, int flags,
                          int border);
