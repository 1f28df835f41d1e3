/*
 * Turns a stored text of drawing commands into a picture and shows it in a window. Commands arrive
 * by message or direct call and collect in mGraph. A repaint request leads to OnPaint, where
 * RenderBitmap replays them through a short-lived canvas onto an off-screen bitmap that is then
 * copied to the window. The canvas remembers which pen, brush and font the context already has, so
 * its setters only record changes and the drawing calls apply them. Clicks travel the other way,
 * from mGraph's text to the library.
 */
#include "KxwxGraphPane.h"

#include <algorithm>

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include "KxMessageCmd.h"
#include "KxwxTools.h"

namespace {

wxColour ToColour(const KxGraphColor& c)
{
    return wxColour(c.red, c.green, c.blue, c.alpha);
}

bool operator==(const KxGraphColor& a, const KxGraphColor& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

}  // namespace

KxwxGraphCanvas::KxwxGraphCanvas(wxGraphicsContext& gc, const wxFont& font) : mGC(gc), mFont(font)
{
    // The font's design size cannot be read back from it (its point size is
    // the converted one), so the first SetFont always applies its own.
    mFontSpec.pointSize = 0;
    mFontSpec.weight = font.GetNumericWeight();
}

void KxwxGraphCanvas::ApplyPen()
{
    if (!mPenApplied)
        mGC.SetPen(wxPen(ToColour(mColor), mPenWidth));
    mPenApplied = true;
}

void KxwxGraphCanvas::ApplyBrush()
{
    if (!mBrushApplied)
        mGC.SetBrush(wxBrush(ToColour(mColor)));
    mBrushApplied = true;
}

void KxwxGraphCanvas::ApplyFont()
{
    if (!mFontApplied)
        mGC.SetFont(mFont, ToColour(mTextColor));
    mFontApplied = true;
}

void KxwxGraphCanvas::SetColor(const KxGraphColor& color)
{
    if (!(color == mColor)) {
        mColor = color;
        mPenApplied = false;
        mBrushApplied = false;
    }
    // Tested apart from mColor because SetFont can give text a colour of its own. After red, then
    // SetFont with blue, a second SetColor with red leaves pen and brush alone but must still turn
    // the text red.
    if (!(color == mTextColor)) {
        mTextColor = color;
        mFontApplied = false;
    }
}

void KxwxGraphCanvas::SetFont(const KxGraphFont& font, const KxGraphColor& textColor)
{
    // The toolkit takes sizes within reason only; the weight is valid already.
    const int pointSize = std::clamp(font.pointSize, 1, 1000);
    if (pointSize != mFontSpec.pointSize || font.weight != mFontSpec.weight) {
        KxwxSetPointsAsPixels(mFont, pointSize);
        mFont.SetNumericWeight(font.weight);
        // The clamped size is stored, so asking for 5000 twice sets the font to 1000 once and
        // finds it unchanged the second time.
        mFontSpec = KxGraphFont{pointSize, font.weight};
        mFontApplied = false;
    }
    if (!(textColor == mTextColor)) {
        mTextColor = textColor;
        mFontApplied = false;
    }
}

void KxwxGraphCanvas::SetPenWidth(int width)
{
    // Limiting before the comparison makes two different widths above the limit count as the same
    // pen.
    width = std::min(width, kGraphPenWidthLimit);
    if (width == mPenWidth)
        return;
    mPenWidth = width;
    mPenApplied = false;
}

void KxwxGraphCanvas::StrokeLine(const KxGraphPoint& fromPixel, const KxGraphPoint& toPixel)
{
    KxGraphPointF from{static_cast<double>(fromPixel.x), static_cast<double>(fromPixel.y)};
    KxGraphPointF to{static_cast<double>(toPixel.x), static_cast<double>(toPixel.y)};
    // Both ends are adjusted in place, hence the copies as doubles. A false result means there is
    // nothing to stroke.
    if (!KxGraphLimitSegment(from, to))
        return;
    ApplyPen();
    mGC.StrokeLine(from.x, from.y, to.x, to.y);
}

void KxwxGraphCanvas::StrokeRectangle(const KxGraphRect& outline)
{
    const KxGraphRect rect = KxGraphLimitRect(outline);
    ApplyPen();
    mGC.SetBrush(*wxTRANSPARENT_BRUSH);
    // The transparent brush went to the context behind the cache's back. Unless the flag is
    // cleared, the next filled shape would come out hollow.
    mBrushApplied = false;
    mGC.DrawRectangle(rect.x, rect.y, rect.width, rect.height);
}

void KxwxGraphCanvas::DrawRectangle(const KxGraphRect& area)
{
    const KxGraphRect rect = KxGraphLimitRect(area);
    ApplyPen();
    ApplyBrush();
    mGC.DrawRectangle(rect.x, rect.y, rect.width, rect.height);
}

void KxwxGraphCanvas::DrawEllipse(const KxGraphRect& box)
{
    // A dot wider than the limits keeps them as its box.
    const KxGraphRect rect = KxGraphLimitRect(box);
    ApplyPen();
    ApplyBrush();
    mGC.DrawEllipse(rect.x, rect.y, rect.width, rect.height);
}

void KxwxGraphCanvas::DrawPolygon(const std::vector<KxGraphPoint>& corners)
{
    const std::vector<KxGraphPointF> points = KxGraphLimitPolygon(corners);
    // Limiting can leave no corners at all, and front() below needs at least one.
    if (points.empty())
        return;
    ApplyPen();
    ApplyBrush();
    wxGraphicsPath path = mGC.CreatePath();
    path.MoveToPoint(points.front().x, points.front().y);
    for (size_t i = 1; i < points.size(); ++i) path.AddLineToPoint(points[i].x, points[i].y);
    path.CloseSubpath();
    // With the odd-even rule, areas that the outline encloses twice stay unfilled, such as the
    // centre of a five-pointed star drawn in one stroke.
    mGC.DrawPath(path, wxODDEVEN_RULE);
}

KxGraphExtent KxwxGraphCanvas::GetTextExtent(const std::string& text)
{
    // Size and weight come first, each ended by a space, so text cannot be confused with them:
    // "Hello" at size 12 and weight 400 gives "12 400 Hello".
    std::string key =
        std::to_string(mFontSpec.pointSize) + ' ' + std::to_string(mFontSpec.weight) + ' ';
    key += text;
    const auto known = mExtents.find(key);
    if (known != mExtents.end())
        return known->second;
    // Measuring uses the font set on the context, so a pending font change has to be applied
    // first. A hit in the cache above leaves the context alone.
    ApplyFont();
    KxGraphExtent extent;
    mGC.GetTextExtent(wxString::FromUTF8(text.c_str()), &extent.width, &extent.height);
    mExtents.emplace(std::move(key), extent);
    return extent;
}

double KxwxGraphCanvas::GetTextHeight(const std::string& text)
{
    // Empty text, line breaks and bytes outside printable ASCII fail this test and are measured
    // individually, as their height may differ from the font's ordinary line.
    const bool oneFontLine = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return c >= ' ' && c <= '~';
    });
    if (!oneFontLine)
        return GetTextExtent(text).height;
    const std::pair<int, int> font{mFontSpec.pointSize, mFontSpec.weight};
    const auto known = mLineHeights.find(font);
    if (known != mLineHeights.end())
        return known->second;
    const double height = GetTextExtent(text).height;
    mLineHeights.emplace(font, height);
    return height;
}

