/*
 * Tests how works become Gantt rows and how the link arrows between rows are found and drawn.
 * AddGanttRows walks the works in order and descends into expanded sub-plans; one running counter
 * numbers the works and decides which of them fall on the requested page. FakeRowServices supplies
 * the columns, cell style and sub-plan order that the build asks for, and the fixture holds the
 * row list and counter that a build fills. The arrow tests need no rows: they draw on a recording
 * canvas and compare the recorded points.
 */
#include "network/EdgeGanttRows.h"
#include "FakeNetworkEdits.h"
#include "NetworkFixture.h"
#include "foundation/LcDrawConvert.h"
#include "gantt/Gantt.h"
#include "gantt/GanttEdgeRow.h"
#include "gantt/ListGanttEdgeRow.h"
#include "network/PertgraTestAccess.h"
#include "platform/Dpi.h"
#include "platform/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The document side of the row build: a Gantt chart with a name column 30 mm wide,
// a hidden duration column, a sequence column and a number column, each 10 mm.
class FakeRowServices : public TGanttRowServices
{
public:
    // The tests address cells by their place in this list: 0 is the name, 1 the hidden duration, 2
    // the sequence and 3 the number. Reordering the columns would shift those indexes.
    FakeRowServices()
    {
        TGanttShowData name(0, 3);
        name.width = 30.0;
        TGanttShowData duration(0, 5);
        duration.width = 10.0;
        duration.shown = false;
        TGanttShowData sequence(0, 23);
        sequence.width = 10.0;
        TGanttShowData number(0, 2);
        number.width = 10.0;
        gantt.columns = {name, duration, sequence, number};
    }

    const Tgantt &GetGantt() const override { return gantt; }
    // Stores the level in the border width, where a test can read back which level the build
    // passed for a cell.
    void SetCellStyle(const Tedge &, const TGanttShowData &, int level, TGanttCell &cell) const override
    {
        cell.borderWidth = level;
    }
    // Keeps the works of the requested kinds, sorts them by order number and renumbers them from
    // 1, so the call changes the works themselves. The sort is stable: works with equal numbers
    // stay in the order in which they were collected.
    std::vector<Tedge *> CollectOrderedWorks(Tpertgra &plan, const std::vector<QString> &kindTexts) const override
    {
        std::vector<Tedge *> works;
        plan.CollectEdges(works);
        std::erase_if(works, [&](const Tedge *work) { return !work->HasKindIn(kindTexts); });
        std::stable_sort(works.begin(), works.end(),
            [](const Tedge *a, const Tedge *b) { return a->GetOrderNo() < b->GetOrderNo(); });
        for (size_t i = 0; i < works.size(); ++i)
            works[i]->SetOrderNo(std::int32_t(i + 1));
        return works;
    }

    Tgantt gantt;
};

class EdgeGanttRows : public ::testing::Test
{
protected:
    // Gives each work two nodes of its own, so works made here do not follow one another in the
    // network. The order number comes from the start day: starts 0, 1 and 2 give 1, 2 and 3.
    Tedge *Work(Tpertgra &plan, double start, const QString &name)
    {
        Tvertex *from = plan.AddVertex(std::make_unique<Tvertex>());
        Tvertex *to = plan.AddVertex(std::make_unique<Tvertex>());
        from->SetTime(start);
        to->SetTime(start + 1);
        auto work = std::make_unique<Tedge>();
        work->AssignStartDay(start);
        work->AssignDuration(1);
        work->SetWorkName(name);
        work->SetOrderNo(std::int32_t(start) + 1);
        return plan.LinkEdge(from, to, std::move(work));
    }

    // Resets the counter but keeps the rows, so a second build within one test needs rows.Clear()
    // first. Work numbers start at 0 because the counter starts at -1; a first and last of -1 set
    // no page limits.
    double Build(const std::vector<Tedge *> &works, int first = -1, int last = -1, bool twoLines = false)
    {
        counter = -1;
        return AddGanttRows(works, services, net.doc.GetCalendar(), -1, QString(), TPosition2D(50, 100), rows, counter,
            first, last, twoLines, true);
    }

    std::vector<QString> Names() const
    {
        std::vector<QString> names;
        for (const auto &row : rows.rows)
            names.push_back(row->work->GetWorkName());
        return names;
    }

    // Declared first, so the 96 dpi setting is in place before the other members are built and is
    // undone only after they are destroyed.
    dpi::ScopedScreenDpi screen {96};
    TestNetwork net;
    FakeRowServices services;
    FakeNetworkEdits edits;
    TListGanttEdgeRow rows;
    int counter = -1;
};

} // namespace

