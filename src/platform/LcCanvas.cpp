/*
 * Keeps the drawing state shared by the canvas backends and does the work that needs no painter:
 * mapping, clipping, pen movement, text measuring and translation of state to Qt. Drawing calls
 * settle their points or layout here, then reach the backend through the virtual draw functions,
 * some of which have plain fallbacks here. Text measurement goes through measuring(), which picks
 * the metrics for the selected font and resolution and keeps those of recently used fonts.
 * Measured widths can be taken from one canvas and adopted by another, while metrics are rebuilt
 * on each canvas.
 */
#include "platform/LcCanvas.h"

#include "platform/SystemColors.h"

#include <QFontMetrics>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Enough for the work names of a 200,000-work layout (the keys share the names'
// text); a layout with more distinct texts measures every text afresh in each pass.
constexpr qsizetype MaxRememberedWidths = 1 << 18;
// The fonts whose widths stay remembered beside the current one.
constexpr std::size_t MaxShelvedFonts = 4;

} // namespace

// Filled by position in measuring(), so the order of the fields must match the arguments there;
// the height is left at -1, which means not asked yet.
struct TLcCanvas::TMeasuring
{
    TPlatformFont font;
    int dpi;
    QFontMetrics metrics;
    QHash<QString, int> widths;
    // The font's line height, asked of the metrics once: each ask looks the font's
    // engine up again.
    int height = -1;
};

// Constructor and destructor are defined here because the unique_ptr members can delete a
// TMeasuring only where the type is complete.
TLcCanvas::TLcCanvas() = default;
TLcCanvas::~TLcCanvas() = default;

// Looks in three places, cheapest first: the current entry, the shelved entries with metrics, then
// the adopted widths, which need new metrics. The returned reference holds only until a call with
// another font or resolution.
TLcCanvas::TMeasuring &TLcCanvas::measuring() const
{
    const int dpi = dpiY();
    if (m_measuring && m_measuring->dpi == dpi && m_measuring->font.measuresLike(m_font))
        return *m_measuring;
    // The fonts measured with before keep their metrics as well as their widths: a
    // layout that measures each work's name and duration goes from one font to the
    // other at every work, and making the metrics anew looks the font up each time.
    if (m_measuring) {
        m_shelvedMeasurings.push_back(std::move(m_measuring));
        if (m_shelvedMeasurings.size() > MaxShelvedFonts)
            m_shelvedMeasurings.erase(m_shelvedMeasurings.begin());
    }
    const auto kept = std::find_if(m_shelvedMeasurings.begin(), m_shelvedMeasurings.end(),
        [&](const std::unique_ptr<TMeasuring> &measure) { return measure->dpi == dpi && measure->font.measuresLike(m_font); });
    if (kept != m_shelvedMeasurings.end()) {
        // The move leaves a null pointer in the list; erasing it at once matters because the
        // searches dereference every entry.
        m_measuring = std::move(*kept);
        m_shelvedMeasurings.erase(kept);
        return *m_measuring;
    }
    QHash<QString, int> widths;
    const auto shelved = std::find_if(m_shelvedWidths.begin(), m_shelvedWidths.end(),
        [&](const TMeasuredWidths &kept) { return kept.dpi == dpi && kept.font.measuresLike(m_font); });
    if (shelved != m_shelvedWidths.end()) {
        // Adopted widths move into the new entry, so each set has one owner and grows in one
        // place.
        widths = std::move(shelved->widths);
        m_shelvedWidths.erase(shelved);
    }
    m_measuring = std::make_unique<TMeasuring>(m_font, dpi, QFontMetrics(qtFont()), std::move(widths));
    return *m_measuring;
}

// Gathers adopted widths first, then shelved entries, then the current one. This keeps the newest
// last, the order by which adoptMeasuredWidths decides what to drop.
std::vector<TMeasuredWidths> TLcCanvas::takeMeasuredWidths()
{
    std::vector<TMeasuredWidths> taken = std::move(m_shelvedWidths);
    m_shelvedWidths.clear();
    for (const std::unique_ptr<TMeasuring> &measure : m_shelvedMeasurings)
        taken.push_back({measure->font, measure->dpi, std::move(measure->widths)});
    m_shelvedMeasurings.clear();
    if (m_measuring)
        taken.push_back({m_measuring->font, m_measuring->dpi, std::move(m_measuring->widths)});
    m_measuring.reset();
    return taken;
}

