/*
 * Works out colours, menu entries, corner points and scroll positions from plain values and leaves
 * the drawing to the caller. Only the marks keep state: applying a text updates a map from patch
 * index to colour, and a lookup there can supply the mark for the frame choice. One table drives
 * both the menu entries and the event numbers their identifiers report.
 */
#include "KxwxPatchMarks.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {

// Runs from 0 to 765, so the tests against 383 and 384 split it at the middle: 384 is light, 383
// dark.
int ChannelSum(const wxColour& colour)
{
    return colour.Red() + colour.Green() + colour.Blue();
}

int Distance(const wxColour& a, const wxColour& b)
{
    return std::abs(a.Red() - b.Red()) + std::abs(a.Green() - b.Green()) +
           std::abs(a.Blue() - b.Blue());
}

// Wraps instead of clamping: 256 gives 0, -1 gives 255.
unsigned char LowByte(long value)
{
    return static_cast<unsigned char>(value & 0xFF);
}

unsigned char Halved(unsigned char c)
{
    return static_cast<unsigned char>(c / 2);
}

unsigned char HalfwayToWhite(unsigned char c)
{
    return static_cast<unsigned char>((c + 255) / 2);
}

bool SameRGB(const wxColour& a, const wxColour& b)
{
    return a.Red() == b.Red() && a.Green() == b.Green() && a.Blue() == b.Blue();
}

}  // namespace

// ---------------------------------------------------------------- frames

wxColour KxSelectionFrameColour(const wxColour& patch)
{
    return ChannelSum(patch) > 383 ? wxColour(0, 0, 0) : wxColour(255, 255, 255);
}

wxColour KxMarkFrameColour(const wxColour& mark, const wxColour& patch)
{
    if (Distance(mark, patch) > 99)
        return wxColour(mark.Red(), mark.Green(), mark.Blue());
    // Either change moves the mark by at least 190 in total, and the patch is at most 99 away, so
    // the frame ends at least 91 from the patch. Mark 200 200 200 becomes 100 100 100; black
    // becomes 127 127 127.
    if (ChannelSum(mark) > 383)
        return wxColour(Halved(mark.Red()), Halved(mark.Green()), Halved(mark.Blue()));
    return wxColour(HalfwayToWhite(mark.Red()), HalfwayToWhite(mark.Green()),
                    HalfwayToWhite(mark.Blue()));
}

wxColour KxPatchFrameColour(const wxColour& patch, bool selected, const wxColour* mark)
{
    if (selected)
        return KxSelectionFrameColour(patch);
    if (mark != nullptr)
        return KxMarkFrameColour(*mark, patch);
    return wxColour(patch.Red(), patch.Green(), patch.Blue());
}

wxColour KxFrameColourLightness(const wxColour& patch, const wxColour& frame)
{
    if (patch == frame)
        return frame;
    return frame.ChangeLightness(ChannelSum(frame) < 384 ? 110 : 90);
}

// ---------------------------------------------------------------- marks

void KxPatchMarks::Apply(const KxString& text)
{
    if (text.isEmpty()) {
        mMarks.clear();
        return;
    }
    long pos = 0;
    auto nextWord = [&]() { return text.ReadString(pos, false, KxString()); };
    // One statement per word: the calls share pos, and as arguments of a single constructor call
    // their order would be unspecified.
    const unsigned char red = LowByte(nextWord().atol());
    const unsigned char green = LowByte(nextWord().atol());
    const unsigned char blue = LowByte(nextWord().atol());
    const wxColour colour(red, green, blue);
    // "255 0 0 3 7" leaves red on 3 and 7 alone. Other colours stay, except where a listed index
    // is overwritten.
    RemoveColour(colour);
    for (KxString word = nextWord(); !word.isEmpty(); word = nextWord())
        mMarks[static_cast<int32_t>(word.atol())] = colour;
}

bool KxPatchMarks::Find(int32_t index, wxColour& colour) const
{
    const auto mark = mMarks.find(index);
    if (mark == mMarks.end())
        return false;
    colour = mark->second;
    return true;
}

