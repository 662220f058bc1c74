/*
 * Checks a title and notes block first as a value, with its defaults, comparison and copying, and
 * then as something placed on a page. The geometry tests set Placement, TitleStyle, Width and
 * Height and compare the corners and rectangles that come back. They fix the screen at 96 dpi, so
 * 96 pixels are 25.4 mm and expected values can be worked out by hand. Fonts and drawing modes go
 * through a recording canvas, and the ExplainOnPage fixture adds a small recalculated network for
 * the methods that need a document.
 */
#include "annotate/Pertexplain.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/PertDrawMode.h"
#include "network/NetworkFixture.h"
#include "platform/CodePage.h"
#include "platform/Dpi.h"
#include "platform/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

std::vector<QString> Texts(const std::vector<QByteArray> &cells)
{
    std::vector<QString> texts;
    for (const QByteArray &cell : cells)
        texts.push_back(codepage::toUnicode(cell));
    return texts;
}

// Several lines are joined with a bar so that line breaks show up in the comparison. A position
// without a cell gives a marker text, which keeps it apart from a cell that exists but is empty.
QString CellText(const Tpertexplain &block, int col, int row)
{
    const TLcTilanCell *cell = block.TilanGrid.FindCell(col, row);
    return cell ? cell->Lines.join(QLatin1Char('|')) : QStringLiteral("<none>");
}

} // namespace

TEST(Pertexplain, NewBlockHasTheDefaultsOfEveryMember)
{
    const Tpertexplain block;
    EXPECT_EQ(block.Placement, 0);
    EXPECT_EQ(block.Width, 300);
    EXPECT_EQ(block.Height, 150);
    EXPECT_EQ(block.Notes, QStringList {QStringLiteral("说明：")});
    EXPECT_EQ(block.NotesFont.Font().name(), QStringLiteral("宋体"));
    EXPECT_EQ(block.NotesFont.Font().size(), 10);
    EXPECT_EQ(block.NotesFont.Font().color(), 0x00FFFF);
    EXPECT_EQ(block.TitleFont, block.NotesFont);
    EXPECT_EQ(block.NotesColor, 0x00FFFF);
    EXPECT_EQ(block.TitleColor, 0x00FFFF);
    EXPECT_EQ(block.NotesPrintColor, 0);
    EXPECT_EQ(block.TitlePrintColor, 0);
    EXPECT_EQ(block.NotesLeftMargin, 20);
    EXPECT_EQ(block.NotesRightMargin, 20);
    EXPECT_EQ(block.TitleStyle, 0);
    EXPECT_EQ(block.ShowTuli, 0);
    EXPECT_TRUE(block.AutoStartTime && block.AutoEndTime && block.AutoDuration);
    EXPECT_TRUE(block.TitleMemo.isEmpty());
    EXPECT_TRUE(block.Tuli.IsEqual(TPertTuli()));

    // Nineteen texts, read below by index up to TitleTextCount. The array and that constant must
    // grow together, or the loop would read past the end.
    const QString texts[] = {"施工单位", "总工程师", "", "绘图人", "", "审核人", "", "校对人", "", "软件制作", "",
        "文件名", "", "总工期", "", "起始时间", "结束时间", "", ""};
    for (int i = 0; i < Tpertexplain::TitleTextCount; ++i)
        EXPECT_EQ(block.TitleTexts[size_t(i)], texts[i]) << "text " << i;

    const std::vector<QString> right {"项目名称", "施工单位", "绘图人", "文件名"};
    EXPECT_EQ(Texts(block.RightTitleBar.LeftCells), right);
    EXPECT_TRUE(block.RightTitleBar.RightCells.empty());
    EXPECT_EQ(block.RightTitleBar.LeftWidth, 80.0);
    EXPECT_EQ(block.RightTitleBar.RightWidth, 220.0);
    EXPECT_TRUE(block.RightTitleBar.Shown);
    const std::vector<QString> left {"开工时间", "结束时间", "总工期", "时间单位"};
    EXPECT_EQ(Texts(block.LeftTitleBar.LeftCells), left);
    EXPECT_EQ(block.LeftTitleBar.LeftWidth, 80.0);
    EXPECT_EQ(block.LeftTitleBar.RightWidth, 120.0);
    EXPECT_FALSE(block.LeftTitleBar.Shown);
}

