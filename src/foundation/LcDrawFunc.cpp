/*
 * Turns drawing requests in millimetres or fractional pixels into whole-pixel calls on a canvas,
 * and reports how wrapped text will break and how high it will stand. The clip routines build a
 * region from two corners, with or without the canvas mapping, combine it with the current clip
 * and hand back the earlier one, which the scoped guards put back when they end. Text goes through
 * measuring first: the wrapping routine splits by the canvas's current font, so the font must be
 * selected before it, and the line painter then places the resulting lines. Several line and text
 * routines leave their pen, brush or font selected on the canvas. The brush-style picker is one
 * process-wide function that a caller registers and the style editor calls.
 */
#include "foundation/LcDrawFunc.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcNumbers.h"
#include "foundation/ScreenMeasureCanvas.h"
#include "platform/PictureCanvas.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cmath>

namespace {

// Flooring goes down for negative values too: -2.5 gives -3, where TruncToPixel alone gives -2.
// After the floor, TruncToPixel has only the NaN case and the pixel reach left to handle.
int floorPx(double value)
{
    return TruncToPixel(std::floor(value));
}

int clampInt(qint64 value)
{
    return int(std::clamp<qint64>(value, INT_MIN, INT_MAX));
}

// An unclipped canvas counts as clipped to everything it could draw on.
QRegion everything()
{
    // The width and height are 2^30, which still fits an int; a larger PixelReach would overflow
    // here and in rectRegion.
    return QRegion(-PixelReach, -PixelReach, 2 * PixelReach, 2 * PixelReach);
}

// The platform's rectangle region: right and bottom are outside, corners in any order.
// Corners beyond every surface (a size or position far out in a file) stand at its
// edge, which clips the same and keeps the width and height within int.
QRegion rectRegion(int x1, int y1, int x2, int y2)
{
    const auto held = [](int v) { return std::clamp(v, -PixelReach, PixelReach); };
    const int left = held(std::min(x1, x2));
    const int top = held(std::min(y1, y2));
    const int right = held(std::max(x1, x2));
    const int bottom = held(std::max(y1, y2));
    return QRegion(left, top, right - left, bottom - top);
}

// With no clip region the canvas counts as fully open. And then yields the new region itself,
// while Xor and Diff start from everything(), so Diff leaves a hole in an otherwise open surface.
void combineClip(TLcCanvas *canvas, int mode, const QRegion &region)
{
    const std::optional<QRegion> &current = canvas->clipRegion();
    switch (mode) {
    case regionmode::And:
        canvas->selectClipRegion(current ? current->intersected(region) : region);
        break;
    // A union with an open canvas is still open, so without a current region there is nothing to
    // select. Selecting the new region here would narrow the clip instead.
    case regionmode::Or:
        if (current)
            canvas->selectClipRegion(current->united(region));
        break;
    case regionmode::Xor:
        canvas->selectClipRegion((current ? *current : everything()).xored(region));
        break;
    case regionmode::Diff:
        canvas->selectClipRegion((current ? *current : everything()).subtracted(region));
        break;
    case regionmode::Copy:
        canvas->selectClipRegion(region);
        break;
    default:
        // The platform refuses an unknown mode and keeps its clipping.
        break;
    }
}

QPoint mapToDevice(const TLcCanvas *canvas, int x, int y)
{
    // Rounded as the platform rounds, held to int: a zoom can take a far point past it.
    const QPointF device = canvas->toDevice(QPointF(x, y));
    return {TruncToInt(std::round(device.x())), TruncToInt(std::round(device.y()))};
}

// Expects a canvas: the callers test it first, because the conversion shows a message and gives
// -1.0 without one. Edges are truncated in logical pixels before any mapping; at 300 pixels per
// inch, 10 mm is 118.11 and becomes 118.
QRegion regionMm(const TLcCanvas *canvas, double left, double top, double right, double bottom, bool mapped)
{
    const int l = TruncToPixel(MmToCanvasPixelsX(canvas, left));
    const int t = TruncToPixel(MmToCanvasPixelsX(canvas, top));
    const int r = TruncToPixel(MmToCanvasPixelsX(canvas, right));
    const int b = TruncToPixel(MmToCanvasPixelsX(canvas, bottom));
    if (!mapped)
        return rectRegion(l, t, r, b);
    // Two opposite corners are enough for a mapping that scales and shifts. If it also mirrors an
    // axis the corners change places, and rectRegion sorts them again.
    const QPoint p1 = mapToDevice(canvas, l, t);
    const QPoint p2 = mapToDevice(canvas, r, b);
    return rectRegion(p1.x(), p1.y(), p2.x(), p2.y());
}

// The old clip is copied before combineClip replaces it. An empty result means either an unclipped
// canvas or no canvas, so a caller that restores it must test the canvas itself, as the guards do.
std::optional<QRegion> combineMm(
    TLcCanvas *canvas, int mode, double left, double top, double right, double bottom, bool mapped)
{
    if (!canvas)
        return std::nullopt;
    std::optional<QRegion> saved = canvas->clipRegion();
    combineClip(canvas, mode, regionMm(canvas, left, top, right, bottom, mapped));
    return saved;
}

unsigned alignmentFlag(int alignment)
{
    switch (alignment) {
    case 1:
        return textflags::Center;
    case 2:
        return textflags::Right;
    default:
        return textflags::Left;
    }
}

// Line spacing with the font's leading; our text layout always includes it.
constexpr unsigned ExternalLeading = 0x200;

// Style 1 is not solid, so SelectCanvasBrush makes the text background transparent and text drawn
// next keeps what lies beneath it. The earlier brush is not put back.
void selectClearBrush(TLcCanvas *canvas)
{
    TCanvasBrush brush = canvas->brush();
    brush.style = 1;
    SelectCanvasBrush(canvas, brush);
}

// A local static is built on first use, so a picker can be registered during static
// initialisation, whatever the order of the source files.
TBrushStylePicker &brushStylePicker()
{
    static TBrushStylePicker picker;
    return picker;
}

} // namespace