void KxPatchMarks::RemoveColour(const wxColour& colour)
{
    // An erased iterator cannot be advanced, so the loop continues from the one erase returns.
    for (auto mark = mMarks.begin(); mark != mMarks.end();)
        mark = SameRGB(mark->second, colour) ? mMarks.erase(mark) : std::next(mark);
}

// ---------------------------------------------------------------- context menu

namespace {

struct MenuItemRule {
    int32_t option;
    int id;
    const char* label;
    int32_t data2;
};

// In menu order.
const MenuItemRule kMenuItems[] = {
    {kPatchMenuEdit, kPatchMenuIdEdit, "Edit...", 3},
    {kPatchMenuAdd, kPatchMenuIdAdd, "Add", 5},
    {kPatchMenuDelete, kPatchMenuIdDelete, "Delete", 4},
    {kPatchMenuCut, kPatchMenuIdCut, "Cut", 6},
    {kPatchMenuCopy, kPatchMenuIdCopy, "Copy", 7},
    {kPatchMenuPaste, kPatchMenuIdPaste, "Paste", 8},
};

}  // namespace

// The enabled bit is not looked at here: options of 0x01 alone give an empty list. Edit and Copy
// with spectral data give Edit, Copy, separator, Spectrum Dialog.
std::vector<KxPatchMenuEntry> KxPatchMenuEntries(int32_t options, bool spectral)
{
    std::vector<KxPatchMenuEntry> entries;
    for (const MenuItemRule& item : kMenuItems) {
        if ((options & item.option) != 0)
            entries.push_back({item.id, item.label});
    }
    if ((options & kPatchMenuEdit) != 0 && spectral) {
        entries.push_back({0, nullptr});
        entries.push_back({kPatchMenuIdSpectrum, "Spectrum Dialog"});
    }
    return entries;
}

int32_t KxPatchMenuData2(int id)
{
    for (const MenuItemRule& item : kMenuItems) {
        if (item.id == id)
            return item.data2;
    }
    return id == kPatchMenuIdSpectrum ? 9 : -1;
}

// ---------------------------------------------------------------- triangles

std::array<wxPoint, 3> KxPatchTriangle(int w, int h, bool lowerRight, bool inner)
{
    if (!lowerRight) {
        if (inner)
            return {wxPoint(1, 1), wxPoint(w - 3, 1), wxPoint(1, h - 3)};
        return {wxPoint(0, 0), wxPoint(w - 1, 0), wxPoint(0, h - 1)};
    }
    // For 20 x 10 both outer halves share the diagonal (19,0) to (0,9), while the inner ones keep
    // clear of it: (17,1) to (1,7) above, (18,2) to (2,8) below.
    if (inner)
        return {wxPoint(w - 2, 2), wxPoint(2, h - 2), wxPoint(w - 2, h - 2)};
    return {wxPoint(w - 1, 0), wxPoint(0, h - 1), wxPoint(w - 1, h - 1)};
}

// ---------------------------------------------------------------- scrolling

int KxScrollLimit(int virtualPixels, int clientPixels, int pixelsPerUnit)
{
    if (pixelsPerUnit <= 0 || virtualPixels <= clientPixels)
        return 0;
    const int64_t excess = static_cast<int64_t>(virtualPixels) - clientPixels;
    // Rounds up so the last partial unit can be reached: 1005 virtual and 400 client pixels at 10
    // per unit give 61, not 60.
    return static_cast<int>((excess + pixelsPerUnit - 1) / pixelsPerUnit);
}

int KxScrollMove(int position, int delta, int virtualPixels, int clientPixels, int pixelsPerUnit)
{
    // Summed in 64 bits so that a large delta is clamped instead of overflowing.
    const int64_t wanted = static_cast<int64_t>(position) + delta;
    const int64_t limit = KxScrollLimit(virtualPixels, clientPixels, pixelsPerUnit);
    return static_cast<int>(std::clamp<int64_t>(wanted, 0, limit));
}

int KxWheelStep(int rotation, int linesPerAction)
{
    // Only the sign of the rotation counts, not its size; zero goes upward.
    return rotation < 0 ? linesPerAction : -linesPerAction;
}
