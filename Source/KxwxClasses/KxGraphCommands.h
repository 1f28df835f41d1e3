// The graph pane's drawing-command language without the toolkit: the
// recorder that writes command text, the interpreter that replays it, and
// the abstract canvas the interpreter draws on. The pane paints through a
// canvas on the toolkit; tests and fuzzing use a canvas that records calls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "KxString.h"

struct KxGraphColor {
    uint8_t red = 0, green = 0, blue = 0, alpha = 255;
};

struct KxGraphPoint {
    int x = 0, y = 0;
};

struct KxGraphRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// A numeric weight the toolkit accepts: a multiple of 100 from 100 to 1000.
struct KxGraphFont {
    int pointSize = 10;
    int weight = 400;
};

struct KxGraphExtent {
    double width = 0, height = 0;
};

// Data rectangle: x0, y0 map to the domain's left and bottom, x1, y1 to its
// right and top. All zero for an empty grid range.
struct KxGraphRange {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Pixel positions to which the data range maps.
struct KxGraphDomain {
    int left = 0, bottom = 0, right = 0, top = 0;
};

// What the interpreter asks of a drawing surface. Every coordinate handed
// over is a finite pixel position within the int range.
class KxGraphCanvas {
public:
    virtual ~KxGraphCanvas();
    // Brush, pen and text colour together.
    virtual void SetColor(const KxGraphColor& color) = 0;
    virtual void SetFont(const KxGraphFont& font, const KxGraphColor& textColor) = 0;
    virtual void SetPenWidth(int width) = 0;
    virtual void StrokeLine(const KxGraphPoint& from, const KxGraphPoint& to) = 0;
    virtual void StrokeRectangle(const KxGraphRect& rect) = 0;
    // Filled with the brush, outlined with the pen.
    virtual void DrawRectangle(const KxGraphRect& rect) = 0;
    virtual void DrawEllipse(const KxGraphRect& rect) = 0;
    // Closed, filled by the odd-even rule.
    virtual void DrawPolygon(const std::vector<KxGraphPoint>& points) = 0;
    virtual KxGraphExtent GetTextExtent(const std::string& text) = 0;
    // Asked in place of the extent when only the height counts.
    virtual double GetTextHeight(const std::string& text) { return GetTextExtent(text).height; }
    // Upper left corner at `at`, rotated counter-clockwise by `angle` radians.
    virtual void DrawText(const std::string& text, const KxGraphPoint& at, double angle) = 0;
    // Restricts drawing further to the rectangle.
    virtual void Clip(const KxGraphRect& rect) = 0;
    virtual void ResetClip() = 0;
};

// The state one replay works on. Each paint starts it afresh from the
// pane's initial state, so a text always paints the same picture.
struct KxGraphReplay {
    KxGraphRange range{0, 0, 1, 1};
    KxGraphRange gridRange;
    KxGraphDomain domain;
    int width = 0, height = 0;  // of the pane
    double currentX = 0, currentY = 0;
    KxGraphColor brush;
    KxGraphColor drawColor;
    KxGraphColor background{255, 255, 255, 255};
    int penWidth = 1;
    KxGraphFont font;
    bool grid = true;
    double pointRadius = 2;
    int horizontalAlign = 0;
    int verticalAlign = 3;
    int rotation = 0;
};

// Font weight of the language (90 normal, 91 light, 92 bold) as a weight the
// toolkit accepts; any other value is clamped to 100..1000 and rounded to
// the nearest hundred.
int KxGraphFontWeight(long value);

// Pixel position of a data coordinate on one axis (truncated toward zero,
// clamped to the int range); false when it is not finite.
bool KxGraphToPixel(double value, double data0, double data1, int pixel0, int pixel1, int& pixel);

// A canvas on the toolkit's drawing backend, which holds coordinates in a
// fixed-point format that wraps beyond about 8.4 million pixels, first
// brings what it draws within these limits. Whatever they cut away lies
// millions of pixels outside any pane.
constexpr int kGraphCoordinateLimit = 1 << 22;
constexpr int kGraphPenWidthLimit = 1 << 20;

struct KxGraphPointF {
    double x = 0, y = 0;
};

// The part of the segment inside the square of +-kGraphCoordinateLimit;
// false when none of it is.
bool KxGraphLimitSegment(KxGraphPointF& from, KxGraphPointF& to);
// The polygon cut to that square; inside it, a point lies within the result
// by the odd-even rule exactly when it lies within the polygon. Empty when
// nothing of it is inside.
std::vector<KxGraphPointF> KxGraphLimitPolygon(const std::vector<KxGraphPoint>& points);
// The rectangle with its edges moved into that square; a negative width or
// height keeps its sign.
KxGraphRect KxGraphLimitRect(const KxGraphRect& rect);
bool KxGraphWithinLimit(const KxGraphPoint& point);

class KxGraphCommands {
public:
    KxGraphCommands(int width, int height);
    virtual ~KxGraphCommands();