// Truncation comes before the mapping, so the zoom enlarges whole logical pixels: under a mapping
// that doubles, 10.9 becomes 10 and then 20, not 21.
QRegion CreateDeviceRectRegion(const TLcCanvas *canvas, double x1, double y1, double x2, double y2)
{
    if (!canvas)
        return QRegion();
    const QPoint p1 = mapToDevice(canvas, TruncToPixel(x1), TruncToPixel(y1));
    const QPoint p2 = mapToDevice(canvas, TruncToPixel(x2), TruncToPixel(y2));
    return rectRegion(p1.x(), p1.y(), p2.x(), p2.y());
}

QRegion CreateDeviceRectRegionMm(const TLcCanvas *canvas, double left, double top, double right, double bottom)
{
    if (!canvas)
        return QRegion();
    return regionMm(canvas, left, top, right, bottom, true);
}

std::optional<QRegion> CombineClipRectMm(
    TLcCanvas *canvas, int mode, double left, double top, double right, double bottom)
{
    return combineMm(canvas, mode, left, top, right, bottom, true);
}

std::optional<QRegion> CombineClipRectMmUnmapped(
    TLcCanvas *canvas, int mode, double left, double top, double right, double bottom)
{
    return combineMm(canvas, mode, left, top, right, bottom, false);
}

