// The drawing of the time-scale rows: cells, ticks and numbers of each kind over the
// document's time axis, and the cell boundaries each row reports to the grid lines.

#include "render/Projectscale.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/LcNumbers.h"
#include "foundation/LcTime.h"
#include "platform/DateTime.h"
#include "render/GridLine.h"
#include "render/Pertgrid.h"
#include "render/ScaleRowDocument.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ranges>

namespace {

// How far beyond its cell a row may draw, mm: line widths and the numbers written
// beside their ticks.
constexpr double CellOverhangMm = 20.0;

// The last second of a day stands for the following midnight.
double RoundDayEnd(double date)
{
    // Matters to callers that take the floor of an end date: a range ending in the last second of
    // day 100 becomes 101.0, so its floor counts day 100 as complete instead of stopping a day
    // short.
    return IsLastSecondOfDay(date) ? std::floor(date) + 1.0 : date;
}

double FirstOfMonth(double date)
{
    double first = 0.0;
    double last = 0.0;
    GetMonthBounds(date, first, last);
    return first;
}

// What every kind of row shares while it draws: the row, where it stands, the
// document's frame and axis, and the collector of cell boundaries.
class RowPainter
{
public:
    // Keeps references to the row, the line collector, the grid, the document and the mode, so all
    // of them must outlive the painter; the drawing methods meet this by creating it as a local.
    // The origin is kept in world pixels and in millimetres because ticks are placed in the first
    // unit and cells in the second.
    RowPainter(const Tprojectscale &row, const TPosition2D &origin, TGridLine &lines, const Tpertgrid &grid,
        const TScaleRowDocument &document, const TPertDrawMode &mode)
        : row(row)
        , origin(origin)
        , originMm(ScreenPixelsToMm(origin.x))
        , lines(lines)
        , grid(grid)
        , document(document)
        , mode(mode)
        , calendar(document.GetCalendar())
    {
        // A drawing without a clip shows the whole row.
        const TRectdb &clip = mode.clipRect;
        // The edges may come in either order: a clip from 50 to 10 gives a shown stretch of -10 to
        // 70 mm. A clip of zero width leaves the infinite bounds, so every visibility test passes.
        if (std::abs(clip.right - clip.left) > 0.0) {
            shownLeft = std::min(clip.left, clip.right) - CellOverhangMm;
            shownRight = std::max(clip.left, clip.right) + CellOverhangMm;
        }
    }

    // Whether a cell between two positions (mm) may show in the clip.
    bool Shows(double x1Mm, double x2Mm) const { return x2Mm >= shownLeft && x1Mm <= shownRight; }

    // Ticks and division lines take print colours only on pages; texts on every
    // off-screen kind.
    std::int32_t LineColor() const { return mode.IsPageOutput() ? grid.printColors[2] : grid.screenColors[2]; }
    std::int32_t TextColor() const { return mode.IsOffScreenOutput() ? grid.printColors[1] : grid.screenColors[1]; }

    // The division is between integers, before the cast: a height of 20 gives a tick of 6 world
    // pixels, and a height below 3 gives 0.
    double BaseTick() const { return double(row.Height / 3); }

    // Draws two strokes at one x, one down from the top edge and one up from the bottom edge,
    // leaving the middle of the row free for the number. Both x and length are world pixels,
    // unlike Division, which takes millimetres.
    void Tick(double x, double length) const
    {
        TLcCanvas *canvas = mode.canvas;
        canvas->setPen(TCanvasPen {LineColor(), TruncToPixel(mode.ScaleByDpi(row.LineWidth)), 0, TPenMode::Copy});
        const int xd = TruncToPixel(mode.ScreenToDeviceX(x));
        const int top = TruncToPixel(mode.ScreenToDeviceY(origin.y));
        const int bottom = TruncToPixel(mode.ScreenToDeviceY(origin.y + row.Height));
        const int l = TruncToPixel(mode.ScreenToDeviceY(length));
        // Summed as doubles: an origin from a file may lie at the end of the int range.
        canvas->moveTo(xd, top);
        canvas->lineTo(xd, TruncToPixel(double(top) + l));
        canvas->moveTo(xd, bottom);
        canvas->lineTo(xd, TruncToPixel(double(bottom) - l));
    }

