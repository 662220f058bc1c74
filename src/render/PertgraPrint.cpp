// The printed pages of a document's current view: the print set-up, the page grid
// and the Gantt chart's pages cut between whole rows.

#include "network/Pertgra.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/LcPrinter.h"
#include "foundation/PertDrawMode.h"
#include "gantt/GanttEdgeRow.h"

#include <cmath>

namespace {

double RowTopMm(const TGanttEdgeRow &row)
{
    return ScreenPixelsToMm(row.position.y);
}

// Whole pages that hold `length`; a count the page size cannot give is 0.
int PagesFor(double length, double page)
{
    // NaN fails the first comparison and infinity the second, so the cast gets a number an int can
    // hold. A length of 500 on pages of 190 gives 2.63, so 3 pages.
    const double count = std::ceil(length / page);
    return count >= 0.0 && count < 1e6 ? static_cast<int>(count) : 0;
}

} // namespace

void Tpertgra::GetPrintMargins(double &left, double &top, double &right, double &bottom) const
{
    const TPertPrtSetup &setup = settings.PrtSetup;
    left = setup.LeftMargin;
    top = setup.TopMargin;
    right = setup.RightMargin;
    bottom = setup.BottomMargin;
}

void Tpertgra::GetPrintMarginsPixels(
    const TLcCanvas *canvas, double &left, double &top, double &right, double &bottom) const
{
    GetPrintMargins(left, top, right, bottom);
    left = MmToCanvasPixelsX(canvas, left);
    top = MmToCanvasPixelsY(canvas, top);
    right = MmToCanvasPixelsX(canvas, right);
    bottom = MmToCanvasPixelsY(canvas, bottom);
}

void Tpertgra::SetPrintSetup(double left, double top, double right, double bottom, std::int32_t orientation,
    std::int32_t paperSize, const QString &formName)
{
    TPertPrtSetup &setup = settings.PrtSetup;
    setup.SetMargins(left, top, right, bottom);
    setup.Orientation = orientation;
    setup.PaperSize = paperSize;
    setup.FormName = formName;
}

void Tpertgra::GetPrintDevMode(LcPrintDevMode &mode) const
{
    mode.PaperSize = settings.PrtSetup.PaperSize;
    mode.Orientation = settings.PrtSetup.Orientation;
    mode.FormName = settings.PrtSetup.FormName;
}

// The margins are not part of a device mode, so they stay as they were.
void Tpertgra::SetPrintDevMode(const LcPrintDevMode &mode)
{
    settings.PrtSetup.PaperSize = mode.PaperSize;
    settings.PrtSetup.Orientation = mode.Orientation;
    settings.PrtSetup.FormName = mode.FormName;
}

void Tpertgra::GetPrintableArea(
    const TLcPrinter &printer, double &left, double &top, double &width, double &height) const
{
    LcPrintDevMode mode;
    GetPrintDevMode(mode);
    double paperWidth = 0.0;
    double paperHeight = 0.0;
    printer.GetPaperSizeMm(mode, paperWidth, paperHeight);
    double right = 0.0;
    double bottom = 0.0;
    GetPrintMargins(left, top, right, bottom);
    // Margins that exceed the paper make these sizes negative; GetPageCounts turns such a set-up
    // down before it divides by them.
    width = paperWidth - left - right;
    height = paperHeight - top - bottom;
}

void Tpertgra::GetScaledDrawingSize(double &width, double &height) const
{
    double scaleX = 0.0;
    double scaleY = 0.0;
    settings.GetPrintScale(scaleX, scaleY);
    // The scales are percentages: 400 mm at 50 becomes 200 mm on paper.
    width = GetPageWidthMm() * scaleX / 100.0;
    height = GetPageHeightMm() * scaleY / 100.0;
}

void Tpertgra::GetPaperSize(double &width, double &height) const
{
    GetScaledDrawingSize(width, height);
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    GetPrintMargins(left, top, right, bottom);
    // The margins are paper millimetres already, so they are added after the scaling and not
    // scaled themselves.
    width += left + right;
    height += top + bottom;
}

