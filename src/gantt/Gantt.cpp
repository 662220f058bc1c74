/*
 * Holds a Gantt chart's view state and answers questions about its geometry. Defaults, copying,
 * comparison and the view record work on the stored fields; annotations and pictures go through
 * shared list helpers that both lists use. The layout methods work on rows that are already built,
 * adding merged and fixed cells and then links. Positions are built up from the origin, the table
 * width, the time axis and the heights of the scales and rows. These are screen pixels; methods
 * that take or return millimetres convert at their edges.
 */
#include "gantt/Gantt.h"

#include "annotate/ObjectList.h"
#include "foundation/LcDrawConvert.h"
#include "foundation/PertDrawMode.h"
#include "model/GanttColumnList.h"
#include "model/PrjCalendar.h"
#include "network/Edge.h"
#include "network/Pertgra.h"

#include <algorithm>
#include <limits>

void Tgantt::SetDefaults()
{
    AddDefaultColumns();
    ClearSelection();
    title = QStringLiteral("工程进度横道图");
    titleGap = 20;
    secondLayoutValue = 28;
    tableLineWidth = 1;
    // The casts drop the fraction: at 96 pixels an inch, 5 mm is 18.9 and is stored as 18, and 20
    // mm is 75.6 and is stored as 75.
    originX = static_cast<std::int32_t>(MmToScreenPixels(5.0));
    originY = static_cast<std::int32_t>(MmToScreenPixels(20.0));
    // The grid's left margin is taken from origin y, not x, so it has to follow the assignment of
    // originY.
    grid.SetLeftMargin(originY);
    titleUnderline = true;
    titleFrame = false;
    childRowBorders = true;
    page = 1;
}

// Resets sizes, origin, frame and time axis only; the title, its flags, the columns, the page and
// the selection stay.
void Tgantt::ResetView()
{
    titleGap = 20;
    secondLayoutValue = 28;
    tableLineWidth = 1;
    // Fixed pixels, whatever the screen's resolution.
    originX = 50;
    originY = 100;
    // After the frame's reset, so that its first margin stays with origin y as in a new view.
    grid.Reset();
    grid.SetLeftMargin(100);
    timeAxis.SetDefaults();
}

// Copies what makes up the chart's look and its own objects. The page, the selection, the current
// work and the built rows of the target are not touched, so they still belong to its former state.
void Tgantt::Assign(const Tgantt &other)
{
    // Copying from itself would free the annotations before cloning them.
    if (&other == this)
        return;
    settings.Assign(other.settings);
    AssignColumnList(columns, other.columns);
    title = other.title;
    titleGap = other.titleGap;
    secondLayoutValue = other.secondLayoutValue;
    tableLineWidth = other.tableLineWidth;
    originX = other.originX;
    originY = other.originY;
    titleFrame = other.titleFrame;
    titleUnderline = other.titleUnderline;
    childRowBorders = other.childRowBorders;
    timeAxis.Assign(other.timeAxis);
    grid.Assign(other.grid);
    AssignAnnotations(other);
    AssignPictures(other);
}

// Compares the same fields that Assign copies; a field added to one has to be added to the other,
// or a fresh copy could differ from its source unnoticed.
bool Tgantt::IsEqual(const Tgantt &other) const
{
    return settings.IsEqual(other.settings) && ColumnListsEqual(columns, other.columns) && title == other.title
        && titleGap == other.titleGap && secondLayoutValue == other.secondLayoutValue
        && tableLineWidth == other.tableLineWidth && originX == other.originX && originY == other.originY
        && titleFrame == other.titleFrame && titleUnderline == other.titleUnderline
        && childRowBorders == other.childRowBorders && timeAxis.IsEqual(other.timeAxis) && grid == other.grid
        && AnnotationsEqual(other) && PicturesEqual(other);
}

namespace {

// The edge is passed as a pointer to a TBiaoZhu method, which serves the pictures too. The search
// starts at 0, so a chart without objects gives 0, and so does one whose edges are all negative;
// right edges of 120 and 85 mm give 120.
double LargestObjectEdge(const Tgantt &chart, double (TBiaoZhu::*edge)() const)
{
    double largest = 0.0;
    for (const auto &annotation : chart.annotations)
        largest = std::max(largest, ((*annotation).*edge)());
    for (const auto &picture : chart.pictures)
        largest = std::max(largest, ((*picture).*edge)());
    return largest;
}

} // namespace

