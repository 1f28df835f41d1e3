#include "KxwxGraphPane.h"

#include <algorithm>

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include "KxMessageCmd.h"

namespace {

wxColour ToColour(const KxGraphColor& c)
{
    return wxColour(c.red, c.green, c.blue, c.alpha);
}

}  // namespace

KxwxGraphCanvas::KxwxGraphCanvas(wxGraphicsContext& gc, const wxFont& font)
    : mGC(gc), mFont(font), mColour(*wxBLACK)
{
}

void KxwxGraphCanvas::ApplyPen()
{
    mGC.SetPen(wxPen(mColour, mPenWidth));
}

void KxwxGraphCanvas::SetColor(const KxGraphColor& color)
{
    mColour = ToColour(color);
    mGC.SetBrush(wxBrush(mColour));
    ApplyPen();
    mGC.SetFont(mFont, mColour);
}

void KxwxGraphCanvas::SetFont(const KxGraphFont& font, const KxGraphColor& textColor)
{
    // The toolkit takes sizes within reason only; the weight is valid already.
    mFont.SetPointSize(std::clamp(font.pointSize, 1, 1000));
    mFont.SetNumericWeight(font.weight);
    mGC.SetFont(mFont, ToColour(textColor));
}

void KxwxGraphCanvas::SetPenWidth(int width)
{
    mPenWidth = width;
    ApplyPen();
}

void KxwxGraphCanvas::StrokeLine(const KxGraphPoint& from, const KxGraphPoint& to)
{
    mGC.StrokeLine(from.x, from.y, to.x, to.y);
}

void KxwxGraphCanvas::StrokeRectangle(const KxGraphRect& rect)
{
    mGC.SetBrush(*wxTRANSPARENT_BRUSH);
    mGC.DrawRectangle(rect.x, rect.y, rect.width, rect.height);
    mGC.SetBrush(wxBrush(mColour));
}

void KxwxGraphCanvas::DrawRectangle(const KxGraphRect& rect)
{
    mGC.DrawRectangle(rect.x, rect.y, rect.width, rect.height);
}

void KxwxGraphCanvas::DrawEllipse(const KxGraphRect& rect)
{
    mGC.DrawEllipse(rect.x, rect.y, rect.width, rect.height);
}

void KxwxGraphCanvas::DrawPolygon(const std::vector<KxGraphPoint>& points)
{
    if (points.empty())
        return;
    wxGraphicsPath path = mGC.CreatePath();
    path.MoveToPoint(points.front().x, points.front().y);
    for (size_t i = 1; i < points.size(); ++i)
        path.AddLineToPoint(points[i].x, points[i].y);
    path.CloseSubpath();
    mGC.DrawPath(path, wxODDEVEN_RULE);
}

KxGraphExtent KxwxGraphCanvas::GetTextExtent(const std::string& text)
{
    KxGraphExtent extent;
    mGC.GetTextExtent(wxString::FromUTF8(text.c_str()), &extent.width, &extent.height);
    return extent;
}

void KxwxGraphCanvas::DrawText(const std::string& text, const KxGraphPoint& at, double angle)
{
    const wxString label = wxString::FromUTF8(text.c_str());
    mGC.SetAntialiasMode(wxANTIALIAS_DEFAULT);
    if (angle == 0)
        mGC.DrawText(label, at.x, at.y);
    else
        mGC.DrawText(label, at.x, at.y, angle);
    mGC.SetAntialiasMode(wxANTIALIAS_NONE);
}

void KxwxGraphCanvas::Clip(const KxGraphRect& rect)
{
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
    Refresh(false);
    Update();
}

void KxwxGraphPane::SetDomain(int left, int bottom, int right, int top, int mode)
{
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
    font.SetPointSize(10);
    memoryDC.SetFont(font);
    wxGraphicsContext* gc = wxGraphicsContext::Create(memoryDC);
    if (gc != nullptr) {
        gc->SetFont(font, *wxBLACK);
        gc->SetAntialiasMode(wxANTIALIAS_NONE);
        KxwxGraphCanvas canvas(*gc, font);
        mGraph.Paint(canvas, size.GetWidth(), size.GetHeight());
        delete gc;
    }
    memoryDC.SelectObject(wxNullBitmap);
    return bitmap;
}

void KxwxGraphPane::OnPaint(wxPaintEvent&)
{
    wxPaintDC windowDC(this);
    const wxSize size = GetClientSize();
    if (size.GetWidth() > 0 && size.GetHeight() > 0)
        windowDC.DrawBitmap(RenderBitmap(size), 0, 0);
}

void KxwxGraphPane::OnMouseClick(wxMouseEvent& event)
{
    KxString text;
    if (mGraph.ClickText(event.GetX(), event.GetY(), text))
        CallApp(KxMessage(CmdGraphClick, GetRefID(), 0, text, 0));
}
