// Drawing of one resource chart row: usage as area, bars or line, value labels,
// rest periods blanked, the limit line, the value axis and the label.

#include "render/ResourceChart.h"

#include "foundation/CanvasProy.h"
#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/LcNumbers.h"
#include "model/AuxChartSets.h"
#include "model/PertReslist.h"
#include "model/PrjCalendar.h"
#include "model/RecSource.h"
#include "model/ResListdt.h"
#include "platform/FloatText.h"
#include "platform/LcCanvas.h"

#include <algorithm>
#include <cmath>

namespace {

// The limit line passes this colour straight to its pen, so it looks the same on screen and on
// paper, unlike the fill, which switches between two colours.
constexpr std::int32_t LimitLineColor = 0x0000FF;
// Bar width and gap are screen pixels. DrawBarsBetween steps in that unit and converts to device
// pixels only when it draws, so the bar pattern scales with the output resolution.
constexpr double BarWidth = 12.0;
constexpr double BarGap = 3.0;

double rowHeightPx(const TResourceChartHost &host)
{
    return MmToScreenPixels(host.GetResourceChartRowHeight());
}

// Scaling comes before truncation, so the fraction is lost once, at device resolution. Truncating
// x first would shift shapes by up to a whole screen pixel times the ratio.
QPoint toDevice(const TPertDrawMode &mode, double x, double y)
{
    return {TruncToPixel(x * mode.DpiRatioX()), TruncToPixel(y * mode.DpiRatioY())};
}

// Both corners go through toDevice instead of a corner and a size, so two rectangles that share an
// x or y in screen pixels also share it on the device.
TIntRect deviceRect(const TPertDrawMode &mode, double x1, double y1, double x2, double y2)
{
    const QPoint a = toDevice(mode, x1, y1);
    const QPoint b = toDevice(mode, x2, y2);
    return {a.x(), a.y(), b.x(), b.y()};
}

// The row's fill: the screen colour on the screen, the print colour on paper.
void selectFill(const TResourceChartHost &host, TLcCanvas *canvas, const TPertDrawMode &mode)
{
    const TLcBrushStyle &fill = host.GetResourceChartSettings().Fill;
    canvas->setBrush({mode.IsOffScreenOutput() ? fill.printColor : fill.screenColor, fill.style});
    canvas->setBackgroundColor(host.GetBackgroundColor(mode.kind));
}

// A value label with its bottom centred on (x, bottom), device pixels.
void drawValueLabel(TLcCanvas *canvas, double x, double bottom, double value)
{
    const QString text = FormatNumber(value, 4, 2, false);
    // Width and height are measured with the font now selected on the canvas, so selectLabelFont
    // has to run before this.
    canvas->textOut(
        TruncToPixel(x - canvas->textWidth(text) / 2.0), TruncToPixel(bottom - canvas->textHeight(text)), text);
}

// The transparent background lets the chart show between the strokes of a label instead of being
// blanked by a text box.
void selectLabelFont(TLcCanvas *canvas, const TLcFont &font, std::int32_t color)
{
    canvas->setFont(font.Font());
    canvas->setTextColor(color);
    canvas->setBackgroundTransparent(true);
}

// None yields an empty suffix, so the label then shows the bare resource unit.
QString unitSuffix(TResourceChartUnit unit)
{
    switch (unit) {
    case TResourceChartUnit::Month:
        return QStringLiteral("/月");
    case TResourceChartUnit::Day:
        return QStringLiteral("/天");
    case TResourceChartUnit::Hour:
        return QStringLiteral("/小时");
    case TResourceChartUnit::None:
        break;
    }
    return {};
}

// Drawing inside the clip narrowed to a rectangle (mm) until it goes.
class TScopedClipMm
{
public:
    // The constructor intersects the new rectangle with the current clip, so it can only narrow
    // the drawing area, and keeps the former region for the destructor. The canvas must be
    // non-null and outlive this object.
    TScopedClipMm(TLcCanvas *canvas, double left, double top, double right, double bottom)
        : m_canvas(canvas)
        , m_previous(CombineClipRectMm(canvas, regionmode::And, left, top, right, bottom))
    { }
    ~TScopedClipMm() { m_canvas->selectClipRegion(m_previous); }
    // A copy would put the former region back a second time, possibly after other code had set a
    // new clip.
    TScopedClipMm(const TScopedClipMm &) = delete;
    TScopedClipMm &operator=(const TScopedClipMm &) = delete;

private:
    TLcCanvas *m_canvas;
    std::optional<QRegion> m_previous;
};

} // namespace