void Tgantt::AssignAnnotations(const Tgantt &other)
{
    objectlist::CloneInto(annotations, other.annotations);
}

void Tgantt::AssignPictures(const Tgantt &other)
{
    objectlist::CloneInto(pictures, other.pictures);
}

bool Tgantt::AnnotationsEqual(const Tgantt &other) const
{
    return objectlist::AllEqual(annotations, other.annotations);
}

bool Tgantt::PicturesEqual(const Tgantt &other) const
{
    return objectlist::AllEqual(pictures, other.pictures);
}

TBiaoZhu *Tgantt::GetAnnotationAtPoint(const Tpertgra &, const TPosition2D &point) const
{
    return objectlist::FirstHit(annotations, point);
}

TPertPicture *Tgantt::GetPictureAtPoint(const Tpertgra &, const TPosition2D &point) const
{
    return objectlist::FirstHit(pictures, point);
}

bool Tgantt::DeleteAnnotation(const TBiaoZhu *annotation)
{
    return objectlist::DeleteFrom(annotations, annotation);
}

bool Tgantt::DeletePicture(const TPertPicture *picture)
{
    return objectlist::DeleteFrom(pictures, picture);
}

double Tgantt::GetObjectsMaxX() const
{
    return LargestObjectEdge(*this, &TBiaoZhu::GetRightMm);
}

double Tgantt::GetObjectsMaxY() const
{
    return LargestObjectEdge(*this, &TBiaoZhu::GetBottomMm);
}

// The row range includes both ends. Without rows, last is -1 and the range from 0 is empty.
void Tgantt::BuildMergedAndFixedCells()
{
    const int last = rows.GetCount() - 1;
    rows.BuildMergedCells(0, last, columns, originX);
    rows.BuildFixedCells(columns, 0, last, 0.0);
}

// Adds cells and links to the rows as they stand; it does not create rows, so they must have been
// built before.
void Tgantt::Relayout(const TGanttSet &ganttSettings)
{
    BuildMergedAndFixedCells();
    rows.BuildLinks(ganttSettings);
}

void Tgantt::ClearSelection()
{
    selection.clear();
    currentWork = nullptr;
}

void Tgantt::SetCellStyle(const Tedge &work, const TGanttShowData &, int level, TGanttCell &cell) const
{
    // Read in place: a copy per cell cost more than the rest of the cell's style.
    static const TGanttRowStyle unstyled;
    // The level indexes the row styles: with three styles, levels 0 to 2 are styled, and level 3
    // or a negative level takes the default style.
    const bool styled = level >= 0 && std::size_t(level) < settings.RowStyles.size();
    const TGanttRowStyle &style = styled ? settings.RowStyles[std::size_t(level)] : unstyled;
    TLcFont font;
    std::int32_t screenColor = 0;
    std::int32_t printColor = 0;
    work.GetGanttTextStyle(style, font, screenColor, printColor);
    cell.SetFont(font, screenColor, printColor);
    cell.SetFill(style.cellBackColor, style.cellBrushStyle);
    const TPertDrawMode screen;
    // Level 0 keeps border style 0 whatever the flag says; only deeper levels change to 5 when
    // childRowBorders is off.
    const std::int32_t borderStyle = level > 0 && !childRowBorders ? 5 : 0;
    cell.SetBorder(grid.GetFrameLineColor(screen), tableLineWidth, borderStyle);
}