    // Draws a line over the full height of the row at a position in millimetres. It only draws;
    // callers that want the boundary in the grid as well must call Report.
    void Division(double xMm) const
    {
        TLcCanvas *canvas = mode.canvas;
        const int width = TruncToPixel(mode.MmToDeviceX(ScreenPixelsToMm(row.LineWidth)));
        canvas->setPen(TCanvasPen {LineColor(), width, 0, TPenMode::Copy});
        const int xd = TruncToPixel(mode.MmToDeviceX(xMm));
        canvas->moveTo(xd, TruncToPixel(mode.ScreenToDeviceY(origin.y)));
        canvas->lineTo(xd, TruncToPixel(mode.ScreenToDeviceY(origin.y + row.Height)));
    }

    // A boundary of a year, month, half-month or ten-day cell.
    double BoundaryXMm(double date) const
    {
        // Goes through the calendar's day offset instead of straight from the date, and gets world
        // pixels back, hence the conversion. CalendarCell draws its line at this position, so
        // ShowsCell tests the same one.
        return ScreenPixelsToMm(document.DayOffsetToXAtDate(origin.x, calendar.DateToDayOffset(date)));
    }

    // A year, month, half-month or ten-day cell: its end line, text and report.
    // Whether a year, month, half-month or ten-day cell may show in the clip.
    bool ShowsCell(double start, double end) const
    {
        return Shows(document.DateToXMm(originMm, start), BoundaryXMm(end));
    }
    // Later cells lie further right, so a loop over ascending dates can stop at the first cell for
    // which this holds.
    bool StartsRightOfClip(double start) const { return document.DateToXMm(originMm, start) > shownRight; }

    // A cell outside the clip is dropped as a whole: it gets no line and no text, and it reports
    // nothing to the grid lines either. The line, the text and the report each use their own
    // conversion of the end date, so the three calls are not interchangeable.
    void CalendarCell(double start, double end, const QString &text) const
    {
        if (!ShowsCell(start, end))
            return;
        Division(BoundaryXMm(end));
        CellText(document.DateToXMm(originMm, start), document.DateToXMm(originMm, end), text);
        Report(document.DateToXMmAtDate(originMm, end));
    }

    void CellText(double x1Mm, double x2Mm, const QString &text) const
    {
        DrawCentredLabelMm(
            x1Mm, x2Mm, ScreenPixelsToMm(origin.y), row.GetHeightMm(), text, row.TickFont, TextColor(), mode);
    }

    void TickNumber(int value, double x) const
    {
        TLcCanvas *canvas = mode.canvas;
        TPlatformFont font = row.TickFont.Font();
        font.setColor(TextColor());
        canvas->setFont(font);
        canvas->setBackgroundTransparent(true);
        const QString text = QString::number(value);
        double left = mode.ScreenToDeviceX(x);
        // From 10 up the text moves left by the width of one digit, so the tick of 12 runs between
        // the 1 and the 2. A single digit starts at the tick itself.
        if (value >= 10)
            left -= canvas->textWidth(QStringLiteral("0"));
        const double top
            = mode.ScreenToDeviceY(origin.y) + (mode.ScreenToDeviceY(row.Height) - canvas->textHeight(text)) / 2.0;
        canvas->textOut(TruncToPixel(left), TruncToPixel(top), text);
    }

    // The two flags are independent: a row may hand the same boundary over as a dashed line, as a
    // division line, as both or not at all.
    void Report(double xMm) const
    {
        if (row.AddsGridLines)
            lines.AddDashedLine(xMm);
        if (row.AddsDivisionLines)
            lines.AddDivisionLine(xMm);
    }

    // The cell ends at the document's left origin and extends to the left from there; the
    // painter's origin gives only its top. In the Gantt view it takes the width of the table
    // instead of NameColumnWidth, and a width below one pixel draws nothing.
    void NameCell(const QString &text) const
    {
        const double width
            = document.GetViewMode() == TViewMode::Gantt ? document.GetGanttTableWidth() : row.NameColumnWidth;
        if (width < 1.0)
            return;
        double right = document.GetLeftOrigin();
        double left = right - width;
        double top = origin.y;
        double bottom = origin.y + row.Height;
        mode.ScreenToDevice(left, top);
        mode.ScreenToDevice(right, bottom);
        TLcCanvas *canvas = mode.canvas;
        TPlatformFont font = row.NameFont.Font();
        font.setColor(TextColor());
        canvas->setFont(font);
        canvas->setBackgroundTransparent(true);
        TIntRect rect {TruncToPixel(left), TruncToPixel(top), TruncToPixel(right), TruncToPixel(bottom)};
        canvas->writeTextRect(rect, text, textflags::Center | textflags::VCenter | textflags::SingleLine);
    }