void KxwxGraphCanvas::DrawText(const std::string& text, const KxGraphPoint& at, double angle)
{
    if (!KxGraphWithinLimit(at))
        return;
    ApplyFont();
    const wxString label = wxString::FromUTF8(text.c_str());
    mGC.SetAntialiasMode(wxANTIALIAS_DEFAULT);
    if (angle == 0)
        mGC.DrawText(label, at.x, at.y);
    else
        mGC.DrawText(label, at.x, at.y, angle);
    // Shapes rely on antialiasing being off, as RenderBitmap set it, so it is switched off again
    // after each text.
    mGC.SetAntialiasMode(wxANTIALIAS_NONE);
}

void KxwxGraphCanvas::Clip(const KxGraphRect& area)
{
    const KxGraphRect rect = KxGraphLimitRect(area);
    mGC.Clip(rect.x, rect.y, rect.width, rect.height);
}

void KxwxGraphCanvas::ResetClip()
{
    mGC.ResetClip();
}

KxwxGraphPane::KxwxGraphPane(wxWindow* parent, int id, const wxSize& size, long commId)
    : wxWindow(parent, id, wxDefaultPosition, size, 0),
      KxCommObject(static_cast<int32_t>(commId), true),
      mGraph(size.GetWidth(), size.GetHeight())
{
    // The toolkit then leaves the background alone; OnPaint covers the whole client area itself,
    // which avoids flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_SIZE, &KxwxGraphPane::OnSize, this);
    Bind(wxEVT_PAINT, &KxwxGraphPane::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &KxwxGraphPane::OnMouseClick, this);
}