// Gives the zero-based first and last row of the current page, both included; pages count from 1.
// With 30 rows a page, page 2 gives 30 * 1 = 30 and 30 * 2 - 1 = 59.
void Tgantt::GetPageRowRange(int &first, int &last) const
{
    if (!settings.PagedDisplay) {
        first = last = -1;
        return;
    }
    // Fewer than one row a page (only from a damaged file) would read as "no limit"
    // to the row builder; very large values stay within the index range.
    const std::int64_t perPage = std::max<std::int64_t>(settings.MaxRowsPerPage, 1);
    // The products are formed in 64 bits and only then narrowed: 2,000,000,000 rows a page on page
    // 3 gives a first row of 4,000,000,000, which becomes 2,147,483,647 instead of wrapping.
    const auto clamp = [](std::int64_t value) {
        return static_cast<int>(
            std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    };
    first = clamp(perPage * (std::int64_t(page) - 1));
    last = clamp(perPage * std::int64_t(page) - 1);
}

// Collects the fields that SetViewSettings writes back, so the pair must stay in step. The page,
// the columns, the time axis and the settings are not in the record.
gantt Tgantt::GetViewSettings() const
{
    ::gantt record;
    record.title = title;
    record.titleGap = titleGap;
    record.secondLayoutValue = secondLayoutValue;
    record.tableLineWidth = tableLineWidth;
    record.originX = originX;
    record.originY = originY;
    record.frameSettings = grid.GetSettings();
    record.titleUnderline = titleUnderline;
    record.titleFrame = titleFrame;
    record.childRowBorders = childRowBorders;
    return record;
}

void Tgantt::SetViewSettings(const ::gantt &record)
{
    title = record.title;
    titleGap = record.titleGap;
    secondLayoutValue = record.secondLayoutValue;
    tableLineWidth = record.tableLineWidth;
    originX = record.originX;
    originY = record.originY;
    grid.SetSettings(record.frameSettings);
    titleUnderline = record.titleUnderline;
    titleFrame = record.titleFrame;
    childRowBorders = record.childRowBorders;
}

TPosition2D Tgantt::GetOrigin() const
{
    return TPosition2D(originX, originY);
}

TPosition2D Tgantt::GetBodyOrigin() const
{
    return TPosition2D(originX, originY + grid.GetTopScaleHeight());
}

double Tgantt::GetHeaderBottom() const
{
    return settings.ScaleOnEveryPage ? GetBodyOrigin().y : 0.0;
}

// The explanation strip counts only when both flags are on: a scale of 30, a strip of 12 and a
// border of 2 give 44, or 32 without the strip.
double Tgantt::GetFooterHeight() const
{
    if (!settings.ScaleOnEveryPage)
        return 0.0;
    const double explain = settings.ExplainPerScale ? grid.GetExplainBottomHeight() : 0.0;
    return grid.GetBottomScaleHeight() + explain + grid.borderWidth;
}

double Tgantt::GetFrameHeight() const
{
    return GetHeaderBottom() + GetFooterHeight();
}

double Tgantt::GetChartLeft() const
{
    return GetTableWidthPixels() + originX;
}

// Takes a day offset, not a date, and x in pixels; DateToXMillimetres turns a date into that
// offset first.
double Tgantt::DateToX(double x, double offset, const TPrjCalendar &calendar) const
{
    return timeAxis.DayToX(offset, calendar) + x;
}

// The sum is made in pixels, the unit of the time axis. At 96 pixels an inch, 10 mm is 37.8; with
// an axis position of 100 that makes 137.8 pixels, or about 36.5 mm.
double Tgantt::DateToXMillimetres(double xMm, double date, const TPrjCalendar &calendar) const
{
    return ScreenPixelsToMm(timeAxis.DayToX(calendar.DateToDayOffset(date), calendar) + MmToScreenPixels(xMm));
}

double Tgantt::GetDayWidthAt(double date, const TPrjCalendar &calendar) const
{
    return timeAxis.GetScaleAt(date, calendar);
}

double Tgantt::GetProjectEndX(const Tpertgra &document) const
{
    return ScreenPixelsToMm(DateToX(GetChartLeft(), document.GetLatestVertexTime(), document.GetCalendar()));
}

double Tgantt::GetRowsHeight() const
{
    return rows.GetTotalHeight();
}

// Finds the row by the work's address and adds up the heights above it. With an offset of 10, a
// top scale of 40 and rows of 20, 20 and 30, the third row's centre is 50 + 40 + 15 = 105.
double Tgantt::GetRowCentreY(double yOffset, const Tedge &work) const
{
    double top = yOffset + grid.GetTopScaleHeight();
    for (int i = 0; i < rows.GetCount(); ++i) {
        const TGanttEdgeRow *row = rows.GetRow(i);
        if (row->work == &work)
            return top + row->GetHeight() / 2.0;
        top += row->GetHeight();
    }
    // A work without a row gives 0, which callers have to tell apart from a real position.
    return 0.0;
}

std::int32_t Tgantt::GetBorderColor(const TPertDrawMode &mode) const
{
    return grid.GetBorderColor(mode);
}

double Tgantt::GetBorderWidth() const
{
    return grid.borderWidth;
}
