/*
 * Checks how a work's bar is drawn on a Gantt row by painting onto a recording canvas and
 * comparing the calls it noted. The fixture ties one work, one row and a fake document together; a
 * test changes a setting or a property of the work, paints, and reads back the records of one kind
 * of call, such as roundRect or lineTo. Records pile up until canvas.clear(), so painting twice
 * without it mixes both results. Expected positions follow from ten pixels a day and are recorded
 * as whole pixels with the fraction cut off: a bar top of 109.5 becomes 109.
 */
#include "network/EdgeGantt.h"

#include "FakeGanttServices.h"
#include "FakeNetworkEdits.h"
#include "foundation/LcDrawConvert.h"
#include "gantt/GanttEdgeRow.h"
#include "model/GanttRowStyle.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "platform/Dpi.h"
#include "platform/RecordingCanvas.h"

#include <gtest/gtest.h>

namespace {

// A work from day 2 for 5 days on a row at y 100, 25 pixels high, so its bar runs
// from x 20 to 70 and, without bar texts, from y 109.5 to 115.5.
class EdgeGantt : public ::testing::Test
{
protected:
    EdgeGantt()
    {
        work.AssignStartDay(2.0);
        work.AssignDuration(5.0);
        work.SetWorkName(QStringLiteral("挖土"));
        // Texts above or below would shift the bar off the middle of the row. Without them a bar 6
        // high has its top at 100 + 25 / 2 - 6 / 2 = 109.5.
        for (TGanttRowStyle &rowStyle : document.settings.RowStyles)
            for (TGanttgraStyle &style : rowStyle.barStyles) {
                style.aboveTexts.clear();
                style.belowTexts.clear();
            }
        row.work = &work;
        row.level = 0;
        row.position = TPosition2D(0, 100);
        row.presetHeight = 25.0;
        row.SetHeight(25.0);
        // At 100 by 100 the recorded coordinates equal screen pixels; the selection test sets 200
        // by 200 and gets them doubled.
        mode.Set(&canvas, 0, 100, 100);
    }

    std::vector<TCanvasRecord> Drawn(const QString &op) const { return canvas.recordsOf(op); }

    // Holds the conversion between millimetres and pixels at 96 dpi, so the numbers do not depend
    // on the machine. As the first member it is in force before the others are built and until
    // after they are gone.
    dpi::ScopedScreenDpi screen {96};
    FakeGanttServices document;
    Tedge work;
    TGanttEdgeRow row;
    TRecordingCanvas canvas;
    TPertDrawMode mode;
};

} // namespace

TEST_F(EdgeGantt, BarStyleFollowsTheWorkClassAndTheWorksOwnStyleWinsOverAll)
{
    TGanttRowStyle &rowStyle = document.settings.RowStyles[0];
    // The heights 10 to 14 act as labels: the height that comes back tells which entry of
    // barStyles was picked.
    for (int i = 0; i < 5; ++i)
        rowStyle.barStyles[size_t(i)].height = 10.0 + i;
    struct Case
    {
        QString kind;
        bool critical;
        double height;
    };
    // The milestone and the suspended work are marked critical and still get entries 2 and 3, so
    // the kind is decided before the critical flag. For an ordinary work the flag separates entry
    // 0 from entry 1.
    const Case cases[] = {
        {QStringLiteral("实工作"), true, 10.0},
        {QStringLiteral("实工作"), false, 11.0},
        {QStringLiteral("里程碑"), true, 12.0},
        {QStringLiteral("挂起工作"), true, 13.0},
        {QStringLiteral("工作间隙"), false, 14.0},
    };
    for (const Case &c : cases) {
        work.GetWorkData()->SetKindText(c.kind);
        work.GetWorkData()->critical = c.critical;
        EXPECT_EQ(work.GetGanttBarHeight(0, document.settings), c.height) << c.kind.toStdString();
    }
    TGanttgraStyle own;
    own.height = 3.0;
    // The work still has the kind of the last case, which gave 14.0; its own height of 3.0
    // replaces that.
    work.GetWorkData()->SetGanttStyle(true, own);
    EXPECT_EQ(work.GetGanttBarHeight(0, document.settings), 3.0);
    // With the flag false the work's own style is out of use, although the same style is passed
    // again, and the row style decides once more.
    work.GetWorkData()->SetGanttStyle(false, own);
    work.GetWorkData()->SetKindText(QStringLiteral("实工作"));
    work.GetWorkData()->critical = false;
    // Level 99 is answered from a default-built TGanttRowStyle, not from the 11.0 written into
    // RowStyles[0] above.
    EXPECT_EQ(work.GetGanttBarHeight(99, document.settings), TGanttRowStyle().barStyles[1].height);
}

