// The rules of the interactive patch charts that need no display: frame
// colours of selected and marked patches, the marks the library names, the
// entries of the context menu, the triangles of a comparison patch and the
// scroll arithmetic of the mouse wheel.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <wx/colour.h>
#include <wx/gdicmn.h>

#include "KxFrameworkIds.h"
#include "KxString.h"

// ---------------------------------------------------------------- frames

// Frame of the selected patch: black on a light patch (red + green + blue
// above 383), white on a dark one.
wxColour KxSelectionFrameColour(const wxColour& patch);
// A mark's frame: the mark colour, unless it lies within 99 (sum of channel
// distances) of the patch; then a light mark is halved and a dark one
// brightened halfway to white, so that it stands out.
wxColour KxMarkFrameColour(const wxColour& mark, const wxColour& patch);
// The frame of one patch: the selection wins over a mark (null: none);
// a patch neither selected nor marked is framed in its own colour.
wxColour KxPatchFrameColour(const wxColour& patch, bool selected, const wxColour* mark);
// The second frame of frame style 1: the frame unchanged when it equals the
// patch, else 10 % toward white for a dark frame (sum below 384) and 10 %
// toward black for a light one.
wxColour KxFrameColourLightness(const wxColour& patch, const wxColour& frame);

// ---------------------------------------------------------------- marks

// Coloured frames around patches, keyed by patch index.
class KxPatchMarks {
public:
    // A marks text: blank-separated words, red, green and blue first (decimal,
    // low 8 bits; missing or non-numeric words read as 0), then patch
    // indexes. Every mark of that colour is removed, then each index gets the
    // colour. An empty text removes all marks.
    void Apply(const KxString& text);
    // The mark colour of a patch; false when the patch has none.
    bool Find(int32_t index, wxColour& colour) const;

private:
    void RemoveColour(const wxColour& colour);

    // By patch index: a text of many indexes and a chart of many patches
    // each look their patches up in constant time.
    std::unordered_map<int32_t, wxColour> mMarks;
};

// ---------------------------------------------------------------- context menu

// Option bits of the context menu.
enum KxPatchMenuOption : int32_t {
    kPatchMenuEnabled = 0x01,
    kPatchMenuEdit = 0x02,
    kPatchMenuAdd = 0x04,
    kPatchMenuDelete = 0x08,
    kPatchMenuCut = 0x10,
    kPatchMenuCopy = 0x20,
    kPatchMenuPaste = 0x40,
};

// The entries' menu identifiers are in KxFrameworkIds.h.

// One entry of the menu; a separator has identifier 0 and no label.
struct KxPatchMenuEntry {
    int id;
    const char* label;  // English, also the translation key
};

// The entries for these options, in menu order. The spectrum entry (after a
// separator) needs the Edit option and spectral data.
std::vector<KxPatchMenuEntry> KxPatchMenuEntries(int32_t options, bool spectral);
// data2 of the patch event a menu identifier reports (3 to 9), or -1 for an
// identifier that is not one of the entries.
int32_t KxPatchMenuData2(int id);

// ---------------------------------------------------------------- triangles

// The corners of one half of a patch of w by h pixels, relative to its
// top-left corner: the upper-left half (measured colour) or the lower-right
// one (comparison colour); `inner` gives the second frame of frame style 1.
std::array<wxPoint, 3> KxPatchTriangle(int w, int h, bool lowerRight, bool inner);

// ---------------------------------------------------------------- scrolling

// The furthest scroll position, in scroll units, of one direction: the
// first position at which the end of the virtual extent is in view. 0 when
// the direction does not scroll (0 pixels per unit) or everything fits.
int KxScrollLimit(int virtualPixels, int clientPixels, int pixelsPerUnit);
// A scroll position moved by `delta` units and kept within 0 .. the limit.
int KxScrollMove(int position, int delta, int virtualPixels, int clientPixels, int pixelsPerUnit);
// The wheel's vertical step in lines: downward (positive) for a negative
// rotation, upward otherwise.
int KxWheelStep(int rotation, int linesPerAction);