namespace LccbDrawfunc {

// m_saved is declared before m_canvas and so is initialised first; it therefore uses the
// parameter, not the member. The canvas is not owned and must outlive the guard.
TCrtRgnmmLpToDp::TCrtRgnmmLpToDp(TLcCanvas *canvas, int mode, double left, double top, double right, double bottom)
    : m_saved(CombineClipRectMm(canvas, mode, left, top, right, bottom))
    , m_canvas(canvas)
{ }

TCrtRgnmmLpToDp::TCrtRgnmmLpToDp(TLcCanvas *canvas, int mode, const TIntRect &rect)
    : m_canvas(canvas)
{
    // The pixel conversions in the next statement show a message without a canvas, so this
    // constructor leaves early, with m_canvas null and nothing to restore.
    if (!canvas)
        return;
    // The pixels go to millimetres and back with the same horizontal resolution. A value that
    // returns a hair low, such as 116.99999999999 for 117, is brought back to 117 by TruncToPixel
    // before it is mapped.
    m_saved = CombineClipRectMm(canvas, mode, CanvasPixelsXToMm(canvas, rect.left), CanvasPixelsXToMm(canvas, rect.top),
        CanvasPixelsXToMm(canvas, rect.right), CanvasPixelsXToMm(canvas, rect.bottom));
}

// Whatever clip was selected during the guard's life is replaced. An empty m_saved stands for the
// unclipped state, which is why the canvas pointer, not m_saved, decides whether to restore.
TCrtRgnmmLpToDp::~TCrtRgnmmLpToDp()
{
    if (m_canvas)
        m_canvas->selectClipRegion(m_saved);
}

// Differs from TCrtRgnmmLpToDp only in leaving out the canvas mapping: the converted corners go
// into the region as they are, so a zoom set on the canvas does not move them.
TCrtRectRgnmm::TCrtRectRgnmm(TLcCanvas *canvas, int mode, double left, double top, double right, double bottom)
    : m_saved(CombineClipRectMmUnmapped(canvas, mode, left, top, right, bottom))
    , m_canvas(canvas)
{ }

TCrtRectRgnmm::~TCrtRectRgnmm()
{
    if (m_canvas)
        m_canvas->selectClipRegion(m_saved);
}

} // namespace LccbDrawfunc

void SelectCanvasBrush(TLcCanvas *canvas, const TCanvasBrush &brush)
{
    if (!canvas)
        return;
    canvas->setBrush(brush);
    // The background colour follows solid brushes alone. Another style keeps the colour set
    // earlier but turns the background transparent, so that colour does not show behind text.
    if (brush.style == 0)
        canvas->setBackgroundColor(brush.color);
    canvas->setBackgroundTransparent(brush.style != 0);
}

void DrawRectOutline(TLcCanvas *canvas, double x1, double y1, double x2, double y2)
{
    if (!canvas)
        return;
    const int l = TruncToPixel(x1);
    const int t = TruncToPixel(y1);
    const int r = TruncToPixel(x2);
    const int b = TruncToPixel(y2);
    canvas->moveTo(l, t);
    canvas->lineTo(r, t);
    canvas->lineTo(r, b);
    canvas->lineTo(l, b);
    canvas->lineTo(l, t);
}

void DrawFocusRectangle(TLcCanvas *canvas, double x1, double y1, double x2, double y2)
{
    if (!canvas)
        return;
    // The brush keeps its style and turns white, and the text colour becomes 0. Neither is put
    // back, so a caller that goes on drawing must select its own.
    TCanvasBrush brush = canvas->brush();
    brush.color = 0xFFFFFF;
    canvas->setBrush(brush);
    canvas->setTextColor(0);
    canvas->drawFocusRect(TIntRect {TruncToPixel(std::min(x1, x2)), TruncToPixel(std::min(y1, y2)),
        TruncToPixel(std::max(x1, x2)), TruncToPixel(std::max(y1, y2))});
}

void DrawZoomedFocusRect(const TPosition2D &point1, const TPosition2D &point2, const TPertDrawMode &mode)
{
    if (!mode.canvas)
        return;
    // The corners are sorted before the zoom because ApplyZoom changes each pair in place.
    // DrawFocusRectangle sorts once more, so the order holds whatever the zoom does.
    double left = std::min(point1.x, point2.x);
    double top = std::min(point1.y, point2.y);
    double right = std::max(point1.x, point2.x);
    double bottom = std::max(point1.y, point2.y);
    mode.ApplyZoom(left, top);
    mode.ApplyZoom(right, bottom);
    DrawFocusRectangle(mode.canvas, left, top, right, bottom);
}