// Settings carry over from one case to the next, so the results also show which rule goes first. A
// height of 1 gives a plain line even for a milestone, and a work with a next segment gets a
// square box although its collapsed subplan was not taken away.
TEST_F(EdgeGantt, OutlineFollowsTheFirstMatchingRule)
{
    const TPosition2D topLeft(20, 109.5);
    const TPosition2D bottomRight(70, 115.5);
    TGanttgraStyle style;

    style.height = 1.0;
    work.GetWorkData()->SetKindText(QStringLiteral("里程碑"));
    work.DrawGanttBarShape(style, topLeft, bottomRight, mode);
    ASSERT_EQ(Drawn(QStringLiteral("lineTo")).size(), 1u);
    EXPECT_EQ(Drawn(QStringLiteral("lineTo"))[0].args, (std::vector<int> {20, 109, 70, 109}));

    // A milestone of no length is a diamond as wide as it is high.
    canvas.clear();
    style.height = 6.0;
    // Both corners share x 20, so the length is zero. Half the height, 6 / 2 = 3, is the reach to
    // either side: around the centre (20, 112) the corners lie at y 109 and 115 and at x 23 and
    // 17. The first pair of numbers in the polygon record repeats the first corner.
    work.DrawGanttBarShape(style, topLeft, TPosition2D(20, 115.5), mode);
    ASSERT_EQ(Drawn(QStringLiteral("polygon")).size(), 1u);
    EXPECT_EQ(
        Drawn(QStringLiteral("polygon"))[0].args, (std::vector<int> {20, 109, 20, 109, 23, 112, 20, 115, 17, 112}));

    // An expanded parent draws the summary shape; collapsed, the rounded box.
    canvas.clear();
    work.GetWorkData()->SetKindText(QStringLiteral("实工作"));
    Tpertgra plan;
    work.ReplaceSubplan(&plan);
    work.DrawGanttBarShape(style, topLeft, bottomRight, mode);
    ASSERT_EQ(Drawn(QStringLiteral("polygon")).size(), 1u);
    // The underside is raised by 3 pixels between two tips: from (70, 115) up to (67, 112), along
    // to (23, 112) and down to (20, 115).
    EXPECT_EQ(Drawn(QStringLiteral("polygon"))[0].args,
        (std::vector<int> {20, 109, 20, 109, 70, 109, 70, 115, 67, 112, 23, 112, 20, 115}));
    canvas.clear();
    FakeNetworkEdits edits;
    work.SetExpanded(0, edits);
    work.DrawGanttBarShape(style, topLeft, bottomRight, mode);
    ASSERT_EQ(Drawn(QStringLiteral("roundRect")).size(), 1u);
    EXPECT_EQ(Drawn(QStringLiteral("roundRect"))[0].args, (std::vector<int> {20, 109, 70, 115, 3, 3}));

    canvas.clear();
    Tedge next;
    work.SetNextSegment(&next);
    work.DrawGanttBarShape(style, topLeft, bottomRight, mode);
    EXPECT_EQ(Drawn(QStringLiteral("rectangle")).size(), 1u);
    EXPECT_TRUE(Drawn(QStringLiteral("roundRect")).empty());
}