    const Tprojectscale &row;
    TPosition2D origin;
    double originMm;
    TGridLine &lines;
    const Tpertgrid &grid;
    const TScaleRowDocument &document;
    const TPertDrawMode &mode;
    TPrjCalendar calendar;
    // The stretch of the axis the clip may show, mm.
    double shownLeft = -std::numeric_limits<double>::infinity();
    double shownRight = std::numeric_limits<double>::infinity();
};

// How many of the first `count` cells of a row lie left of the clip, found by halving:
// `leftOfClip` holds for the cells up to some index and for none after it, so a long
// axis costs the cells in view and not every cell before them.
template <class LeftOfClip> std::int64_t CellsLeftOfClip(std::int64_t count, const LeftOfClip &leftOfClip)
{
    // The predicate must hold for a leading run of cells and then fail for the rest, or the
    // halving lands on a wrong cell. With 100 cells of which 40 lie left of the clip it returns 40
    // after about seven tests. A negative count is treated as 0, and when all cells lie left the
    // result is the count itself.
    const auto cells = std::views::iota(std::int64_t(0), std::max(count, std::int64_t(0)));
    return *std::ranges::partition_point(cells, leftOfClip);
}

// The segments of constant scale of the axis over the range, their ends rounded.
std::vector<Tdurinterval_x> AxisSegments(const RowPainter &p, double first, double last)
{
    std::vector<Tdurinterval_x> segments = p.document.GetIntervalList().SplitRange(first, last, p.calendar);
    for (Tdurinterval_x &segment : segments) {
        // The split may put an end on the last second of a day, so each segment is rounded just as
        // the callers round the whole range.
        segment.Start = RoundDayEnd(segment.Start);
        segment.End = RoundDayEnd(segment.End);
    }
    return segments;
}

// The ticks of the project-day row from day p to day t within one segment.
void DrawDayTicks(const RowPainter &p, double from, double to, double dayWidth, double xStart, double xEnd)
{
    // The spacing and dayWidth are millimetres, while xStart and xEnd are world pixels. The caller
    // passes whole days that may reach beyond a segment with fractional ends, so tickAt drops the
    // ticks that fall outside the segment.
    const double spacing = p.row.MinTickSpacing;
    const double base = p.BaseTick();
    const auto tickAt = [&](double date, double length) {
        const double x = p.document.DateToX(p.origin.x, date);
        if (x >= xStart && x <= xEnd)
            p.Tick(x, length);
    };
    if (dayWidth >= spacing) {
        // With room for at least two spacings a day is divided, and its end gets the longer tick;
        // otherwise the day end gets a half-length tick and nothing stands between.
        const bool divided = dayWidth >= 2.0 * spacing;
        int parts = 0;
        if (divided) {
            // The number of parts is the count of spacings that fit, held to 12 or 24 for wide
            // days. At a spacing of 1 mm a day of 5.5 mm gets 5 parts, one of 15 mm gets 12 and
            // one of 30 mm gets 24.
            const double k = std::trunc(dayWidth / spacing);
            parts = k >= 24.0 ? 24 : (k >= 12.0 ? 12 : int(k));
        }
        for (double c = from; c < to;) {
            const double n = std::min(std::floor(c) + 1.0, to);
            tickAt(n, divided ? base : base / 2.0);
            // Counts back from the day's end. With 5 parts and a day from 10 to 11 the ticks fall
            // on 11, 10.8, 10.6, 10.4 and 10.2. The last round gives 10 itself, which the test
            // against c rejects because that tick belongs to the day before.
            for (int i = 0; i < parts + 1 && divided; ++i) {
                const double at = n - double(i) / parts;
                if (at > c)
                    tickAt(at, base / 2.0);
            }
            c = n;
        }
        return;
    }
    // Days narrower than the spacing share ticks: k is the smallest number of days that fills the
    // spacing, at most 25. At 0.3 mm a day and a spacing of 1 mm k is 4, so a stretch from day 0
    // to 10 gets ticks at 4 and 8. The stretch's own end is left to the caller, which draws the
    // numbered tick there.
    int k = 1;
    while (k < 25 && k * dayWidth < spacing)
        ++k;
    for (double at = std::trunc(from + k); at < to; at = std::trunc(at + k))
        tickAt(at, base / 2.0);
}

// Day cells of `step` days over [s, e].
void DrawDayCells(const RowPainter &p, double s, double e, int step, bool weekdays)
{
    // The range may start and end within a day. Cells are laid out on whole days from a, while the
    // drawn edges are held to s and e.
    const double a = std::floor(s);
    const double b = std::ceil(e);
    const double xEnd = p.document.DateToXMm(p.originMm, e);
    const double w0 = TextWidthMm(DayOfMonthText(a), p.row.TickFont);
    // The cell that comes too near the end takes the rest of the range.
    const auto takesRest = [&](double x) { return xEnd - x < w0; };
    // Cell i starts on a + i * days while whole cells fit before e.
    const double days = std::max(step, 1);
    // The test repeats the loop's rule for the end of the range: a cell that would take the rest
    // is not counted as skipped, even when its regular end lies left of the clip, because its real
    // end lies further right. The lower bound of 1 on days keeps the division from meeting zero.
    const std::int64_t skipped
        = CellsLeftOfClip(TruncToInt<std::int64_t>(std::floor((e - a) / days)), [&](std::int64_t i) {
              const double x = p.document.DateToXMm(p.originMm, a + double(i + 1) * days);
              return x < p.shownLeft && !takesRest(x);
          });
    for (double d = a + double(skipped) * days; d < b;) {
        double end = std::min(d + step, e);
        double x = p.document.DateToXMm(p.originMm, end);
        if (takesRest(x)) {
            // Taking b instead of e ends the loop and gives the text a whole day: a range ending
            // at 20.5 gets the end 21, so the cell is labelled for day 20.
            end = b;
            x = xEnd;
        }
        const double x1 = p.document.DateToXMm(p.originMm, std::max(d, s));
        if (x1 > p.shownRight)
            break;
        p.Division(x);
        // A cell is labelled with its last day, not its first: one running from day 10 to 15 shows
        // day 14.
        const QString text = weekdays ? WeekdayName(end - 1.0, 0) : DayOfMonthText(end - 1.0);
        p.CellText(x1, x, text);
        p.Report(x);
        // At least a day on: with a zero text width and a fractional end the cut end
        // would never reach the last day.
        d = std::max(d + 1.0, std::trunc(end));
    }
}

// Cells that split each month at the given days (11 and 21, or 16).
void DrawMonthParts(
    const RowPainter &p, double s, double e, const std::vector<int> &splitDays, const std::vector<QString> &texts)
{
    // Starts at s itself and then moves on to the first of each following month, so the first
    // month may be cut. The texts must hold one entry more than splitDays, because the end of the
    // month closes one further part.
    for (double m = s; CompareYearMonth(m, e) <= 0; m = FirstDayOfMonthAfter(m, 1)) {
        const double monthFirst = FirstOfMonth(m);
        if (p.StartsRightOfClip(std::max(monthFirst, s)))
            break;
        std::vector<double> ends;
        // A part ends where its split day begins: day 11 gives the month's first plus 10, so the
        // first part covers days 1 to 10.
        for (int day : splitDays)
            ends.push_back(monthFirst + day - 1);
        ends.push_back(FirstDayOfMonthAfter(m, 1));
        double start = std::max(monthFirst, s);
        for (std::size_t i = 0; i < ends.size(); ++i) {
            const double end = std::min(ends[i], e);
            // Parts that end by s are left out, but the start still moves on. With s on the 15th
            // the part ending at the 11th is dropped, and the next one is drawn from the 15th.
            if (end > s)
                p.CalendarCell(start, end, texts[i]);
            start = std::max(end, s);
        }
    }
}

// A null result means there is no canvas or no current grid. Each drawing method then returns at
// once, before the name cell and before any boundary is reported.
const Tpertgrid *FrameOf(const TScaleRowDocument &document, const TPertDrawMode &mode)
{
    return mode.canvas ? document.GetCurrentGrid() : nullptr;
}

} // namespace

