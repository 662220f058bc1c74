// One printed page of the current view: the Gantt chart's repeated header, its
// footer and its explanation block per page, then the page's window of the view.

#include "network/Pertgra.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/PertDrawMode.h"
#include "gantt/GanttEdgeRow.h"
#include "network/PertgraFrameDocument.h"
#include "render/GridLine.h"

#include <optional>

namespace {

// The Gantt flags under which every page carries its own scale rows and block.
bool ExplainOnEveryPage(const TGanttSet &set)
{
    return set.ScaleOnEveryPage && set.ExplainPerScale;
}

} // namespace

// The mode is taken by value, so the clip rectangle set for this page does not reach the caller's
// next page. Header, footer and explanation block are drawn first, each with a mode copy of its
// own, and then the view through the page's window.
void Tpertgra::DrawPage(
    const TPageRowRanges &ranges, int row, double x, double y, double width, double height, TPertDrawMode mode)
{
    if (!mode.canvas)
        return;
    double scaleX = 0.0;
    double scaleY = 0.0;
    settings.GetPrintScale(scaleX, scaleY);
    // A print scale of 0 (from a file) maps the page onto nothing.
    if (!(scaleX > 0.0) || !(scaleY > 0.0))
        return;
    const double ky = scaleY / 100.0;
    const int count = int(ranges.size());
    double headerHeight = 0.0;
    bool footer = false;
    if (viewMode == TViewMode::Gantt) {
        // Page 0 shows the header as part of the drawing, and the tail pages after the ranges
        // repeat neither header nor footer. With three ranges, pages 1 and 2 get a header here and
        // pages 0 and 1 a footer.
        if (row > 0 && row < count)
            headerHeight = ScreenPixelsToMm(gantt.GetHeaderBottom()) * ky;
        footer = row < count - 1;
    }
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    GetPrintMargins(left, top, right, bottom);
    // The page's rows move down by the header, whose height is 0 where none is repeated.
    const double contentTop = top + headerHeight;
    if (headerHeight > 0.0)
        DrawGanttPageHeader(left, top, x, width, headerHeight, mode);
    if (footer)
        DrawGanttPageFooter(left, contentTop, x, width, height, mode);
    const double footerHeight = footer ? ScreenPixelsToMm(gantt.GetFooterHeight()) * ky : 0.0;
    DrawPageExplainBlock(ranges, row, left, top, x, width, contentTop + height + footerHeight, mode);

    LccbDrawfunc::TCrtRectRgnmm clip(
        mode.canvas, regionmode::And, left, contentTop, left + width, contentTop + height);
    // The helpers above set their own origin and zoom on this same canvas, so both are set again
    // for the view.
    SetPageViewport(left, contentTop, x, y, width, height, mode);
    if (mode.IsPageOutput())
        DrawViewDirect(mode);
}

void Tpertgra::DrawGanttPageHeader(
    double left, double top, double x, double width, double headerHeight, const TPertDrawMode &mode) const
{
    TPertDrawMode page = mode;
    LccbDrawfunc::TCrtRectRgnmm clip(page.canvas, regionmode::And, left, top, left + width, top + headerHeight);
    // A y of 0 brings the drawing's top to the top margin whatever rows the page holds, while x
    // follows the column so that the dates line up with the rows below.
    SetPageViewport(left, top, x, 0.0, width, headerHeight, page);
    const TPosition2D origin = GetOrigin();
    gantt.DrawTitle(origin, GetDrawingRight(), *this, page);
    // The scale rows need an object to take their line positions; nothing here draws them, and
    // they go with it.
    TGridLine lines;
    const TPertgraFrameDocument frame(*this);
    GetCurrentGrid()->DrawTopScaleRows(ScreenPixelsToMm(origin.y), frame, true, lines, page);
}