TEST_F(EdgeGantt, BarsOfSegmentsAlternateAQuarterBarUpAndDown)
{
    TPosition2D topLeft;
    TPosition2D bottomRight;
    work.GetGanttBarRect(document, row, 0.0, 0, mode, topLeft, bottomRight);
    EXPECT_DOUBLE_EQ(topLeft.x, 20.0);
    EXPECT_DOUBLE_EQ(bottomRight.x, 70.0);
    EXPECT_DOUBLE_EQ(topLeft.y, 109.5);
    EXPECT_DOUBLE_EQ(bottomRight.y, 115.5);
    // A quarter of the 6 pixel bar is 1.5, so segment -1 stands at 109.5 - 1.5 and segment 1 at
    // 109.5 + 1.5.
    EXPECT_DOUBLE_EQ(work.GetGanttBarTop(document.settings, row, false, -1, mode), 108.0);
    EXPECT_DOUBLE_EQ(work.GetGanttBarTop(document.settings, row, false, 1, mode), 111.0);

    // One line of text above moves the bar down by half its height, below up by half.
    TGanttgraStyle &ordinary = document.settings.RowStyles[0].barStyles[1];
    ordinary.aboveTexts.push_back(TGanttShowData(0, 3));
    TLcFont font;
    row.ApplyFont(font, mode);
    // The text height comes back in millimetres and must be converted before it is added to row
    // pixels. Bar and text are centred together: a line of 16 pixels would put the top at 109.5 +
    // 8 = 117.5.
    const double line = MmToScreenPixels(Tedge::GetBarTextHeight(ordinary.aboveTexts, font, mode));
    EXPECT_GT(line, 5.0);
    EXPECT_DOUBLE_EQ(work.GetGanttBarTop(document.settings, row, false, 0, mode), 109.5 + line / 2);
    ordinary.belowTexts = ordinary.aboveTexts;
    ordinary.aboveTexts.clear();
    EXPECT_DOUBLE_EQ(work.GetGanttBarTop(document.settings, row, false, 0, mode), 109.5 - line / 2);
    // No texts must give exactly zero; otherwise a bar without texts would leave the middle of its
    // row.
    EXPECT_EQ(Tedge::GetBarTextHeight({}, font, mode), 0.0);

    // The actual bar sits in the middle of the second line, whatever the segment.
    row.SetSecondLineCells({TGanttCell()});
    row.SetHeight(50.0);
    // The row now holds two lines of 25, so the middle of the second is 100 + 25 + 12.5. Segment 1
    // is passed and a text below is still set, yet neither moves the actual bar.
    const double actual = 100.0 + 37.5 - document.settings.ActualBarStyle.height / 2;
    EXPECT_DOUBLE_EQ(work.GetGanttBarTop(document.settings, row, true, 1, mode), actual);
}

TEST_F(EdgeGantt, OnlyRestPeriodsStrictlyInsideTheBarAreBlanked)
{
    // The bar covers x 20 to 70. The first span lies within it; the second begins exactly on its
    // left edge and the third runs past 70, so both are left alone.
    document.restSpans = {
        {TPosition2D(30, 0), TPosition2D(40, 0)},
        {TPosition2D(20, 0), TPosition2D(25, 0)},
        {TPosition2D(60, 0), TPosition2D(75, 0)},
    };
    work.PaintGanttBar(document, row, 0, 0.0, mode);
    const std::vector<TCanvasRecord> boxes = Drawn(QStringLiteral("rectangle"));
    // One blanked span takes two rectangles: a filled one over the bar from 30 to 40, then an
    // outline in the pen colour of the bar itself.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].args, (std::vector<int> {30, 109, 40, 115}));
    EXPECT_EQ(boxes[0].brush, (TCanvasBrush {0x000000, 0}));
    EXPECT_EQ(boxes[1].pen.style, 2);
    EXPECT_EQ(boxes[1].pen.width, 1);
    EXPECT_EQ(boxes[1].pen.color, Drawn(QStringLiteral("roundRect"))[0].pen.color);
    EXPECT_EQ(boxes[1].brush.style, 1);

    canvas.clear();
    // The spans are still in the document; the work's own flag is enough to keep the bar whole.
    work.GetWorkData()->noRestDays = true;
    work.PaintGanttBar(document, row, 0, 0.0, mode);
    EXPECT_TRUE(Drawn(QStringLiteral("rectangle")).empty());
}

