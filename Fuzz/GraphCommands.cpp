// The drawing-command interpreter on a canvas that checks what it is asked
// to draw: every replay ends, its work stays bounded by the text, every
// coordinate is a finite pixel position within the int range, and lines,
// polygons and rectangles cut to the drawing backend's limits stay within
// them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCanvas.h"
#include "KxGraphCommands.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    KxGraphCommands pane(640, 480);
    pane.GraphCmd(KxString(text.c_str()));
    kxfuzz::CheckingCanvas canvas;
    pane.Paint(canvas, 640, 480);
    // A clear draws at most a few hundred grid lines; any other word draws
    // at most one thing per word or polygon point.
    kxfuzz::Require(canvas.work <= 1000 + 500 * (size + 1));
    return 0;
}