TEST(Pertexplain, DefaultTitleGridHasTwoMergedRowsAndSixLabels)
{
    const Tpertexplain block;
    const TLcTilanGrid &grid = block.TilanGrid;
    EXPECT_EQ(grid.ColWidths, std::vector<double>(4, 20.0));
    EXPECT_EQ(grid.RowHeights, std::vector<double>(4, 6.0));
    // Sixteen positions need only twelve cells: rows 0 and 1 hold a label and one cell spanning
    // three columns, rows 2 and 3 hold four cells each, so 2 + 2 + 4 + 4.
    EXPECT_EQ(grid.Cells.size(), 12u);
    for (int row : {0, 1}) {
        const TLcTilanCell *merged = grid.FindCell(1, row);
        ASSERT_NE(merged, nullptr);
        EXPECT_EQ(merged->ColSpan, 3);
        // A position covered by a span resolves to the cell that owns it: column 3 must give the
        // same object as column 1, not an equal copy.
        EXPECT_EQ(grid.FindCell(3, row), merged);
        EXPECT_TRUE(merged->Lines.isEmpty());
    }
    const struct
    {
        int col, row;
        const char *text;
    } cells[] = {{0, 0, "项目名称"}, {0, 1, "施工单位"}, {0, 2, "开工时间"}, {1, 2, ""}, {2, 2, "总工期"}, {3, 2, ""},
        {0, 3, "结束时间"}, {1, 3, ""}, {2, 3, "绘图人"}, {3, 3, ""}};
    for (const auto &c : cells)
        EXPECT_EQ(CellText(block, c.col, c.row), QString::fromUtf8(c.text)) << c.col << "," << c.row;
}

// Each case changes one member of a fresh block, so a comparison that skips this member fails
// under the name of its case. The table is written by hand: a newly compared member needs its own
// case.
TEST(Pertexplain, EveryComparedMemberMakesBlocksUnequal)
{
    const struct
    {
        const char *name;
        std::function<void(Tpertexplain &)> change;
    } cases[] = {
        {"placement", [](Tpertexplain &b) { b.Placement = 2; }},
        {"width", [](Tpertexplain &b) { b.Width = 301; }},
        {"height", [](Tpertexplain &b) { b.Height = 10; }},
        {"left margin", [](Tpertexplain &b) { b.NotesLeftMargin = 0; }},
        {"right margin", [](Tpertexplain &b) { b.NotesRightMargin = 0; }},
        {"notes line", [](Tpertexplain &b) { b.Notes[0] = QStringLiteral("说明"); }},
        {"extra notes line", [](Tpertexplain &b) { b.Notes.append(QString()); }},
        {"notes font", [](Tpertexplain &b) { b.NotesFont.Font().setSize(11); }},
        {"notes colour", [](Tpertexplain &b) { b.NotesColor = 0xFF; }},
        {"notes print colour", [](Tpertexplain &b) { b.NotesPrintColor = 1; }},
        {"title font", [](Tpertexplain &b) { b.TitleFont.Font().setColor(1); }},
        {"title colour", [](Tpertexplain &b) { b.TitleColor = 0; }},
        {"title print colour", [](Tpertexplain &b) { b.TitlePrintColor = 1; }},
        {"title style", [](Tpertexplain &b) { b.TitleStyle = 1; }},
        {"last title text", [](Tpertexplain &b) { b.TitleTexts[18] = QStringLiteral("x"); }},
        {"title text case", [](Tpertexplain &b) { b.TitleTexts[0] = QStringLiteral("a"); }},
        {"start flag", [](Tpertexplain &b) { b.AutoStartTime = false; }},
        {"end flag", [](Tpertexplain &b) { b.AutoEndTime = false; }},
        {"duration flag", [](Tpertexplain &b) { b.AutoDuration = false; }},
        {"memo", [](Tpertexplain &b) { b.TitleMemo.append(QString()); }},
        {"right table", [](Tpertexplain &b) { b.RightTitleBar.Shown = false; }},
        {"left table", [](Tpertexplain &b) { b.LeftTitleBar.LeftWidth = 1.0; }},
        {"title grid", [](Tpertexplain &b) { b.TilanGrid.AddRow(6.0); }},
        {"legend shown", [](Tpertexplain &b) { b.ShowTuli = 1; }},
        {"legend", [](Tpertexplain &b) { b.Tuli.ShowTimeData = true; }},
    };
    const Tpertexplain fresh;
    EXPECT_FALSE(fresh.IsEqual(nullptr));
    EXPECT_TRUE(fresh.IsEqual(&fresh));
    for (const auto &c : cases) {
        Tpertexplain changed;
        EXPECT_TRUE(changed.IsEqual(&fresh)) << c.name;
        c.change(changed);
        EXPECT_FALSE(changed.IsEqual(&fresh)) << c.name;
        // Asked from both sides, since a comparison that walks only its own list could miss an
        // extra line in the other block.
        EXPECT_FALSE(fresh.IsEqual(&changed)) << c.name;
        Tpertexplain copy;
        // A member that is compared but not copied would show here, as the copy would still hold
        // its default.
        copy.Assign(changed);
        EXPECT_TRUE(copy.IsEqual(&changed)) << c.name;
    }
}