// Replaces whatever this canvas had measured. Of nine sets handed over, the first five are dropped
// and the last four stay.
void TLcCanvas::adoptMeasuredWidths(std::vector<TMeasuredWidths> widths)
{
    m_measuring.reset();
    m_shelvedMeasurings.clear();
    m_shelvedWidths = std::move(widths);
    if (m_shelvedWidths.size() > MaxShelvedFonts)
        m_shelvedWidths.erase(m_shelvedWidths.begin(), m_shelvedWidths.end() - MaxShelvedFonts);
}

void TLcCanvas::setFont(const TPlatformFont &font)
{
    // The measuring entry is left alone; measuring() compares fonts at the next measurement, so
    // selecting a font without measuring costs no lookup.
    m_font = font;
    m_textColor = font.color();
}

TLcCanvas::TDrawingState TLcCanvas::drawingState() const
{
    // Filled by position, so the order must follow the fields of TDrawingState.
    return {m_pen, m_brush, m_font, m_textColor, m_backgroundColor, m_backgroundTransparent, m_penPos, m_smoothStretch};
}

void TLcCanvas::setDrawingState(const TDrawingState &state)
{
    m_pen = state.pen;
    m_brush = state.brush;
    // The text colour as it was, not the font's.
    m_font = state.font;
    m_textColor = state.textColor;
    m_backgroundColor = state.backgroundColor;
    m_backgroundTransparent = state.backgroundTransparent;
    m_penPos = state.penPos;
    m_smoothStretch = state.smoothStretch;
}

// QTransform applies the last operation added to a point first: subtract the window origin, scale,
// add the viewport origin. With window origin 10, extents 100 to 200 and viewport origin 5, x = 30
// becomes 20, 40, then 45. A window extent of zero on either axis turns scaling off for both,
// which avoids dividing by zero.
QTransform TLcCanvas::transform() const
{
    QTransform t;
    t.translate(m_viewportOrigin.x(), m_viewportOrigin.y());
    if (m_mapMode == TMapMode::Anisotropic && m_windowExtent.width() != 0 && m_windowExtent.height() != 0)
        t.scale(double(m_viewportExtent.width()) / m_windowExtent.width(),
            double(m_viewportExtent.height()) / m_windowExtent.height());
    t.translate(-m_windowOrigin.x(), -m_windowOrigin.y());
    return t;
}

std::optional<QPoint> TLcCanvas::mappingOffset() const
{
    // Must agree with the scaling condition in transform(). Equal extents scale by one, so they
    // still count as a plain move.
    if (m_mapMode == TMapMode::Anisotropic && m_windowExtent.width() != 0 && m_windowExtent.height() != 0
        && m_viewportExtent != m_windowExtent)
        return std::nullopt;
    return m_viewportOrigin - m_windowOrigin;
}

std::optional<QRectF> TLcCanvas::reachableLogicalRect() const
{
    std::optional<QRect> device = deviceBounds();
    const QTransform mapping = transform();
    // A viewport extent of zero can make the mapping impossible to invert; callers then get none,
    // just as for an unbounded device.
    if (!device || !mapping.isInvertible())
        return std::nullopt;
    // Uses the bounding box of the clip, so the result may cover more than an irregular region
    // does.
    if (m_clip)
        *device &= m_clip->boundingRect();
    return mapping.inverted().mapRect(QRectF(*device));
}

void TLcCanvas::intersectClipRect(const TIntRect &logical)
{
    const QRectF device
        = transform().mapRect(QRectF(QPointF(logical.left, logical.top), QPointF(logical.right, logical.bottom)));
    // Partly covered pixels are included: a right edge mapped to 1.5 keeps column 1. The region is
    // stored in device pixels, so later mapping changes do not move it.
    const QRegion rect(device.toAlignedRect().normalized());
    m_clip = m_clip ? m_clip->intersected(rect) : rect;
}

// With nothing saved, returns false and leaves the clip as it is. A saved entry may itself be
// none, which opens the whole surface again.
bool TLcCanvas::restoreClip()
{
    if (m_clipStack.empty())
        return false;
    m_clip = std::move(m_clipStack.back());
    m_clipStack.pop_back();
    return true;
}