// Joins the non-empty parts. A resource N with unit t gives "N(t/月)" by month and "N(t)" for None;
// without a resource unit the brackets and the suffix both disappear. Each extra text brings its
// own separator, so an empty one leaves no stray mark.
QString ResourceRowLabel(
    const TRecSource &resource, TResourceChartUnit unit, const QString &unbalance, const QString &limit)
{
    QString label = resource.name;
    if (!resource.unit.isEmpty())
        label += QLatin1Char('(') + resource.unit + unitSuffix(unit) + QLatin1Char(')');
    if (!unbalance.isEmpty())
        label += QStringLiteral("；") + unbalance;
    if (!limit.isEmpty())
        label += QStringLiteral("；") + limit;
    return label;
}

// Splits into a local copy and leaves the caller's series unchanged. The right edge is computed
// here from the chart's left origin, converted to millimetres because DrawResourceHistogram
// expects its horizontal limits in that unit.
void DrawResourceUsageChart(const TResourceChartHost &host, const TPosition2D &origin, const TResListdt &series,
    TResourceChartUnit unit, bool cumulative, bool unbalance, const TPrjCalendar &calendar, const TPertDrawMode &mode)
{
    TResListdt cut;
    switch (unit) {
    case TResourceChartUnit::Month:
        series.SplitByMonth(cut, calendar);
        break;
    case TResourceChartUnit::Day:
        series.SplitByDay(cut, calendar);
        break;
    case TResourceChartUnit::Hour:
        series.SplitByHour(cut, calendar);
        break;
    case TResourceChartUnit::None:
        break;
    }
    // This check follows the switch because it replaces whatever the split produced: a time-based
    // series is drawn with its original intervals for every unit.
    if (series.GetRecSource().IsTimeBased())
        cut.Assign(series);
    const double right = host.GetRightEdge(ScreenPixelsToMm(host.GetLeftOrigin()));
    DrawResourceHistogram(host, cut, origin, right, unit, cumulative, unbalance, calendar, mode);
}

// Fixes the vertical scale first, then draws in layers: the cumulative area at the back, the usage
// over it, then the limit line, and last the axis with the label. The label needs the limit text,
// so GetMaxAvailableText has to run before DrawResourceValueAxis.
void DrawResourceHistogram(const TResourceChartHost &host, const TResListdt &series, const TPosition2D &origin,
    double right, TResourceChartUnit unit, bool cumulative, bool unbalance, const TPrjCalendar &calendar,
    const TPertDrawMode &mode)
{
    if (!mode.canvas)
        return;
    const TResgraSet &chart = host.GetResourceChartSettings();
    // The row origin exists in two units from here on. The area chart and DrawResourceUsage take
    // the pixel point p, while the clip, GetMaxAvailableText and the axis take the millimetre
    // origin; swapping them compiles but misplaces the drawing.
    const TPosition2D p {MmToScreenPixels(origin.x), MmToScreenPixels(origin.y)};
    const double h = rowHeightPx(host);
    const int code = UsageUnitOf(unit);
    const double rate = series.GetMaxRate(code, calendar);

    double top = rate;
    // With running totals the axis follows the largest total instead of the peak rate. The peak
    // stays in `rate`, which the coefficient and the limit test below still need.
    if (cumulative)
        top = DrawResourceAreaChart(host, p, h, series, mode);
    // Rounds the top up to a multiple of the scale count, so that top / n is a whole number. With
    // 5 divisions and a peak of 12, ceil(12 / 5) is 3 and the top becomes 15. A count below 1 is
    // treated as 1, which also prevents a division by zero.
    const double n = std::max(1, chart.ScaleCount);
    top = n * std::ceil(top / n);
    // Pixels per unit of value, leaving the configured gap free above the top value. A row of 100
    // pixels with a gap of 10 and a top of 15 gives 6 pixels per unit. An empty series keeps 1.0
    // rather than dividing by zero.
    double scale = 1.0;
    if (top > 0.0)
        scale = (h - MmToScreenPixels(chart.Gap)) / top;

    {
        // The clip keeps the usage inside the row and left of the right edge. The block ends it
        // before the limit line, axis and label are drawn, so these are not cut by the row
        // rectangle.
        const TScopedClipMm clip(mode.canvas, origin.x, origin.y, right, origin.y + host.GetResourceChartRowHeight());
        DrawResourceUsage(host, p, scale, series, unit, mode);
    }

    // The coefficient is peak rate over average rate: a peak of 12 with an average of 8 gives 1.5.
    // It stays empty when not requested, and ResourceRowLabel then omits it.
    QString unbalanceText;
    if (unbalance) {
        // No coefficient for a series that uses nothing on average.
        const double average = series.GetAverageRate(code, calendar);
        if (average > 0.0)
            unbalanceText = QStringLiteral("不均衡系数：") + FormatNumber(rate / average, 8, 2, false);
    }
    const TRecSource resource = series.GetRecSource();
    const QString limitText = GetMaxAvailableText(host, resource, origin, right, rate, scale, mode);
    DrawResourceValueAxis(host, mode, origin, right, top, ResourceRowLabel(resource, unit, unbalanceText, limitText));
}

