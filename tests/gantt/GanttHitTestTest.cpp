/*
 * Checks which row, row boundary or bar of a Gantt chart a point or rectangle falls on, how the
 * selection follows rows and works, and what a move hands to the order edits. The tests run on the
 * fixture's chart of three rows headed by works[0] to works[2] and take their coordinates from
 * RowTop, RowsBottom and BarX, so the expected answers follow the layout. FakeOrderEdits takes the
 * place of the editing commands and records what reaches it, which separates a refused move from
 * one passed on. The last test rebuilds the rows through the document's own services and hits the
 * bars they give.
 */
#include "gantt/Gantt.h"

#include "gantt/GanttChartFixture.h"
#include "gantt/GanttOrderEdits.h"
#include "network/Pertgra.h"
#include "network/PertgraTestAccess.h"

#include <gtest/gtest.h>

namespace {

class GanttHitTest : public GanttChart
{
protected:
    // Start and end x of a work's bar in its row.
    std::pair<double, double> BarX(int row) const
    {
        // The same document is handed to the view's hit tests, so the expected bar ends and the
        // tested ones rest on one set of answers.
        const TGanttBarServices &services = net.doc;
        // The origin is aligned to the scale's start while still in millimetres and only then
        // turned into pixels, the unit of the points that the tests pass in.
        const double x0 = MmToScreenPixels(net.doc.AlignToScaleStart(net.doc.GetLeftOriginMm()));
        double x1 = 0.0, x2 = 0.0;
        const TGanttEdgeRow &r = *net.doc.GetGantt().rows.GetRow(row);
        r.work->GetGanttBarXRange(services, r, x0, x1, x2);
        return {x1, x2};
    }
    // Holds only while the chart has three rows, row 2 being the last.
    double RowsBottom() const { return RowTop(2) + RowHeight; }
};

// Records what the editing commands are asked to do.
class FakeOrderEdits : public TGanttOrderEdits
{
public:
    // Moves nothing and returns 1, so a result of 0 from the view means that it refused the move
    // itself. The row pointers are only noted and stay owned by the view's list.
    int MoveRows(Tpertgra &, TListGanttEdgeRow &, int placementGiven, const std::vector<TGanttEdgeRow *> &movedRows,
        TGanttEdgeRow *targetRow, std::vector<Tedge *> &) override
    {
        ++calls;
        placement = placementGiven;
        moved = movedRows;
        target = targetRow;
        return 1;
    }
    // Shares calls and placement with MoveRows, so a test sees the latest call of either kind. The
    // list is copied and left in its order, which lets a test compare it with the document's
    // works.
    int MoveWorkInOrder(std::vector<Tedge *> &works, Tedge *work, Tedge *targetWork, int placementGiven) override
    {
        ++calls;
        listed = works;
        orderWork = work;
        orderTarget = targetWork;
        placement = placementGiven;
        return 1;
    }

    int calls = 0;
    // The tests expect placement 0 or 1, so -1 shows that no call has come in.
    int placement = -1;
    std::vector<TGanttEdgeRow *> moved;
    TGanttEdgeRow *target = nullptr;
    std::vector<Tedge *> listed;
    Tedge *orderWork = nullptr;
    Tedge *orderTarget = nullptr;
};

} // namespace

TEST_F(GanttHitTest, WithoutRowsEveryQueryAnswersNothing)
{
    view().rows.Clear();
    double offset = 0.0;
    // Starts at a value that is no valid answer here, so the -1 checked below proves that a miss
    // writes the index as well.
    int index = 7;
    const TPosition2D point(50, view().GetOriginY() + 5);
    EXPECT_EQ(view().GetRowsBottom(), -1.0);
    EXPECT_EQ(view().GetRowIndexAtY(point.y), -1);
    EXPECT_EQ(view().GetRowIndexAtPoint(doc(), point), -1);
    EXPECT_EQ(view().HitRowAtY(point.y, offset), -1);
    EXPECT_EQ(view().GetRowEdgeAtPoint(0, point, 3.5), -1);
    EXPECT_EQ(view().GetRowWork(0), nullptr);
    EXPECT_EQ(view().GetWorkInRowAtX(doc(), 50, 0), nullptr);
    EXPECT_EQ(view().GetWorkAtPoint(doc(), point, index, mode), nullptr);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(view().GetRowWorkAtPoint(doc(), point), nullptr);
    EXPECT_EQ(view().GetWorkAtCell(3, doc(), point, mode), nullptr);
    EXPECT_EQ(view().GetWorkAtPinnedCell(3, doc(), point, mode), nullptr);
    EXPECT_TRUE(view().GetRowsInRect(doc(), TPosition2D(0, 0), TPosition2D(900, 900)).empty());
}

