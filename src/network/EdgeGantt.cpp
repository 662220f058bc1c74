// The work's bar in the Gantt chart: style, geometry, outline, rest gaps, the
// resource highlight, the actual bar, the progress line, the daily yield boxes and
// the selection frame.
#include "network/EdgeGantt.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "gantt/GanttEdgeRow.h"
#include "model/GanttRowStyle.h"
#include "model/GanttgraStyle.h"
#include "model/RecSource.h"
#include "model/WorkReslist.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "platform/FloatText.h"

#include <memory>
#include <optional>
#include <vector>

namespace {

// Turns a work's dates, style and row position into a bar box in screen pixels, then converts that
// box to device pixels only at the moment of drawing. DrawGanttBar sets the clip and hands over to
// PaintGanttBar, which layers the parts so that later ones cover earlier ones: planned shape, rest
// gaps, resource highlight, actual bar, progress line, yield boxes. The canvas's pen, brush and
// font are shared state that most steps leave changed, so a step must select its own or run
// directly after the one that did. Horizontal positions come from the document's time axis,
// vertical ones from the row.
constexpr std::int32_t Red = 0x0000FF;

// Device pixels of a screen-pixel corner, both axes through millimetres.
QPoint OutlinePoint(const TPertDrawMode &mode, const TPosition2D &point)
{
    // Screen pixels are not used directly because the canvas may have another resolution; a null
    // canvas must be ruled out by the caller, as each outline function does first.
    return QPoint(TruncToPixel(ScreenToCanvasPixelsXViaMm(mode.canvas, point.x)),
        TruncToPixel(ScreenToCanvasPixelsXViaMm(mode.canvas, point.y)));
}

// A screen-pixel box on the canvas through the context's resolution ratios.
TIntRect RatioRect(const TPertDrawMode &mode, double left, double top, double right, double bottom)
{
    // This takes the ratios straight from the mode instead of going through millimetres. With a
    // ratio of 2 on both axes, the box 10, 5, 30, 15 becomes 20, 10, 60, 30.
    const double rx = mode.DpiRatioX();
    const double ry = mode.DpiRatioY();
    return TIntRect {
        TruncToPixel(left * rx), TruncToPixel(top * ry), TruncToPixel(right * rx), TruncToPixel(bottom * ry)};
}

// The calendar a row's work takes its dates from: its parent's sub-plan's for a child row.
TPrjCalendar RowCalendar(const TGanttBarServices &document, const TGanttEdgeRow &row)
{
    // A sub-plan keeps its own calendar, so a day number of a nested work means a date only there.
    // A parent that merely has member works, without a sub-plan, leaves the row on the document's
    // calendar.
    const Tedge *parent = row.GetParentEdge();
    if (parent && parent->GetSubplan())
        return parent->GetSubplan()->GetCalendar();
    return document.GetCalendar();
}

// The planned or the actual bar's box.
void BarRect(const Tedge &work, const TGanttBarServices &document, const TGanttEdgeRow &row, double x0, int side,
    bool actual, const TPertDrawMode &mode, TPosition2D &topLeft, TPosition2D &bottomRight)
{
    // Both public rectangle methods end here, so the planned and the actual box differ only in
    // their x range, top and height. The planned height depends on the row's level and the work's
    // style; the actual height is one setting shared by all rows.
    const TGanttSet &settings = document.GetGanttSet();
    double x1 = 0.0;
    double x2 = 0.0;
    if (actual)
        work.GetGanttActualXRange(document, row, x0, x1, x2);
    else
        work.GetGanttBarXRange(document, row, x0, x1, x2);
    // The top has to be asked for with the same side and actual flag as the rest of the box, since
    // it already contains half the bar's height; mixing them would shift the bar off its centre.
    const double top = work.GetGanttBarTop(settings, row, actual, side, mode);
    const double height = actual ? settings.ActualBarStyle.height : work.GetGanttBarHeight(row.level, settings);
    topLeft = TPosition2D(x1, top);
    bottomRight = TPosition2D(x2, top + height);
}

} // namespace

// Draws with whatever pen and brush are selected. The corner size follows the height in device
// pixels, so the look is kept at any resolution: a bar 16 high gets corners of 10.
void DrawRoundedBar(const TPosition2D &topLeft, const TPosition2D &bottomRight, const TPertDrawMode &mode)
{
    if (!mode.canvas)
        return;
    const QPoint a = OutlinePoint(mode, topLeft);
    const QPoint b = OutlinePoint(mode, bottomRight);
    const int corner = TruncToPixel(0.625 * (b.y() - a.y()));
    mode.canvas->roundRect(TIntRect {a.x(), a.y(), b.x(), b.y()}, corner, corner);
}