TEST_F(EdgeGanttRows, APageOfRowsCountsEveryWorkButAddsOnlyItsOwn)
{
    std::vector<Tedge *> top;
    for (int i = 0; i < 7; ++i)
        top.push_back(Work(net.doc, i, QStringLiteral("W%1").arg(i)));
    // W4 is number 4; its three sub-plan works are 5 to 7, W5 is 8 and W6 would be 9.
    Tpertgra *plan = top[4]->GetOrCreateSubplan(net.doc);
    for (int i = 0; i < 3; ++i)
        Work(*plan, i, QStringLiteral("S%1").arg(i));
    // Both limits are included: 5 to 8 makes a page of four rows out of ten works.
    Build(top, 5, 8);
    EXPECT_EQ(Names(), (std::vector<QString> {"S0", "S1", "S2", "W5"}));
    // W6 lies past the page and is still counted: 7 works and 3 in the sub-plan end at number 9.
    EXPECT_EQ(counter, 9);
    std::vector<int> levels;
    for (const auto &row : rows.rows)
        levels.push_back(row->level);
    // The page starts inside the sub-plan, so its first rows have level 1 although their parent's
    // row is not on it.
    EXPECT_EQ(levels, (std::vector<int> {1, 1, 1, 0}));
    // The sub-plan's rows stack below the rows added before them.
    EXPECT_DOUBLE_EQ(rows.GetRow(1)->position.y, 100 + rows.GetRow(0)->GetHeight());
    // A collapsed work keeps its sub-plan's rows out, and so does building without expanding.
    rows.Clear();
    top[4]->SetExpanded(0, edits);
    Build(top);
    EXPECT_EQ(rows.GetCount(), 7);
}

TEST_F(EdgeGanttRows, RowsTakeTheMarginAroundTheirNameCellAndTheWorksTextStyle)
{
    Tedge *work = Work(net.doc, 0, QStringLiteral("挖土"));
    // A preset of 1.0 is less than the name cell needs, so the cell decides the height. The table
    // line width of 3 set below adds a margin of 2 * 3 = 6.
    work->SetGanttRowHeight(1.0);
    ChangeGanttLook(services.gantt, [&](::gantt &look) { look.tableLineWidth = 3; });
    // Row styles are chosen by level; this top-level work takes its text colour from entry 0.
    services.gantt.settings.RowStyles[0].textScreenColor = 0x0000FF;
    const double height = Build({work});
    TGanttEdgeRow *row = rows.GetRow(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->level, 0);
    EXPECT_DOUBLE_EQ(row->presetHeight, 1.0);
    EXPECT_GT(row->GetNameCellHeight(services.gantt.columns), 0.0);
    EXPECT_DOUBLE_EQ(row->GetHeight(), row->GetNameCellHeight(services.gantt.columns) + 6.0);
    EXPECT_DOUBLE_EQ(height, row->GetHeight());
    EXPECT_EQ(row->screenTextColor, 0x0000FF);
    EXPECT_FALSE(row->HasSecondLine());
}