void DrawTriangle(TLcCanvas *canvas, double x1, double y1, double x2, double y2, double x3, double y3)
{
    if (!canvas)
        return;
    canvas->polygon({QPoint(TruncToPixel(x1), TruncToPixel(y1)), QPoint(TruncToPixel(x2), TruncToPixel(y2)),
        QPoint(TruncToPixel(x3), TruncToPixel(y3))});
}

namespace {

// The dots of a dotted line along one axis: (position, other) or (other, position).
template <typename Stroke> void drawDots(TLcCanvas *canvas, int start, double end, int dotSize, int gap, Stroke stroke)
{
    // A size or gap of 0 is taken as 1; negative ones too, so the row always moves on.
    const int size = dotSize > 0 ? dotSize : 1;
    // A negative gap is kept and makes the dots overlap: size 3 with gap -1 steps by 2. With gap
    // -5 the sum is -2, and the lower limit of 1 on the step keeps the loop from running forever.
    const int space = gap != 0 ? gap : 1;
    const qint64 step = std::max<qint64>(qint64(size) + space, 1);
    // The pen is as wide as a dot is long, which makes the dots square. It stays selected on the
    // canvas after the row is drawn.
    TCanvasPen pen = canvas->pen();
    pen.style = 0;
    pen.mode = TPenMode::Copy;
    pen.width = size;
    pen.geometric = false;
    canvas->setPen(pen);
    // The limit keeps the end of a dot, its start plus the size, within int. A dot may begin
    // exactly at the end and reach past it: from 10 to 20 with size 2 and gap 3, dots run 10-12,
    // 15-17 and 20-22.
    const double last = std::min(end, double(INT_MAX) - size);
    for (qint64 at = start; at <= last; at += step)
        stroke(int(at), int(at) + size);
}

} // namespace

void DrawDottedLineH(TLcCanvas *canvas, double x1, double x2, double y, double dotSize, double gap)
{
    if (!canvas)
        return;
    const int row = TruncToPixel(y);
    drawDots(canvas, TruncToPixel(x1), x2, TruncToPixel(dotSize), TruncToPixel(gap), [&](int from, int to) {
        canvas->moveTo(from, row);
        canvas->lineTo(to, row);
    });
}

void DrawDottedLineV(TLcCanvas *canvas, double x, double y1, double y2, int dotSize, int gap)
{
    if (!canvas)
        return;
    const int column = TruncToPixel(x);
    drawDots(canvas, TruncToPixel(y1), y2, dotSize, gap, [&](int from, int to) {
        canvas->moveTo(column, from);
        canvas->lineTo(column, to);
    });
}

void DrawStyledLine(TLcCanvas *canvas, int x1, int y1, int x2, int y2, int penStyle, int width, std::int32_t color)
{
    if (!canvas)
        return;
    const int w = width > 0 ? width : 1;
    if (penStyle != 0) {
        // A copy of the current pen, taken before setPen replaces it, so that it can be selected
        // again after the line.
        const TCanvasPen own = canvas->pen();
        canvas->setPen(TCanvasPen {color, w, penStyle, TPenMode::Copy, true});
        canvas->moveTo(x1, y1);
        canvas->lineTo(x2, y2);
        canvas->setPen(own);
        return;
    }
    canvas->setPen(TCanvasPen {color, w, 0, TPenMode::Copy, false});
    canvas->moveTo(x1, y1);
    canvas->lineTo(x2, y2);
}