// Square corners set the pieces of a split work apart from the rounded ordinary bar.
void DrawSegmentBar(const TPosition2D &topLeft, const TPosition2D &bottomRight, const TPertDrawMode &mode)
{
    if (!mode.canvas)
        return;
    const QPoint a = OutlinePoint(mode, topLeft);
    const QPoint b = OutlinePoint(mode, bottomRight);
    mode.canvas->rectangle(TIntRect {a.x(), a.y(), b.x(), b.y()});
}

// A milestone may start and finish at the same x, so the width comes from the height. For corners
// (100, 20) and (100, 36) the height is 16, the tips lie at x 92 and 108, and the centre is (100,
// 28).
void DrawMilestoneDiamond(const TPosition2D &topLeft, const TPosition2D &bottomRight, const TPertDrawMode &mode)
{
    if (!mode.canvas)
        return;
    const QPoint a = OutlinePoint(mode, topLeft);
    const QPoint b = OutlinePoint(mode, bottomRight);
    const double h = b.y() - a.y();
    const double left = a.x() - h / 2;
    const double right = b.x() + h / 2;
    const int middle = TruncToPixel((left + right) / 2);
    const int centre = TruncToPixel((double(a.y()) + b.y()) / 2);
    mode.canvas->polygon({QPoint(middle, a.y()), QPoint(middle, a.y()), QPoint(TruncToPixel(right), centre),
        QPoint(middle, b.y()), QPoint(TruncToPixel(left), centre)});
}

// The outline runs along the top, down the right end, back along the waist at half height and down
// to the left foot. With corners (10, 20) and (110, 36) the waist is at y 28 between x 18 and 102,
// and the feet reach y 36.
void DrawSummaryBar(const TPosition2D &topLeft, const TPosition2D &bottomRight, const TPertDrawMode &mode)
{
    if (!mode.canvas)
        return;
    const QPoint a = OutlinePoint(mode, topLeft);
    const QPoint b = OutlinePoint(mode, bottomRight);
    const double half = (b.y() - a.y()) / 2.0;
    const int waist = TruncToPixel(b.y() - half);
    mode.canvas->polygon({QPoint(a.x(), a.y()), QPoint(a.x(), a.y()), QPoint(b.x(), a.y()), QPoint(b.x(), b.y()),
        QPoint(TruncToPixel(b.x() - half), waist), QPoint(TruncToPixel(a.x() + half), waist), QPoint(a.x(), b.y())});
}

// Position 1 draws a box with the line through it, position 2 puts the line below, and other
// values put it above. For a bar from y 20 to 36 the line lies at 28, 44 or 12. The pen and brush
// are left changed.
void DrawGanttProgressBar(
    const TPosition2D &topLeft, const TPosition2D &bottomRight, const TGanttSet &settings, const TPertDrawMode &mode)
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    const QPoint p1 = OutlinePoint(mode, topLeft);
    const QPoint p2 = OutlinePoint(mode, bottomRight);
    const double h = p2.y() - p1.y();
    // Only the mode is replaced here, so the frame of position 1 keeps the colour and style of the
    // pen that was current on entry.
    TCanvasPen pen = canvas->pen();
    pen.mode = TPenMode::Copy;
    canvas->setPen(pen);
    const std::int32_t lineColor = settings.GetVanguardLineColor(mode);
    // Off-screen output gets a white box whatever colour is set for the screen.
    const std::int32_t fillColor = mode.IsOffScreenOutput() ? 0xFFFFFF : settings.ProgressBoxColor;
    double x1 = p1.x();
    double x2 = p2.x();
    double y = p1.y() - h / 2;
    if (settings.VanguardLinePosition == 1) {
        canvas->setBrush(TCanvasBrush {fillColor, 0});
        pen.width = TruncToPixel(mode.ScaleByDpi(1.0));
        canvas->setPen(pen);
        canvas->rectangle(TIntRect {p1.x(), p1.y(), p2.x(), p2.y()});
        y = p1.y() + h / 2;
        // Inside the frame just drawn.
        x1 += mode.ScreenToDeviceX(1.0);
        x2 -= mode.ScreenToDeviceX(1.0);
    } else if (settings.VanguardLinePosition == 2) {
        y = p2.y() + h / 2;
    }
    canvas->setPen(
        TCanvasPen {lineColor, TruncToPixel(mode.ScaleByDpi(settings.VanguardLineWidth)), 0, TPenMode::Copy, false});
    canvas->moveTo(TruncToPixel(x1), TruncToPixel(y));
    canvas->lineTo(TruncToPixel(x2), TruncToPixel(y));
}