void TLcCanvas::lineTo(int x, int y)
{
    const QPoint from = m_penPos;
    m_penPos = QPoint(x, y);
    drawLine(from, m_penPos);
}

// Builds one line per point: from (0, 0), the points (5, 0) and (5, 5) give two lines joined at
// (5, 0). An empty list neither moves the pen nor calls the backend.
void TLcCanvas::lineToEach(const std::vector<QPoint> &points)
{
    if (points.empty())
        return;
    std::vector<QLine> lines;
    lines.reserve(points.size());
    QPoint from = m_penPos;
    for (const QPoint &to : points) {
        lines.emplace_back(from, to);
        from = to;
    }
    m_penPos = from;
    drawLines(lines);
}

void TLcCanvas::drawLines(const std::vector<QLine> &lines)
{
    for (const QLine &line : lines)
        drawLine(line.p1(), line.p2());
}

int TLcCanvas::textRect(TIntRect &rect, const QString &text, unsigned flags)
{
    const TIntRect extent = layoutTextRect(rect, text, flags);
    // Only the right and bottom change, so the rectangle keeps its corner and can be passed on for
    // the real drawing.
    if (flags & textflags::CalcRect) {
        rect.right = rect.left + extent.width();
        rect.bottom = rect.top + extent.height();
        return extent.height();
    }
    drawTextRect(rect, text, flags);
    return extent.height();
}

void TLcCanvas::drawRoundRect(const TIntRect &rect, int /*cornerWidth*/, int /*cornerHeight*/)
{
    drawRectangle(rect);
}

void TLcCanvas::drawPolyBezier(const std::vector<QPoint> &points)
{
    if (points.size() < 4)
        return;
    constexpr int Steps = 16;
    std::vector<QPoint> line {points[0]};
    // Each piece starts at the end point of the one before, hence the stride of three. Seven
    // points make two pieces and 33 polyline points; an eighth is never reached.
    for (std::size_t i = 0; i + 3 < points.size(); i += 3) {
        const QPointF p0 = points[i], p1 = points[i + 1], p2 = points[i + 2], p3 = points[i + 3];
        // Starts at 1 because the point at step 0 is already in the line.
        for (int step = 1; step <= Steps; ++step) {
            const double t = double(step) / Steps;
            const double u = 1.0 - t;
            const QPointF p = u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
            line.push_back(p.toPoint());
        }
    }
    drawPolyline(line);
}

int TLcCanvas::textWidth(const QString &text) const
{
    TMeasuring &measure = measuring();
    const auto known = measure.widths.constFind(text);
    if (known != measure.widths.cend())
        return known.value();
    // A full table is emptied as a whole, which bounds memory without tracking the age of each
    // text.
    if (measure.widths.size() >= MaxRememberedWidths)
        measure.widths.clear();
    const int width = measure.metrics.horizontalAdvance(text);
    measure.widths.insert(text, width);
    return width;
}

// The height depends on the font alone, so the text is ignored.
int TLcCanvas::textHeight(const QString &) const
{
    TMeasuring &measure = measuring();
    if (measure.height < 0)
        measure.height = measure.metrics.height();
    return measure.height;
}

TIntRect TLcCanvas::layoutTextRect(const TIntRect &rect, const QString &text, unsigned flags) const
{
    const QFontMetrics &metrics = measuring().metrics;
    const int wide = std::numeric_limits<int>::max() / 4;
    // Without WordBreak the box is practically unlimited; a quarter of the int range leaves
    // headroom for sums of coordinates. An empty rectangle still gives wrapping a width of 1.
    const int width = (flags & textflags::WordBreak) ? std::max(rect.width(), 1) : wide;
    // Alignment is stripped because only the size is used; the result starts at the rectangle's
    // top left even for centred text.
    const int qtFlags = canvasqt::alignmentFlags(flags) & ~int(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask);
    const QRect bounds = metrics.boundingRect(QRect(0, 0, width, wide), qtFlags | Qt::AlignLeft | Qt::AlignTop, text);
    return TIntRect {rect.left, rect.top, rect.left + bounds.width(), rect.top + bounds.height()};
}