TEST(Pertexplain, AssignToItselfChangesNothingAndCopiesAreDeep)
{
    Tpertexplain block;
    block.Notes.append(QStringLiteral("第二行"));
    block.TilanGrid.MergeCells(0, 2, 1, 3);
    // Kept as the reference: an Assign that clears its lists before reading the source would empty
    // the block, because source and target are the same object.
    const Tpertexplain before = block;
    EXPECT_EQ(&block.Assign(block), &block);
    EXPECT_TRUE(block.IsEqual(&before));

    Tpertexplain copy;
    copy.CopyFrom(block);
    // The source changes at three depths after the copy: a list, the text inside one grid cell and
    // the items of the legend. The copy must keep its own version of each.
    block.Notes.clear();
    block.TilanGrid.FindCell(0, 0)->Lines.clear();
    block.Tuli.GanttItems.clear();
    EXPECT_TRUE(copy.IsEqual(&before));
}

TEST(Pertexplain, FontCopiesTakeThePrintColoursForPageOutputs)
{
    Tpertexplain block;
    block.NotesColor = 0x11;
    block.NotesPrintColor = 0x22;
    block.TitleColor = 0x33;
    block.TitlePrintColor = 0x44;
    // Kinds 6 to 9 take the print colours, the lower ones the screen colours. All four colours
    // differ, so mixing up notes with title or screen with print shows in the result.
    for (int kind : {0, 1, 3, 6, 7, 8, 9}) {
        const bool print = kind >= 6;
        EXPECT_EQ(block.GetNotesFont(kind).Font().color(), print ? 0x22 : 0x11) << kind;
        EXPECT_EQ(block.GetTitleFont(kind).Font().color(), print ? 0x44 : 0x33) << kind;
    }
    // The block's own fonts keep their colour.
    EXPECT_EQ(block.NotesFont.Font().color(), 0x00FFFF);

    TRecordingCanvas canvas;
    TPertDrawMode mode;
    mode.Set(&canvas, 9, 100, 100);
    block.ApplyTitleFont(mode);
    EXPECT_EQ(canvas.font().color(), 0x44);
    EXPECT_EQ(canvas.font().name(), QStringLiteral("宋体"));
    mode.kind = 0;
    block.ApplyNotesFont(mode);
    EXPECT_EQ(canvas.textColor(), 0x11);
}