// Each box is drawn twice. The first pass uses the background for pen and brush, which wipes the
// bar's colour up to the box's edge; the second lays the frame over it in the bar's pen colour. In
// the other order the frame would be wiped out again.
void DrawRestGapBoxes(
    const std::vector<TRectdb> &boxes, std::int32_t penColor, std::int32_t backgroundColor, const TPertDrawMode &mode)
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    for (const TRectdb &box : boxes) {
        const TIntRect rect = RatioRect(mode, box.left, box.top, box.right, box.bottom);
        canvas->setPen(TCanvasPen {backgroundColor, 1, 0, TPenMode::Copy, false});
        canvas->setBrush(TCanvasBrush {backgroundColor, 0});
        canvas->rectangle(rect);
        canvas->setPen(TCanvasPen {penColor, 1, 2, TPenMode::Copy, false});
        canvas->setBrush(TCanvasBrush {backgroundColor, 1});
        canvas->rectangle(rect);
    }
}

// The tests run from weakest to strongest and each one that holds replaces the whole style, so
// their order is the priority. A critical milestone that is suspended ends up with the suspended
// style, and a custom style of the work beats them all.
void Tedge::GetGanttBarStyle(const TGanttSet &settings, int level, TGanttgraStyle &style) const
{
    const TGanttRowStyle rowStyle = settings.GetRowStyle(level);
    style = rowStyle.barStyles[IsCritical() ? barclass::Critical : barclass::Ordinary];
    if (IsMilestone())
        style = rowStyle.barStyles[barclass::Milestone];
    if (IsSuspended())
        style = rowStyle.barStyles[barclass::Suspended];
    if (IsGap())
        style = rowStyle.barStyles[barclass::WorkGap];
    if (m_workData && m_workData->HasCustomGanttStyle())
        style = m_workData->Extras().ganttStyle;
}

// The height is read from the resolved style, so a custom style or a suspended state changes it as
// well as the colours.
double Tedge::GetGanttBarHeight(int level, const TGanttSet &settings) const
{
    TGanttgraStyle style;
    GetGanttBarStyle(settings, level, style);
    return style.height;
}

// The background colour depends on the output kind, which is why the mode is needed for more than
// its canvas.
void Tedge::SelectGanttBarPenBrush(
    const TGanttBarServices &document, const TGanttgraStyle &style, const TPertDrawMode &mode) const
{
    style.SelectPenBrush(document.GetBackgroundColor(mode.kind), mode);
}

// Two calendars are involved on purpose. The row's calendar turns the work's days into dates,
// while the document's calendar places those dates on the axis, so a nested bar lines up with the
// bars of the main plan.
void Tedge::GetGanttBarXRange(
    const TGanttBarServices &document, const TGanttEdgeRow &row, double x0, double &x1, double &x2) const
{
    const TPrjCalendar &calendar = document.GetCalendar();
    const TPrjCalendar dates = RowCalendar(document, row);
    x1 = document.DateToX(x0, calendar.DateToDayOffset(GetStartDate(dates)), calendar);
    x2 = document.DateToX(x0, calendar.DateToDayOffset(GetFinishDate(dates, false)), calendar);
}

void Tedge::GetGanttActualXRange(
    const TGanttBarServices &document, const TGanttEdgeRow &row, double x0, double &x1, double &x2) const
{
    const TPrjCalendar &calendar = document.GetCalendar();
    const TPrjCalendar dates = RowCalendar(document, row);
    // A work without data has no actual start and falls back to project day 0 of the row's
    // calendar.
    const double start = m_workData ? m_workData->GetActualStartDate(dates) : dates.ProjectDayToDate(0.0, 1);
    x1 = document.DateToX(x0, calendar.DateToDayOffset(start), calendar);
    x2 = document.DateToX(x0, calendar.DateToDayOffset(GetActualFinishDate(dates, false)), calendar);
}

