/*
 * Checks where the five texts around a Gantt bar are written and what they say. SetTexts fills the
 * row's cells and the style's slot lists together, Draw paints onto a cleared recording canvas and
 * returns the text records, and RectOf picks the rectangle of one text from them. With a fixed bar
 * and a fixed size per character, the expected rectangles can be worked out by hand. Tests that
 * set a slot list or a column themselves do so after SetTexts, which overwrites the lists and
 * cells.
 */
#include "FakeGanttServices.h"
#include "foundation/LcDrawConvert.h"
#include "gantt/GanttEdgeRow.h"
#include "model/GanttRowStyle.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "platform/DateTime.h"
#include "platform/Dpi.h"
#include "platform/RecordingCanvas.h"

#include <gtest/gtest.h>

namespace {

// A bar from (100, 100) to (150, 120) screen pixels; every text is 10 device pixels
// per character wide and 12 high. The table has five custom columns whose cells
// give the slot texts; slot i shows column i.
class EdgeGanttTexts : public ::testing::Test
{
protected:
    EdgeGanttTexts()
    {
        work.AssignStartDay(2.0);
        work.AssignDuration(5.0);
        work.SetWorkName(QStringLiteral("挖土"));
        for (int i = 0; i < 5; ++i) {
            // The index i keeps the five columns apart, so that a slot's column finds its own cell
            // in the row.
            TGanttShowData column(i, -1);
            column.width = 20.0;
            document.columns.push_back(column);
        }
        row.work = &work;
        row.level = 0;
        row.position = TPosition2D(0, 95);
        row.cells.resize(5);
        // Replaces real font measuring, which would vary with the fonts installed.
        canvas.setTextMeasure([](const QString &text) { return 10 * int(text.size()); }, 12);
        mode.Set(&canvas, 0, 100, 100);
    }

    TGanttgraStyle &Style() { return document.settings.RowStyles[0].barStyles[barclass::Ordinary]; }

    // Slot texts by slot number; an empty one has no column in its list.
    void SetTexts(const std::vector<QString> &texts)
    {
        std::vector<TGanttShowData> *lists[]
            = {&Style().leftTexts, &Style().aboveTexts, &Style().rightTexts, &Style().belowTexts, &Style().insideTexts};
        for (int i = 0; i < 5; ++i) {
            lists[i]->clear();
            row.cells[size_t(i)] = TGanttCell();
            // The cell carries the identity of its column, which ties the text in the row to the
            // column named in the slot's list.
            row.cells[size_t(i)].column = TGanttColIden(document.columns[size_t(i)]);
            row.cells[size_t(i)].SetLines({texts[size_t(i)]});
            if (!texts[size_t(i)].isEmpty())
                lists[i]->push_back(document.columns[size_t(i)]);
        }
    }

    std::vector<TCanvasRecord> Draw(double rightEdgeMm = 1000.0)
    {
        // Without clearing, texts of an earlier call would be returned again, and RectOf would
        // find the old rectangle first.
        canvas.clear();
        work.DrawGanttBarTexts(row, topLeft, bottomRight, rightEdgeMm, document, document.settings, mode);
        return canvas.recordsOf(QStringLiteral("textRect"));
    }

    // The rectangle the text was written in, or nothing.
    std::vector<int> RectOf(const QString &text, double rightEdgeMm = 1000.0)
    {
        for (const TCanvasRecord &r : Draw(rightEdgeMm))
            if (r.text == text)
                return r.args;
        // Callers that need one number use at(), which throws on this empty result instead of
        // reading past its end.
        return {};
    }

    dpi::ScopedScreenDpi screen {96};
    FakeGanttServices document;
    Tedge work;
    TGanttEdgeRow row;
    TRecordingCanvas canvas;
    TPertDrawMode mode;
    TPosition2D topLeft {100, 100};
    TPosition2D bottomRight {150, 120};
};

} // namespace