void KxwxGraphPane::DoMessage(const KxMessage& message)
{
    if (message.GetCmd() == CmdGraphCommands &&
        (message.GetTarget() == 0 || message.GetTarget() == GetRefID())) {
        GraphCmd(message.GetStr());
        return;
    }
    KxCommObject::DoMessage(message);
}

void KxwxGraphPane::GraphCmd(const KxString& text)
{
    if (mGraph.GraphCmd(text))
        Draw();
}

void KxwxGraphPane::Draw()
{
    // Refresh only marks the window as needing a paint; Update carries it out before returning.
    Refresh(false);
    Update();
}

void KxwxGraphPane::SetDomain(int left, int bottom, int right, int top, int mode)
{
    // The graph is given the present client size before the domain is set, in case no size event
    // has reached it yet.
    DoSize();
    mGraph.SetDomain(left, bottom, right, top, mode);
}

void KxwxGraphPane::DoSize()
{
    const wxSize size = GetClientSize();
    mGraph.DoSize(size.GetWidth(), size.GetHeight());
}

void KxwxGraphPane::OnSize(wxSizeEvent& event)
{
    DoSize();
    Refresh(true);
    Update();
    event.Skip();
}

wxBitmap KxwxGraphPane::RenderBitmap(const wxSize& size)
{
    wxBitmap bitmap(size);
    wxMemoryDC memoryDC(bitmap);
    wxFont font = *wxNORMAL_FONT;
    KxwxSetPointsAsPixels(font, KxGraphFont().pointSize);
    memoryDC.SetFont(font);
    wxGraphicsContext* gc = wxGraphicsContext::Create(memoryDC);
    if (gc != nullptr) {
        gc->SetFont(font, *wxBLACK);
        gc->SetAntialiasMode(wxANTIALIAS_NONE);
        KxwxGraphCanvas canvas(*gc, font);
        mGraph.Paint(canvas, size.GetWidth(), size.GetHeight());
        // The context must go before the bitmap is deselected, so that pending drawing reaches the
        // bitmap. The canvas holds a reference to it and is not used after this.
        delete gc;
    }
    memoryDC.SelectObject(wxNullBitmap);
    return bitmap;
}

void KxwxGraphPane::OnPaint(wxPaintEvent&)
{
    // A paint handler must create this DC even when nothing is drawn, or the window stays marked
    // for painting on some platforms.
    wxPaintDC windowDC(this);
    const wxSize size = GetClientSize();
    if (size.GetWidth() > 0 && size.GetHeight() > 0)
        windowDC.DrawBitmap(RenderBitmap(size), 0, 0);
}

void KxwxGraphPane::OnMouseClick(wxMouseEvent& event)
{
    KxString text;
    // A message goes out only when ClickText accepts the position and has filled in the text.
    if (mGraph.ClickText(event.GetX(), event.GetY(), text))
        Call(KxMessage(CmdGraphClick, GetRefID(), 0, text, 0)).Done();
}