double Tedge::GetGanttBarTop(
    const TGanttSet &settings, const TGanttEdgeRow &row, bool actual, int side, const TPertDrawMode &mode) const
{
    const double line = row.GetLineHeight();
    const double y = row.position.y;
    if (actual)
        return y + 1.5 * line - settings.ActualBarStyle.height / 2;
    TGanttgraStyle style;
    GetGanttBarStyle(settings, row.level, style);
    const double h = style.height;
    const double centre = y + 0.5 * line + 0.25 * h * side;
    TLcFont font;
    // The row's font has to be applied before measuring, because the text heights are taken from
    // it.
    row.ApplyFont(font, mode);
    const double above = MmToScreenPixels(GetBarTextHeight(style.aboveTexts, font, mode));
    const double below = MmToScreenPixels(GetBarTextHeight(style.belowTexts, font, mode));
    // Half the difference of the text heights centres the bar together with its texts. A text of
    // 12 above and none below lowers the bar by 6, which leaves room for the text over it.
    return centre - h / 2 + (above - below) / 2;
}

void Tedge::GetGanttBarRect(const TGanttBarServices &document, const TGanttEdgeRow &row, double x0, int side,
    const TPertDrawMode &mode, TPosition2D &topLeft, TPosition2D &bottomRight) const
{
    BarRect(*this, document, row, x0, side, false, mode, topLeft, bottomRight);
}

void Tedge::GetGanttActualBarRect(const TGanttBarServices &document, const TGanttEdgeRow &row, double x0, int side,
    const TPertDrawMode &mode, TPosition2D &topLeft, TPosition2D &bottomRight) const
{
    BarRect(*this, document, row, x0, side, true, mode, topLeft, bottomRight);
}

// The progress day is turned into a date by the row's calendar and placed by the document's, as
// for the bar's ends. The axis query works in millimetres, hence the conversion of x0 and back; a
// work without data counts as day 0.
double Tedge::GetGanttProgressX(const TGanttBarServices &document, const TGanttEdgeRow &row, double x0) const
{
    const double day = m_workData ? m_workData->GetProgressDay() : 0.0;
    const double date = RowCalendar(document, row).ProjectDayToDate(day, 2);
    return MmToScreenPixels(document.DateToXMillimetres(ScreenPixelsToMm(x0), date, document.GetCalendar()));
}

// The result is in millimetres and is the height of one line, however many texts the list holds;
// an empty list takes no room. The canvas keeps the font set here.
double Tedge::GetBarTextHeight(const std::vector<TGanttShowData> &list, const TLcFont &font, const TPertDrawMode &mode)
{
    if (list.empty() || !mode.canvas)
        return 0.0;
    mode.canvas->setFont(font.Font());
    // The conversion changes both coordinates in place, so x is passed only to complete the pair.
    double x = 0.0;
    double y = mode.canvas->textHeight(QStringLiteral("条形图文字"));
    mode.DeviceToMm(x, y);
    return y;
}

// The origin and the clip bounds come in millimetres, but the painting below works in screen
// pixels. The clip spans the row's height, so nothing of this work spills into the rows above and
// below.
void Tedge::DrawGanttBar(const TGanttBarServices &document, const TGanttEdgeRow &row, int side,
    const TPosition2D &clipCornerMm, double x0Mm, double rightMm, const TPertDrawMode &mode) const
{
    if (!mode.canvas)
        return;
    const double x0 = MmToScreenPixels(x0Mm);
    // With no date range set, the bar is painted without a clip.
    if (document.GetCalendar().IsDateRangeUnset()) {
        PaintGanttBar(document, row, side, x0, mode);
        return;
    }
    // The clip is a named local so that it lives until the painting call has returned; a temporary
    // would be gone before the first line is drawn.
    const LccbDrawfunc::TCrtRgnmmLpToDp clip(mode.canvas, regionmode::And, clipCornerMm.x, clipCornerMm.y, rightMm,
        clipCornerMm.y + ScreenPixelsToMm(row.GetHeight()));
    PaintGanttBar(document, row, side, x0, mode);
}