TEST_F(EdgeGantt, ProgressBarOnlyForAFinishRatioFromZeroToOne)
{
    document.settings.ShowVanguardLine = true;
    struct Case
    {
        double ratio;
        int position;
        int kind;
        std::vector<int> line;
        // A fill of -1 means that no filled part is expected; it lies outside the range of
        // colours. An empty line likewise means that no line is expected.
        std::int32_t fill;
    };
    // A ratio of 0.4 covers 20 of the bar's 50 pixels, so the line ends at x 40. Position 0 runs 3
    // pixels above the bar, position 2 runs 3 below it, and position 1 goes through its middle,
    // one pixel in at both ends and over a filled part. A ratio of 0 is still valid and leaves a
    // line of no length. Kind 6 turns the fill from black to white.
    const Case cases[] = {
        {-0.01, 1, 0, {}, -1},
        {1.5, 1, 0, {}, -1},
        {0.0, 2, 0, {20, 118, 20, 118}, -1},
        {0.4, 0, 0, {20, 106, 40, 106}, -1},
        {0.4, 1, 0, {21, 112, 39, 112}, 0x000000},
        {0.4, 1, 6, {21, 112, 39, 112}, 0xFFFFFF},
    };
    for (const Case &c : cases) {
        canvas.clear();
        mode.kind = c.kind;
        work.GetWorkData()->SetFinishRatio(c.ratio);
        document.settings.VanguardLinePosition = c.position;
        work.PaintGanttBar(document, row, 0, 0.0, mode);
        const std::vector<TCanvasRecord> lines = Drawn(QStringLiteral("lineTo"));
        if (c.line.empty()) {
            EXPECT_TRUE(lines.empty()) << c.ratio;
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << c.ratio;
        EXPECT_EQ(lines[0].args, c.line) << c.ratio;
        EXPECT_EQ(lines[0].pen.width, 2);
        const std::vector<TCanvasRecord> done = Drawn(QStringLiteral("rectangle"));
        if (c.fill < 0) {
            EXPECT_TRUE(done.empty());
        } else {
            ASSERT_EQ(done.size(), 1u);
            EXPECT_EQ(done[0].args, (std::vector<int> {20, 109, 40, 115}));
            EXPECT_EQ(done[0].brush, (TCanvasBrush {c.fill, 0}));
        }
    }
}

TEST_F(EdgeGantt, DaysBelowThePlannedDailyQuantityAreRed)
{
    document.settings.ShowActualYield = true;
    work.GetWorkData()->SetQuantity(10.0);
    const double start = document.calendar.GetStartDate();
    // Progress is kept by calendar date, so the day is added to the calendar's start. Ten units
    // over five days make 2 a day: the 1.0 of day 2 falls short, the 3.0 of day 3 does not.
    work.GetWorkData()->EditExtras().gclCal.progressItems = {{start + 2, 1.0}, {start + 3, 3.0}};
    work.PaintGanttBar(document, row, 0, 0.0, mode);
    std::vector<TCanvasRecord> boxes = Drawn(QStringLiteral("rectangle"));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].brush.color, 0x0000FF);
    // Day 2 spans x 20 to 30. The box starts one pixel in and fills the space between the row's
    // top at 100 and the bar.
    EXPECT_EQ(boxes[0].args, (std::vector<int> {21, 101, 30, 109}));
    EXPECT_EQ(boxes[1].brush.color, 0x000000);
    const std::vector<TCanvasRecord> texts = Drawn(QStringLiteral("textOut"));
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, QStringLiteral("1"));
    // The figure is written in the complement of its box: 0xFFFFFF - 0x0000FF = 0xFFFF00.
    EXPECT_EQ(texts[0].textColor, 0xFFFF00);

    canvas.clear();
    // Without a duration there is no daily quantity to fall short of, so the 1.0 is no longer red.
    // Both days keep their boxes.
    work.AssignDuration(0.0);
    work.PaintGanttBar(document, row, 0, 0.0, mode);
    boxes = Drawn(QStringLiteral("rectangle"));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].brush.color, 0x000000);
}

TEST_F(EdgeGantt, ResourceHighlightOnlyForTheShownResource)
{
    TWorkRes line;
    line.resource = TRecSource(QStringLiteral("钢筋"));
    work.GetWorkData()->EditExtras().resList.Add(line);
    const TRecSource other(QStringLiteral("水泥"));
    // The document holds a pointer, so the resource object has to live as long as the painting
    // that uses it.
    document.currentResource = &other;
    work.PaintGanttBar(document, row, 0, 0.0, mode);
    EXPECT_TRUE(Drawn(QStringLiteral("rectangle")).empty());

    // This is a separate object with the same name, so the match goes by value and not by address.
    // The canvas needs no clearing here because the first paint left no rectangle.
    const TRecSource shown(QStringLiteral("钢筋"));
    document.currentResource = &shown;
    work.PaintGanttBar(document, row, 0, 0.0, mode);
    const std::vector<TCanvasRecord> boxes = Drawn(QStringLiteral("rectangle"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].brush, (TCanvasBrush {0xFFFFFF, 0}));
    EXPECT_EQ(boxes[0].pen, (TCanvasPen {0x0000FF, 1, 2, TPenMode::Copy, false}));
}