TEST_F(GanttHitTest, RowsAnswerInsideTheTableAndTheTimeScaleOnly)
{
    const double end = doc().GetFinishXDevice(doc().GetLeftOriginMm());
    const double y = RowTop(1) + 5;
    struct Case
    {
        double x;
        int row;
    };
    // Both ends belong to the chart: x = 0 and x = end answer row 1, while one pixel further out
    // on either side answers -1.
    for (const Case &c : {Case {-1, -1}, Case {0, 1}, Case {50, 1}, Case {end, 1}, Case {end + 1, -1}}) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(view().GetRowIndexAtPoint(doc(), TPosition2D(c.x, y)), c.row);
    }

    // A boundary belongs to the upper row.
    double offset = 0.0;
    EXPECT_EQ(view().GetRowIndexAtY(RowTop(1)), 0);
    EXPECT_EQ(view().HitRowAtY(RowTop(1), offset), 0);
    // The offset counts from the top of the row that was hit. On the boundary that row is 0, so
    // the offset is a full RowHeight and not 0.
    EXPECT_EQ(offset, RowHeight);
    // Below the last row the answer is -2 and above the first it is -1, so a caller can tell the
    // two sides apart.
    EXPECT_EQ(view().HitRowAtY(RowsBottom() + 1, offset), -2);
    EXPECT_EQ(view().HitRowAtY(RowTop(0) - 1, offset), -1);
    EXPECT_EQ(view().GetRowsBottom(), RowsBottom());

    // With a tolerance of 3.5, one pixel inside row 1 is near enough to its boundary: 0 stands for
    // the top and 1 for the bottom. Indexes -1 and 3 have no row and give -1 even on a boundary.
    EXPECT_EQ(view().GetRowEdgeAtPoint(1, TPosition2D(10, RowTop(1) + 1), 3.5), 0);
    EXPECT_EQ(view().GetRowEdgeAtPoint(1, TPosition2D(10, RowTop(2) - 1), 3.5), 1);
    EXPECT_EQ(view().GetRowEdgeAtPoint(-1, TPosition2D(10, RowTop(0)), 3.5), -1);
    EXPECT_EQ(view().GetRowEdgeAtPoint(3, TPosition2D(10, RowsBottom()), 3.5), -1);
}

TEST_F(GanttHitTest, BarsAreHitOverTheirLengthAndTinyBarsWithinTwoPixelsOfTheirCentre)
{
    const auto [x1, x2] = BarX(1);
    EXPECT_EQ(view().GetWorkInRowAtX(doc(), (x1 + x2) / 2, 1), works[1]);
    EXPECT_EQ(view().GetWorkInRowAtX(doc(), x2 + 2.1, 1), nullptr);
    EXPECT_EQ(view().GetWorkInRowAtX(doc(), (x1 + x2) / 2, -1), nullptr);

    // A duration of 0 shrinks the bar, so its ends have to be read again before the next hits.
    works[1]->AssignDuration(0);
    const auto [m1, m2] = BarX(1);
    // Under 4 pixels wide, the bar reaches less than 2 pixels from its centre. A hit at 2.0
    // therefore lies outside the bar and can only come from the tolerance, which ends before 2.1.
    ASSERT_LT(m2 - m1, 4.0);
    const double centre = (m1 + m2) / 2;
    for (const double dx : {-2.0, 0.0, 2.0})
        EXPECT_EQ(view().GetWorkInRowAtX(doc(), centre + dx, 1), works[1]) << dx;
    for (const double dx : {-2.1, 2.1})
        EXPECT_EQ(view().GetWorkInRowAtX(doc(), centre + dx, 1), nullptr) << dx;
}

