// A work's rows of the Gantt chart with their table cells, recursively through its
// sub-plan and member works; its dependency links; the link arrow; and the test
// whether the work uses a resource during a usage segment.
#include "network/EdgeGanttRows.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/LcNumbers.h"
#include "gantt/Gantt.h"
#include "gantt/GanttCell.h"
#include "gantt/GanttEdgeRow.h"
#include "gantt/GanttRowsOfWorks.h"
#include "gantt/ListGanttEdgeRow.h"
#include "model/CellPrefix.h"
#include "model/GanttRowStyle.h"
#include "model/PertgraSet.h"
#include "model/ResListdt.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/Pertgra.h"

#include <algorithm>

// Walks the works depth first and gives each visited one a running number from a counter shared by
// the whole recursion. Each call returns the height it added, and the next work is placed below
// the sum so far; null works are skipped. Only numbers from first to last become rows, which are
// filled with cells while they are created. The finished row list then serves the link search,
// which joins only works that have a row. Arrow drawing and the resource test stand apart from
// this walk.
double AddGanttRows(const std::vector<Tedge *> &works, const TGanttRowServices &document, const TPrjCalendar &calendar,
    int parentLevel, const QString &prefix, const TPosition2D &position, TListGanttEdgeRow &rows, int &counter,
    int first, int last, bool twoLines, bool expand)
{
    double height = 0.0;
    for (Tedge *work : works) {
        if (!work)
            continue;
        height += work->AddGanttRowsOfWork(document, calendar, parentLevel, prefix,
            TPosition2D(position.x, position.y + height), rows, counter, first, last, twoLines, expand);
    }
    return height;
}

// Adds the work's own row, then its sub-plan's rows, then its members'. A work before the window
// gets no row and no height, but its children are still visited, since they may fall inside. With
// first 3, works 1 and 2 are only counted, and work 3 lands at the starting position.
double Tedge::AddGanttRowsOfWork(const TGanttRowServices &document, const TPrjCalendar &calendar, int parentLevel,
    const QString &prefix, const TPosition2D &position, TListGanttEdgeRow &rows, int &counter, int first, int last,
    bool twoLines, bool expand)
{
    const int n = ++counter;
    // A last of -1 means no upper limit. The counter has already been raised, so a work past the
    // window is counted but its children are not.
    if (last != -1 && n > last)
        return 0.0;
    // The number is passed down as the prefix of the children: order 3 under prefix 2.1 gives
    // 2.1.3. The work's own row gets the unextended prefix.
    QString number = QString::number(GetOrderNo());
    if (!prefix.isEmpty())
        number = prefix + QLatin1Char('.') + number;
    // A negative parent level marks a top-level work, which gets level 0; its children get level
    // 1.
    const int level = parentLevel < 0 ? 0 : parentLevel + 1;
    double height = 0.0;
    if (n >= first) {
        std::unique_ptr<TGanttEdgeRow> row
            = CreateGanttRow(document, calendar, parentLevel, prefix, position, twoLines, n);
        height += row->GetHeight();
        rows.AddRow(std::move(row));
    }
    if (!expand)
        return height;
    height += AddSubplanGanttRows(document, calendar, level, number, TPosition2D(position.x, position.y + height), rows,
        counter, first, last, twoLines, expand);
    if (m_expanded == 1) {
        std::int32_t order = 0;
        // All members are renumbered before any is visited, because each visit reads the order
        // number to build its prefix. Null members use up no number, so the sequence has no holes.
        for (Tedge *member : GetMembers())
            if (member)
                member->SetOrderNo(++order);
        for (Tedge *member : GetMembers())
            if (member)
                height += member->AddGanttRowsOfWork(document, calendar, level, number,
                    TPosition2D(position.x, position.y + height), rows, counter, first, last, twoLines, expand);
    }
    return height;
}

// Here parentLevel is the level of this work itself, so the sub-plan's works come out one level
// deeper. A missing or collapsed sub-plan adds no rows and leaves the counter alone.
double Tedge::AddSubplanGanttRows(const TGanttRowServices &document, const TPrjCalendar &calendar, int parentLevel,
    const QString &prefix, const TPosition2D &position, TListGanttEdgeRow &rows, int &counter, int first, int last,
    bool twoLines, bool expand)
{
    if (!m_subplan || m_expanded != 1)
        return 0.0;
    // The calendars have to be matched before the rows are built, because the sub-plan's calendar
    // is handed on to its cells for their dates.
    SyncSubplanCalendar(calendar);
    const std::vector<Tedge *> works
        = document.CollectOrderedWorks(*m_subplan, document.GetGantt().settings.GetWorkClassNames());
    return AddGanttRows(works, document, m_subplan->GetCalendar(), parentLevel, prefix, position, rows, counter, first,
        last, twoLines, expand);
}