// Builds its own running totals and scales them so that the largest one ends the gap below the
// row's top. If nothing is positive the scale is 0 and the outline lies flat on the base line.
double DrawResourceAreaChart(const TResourceChartHost &host, const TPosition2D &origin, double rowHeight,
    const TResListdt &series, const TPertDrawMode &mode)
{
    TResListdt cumulative;
    series.MakeCumulative(cumulative);
    const double largest = cumulative.GetMaxQuantity();
    const double gap = MmToScreenPixels(host.GetResourceChartSettings().Gap);
    const double scale = largest > 0.0 ? (rowHeight - gap) / largest : 0.0;
    std::vector<TPosition2D> points;
    host.BuildResourceAreaPolygon(cumulative, origin, points);
    // DrawAreaPolygon wants the row height in millimetres, whereas this function receives pixels,
    // hence the conversion back.
    DrawAreaPolygon(host, origin, ScreenPixelsToMm(rowHeight), scale, points, mode);
    DrawPointValueLabels(host, points, origin.y + rowHeight, scale, mode);
    return largest;
}

// The library's draw mode picks both the point builder and the painter. Rest periods come last in
// each mode, because they are painted over the finished usage.
void DrawResourceUsage(const TResourceChartHost &host, const TPosition2D &origin, double scale,
    const TResListdt &series, TResourceChartUnit unit, const TPertDrawMode &mode)
{
    const double rowMm = host.GetResourceChartRowHeight();
    const double base = origin.y + MmToScreenPixels(rowMm);
    std::vector<TPosition2D> points;
    switch (host.GetResourceLibrary().DrawMode()) {
    case 0:
        host.BuildResourceStepOutline(series, origin, unit, points);
        DrawAreaPolygon(host, origin, rowMm, scale, points, mode);
        DrawStepValueLabels(host, points, base, scale, mode);
        break;
    case 1:
        host.BuildResourceStepOutline(series, origin, unit, points);
        DrawStepBars(host, points, base, scale, mode);
        DrawStepValueLabels(host, points, base, scale, mode);
        break;
    case 2:
        host.BuildResourceStepPolyline(series, origin, unit, points);
        DrawAreaPolygon(host, origin, rowMm, scale, points, mode);
        // DrawPointValueLabels does not look at ShowValues itself, as the cumulative area prints
        // its labels regardless, so the test belongs here. DrawStepValueLabels makes its own test
        // and accepts any non-zero setting.
        if (host.GetResourceChartSettings().ShowValues == 1)
            DrawPointValueLabels(host, points, base, scale, mode);
        break;
    default:
        break;
    }
    // An unknown draw mode leaves the point list empty, and this call then does nothing.
    DrawRestGaps(host, points, origin, scale, mode);
}