TEST_F(EdgeGanttTexts, SlotsAreWrittenRightAboveBelowLeftInside)
{
    SetTexts({QStringLiteral("L"), QStringLiteral("A"), QStringLiteral("R"), QStringLiteral("B"), QStringLiteral("I")});
    std::vector<QString> order;
    for (const TCanvasRecord &r : Draw())
        order.push_back(r.text);
    EXPECT_EQ(order, (std::vector<QString> {"R", "A", "B", "L", "I"}));
}

TEST_F(EdgeGanttTexts, EmptySlotsWriteNothing)
{
    SetTexts({QString(), QString(), QString(), QString(), QString()});
    EXPECT_TRUE(Draw().empty());
    // A slot whose columns all give empty values.
    Style().rightTexts = {document.columns[2]};
    EXPECT_TRUE(Draw().empty());
}

TEST_F(EdgeGanttTexts, SideTextsStandBesideTheBarOnItsMiddle)
{
    SetTexts({QStringLiteral("LL"), QString(), QStringLiteral("R"), QString(), QString()});
    // The bar's middle is y 110, so a text 12 high runs from 104 to 116. The right text starts 2
    // pixels after the bar's end at 150; the left text ends right at its start, 100 - 20 = 80.
    EXPECT_EQ(RectOf(QStringLiteral("R")), (std::vector<int> {152, 104, 162, 116}));
    EXPECT_EQ(RectOf(QStringLiteral("LL")), (std::vector<int> {80, 104, 100, 116}));
    // Too little room before the bar: the left text starts at the chart's origin.
    document.leftOrigin = 90.0;
    // The rectangle still ends at the bar, so 10 pixels remain for a text 20 wide.
    EXPECT_EQ(RectOf(QStringLiteral("LL")), (std::vector<int> {90, 104, 100, 116}));
    // The right text is not moved back inside the chart's right edge.
    EXPECT_EQ(RectOf(QStringLiteral("R"), ScreenPixelsToMm(155.0)), (std::vector<int> {152, 104, 162, 116}));
    for (const TCanvasRecord &r : Draw())
        EXPECT_EQ(r.brush.style, 1);
}

TEST_F(EdgeGanttTexts, LongTextsAboveAndBelowMakeRoomForTheSideTexts)
{
    const QString wide = QStringLiteral("AAAAAAAA"); // 80 wide over a 50 wide bar: x 85 to 165
    struct Case
    {
        QString left;
        QString right;
        int aboveTop;
        int belowTop;
    };
    // Without side texts the text above ends at the bar's top, 100 - 12 = 88, and the one below
    // starts at its bottom, 120. With a side text, which runs from 104 to 116, the text above ends
    // at 104 and so starts at 92, while the one below starts at 116.
    const Case cases[] = {
        {QString(), QString(), 88, 120},
        {QStringLiteral("L"), QString(), 92, 116},
        {QString(), QStringLiteral("R"), 92, 116},
        // Blanks count for the text below only, which tests them untrimmed.
        {QStringLiteral("  "), QString(), 88, 116},
    };
    for (const Case &c : cases) {
        // The extra letter gives the text below a name of its own, so RectOf cannot take the one
        // above for it. At 90 pixels it is longer than the bar too.
        SetTexts({c.left, wide, c.right, wide + QStringLiteral("B"), QString()});
        EXPECT_EQ(RectOf(wide), (std::vector<int> {85, c.aboveTop, 165, c.aboveTop + 12})) << c.left.toStdString();
        EXPECT_EQ(RectOf(wide + QStringLiteral("B")).at(1), c.belowTop) << c.left.toStdString();
    }
    // A text within the bar's length stays just above it whatever the side texts.
    SetTexts({QStringLiteral("L"), QStringLiteral("AA"), QString(), QString(), QString()});
    EXPECT_EQ(RectOf(QStringLiteral("AA")), (std::vector<int> {115, 88, 135, 100}));
}