// Starts from the number of days in 10 mm and brings it to a round step: 0.3 mm a day gives 33 and
// so 30, 0.6 mm gives 16 and so 15, 2.5 mm gives 4 and so 5. Counts of 1 to 3 are used as they
// are, and days wider than 10 mm give 1. The caller skips segments of zero width before this
// division.
double Tprojectscale::ProjectDayLabelStep(double dayWidthMm)
{
    const double n = std::trunc(10.0 / dayWidthMm);
    if (n >= 20.0)
        return std::trunc(n / 10.0) * 10.0;
    if (n >= 15.0)
        return 15.0;
    if (n >= 10.0)
        return 10.0;
    if (n >= 4.0)
        return 5.0;
    return n < 1.0 ? 1.0 : n;
}

int Tprojectscale::DayStepFor(double dayWidthMm, double labelWidthMm)
{
    // Looks for the fewest days that are wider than the label, then moves counts from 10 up to 10,
    // 15 or 30. With a label of 4.5 mm a day of 1 mm gives 5, one of 0.4 mm gives 12 and so 10,
    // and one of 0.25 mm gives 19 and so 15. DrawDays compares the result with 10 and 15 to choose
    // ten-day and half-month cells, so these values must stay exact.
    for (int i = 0; i <= 30; ++i) {
        if (i * dayWidthMm > labelWidthMm) {
            if (i < 10)
                return i;
            if (i <= 13)
                return 10;
            return i <= 25 ? 15 : 30;
        }
    }
    return 30;
}