TEST_F(GanttHitTest, SelectionHoldsEachRowsWholeChainOnce)
{
    works[0]->RelinkSegment(works[1]);
    works[1]->RelinkSegment(works[2]);
    // The expectations below need one chain 0, 1, 2, so a failed relink stops the test here.
    ASSERT_EQ(works[1]->GetNextSegment(), works[2]);
    // Later segments head no row of their own.
    view().rows.rows.resize(1);
    // Row 0 is the only row left, yet selecting it brings in the two later segments too, in chain
    // order.
    view().SelectRowsByIndex({0}, works[0]);
    EXPECT_EQ(view().selection, (std::vector<Tedge *> {works[0], works[1], works[2]}));
    EXPECT_EQ(view().GetSelectedRowIndexes(), (std::vector<int> {0}));
    // Adding the same row again leaves three entries but still moves the current work to works[1].
    view().AddRowsByIndexToSelection({0}, works[1]);
    EXPECT_EQ(view().selection.size(), 3u);
    EXPECT_EQ(view().currentWork, works[1]);

    // Removal takes out just the named segment, not its chain. Since works[1] was also the current
    // work, that is cleared with it.
    view().RemoveFromSelection({works[1]});
    EXPECT_EQ(view().selection, (std::vector<Tedge *> {works[0], works[2]}));
    EXPECT_EQ(view().currentWork, nullptr);
}

TEST_F(GanttHitTest, SelectingByIndexSkipsIndexesWithoutARowAndRemovingAnUnselectedWorkKeepsTheSelection)
{
    view().SelectRowsByIndex({2, 99, -1}, works[2]);
    EXPECT_EQ(view().selection, (std::vector<Tedge *> {works[2]}));
    view().RemoveFromSelection({works[0]});
    EXPECT_EQ(view().selection, (std::vector<Tedge *> {works[2]}));
    EXPECT_EQ(view().currentWork, works[2]);
    // A work that is already selected is not entered twice.
    view().AddToSelection(works[2]);
    EXPECT_EQ(view().selection.size(), 1u);
}

TEST_F(GanttHitTest, RubberBandCoversTheRowsBetweenItsCornersClippedToTheChart)
{
    const TPosition2D a(10, RowTop(0) + 5);
    const TPosition2D b(150, RowTop(1) + 5);
    EXPECT_EQ(view().GetRowsInRect(doc(), a, b), (std::vector<int> {0, 1}));
    // The corners may come in either order, as when the band is dragged upwards.
    EXPECT_EQ(view().GetRowsInRect(doc(), b, a), (std::vector<int> {0, 1}));
    // The band starts left of the table but reaches x = 20, so the part inside still counts. The
    // band further down that ends at x = -10 finds no row.
    EXPECT_EQ(view().GetRowsInRect(doc(), TPosition2D(-80, RowTop(1) + 5), TPosition2D(20, RowTop(2) + 5)),
        (std::vector<int> {1, 2}));
    EXPECT_TRUE(
        view().GetRowsInRect(doc(), TPosition2D(10, RowsBottom() + 5), TPosition2D(90, RowsBottom() + 50)).empty());
    EXPECT_TRUE(view().GetRowsInRect(doc(), TPosition2D(-90, 0), TPosition2D(-10, 500)).empty());
    // The right side stops at the project's end in screen pixels, still on the rows,
    // even with the table so far right that the end in millimetres lies left of it.
    EXPECT_EQ(view().GetRowsInRect(doc(), TPosition2D(10, RowTop(0) + 1), TPosition2D(1e6, RowTop(2) + 1)),
        (std::vector<int> {0, 1, 2}));
    ChangeGanttLook(view(), [&](::gantt &look) { look.originX = 300; });
    const double end = doc().GetProjectEndX();
    // These two conditions keep the case meaningful: a limit taken in millimetres would fall left
    // of the table and lose the rows, while the pixel limit lies to its right.
    ASSERT_LT(ScreenPixelsToMm(end), view().GetOriginX());
    ASSERT_GT(end, view().GetOriginX() + 1);
    EXPECT_EQ(view().GetRowsInRect(
                  doc(), TPosition2D(view().GetOriginX() + 1, RowTop(0) + 1), TPosition2D(1e6, RowTop(2) + 1)),
        (std::vector<int> {0, 1, 2}));
}

