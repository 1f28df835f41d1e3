// The pictures of the PSO dialogs, drawn in code at every call: the small
// icons (layout editor buttons, navigation, the start dialog's plus sign
// and gear), the status indicators, the start dialog's large buttons; and
// the background colour of the PSO grids. The images need no display; the
// bitmaps do.
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/image.h>

// Icons: 0 plus, 1 minus, 2 double arrow right, 3 double arrow left,
// 4 arrow left, 5 arrow right, 6 arrow down, 7 floppy disk, 8 arrow down,
// 9 arrow up (16 x 15, transparent background); 10 gear wheel, 11 crossed
// tools (20 x 20 with alpha). Any other index: the invalid image.
wxImage PSOSheetLayoutImage(unsigned long index);
wxBitmap PSOSheetLayoutBitmapFunc(unsigned long index);

// Indicators: 0 pale check mark (job not complete), 1 black check mark
// (complete), 2 ring with four ticks (wedge data incomplete), 3 blank.
wxImage PSOIndicatorImage(unsigned long index);
wxBitmap PSOIndicatorBitmapFunc(unsigned long index);

// The start dialog's 64 x 64 buttons: 0 new job, 1 report, 2 continue.
wxImage PSOButtonImage(unsigned long index);
wxBitmap PSOButtonBitmapFunc(unsigned long index);

// The grid background: the string-table setting
// "PSOJobTableBackgroundColour" (default opaque white), read at each call.
wxColour GetBGColour();