void Tedge::PaintGanttBar(
    const TGanttBarServices &document, const TGanttEdgeRow &row, int side, double x0, const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    const TGanttSet &settings = document.GetGanttSet();
    // A work that goes on through rest days has no gaps cut into either of its bars.
    const bool restGaps = !(m_workData && m_workData->noRestDays);
    TGanttgraStyle style;
    GetGanttBarStyle(settings, row.level, style);
    // The shape functions select nothing themselves, so the pen and brush must be set before
    // DrawGanttBarShape.
    SelectGanttBarPenBrush(document, style, mode);
    TPosition2D topLeft;
    TPosition2D bottomRight;
    GetGanttBarRect(document, row, x0, side, mode, topLeft, bottomRight);
    // A split work shown merged is one bar from its first segment's start to its last
    // segment's finish; the head alone would leave the later segments undrawn.
    if (side == -1 && GetNextSegment() && !m_segmentDisplaySeparate) {
        std::vector<const Tedge *> chain;
        CollectSegmentsConst(chain);
        double x1 = 0.0;
        // Each later segment overwrites the right edge, so the last one in the chain decides it:
        // finishes at 40, 70 and 120 give 120. The left edge found for a segment lands in x1 and
        // is dropped, which leaves the head's start in place.
        for (const Tedge *segment : chain)
            if (segment != this)
                segment->GetGanttBarXRange(document, row, x0, x1, bottomRight.x);
    }
    DrawGanttBarShape(style, topLeft, bottomRight, mode);
    // The colour is read after the style has been selected and before the gaps are drawn, since
    // drawing them replaces the pen.
    const std::int32_t penColor = canvas->pen().color;
    if (restGaps)
        DrawGanttBarRestGaps(document, topLeft, bottomRight, penColor, mode);
    DrawGanttResourceHighlight(document, topLeft, bottomRight, mode);

    if (settings.GetActualGantt()) {
        const TGanttgraStyle actual = settings.ActualBarStyle;
        // The gaps and the highlight may have replaced the pen and brush, so the actual bar
        // selects its own again.
        SelectGanttBarPenBrush(document, actual, mode);
        TPosition2D actualTopLeft;
        TPosition2D actualBottomRight;
        GetGanttActualBarRect(document, row, x0, side, mode, actualTopLeft, actualBottomRight);
        DrawGanttBarShape(actual, actualTopLeft, actualBottomRight, mode);
        if (restGaps)
            DrawGanttBarRestGaps(document, actualTopLeft, actualBottomRight, canvas->pen().color, mode);
    }

    // The fallback of -0.01 lies outside the accepted range, so a work without data gets no
    // progress line. Both 0 and 1 are accepted.
    const double ratio = m_workData ? m_workData->GetFinishRatio() : -0.01;
    if (settings.ShowVanguardLine && ratio >= 0.0 && ratio <= 1.0) {
        const TPosition2D progress(GetGanttProgressX(document, row, x0), bottomRight.y);
        DrawGanttProgressBar(topLeft, progress, settings, mode);
    }
    DrawActualYieldMarks(document, row, ScreenPixelsToMm(topLeft.y), mode);
}

// The first match wins. A bar no higher than 1 becomes a plain line along its top edge, even for a
// milestone. The summary shape needs members or a sub-plan that are expanded; a collapsed group
// falls through to the segment or rounded bar.
void Tedge::DrawGanttBarShape(const TGanttgraStyle &style, const TPosition2D &topLeft, const TPosition2D &bottomRight,
    const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    if (style.height <= 1.0) {
        const QPoint a = OutlinePoint(mode, topLeft);
        const QPoint b = OutlinePoint(mode, bottomRight);
        canvas->moveTo(a);
        canvas->lineTo(b.x(), a.y());
    } else if (IsMilestone()) {
        DrawMilestoneDiamond(topLeft, bottomRight, mode);
    } else if ((HasMembers() || GetSubplan()) && GetExpanded() == 1) {
        DrawSummaryBar(topLeft, bottomRight, mode);
    } else if (IsSegmented()) {
        DrawSegmentBar(topLeft, bottomRight, mode);
    } else {
        DrawRoundedBar(topLeft, bottomRight, mode);
    }
}

// Only rest periods strictly inside the bar are cut out. For a bar from x 100 to 200, a rest from
// 120 to 140 is boxed over the full bar height, while one from 190 to 210 is skipped.
void Tedge::DrawGanttBarRestGaps(const TGanttBarServices &document, const TPosition2D &topLeft,
    const TPosition2D &bottomRight, std::int32_t penColor, const TPertDrawMode &mode) const
{
    std::vector<TRectdb> boxes;
    for (const auto &[from, to] : document.GetRestPeriodSpans()) {
        // A rest period reaching either end of the bar is left as it is.
        if (from.x > topLeft.x && to.x < bottomRight.x) {
            boxes.emplace_back(from.x, topLeft.y, to.x, bottomRight.y);
        }
    }
    DrawRestGapBoxes(boxes, penColor, document.GetBackgroundColor(mode.kind), mode);
}

