/*
 * Checks the arithmetic of printing: the room left on a sheet, the pages a drawing needs, the part
 * each page shows, the job title and the paper size that fits the whole drawing. The fixture joins
 * a fake printer, the printer object built over it and a test document. Tests set margins, scale,
 * view or rows first, then ask the document for results. Lengths are in millimetres, converted to
 * pixels for Gantt rows and the canvas.
 */
#include "network/NetworkFixture.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcPrinter.h"
#include "foundation/PertDrawMode.h"
#include "gantt/GanttEdgeRow.h"
#include "platform/Printer.h"
#include "platform/RecordingCanvas.h"

#include <gtest/gtest.h>

namespace {

// A4 portrait on the fake printer with margins of 10 mm: 190 by 277 mm to print on.
class PrintedPages : public testing::Test
{
protected:
    PrintedPages()
        : printer(fake)
    { }
    // Scales are percentages. The style is read, changed and stored back so that its other
    // settings survive.
    void setPrintScale(int x, int y)
    {
        TPertShowStyle style = net.doc.GetShowStyle();
        style.PrintScaleX = x;
        style.PrintScaleY = y;
        net.doc.SetShowStyle(style);
    }
    // Gantt rows of these heights (mm), stacked from `top` (mm).
    void ganttRows(double top, const std::vector<double> &heights)
    {
        net.doc.SetViewMode(TViewMode::Gantt);
        double y = MmToScreenPixels(top);
        for (double mm : heights) {
            auto row = std::make_unique<TGanttEdgeRow>();
            row->SetHeight(MmToScreenPixels(mm));
            row->SetY(y);
            // The height is read before the row is moved away. Rows touch: 100 mm and 50 mm rows
            // from 0 start at 0 and 100 mm.
            y += row->GetHeight();
            net.doc.GetGanttRows().AddRow(std::move(row));
        }
    }