TEST_F(EdgeGanttTexts, CentredTextsStayInsideTheChartAndTheOriginWins)
{
    SetTexts({QString(), QStringLiteral("AAAAAAAA"), QString(), QString(), QString()});
    // Centred on 125 the text would run from 85 to 165. The right edge at 160 pushes it back to
    // 160 - 80 = 80.
    EXPECT_EQ(RectOf(QStringLiteral("AAAAAAAA"), ScreenPixelsToMm(160.0)).at(0), 80);
    document.leftOrigin = 90.0;
    // The origin is applied after the right edge: 80 is raised to 90, even though the text then
    // ends at 170, beyond that edge.
    EXPECT_EQ(RectOf(QStringLiteral("AAAAAAAA"), ScreenPixelsToMm(160.0)).at(0), 90);
}

TEST_F(EdgeGanttTexts, InsideTextStandsOnABoxOfTheBackground)
{
    SetTexts({QString(), QString(), QString(), QString(), QStringLiteral("I")});
    document.background = 0x123456;
    const std::vector<TCanvasRecord> texts = Draw();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].args, (std::vector<int> {120, 104, 130, 116}));
    const std::vector<TCanvasRecord> boxes = canvas.recordsOf(QStringLiteral("fillRect"));
    ASSERT_EQ(boxes.size(), 1u);
    // The box is exactly as large as the text's rectangle, so the bar stays visible around it.
    EXPECT_EQ(boxes[0].args, texts[0].args);
    EXPECT_EQ(boxes[0].brush, (TCanvasBrush {0x123456, 0}));
    EXPECT_EQ(boxes[0].pen.style, 5);
    EXPECT_EQ(texts[0].brush, (TCanvasBrush {0x123456, 0}));
}

TEST_F(EdgeGanttTexts, WithADisplayRangeTextsCentreOnTheVisiblePartOfTheBar)
{
    SetTexts({QString(), QString(), QString(), QString(), QStringLiteral("I")});
    topLeft.x = 40.0;
    document.leftOrigin = 80.0;
    // Without a display range the origin plays no part: the bar runs from 40 to 150, its middle is
    // 95, and a text 10 wide starts at 90.
    EXPECT_EQ(RectOf(QStringLiteral("I")).at(0), 90);
    document.calendar.SetDateRange(datetime::encodeDate(2024, 3, 5), datetime::encodeDate(2024, 4, 1));
    // Now the part left of the origin does not count. The visible bar runs from 80 to 150, its
    // middle is 115, and the text starts at 110.
    EXPECT_EQ(RectOf(QStringLiteral("I")).at(0), 110);
}

TEST_F(EdgeGanttTexts, JoinedColumnTextsSkipEmptyValuesAndCarryTheirUnits)
{
    TGanttShowData name(0, 3);
    TGanttShowData remark(0, -1);
    TGanttShowData duration(0, 5);
    // The empty remark between the two values leaves no second comma behind.
    EXPECT_EQ(work.JoinColumnTexts({name, remark, duration}, QString(), document.calendar), QStringLiteral("挖土,5天"));
    EXPECT_EQ(work.JoinColumnTexts({remark}, QString(), document.calendar), QString());
    EXPECT_EQ(work.JoinColumnTexts({}, QString(), document.calendar), QString());
}

TEST_F(EdgeGanttTexts, SeparatelyLabelledSegmentsTakeTheirOwnValues)
{
    SetTexts({QString(), QString(), QStringLiteral("row text"), QString(), QString()});
    Style().rightTexts = {TGanttShowData(0, 3)};
    row.cells[2].column = TGanttColIden(TGanttShowData(0, 3));
    // The slot, the cell and the table must name the same column for the cell to be found. The
    // cell's text differs from the work's name on purpose, so the result tells which of the two
    // was used.
    document.columns[2] = TGanttShowData(0, 3);
    ASSERT_EQ(Draw().at(0).text, QStringLiteral("row text"));
    // From here on the work's own name is written, although the row's cell is unchanged.
    work.SetSegmentDisplaySeparate(true);
    EXPECT_EQ(Draw().at(0).text, QStringLiteral("挖土"));
}