// The filled box covers the planned bar and its gaps, so it has to be drawn after them. It appears
// only while a resource is being shown and this work uses it.
void Tedge::DrawGanttResourceHighlight(const TGanttBarServices &document, const TPosition2D &topLeft,
    const TPosition2D &bottomRight, const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    const TRecSource *resource = document.GetCurrentResource();
    if (!canvas || !resource || !UsesResource(*resource))
        return;
    canvas->setBrush(TCanvasBrush {InvertColor(document.GetBackgroundColor(mode.kind)), 0});
    canvas->setPen(TCanvasPen {Red, 1, 2, TPenMode::Copy, false});
    canvas->rectangle(RatioRect(mode, topLeft.x, topLeft.y, bottomRight.x, bottomRight.y));
}

// Draws one box per recorded day in the space between the row's top and the planned bar, which is
// why the caller passes the bar's top in millimetres. Positions come from the document's time
// scale and not from the chart's x0.
void Tedge::DrawActualYieldMarks(
    const TGanttBarServices &document, const TGanttEdgeRow &row, double barTopMm, const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    const TGanttSet &settings = document.GetGanttSet();
    if (!canvas || !m_workData || !settings.ShowActualYield)
        return;
    TLcFont font;
    std::int32_t screenColor = 0;
    std::int32_t printColor = 0;
    GetGanttTextStyle(settings.GetRowStyle(row.level), font, screenColor, printColor);
    const std::int32_t textColor = mode.IsOffScreenOutput() ? printColor : screenColor;
    const double top = ScreenPixelsToMm(row.position.y);
    const double band = barTopMm - top;
    const double duration = GetDuration();
    // The plan is spread evenly over the duration: a quantity of 100 over 5 days gives 20 a day,
    // so a day with 18 is marked red and one with 20 is not. A duration of 0 would divide by zero,
    // so the plan is then taken as 0.
    const double planned = duration > 0.0 ? m_workData->GetQuantity() / duration : 0.0;
    const std::int32_t background = document.GetBackgroundColor(mode.kind);
    for (const auto &[date, quantity] : m_workData->Extras().gclCal.progressItems) {
        const double x1 = document.DateToScaleXMm(date);
        const double x2 = document.DateToScaleXMm(date + 1.0);
        const bool belowPlan = quantity < planned;
        canvas->setPen(TCanvasPen {background, 1, 5, TPenMode::Copy, false});
        canvas->setBrush(TCanvasBrush {belowPlan ? Red : background, 0});
        const double deviceTop = mode.MmToDeviceY(top);
        // The left and top edges are moved in by one device pixel, so a box starts just beside the
        // right edge of the day before.
        canvas->rectangle(TIntRect {TruncToPixel(mode.MmToDeviceX(x1) + 1), TruncToPixel(deviceTop + 1),
            TruncToPixel(mode.MmToDeviceX(x2)), TruncToPixel(deviceTop + mode.MmToDeviceY(band))});
        // On a red box the usual text colour could be hard to read, so the label takes the inverse
        // of red.
        DrawCentredLabelMm(
            x1, x2, top, band, FloatToStr(quantity), font, belowPlan ? InvertColor(Red) : textColor, mode);
    }
}

// The frame takes its width from the planned bar but its height from the whole row, so a thin bar
// is still framed visibly.
void Tedge::DrawGanttSelection(
    const TGanttBarServices &document, const TGanttEdgeRow &row, int side, double x0, const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    TPosition2D topLeft;
    TPosition2D bottomRight;
    GetGanttBarRect(document, row, x0, side, mode, topLeft, bottomRight);
    // A pen in the selection's own background colour would not show against it, so it is inverted
    // first. The changed pen stays on the canvas.
    if (mode.kind == 1 && canvas->pen().color == SelectionBackColor) {
        TCanvasPen pen = canvas->pen();
        pen.color = InvertColor(SelectionBackColor);
        canvas->setPen(pen);
    }
    DrawZoomedFocusRect(
        TPosition2D(topLeft.x, row.position.y), TPosition2D(bottomRight.x, row.position.y + row.GetHeight()), mode);
}

// The lookup goes by name and fills a resource line that is not needed here; only whether it was
// found counts. The work's sub-plan is not searched, which UsesResourceInPeriod does itself.
bool Tedge::UsesResource(const TRecSource &resource) const
{
    if (!m_workData)
        return false;
    TWorkRes line;
    return m_workData->Extras().resList.FindByName(line, resource);
}