void Tpertgra::DrawGanttPageFooter(
    double left, double contentTop, double x, double width, double height, const TPertDrawMode &mode) const
{
    double scaleX = 0.0;
    double scaleY = 0.0;
    settings.GetPrintScale(scaleX, scaleY);
    if (!(scaleX > 0.0) || !(scaleY > 0.0))
        return;
    double l = 0.0, top = 0.0, r = 0.0, b = 0.0;
    GetPrintMargins(l, top, r, b);
    const double footer = ScreenPixelsToMm(gantt.GetFooterHeight()) * scaleY / 100.0;
    TPertDrawMode page = mode;
    LccbDrawfunc::TCrtRectRgnmm clip(page.canvas, regionmode::And, left, top, left + width, contentTop + height + footer);
    // Places y 0 at the bottom of the page's rows, so everything in the footer is positioned from
    // there.
    SetViewportOriginMm(page.canvas, left - x, contentTop + height);
    SetZoomMapMode(page.canvas, scaleX, scaleY);
    // The footer height was scaled for the paper and is brought back here: 20 mm at a scale of 50
    // takes 10 on paper and 20 in the clip rectangle.
    page.clipRect.SetCorners(x * 100.0 / scaleX, 0.0, (x + width) * 100.0 / scaleX, footer * 100.0 / scaleY);

    const TGanttSet &set = GetGanttSet();
    const Tpertgrid &frameGrid = gantt.grid;
    const bool blockBelow = frameGrid.GetExplainPlacement() == 2;
    const TPertgraFrameDocument frame(*this);
    frameGrid.DrawBottomScaleRows(0.0, !(blockBelow && set.ExplainPerScale), true, page, frame);
    // The scale rows were drawn from 0, so a top equal to their height puts the block directly
    // beneath them.
    if (blockBelow && ExplainOnEveryPage(set))
        frameGrid.GetExplain().DrawAtBottom(TPosition2D(ScreenPixelsToMm(GetOrigin().x),
                                                ScreenPixelsToMm(frameGrid.GetBottomScaleHeight())),
            GetDrawingRightMm(), ScreenPixelsToMm(frameGrid.GetExplainBottomHeight()), true, *this, page);
}

void Tpertgra::DrawPageExplainBlock(const TPageRowRanges &ranges, int row, double left, double top, double x,
    double width, double bottom, const TPertDrawMode &mode) const
{
    // Only the Gantt chart leaves its block at the right to the pages; every other
    // view draws it with the view itself.
    if (viewMode != TViewMode::Gantt || GetCurrentGrid()->GetExplainPlacement() != 1
        || !ExplainOnEveryPage(GetGanttSet()))
        return;
    double scaleX = 0.0;
    double scaleY = 0.0;
    settings.GetPrintScale(scaleX, scaleY);
    if (!(scaleX > 0.0) || !(scaleY > 0.0))
        return;
    const double ky = scaleY / 100.0;
    const TListGanttEdgeRow &rows = GetGanttRows();
    const double topScale = ScreenPixelsToMm(GetTopScaleHeight());
    const double halfBorder = ScreenPixelsToMm(GetHalfBorderWidth());
    const double originY = ScreenPixelsToMm(GetOrigin().y);
    const double pageBottom = ScreenPixelsToMm(GetPageBottom());
    const int count = int(ranges.size());
    // An empty result keeps a row that does not exist apart from a row whose top is 0.
    const auto rowTop = [&rows](int index) -> std::optional<double> {
        const TGanttEdgeRow *r = rows.GetRow(index);
        if (!r)
            return std::nullopt;
        return ScreenPixelsToMm(r->position.y);
    };

    double height = 0.0;
    const std::optional<double> lastTop = count > 0 ? rowTop(ranges.back().first) : std::nullopt;
    if (row >= 0 && row < count - 1) {
        const auto &[first, last] = ranges[std::size_t(row)];
        const TGanttEdgeRow *lastRow = rows.GetRow(last);
        const std::optional<double> rowsTop = rowTop(first);
        if (!lastRow || !rowsTop)
            return;
        // The block runs beside the scale rows as well as the page's rows. A top scale of 20, rows
        // of 300, a bottom scale of 15 and half a border of 0.5 give 334.5 mm, still unscaled.
        const double span = lastRow->GetBottomY() - *rowsTop;
        height = topScale + span + ScreenPixelsToMm(GetBottomScaleHeight()) - halfBorder;
    } else if (lastTop) {
        // The last range's page and the tail pages after it run to the drawing's page bottom.
        height = (pageBottom - halfBorder) - *lastTop + topScale;
    } else {
        // Without a row range (no rows, or the whole drawing at once) the block spans
        // the drawing from the top of its scale rows to its page bottom.
        height = (pageBottom - halfBorder) - originY;
    }
    // Written this way, the test also stops a height that is not a number.
    if (!(height > 0.0))
        return;

    TPertDrawMode page = mode;
    // The caller's bottom takes in the repeated header and the footer, so the clip leaves the
    // block room beside both.
    LccbDrawfunc::TCrtRectRgnmm clip(page.canvas, regionmode::And, left, top, left + width, bottom);
    // The block's y 0 falls where the scale rows begin on paper, the same height on each page. An
    // origin of 30 mm at a scale of 50 with a top margin of 10 gives 25 mm. Horizontally the block
    // follows the column, so the clip cuts it away on pages it does not reach.
    SetViewportOriginMm(page.canvas, left - x, originY * ky + top);
    SetZoomMapMode(page.canvas, scaleX, scaleY);
    gantt.grid.GetExplain().DrawAtRight(
        *this, TPosition2D(GetPageRight(), 0.0), TPosition2D(GetDrawingRightMm(), height), page);
}