int Tprojectscale::HourStepFor(int hoursPerDay, double dayWidthMm, double labelWidthMm)
{
    // Each table holds divisors of its day length, so the last number always falls on the end of
    // the day. Other day lengths have no table and show no numbers.
    static const std::vector<int> steps24 {1, 2, 3, 4, 6, 8, 12, 24};
    static const std::vector<int> steps12 {1, 2, 3, 4, 6, 12};
    static const std::vector<int> steps8 {1, 2, 4, 8};
    const std::vector<int> *steps = hoursPerDay == 24 ? &steps24
        : hoursPerDay == 12                           ? &steps12
        : hoursPerDay == 8                            ? &steps8
                                                      : nullptr;
    if (!steps || labelWidthMm > dayWidthMm)
        return 0;
    // Takes the smallest step whose numbers fit side by side in a day. With 8 hours, a day of 10
    // mm and a label of 4 mm, steps 1 and 2 need 32 and 16 mm, while step 4 needs 8 and is chosen.
    for (int k : *steps)
        if (double(hoursPerDay / k) * labelWidthMm <= dayWidthMm)
            return k;
    return hoursPerDay;
}

double Tprojectscale::LabelWidthMm() const
{
    return TextWidthMm(QStringLiteral("30"), TickFont) + GetLineWidthMm();
}

