// A canvas for the fuzz targets that replay drawing commands: it checks
// what the interpreter asks it to draw (every coordinate a finite pixel
// position within the int range; lines, polygons and rectangles cut to the
// drawing backend's limits stay within them) and counts the work, so a
// target can bound it by its input. The strokes and dots drawn while a clip
// is set are counted apart: a picture's data lies within its clip.
#ifndef FUZZCANVAS_H
#define FUZZCANVAS_H

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "KxGraphCommands.h"

namespace kxfuzz {

class CheckingCanvas : public KxGraphCanvas {
public:
    void SetColor(const KxGraphColor&) override { Count(1); }
    void SetFont(const KxGraphFont& font, const KxGraphColor&) override
    {
        kxfuzz::Require(font.weight >= 100 && font.weight <= 1000 && font.weight % 100 == 0);
        Count(1);
    }
    void SetPenWidth(int width) override
    {
        kxfuzz::Require(width >= 0);
        Count(1);
    }
    void StrokeLine(const KxGraphPoint& a, const KxGraphPoint& b) override
    {
        // What the toolkit's canvas hands on stays within the backend's limits.
        KxGraphPointF from{static_cast<double>(a.x), static_cast<double>(a.y)};
        KxGraphPointF to{static_cast<double>(b.x), static_cast<double>(b.y)};
        if (KxGraphLimitSegment(from, to))
            CheckLimited({from, to});
        clippedStrokes += clipped ? 1 : 0;
        Count(1);
    }
    void StrokeRectangle(const KxGraphRect& rect) override { CheckRect(rect); }
    void DrawRectangle(const KxGraphRect& rect) override { CheckRect(rect); }
    void DrawEllipse(const KxGraphRect& rect) override
    {
        clippedDots += clipped ? 1 : 0;
        CheckRect(rect);
    }
    void DrawPolygon(const std::vector<KxGraphPoint>& points) override
    {
        CheckLimited(KxGraphLimitPolygon(points));
        Count(points.size());
    }
    KxGraphExtent GetTextExtent(const std::string& text) override
    {
        return {7.5 * static_cast<double>(text.size()), 12.4};
    }
    void DrawText(const std::string&, const KxGraphPoint&, double angle) override
    {
        kxfuzz::Require(std::isfinite(angle));
        Count(1);
    }
    void Clip(const KxGraphRect& rect) override
    {
        clipped = true;
        CheckRect(rect);
    }
    void ResetClip() override
    {
        clipped = false;
        Count(1);
    }

    size_t work = 0;
    bool clipped = false;
    size_t clippedStrokes = 0;
    size_t clippedDots = 0;

private:
    void Count(size_t n) { work += n; }
    static bool Within(int64_t value)
    {
        return value >= -kGraphCoordinateLimit && value <= kGraphCoordinateLimit;
    }
    // Cut to the limits, a rectangle keeps its corners within them, the
    // direction of its sides and every corner that was inside already.
    void CheckRect(const KxGraphRect& rect)
    {
        const KxGraphRect cut = KxGraphLimitRect(rect);
        const int64_t x1 = int64_t{cut.x} + cut.width;
        const int64_t y1 = int64_t{cut.y} + cut.height;
        kxfuzz::Require(Within(cut.x) && Within(cut.y) && Within(x1) && Within(y1));
        kxfuzz::Require((cut.width < 0) == (rect.width < 0) || cut.width == 0);
        kxfuzz::Require((cut.height < 0) == (rect.height < 0) || cut.height == 0);
        if (Within(rect.x))
            kxfuzz::Require(cut.x == rect.x);
        if (Within(rect.y))
            kxfuzz::Require(cut.y == rect.y);
        if (Within(int64_t{rect.x} + rect.width))
            kxfuzz::Require(x1 == int64_t{rect.x} + rect.width);
        if (Within(int64_t{rect.y} + rect.height))
            kxfuzz::Require(y1 == int64_t{rect.y} + rect.height);
        Count(1);
    }
    static void CheckLimited(const std::vector<KxGraphPointF>& points)
    {
        for (const KxGraphPointF& p : points)
            kxfuzz::Require(std::abs(p.x) <= kGraphCoordinateLimit &&
                            std::abs(p.y) <= kGraphCoordinateLimit);
    }
};

}  // namespace kxfuzz

#endif