void DrawAreaPolygon(const TResourceChartHost &host, const TPosition2D &origin, double rowHeightMm, double scale,
    const std::vector<TPosition2D> &points, const TPertDrawMode &mode)
{
    TLcCanvas *canvas = mode.canvas;
    if (points.empty() || !canvas)
        return;
    const TLcPenStyle &line = host.GetResourceChartSettings().Line;
    canvas->setPen({host.GetResourceCurveColor(mode), TruncToPixel(line.width * mode.DpiRatio()), line.style,
        TPenMode::Copy, false});
    selectFill(host, canvas, mode);
    // Values grow upwards while y grows downwards, so each value is subtracted from the row's
    // bottom. With the base at 200 and a scale of 6, a value of 15 lands at y = 110.
    const double base = origin.y + MmToScreenPixels(rowHeightMm);
    std::vector<QPoint> polygon;
    polygon.reserve(points.size() + 1);
    polygon.push_back(toDevice(mode, points.front().x, base - points.front().y * scale));
    for (const TPosition2D &point : points)
        polygon.push_back(toDevice(mode, point.x, base - point.y * scale));
    canvas->polygon(polygon);
}

// Labels a point only where its value is positive and differs from the point before: 0, 3, 3, 5, 0
// gives one label for 3 and one for 5. Without a page frame there is no ruler font, and nothing is
// drawn.
void DrawPointValueLabels(const TResourceChartHost &host, const std::vector<TPosition2D> &points, double base,
    double scale, const TPertDrawMode &mode)
{
    TLcCanvas *canvas = mode.canvas;
    const TDrawingPageFrame *frame = host.GetCurrentGrid();
    if (points.size() < 2 || !canvas || !frame)
        return;
    selectLabelFont(canvas, frame->GetRulerFont(), host.GetFrameTextColor(mode));
    double previous = 0.0;
    for (const TPosition2D &point : points) {
        if (!SameDouble(point.y, previous, 8) && point.y > 0.0)
            drawValueLabel(canvas, point.x * mode.DpiRatioX(), (base - point.y * scale) * mode.DpiRatioY(), point.y);
        previous = point.y;
    }
}

// Merges neighbouring points of equal value into a run and centres one label over it. The points
// (0,0), (0,4), (30,4), (30,6), (50,6), (50,0) print 4 at x = 15 and 6 at x = 40.
void DrawStepValueLabels(const TResourceChartHost &host, const std::vector<TPosition2D> &points, double base,
    double scale, const TPertDrawMode &mode)
{
    TLcCanvas *canvas = mode.canvas;
    if (host.GetResourceChartSettings().ShowValues == 0 || points.size() < 2 || !canvas)
        return;
    selectLabelFont(canvas, host.GetScaleFont(), host.GetFrameTextColor(mode));
    double runFirstX = points.front().x;
    double runLastX = runFirstX;
    double runValue = points.front().y;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const TPosition2D &point = points[i];
        if (SameDouble(point.y, runValue, 8)) {
            runLastX = point.x;
            continue;
        }
        // A run is labelled when a point with another value ends it, so the list has to close with
        // a change of value for its last level to get a label. Runs at zero are skipped.
        if (runValue > 0.0)
            drawValueLabel(canvas, (runFirstX + runLastX) / 2.0 * mode.DpiRatioX(),
                (base - runValue * scale) * mode.DpiRatioY(), runValue);
        runFirstX = runLastX = point.x;
        runValue = point.y;
    }
}

void DrawStepBars(const TResourceChartHost &host, const std::vector<TPosition2D> &points, double base, double scale,
    const TPertDrawMode &mode)
{
    if (points.size() < 2)
        return;
    for (std::size_t i = 1; i < points.size(); ++i) {
        // Two points at the same x are the vertical edge between steps and have no width to fill.
        if (!SameDouble(points[i - 1].x, points[i].x, 10))
            DrawBarsBetween(host, points[i - 1], points[i], base, scale, mode);
    }
}