void Tprojectscale::DrawProjectDays(double first, double last, double minLabelStep, const TPosition2D &origin,
    TGridLine &lines, bool showName, const TScaleRowDocument &document, const TPertDrawMode &mode) const
{
    const Tpertgrid *grid = FrameOf(document, mode);
    if (!grid)
        return;
    const RowPainter p(*this, origin, lines, *grid, document, mode);
    first = RoundDayEnd(first);
    last = RoundDayEnd(last);
    // Day numbers count from here through all segments, so a new segment does not restart them.
    const double firstDay = std::floor(first);
    const int hours = p.calendar.GetHoursPerDay();
    for (const Tdurinterval_x &segment : AxisSegments(p, first, last)) {
        const double s = segment.Start;
        const double e = segment.End;
        const double dayWidth = segment.Scale * hours;
        // A segment without width has nothing to show, and its zero would become a divisor in
        // ProjectDayLabelStep.
        if (SameDouble(dayWidth, 0.0, 8))
            continue;
        const double step = std::max(ProjectDayLabelStep(dayWidth), minLabelStep);
        const double a = std::floor(s);
        // With a fractional end the ticks run up to c1, where the segment's x range cuts them,
        // while the last number stands on c0, the last whole day.
        const double c1 = std::ceil(e);
        const double c0 = std::floor(e);
        const double xStart = document.DateToX(origin.x, s);
        const double xEnd = document.DateToX(origin.x, e);
        const double xLast = document.DateToX(origin.x, c0);
        // The labels stand every `days` days from a; the steps whose ticks all lie
        // left of the clip are passed over.
        const double days = std::max(1.0, std::trunc(step));
        const std::int64_t skipped
            = CellsLeftOfClip(TruncToInt<std::int64_t>(std::ceil((c1 - a) / days)), [&](std::int64_t i) {
                  return ScreenPixelsToMm(document.DateToX(origin.x, std::min(a + double(i + 1) * days, c1)))
                      < p.shownLeft;
              });
        double cur = a + double(skipped) * days;
        double prev = std::min(cur, c1);
        while (cur < c1) {
            // Moves at least one day on, so a step below 1 cannot stall the loop, and the
            // truncation keeps the numbers on whole days.
            cur = std::max(cur + 1.0, std::trunc(cur + step));
            const double label = std::min(cur, c0);
            const double tickEnd = std::min(cur, c1);
            if (ScreenPixelsToMm(document.DateToX(origin.x, prev)) > p.shownRight)
                break;
            DrawDayTicks(p, prev, tickEnd, dayWidth, xStart, xEnd);
            // Must come before the clip tests on the label: a step whose number lies left of the
            // clip may still have had ticks in view, and the next step has to start where this one
            // ended.
            prev = tickEnd;
            const double x = document.DateToX(origin.x, label);
            const double xMm = ScreenPixelsToMm(x);
            if (xMm < p.shownLeft)
                continue;
            if (xMm > p.shownRight)
                break;
            // The number counts the days finished at the tick: with the first day at 100 the tick
            // at 105 reads 5.
            int value = int(label - firstDay);
            if (grid->scaleGridSet.projectDaysByMonth == 1) {
                // Numbers run from 1 to 30 and start again: 45 becomes 15, and 60 becomes 30
                // instead of 0.
                value %= 30;
                if (value == 0)
                    value = 30;
            }
            // A number that would run into the last one, with 2 pixels to spare, gives way
            // together with its tick and its report. The number at c0 is exempt from this test.
            if (x + TextWidthPixels(QString::number(value), TickFont) + 2 <= xLast || label == c0) {
                p.TickNumber(value, x);
                p.Tick(x, p.BaseTick());
                p.Report(xMm);
            }
        }
    }
    if (showName)
        p.NameCell(Name);
}

void Tprojectscale::DrawHours(double first, double last, const TPosition2D &origin, TGridLine &lines, bool showName,
    const TScaleRowDocument &document, const TPertDrawMode &mode) const
{
    const Tpertgrid *grid = FrameOf(document, mode);
    if (!grid)
        return;
    const RowPainter p(*this, origin, lines, *grid, document, mode);
    const int hours = p.calendar.GetHoursPerDay();
    for (const Tdurinterval_x &segment : AxisSegments(p, RoundDayEnd(first), RoundDayEnd(last))) {
        const double s = segment.Start;
        const double e = segment.End;
        const double dayWidth = segment.Scale * hours;
        if (SameDouble(dayWidth, 0.0, 8))
            continue;
        // A step of 0 turns off the numbers and ticks below, but the day boundaries are still
        // drawn.
        const int step = HourStepFor(hours, dayWidth, LabelWidthMm());
        const double a = std::floor(s);
        const double b = std::ceil(e);
        const double xStart = document.DateToX(origin.x, s);
        const double xSegmentEnd = document.DateToX(origin.x, e);
        const double xEnd = document.DateToXMmAtDate(p.originMm, e);
        const double w0 = TextWidthMm(DayOfMonthText(a), TickFont);
        const auto takesRest = [&](double x) { return xEnd - x < w0; };
        // Works as in the day cells with a step of one day. The positions come from
        // DateToXMmAtDate, the conversion the loop below uses for its boundaries; the two must
        // agree for the right cells to be skipped.
        const std::int64_t skipped = CellsLeftOfClip(TruncToInt<std::int64_t>(std::floor(e - a)), [&](std::int64_t i) {
            const double x = document.DateToXMmAtDate(p.originMm, a + double(i + 1));
            return x < p.shownLeft && !takesRest(x);
        });
        for (double d = a + double(skipped); d < b;) {
            double end = std::min(d + 1.0, e);
            double x = document.DateToXMmAtDate(p.originMm, end);
            if (takesRest(x)) {
                end = b;
                x = xEnd;
            }
            if (document.DateToXMmAtDate(p.originMm, d) > p.shownRight)
                break;
            // The day boundary is drawn but not reported; this row hands the grid only its
            // numbered ticks.
            p.Division(x);
            for (int i = 1; step > 0 && i <= hours / step; ++i) {
                // The working hours are spread evenly over the whole date: with 8 hours, a step of
                // 4 and a day ending at 11, the numbers 4 and 8 stand at 10.5 and 11.
                const double t = (end - 1.0) + double(i * step) / hours;
                if (t > end)
                    continue;
                const double tx = document.DateToX(origin.x, t);
                // The segment's start is excluded and its end included, so a tick on the border of
                // two segments is drawn once, by the earlier one.
                if (tx > xStart && tx <= xSegmentEnd) {
                    p.Tick(tx, p.BaseTick());
                    p.TickNumber(i * step, tx);
                    p.Report(ScreenPixelsToMm(tx));
                }
            }
            // At least a day on, as in the day cells.
            d = std::max(d + 1.0, std::trunc(end));
        }
    }
    if (showName)
        p.NameCell(QStringLiteral("小时"));
}