// Placement 0 gives the limit itself, placement 1 keeps the limit's x and goes up from the given
// corner by text rows, and placement 2 goes left and up by the block's size. No coordinate may
// fall below the limit: from (30, 25), 30 - 25.4 is 4.6 and 25 - 12.7 is 12.3, so the result is
// held at (10, 20).
TEST(Pertexplain, TitleCornerPerPlacementStaysInsideTheLimit)
{
    const dpi::ScopedScreenDpi at96 {96};
    TRecordingCanvas canvas;
    canvas.setTextMeasure([](const QString &) { return 10; }, 12);
    TPertDrawMode mode;
    mode.Set(&canvas, 0, 100, 100);
    Tpertexplain block;
    block.Width = 96; // 25.4 mm
    block.Height = 48;
    const TPosition2D limit(10.0, 20.0);
    const TPosition2D corner(100.0, 200.0);
    // A row is the 12 pixels that the canvas reports for any text plus 4, about 4.23 mm. Eight
    // rows take 33.87 mm: from y 200 the corner lands at 166.13, from y 30 it would be -3.87 and
    // is held at 20.
    const double row = ScreenPixelsToMm(12) + ScreenPixelsToMm(4);
    const struct
    {
        int placement;
        TPosition2D at;
        TPosition2D expected;
    } cases[] = {
        {0, corner, limit},
        {1, corner, {10.0, 200.0 - 8 * row}},
        {1, {100.0, 30.0}, {10.0, 20.0}},
        {2, corner, {100.0 - 25.4, 200.0 - 12.7}},
        {2, {30.0, 25.0}, limit},
    };
    for (const auto &c : cases) {
        block.Placement = c.placement;
        const TPosition2D p = block.GetTitleCorner(limit, c.at, mode);
        EXPECT_NEAR(p.x, c.expected.x, 1e-9) << c.placement;
        EXPECT_NEAR(p.y, c.expected.y, 1e-9) << c.placement;
    }
    // The title font is measured on the canvas.
    EXPECT_EQ(canvas.font().name(), QStringLiteral("宋体"));

    block.Placement = 2;
    int x = 0, y = 0;
    // The pixel form drops fractions: 500.5 - 96 is 404.5 and gives 404, 300.9 - 48 is 252.9 and
    // gives 252.
    block.GetTitleCornerPx(5, 7, TPosition2D(ScreenPixelsToMm(500.5), ScreenPixelsToMm(300.9)), mode, x, y);
    EXPECT_EQ(x, 404);
    EXPECT_EQ(y, 252);
    EXPECT_TRUE(block.HasWidth());
    EXPECT_NEAR(block.GetHeightMm(), 12.7, 1e-12);
    block.Width = 0;
    EXPECT_FALSE(block.HasWidth());
}

// The left edge is the right limit without its fraction, less both column widths: 900 - (80 + 220)
// is 600. The bottom lies at 20 + 500 = 520, counted from the whole part of the first point's y,
// and the top is one table height above it.
TEST(Pertexplain, RightTitleTableCornerStandsOnTheBlockBottomAtTheRightEdge)
{
    const dpi::ScopedScreenDpi at96 {96};
    Tpertexplain block;
    const TLcFont font = block.GetTitleFont(0);
    const double tableHeight = MmToScreenPixels(block.RightTitleBar.GetHeight(font));
    int x = 0, y = 0;
    block.GetRightTitleBarCornerPx(TPosition2D(10.7, 20.2), 500.0, 900.9, x, y);
    EXPECT_EQ(x, 900 - 300);
    EXPECT_EQ(y, int(std::trunc(520 - tableHeight)));
    // Too little room: the corner is held at the limit.
    block.GetRightTitleBarCornerPx(TPosition2D(700.7, 20.2), 10.0, 900.0, x, y);
    EXPECT_EQ(x, 700);
    EXPECT_EQ(y, 20);
}

namespace {

// A nine-day network in view 5 at origin (30, 40).
class ExplainOnPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Tvertex *a = net.node(0);
        Tvertex *b = net.node(9);
        net.work(a, b, 0, 9)->SetRow(2);
        net.recalculate();
        net.doc.SetViewMode(TViewMode::TimeScaledNetwork);
        net.doc.SetNetworkOrigin(TPosition2D(30, 40));
        mode.Set(&canvas, 0, 100, 100);
    }

    // Declared first so that the 96 dpi scope is in force while the members below are built, and
    // ends only after they are destroyed.
    const dpi::ScopedScreenDpi at96 {96};
    TestNetwork net;
    TRecordingCanvas canvas;
    TPertDrawMode mode;
};

} // namespace

