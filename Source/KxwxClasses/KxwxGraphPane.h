// A drawing pane that keeps a text of drawing commands and replays all of
// it at every paint, through a canvas on the toolkit's graphics context.
// Command text arrives from the recorder operations and with message 4331;
// a left-button press is reported to the library as message 4332.
#pragma once

#include <map>
#include <string>

#include <wx/bitmap.h>
#include <wx/graphics.h>
#include <wx/font.h>
#include <wx/window.h>

#include "KxCommObject.h"
#include "KxGraphCommands.h"

// Paints the interpreter's calls on a graphics context. Lines, fills and
// dots are drawn without antialiasing, text with it.
//
// Every line is stroked on its own: a path of joined segments would not
// cover the same pixels (at a sharp bend its stroke fills a pixel inside the
// angle that neither segment covers), and overlaps of translucent segments
// blend. Pen, brush and font reach the context only when something is drawn
// with them, and text extents are kept for the paint. A line of printable
// ASCII text is as high as its font's line, whatever its characters: its
// height is measured once per font.
//
// Geometry is first brought within the backend's coordinate limits (see
// kGraphCoordinateLimit): lines and polygons are cut, rectangles and the
// boxes of dots moved to the limits, pens kept below kGraphPenWidthLimit,
// and text anchored beyond them is left out.
class KxwxGraphCanvas : public KxGraphCanvas {
public:
    KxwxGraphCanvas(wxGraphicsContext& gc, const wxFont& font);

    void SetColor(const KxGraphColor& color) override;
    void SetFont(const KxGraphFont& font, const KxGraphColor& textColor) override;
    void SetPenWidth(int width) override;
    void StrokeLine(const KxGraphPoint& from, const KxGraphPoint& to) override;
    void StrokeRectangle(const KxGraphRect& rect) override;
    void DrawRectangle(const KxGraphRect& rect) override;
    void DrawEllipse(const KxGraphRect& rect) override;
    void DrawPolygon(const std::vector<KxGraphPoint>& points) override;
    KxGraphExtent GetTextExtent(const std::string& text) override;
    double GetTextHeight(const std::string& text) override;
    void DrawText(const std::string& text, const KxGraphPoint& at, double angle) override;
    void Clip(const KxGraphRect& rect) override;
    void ResetClip() override;

private:
    void ApplyPen();
    void ApplyBrush();
    void ApplyFont();

    wxGraphicsContext& mGC;
    wxFont mFont;
    KxGraphFont mFontSpec;
    KxGraphColor mColor;
    KxGraphColor mTextColor;
    int mPenWidth = 1;
    bool mPenApplied = false;
    bool mBrushApplied = false;
    bool mFontApplied = false;
    std::map<std::string, KxGraphExtent> mExtents;       // by font and text
    std::map<std::pair<int, int>, double> mLineHeights;  // by size and weight
};

class KxwxGraphPane : public wxWindow, public KxCommObject {
public:
    KxwxGraphPane(wxWindow* parent, int id, const wxSize& size, long commId);

    // 4331 for target 0 or this pane: the text goes to GraphCmd.
    void DoMessage(const KxMessage& message) override;

    // Recorder operations: they append to the command text; GraphCmd("show")
    // and Draw repaint at once.
    void GraphCmd(const KxString& text);
    void Clear() { mGraph.Clear(); }
    void Draw();
    void SetRange(double x0, double y0, double x1, double y1) { mGraph.SetRange(x0, y0, x1, y1); }
    void Move(double x, double y) { mGraph.Move(x, y); }
    void LineTo(double x, double y) { mGraph.LineTo(x, y); }
    void Point(double x, double y) { mGraph.Point(x, y); }
    void Fill(double x0, double y0, double x1, double y1) { mGraph.Fill(x0, y0, x1, y1); }
    void Text(const KxString& text, double x, double y) { mGraph.Text(text, x, y); }
    void SetColor(int r, int g, int b) { mGraph.SetColor(r, g, b); }
    void SetDomain(int left, int bottom, int right, int top, int mode);
    void Clip(int x0, int y0, int x1, int y1) { mGraph.Clip(x0, y0, x1, y1); }
    void Unclip() { mGraph.Unclip(); }
    void SetAlign(int horizontal, int vertical) { mGraph.SetAlign(horizontal, vertical); }
    void SetRotate(int degrees) { mGraph.SetRotate(degrees); }

    KxGraphCommands& GetGraph() { return mGraph; }
    // The picture of a paint at this size, drawn off-screen.
    wxBitmap RenderBitmap(const wxSize& size);

protected:
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnMouseClick(wxMouseEvent& event);
    void DoSize();

private:
    KxGraphCommands mGraph;
};