TEST_F(EdgeGantt, DisplayRangeClipsTheBarToItsRowAndRestoresTheClip)
{
    work.DrawGanttBar(document, row, 0, TPosition2D(0, 10), 0.0, 50.0, mode);
    EXPECT_FALSE(Drawn(QStringLiteral("roundRect"))[0].clip.has_value());

    canvas.clear();
    const double start = document.calendar.GetStartDate();
    document.calendar.SetDateRange(start, start + 30);
    // A clip set beforehand shows that drawing puts the old one back; with none set, merely
    // removing the clip would look the same.
    canvas.selectClipRegion(QRegion(0, 0, 1000, 1000));
    work.DrawGanttBar(document, row, 0, TPosition2D(0, 10), 0.0, 50.0, mode);
    const TCanvasRecord bar = Drawn(QStringLiteral("roundRect"))[0];
    ASSERT_TRUE(bar.clip.has_value());
    const QRect strip = bar.clip->boundingRect();
    EXPECT_EQ(strip.top(), int(MmToCanvasPixelsX(&canvas, 10)));
    // QRect::bottom() and right() give the last pixel inside the rectangle, one less than its
    // outer edge, hence the comparison with "at most".
    EXPECT_LE(strip.bottom(), int(MmToCanvasPixelsX(&canvas, 10 + ScreenPixelsToMm(25))));
    EXPECT_LE(strip.right(), int(MmToCanvasPixelsX(&canvas, 50)));
    EXPECT_EQ(canvas.clipRegion(), std::optional<QRegion>(QRegion(0, 0, 1000, 1000)));
}

TEST_F(EdgeGantt, SelectionFrameSpansTheBarAndTheWholeRowZoomed)
{
    mode.Set(&canvas, 1, 200, 200);
    canvas.setPen(TCanvasPen {0xC0DCC0, 1, 0, TPenMode::Copy, false});
    work.DrawGanttSelection(document, row, 0, 0.0, mode);
    const std::vector<TCanvasRecord> frames = Drawn(QStringLiteral("focusRect"));
    ASSERT_EQ(frames.size(), 1u);
    // At double scale the bar's x 20 to 70 becomes 40 to 140. The height is the row's, 100 to 125
    // doubled, and not the bar's.
    EXPECT_EQ(frames[0].args, (std::vector<int> {40, 200, 140, 250}));
    // The frame's pen is the complement of the one set before: 0xFFFFFF - 0xC0DCC0 = 0x3F233F.
    EXPECT_EQ(canvas.pen().color, 0x3F233F);
}

TEST_F(EdgeGantt, BarTextsJoinTheSlotsColumnsOfTheWorksStyle)
{
    std::vector<TGanttShowData> columns;
    // Kind 3 is the column of the work's name and kind 5 that of its duration, whose unit is added
    // when the text is joined: the cell holds "5", the bar shows "5天".
    for (int kind : {3, 5}) {
        TGanttShowData column(0, kind);
        column.SetHeader({QStringLiteral("t")}, 30.0, 0, true);
        columns.push_back(column);
    }
    std::vector<TGanttCell> cells(2);
    cells[0].SetLines({QStringLiteral("挖土")});
    cells[1].SetLines({QStringLiteral("5")});
    row.SetCells(cells);
    TGanttgraStyle &ordinary = document.settings.RowStyles[0].barStyles[1];
    ordinary.leftTexts = {columns[0]};
    ordinary.aboveTexts = {columns[1]};
    ordinary.rightTexts = {columns[0], columns[1]};
    ordinary.belowTexts = {columns[1], columns[0]};
    ordinary.insideTexts = {};
    // The parts are joined in the order of the slot's own list, not of the table's columns, so
    // right and below differ.
    const QString expected[] = {QStringLiteral("挖土"), QStringLiteral("5天"), QStringLiteral("挖土,5天"),
        QStringLiteral("5天,挖土"), QString()};
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_EQ(row.GetBarText(slot, columns, document.settings), expected[slot]) << slot;
    // Slots run from 0 to 4; a number on either side of that range gives an empty text.
    EXPECT_EQ(row.GetBarText(5, columns, document.settings), QString());
    EXPECT_EQ(row.GetBarText(-1, columns, document.settings), QString());
}