void DrawWaveLine(TLcCanvas *canvas, int width, int x1, int y, int x2, int y2)
{
    if (!canvas || x1 >= x2)
        return;
    // The pen takes the width as given, while the tooth size below uses at least 1. The changed
    // pen stays on the canvas.
    TCanvasPen pen = canvas->pen();
    pen.width = width;
    canvas->setPen(pen);
    canvas->moveTo(x1, y);
    // A width below 1 would make teeth that never move on.
    const qint64 w = std::max(width, 1);
    // The teeth go to the canvas in batches: a long wave is many short lines.
    constexpr std::size_t Batch = 1024;
    std::vector<QPoint> points {QPoint(x1, y)};
    // Each tooth adds two points per 6 * w pixels, hence the division by 3 * w. The 3 extra leave
    // room for the start point, the last point and a batch that overshoots by one.
    points.reserve(std::size_t(std::min<qint64>((qint64(x2) - x1) / (3 * w), Batch)) + 3);
    bool up = true;
    // The 64-bit position can pass the int range without wrapping. With width 2, from (0, 10) to
    // x2 = 40, the peaks are (6, 6), (18, 14) and (30, 6), each followed by a return to y = 10; at
    // 36 only 4 pixels remain, so the closing line covers them.
    for (qint64 a = x1; x2 - a > 6 * w + 1; a += 6 * w) {
        points.emplace_back(clampInt(a + 3 * w), clampInt(up ? y - 2 * w : y + 2 * w));
        points.emplace_back(clampInt(a + 6 * w), y);
        up = !up;
        if (points.size() >= Batch) {
            canvas->lineToEach(points);
            // The next batch starts without repeating the last point, so the wave stays joined
            // only as long as lineToEach leaves the current position at the end of its list.
            points.clear();
        }
    }
    points.emplace_back(x2, y2);
    canvas->lineToEach(points);
}

TIntRect UniteRects(const TIntRect &rect1, const TIntRect &rect2)
{
    const TIntRect zero;
    // Without these two tests an empty start value would pull the union to the origin: with (50,
    // 50, 80, 80) it would give (0, 0, 80, 80).
    if (rect1 == zero)
        return rect2;
    if (rect2 == zero)
        return rect1;
    return TIntRect {std::min(rect1.left, rect2.left), std::min(rect1.top, rect2.top),
        std::max(rect1.right, rect2.right), std::max(rect1.bottom, rect2.bottom)};
}

TIntRect InflateEmptyRect(const TIntRect &rect)
{
    // Held inside the int range: a rectangle from bad data may lie at its very end.
    TIntRect result = rect;
    // Each axis is tested by itself, so a horizontal line gains height but keeps its width. An
    // edge pair at 5 becomes 4 and 6; at INT_MAX the right edge stays and only the left one moves.
    if (rect.left == rect.right) {
        result.left = clampInt(qint64(rect.left) - 1);
        result.right = clampInt(qint64(rect.right) + 1);
    }
    if (rect.top == rect.bottom) {
        result.top = clampInt(qint64(rect.top) - 1);
        result.bottom = clampInt(qint64(rect.bottom) + 1);
    }
    return result;
}

void SetZoomMapMode(TLcCanvas *canvas, double zoomX, double zoomY)
{
    if (!canvas)
        return;
    if (zoomX == 100.0 && zoomY == 100.0) {
        canvas->setMapMode(TMapMode::Text);
        canvas->setWindowExtent(QSize(1, 1));
        canvas->setViewportExtent(QSize(1, 1));
        return;
    }
    // The scale is viewport over window: at a zoom of 150, a logical 20 becomes 30 device pixels.
    // Truncation drops fractions of a percent, so 99.9 is drawn at 99.
    canvas->setMapMode(TMapMode::Anisotropic);
    canvas->setWindowExtent(QSize(100, 100));
    canvas->setViewportExtent(QSize(TruncToPixel(zoomX), TruncToPixel(zoomY)));
}

