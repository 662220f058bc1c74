/*
 * Turns the chart's column list into geometry: table and column widths, header cells, and the
 * column or column edge under a point. A column's left edge is worked out anew as the chart's
 * origin x plus the widths of the shown columns before it, so a hidden column takes no room and a
 * changed width moves what follows. Widths are kept in millimetres and converted to screen pixels
 * for positions and hit tests. ResizeColumn also brings the row cells up to date, while the
 * functions that replace, add, remove or realign columns change the list alone.
 */
#include "gantt/Gantt.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcNumbers.h"
#include "foundation/PertDrawMode.h"
#include "model/GanttColumnList.h"
#include "model/PertgraSet.h"
#include "network/Pertgra.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// One default column; AddDefaultColumns copies these values into a TGanttShowData.
struct CatalogueEntry
{
    // -1 in the entries that are told apart by their index, 1 to 9; the others have index 0.
    int kind;
    int index;
    const char *header;
    double widthMm;
    int alignment;
    bool shown;
    bool mergeSame;
    // When shown, such a column counts in GetFixedColumnsWidth and is built by BuildHeaderCellsAt
    // with `fixedOnly`.
    bool fixed;
};

// Same numbering as TGanttCell::alignment.
constexpr int Left = 0;
constexpr int Centred = 1;

// The columns of a new view in display order.
constexpr CatalogueEntry Catalogue[] = {
    {23, 0, "序号", 8, Centred, false, false, false},
    {0, 0, "组号", 8, Centred, false, true, false},
    {1, 0, "分组名", 20, Centred, false, true, false},
    {21, 0, "资源分组", 20, Centred, false, true, true},
    {26, 0, "资源值", 20, Centred, false, false, true},
    {2, 0, "编号", 8, Left, true, false, false},
    {3, 0, "工作名称", 45, Left, true, false, true},
    {27, 0, "工作全称", 60, Left, false, false, false},
    {5, 0, "持续时间", 16, Centred, true, false, false},
    {6, 0, "开始时间", 21, Centred, true, false, false},
    {7, 0, "结束时间", 21, Centred, true, false, false},
    {4, 0, "工作量", 12, Centred, false, false, false},
    {31, 0, "工作量单位", 12, Centred, false, false, false},
    {25, 0, "段时间", 16, Centred, false, false, false},
    {29, 0, "交货时间", 21, Centred, false, false, false},
    {20, 0, "资源", 18, Centred, false, true, false},
    {24, 0, "日产能", 16, Centred, false, false, false},
    {16, 0, "时间定额", 16, Centred, false, false, false},
    {14, 0, "完成率", 10, Centred, false, false, false},
    {22, 0, "完成量", 10, Centred, false, false, false},
    {30, 0, "未完成量", 10, Centred, false, false, false},
    {17, 0, "劳动量", 10, Centred, false, false, false},
    {8, 0, "最早开始时间", 23, Centred, false, false, false},
    {9, 0, "最迟开始时间", 23, Centred, false, false, false},
    {10, 0, "最早完成时间", 23, Centred, false, false, false},
    {11, 0, "最迟完成时间", 23, Centred, false, false, false},
    {12, 0, "总时差", 12, Centred, false, false, false},
    {13, 0, "自由时差", 16, Centred, false, false, false},
    {18, 0, "每班数量", 16, Centred, false, false, false},
    {19, 0, "每日班数", 16, Centred, false, false, false},
    {15, 0, "对比", 8, Centred, false, false, false},
    {-1, 1, "责任人", 18, Centred, false, true, false},
    {-1, 2, "工作班组", 18, Centred, false, true, false},
    {-1, 3, "占用设备", 18, Centred, false, true, false},
    {-1, 4, "备注", 18, Centred, false, true, false},
    {-1, 5, "自定义5", 18, Centred, false, true, false},
    {-1, 6, "自定义6", 18, Centred, false, true, false},
    {-1, 7, "自定义7", 18, Centred, false, true, false},
    {-1, 8, "自定义8", 18, Centred, false, true, false},
    {-1, 9, "自定义9", 18, Centred, false, true, false},
};

// Millimetres of the shown columns before `end` (list position).
double ShownWidthBefore(const std::vector<TGanttShowData> &columns, std::size_t end)
{
    // `end` may be past the list, and then the whole shown width results. For widths 8 shown, 20
    // hidden and 45 shown, `end` 2 gives 8 and `end` 3 gives 53.
    double width = 0.0;
    for (std::size_t i = 0; i < std::min(end, columns.size()); ++i)
        if (columns[i].shown)
            width += columns[i].width;
    return width;
}