void Tprojectscale::DrawDays(double first, double last, const TScaleGridSet &gridSet, double minLabelStep,
    const TPosition2D &origin, TGridLine &lines, bool showName, const TScaleRowDocument &document,
    const TPertDrawMode &mode) const
{
    const Tpertgrid *grid = FrameOf(document, mode);
    if (!grid)
        return;
    const RowPainter p(*this, origin, lines, *grid, document, mode);
    const bool weekdays = gridSet.dayMode == 1;
    const double labelWidth = LabelWidthMm();
    for (const Tdurinterval_x &segment : AxisSegments(p, RoundDayEnd(first), RoundDayEnd(last))) {
        const double s = segment.Start;
        const double e = segment.End;
        const double pixelsPerDay = segment.GetScalePerDay(p.calendar);
        if (SameDouble(pixelsPerDay, 0.0, 8))
            continue;
        const double step = std::max(double(DayStepFor(ScreenPixelsToMm(pixelsPerDay), labelWidth)), minLabelStep);
        // The cap comes before the conversion because a very large minLabelStep would not fit an
        // int.
        const int k = int(std::trunc(std::min(step, 1e6)));
        // In this mode coarse steps follow the calendar: 10 splits each month into three parts and
        // 15 into two. Other steps from 10 up, such as 30, draw no cells, while steps below 10 go
        // on to the ordinary day cells.
        if (k >= 10 && gridSet.dayMode == 2) {
            if (k == 10)
                DrawMonthParts(p, s, e, {11, 21}, {QStringLiteral("上"), QStringLiteral("中"), QStringLiteral("下")});
            else if (k == 15)
                DrawMonthParts(p, s, e, {16}, {QStringLiteral("上"), QStringLiteral("下")});
            continue;
        }
        // Alignment 0 counts cells from the start of the segment. Alignment 1 starts again on the
        // first of each month, so a step of 5 puts boundaries after the 5th, 10th and so on, and a
        // short remainder at the month's end joins the cell before it.
        if (gridSet.dayAlignment == 0) {
            DrawDayCells(p, s, e, k, weekdays);
        } else if (gridSet.dayAlignment == 1) {
            for (double m = FirstOfMonth(s); m < e; m = FirstDayOfMonthAfter(m, 1)) {
                const double from = std::max(m, s);
                const double to = std::min(FirstDayOfMonthAfter(m, 1), e);
                if (p.StartsRightOfClip(from))
                    break;
                if (p.ShowsCell(from, to))
                    DrawDayCells(p, from, to, k, weekdays);
            }
        }
    }
    if (!showName)
        return;
    // Segments may differ in scale, but the row has a single caption, so it is chosen from the
    // axis's default scale and not from the cells just drawn.
    const double defaultStep = std::max(
        double(DayStepFor(ScreenPixelsToMm(document.GetIntervalList().GetDefaultScalePerDay(p.calendar)), labelWidth)),
        minLabelStep);
    const int k0 = int(std::trunc(std::min(defaultStep, 1e6)));
    // This first choice lasts only where no case below matches: in mode 2 a step below 10 keeps
    // the day caption, and a coarse step other than 10 or 15 leaves the cell empty.
    QString text = k0 < 10 ? QStringLiteral("日") : QString();
    if (gridSet.dayMode == 0)
        text = QStringLiteral("日");
    else if (gridSet.dayMode == 1)
        text = QStringLiteral("星期");
    else if (gridSet.dayMode == 2 && k0 == 10)
        text = QStringLiteral("旬");
    else if (gridSet.dayMode == 2 && k0 == 15)
        text = QStringLiteral("半月");
    p.NameCell(text);
}