// The pen mode has no place in a QPen and is not carried over.
QPen TLcCanvas::qtPen() const
{
    if (m_pen.style == 5)
        return QPen(Qt::NoPen);
    QPen pen(colors::toQColor(m_pen.color));
    // Widths of zero or less count as 1.
    const int width = std::max(m_pen.width, 1);
    pen.setWidth(width);
    const bool solidOnly = !m_pen.geometric && width > 1;
    pen.setStyle(solidOnly ? Qt::SolidLine : canvasqt::penStyle(m_pen.style));
    // A cosmetic pen stays one device pixel wide under any scaling; wider or geometric pens scale
    // with the mapping.
    pen.setCosmetic(!m_pen.geometric && width == 1);
    pen.setCapStyle(m_pen.geometric ? Qt::RoundCap : Qt::FlatCap);
    pen.setJoinStyle(m_pen.geometric ? Qt::RoundJoin : Qt::MiterJoin);
    return pen;
}

// Background colour and transparency, which govern the gaps of a hatch, are not part of the
// result.
QBrush TLcCanvas::qtBrush() const
{
    const Qt::BrushStyle style = canvasqt::brushStyle(m_brush.style);
    if (style == Qt::NoBrush)
        return QBrush(Qt::NoBrush);
    return QBrush(colors::toQColor(m_brush.color), style);
}

namespace canvasqt {

// Center wins over Right, and Bottom over VCenter. Center with VCenter (0x5) gives centred text at
// the top; adding SingleLine (0x25) centres it vertically too. CalcRect and ExternalLeading set no
// Qt flag.
int alignmentFlags(unsigned flags)
{
    int qt = 0;
    if (flags & textflags::Center)
        qt |= Qt::AlignHCenter;
    else if (flags & textflags::Right)
        qt |= Qt::AlignRight;
    else
        qt |= Qt::AlignLeft;
    // Vertical placement applies to single lines only, as on the platform.
    if ((flags & textflags::SingleLine) && (flags & textflags::Bottom))
        qt |= Qt::AlignBottom;
    else if ((flags & textflags::SingleLine) && (flags & textflags::VCenter))
        qt |= Qt::AlignVCenter;
    else
        qt |= Qt::AlignTop;
    // SingleLine overrides WordBreak.
    if ((flags & textflags::WordBreak) && !(flags & textflags::SingleLine))
        qt |= Qt::TextWordWrap;
    if (flags & textflags::SingleLine)
        qt |= Qt::TextSingleLine;
    if (flags & textflags::NoClip)
        qt |= Qt::TextDontClip;
    return qt;
}

// Codes outside 0 to 5 draw solid.
Qt::PenStyle penStyle(int style)
{
    switch (style) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    case 5:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

// Unknown codes fill solid rather than leave the shape empty; only code 1 means no fill.
Qt::BrushStyle brushStyle(int style)
{
    switch (style) {
    case 0:
        return Qt::SolidPattern;
    case 1:
        return Qt::NoBrush;
    case 2:
        return Qt::HorPattern;
    case 3:
        return Qt::VerPattern;
    case 4:
        return Qt::FDiagPattern;
    case 5:
        return Qt::BDiagPattern;
    case 6:
        return Qt::CrossPattern;
    case 7:
        return Qt::DiagCrossPattern;
    default:
        return Qt::SolidPattern;
    }
}

void arcAngles(const TIntRect &bounds, QPoint start, QPoint end, double &startDegrees, double &spanDegrees)
{
    const double cx = (bounds.left + bounds.right) / 2.0;
    const double cy = (bounds.top + bounds.bottom) / 2.0;
    const double rad = 180.0 / std::acos(-1.0);
    // The y difference is negated because y grows downwards while the angles run
    // counter-clockwise.
    const double a1 = std::atan2(-(start.y() - cy), start.x() - cx) * rad;
    const double a2 = std::atan2(-(end.y() - cy), end.x() - cx) * rad;
    double span = a2 - a1;
    // Brings the span above zero, so equal directions give a full turn of 360. In bounds 0 to 100,
    // start (100, 50) and end (50, 0) give start angle 0 and span 90; swapped, they give 90 and
    // 270.
    while (span <= 0)
        span += 360.0;
    while (span > 360.0)
        span -= 360.0;
    startDegrees = a1;
    spanDegrees = span;
}

} // namespace canvasqt
