// Dates and x of the time scale, the chart clip, the zoom and row-height steps, the
// rows under a point and the placing of annotations and pictures.

#include "network/Pertgra.h"

#include "annotate/AnchorSource.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/LcNumbers.h"
#include "network/Edge.h"
#include "network/Vertex.h"

#include <cmath>

QString Tpertgra::GetFinishDateText() const
{
    const TPrjCalendar &cal = GetCalendar();
    return cal.FormatDate(cal.WorkTimeToFinishClock(GetFinishDate()));
}

double Tpertgra::GetWorkStartDate(const Tedge &work) const
{
    return work.GetStartDate(GetCalendar());
}

double Tpertgra::GetWorkFinishDate(const Tedge &work) const
{
    return work.GetFinishDate(GetCalendar(), false);
}

double Tpertgra::WorkDaysBetween(double from, double to, bool noRestDays) const
{
    return GetCalendar().WorkDaysBetween(from, to, noRestDays);
}

void Tpertgra::SetHoursPerDay(int hours)
{
    const auto change = ChangePassInputs();
    calendar.SetHoursPerDay(hours);
}

void Tpertgra::SetTimeUnit(int unit)
{
    const auto change = ChangePassInputs();
    calendar.SetTimeUnit(unit);
}

void Tpertgra::SetDateStyle(int style)
{
    const auto change = ChangePassInputs();
    calendar.SetDateStyle(style);
}

// Only the start of the range is handed out; the result tells whether there is a range.
bool Tpertgra::GetScaleStartDate(double &first) const
{
    double last = 0.0;
    return GetScaleDateRange(first, last);
}

// The x is in millimetres from the start of the scale, without any margin; GetDateXWithMargin adds
// one.
double Tpertgra::DateToScaleX(double date) const
{
    return DateToXMm(AlignToScaleStart(0.0), date);
}

double Tpertgra::GetFinishX() const
{
    double first = 0.0;
    double last = 0.0;
    GetScaleDateRange(first, last);
    return DateToScaleX(last);
}

double Tpertgra::GetRightEdge(double xMm) const
{
    return xMm + GetFinishX();
}

double Tpertgra::GetFinishXDevice(double xMm) const
{
    // Margin and finish are both in millimetres, so they are added first and converted to pixels
    // once.
    return MmToScreenPixels(xMm + GetFinishX());
}

double Tpertgra::GetDateXWithMargin(double xMm, double date) const
{
    return xMm + DateToScaleX(date);
}

double Tpertgra::GetScaleOriginXMm() const
{
    return ScreenPixelsToMm(GetScaleOriginX());
}

// The clip runs from the left origin to the project's finish, between the given top and bottom,
// and is intersected with the clip already set. The caller owns the returned object.
std::unique_ptr<LccbDrawfunc::TCrtRgnmmLpToDp> Tpertgra::CreateChartClip(
    TLcCanvas *canvas, double topMm, double bottomMm) const
{
    const double left = GetLeftOriginMm();
    return std::make_unique<LccbDrawfunc::TCrtRgnmmLpToDp>(
        canvas, regionmode::And, left, topMm, GetRightEdge(left), bottomMm);
}

// The network views and the Gantt chart keep separate time axes; this one changes the network's
// whatever view is current.
void Tpertgra::AddNetworkScaleInterval(double from, double to, double pixelsPerDay)
{
    const auto change = ChangePassInputs();
    timeAxis.AddInterval(from, to, pixelsPerDay, 0, GetCalendar());
}

void Tpertgra::AddGanttScaleInterval(double from, double to, double pixelsPerDay)
{
    const auto change = ChangePassInputs();
    gantt.timeAxis.AddInterval(from, to, pixelsPerDay, 0, GetCalendar());
}

// Reads the axis of the current view, the same one that AddViewScaleInterval writes to, so a zoom
// step starts from the scale on show.
double Tpertgra::GetScaleAt(double date) const
{
    if (viewMode == TViewMode::Gantt)
        return gantt.GetDayWidthAt(date, GetCalendar());
    return timeAxis.GetScaleAt(date, GetCalendar());
}

namespace {

// The scale goes to the current view's axis. Nothing that is not a number may reach
// an axis: every position divides by it.
void AddViewScaleInterval(Tpertgra &document, double from, double to, double pixelsPerDay)
{
    if (!std::isfinite(pixelsPerDay))
        return;
    if (document.GetViewMode() == TViewMode::Gantt)
        document.AddGanttScaleInterval(from, to, pixelsPerDay);
    else
        document.AddNetworkScaleInterval(from, to, pixelsPerDay);
}

} // namespace

// The scale comes in millimetres per day, while the axes keep pixels per day.
void Tpertgra::SetScaleAt(double from, double to, double scaleMm)
{
    AddViewScaleInterval(*this, from, to, MmToScreenPixels(scaleMm));
}

// Gives the millimetres per day for SetScaleAt. From 1 to 15 a higher level means a smaller scale;
// a level not listed gets 3.7.
double Tpertgra::GetZoomLevelScale(int level)
{
    switch (level) {
    case 1:
        return 3.836;
    case 2:
        return 1.984;
    case 3:
        return 1.455;
    case 4:
        return 1.124;
    case 5:
        return 0.859;
    case 10:
        return 0.37;
    case 15:
        return 0.238;
    case -1:
        return 84.397;
    default:
        return 3.7;
    }
}

void Tpertgra::ZoomToLevel(double from, double to, int level)
{
    SetScaleAt(from, to, GetZoomLevelScale(level));
}

namespace {

// The project's length decides the step; without one there is nothing to stretch.
bool HasLength(double latest)
{
    // The zoom steps divide by this length, so zero must not get through, nor an infinite value or
    // one that is not a number.
    return std::isfinite(latest) && latest > 0.0;
}

} // namespace

