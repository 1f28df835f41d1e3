// The certification label dialog: a preview of the label of the current
// evaluation, printed on a label printer. It asks the library for the stored
// printer and for the report, keeps the label values and evaluation rows the
// library then sends, and draws the label on its panel when the panel paints
// (the spin controls and a one-second timer ask for a repaint, so values that
// arrive later appear). Its close box destroys it without asking the library.
//
// Made by the main window's "Print Label...":
//     auto* label = new KxwxTEPOPrintLabelDialog(this, GetRefID());
//     label->SetTVIStatus(tvi);
//     label->SetEvaluationMode(mEvaluationMethod);
//     label->Show();
#pragma once

#include <memory>
#include <utility>

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/timer.h>

#include "Kxwx.h"
#include "KxLabelRules.h"
#include "KxwxPrinter.h"

class wxDC;
class wxFont;
class wxPaintEvent;
class wxSpinEvent;

class KxwxTEPOPrintLabelDialog : public KxwxDialog, public Drawer {
public:
    // Not shown; shares the creator's reference id, so it receives every
    // message addressed to the main window.
    KxwxTEPOPrintLabelDialog(wxWindow* parent, long refID);
    ~KxwxTEPOPrintLabelDialog() override;

    void SetTVIStatus(bool tvi) { mTVI = tvi; }
    // The evaluation method (eKxEvaluationMethod) that chooses the verdict.
    void SetEvaluationMode(int method) { mEvaluationMethod = method; }

    // 3 label values, 8102 evaluation rows, 1005 the stored printer name.
    void DoMessage(const KxMessage& message) override;

    // Prints through the print dialog; the printer used is reported to the
    // library only when the label was printed.
    void DoPrintLabel();

    // The whole label on any device context: the panel, a printed page, a
    // memory picture.
    virtual void DoPaintLabel(wxDC& dc);
    // One table cell, its text shortened where it would reach a border;
    // returns its bottom-right corner.
    virtual wxPoint DrawCell(wxDC& dc, const KxString& text, wxSize size, int x, int y,
                             wxColour colour);
    virtual wxPoint DrawCell(wxDC& dc, const KxString& text, int width, int height, int x, int y,
                             wxColour colour);
    // Line by line at the line feeds; returns the point below the last line.
    virtual wxPoint DrawWrappedText(wxDC& dc, const KxString& text, int x, int y);
    virtual KxString SnipText(wxDC& dc, const KxString& text, int width);
    virtual std::pair<int, int> GetCellPadding() const
    {
        return {mCellPaddingWidth, mCellPaddingHeight};
    }

    // Drawer
    void Draw(wxDC& dc, int page) override;
    void Size(int* width, int* height) override;
    int PageCount() override { return 1; }

    KxwxPrinter* GetPrinter() const { return mPrinter.get(); }
    wxWindow* GetLabelPanel() const { return mLabelPanel; }
    const KxLabelValues& GetLabelValues() const { return mLabelValues; }
    const KxString& GetPrinterName() const { return mPrinterName; }
    int GetFontSize() const { return mFontSize; }
    int GetResolution() const { return mResolution; }
    int GetEvaluationMode() const { return mEvaluationMethod; }
    bool GetTVIStatus() const { return mTVI; }
    const KxLabelMargins& GetMargins() const { return mMargins; }

    void OnClose(wxCloseEvent& event) override;

protected:
    virtual void OnDialogEvent(wxCommandEvent& event);
    virtual void OnSpinCtrl(wxSpinEvent& event);
    virtual void OnPaint(wxPaintEvent& event);
    virtual void OnTimer(wxTimerEvent& event);

private:
    // The phases of DoPaintLabel between the heading and the signature.
    void PaintInfoBlock(wxDC& dc, const KxLabelGeometry& g);
    void PaintTable(wxDC& dc, const KxLabelGeometry& g);
    void PaintVerdict(wxDC& dc, const KxLabelGeometry& g, const wxFont& normal);

    std::unique_ptr<KxwxPrinter> mPrinter;
    wxWindow* mLabelPanel = nullptr;
    KxLabelValues mLabelValues;
    wxTimer mRepaintTimer;
    int mCellPaddingWidth = 2;
    int mCellPaddingHeight = 0;
    KxString mPrinterName;
    int mFontSize = 7;
    int mResolution = 150;
    KxLabelMargins mMargins;
    int mEvaluationMethod = kKxMethodIso12647_2;
    bool mTVI = false;

    wxDECLARE_EVENT_TABLE();
};
