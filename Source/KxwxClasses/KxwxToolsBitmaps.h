// The framework's small tool icons (colour-space icons and a few signs),
// addressed by index. Every picture is drawn by this file's own code.
#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>

// The icon of the index as a new bitmap; the null bitmap for any other index.
wxBitmap ToolsBitmapsFunc(unsigned long index);

// The same picture as an image, needing no display; an invalid image for any
// other index.
wxImage ToolsImageFunc(unsigned long index);