    printer::FakePrinter fake;
    TLcPrinter printer;
    TestNetwork net;
};

TEST_F(PrintedPages, PrintableAreaIsThePaperLessTheMargins)
{
    double left = 0, top = 0, width = 0, height = 0;
    // Margins go in as left, top, right, bottom: 210 - 5 - 15 = 190 mm across, 297 - 7 - 3 = 287
    // mm down.
    net.doc.SetPrintSetup(5, 7, 15, 3, 1, 9, QStringLiteral("A4"));
    net.doc.GetPrintableArea(printer, left, top, width, height);
    EXPECT_EQ(std::vector<double>({left, top, width, height}), std::vector<double>({5, 7, 190, 287}));
    LcPrintDevMode mode;
    net.doc.GetPrintDevMode(mode);
    EXPECT_EQ(mode.Orientation, 1);
    EXPECT_EQ(mode.FormName, QStringLiteral("A4"));
}

TEST_F(PrintedPages, PagesAcrossAndDownRoundUp)
{
    net.doc.SetViewMode(TViewMode::TimeScaledLogicNetwork);
    const struct
    {
        double width;
        double height;
        int across;
        int down;
    } cases[] = {
        {190.0, 277.0, 1, 1},
        {191.0, 277.0, 2, 1},
        {380.0, 278.0, 2, 2},
        {1.0, 600.0, 1, 3},
    };
    // One millimetre too many costs a whole page: 191 over 190 gives 2 across, 600 over 277 gives
    // 3 down.
    for (const auto &c : cases) {
        int across = 0, down = 0;
        Tpertgra::TPageRowRanges ranges;
        EXPECT_TRUE(net.doc.GetPageCounts(printer, c.width, c.height, across, down, ranges));
        EXPECT_EQ(across, c.across) << c.width;
        EXPECT_EQ(down, c.down) << c.height;
        EXPECT_TRUE(ranges.empty());
    }
    double x = 0, y = 0, w = 0, h = 0;
    // Row and column count from zero: row 2 starts at 2 * 277 = 554 mm, column 1 at 190 mm.
    net.doc.GetPageRect(printer, {}, 2, 1, x, y, w, h);
    EXPECT_EQ(std::vector<double>({x, y, w, h}), std::vector<double>({190, 554, 190, 277}));
}

TEST_F(PrintedPages, NoPageWithoutPrintableRoomOrPrintScale)
{
    int across = 0, down = 0;
    Tpertgra::TPageRowRanges ranges;
    // Side margins of 120 mm each need 240 mm, more than the 210 mm sheet has.
    net.doc.SetPrintSetup(120, 10, 120, 10, 0, 9, QStringLiteral("A4"));
    EXPECT_FALSE(net.doc.GetPageCounts(printer, 100, 100, across, down, ranges));
    EXPECT_EQ(across + down, 0);
    net.doc.SetPrintSetup(10, 10, 10, 10, 0, 9, QStringLiteral("A4"));
    setPrintScale(0, 100);
    EXPECT_FALSE(net.doc.GetPageCounts(printer, 100, 100, across, down, ranges));
    EXPECT_EQ(across + down, 0);
}

TEST_F(PrintedPages, GanttPagesTakeWholeRowsAndAlwaysMoveOn)
{
    // Rows of 100 mm: two fit the first page; one taller than a page still gets its own.
    ganttRows(0.0, {100, 100, 100, 400, 50});
    int across = 0, down = 0;
    Tpertgra::TPageRowRanges ranges;
    ASSERT_TRUE(net.doc.GetPageCounts(printer, 100, 750, across, down, ranges));
    // The third row would end at 300 mm, past 277, so it opens a page. The 400 mm row cannot join
    // it and stands alone, which pushes the last row to a fourth page.
    const Tpertgra::TPageRowRanges expected = {{0, 1}, {2, 2}, {3, 3}, {4, 4}};
    EXPECT_EQ(ranges, expected);
    EXPECT_GE(down, int(ranges.size()));
    // The first page starts at the top; the last range's page runs to the printable bottom.
    double y = 0, h = 0;
    net.doc.GetGanttPageOrigin(ranges, 0, 277.0, y, h);
    EXPECT_EQ(y, 0.0);
    EXPECT_NEAR(h, 200.0, 1e-9);
    // The last row starts at 100 + 100 + 100 + 400 = 700 mm. Its page height ignores the row's own
    // 50 mm.
    net.doc.GetGanttPageOrigin(ranges, 3, 277.0, y, h);
    EXPECT_NEAR(y, 700.0, 1e-9);
    EXPECT_NEAR(h, 277.0 - ScreenPixelsToMm(net.doc.GetGantt().GetHeaderBottom()), 1e-9);
}

TEST_F(PrintedPages, ViewportMapsThePageWindowAtThePrintScale)
{
    setPrintScale(50, 200);
    TRecordingCanvas canvas;
    TPertDrawMode mode;
    mode.Set(&canvas, 9, 100, 100);
    // The window starts at 30, 8 mm and measures 40 by 16 mm. The viewport origin is the page
    // position less that start: 10 - 30 = -20 and 20 - 8 = 12. The clip rectangle is divided by
    // the scale: 30 / 0.5 = 60 to 70 / 0.5 = 140 across, 8 / 2 = 4 to 24 / 2 = 12 down.
    net.doc.SetPageViewport(10, 20, 30, 8, 40, 16, mode);
    EXPECT_EQ(
        canvas.viewportOrigin(), QPoint(int(MmToCanvasPixelsX(&canvas, -20)), int(MmToCanvasPixelsX(&canvas, 12))));
    EXPECT_EQ(canvas.mapMode(), TMapMode::Anisotropic);
    EXPECT_EQ(canvas.windowExtent(), QSize(100, 100));
    EXPECT_EQ(canvas.viewportExtent(), QSize(50, 200));
    EXPECT_DOUBLE_EQ(mode.clipRect.left, 60.0);
    EXPECT_DOUBLE_EQ(mode.clipRect.top, 4.0);
    EXPECT_DOUBLE_EQ(mode.clipRect.right, 140.0);
    EXPECT_DOUBLE_EQ(mode.clipRect.bottom, 12.0);
}

TEST_F(PrintedPages, JobTitleFollowsTheView)
{
    net.doc.SetTitle(QStringLiteral("网络图"));
    net.doc.SetGanttTitle(QStringLiteral("横道图"));
    const std::pair<int, QString> cases[] = {
        {0, QStringLiteral("横道图")},
        {1, QStringLiteral("网络图")},
        {3, QStringLiteral("资源图")},
        {4, QStringLiteral("网络图")},
        {6, QStringLiteral("进度计划斜率图")},
    };
    // The texts for views 3 and 6 are not set here, so they must come from the document itself.
    for (const auto &[view, text] : cases) {
        net.doc.SetViewMode(ViewModeFromFile(view));
        EXPECT_EQ(net.doc.GetPrintTitle(), text) << view;
    }
}

TEST_F(PrintedPages, PaperSizeAddsTheMarginsToTheScaledDrawing)
{
    setPrintScale(50, 200);
    double sw = 0, sh = 0, pw = 0, ph = 0;
    net.doc.GetScaledDrawingSize(sw, sh);
    EXPECT_DOUBLE_EQ(sw, net.doc.GetPageWidthMm() * 0.5);
    EXPECT_DOUBLE_EQ(sh, net.doc.GetPageHeightMm() * 2.0);
    net.doc.GetPaperSize(pw, ph);
    // The 20 mm are two margins of 10 mm, added after scaling and so not scaled themselves.
    EXPECT_DOUBLE_EQ(pw, sw + 20.0);
    EXPECT_DOUBLE_EQ(ph, sh + 20.0);
}

} // namespace