    // Recorder: each appends a blank and its entry to the command text.
    // GraphCmd returns true when the text asks for an immediate repaint.
    bool GraphCmd(const KxString& text);
    void Clear();
    void SetRange(double x0, double y0, double x1, double y1);
    void Move(double x, double y);
    void LineTo(double x, double y);
    void Point(double x, double y);
    void Fill(double x0, double y0, double x1, double y1);
    void Text(const KxString& text, double x, double y);
    void SetColor(int r, int g, int b);
    void SetDomain(int left, int bottom, int right, int top, int mode);
    void Clip(int x0, int y0, int x1, int y1);
    void Unclip();
    void SetAlign(int horizontal, int vertical);
    void SetRotate(int degrees);

    const KxString& GetCommands() const { return mCommands; }
    KxGraphRange GetRange() const { return mRange; }
    KxGraphDomain GetDomain() const { return mDomain; }
    bool GetGridFlag() const { return mGrid; }
    void SetGridFlag(bool on) { mGrid = on; }

    // Domain update for a pane of this size.
    void DoSize(int width, int height);
    // The click text "x y" in data units for a pixel of the pane; false
    // when the pixel lies outside it.
    bool ClickText(int px, int py, KxString& text) const;
    // Clear and replay the whole command text for a pane of this size.
    void Paint(KxGraphCanvas& canvas, int width, int height);

protected:
    virtual void GDrawBackground(KxGraphCanvas& canvas, KxGraphReplay& state);
    virtual void GDrawGrid(KxGraphCanvas& canvas, KxGraphReplay& state);
    void GSetColor(KxGraphCanvas& canvas, KxGraphReplay& state, const KxGraphColor& color);
    // Strokes a line between two data points and leaves the current point
    // at its end.
    void StrokeData(KxGraphCanvas& canvas, KxGraphReplay& state, double xa, double ya, double xb,
                    double yb);

private:
    friend class KxGraphPlayback;  // the handlers of the command words

    void Record(const KxString& entry);
    void ClearPicture(KxGraphCanvas& canvas, KxGraphReplay& state);
    void Playback(KxGraphCanvas& canvas, KxGraphReplay& state);
    void GridLines(KxGraphCanvas& canvas, KxGraphReplay& state, bool vertical, double from,
                   double to, double step, double across0, double across1);

    KxString mCommands;
    KxGraphRange mRange{0, 0, 1, 1};       // live: clicks convert with it
    KxGraphRange mPaintRange{0, 0, 1, 1};  // set by the recorder only
    KxGraphRange mGridRange;
    KxGraphDomain mDomain;
    int mRightMargin = 0, mBottomMargin = 0;  // domain mode 2
    int mDomainMode = 0;
    int mWidth = 0, mHeight = 0;
    bool mGrid = true;
    int mHorizontalAlign = 0;
    int mVerticalAlign = 3;
    int mRotation = 0;
};