// Division by the printable area gives both counts, which stand for views other than the Gantt
// chart. A Gantt chart with rows gets its count down replaced: one page per range of whole rows,
// plus the pages its tail needs. Otherwise ranges stays empty, which tells GetPageRect to use the
// even grid.
bool Tpertgra::GetPageCounts(const TLcPrinter &printer, double scaledWidth, double scaledHeight, int &across, int &down,
    TPageRowRanges &ranges) const
{
    across = 0;
    down = 0;
    ranges.clear();
    double left = 0.0, top = 0.0, pw = 0.0, ph = 0.0;
    GetPrintableArea(printer, left, top, pw, ph);
    double scaleX = 0.0;
    double scaleY = 0.0;
    settings.GetPrintScale(scaleX, scaleY);
    // Margins wider than the paper or a print scale of 0 (from a file) leave no page.
    if (!(pw > 0.0) || !(ph > 0.0) || !(scaleX > 0.0) || !(scaleY > 0.0))
        return false;
    across = PagesFor(scaledWidth, pw);
    down = PagesFor(scaledHeight, ph);
    const TListGanttEdgeRow &rows = GetGanttRows();
    if (viewMode != TViewMode::Gantt || rows.GetCount() == 0)
        return across > 0 && down > 0;

    const double ky = scaleY / 100.0;
    const double header = ScreenPixelsToMm(gantt.GetHeaderBottom());
    const double footer = ScreenPixelsToMm(gantt.GetFooterHeight());
    const double frame = ScreenPixelsToMm(gantt.GetFrameHeight());
    // Row positions are unscaled drawing millimetres, so the paper is brought to that scale. With
    // 190 mm printable, a scale of 50 and a frame of 10 mm, the room is (190 - 5) / 0.5 = 370 mm.
    const double room = (ph - frame * ky) / ky;
    // The first limit counts from the drawing's top, so it takes off the footer alone; the later
    // ones count from the bottom of the preceding page's last row.
    double limit = (ph - footer * ky) / ky;
    for (int first = 0; first < rows.GetCount();) {
        // At least the first row: a row taller than the room still gets its page.
        const int last = rows.GetLastRowEndingBefore(first, limit);
        ranges.emplace_back(first, last);
        limit = rows.GetRow(last)->GetBottomY() + room;
        first = last + 1;
    }
    const TGanttEdgeRow &lastRow = *rows.GetRow(ranges.back().second);
    const double rest = lastRow.GetBottomY() - RowTopMm(*rows.GetRow(ranges.back().first)) + header;
    const double tail = ScreenPixelsToMm(GetResourceChartHeight() + gantt.grid.GetBottomScaleHeight()
        + gantt.grid.GetExplainBottomHeight() + GetBorderWidth());
    // The page of the last range is already in ranges.size(), hence the - 1. Three ranges with 500
    // mm left for pages of 380 mm give 3 + 2 - 1 = 4.
    down = int(ranges.size()) + PagesFor(rest + tail, ph / ky) - 1;
    return across > 0 && down > 0;
}

// The rectangle is in paper millimetres at print scale, measured from the drawing's top left
// without the margins. Column 2 of pages 190 mm wide starts at 380.
void Tpertgra::GetPageRect(const TLcPrinter &printer, const TPageRowRanges &ranges, int row, int column, double &x,
    double &y, double &width, double &height) const
{
    double left = 0.0, top = 0.0, pw = 0.0, ph = 0.0;
    GetPrintableArea(printer, left, top, pw, ph);
    x = column * pw;
    width = pw;
    if (viewMode == TViewMode::Gantt && !ranges.empty()) {
        GetGanttPageOrigin(ranges, row, ph, y, height);
        return;
    }
    y = row * ph;
    height = ph;
}

void Tpertgra::GetGanttPageOrigin(
    const TPageRowRanges &ranges, int row, double printableHeight, double &y, double &height) const
{
    y = 0.0;
    height = 0.0;
    const TListGanttEdgeRow &rows = GetGanttRows();
    if (rows.GetCount() == 0 || ranges.empty())
        return;
    double scaleX = 0.0;
    double scaleY = 0.0;
    settings.GetPrintScale(scaleX, scaleY);
    const double ky = scaleY / 100.0;
    const double header = ScreenPixelsToMm(gantt.GetHeaderBottom());
    const int count = int(ranges.size());
    const auto topOf = [&rows](int index) {
        const TGanttEdgeRow *r = rows.GetRow(index);
        return r ? RowTopMm(*r) : 0.0;
    };
    const auto bottomOf = [&rows](int index) {
        const TGanttEdgeRow *r = rows.GetRow(index);
        return r ? r->GetBottomY() : 0.0;
    };
    if (row < count) {
        const auto &[first, last] = ranges[std::size_t(row)];
        // Page 0 starts at the drawing's top and so contains the header; later pages start at
        // their first row, and DrawPage puts the header above them.
        y = row == 0 ? 0.0 : topOf(first);
        // The height needs the unscaled y, so y is scaled afterwards. Rows from 400 to 700 at a
        // scale of 50 give height 150 and y 200.
        height = (bottomOf(last) - y) * ky;
        y *= ky;
        // The last range's page runs to the bottom of the printable area.
        if (row == count - 1)
            height = printableHeight - (row == 0 ? 0.0 : header * ky);
        return;
    }
    // The tail continues where the last range's page stopped, which showed the printable height
    // less the header. With 190 printable, a scaled header of 20 and a scaled row top of 400, the
    // first tail page starts at 570 and the next at 760.
    y = printableHeight * (row - count) + printableHeight - header * ky + topOf(ranges.back().first) * ky;
    height = printableHeight;
}

// Shifts the canvas so that the point x, y of the scaled drawing falls on left, top of the paper.
// The clip rectangle goes back to unscaled drawing millimetres: 200 at a scale of 50 becomes 400.
// Both scales must be above 0, which DrawPage checks before it gets here.
void Tpertgra::SetPageViewport(
    double left, double top, double x, double y, double width, double height, TPertDrawMode &mode) const
{
    double scaleX = 0.0;
    double scaleY = 0.0;
    settings.GetPrintScale(scaleX, scaleY);
    SetViewportOriginMm(mode.canvas, left - x, top - y);
    SetZoomMapMode(mode.canvas, scaleX, scaleY);
    mode.clipRect.SetCorners(
        x * 100.0 / scaleX, y * 100.0 / scaleY, (x + width) * 100.0 / scaleX, (y + height) * 100.0 / scaleY);
}

// Print hands this to the printer as the name of the job's document.
QString Tpertgra::GetPrintTitle() const
{
    switch (viewMode) {
    case TViewMode::Gantt:
        return gantt.title;
    case TViewMode::ResourceChart:
        return QStringLiteral("资源图");
    case TViewMode::SlopeChart:
        return QStringLiteral("进度计划斜率图");
    default:
        return title;
    }
}