// Header and body rows count, the area below the last row does not.
bool IsInTableRows(const Tgantt &chart, const Tpertgra &document, const TPosition2D &point)
{
    if (document.IsEmpty())
        return false;
    // The drawing bottom is a height counted from below the scale rows, so it is added to them and
    // not compared with y directly.
    const double bottom = chart.GetOriginY() + chart.grid.GetTopScaleHeight() + document.GetDrawingBottom();
    return point.y >= chart.GetOriginY() && point.y <= bottom;
}

// The first shown column, walked from origin x, whose left and right edge (screen
// pixels) satisfy `hit`; its edges go to the out values. -1 when none does.
template <class Hit> int FindShownColumn(const Tgantt &chart, double &left, double &right, Hit hit)
{
    // A hidden column does not move x but still counts in the returned index, which therefore fits
    // `columns` directly. With columns of 8 shown, 20 hidden and 45 shown, a hit in the second
    // visible one returns 2.
    double x = chart.GetOriginX();
    for (std::size_t i = 0; i < chart.columns.size(); ++i) {
        if (!chart.columns[i].shown)
            continue;
        const double columnRight = x + MmToScreenPixels(chart.columns[i].width);
        if (hit(x, columnRight)) {
            left = x;
            right = columnRight;
            return int(i);
        }
        x = columnRight;
    }
    return -1;
}

} // namespace

// Appends without clearing, so calling it on a filled list keeps the old columns in front.
void Tgantt::AddDefaultColumns()
{
    for (const CatalogueEntry &entry : Catalogue) {
        // The constructor takes the index before the kind, the reverse of the table; both are int,
        // so swapping them would still compile.
        TGanttShowData column(entry.index, entry.kind);
        column.SetHeader({QString::fromUtf8(entry.header)}, entry.widthMm, entry.alignment, entry.shown);
        column.mergeSame = entry.mergeSame;
        column.fixed = entry.fixed;
        columns.push_back(column);
    }
}

void Tgantt::SetColumns(const std::vector<TGanttShowData> &list)
{
    // Handing in the chart's own list does nothing, which keeps AssignColumnList from reading the
    // vector it writes.
    if (&list != &columns)
        AssignColumnList(columns, list);
}

bool Tgantt::RemoveCustomColumn(int index)
{
    return RemoveCustomInfoColumn(columns, index);
}

bool Tgantt::UpdateResourceColumns(const TRecSource &resource)
{
    bool changed = false;
    // The walk goes on after the first change, because each resource column has to adjust its own
    // kind.
    for (TGanttShowData &column : columns)
        if (column.IsResourceColumn() && column.AdjustResourceKind(resource))
            changed = true;
    return changed;
}

// A cell holds its own alignment, taken at Setup, so cells built earlier keep the old one.
void Tgantt::SetColumnsAlignment(int alignment)
{
    for (TGanttShowData &column : columns)
        column.alignment = alignment;
}

bool Tgantt::IsColumnKindShown(int kind) const
{
    // The first column of this kind decides, even when a later one of the same kind is shown.
    const auto found = std::find_if(
        columns.begin(), columns.end(), [kind](const TGanttShowData &column) { return column.GetKind() == kind; });
    return found != columns.end() && found->shown;
}

double Tgantt::GetTableWidth() const
{
    return ShownWidthBefore(columns, columns.size());
}

double Tgantt::GetTableWidthPixels() const
{
    return MmToScreenPixels(GetTableWidth());
}

// Screen pixels, unlike GetTableWidth, which returns millimetres.
double Tgantt::GetFixedColumnsWidth() const
{
    double width = 0.0;
    for (const TGanttShowData &column : columns)
        if (column.shown && column.fixed)
            width += column.width;
    return MmToScreenPixels(width);
}

// Left edge of the first shown fixed column for a table starting at screen x. With no such column
// the search ends at the list's size, and the result is the right edge of the table.
double Tgantt::GetFixedColumnsLeft(double x) const
{
    const auto firstFixed = std::find_if(
        columns.begin(), columns.end(), [](const TGanttShowData &column) { return column.shown && column.fixed; });
    const double before = ShownWidthBefore(columns, std::size_t(firstFixed - columns.begin()));
    return MmToScreenPixels(ScreenPixelsToMm(x) + before);
}