// The level and the position must be set before the row is filled, since the cells take their
// style and place from them.
std::unique_ptr<TGanttEdgeRow> Tedge::CreateGanttRow(const TGanttRowServices &document, const TPrjCalendar &calendar,
    int parentLevel, const QString &prefix, const TPosition2D &position, bool twoLines, int counter)
{
    auto row = std::make_unique<TGanttEdgeRow>();
    row->level = parentLevel < 0 ? 0 : parentLevel + 1;
    row->position = position;
    row->work = this;
    row->presetHeight = GetGanttRowHeight();
    FillGanttRow(*row, document, calendar, prefix, twoLines, counter);
    return row;
}

// Sets the cells first, then the height, which is that of the name cell plus a table line above
// and below. The second line's cells start one row height lower.
void Tedge::FillGanttRow(TGanttEdgeRow &row, const TGanttRowServices &document, const TPrjCalendar &calendar,
    const QString &prefix, bool twoLines, int counter) const
{
    const Tgantt &gantt = document.GetGantt();
    row.SetCells(BuildGanttCells(row, document, calendar, prefix, 0, row.position, counter));
    if (twoLines)
        row.SetSecondLineCells(BuildGanttCells(row, document, calendar, prefix, 1,
            TPosition2D(row.position.x, row.position.y + GetGanttRowHeight()), counter));
    else
        row.SetSecondLineCells({});
    row.SetHeight(row.GetNameCellHeight(gantt.columns) + 2.0 * gantt.GetTableLineWidth());
    TLcFont font;
    std::int32_t screenColor = 0;
    std::int32_t printColor = 0;
    GetGanttTextStyle(gantt.settings.GetRowStyle(row.level), font, screenColor, printColor);
    row.SetFont(font, screenColor, printColor);
}

// Makes one cell for every column, hidden ones included, so a cell's index matches its column's.
// Column widths are in millimetres and are converted as x moves along.
std::vector<TGanttCell> Tedge::BuildGanttCells(const TGanttEdgeRow &row, const TGanttRowServices &document,
    const TPrjCalendar &calendar, const QString &prefix, int line, const TPosition2D &position, int counter) const
{
    std::vector<TGanttCell> cells;
    cells.reserve(document.GetGantt().columns.size());
    double x = position.x;
    for (const TGanttShowData &column : document.GetGantt().columns) {
        cells.push_back(
            CreateGanttCell(row, column, document, calendar, prefix, line, TPosition2D(x, position.y), counter));
        // A hidden column's cell shares its x with the next column.
        if (column.shown)
            x += MmToScreenPixels(column.width);
    }
    return cells;
}

TGanttCell Tedge::CreateGanttCell(const TGanttEdgeRow &row, const TGanttShowData &column,
    const TGanttRowServices &document, const TPrjCalendar &calendar, const QString &prefix, int line,
    const TPosition2D &point, int counter) const
{
    TGanttCell cell;
    // The style is applied to the empty cell before its text and position are filled in.
    document.SetCellStyle(*this, column, row.level, cell);
    FillGanttCell(cell, row, column, calendar, prefix, line, point, counter);
    return cell;
}

void Tedge::FillGanttCell(TGanttCell &cell, const TGanttEdgeRow &row, const TGanttShowData &column,
    const TPrjCalendar &calendar, const QString &prefix, int line, const TPosition2D &point, int counter) const
{
    TCellPrefix marker;
    FillNameCellPrefix(column.kind, marker, row.level);
    // For kind 23 the text comes from the running row number and not from the work: a counter of 4
    // shows 5. Other kinds get their text from the work, with the flag telling whether it is for
    // the second line.
    const QString text
        = column.kind == 23 ? QString::number(counter + 1) : GetNumberedColumnText(column, prefix, line == 1, calendar);
    cell.Setup(marker, text, point, column, GetGanttRowHeight());
}