// The height comes from p1 alone, so the pair is treated as a level step. Points running right to
// left draw nothing.
void DrawBarsBetween(const TResourceChartHost &host, const TPosition2D &p1, const TPosition2D &p2, double base,
    double scale, const TPertDrawMode &mode)
{
    TLcCanvas *canvas = mode.canvas;
    if (p1.x > p2.x || !canvas)
        return;
    canvas->setPen({host.GetResourceCurveColor(mode), TruncToPixel(host.GetResourceLineWidth() * mode.DpiRatio()), 0,
        TPenMode::Copy, false});
    selectFill(host, canvas, mode);
    const double top = base - p1.y * scale;
    for (double x = p1.x; x < p2.x;) {
        const double right = std::min(x + BarWidth, p2.x);
        // The last bar is cut at the step's end and dropped if 3 pixels or less remain. A step
        // from 0 to 32 gets bars 0-12 and 15-27, and the remaining 30-32 is left out; a step to 34
        // also gets 30-34.
        if (right - x > BarGap)
            canvas->rectangle(deviceRect(mode, x, top, right, base));
        // Each pass moves x on by at least the gap, even when no bar was drawn, so the loop ends.
        x = right + BarGap;
    }
}

void DrawRestGaps(const TResourceChartHost &host, const std::vector<TPosition2D> &points, const TPosition2D &origin,
    double scale, const TPertDrawMode &mode)
{
    if (points.size() < 2)
        return;
    for (std::size_t i = 1; i < points.size(); ++i)
        DrawRestGapsInStep(host, points[i - 1], points[i], origin, scale, mode);
}

void DrawRestGapsInStep(const TResourceChartHost &host, const TPosition2D &p1, const TPosition2D &p2,
    const TPosition2D &origin, double scale, const TPertDrawMode &mode)
{
    TLcCanvas *canvas = mode.canvas;
    if (SameDouble(p1.x, p2.x, 8) || !canvas)
        return;
    const double base = origin.y + rowHeightPx(host);
    // The taller end is used so that the rectangle also covers a sloping segment of the polyline
    // mode.
    const double top = base - std::max(p1.y, p2.y) * scale;
    const std::int32_t background = host.GetBackgroundColor(mode.kind);
    for (const auto &[left, right] : host.GetRestPeriodSpans()) {
        if (left < p1.x || right > p2.x)
            continue;
        const TIntRect rect = deviceRect(mode, left, top, right, base);
        // The first rectangle, with pen and brush in the background colour, erases the usage; the
        // second puts the rest pattern on the emptied area. In the reverse order the pattern would
        // be wiped out.
        canvas->setPen({background, 1, 0, TPenMode::Copy, false});
        canvas->setBrush({background, 0});
        canvas->rectangle(rect);
        host.SelectRestBrush(canvas, mode);
        // Copies the pen after SelectRestBrush and changes only its style, so the other pen
        // properties on the canvas at that moment are kept.
        TCanvasPen dotted = canvas->pen();
        dotted.style = 2;
        canvas->setPen(dotted);
        canvas->rectangle(rect);
    }
}

QString GetMaxAvailableText(const TResourceChartHost &host, const TRecSource &resource, const TPosition2D &origin,
    double right, double largestRate, double scale, const TPertDrawMode &mode)
{
    TPertRes entry;
    if (!host.GetResourceLibrary().FindByName(resource, entry))
        return {};
    const double limit = entry.maxAvailable;
    // A negative limit means that none is set. Zero is a real limit: it is printed, and any
    // positive rate draws the line.
    if (limit < 0.0)
        return {};
    // The text is returned whether or not the line is drawn. The comparison is strict, so a peak
    // exactly at the limit draws no line.
    if (largestRate > limit)
        DrawLimitLine(host, limit, {MmToScreenPixels(origin.x), MmToScreenPixels(origin.y)}, right, scale, mode);
    return QStringLiteral("最大可用量：") + FloatToStr(limit);
}

// Takes mixed units: the origin is in screen pixels and scaled by the DPI ratio, while the right
// end is in millimetres and goes through MmToDeviceX. The scale must be the one the usage was
// drawn with, or the line will not match the bars.
void DrawLimitLine(const TResourceChartHost &host, double limit, const TPosition2D &origin, double right, double scale,
    const TPertDrawMode &mode)
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    const int y = TruncToPixel((origin.y + rowHeightPx(host) - limit * scale) * mode.DpiRatioY());
    canvas->setPen({LimitLineColor, TruncToPixel(2.0 * mode.DpiRatio()), 0, TPenMode::Copy, false});
    canvas->moveTo(TruncToPixel(origin.x * mode.DpiRatioX()), y);
    canvas->lineTo(TruncToPixel(mode.MmToDeviceX(right)), y);
}
