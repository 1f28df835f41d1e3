// The comparison patch chart: the interactive chart with every patch split
// along its diagonal, the measured colour in the upper-left triangle and
// the comparison (reference) colour in the lower-right one. With difference
// colours each patch is filled whole with its difference colour instead.
#pragma once

#include <cstdint>
#include <memory>

#include "KxwxColorPatchesExPane.h"

class KxwxCmpColorPatchesPane : public KxwxColorPatchesExPane {
public:
    KxwxCmpColorPatchesPane(wxWindow* parent, int id, const wxSize& size, long refID);
    ~KxwxCmpColorPatchesPane() override;

    // The smaller of the patch count and the comparison count: no patches
    // are shown until comparison colours are present.
    int GetCount() const override;

    // A patch-colour text of difference colours; kept only when it has as
    // many patches as the chart. Repaints at once.
    virtual void SetDiffColors(const KxString& text);
    // Black without difference colours or outside 0 .. GetCount()-1.
    virtual void GetDiffPatchColor(long index, wxColour& colour) const;
    virtual void GetDiffFrameColor(long index, wxColour& colour) const;
    virtual void DeleteDiffColors();

    // A patch-colour text of comparison colours; the grid format stays.
    virtual void SetCmpColors(const KxString& text);
    // White without comparison colours or outside 0 .. GetCount()-1.
    virtual void GetCmpPatchColor(long index, wxColour& colour) const;
    virtual void GetCmpFrameColor(long index, wxColour& colour) const;
    virtual void DeleteCmpColors();
    virtual int GetCmpPatchCount() const;

    // Off: both halves show the measured colour. Does not repaint.
    virtual void SetComparePatches(bool compare);
    virtual bool GetComparePatches() const;

    // The upper-left (measured) and lower-right (comparison) halves.
    virtual void DrawTriangle(wxDC& dc, const wxRect& rect, const wxColour& fill,
                              const wxColour& frame);
    virtual void DrawCompareTriangle(wxDC& dc, const wxRect& rect, const wxColour& fill,
                                     const wxColour& frame);

    void DoPaintPatch(wxDC& dc, int index, const wxRect& rect) override;
    void SetSelection(long index) override;

protected:
    // The colours of one patch-colour text.
    struct PatchColours {
        std::unique_ptr<uint8_t[]> bytes;  // 3 per patch; null for none
        int32_t count = 0;
        void Clear();
        // Patch `index` when it lies below both `limit` and the count;
        // `fallback` otherwise and without bytes.
        wxColour At(long index, long limit, const wxColour& fallback) const;
    };

    bool HasDiffColors() const { return mDiffColors.bytes != nullptr; }
    void DrawHalf(wxDC& dc, const wxRect& rect, const wxColour& fill, const wxColour& frame,
                  bool lowerRight);

    PatchColours mCmpColors;
    bool mComparePatches = true;
    PatchColours mDiffColors;
};