// Builds the row lookup for this one call. When links of many works are wanted, building it once
// and calling the other overload saves the repeated work.
std::vector<TGanttlogPos> Tedge::GetGanttLinks(const TListGanttEdgeRow &rows, const TGanttSet &settings)
{
    return GetGanttLinks(TGanttRowsOfWorks(rows), settings);
}

// The next segment of a split work is left out, as it is the same work going on, and so is a
// successor without a row. A link counts as critical only if both its ends are. It holds a plain
// pointer to the row, so the rows must outlive the links.
std::vector<TGanttlogPos> Tedge::GetGanttLinks(const TGanttRowsOfWorks &rows, const TGanttSet &settings)
{
    std::vector<TGanttlogPos> links;
    for (Tedge *next : CollectNextWorksOfKinds(settings.GetWorkClassNames())) {
        if (next == GetNextSegment())
            continue;
        TGanttEdgeRow *row = rows.Find(next);
        if (!row)
            continue;
        links.push_back(TGanttlogPos {this, next, row, IsCritical() && next->IsCritical()});
    }
    return links;
}

void DrawGanttLinkArrow(
    const TPosition2D &from, const TPosition2D &to, const TPertgraSet &settings, const TPertDrawMode &mode)
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    // The line leaves the start by at least 4 pixels before turning: from x 100 to x 90 the corner
    // is at 104, to x 150 it is at 150. The vertical part and the tip stay at the corner's x.
    const double corner = std::max(from.x + 4.0, to.x);
    TCanvasPen pen = canvas->pen();
    pen.width = TruncToPixel(mode.ScaleByDpi(1.0));
    canvas->setPen(pen);
    const double ay = mode.ScreenToDeviceY(from.y);
    const double by = mode.ScreenToDeviceY(to.y);
    const int cx = TruncToPixel(mode.ScreenToDeviceX(corner));
    canvas->moveTo(TruncToPixel(mode.ScreenToDeviceX(from.x)), TruncToPixel(ay));
    canvas->lineTo(cx, TruncToPixel(ay));
    canvas->lineTo(cx, TruncToPixel(by));
    // The tip uses the same truncated values as the line's end, so the head does not sit a pixel
    // beside it.
    const double tx = cx;
    const double ty = TruncToPixel(by);

    int lengthPx = 0;
    int widthPx = 0;
    bool hollow = false;
    settings.GetArrowStyle(lengthPx, widthPx, hollow);
    const double l = mode.ScreenToDeviceX(lengthPx);
    // Half the pen width is added to each side, so the head stays wider than a thick line.
    const double h = (mode.ScreenToDeviceX(widthPx) + pen.width) / 2;
    // Pointing right for equal heights; a difference within the tolerance still
    // turns the head down or up, as the later tests override the first.
    double x1 = tx - l, y1 = ty - h, x2 = tx - l, y2 = ty + h;
    // Device y grows downwards here, so the base lies above the tip. A tip at (150, 80) with
    // length 8 and half width 3 has its base at (147, 72) and (153, 72).
    if (ay < by) {
        x1 = tx - h, y1 = ty - l, x2 = tx + h, y2 = ty - l;
    }
    if (ay > by) {
        x1 = tx - h, y1 = ty + l, x2 = tx + h, y2 = ty + l;
    }
    canvas->setBrush(TCanvasBrush {hollow ? settings.GetDrawBackColor(mode.kind) : pen.color, 0});
    DrawTriangle(canvas, tx, ty, x1, y1, x2, y2);
}

// The work's own resources are tested first, and a match reports the work's start in date. If
// either the dates or the resource do not fit, the sub-plan is still searched. Without a sub-plan
// date is left untouched.
bool Tedge::UsesResourceInPeriod(const TRecSource_dt &segment, double &date, const TPrjCalendar &calendar) const
{
    double from = 0.0;
    double to = 0.0;
    segment.GetInterval(from, to);
    to = calendar.WorkTimeToFinishClock(to);
    const double start = GetStartDate(calendar);
    if (IntersectInterval(start, GetFinishDate(calendar, false), from, to) && UsesResource(segment.GetRecSource())) {
        date = start;
        return true;
    }
    if (!m_subplan)
        return false;
    // The sub-plan's calendar must start where this work starts before the search, or its works
    // would be compared at the wrong dates. This changes the sub-plan although the method is
    // const.
    m_subplan->SetCalendarStartDate(start);
    return m_subplan->IsResourceUsed(segment, date);
}
