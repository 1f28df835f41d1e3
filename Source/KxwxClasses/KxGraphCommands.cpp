/*
 * Keeps a drawing as one text of short command words and replays it onto a canvas at each paint.
 * The drawing methods append an entry to that text and touch no canvas; Paint fits the domain to
 * the size, draws background and grid, then walks the text word by word, with a handler for each
 * known word. A KxGraphReplay carries position, colours, font, range and alignment from one
 * command to the next. Data values become pixels through the range (data) and the domain (pixels),
 * and ClickText goes the opposite way with the range the last replay ended with.
 */
#include "KxGraphCommands.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "KxCLocaleScope.h"
#include "KxMathTools.h"
#include "KxSaturate.h"

namespace {

// By the step rule an axis gets fewer than 100 grid lines; the bound only
// guards against rounding at extreme magnitudes.
constexpr int64_t kMaxGridLines = 1000;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Longest leading decimal number of the word (sign, digits, point, fraction,
// exponent); 0 when there is none.
double ParseNumber(std::string_view word)
{
    // The scan moves the end forward only past parts that are complete, so a broken tail is
    // dropped: "1.5e" gives 1.5, "2.x" gives 2, while "." and "inf" have no leading digits and
    // give 0.
    const size_t n = word.size();
    size_t end = 0;
    if (end < n && (word[end] == '+' || word[end] == '-'))
        ++end;
    size_t digits = 0;
    while (end < n && IsDigit(word[end])) {
        ++end;
        ++digits;
    }
    if (end < n && word[end] == '.') {
        size_t next = end + 1;
        size_t fraction = 0;
        while (next < n && IsDigit(word[next])) {
            ++next;
            ++fraction;
        }
        // A point counts only with a digit on at least one side, so "5." and ".5" are numbers and
        // a lone "." is not.
        if (digits + fraction > 0) {
            end = next;
            digits += fraction;
        }
    }
    if (digits == 0)
        return 0;
    if (end < n && (word[end] == 'e' || word[end] == 'E')) {
        size_t next = end + 1;
        if (next < n && (word[next] == '+' || word[next] == '-'))
            ++next;
        const size_t exponentStart = next;
        while (next < n && IsDigit(word[next])) ++next;
        // An exponent mark without digits after it stays outside the number.
        if (next > exponentStart)
            end = next;
    }
    // Read in place: no copy, and no locale either way.
    const size_t start = word[0] == '+' ? 1 : 0;
    double value = 0;
    // from_chars accepts a leading minus but no plus, which is why the start skips a plus. At
    // least one digit was found above, so the word is not empty here.
    const std::from_chars_result result =
        std::from_chars(word.data() + start, word.data() + end, value);
    if (result.ec == std::errc())
        return value;
    // Out of range: the infinity or the underflowed value strtod gives.
    const std::string number(word.substr(0, end));
    return strtod_l(number.c_str(), nullptr, KxCLocale());
}

// Longest leading whole number of the word, saturated to the 32-bit range.
long ParseInteger(std::string_view word)
{
    size_t i = 0;
    bool negative = false;
    if (i < word.size() && (word[i] == '+' || word[i] == '-'))
        negative = word[i++] == '-';
    // Capping at each digit keeps the product within 64 bits however long the word is. The cap
    // lies one above INT32_MAX so that -2147483648 can still be reached; the final clamp brings a
    // positive excess back to 2147483647.
    int64_t value = 0;
    for (; i < word.size() && IsDigit(word[i]); ++i)
        value = std::min<int64_t>(value * 10 + (word[i] - '0'), int64_t{INT32_MAX} + 1);
    value = negative ? -value : value;
    return static_cast<long>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// Keeps the lowest eight bits and does not clamp: 256 gives 0 and -1 gives 255.
uint8_t LowByte(long value)
{
    return static_cast<uint8_t>(static_cast<unsigned long>(value) & 0xFFu);
}

// Words of a command text: runs of non-blanks, or in quoting places a
// double-quoted run up to the next unescaped double quote (quotes kept).
// The text ends at its first NUL byte.
class KxGraphTokens {
public:
    // Reads the text in place, and the words handed out point into it too, so the text must
    // outlive this object and stay unchanged while it is in use.
    explicit KxGraphTokens(const KxString& text) : mText(text.c_str()), mLength(std::strlen(mText))
    {
    }

    bool HasWord()
    {
        SkipBlanks();
        return mPos < mLength;
    }

    // An empty view means the end of the text, since a word holds at least one character. The
    // position stops on the blank after the word without consuming it, which SkipLine relies on.
    std::string_view Next(bool quotes)
    {
        SkipBlanks();
        const size_t start = mPos;
        if (mPos >= mLength)
            return {};
        if (quotes && mText[mPos] == '"') {
            mPos = static_cast<size_t>(
                KxQuotedTokenEnd(mText, static_cast<long>(mLength), static_cast<long>(mPos) + 1));
        } else {
            while (mPos < mLength && !IsBlank(mText[mPos])) ++mPos;
        }
        return std::string_view(mText + start, mPos - start);
    }

    // Rest of the current line, up to its line feed or carriage return.
    void SkipLine()
    {
        while (mPos < mLength && mText[mPos] != '\n' && mText[mPos] != '\r') ++mPos;
    }

    // Past the end of the text both readers get an empty word and give 0, so a command with
    // arguments missing works with zeros. A word that is no number is used up all the same.
    double Number() { return ParseNumber(Next(false)); }
    long Integer() { return ParseInteger(Next(false)); }

private:
    void SkipBlanks()
    {
        while (mPos < mLength && IsBlank(mText[mPos])) ++mPos;
    }

    const char* mText;
    size_t mLength;
    size_t mPos = 0;
};

// Pairs y0 with the domain's bottom and y1 with its top, so that data values grow upward while
// pixel rows count downward. On false the point may be half written and must not be used.
bool ToPixelPoint(const KxGraphReplay& state, double x, double y, KxGraphPoint& point)
{
    const KxGraphRange& r = state.range;
    const KxGraphDomain& d = state.domain;
    return KxGraphToPixel(x, r.x0, r.x1, d.left, d.right, point.x) &&
           KxGraphToPixel(y, r.y0, r.y1, d.bottom, d.top, point.y);
}

// The rectangle spanned by two pixel points.
KxGraphRect SpannedRect(const KxGraphPoint& a, const KxGraphPoint& b)
{
    // Taken in 64 bits because the distance between two int coordinates can be larger than an int.
    const int64_t width = std::llabs(int64_t{b.x} - a.x);
    const int64_t height = std::llabs(int64_t{b.y} - a.y);
    return {std::min(a.x, b.x), std::min(a.y, b.y), KxClampToInt32(width), KxClampToInt32(height)};
}

// Removes whole runs of quotes at both ends, so a text made of nothing but quotes becomes empty.
std::string_view StripQuotes(std::string_view text)
{
    while (!text.empty() && text.front() == '"') text.remove_prefix(1);
    while (!text.empty() && text.back() == '"') text.remove_suffix(1);
    return text;
}

// A text between double quotes that always ends at its own closing quote:
// an embedded double quote becomes an apostrophe, and a backslash that would
// escape the closing quote becomes a slash.
KxString QuotedText(const KxString& text)
{
    std::string body(text.c_str());
    std::replace(body.begin(), body.end(), '"', '\'');
    // An odd number of backslashes at the end would leave the last one escaping the closing quote,
    // and the token would then run on into the next entries. One trailing backslash becomes a
    // slash; two form a pair and stay.
    size_t trailing = 0;
    while (trailing < body.size() && body[body.size() - 1 - trailing] == '\\') ++trailing;
    if (trailing % 2 == 1)
        body.back() = '/';
    return KxString(("\"" + body + "\"").c_str());
}

}  // namespace

KxGraphCanvas::~KxGraphCanvas() = default;

// Three codes have fixed weights. Other values are held to 100 to 1000 and rounded to the nearest
// hundred: 449 gives 400, 450 gives 500 and 0 gives 100.
int KxGraphFontWeight(long value)
{
    switch (value) {
    case 90:
        return 400;
    case 91:
        return 300;
    case 92:
        return 700;
    default:
        break;
    }
    const long clamped = std::clamp(value, 100L, 1000L);
    return static_cast<int>((clamped + 50) / 100 * 100);
}

// Maps data0 to pixel0 and data1 to pixel1 in a straight line, and continues it outside that span.
// With data 0 to 1 and pixels 200 to 0, the value 0.25 gives -50 + 200 + 0.5 = 150.5, hence pixel
// 150. On false the pixel is left as it was.
bool KxGraphToPixel(double value, double data0, double data1, int pixel0, int pixel1, int& pixel)
{
    if (!std::isfinite(value))
        return false;
    // A range without extent has no scale to divide by; every finite value then lands on pixel 0
    // and counts as converted.
    if (data1 == data0) {
        pixel = 0;
        return true;
    }
    const double position =
        (static_cast<double>(pixel1) - pixel0) * (value - data0) / (data1 - data0) + pixel0 + 0.5;
    if (!std::isfinite(position))
        return false;
    pixel = KxTruncateToInt32(position);
    return true;
}

namespace {

constexpr double kLimit = kGraphCoordinateLimit;

int LimitCoordinate(int64_t value)
{
    return static_cast<int>(
        std::clamp<int64_t>(value, -kGraphCoordinateLimit, kGraphCoordinateLimit));
}

// One side of the square: a coordinate (0 for x, 1 for y) stays at or below
// `bound` times `sign`.
struct LimitEdge {
    int axis;
    double sign;
};

// Multiplying by the sign turns the lower bound into an upper one: with sign -1 the test reads -x
// <= limit, which is x >= -limit.
bool Inside(const KxGraphPointF& p, const LimitEdge& edge)
{
    return (edge.axis == 0 ? p.x : p.y) * edge.sign <= kLimit;
}

// Needs one end inside the edge and the other outside, as both callers make sure; the two then
// differ along the axis and the division is by a nonzero number. The cut coordinate is set to the
// bound itself and not computed, so rounding cannot leave it outside. Were the limit 100, the line
// from (0, 0) to (200, 50) would give t = 0.5 and the point (100, 25).
KxGraphPointF Crossing(const KxGraphPointF& a, const KxGraphPointF& b, const LimitEdge& edge)
{
    const double bound = kLimit * edge.sign;
    if (edge.axis == 0) {
        const double t = (bound - a.x) / (b.x - a.x);
        return {bound, a.y + t * (b.y - a.y)};
    }
    const double t = (bound - a.y) / (b.y - a.y);
    return {a.x + t * (b.x - a.x), bound};
}

constexpr LimitEdge kLimitEdges[] = {{0, 1}, {0, -1}, {1, 1}, {1, -1}};

}  // namespace

bool KxGraphWithinLimit(const KxGraphPoint& point)
{
    const auto within = [](int value) {
        return value >= -kGraphCoordinateLimit && value <= kGraphCoordinateLimit;
    };
    return within(point.x) && within(point.y);
}

// Cuts the segment at one edge after the other, each time working on the ends the earlier cuts
// left. A line that passes by a corner of the square is found this way: after the first cut both
// ends lie outside a later edge. On false the ends may already have been moved.
bool KxGraphLimitSegment(KxGraphPointF& from, KxGraphPointF& to)
{
    for (const LimitEdge& edge : kLimitEdges) {
        const bool fromInside = Inside(from, edge);
        const bool toInside = Inside(to, edge);
        if (!fromInside && !toInside)
            return false;
        if (!fromInside)
            from = Crossing(from, to, edge);
        else if (!toInside)
            to = Crossing(from, to, edge);
    }
    return true;
}

// Cut edge by edge (each cut keeps the odd-even inside of the half-plane).
std::vector<KxGraphPointF> KxGraphLimitPolygon(const std::vector<KxGraphPoint>& points)
{
    std::vector<KxGraphPointF> polygon;
    polygon.reserve(points.size());
    for (const KxGraphPoint& p : points)
        polygon.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
    // The usual case needs no cutting. An empty list also ends here and gives an empty polygon.
    if (std::all_of(points.begin(), points.end(), KxGraphWithinLimit))
        return polygon;
    std::vector<KxGraphPointF> cut;
    for (const LimitEdge& edge : kLimitEdges) {
        cut.clear();
        for (size_t i = 0; i < polygon.size(); ++i) {
            const KxGraphPointF& a = polygon[i];
            // The remainder joins the last point to the first, so the closing side is cut as well.
            // It is not reached for an empty polygon, which is what remains once everything lies
            // outside an edge.
            const KxGraphPointF& b = polygon[(i + 1) % polygon.size()];
            const bool aInside = Inside(a, edge);
            const bool bInside = Inside(b, edge);
            if (aInside)
                cut.push_back(a);
            // A side that crosses the edge adds its crossing point whichever way it goes. A
            // triangle with one corner outside an edge thus becomes four points: two corners and
            // two crossings.
            if (aInside != bInside)
                cut.push_back(Crossing(a, b, edge));
        }
        polygon.swap(cut);
    }
    return polygon;
}

// Limits the edges and derives the size from them, so the part within the limit keeps its place. A
// rectangle that starts 10 left of the limit and is 30 wide comes out 20 wide; one wholly outside
// gets no width or no height. A negative width keeps its sign.
KxGraphRect KxGraphLimitRect(const KxGraphRect& rect)
{
    const int x0 = LimitCoordinate(rect.x);
    const int y0 = LimitCoordinate(rect.y);
    const int x1 = LimitCoordinate(int64_t{rect.x} + rect.width);
    const int y1 = LimitCoordinate(int64_t{rect.y} + rect.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

KxGraphCommands::KxGraphCommands(int width, int height)
    : mDomain{0, height, width, 0}, mWidth(width), mHeight(height)
{
}

KxGraphCommands::~KxGraphCommands() = default;

// The leading blank separates the entry from the one before it, so that the two do not read as one
// word.
void KxGraphCommands::Record(const KxString& entry)
{
    mCommands += " ";
    mCommands += entry;
}

// True asks the caller to show the picture. The word "show" stays in the text, where the replay
// passes over it for want of a handler. Only a text that is exactly "clear" empties the recording;
// within a longer text the word is replayed and repaints the background.
bool KxGraphCommands::GraphCmd(const KxString& text)
{
    Record(text);
    if (text == "show")
        return true;
    if (text == "clear")
        Clear();
    return false;
}

// SetRange records an entry of its own, so the text has to be emptied last. Dropping that entry
// loses nothing, because a replay starts with the range 0 0 1 1 anyway. Domain, alignment and
// rotation stay as they are.
void KxGraphCommands::Clear()
{
    mGridRange = KxGraphRange{};
    SetRange(0, 0, 1, 1);
    mCommands = KxString();
}

// Sets three things: the entry for the replay, the range clicks use until the next paint, and the
// range of the grid that Paint draws before the replay. The entry holds six decimals, the two
// members the full values.
void KxGraphCommands::SetRange(double x0, double y0, double x1, double y1)
{
    Record(KxString::printf("r %f %f %f %f", x0, y0, x1, y1));
    mRange = KxGraphRange{x0, y0, x1, y1};
    mPaintRange = mRange;
}

void KxGraphCommands::Move(double x, double y)
{
    Record(KxString::printf("m %f %f", x, y));
}

void KxGraphCommands::LineTo(double x, double y)
{
    Record(KxString::printf("l %f %f", x, y));
}

void KxGraphCommands::Point(double x, double y)
{
    Record(KxString::printf("p %f %f", x, y));
}

void KxGraphCommands::Fill(double x0, double y0, double x1, double y1)
{
    Record(KxString::printf("f %f %f %f %f", x0, y0, x1, y1));
}

void KxGraphCommands::Text(const KxString& text, double x, double y)
{
    Record("t " + QuotedText(text) + KxString::printf(" %f %f", x, y));
}

void KxGraphCommands::SetColor(int r, int g, int b)
{
    Record(KxString::printf("c %d %d %d", r, g, b));
}

// Mode 0 spans the whole canvas and ignores the four edges, mode 1 takes them as fixed, and mode 2
// also remembers the distance to the right and bottom canvas edges for DoSize. Any other mode
// leaves the domain alone. The replay has no handler for the recorded "domain" entry; Paint takes
// mDomain instead, so the last call holds for the whole picture.
void KxGraphCommands::SetDomain(int left, int bottom, int right, int top, int mode)
{
    mDomainMode = mode;
    if (mode == 0) {
        mDomain = KxGraphDomain{0, mHeight, mWidth, 0};
    } else if (mode == 1 || mode == 2) {
        mDomain = KxGraphDomain{left, bottom, right, top};
        if (mode == 2) {
            mRightMargin = KxClampToInt32(std::max<int64_t>(0, int64_t{mWidth} - right));
            mBottomMargin = KxClampToInt32(std::max<int64_t>(0, int64_t{mHeight} - bottom));
        }
    }
    Record(KxString::printf("domain %d %d %d %d %d", mDomain.left, mDomain.bottom, mDomain.right,
                            mDomain.top, mode));
}

void KxGraphCommands::Clip(int x0, int y0, int x1, int y1)
{
    Record(KxString::printf("clip %d %d %d %d", x0, y0, x1, y1));
}

void KxGraphCommands::Unclip()
{
    Record("unclip");
}

void KxGraphCommands::SetAlign(int horizontal, int vertical)
{
    Record(KxString::printf("al %d %d", horizontal, vertical));
    mHorizontalAlign = horizontal;
    mVerticalAlign = vertical;
}

void KxGraphCommands::SetRotate(int degrees)
{
    Record(KxString::printf("rot %d", degrees));
    mRotation = degrees;
}

// Brings the domain in line with a new canvas size. In mode 2 left and top stay and the margins
// are kept: right edge 380 on a width of 400 leaves a margin of 20, so a width of 300 gives 280.
void KxGraphCommands::DoSize(int width, int height)
{
    mWidth = width;
    mHeight = height;
    if (mDomainMode == 0) {
        mDomain = KxGraphDomain{0, height, width, 0};
    } else if (mDomainMode == 2) {
        mDomain.right = KxClampToInt32(int64_t{width} - mRightMargin);
        mDomain.bottom = KxClampToInt32(int64_t{height} - mBottomMargin);
        // On a canvas too small for the margins the domain keeps one pixel each way; an edge that
        // moved past its opposite would mirror the picture.
        if (mDomain.right <= mDomain.left)
            mDomain.right = KxClampToInt32(int64_t{mDomain.left} + 1);
        if (mDomain.bottom <= mDomain.top)
            mDomain.bottom = KxClampToInt32(int64_t{mDomain.top} + 1);
    }
}

// The inverse of ToPixelPoint. With a range of 0 to 10 and a domain from 50 to 250, pixel 100
// gives 10 * 50 / 200 = 2.5, written as "2.500000". Pixels within the canvas but outside the
// domain give values beyond the range. Outside the canvas the text is left untouched.
bool KxGraphCommands::ClickText(int px, int py, KxString& text) const
{
    if (px < 0 || py < 0 || px >= mWidth || py >= mHeight)
        return false;
    const KxGraphDomain& d = mDomain;
    const double x = d.right == d.left
                         ? 0
                         : (mRange.x1 - mRange.x0) * (static_cast<double>(px) - d.left) /
                                   (static_cast<double>(d.right) - d.left) +
                               mRange.x0;
    const double y = d.top == d.bottom
                         ? 0
                         : (mRange.y1 - mRange.y0) * (static_cast<double>(py) - d.bottom) /
                                   (static_cast<double>(d.top) - d.bottom) +
                               mRange.y0;
    text = KxString::printf("%f %f", x, y);
    return true;
}

void KxGraphCommands::Paint(KxGraphCanvas& canvas, int width, int height)
{
    // Has to come first, since the state below copies the domain that this fits to the new size.
    DoSize(width, height);
    KxGraphReplay state;
    state.range = mPaintRange;
    state.gridRange = mGridRange;
    state.grid = mGrid;
    state.domain = mDomain;
    state.width = width;
    state.height = height;
    // Hands the canvas the state's starting values, so that both agree before the first command.
    canvas.SetFont(state.font, state.drawColor);
    canvas.SetPenWidth(state.penWidth);
    canvas.SetColor(state.brush);
    ClearPicture(canvas, state);

    // The first background and grid used the remembered ranges; the replay starts from fixed ones,
    // and the recorded "r" entries set the rest. The position is reset as well because drawing the
    // grid moved it through StrokeData.
    state.range = KxGraphRange{0, 0, 1, 1};
    state.gridRange = KxGraphRange{};
    state.currentX = state.currentY = 0;
    Playback(canvas, state);
    // Clicks convert with the range the picture was drawn with.
    mRange = state.range;
}

// Changes state and canvas together. ClearPicture restores the colour from the state, so a colour
// set on the canvas alone would be lost there.
void KxGraphCommands::GSetColor(KxGraphCanvas& canvas, KxGraphReplay& state,
                                const KxGraphColor& color)
{
    state.brush = color;
    canvas.SetColor(color);
}

// The position moves to the end point even when the line is not drawn because an end has no finite
// pixel; the next "l" starts from there.
void KxGraphCommands::StrokeData(KxGraphCanvas& canvas, KxGraphReplay& state, double xa, double ya,
                                 double xb, double yb)
{
    KxGraphPoint from;
    KxGraphPoint to;
    if (ToPixelPoint(state, xa, ya, from) && ToPixelPoint(state, xb, yb, to))
        canvas.StrokeLine(from, to);
    state.currentX = xb;
    state.currentY = yb;
}

void KxGraphCommands::ClearPicture(KxGraphCanvas& canvas, KxGraphReplay& state)
{
    state.currentX = state.currentY = 0;
    // Background and grid both set their own colours, so the current one is kept here and set
    // again at the end. A "clear" in the middle of the text therefore does not change the colour
    // of what follows.
    const KxGraphColor remembered = state.brush;
    GDrawBackground(canvas, state);
    if (state.grid)
        GDrawGrid(canvas, state);
    GSetColor(canvas, state, remembered);
}

void KxGraphCommands::GDrawBackground(KxGraphCanvas& canvas, KxGraphReplay& state)
{
    GSetColor(canvas, state, state.background);
    canvas.DrawRectangle(KxGraphRect{0, 0, state.width, state.height});
}

// Draws the multiples of the step that lie strictly between the two ends; the ends themselves are
// left to the frame in GDrawGrid. The truncated indexes may include one multiple outside the ends,
// which the test in the loop drops.
void KxGraphCommands::GridLines(KxGraphCanvas& canvas, KxGraphReplay& state, bool vertical,
                                double from, double to, double step, double across0, double across1)
{
    const double first = from / step;
    const double last = to / step;
    if (!std::isfinite(first) || !std::isfinite(last))
        return;
    const int64_t iFirst = KxTruncateToInt64(first);
    const int64_t iLast = KxTruncateToInt64(last);
    if (iLast - iFirst > kMaxGridLines)
        return;
    for (int64_t i = iFirst; i <= iLast; ++i) {
        // Multiplied afresh for each line, so rounding errors do not add up along the axis.
        const double v = static_cast<double>(i) * step;
        if (!(v > from && v < to))
            continue;
        // The line through zero is darkest, every tenth multiple is medium and the others are
        // light. Lines take the drawing colour's opacity.
        const uint8_t grey = i == 0 ? 64 : (i % 10 == 0 ? 128 : 192);
        GSetColor(canvas, state, KxGraphColor{grey, grey, grey, state.drawColor.alpha});
        if (vertical)
            StrokeData(canvas, state, v, across0, v, across1);
        else
            StrokeData(canvas, state, across0, v, across1, v);
    }
}

void KxGraphCommands::GDrawGrid(KxGraphCanvas& canvas, KxGraphReplay& state)
{
    // Each axis is decided on its own: the grid range where it has an extent, else the data range.
    const KxGraphRange& g = state.gridRange;
    const bool xGrid = g.x0 < g.x1;
    const bool yGrid = g.y0 < g.y1;
    const double x0 = xGrid ? g.x0 : state.range.x0;
    const double x1 = xGrid ? g.x1 : state.range.x1;
    const double y0 = yGrid ? g.y0 : state.range.y0;
    const double y1 = yGrid ? g.y1 : state.range.y1;
    if (!(x1 > x0) || !(y1 > y0) || !std::isfinite(x1 - x0) || !std::isfinite(y1 - y0))
        return;

    // The step is a tenth of the power of ten found in the span: a span of 50 has exponent 1 and
    // step 1, a span of 0.5 truncates to exponent 0 and step 0.1. When the two exponents differ by
    // one, both axes take the larger, so spans of 50 and 200 share the step 10.
    int ex = static_cast<int>(std::trunc(std::log10(x1 - x0)));
    int ey = static_cast<int>(std::trunc(std::log10(y1 - y0)));
    if (ex == ey - 1)
        ex = ey;
    else if (ey == ex - 1)
        ey = ex;
    const double sx = std::pow(10.0, ex - 1);
    const double sy = std::pow(10.0, ey - 1);
    // For an extremely small span the power can underflow to zero, and GridLines divides by the
    // step.
    if (sx > 0)
        GridLines(canvas, state, true, x0, x1, sx, y0, y1);
    if (sy > 0)
        GridLines(canvas, state, false, y0, y1, sy, x0, x1);

    GSetColor(canvas, state, KxGraphColor{0, 0, 0, state.drawColor.alpha});
    // With a grid range on both axes the frame follows that range in data coordinates; otherwise
    // it goes round the canvas.
    if (xGrid && yGrid) {
        StrokeData(canvas, state, g.x0, g.y0, g.x0, g.y1);
        StrokeData(canvas, state, g.x0, g.y1, g.x1, g.y1);
        StrokeData(canvas, state, g.x1, g.y1, g.x1, g.y0);
        StrokeData(canvas, state, g.x1, g.y0, g.x0, g.y0);
    } else {
        canvas.StrokeRectangle(KxGraphRect{0, 0, state.width - 1, state.height - 1});
    }
}

namespace {

void DrawTextAt(KxGraphCanvas& canvas, const KxGraphReplay& state, std::string_view word, double x,
                double y)
{
    KxGraphPoint at;
    if (!ToPixelPoint(state, x, y, at))
        return;
    const std::string text(StripQuotes(word));
    // The canvas measures only what the alignment uses.
    const bool needWidth = state.horizontalAlign == 1 || state.horizontalAlign == 2;
    // Horizontal 1 ends the text at the point, 2 centres it, and other values start it there.
    // Vertical 3 moves the text by its full height, 2 by half, and others leave it.
    const bool needHeight = state.verticalAlign == 2 || state.verticalAlign == 3;
    KxGraphExtent extent;
    if (needWidth)
        extent = canvas.GetTextExtent(text);
    else if (needHeight)
        extent.height = canvas.GetTextHeight(text);
    const int64_t w = std::isfinite(extent.width) ? KxTruncateToInt64(extent.width + 0.5) : 0;
    const int64_t h = std::isfinite(extent.height) ? KxTruncateToInt64(extent.height + 0.5) : 0;
    // Text turned by 90 degrees runs up the screen, so its width counts along y and its height
    // along x. For 40 by 12 pixels centred both ways the shift is 20 down and 6 left instead of 20
    // left and 6 up. Other angles are shifted like level text.
    const bool upward = state.rotation == 90;
    int64_t px = at.x;
    int64_t py = at.y;
    const int64_t shiftW =
        state.horizontalAlign == 1 ? w : (state.horizontalAlign == 2 ? w / 2 : 0);
    const int64_t shiftH = state.verticalAlign == 3 ? h : (state.verticalAlign == 2 ? h / 2 : 0);
    if (upward) {
        py += shiftW;
        px -= shiftH;
    } else {
        px -= shiftW;
        py -= shiftH;
    }
    const double angle = state.rotation == 0 ? 0.0 : state.rotation * kKxPi / 180.0;
    canvas.DrawText(text, KxGraphPoint{KxClampToInt32(px), KxClampToInt32(py)}, angle);
}

// The side is twice the radius plus one, so that the point's own pixel sits in the middle: radius
// 2 gives a square of 5 starting 2 pixels left of and above it.
void DrawDot(KxGraphCanvas& canvas, const KxGraphReplay& state, double x, double y)
{
    KxGraphPoint at;
    const double radius = state.pointRadius;
    if (!std::isfinite(radius) || !ToPixelPoint(state, x, y, at))
        return;
    // Clamped so that the corner arithmetic stays within 64 bits.
    const int64_t r =
        std::clamp<int64_t>(KxTruncateToInt64(radius), -(int64_t{1} << 40), int64_t{1} << 40);
    const int side = KxTruncateToInt32(2 * radius + 1);
    canvas.DrawEllipse(KxGraphRect{KxClampToInt32(at.x - r), KxClampToInt32(at.y - r), side, side});
}

void DrawFilledRect(KxGraphCanvas& canvas, const KxGraphReplay& state, double x0, double y0,
                    double x1, double y1)
{
    KxGraphPoint a;
    KxGraphPoint b;
    if (!ToPixelPoint(state, x0, y0, a) || !ToPixelPoint(state, x1, y1, b))
        return;
    // Supplies the top and a height that is not negative, whichever of y0 and y1 is larger.
    const KxGraphRect spanned = SpannedRect(a, b);
    // The width keeps its sign: left edge at x0, right edge at x1.
    canvas.DrawRectangle(
        KxGraphRect{a.x, spanned.y, KxClampToInt32(int64_t{b.x} - a.x), spanned.height});
}

// "poly": the count, then as many pairs as follow it, up to the end of the
// text; nothing is drawn when a point is not finite.
void DrawPoly(KxGraphCanvas& canvas, const KxGraphReplay& state, KxGraphTokens& tokens)
{
    const long count = tokens.Integer();
    std::vector<KxGraphPoint> points;
    bool finite = true;
    // The end of the text also ends the loop, so a count that is far too large cannot run on. The
    // words it takes beyond the real pairs are read as numbers, command words among them as 0.
    for (long i = 0; i < count && tokens.HasWord(); ++i) {
        const double x = tokens.Number();
        const double y = tokens.Number();
        KxGraphPoint point;
        // Reading goes on after a point that cannot be drawn, so that the next command is found in
        // its right place.
        finite = ToPixelPoint(state, x, y, point) && finite;
        points.push_back(point);
    }
    if (finite && !points.empty())
        canvas.DrawPolygon(points);
}

}  // namespace

// One replay of the command text: each command word has its handler, which
// reads the word's arguments from the text.
class KxGraphPlayback {
public:
    KxGraphPlayback(KxGraphCommands& commands, KxGraphCanvas& canvas, KxGraphReplay& state,
                    const KxString& text)
        : mCommands(commands), mCanvas(canvas), mState(state), mTokens(text)
    {
    }

    void Run();

private:
    using Handler = void (KxGraphPlayback::*)(std::string_view word);
    // The handler is given the word that chose it, so that one method can serve several words, as
    // Font and Range do.
    struct Entry {
        std::string_view word;
        Handler handler;
    };
    static const Entry kHandlers[];

    double Number() { return mTokens.Number(); }
    long Integer() { return mTokens.Integer(); }

    void Clear(std::string_view) { mCommands.ClearPicture(mCanvas, mState); }

    void MoveTo(std::string_view)
    {
        mState.currentX = Number();
        mState.currentY = Number();
    }

    void LineTo(std::string_view)
    {
        // Arguments are read into variables one statement at a time because C++ does not fix the
        // order in which the arguments of a call are evaluated, and the numbers must be taken in
        // the order of the text.
        const double x = Number();
        const double y = Number();
        mCommands.StrokeData(mCanvas, mState, mState.currentX, mState.currentY, x, y);
    }

    void FillRect(std::string_view)
    {
        const double x0 = Number();
        const double y0 = Number();
        const double x1 = Number();
        const double y1 = Number();
        DrawFilledRect(mCanvas, mState, x0, y0, x1, y1);
    }

    // "fw" and "fs" change the font, "ft" only sets it again.
    void Font(std::string_view word)
    {
        if (word == "fw") {
            mState.font.weight = KxGraphFontWeight(Integer());
        } else if (word == "fs") {
            // A size of 0 stands for 10; a negative one is read and ignored.
            const long size = Integer();
            if (size >= 0)
                mState.font.pointSize = size == 0 ? 10 : static_cast<int>(size);
        }
        mCanvas.SetFont(mState.font, mState.drawColor);
    }

    // Leaves the current position alone, unlike Dot, which moves it.
    void Text(std::string_view)
    {
        const std::string_view text = mTokens.Next(true);
        const double x = Number();
        const double y = Number();
        DrawTextAt(mCanvas, mState, text, x, y);
    }

    void Dot(std::string_view)
    {
        mState.currentX = Number();
        mState.currentY = Number();
        DrawDot(mCanvas, mState, mState.currentX, mState.currentY);
    }

    void DotSize(std::string_view) { mState.pointRadius = Number(); }

    void Align(std::string_view)
    {
        mState.horizontalAlign = static_cast<int>(Integer());
        mState.verticalAlign = static_cast<int>(Integer());
    }

    void Rotate(std::string_view) { mState.rotation = static_cast<int>(Integer()); }

    // The corners are whole numbers in data coordinates and go through the range in force at this
    // point of the text, so a later "r" does not move the clip.
    void Clip(std::string_view)
    {
        const double x0 = static_cast<double>(Integer());
        const double y0 = static_cast<double>(Integer());
        const double x1 = static_cast<double>(Integer());
        const double y1 = static_cast<double>(Integer());
        KxGraphPoint a;
        KxGraphPoint b;
        if (ToPixelPoint(mState, x0, y0, a) && ToPixelPoint(mState, x1, y1, b))
            mCanvas.Clip(SpannedRect(a, b));
    }

    void Unclip(std::string_view) { mCanvas.ResetClip(); }

    void ReadRgb(KxGraphColor& color)
    {
        color.red = LowByte(Integer());
        color.green = LowByte(Integer());
        color.blue = LowByte(Integer());
    }

    // Goes to the canvas as its drawing colour; the font's colour is handed over by SetFont, at
    // the next "fw", "fs" or "ft".
    void DrawColor(std::string_view)
    {
        ReadRgb(mState.drawColor);
        mCommands.GSetColor(mCanvas, mState, mState.drawColor);
    }

    // Draws nothing by itself; the next "clear" in the text fills the canvas with it.
    void BackgroundColor(std::string_view) { ReadRgb(mState.background); }

    void Opacity(std::string_view)
    {
        mState.drawColor.alpha = LowByte(Integer());
        mCommands.GSetColor(mCanvas, mState, mState.drawColor);
    }

    void BackgroundOpacity(std::string_view) { mState.background.alpha = LowByte(Integer()); }

    void PenWidth(std::string_view)
    {
        // The toolkit takes no negative pen width.
        mState.penWidth = static_cast<int>(std::max(0L, Integer()));
        mCanvas.SetPenWidth(mState.penWidth);
    }

    // "r" sets the data range, "gridrange" the range of the grid.
    void Range(std::string_view word)
    {
        KxGraphRange range;
        range.x0 = Number();
        range.y0 = Number();
        range.x1 = Number();
        range.y1 = Number();
        (word == "r" ? mState.range : mState.gridRange) = range;
    }

    // Takes its number and draws nothing.
    void Skip(std::string_view) { Number(); }

    void Poly(std::string_view) { DrawPoly(mCanvas, mState, mTokens); }

    // Any word but "on" turns the grid off. Like the background colour it shows at the next
    // "clear", and it does not outlast this replay.
    void Grid(std::string_view) { mState.grid = mTokens.Next(false) == "on"; }

    KxGraphCommands& mCommands;
    KxGraphCanvas& mCanvas;
    KxGraphReplay& mState;
    KxGraphTokens mTokens;
};

// The words are compared exactly, including case. A recording method whose word is missing here,
// as with "domain", leaves an entry that draws nothing.
const KxGraphPlayback::Entry KxGraphPlayback::kHandlers[] = {
    {"clear", &KxGraphPlayback::Clear},     {"m", &KxGraphPlayback::MoveTo},
    {"l", &KxGraphPlayback::LineTo},        {"f", &KxGraphPlayback::FillRect},
    {"fw", &KxGraphPlayback::Font},         {"fs", &KxGraphPlayback::Font},
    {"ft", &KxGraphPlayback::Font},         {"t", &KxGraphPlayback::Text},
    {"p", &KxGraphPlayback::Dot},           {"ps", &KxGraphPlayback::DotSize},
    {"al", &KxGraphPlayback::Align},        {"rot", &KxGraphPlayback::Rotate},
    {"clip", &KxGraphPlayback::Clip},       {"unclip", &KxGraphPlayback::Unclip},
    {"c", &KxGraphPlayback::DrawColor},     {"bc", &KxGraphPlayback::BackgroundColor},
    {"o", &KxGraphPlayback::Opacity},       {"bo", &KxGraphPlayback::BackgroundOpacity},
    {"lw", &KxGraphPlayback::PenWidth},     {"r", &KxGraphPlayback::Range},
    {"gridrange", &KxGraphPlayback::Range}, {"e", &KxGraphPlayback::Skip},
    {"poly", &KxGraphPlayback::Poly},       {"grid", &KxGraphPlayback::Grid},
};

void KxGraphPlayback::Run()
{
    for (;;) {
        // Quotes are honoured in the command's place too, so a quoted text left over from an
        // unknown command is passed over whole and its words are not run as commands.
        const std::string_view word = mTokens.Next(true);
        if (word.empty())
            break;
        if (word.front() == '#') {
            // The word just read stops before its line's end, so a "#" that stands alone does not
            // take the next line with it.
            mTokens.SkipLine();
            continue;
        }
        // Unknown words are skipped, their arguments read as words.
        for (const Entry& entry : kHandlers) {
            if (entry.word == word) {
                (this->*entry.handler)(word);
                break;
            }
        }
    }
}

void KxGraphCommands::Playback(KxGraphCanvas& canvas, KxGraphReplay& state)
{
    // The tokens point into mCommands, so nothing may be recorded until Run returns; the handlers
    // use only methods that draw.
    KxGraphPlayback(*this, canvas, state, mCommands).Run();
}