void WrapTextLines(const TLcCanvas *canvas, const QString &text, double width, int mode, QStringList &lines)
{
    // The negated comparison also turns away NaN. It stands before the clear, so a refused call
    // leaves the caller's old lines in place.
    if (!canvas || !(width > 0))
        return;
    lines.clear();
    const int total = canvas->textWidth(text);
    // A text exactly as wide as the limit stays whole here, although the filling loop below
    // demands strictly less.
    if (width >= total) {
        lines.append(text);
        return;
    }
    const int count = int(text.size());
    if (mode == 1) {
        // More slices than characters would only add empty ones, which are dropped.
        const double wanted = std::ceil(total / width);
        const int slices = wanted >= count ? count : int(wanted);
        // Rounded up so that the slices cover the text: 20 characters in 3 slices take 7, 7 and 6.
        // Five characters in 4 slices take 2, 2 and 1, and the empty fourth is dropped. Slices
        // count characters, not pixels, so one of wide letters may exceed the width.
        const int perSlice = (count + slices - 1) / slices;
        for (int i = 0; i < slices; ++i) {
            const QString slice = MidText(text, i * perSlice + 1, perSlice);
            if (!slice.isEmpty())
                lines.append(slice);
        }
        return;
    }
    QString line;
    for (int i = 1; i <= count; ++i) {
        const QString character = MidText(text, i, 1);
        const QString longer = line + character;
        // The whole candidate line is measured each time. Breaks fall between characters, not
        // words: with 30-pixel characters and a width of 90, a longer text gets two per line,
        // since three measure exactly 90.
        if (canvas->textWidth(longer) < width) {
            line = longer;
            continue;
        }
        // The line is empty here when the very first character is already too wide. It then still
        // becomes a line of its own, so a narrow width cannot drop characters.
        if (!line.isEmpty())
            lines.append(line);
        line = character;
    }
    if (!line.isEmpty())
        lines.append(line);
}

double WrappedTextHeightMm(TLcCanvas *screen, const QString &text, double width, const TLcFont &font, double lineGap,
    int mode, QStringList &lines)
{
    if (!screen || !(width > 0))
        return 0.0;
    // Must come before the wrapping, which measures with the font the canvas holds. The font stays
    // selected afterwards.
    screen->setFont(font.Font());
    WrapTextLines(screen, text, MmToScreenPixels(width), mode, lines);
    if (lines.isEmpty())
        return 0.0;
    const double count = double(lines.size());
    // The line height is in pixels and converted, the gap is already in millimetres and counts
    // between lines only. Three 16-pixel lines at 96 pixels per inch are 12.7 mm, and two gaps of
    // 1 mm make 14.7.
    return ScreenPixelsToMm(count * screen->textHeight(text)) + (count - 1) * lineGap;
}

double WrappedTextHeightMm(
    const QString &text, double width, const TLcFont &font, double lineGap, int mode, QStringList &lines)
{
    return WrappedTextHeightMm(&ScreenMeasureCanvas(), text, width, font, lineGap, mode, lines);
}

void DrawTextLines(TLcCanvas *canvas, const QStringList &lines, const TIntRect &rect, double lineGap, int alignment,
    int layout, bool singleLine, bool clip)
{
    if (!canvas || lines.isEmpty())
        return;
    selectClearBrush(canvas);
    unsigned format = alignmentFlag(alignment);
    if (singleLine)
        format |= textflags::SingleLine;
    if (!clip)
        format |= textflags::NoClip;
    TIntRect place = rect;
    // The last line is drawn first against the bottom edge, which then moves up: from 100, a
    // 16-pixel line and a gap of 2 leave 82 for the line above.
    if (layout == 2) {
        for (qsizetype i = lines.size() - 1; i >= 0; --i) {
            canvas->writeTextRect(place, lines[i], format | textflags::WordBreak | textflags::Bottom);
            place.bottom = TruncToPixel(place.bottom - (canvas->textHeight(lines[i]) + lineGap));
        }
        return;
    }
    // Centres the block by the first line's height times the number of lines: three 16-pixel lines
    // in 0 to 100 start at 26. The sum is taken in double so that top plus bottom cannot overflow
    // an int.
    if (layout == 1)
        place.top = TruncToPixel(
            ((double(place.top) + place.bottom) - double(lines.size()) * canvas->textHeight(lines[0])) / 2);
    for (const QString &line : lines) {
        // The height returned by the drawing call moves the next line down, so a line that
        // word-wraps pushes the following ones by what it really took.
        const int height = canvas->textRect(place, line, format | textflags::WordBreak);
        place.top = TruncToPixel(place.top + height + lineGap);
    }
}