void Tpertgra::ZoomIn(double from, double to, double amount)
{
    const double latest = GetLatestVertexTime();
    if (!HasLength(latest))
        return;
    // The amount is spread over the project's length, so the whole chart widens by about that many
    // pixels. With scale 4, 100 days and an amount of 50, the new scale is 4 + 50 / 100 = 4.5.
    AddViewScaleInterval(*this, from, to, GetScaleAt(to) + amount / latest);
}

void Tpertgra::ZoomOut(double from, double to, double amount)
{
    const double latest = GetLatestVertexTime();
    if (!HasLength(latest))
        return;
    const double s = GetScaleAt(to);
    // The network axis asks its default scale whether there is room to shrink; the
    // Gantt chart asks the scale at the interval.
    const double room = viewMode == TViewMode::Gantt ? s : GetScaleAt(-1.0);
    // The step used when there is little room: a twentieth at a time lowers a positive scale
    // without ever reaching zero.
    double scale = s / 1.05;
    if (room > 1.0) {
        // With scale 4, 100 days and an amount of 50, the chart is 400 wide and the scale drops to
        // 3.5. With scale 0.4 it is only 40 wide, not above 50, and the scale stays.
        const double shrunk = s * latest > 50.0 ? s - amount / latest : s;
        // On a short project the subtraction can pass zero: scale 2, 30 days and an amount of 90
        // give -1, so the step becomes 2 / 1.05 instead.
        scale = shrunk > 0.0 ? shrunk : s / 1.05;
    }
    AddViewScaleInterval(*this, from, to, scale);
}

void Tpertgra::IncreaseRowHeight(int step)
{
    const auto change = ChangePassInputs();
    if (!IsNetworkView(viewMode))
        return;
    TPertShowStyle &style = settings.ShowStyle;
    // The limit is tested before the step, so the height can end above it: 290 plus 20 gives 310,
    // and the next call adds nothing.
    if (style.RowHeight < 300)
        style.RowHeight = static_cast<std::int32_t>(std::trunc(double(style.RowHeight) + step));
    UpdateEdgePositions(GetTopOrigin());
}

void Tpertgra::DecreaseRowHeight(int step)
{
    const auto change = ChangePassInputs();
    if (!IsNetworkView(viewMode))
        return;
    TPertShowStyle &style = settings.ShowStyle;
    // A height above 800 falls straight to 400 whatever the step. Heights of 10 or less stay as
    // they are, though the positions are still updated.
    if (style.RowHeight > 800)
        style.RowHeight = 400;
    else if (style.RowHeight > 10)
        style.RowHeight = static_cast<std::int32_t>(std::trunc(double(style.RowHeight) - step));
    UpdateEdgePositions(GetTopOrigin());
}

// A point on a row's line keeps that row and one past it takes the next: with height 40, 80 below
// the top gives 2 and 90 gives 3. Above the top the answer is 0.
int Tpertgra::RowAtYRoundedUp(const TPosition2D &point) const
{
    const double top = GetTopOrigin();
    if (point.y < top)
        return 0;
    return TruncToInt(std::ceil((point.y - top) / GetRowHeight()));
}

int Tpertgra::RowAtYNearest(const TPosition2D &point) const
{
    const double top = GetTopOrigin();
    if (point.y < top)
        return 0;
    const double rows = (point.y - top) / GetRowHeight();
    const double whole = std::floor(rows);
    // A point exactly halfway goes to the later row: 2.25 gives 2, while 2.5 gives 3.
    return static_cast<int>(rows - whole < 0.5 ? whole : whole + 1.0);
}

void Tpertgra::AddAnnotation(std::unique_ptr<TBiaoZhu> annotation)
{
    if (!annotation)
        return;
    // Has to come before the move into the list, which leaves this pointer empty. The annotation
    // goes to the list of the current view, which owns it from then on.
    annotation->UpdatePositionFromAnchor(*this);
    (viewMode == TViewMode::Gantt ? gantt.annotations : annotations).push_back(std::move(annotation));
}

// Follows AddAnnotation: the picture is placed by its anchor first, then handed to the current
// view's list. Null is ignored.
void Tpertgra::AddPicture(std::unique_ptr<TPertPicture> picture)
{
    if (!picture)
        return;
    picture->UpdatePositionFromAnchor(*this);
    (viewMode == TViewMode::Gantt ? gantt.pictures : pictures).push_back(std::move(picture));
}

// Updates the lists of both views, whichever is current, so the hidden one is not left at old
// positions.
void Tpertgra::RepositionAnnotations()
{
    const TAnchorSource &anchors = *this;
    for (const auto &annotation : annotations)
        annotation->UpdatePositionFromAnchor(anchors);
    for (const auto &annotation : gantt.annotations)
        annotation->UpdatePositionFromAnchor(anchors);
}

void Tpertgra::RepositionPictures()
{
    const TAnchorSource &anchors = *this;
    for (const auto &picture : pictures)
        picture->UpdatePositionFromAnchor(anchors);
    for (const auto &picture : gantt.pictures)
        picture->UpdatePositionFromAnchor(anchors);
}

// Unlike AddAnnotation this goes to the network's list even in the Gantt view and leaves the
// position as it came; RepositionAnnotations can place it later.
void Tpertgra::AppendNetworkAnnotation(std::unique_ptr<TBiaoZhu> annotation)
{
    if (annotation)
        annotations.push_back(std::move(annotation));
}

// The same for pictures: no placing by the anchor, and the network's list in every view.
void Tpertgra::AppendNetworkPicture(std::unique_ptr<TPertPicture> picture)
{
    if (picture)
        pictures.push_back(std::move(picture));
}