TEST_F(EdgeGanttRows, CellsFollowTheColumnsWithMarkersAndTheRunningNumber)
{
    Tedge *parent = Work(net.doc, 0, QStringLiteral("P"));
    Tedge *emptyPlan = Work(net.doc, 1, QStringLiteral("E"));
    // Creates the sub-plan but puts no work into it, which has to look the same as having none.
    emptyPlan->GetOrCreateSubplan(net.doc);
    Tpertgra *plan = parent->GetOrCreateSubplan(net.doc);
    Tedge *child = Work(*plan, 0, QStringLiteral("C"));
    // Two levels below the top: G gets an indent of two spaces per level, four in all, and a
    // number of three parts.
    Work(*child->GetOrCreateSubplan(*plan), 0, QStringLiteral("G"));
    Build({parent, emptyPlan});
    ASSERT_EQ(Names(), (std::vector<QString> {"P", "C", "G", "E"}));

    struct Case
    {
        int row;
        // 1 stands for the box of an expanded work, 0 for that of a collapsed one and -1 for no
        // box.
        int marker;
        QString indent;
        // The work's running number plus 1, counted across all levels, so E after P, C and G gets
        // 4.
        QString sequence;
        // The level as FakeRowServices left it in the border width.
        double style;
    };
    const Case cases[] = {
        {0, 1, QString(), QStringLiteral("1"), 0.0},
        {1, 1, QStringLiteral("  "), QStringLiteral("2"), 1.0},
        {2, -1, QStringLiteral("    "), QStringLiteral("3"), 2.0},
        // An empty sub-plan gives no box.
        {3, -1, QString(), QStringLiteral("4"), 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        const TGanttEdgeRow *row = rows.GetRow(c.row);
        // The hidden column still gets a cell, so cell indexes match column indexes whichever
        // columns are shown.
        ASSERT_EQ(row->GetCellCount(), 4);
        EXPECT_EQ(row->cells[0].prefix.marker, c.marker);
        EXPECT_EQ(row->cells[0].prefix.text, c.indent);
        EXPECT_EQ(row->cells[2].GetText(), c.sequence);
        EXPECT_EQ(row->cells[0].borderWidth, c.style);
    }
    // The child's number reads its parent's first.
    EXPECT_EQ(rows.GetRow(2)->cells[3].GetText(), QStringLiteral("1.1.1"));

    // A collapsed parent shows a plus box.
    rows.Clear();
    parent->SetExpanded(0, edits);
    Build({parent});
    EXPECT_EQ(rows.GetRow(0)->cells[0].prefix.marker, 0);

    // The hidden column's cell stands where the next column starts.
    const TGanttEdgeRow *row = rows.GetRow(0);
    EXPECT_DOUBLE_EQ(row->cells[0].position.x, 50.0);
    EXPECT_DOUBLE_EQ(row->cells[1].position.x, 50.0 + MmToScreenPixels(30.0));
    EXPECT_DOUBLE_EQ(row->cells[2].position.x, row->cells[1].position.x);
    // 30 mm of name and 10 mm of sequence lie before this cell; the hidden column's 10 mm add
    // nothing.
    EXPECT_DOUBLE_EQ(row->cells[3].position.x, 50.0 + MmToScreenPixels(40.0));
}

TEST_F(EdgeGanttRows, TheSecondLineLiesOneOwnRowHeightLower)
{
    Tedge *work = Work(net.doc, 0, QStringLiteral("挖土"));
    Build({work}, -1, -1, true);
    const TGanttEdgeRow *row = rows.GetRow(0);
    ASSERT_TRUE(row->HasSecondLine());
    ASSERT_EQ(row->secondLineCells.size(), 4u);
    // The rows start at y = 100, and the second line is lowered by the work's own row height
    // rather than by the full height of the table row.
    EXPECT_DOUBLE_EQ(row->secondLineCells[0].position.y, 100.0 + work->GetGanttRowHeight());
}

TEST_F(EdgeGanttRows, LinksGoToSuccessorRowsThroughWorksOfOtherKinds)
{
    // A → dummy → B, A → C, A → D (no row), and A's next segment S.
    Tvertex *n0 = net.node(0);
    Tvertex *n1 = net.node(1);
    Tvertex *n2 = net.node(1);
    Tvertex *n3 = net.node(2);
    Tedge *a = net.work(n0, n1, 0, 1, QStringLiteral("A"));
    Tedge *dummy = net.work(n1, n2, 1, 0, QStringLiteral("dummy"));
    // A different kind of work gets no link of its own; the search passes through it and reaches B
    // behind its end node.
    dummy->GetWorkData()->SetKindText(QStringLiteral("虚工作"));
    Tedge *b = net.work(n2, n3, 1, 1, QStringLiteral("B"));
    Tedge *c = net.work(n1, net.node(2), 1, 1, QStringLiteral("C"));
    Tedge *d = net.work(n1, net.node(2), 1, 1, QStringLiteral("D"));
    Tedge *s = net.work(n1, net.node(2), 1, 1, QStringLiteral("S"));
    s->SetContinuesSegment(true);
    a->SetNextSegment(s);
    a->GetWorkData()->critical = true;
    c->GetWorkData()->critical = true;
    // Only these three get rows. D and S also leave A's end node, but without a row neither can be
    // the target of a link.
    for (Tedge *work : {a, b, c})
        rows.AddRow(work->CreateGanttRow(services, net.doc.GetCalendar(), -1, QString(), TPosition2D(), false, 0));
    (void)d;

    const std::vector<TGanttlogPos> links = a->GetGanttLinks(rows, services.gantt.settings);
    ASSERT_EQ(links.size(), 2u);
    std::vector<std::pair<QString, bool>> got;
    for (const TGanttlogPos &link : links) {
        EXPECT_EQ(link.from, a);
        // The target row stored in the link must agree with the row list, since the arrow is
        // placed by it.
        EXPECT_EQ(link.targetRow, rows.FindRowOfEdge(link.to));
        got.emplace_back(link.to->GetWorkName(), link.critical);
    }
    // Sorted by name, so the test does not depend on the order in which the links are found. Only
    // the link between the two critical works, A and C, is critical itself.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::pair<QString, bool>> {{"B", false}, {"C", true}}));
}

namespace {

// The link arrow at 96 dpi: screen pixels are device pixels.
class GanttLinkArrow : public ::testing::Test
{
protected:
    GanttLinkArrow()
    {
        // Length 8, width 5 and a filled head. The pen set next is 3 wide, but the head is
        // expected with a width of 1 and filled in the pen's colour.
        settings.SetArrowStyle(8, 5, false);
        canvas.setPen(TCanvasPen {0x00FF00, 3, 0, TPenMode::Copy, false});
        mode.Set(&canvas, 0, 100, 100);
    }

    // Joins the recorded lines into one list of four numbers each, the start point and then the
    // end point, so the two legs of an arrow give eight.
    std::vector<int> Lines() const
    {
        std::vector<int> points;
        for (const TCanvasRecord &r : canvas.recordsOf(QStringLiteral("lineTo")))
            points.insert(points.end(), r.args.begin(), r.args.end());
        return points;
    }

    // Returns the first polygon recorded, so the canvas has to be cleared between two arrows.
    TCanvasRecord Head() const { return canvas.recordsOf(QStringLiteral("polygon")).at(0); }

    dpi::ScopedScreenDpi screen {96};
    TPertgraSet settings;
    TRecordingCanvas canvas;
    TPertDrawMode mode;
};

} // namespace

// The first leg runs level to the corner, the second straight up or down to the end's height. The
// head's first point is its tip: going down to (40, 50), the base lies 8 higher at y = 42 and
// reaches 3 to each side, from x = 37 to 43. When both heights are equal the second leg has no
// length, and the head points to the right.
TEST_F(GanttLinkArrow, TurnsAtTheCornerAndPointsByTheHeights)
{
    struct Case
    {
        const char *name;
        TPosition2D from;
        TPosition2D to;
        std::vector<int> lines;
        std::vector<int> head;
    };
    // Pen width 1 at 96 dpi: half width (5 + 1) / 2 = 3, length 8.
    const Case cases[] = {
        {"level, right", {10, 20}, {40, 20}, {10, 20, 40, 20, 40, 20, 40, 20}, {40, 20, 32, 17, 32, 23}},
        {"below, down", {10, 20}, {40, 50}, {10, 20, 40, 20, 40, 20, 40, 50}, {40, 50, 37, 42, 43, 42}},
        {"above, up", {10, 50}, {40, 20}, {10, 50, 40, 50, 40, 50, 40, 20}, {40, 20, 37, 28, 43, 28}},
        // An end left of the start plus 4 turns at start + 4.
        {"end behind the start", {10, 20}, {12, 50}, {10, 20, 14, 20, 14, 20, 14, 50}, {14, 50, 11, 42, 17, 42}},
        // Within the tolerance, the later test still turns the head down.
        {"nearly level", {10, 20}, {40, 20.00005}, {10, 20, 40, 20, 40, 20, 40, 20}, {40, 20, 37, 12, 43, 12}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        canvas.clear();
        DrawGanttLinkArrow(c.from, c.to, settings, mode);
        EXPECT_EQ(Lines(), c.lines);
        EXPECT_EQ(Head().args, c.head);
        EXPECT_EQ(Head().pen.width, 1);
        EXPECT_EQ(Head().brush, (TCanvasBrush {0x00FF00, 0}));
    }
}

TEST_F(GanttLinkArrow, AHollowHeadTakesTheBackgroundWhitePrinting)
{
    settings.SetArrowStyle(8, 5, true);
    DrawGanttLinkArrow({10, 20}, {40, 20}, settings, mode);
    EXPECT_EQ(Head().brush.color, settings.GetDrawBackColor(0));
    canvas.clear();
    // Mode 9 is the printing case here: the hollow head is filled with white instead of the
    // background colour from the settings.
    mode.Set(&canvas, 9, 100, 100);
    DrawGanttLinkArrow({10, 20}, {40, 20}, settings, mode);
    EXPECT_EQ(Head().brush.color, 0xFFFFFF);
}