void Tprojectscale::DrawYears(double first, double last, const TPosition2D &origin, TGridLine &lines, bool showName,
    const TScaleRowDocument &document, const TPertDrawMode &mode) const
{
    const Tpertgrid *grid = FrameOf(document, mode);
    if (!grid)
        return;
    const RowPainter p(*this, origin, lines, *grid, document, mode);
    first = RoundDayEnd(first);
    last = RoundDayEnd(last);
    const int lastYear = datetime::decode(last).year;
    for (int year = datetime::decode(first).year; year <= lastYear; ++year) {
        const double start = std::max(datetime::encodeDate(year, 1, 1), first);
        const double end = std::min(datetime::encodeDate(year + 1, 1, 1), last);
        // A range that ends at midnight on 1 January has that new year as its last year but no
        // time in it, so no cell is drawn for it.
        if (!(end > start))
            continue;
        p.CalendarCell(start, end, QString::number(year));
    }
    if (showName)
        p.NameCell(Name);
}

void Tprojectscale::DrawMonths(double first, double last, bool yearRowHidden, const TPosition2D &origin,
    TGridLine &lines, bool showName, const TScaleRowDocument &document, const TPertDrawMode &mode) const
{
    const Tpertgrid *grid = FrameOf(document, mode);
    if (!grid)
        return;
    const RowPainter p(*this, origin, lines, *grid, document, mode);
    first = RoundDayEnd(first);
    last = RoundDayEnd(last);
    // The first pass uses the date of first itself and later ones the first of a month;
    // FirstOfMonth and the bounds below turn both into a cell held to the range.
    for (double m = first; CompareYearMonth(m, last) <= 0; m = FirstDayOfMonthAfter(m, 1)) {
        const double start = std::max(FirstOfMonth(m), first);
        const double end = std::min(FirstDayOfMonthAfter(m, 1), last);
        if (p.StartsRightOfClip(start))
            break;
        if (!(end > first) || !p.ShowsCell(start, end))
            continue;
        const datetime::Parts parts = datetime::decode(m);
        // Without a year row above it the month has to carry its year: March 2000 reads 2000.3
        // instead of 3.
        const QString text
            = yearRowHidden ? QStringLiteral("%1.%2").arg(parts.year).arg(parts.month) : QString::number(parts.month);
        p.CalendarCell(start, end, text);
    }
    if (showName)
        p.NameCell(Name);
}

void Tprojectscale::DrawProjectPeriods(double first, double last, double period, const TPosition2D &origin,
    TGridLine &lines, bool showName, const TScaleRowDocument &document, const TPertDrawMode &mode) const
{
    const Tpertgrid *grid = FrameOf(document, mode);
    if (!grid)
        return;
    const RowPainter p(*this, origin, lines, *grid, document, mode);
    first = RoundDayEnd(first);
    last = RoundDayEnd(last);
    const double a = std::floor(first);
    const double b = std::ceil(last);
    // Cell i starts on a + i * period for a whole period.
    const double days = std::max(1.0, std::trunc(period));
    // Only a whole period lets the start of cell i be computed directly. With 7.5 the loop
    // truncates after each step and starts cells at 100, 107 and 114, not at multiples of 7.5, so
    // nothing is skipped and the loop walks from the first cell.
    const std::int64_t skipped = SameDouble(days, period, 8)
        ? CellsLeftOfClip(TruncToInt<std::int64_t>(std::ceil((b - a) / days)),
            [&](std::int64_t i) {
                return document.DateToXMm(p.originMm, std::min(a + double(i + 1) * days, last)) < p.shownLeft;
            })
        : 0;
    for (double d = a + double(skipped) * days; d < b; d = std::max(d + 1.0, std::trunc(d + period))) {
        const double end = std::min(d + period, last);
        const double x = document.DateToXMm(p.originMm, end);
        const double x1 = document.DateToXMm(p.originMm, std::max(d, first));
        if (x1 > p.shownRight)
            break;
        p.Division(x);
        // Rounding up gives a cut last cell its full number: with a period of 7 from day 100, the
        // cell ending at 107 reads 1 and one cut off at 117 gives 17 / 7 and reads 3.
        const QString text = QString::number(TruncToInt(std::ceil((end - a) / period)));
        p.CellText(x1, x, text);
        p.Report(x);
    }
    if (showName)
        p.NameCell(Name);
}