void DrawTextCentredInRect(TLcCanvas *canvas, const TIntRect &rect, const QString &text, int alignment, bool singleLine)
{
    if (!canvas)
        return;
    const int w = canvas->textWidth(text);
    const int h = canvas->textHeight(text);
    // Estimates the wrapped height from the unwrapped width: 250 pixels of text in a width of 100
    // count as 3 lines, and exactly 200 also as 3. A width of 0 would divide by zero, so one line
    // is assumed.
    double block = h;
    if (rect.width() != 0)
        block = (std::floor(double(w) / rect.width()) + 1) * h;
    TIntRect place = rect;
    place.top = TruncToPixel((double(rect.bottom) + rect.top - block) / 2);
    unsigned format = alignmentFlag(alignment) | textflags::NoClip;
    if (singleLine)
        format |= textflags::SingleLine | textflags::VCenter;
    else
        format |= textflags::WordBreak | ExternalLeading;
    canvas->writeTextRect(place, text, format);
}

void DrawCentredLabelMm(double x1, double x2, double y, double height, const QString &text, const TLcFont &font,
    std::int32_t color, const TPertDrawMode &mode)
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    const double left = MmToCanvasPixelsX(canvas, x1);
    const double right = MmToCanvasPixelsX(canvas, x2);
    const double top = MmToCanvasPixelsX(canvas, y);
    const double band = MmToCanvasPixelsX(canvas, height);
    // An empty, reversed or NaN band draws nothing, and leaves before the font, brush or clip is
    // touched.
    if (!(right > left))
        return;
    // The colour goes into a local copy, so the caller's font keeps its own.
    TPlatformFont coloured = font.Font();
    coloured.setColor(color);
    canvas->setFont(coloured);
    selectClearBrush(canvas);
    // A text wider than the band gets a start left of it and loses about the same at both ends to
    // the clip. In a band from 10 to 60, a 25-pixel text starts at 22.5, floored to 22.
    const int x = floorPx((left + right) / 2 - canvas->textWidth(text) / 2.0);
    const int textTop = floorPx((band - canvas->textHeight(text)) / 2 + top);
    // Saving and restoring must stay paired; a return added between them would leave the band's
    // clip on the canvas.
    canvas->saveClip();
    canvas->intersectClipRect(TIntRect {floorPx(left), floorPx(top), floorPx(right), floorPx(top + band)});
    canvas->textOut(x, textTop, text);
    canvas->restoreClip();
}

QString MidText(const QString &text, int index, int count)
{
    if (count <= 0)
        return QString();
    // An index below 1 starts at the first character without shortening the count. From "abcdef",
    // index 3 and count 2 give "cd"; index 5 and count 10 give "ef".
    const qsizetype start = index < 1 ? 0 : qsizetype(index) - 1;
    if (start >= text.size())
        return QString();
    return text.mid(start, count);
}

std::shared_ptr<QPicture> CreateMetafileCanvas(
    std::unique_ptr<TLcCanvas> &holder, double width, double height, bool enhanced)
{
    auto picture = std::make_shared<QPicture>();
    // The new canvas is made before a canvas already in the holder is destroyed. Negative sizes
    // are raised to 0.
    holder = std::make_unique<TPictureCanvas>(
        picture, QSize(std::max(TruncToPixel(width), 0), std::max(TruncToPixel(height), 0)), enhanced);
    return picture;
}

TBrushStylePicker SetBrushStylePicker(TBrushStylePicker picker)
{
    // The old picker is moved out and its slot refilled at once. The caller can pass the returned
    // one back later to restore it.
    TBrushStylePicker previous = std::move(brushStylePicker());
    brushStylePicker() = std::move(picker);
    return previous;
}

void EditBrushStyle(TLcBrush &shapeBrush, std::int32_t color)
{
    // The picker works on a local brush, so the shape changes only after it returns, and the
    // shape's brush must still exist then. Without a picker the style stays and the colour is
    // still set.
    TLcBrush brush;
    brush.style = shapeBrush.style;
    if (brushStylePicker())
        brushStylePicker()(brush.style);
    shapeBrush.color = color;
    shapeBrush.style = brush.style;
}