TEST_F(ExplainOnPage, BlockHeightPerPlacement)
{
    Tpertexplain block;
    const double chartBottom = net.doc.GetDrawingBottom();
    // Placement 0 yields no height and placement 2 the block's own Height. Placement 1 yields the
    // chart bottom with the page frame heights added, so there the result covers more than the
    // block.
    EXPECT_EQ(block.GetBlockHeight(net.doc, chartBottom), 0.0);
    block.Placement = 2;
    EXPECT_EQ(block.GetBlockHeight(net.doc, chartBottom), 150.0);
    block.Placement = 1;
    EXPECT_DOUBLE_EQ(block.GetBlockHeight(net.doc, chartBottom), net.doc.AddPageFrameHeights(chartBottom));
    EXPECT_GT(block.GetBlockHeight(net.doc, chartBottom), chartBottom);
}

// Without a title to hit, the rectangle shrinks to a single point at the bottom right of the
// drawing. Equal edges are thus the sign for callers that there is nothing to hit.
TEST_F(ExplainOnPage, PlacementIsEmptyWhereNoTitleCanBeHit)
{
    const struct
    {
        const char *name;
        std::function<void(Tpertexplain &)> change;
    } cases[] = {
        {"title grid", [](Tpertexplain &b) { b.TitleStyle = 2; }},
        {"no title", [](Tpertexplain &b) { b.TitleStyle = 3; }},
        {"right table hidden",
            [](Tpertexplain &b) {
                b.TitleStyle = 1;
                b.RightTitleBar.Shown = false;
            }},
        {"right table without rows",
            [](Tpertexplain &b) {
                b.TitleStyle = 1;
                b.RightTitleBar.SetColumns({}, {});
            }},
        {"table without width",
            [](Tpertexplain &b) {
                b.TitleStyle = 1;
                b.Width = 0;
            }},
    };
    const double right = net.doc.GetDrawingRight();
    const double bottom = net.doc.ToPageY(net.doc.GetDrawingBottom());
    for (const auto &c : cases) {
        Tpertexplain block;
        block.Placement = 2;
        c.change(block);
        // An early return that left these values unset would still pass the checks for equal
        // edges, but -1 then fails against right and bottom.
        double l = -1, t = -1, r = -1, b = -1;
        block.GetPlacement(net.doc, l, t, r, b, mode);
        EXPECT_EQ(l, r) << c.name;
        EXPECT_DOUBLE_EQ(r, right) << c.name;
        EXPECT_EQ(t, b) << c.name;
        EXPECT_DOUBLE_EQ(b, bottom) << c.name;
    }
}

TEST_F(ExplainOnPage, PlacementBelowTheChartReachesUpAndLeftFromThePageCorner)
{
    Tpertexplain block;
    block.Placement = 2;
    block.Width = 100;
    block.Height = 50;
    const double right = net.doc.GetDrawingRight();
    const double bottom = net.doc.ToPageY(net.doc.GetDrawingBottom());
    double l = 0, t = 0, r = 0, b = 0;
    block.GetPlacement(net.doc, l, t, r, b, mode);
    EXPECT_NEAR(l, std::trunc(right - 100), 1.0);
    EXPECT_NEAR(t, std::trunc(bottom - 50), 1.0);
    EXPECT_DOUBLE_EQ(r, right);
    EXPECT_DOUBLE_EQ(b, bottom);

    // Wider than the drawing: the title starts at the scale origin.
    block.Width = 100000;
    block.GetPlacement(net.doc, l, t, r, b, mode);
    EXPECT_NEAR(l, std::trunc(net.doc.GetScaleOriginX()), 1.0);
    EXPECT_DOUBLE_EQ(r, right);

    // Title style two: the right table at the block's bottom-right corner.
    // The table stands on the block's height below the origin.
    block.TitleStyle = 1;
    block.Height = 200;
    // The table's own widths, 40 + 60, now decide the left edge. Width is still 100000 from the
    // step before and must not move it.
    block.RightTitleBar.SetWidths(40.0, 60.0);
    block.GetPlacement(net.doc, l, t, r, b, mode);
    EXPECT_NEAR(l, std::trunc(right) - 100, 1.0);
    const double tableHeight = MmToScreenPixels(block.RightTitleBar.GetHeight(block.TitleFont));
    // The origin's y of 40 plus the block's Height of 200 puts the foot of the table at 240; its
    // top is one table height higher.
    EXPECT_NEAR(t, 40 + 200 - tableHeight, 1.0);
    EXPECT_DOUBLE_EQ(b, bottom);
}