TEST_F(GanttHitTest, MoveTargetAndRefusedMoves)
{
    // Level 1 puts row 1 into the subtree of row 0, which the refusals and the last move below
    // depend on.
    view().rows.GetRow(1)->level = 1;
    struct Target
    {
        int index;
        int row;
        int placement;
    };
    // Index -1 means in front of everything, which becomes row 0 with placement 1. An ordinary
    // index gives its own row with placement 0.
    for (const Target &t : {Target {-1, 0, 1}, Target {0, 0, 0}, Target {2, 2, 0}}) {
        SCOPED_TRACE(t.index);
        int placement = -1;
        EXPECT_EQ(view().GetMoveTarget(t.index, placement), view().rows.GetRow(t.row));
        EXPECT_EQ(placement, t.placement);
    }

    FakeOrderEdits edits;
    std::vector<Tedge *> moved;
    struct Refusal
    {
        const char *name;
        std::vector<int> indexes;
        int target;
    };
    // Valid targets run from -1 to 2 here. One bad index refuses the whole move, so {0, 7} does
    // not move row 0 alone.
    const Refusal refusals[] = {{"target moved", {0, 2}, 2}, {"inside a subtree", {0}, 1}, {"below -1", {2}, -2},
        {"no index", {}, 0}, {"target at the row count", {0}, 3}, {"target past the rows", {0}, 40},
        {"index past the rows", {0, 7}, 2}, {"negative index", {-3}, 2}};
    for (const Refusal &r : refusals) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(view().MoveRowsTo(doc(), r.indexes, r.target, moved, edits), 0);
    }
    EXPECT_EQ(edits.calls, 0);

    // An expanded sub-plan in the last row: its target would be the row after it.
    works[2]->GetOrCreateSubplan(doc());
    works[2]->AssignExpanded(1);
    // Indexes and target are within range, so the refusal comes from the expanded sub-plan having
    // no row after it.
    EXPECT_EQ(view().MoveRowsTo(doc(), {0}, 2, moved, edits), 0);
    EXPECT_EQ(edits.calls, 0);

    // Row 1 lies inside row 0's subtree and goes with it.
    EXPECT_EQ(view().MoveRowsTo(doc(), {0, 1}, -1, moved, edits), 1);
    EXPECT_EQ(edits.moved, (std::vector<TGanttEdgeRow *> {view().rows.GetRow(0)}));
    // Target -1 resolves to row 0, which is itself among the moved rows, and the move is still
    // passed on.
    EXPECT_EQ(edits.target, view().rows.GetRow(0));
    EXPECT_EQ(edits.placement, 1);
}

TEST_F(GanttHitTest, WorkOrderMovesListTheDocumentsWorksOfTheGanttClasses)
{
    FakeOrderEdits edits;
    view().MoveWorkToFront(doc(), works[2], edits);
    EXPECT_EQ(edits.listed, works);
    // To the front means before the first work, hence works[0] with placement 1. MoveWorkAfter
    // below passes the given target with placement 0.
    EXPECT_EQ(edits.orderTarget, works[0]);
    EXPECT_EQ(edits.placement, 1);
    EXPECT_EQ(view().MoveWorkAfter(doc(), works[0], works[1], edits), 1);
    EXPECT_EQ(edits.orderTarget, works[1]);
    EXPECT_EQ(edits.placement, 0);
    // The fake leaves the list in its order, so the numbers run from 1: works[0] has 1 and
    // works[2] has 3.
    for (std::size_t i = 0; i < works.size(); ++i)
        EXPECT_EQ(works[i]->GetOrderNo(), int(i) + 1);
}

TEST_F(GanttHitTest, RowsBuiltByTheDocumentAnswerItsBars)
{
    // The document's own answers to the row build and the bars, no fakes.
    const TGanttRowServices &services = doc();
    view().rows.Clear();
    int counter = -1;
    const TPosition2D start(view().GetOriginX(), view().GetOriginY());
    const std::vector<Tedge *> ordered = services.CollectOrderedWorks(doc(), doc().GetGanttSet().GetWorkClassNames());
    AddGanttRows(
        ordered, services, doc().GetCalendar(), -1, QString(), start, view().rows, counter, -1, -1, false, true);
    ASSERT_EQ(view().rows.GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TGanttEdgeRow &row = *view().rows.GetRow(i);
        const TGanttBarServices &bars = doc();
        TPosition2D a, b;
        row.work->GetGanttBarRect(
            bars, row, MmToScreenPixels(doc().AlignToScaleStart(doc().GetLeftOriginMm())), 0, mode, a, b);
        EXPECT_LT(a.x, b.x);
        int index = -1;
        // The middle of the box in both directions keeps the point away from row boundaries and
        // bar ends.
        const TPosition2D centre((a.x + b.x) / 2, (a.y + b.y) / 2);
        EXPECT_EQ(view().GetWorkAtPoint(doc(), centre, index, mode), row.work);
        EXPECT_EQ(index, i);
        EXPECT_EQ(view().GetRowIndexOfEdge(row.work), i);
    }
}
