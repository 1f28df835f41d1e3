// Where a top-level window goes on the screen, worked out without a display:
// rectangles are KxRect with the right and bottom edges one past the last
// pixel (left + width, top + height), as the monitor list gives them.
#ifndef KXWINDOWPLACEMENT_H
#define KXWINDOWPLACEMENT_H

#include "KxRect.h"

// The window moved (and, when it is larger, cut to the area's size) so that
// it lies wholly inside the area: a window that already does stays where it
// is; one that sticks out is moved in by as little as it takes, and one too
// large for the area keeps the area's top left corner.
KxRect KxFitIntoArea(const KxRect& window, const KxRect& area);

// The window centred over its parent, then fitted into the area.
KxRect KxCentreOver(const KxRect& window, const KxRect& parent, const KxRect& area);

#endif