void Tgantt::BuildHeaderCells(const TPertgraSet &chartSettings, const Tpertgra &document)
{
    BuildHeaderCellsAt(GetOrigin(), headerCells, false, chartSettings, document);
}

void Tgantt::BuildHeaderCellsAt(TPosition2D position, std::vector<TGanttCell> &cells, bool fixedOnly,
    const TPertgraSet &chartSettings, const Tpertgra &document) const
{
    const TGanttRowStyle style = document.GetGanttSet().GetRowStyle(0);
    cells.clear();
    // One cell is the template: font, fill and border are set once, and push_back stores a copy
    // for each column.
    TGanttCell cell;
    cell.SetFont(style.font, style.textScreenColor, style.textPrintColor);
    cell.SetFill(chartSettings.GetBackColor(), 1);
    const TPertDrawMode screen;
    cell.SetBorder(grid.GetFrameLineColor(screen), tableLineWidth, 0);
    // The time-scale rows above the chart: from the chart top of the document's view up to origin y.
    const double height = document.GetOrigin().y + grid.GetTopScaleHeight() - originY;
    for (const TGanttShowData &column : columns) {
        // Skipped columns do not advance the position, so with `fixedOnly` the fixed ones stand
        // side by side wherever they are in the list.
        if (!column.shown || (fixedOnly && !column.fixed))
            continue;
        // Setup writes the lines too, so it must come before SetLines, which puts in the header's
        // own line breaks unwrapped.
        cell.Setup(TCellPrefix(), QString(), position, column, height);
        cell.SetLines(QStringList(column.textLines.begin(), column.textLines.end()));
        cells.push_back(cell);
        position.x += MmToScreenPixels(column.width);
    }
}

// Only right edges are tested, and the leftmost one within reach wins. With edges at 100 and 103,
// tolerance 5 and x 102, the column ending at 100 is returned though 103 is nearer.
int Tgantt::GetColumnEdgeAtPoint(const Tpertgra &document, const TPosition2D &point, double tolerance) const
{
    if (!IsInTableRows(*this, document, point))
        return -1;
    double left = 0.0, right = 0.0;
    return FindShownColumn(
        *this, left, right, [&](double, double columnRight) { return tolerance > std::abs(point.x - columnRight); });
}

int Tgantt::GetColumnAtPoint(int &left, int &width, const Tpertgra &document, const TPosition2D &point) const
{
    if (!IsInTableRows(*this, document, point))
        return -1;
    double columnLeft = 0.0, columnRight = 0.0;
    // Both comparisons are strict: a point exactly on a column edge gives -1 and leaves `left` and
    // `width` as they were.
    const int found = FindShownColumn(
        *this, columnLeft, columnRight, [&](double l, double r) { return l < point.x && point.x < r; });
    if (found >= 0) {
        // Left and width are truncated separately: edges 10.6 and 40.5 give 10 and 29, one pixel
        // short of the truncated right edge.
        left = static_cast<int>(columnLeft);
        width = static_cast<int>(columnRight - columnLeft);
    }
    return found;
}

// `x` is the wanted right edge in screen pixels. The stored width is in whole millimetres, so the
// edge can settle a little beside it.
void Tgantt::ResizeColumn(int index, double x)
{
    if (index < 0 || index >= int(columns.size()))
        return;
    const double left = originX + MmToScreenPixels(ShownWidthBefore(columns, std::size_t(index)));
    // An edge dragged to or beyond the column's left side leaves two pixels, not a zero or
    // negative width.
    const double width = std::max(x - left, 2.0);
    // The pixel round trip leaves a half millimetre a hair below .5, which the
    // truncating rounding would take down.
    // A column kept narrower than a millimetre would round to 0 and lose its edge.
    columns[std::size_t(index)].width = std::max(RoundToDecimals(ScreenPixelsToMm(width) + 1e-9, 0), 1.0);
    // The row cells hold their own x and wrapped lines, so a new width has to be carried over to
    // them. Merged cells come last, after positions and line breaks are settled.
    rows.SetColumnPositions(originX, columns);
    rows.RewrapColumn(0, columns[std::size_t(index)], tableLineWidth);
    rows.BuildMergedCells(0, rows.GetCount() - 1, columns, originX);
}
