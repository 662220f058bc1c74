/*
 * Checks how the network view maps y positions to rows and how inserting, deleting and moving rows
 * carries works, nodes and band heights along. The fixture fixes the geometry so that row numbers
 * turn into exact y values; tests put works on rows, place them where positions matter, then call
 * the document and read the rows back. Another group of tests covers the sideways shifts that part
 * nodes of the same time. One test compares the bulk removal of empty rows with a plain row-by-row
 * reference on generated networks.
 */
#include "NetworkFixture.h"

#include "network/PertgraTestAccess.h"
#include "platform/Dpi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

namespace {

// The time-scaled network without its frame at origin (0, 40): rows every 50 from
// the top origin 100.
class Rows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        net.doc.SetViewMode(TViewMode::TimeScaledNetwork);
        ChangeLook(net.doc, [&](::pertgra &look) { look.gridShown = false; });
        net.doc.SetNetworkOrigin(TPosition2D(0, 40));
        // The numbers in the tests rest on these two values. A fatal failure in SetUp keeps the
        // test body from running, so a changed layout shows up here first.
        ASSERT_DOUBLE_EQ(net.doc.GetTopOrigin(), 100);
        ASSERT_EQ(net.doc.GetRowHeight(), 50);
    }

    // A work on its own pair of nodes, all on the row.
    Tedge *WorkOnRow(int row, double start = 0, double duration = 10)
    {
        // Fresh nodes for each call mean that two works never share a node, so moving one cannot
        // drag the other along through a joint.
        Tvertex *from = net.node(start);
        Tvertex *to = net.node(start + duration);
        from->SetRow(row);
        to->SetRow(row);
        Tedge *work = net.work(from, to, start, duration);
        work->SetRow(row);
        return work;
    }

    // Brings times and positions up to date after works were added. UpdateEdgePositions starts a
    // geometry pass, which must be finished before a test reads positions.
    void Place()
    {
        net.recalculate();
        net.doc.UpdateEdgePositions(net.doc.GetTopOrigin());
        ASSERT_TRUE(net.doc.WaitForGeometryPass());
    }

    // Takes fractions to aim between row lines: RowY(2.6) is 230, which lies between row 2 at 200
    // and row 3 at 250.
    double RowY(double row) const { return 100 + row * 50; }

    const dpi::ScopedScreenDpi at96 {96};
    TestNetwork net;
};

TEST_F(Rows, ChooseRowAtYPrefersTheRowLineAndTheRowBelowFromHalfway)
{
    Tedge *onTwo = WorkOnRow(2);
    Place();
    const double x2 = onTwo->GetEndVertex()->GetPosition().x;
    struct Case
    {
        double y;
        int row;
    };
    // The work on row 2 reaches from x 0 to x2, but none of these heights resolves to its row.
    // Halfway rounds down the page: 275 lies midway between rows 3 and 4 and gives 4, while 160 is
    // nearer to row 1 and gives 1.
    for (const Case c : {Case {RowY(3), 3}, {RowY(3.5), 4}, {RowY(2.6), 3}, {RowY(1.2), 1}}) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(net.doc.ChooseRowAtY(0, x2, c.y, 0, nullptr), c.row);
    }
    // On a taken row with the row below taken too, a row is inserted below.
    WorkOnRow(3);
    Place();
    // Row 2 at y 200 is taken and so is row 3, so the answer is a new row 3. The checks below show
    // that the work on row 2 stays and that the new row is empty.
    EXPECT_EQ(net.doc.ChooseRowAtY(0, x2, RowY(2), 0, nullptr), 3);
    EXPECT_EQ(onTwo->GetRow(), 2);
    EXPECT_FALSE(net.doc.IsRowOccupied(3, nullptr));
}

TEST_F(Rows, FarAboveTheTopANewFirstRowIsInserted)
{
    Tedge *onOne = WorkOnRow(1);
    Place();
    // RowY(-0.6) is 70, more than half a row above the top line at 100, so a row is inserted at 0
    // and the work moves from 1 to 2. At -0.4, y 80, nothing is inserted.
    EXPECT_EQ(net.doc.ChooseRowAtY(0, 10, RowY(-0.6), 0, nullptr), 0);
    EXPECT_EQ(onOne->GetRow(), 2);
    // Just above the top, a free first row is taken as it is.
    EXPECT_EQ(net.doc.ChooseRowAtY(0, 10, RowY(-0.4), 0, nullptr), 0);
    EXPECT_EQ(onOne->GetRow(), 2);
}

TEST_F(Rows, OccupiedRowsCountWorksAndOnlyOtherNodes)
{
    Tedge *onTwo = WorkOnRow(2);
    net.node(4)->SetRow(3);
    Place();
    EXPECT_TRUE(net.doc.IsRowOccupied(2, nullptr));
    // A lone node does not take a row while no work is passed to be skipped.
    EXPECT_FALSE(net.doc.IsRowOccupied(3, nullptr));
    // Skipping a work also skips its own two nodes, otherwise the work would block its own row.
    EXPECT_FALSE(net.doc.IsRowOccupied(2, onTwo));
    // Index 2 is the lone node, made after the two nodes of the work. With a work skipped, nodes
    // of others do count, so moving this one to row 2 makes the row taken.
    net.doc.GetVertex(2)->SetRow(2);
    EXPECT_TRUE(net.doc.IsRowOccupied(2, onTwo));
    EXPECT_EQ(net.doc.FindFreeRow(0, 1000, 0, nullptr), 0);
    WorkOnRow(0);
    Place();
    EXPECT_EQ(net.doc.FindFreeRow(0, 1000, 0, nullptr), 1);
    EXPECT_EQ(net.doc.FindFreeRow(0, 1000, 0, onTwo), 1);
}

TEST_F(Rows, DeleteRowsMovesRowsBelowUpAndKeepsTheSkippedWork)
{
    Tedge *onThree = WorkOnRow(3);
    Tedge *alsoThree = WorkOnRow(3, 20);
    Tvertex *onTwo = net.node(1);
    onTwo->SetRow(2);
    // Deleting row 3 moves what lies on it to row 2. The skipped work keeps its row, but its start
    // node is not covered by the skip and moves up, so a caller has to set the node rows itself.
    net.doc.DeleteRows(3, 1, onThree);
    EXPECT_EQ(onThree->GetRow(), 3);
    EXPECT_EQ(alsoThree->GetRow(), 2);
    EXPECT_EQ(onThree->GetStartVertex()->GetRow(), 2);
    EXPECT_EQ(onTwo->GetRow(), 2);
}

TEST_F(Rows, InsertingOnABandBoundaryGrowsTheUpperBand)
{
    Tfenzu upper;
    upper.SetHeight(110); // 40 to 150, the y of row 1
    net.doc.AddBand(upper);
    net.doc.AddBand(upper);
    Tedge *onOne = WorkOnRow(1);
    // Two rows of 50 go in at y 150, the shared edge of the bands. The upper band takes the whole
    // 100, from 110 to 210, and the lower one keeps its height.
    net.doc.InsertRows(1, 2);
    EXPECT_DOUBLE_EQ(net.doc.GetBand(0).height, 210);
    EXPECT_DOUBLE_EQ(net.doc.GetBand(1).height, 110);
    EXPECT_EQ(onOne->GetRow(), 3);
    EXPECT_EQ(onOne->GetStartVertex()->GetRow(), 3);
    // Taking one row out at the same place shrinks that same band by 50, to 160.
    net.doc.DeleteRows(1, 1, nullptr);
    EXPECT_DOUBLE_EQ(net.doc.GetBand(0).height, 160);
}

TEST_F(Rows, MovingTheOnlyWorkOfARowClosesTheGap)
{
    Tedge *onFour = WorkOnRow(4);
    Tedge *onFive = WorkOnRow(5, 2);
    Place();
    // Row 4 is empty once its work has left, so it is removed: the work on 5 closes up to 4, and
    // the moved work ends on 5, not on the 6 asked for.
    net.doc.MoveWorkToRow(onFour, 6);
    EXPECT_EQ(onFour->GetRow(), 5);
    EXPECT_EQ(onFour->GetStartVertex()->GetRow(), 5);
    EXPECT_EQ(onFour->GetEndVertex()->GetRow(), 5);
    EXPECT_EQ(onFive->GetRow(), 4);
    // The move also refreshes the node positions, as no further Place is needed here.
    EXPECT_NEAR(onFour->GetStartVertex()->GetPosition().y, RowY(5), 1e-9);
}

TEST_F(Rows, AMovedWorkLeavesAStartNodeThatEndsAWorkOnItsRow)
{
    Tvertex *first = net.node(0);
    Tvertex *joint = net.node(10);
    Tvertex *last = net.node(20);
    Tedge *before = net.work(first, joint, 0, 10);
    Tedge *moved = net.work(joint, last, 10, 10);
    for (Tvertex *node : {first, joint, last})
        node->SetRow(0);
    before->SetRow(0);
    moved->SetRow(0);
    Place();
    // The joint node ends the other work on row 0, so it stays there; only the end node follows
    // the moved work to row 3.
    net.doc.MoveWorkToRow(moved, 3);
    EXPECT_EQ(moved->GetRow(), 3);
    EXPECT_EQ(last->GetRow(), 3);
    EXPECT_EQ(joint->GetRow(), 0);
    EXPECT_EQ(before->GetRow(), 0);
}

TEST_F(Rows, RowsAtYAndAZeroRowHeightFromADamagedFile)
{
    Tedge *onFive = WorkOnRow(5);
    Place();
    // Height 310 lies between the lines of rows 4 and 5, so the insertion pushes the work on 5
    // down to 6, and the deletion at the same height undoes it.
    EXPECT_EQ(net.doc.InsertRowAtY(int(RowY(4.2))), 1);
    EXPECT_EQ(onFive->GetRow(), 6);
    EXPECT_TRUE(net.doc.DeleteRowAtY(int(RowY(4.2))));
    EXPECT_EQ(onFive->GetRow(), 5);
    // Both the row under y and the one above taken: nothing is deleted.
    WorkOnRow(4);
    Place();
    EXPECT_FALSE(net.doc.DeleteRowAtY(int(RowY(4.2))));

    // Through the document, which waits for the pass the last placement started.
    TPertShowStyle flat = net.doc.GetShowStyle();
    flat.RowHeight = 0;
    net.doc.SetShowStyle(flat);
    EXPECT_EQ(net.doc.InsertRowAtY(103), 1); // row 4 at a height of 1
    EXPECT_EQ(onFive->GetRow(), 6);
    // With rows 1 apart from the top at 100, 102.5 is halfway between rows 2 and 3 and goes to 3,
    // the same rounding as at full height.
    EXPECT_EQ(net.doc.ChooseRowAtY(0, 1, 102.5, 0, nullptr), 3);
    EXPECT_TRUE(net.doc.DeleteRowAtY(103));
    EXPECT_FALSE(net.doc.IsNearRowLine(50, 8));
}

TEST_F(Rows, EmptyRowsAreRemovedFromTheBottomUp)
{
    Tedge *onFive = WorkOnRow(5);
    Tedge *onTwo = WorkOnRow(2);
    // The order given does not matter, only the result of deleting 4, then 3, then 1: the work on
    // 5 ends on 2, and the one on 2 ends on 1. Deleting upwards from 1 would shift the later rows
    // before their turn and leave that first work on 3.
    net.doc.RemoveEmptyRowsOf({3, 1, 4});
    EXPECT_EQ(onFive->GetRow(), 2);
    EXPECT_EQ(onTwo->GetRow(), 1);
    // Within rows 0 to 2 only row 0 is empty by now, so both works move up by one.
    net.doc.RemoveEmptyRows(0, 2);
    EXPECT_EQ(onTwo->GetRow(), 0);
    EXPECT_EQ(onFive->GetRow(), 0 + 1);
}

// The removal in one walk against the rows asked and deleted one by one, from the
// last down, on generated networks: works sharing rows, rows asked twice, rows asked
// above, between and below the works, and runs of empty rows.
TEST(RowsRemovedInOneWalk, AsAskingAndDeletingEachRowOnItsOwn)
{
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        // The generator gives the same sequence for a seed on every platform, so a failing seed
        // from the trace can be run again alone.
        std::mt19937 random(seed);
        TestNetwork walked;
        TestNetwork byRow;
        const int works = 1 + int(random() % 12);
        for (int i = 0; i < works; ++i) {
            const std::int32_t row = std::int32_t(random() % 12);
            const std::int32_t nodeRow = std::int32_t(random() % 12);
            // The rows are drawn before this loop, so both networks receive equal works and their
            // nodes can be compared by index.
            for (TestNetwork *net : {&walked, &byRow}) {
                Tvertex *from = net->node(0);
                Tvertex *to = net->node(5);
                from->SetRow(nodeRow);
                to->SetRow(row);
                net->work(from, to, 0, 5)->SetRow(row);
            }
        }
        std::vector<int> rows;
        for (int i = int(random() % 12); i >= 0; --i)
            rows.push_back(int(random() % 14) - 2);

        // The walk gets the rows unsorted and with repeats, so it has to cope with both by itself;
        // they are sorted afterwards for the reference only.
        walked.doc.RemoveEmptyRowsOf(rows);
        std::sort(rows.begin(), rows.end(), std::greater<>());
        // A repeat has an effect here: after row 4 is deleted, the former row 5 lies on 4, and a
        // second 4 deletes that one too if it is empty.
        for (const int row : rows)
            if (!byRow.doc.IsRowOccupied(row, nullptr))
                byRow.doc.DeleteRows(row, 1, nullptr);

        const auto &nodes = walked.doc.GetVertices();
        ASSERT_EQ(nodes.size(), byRow.doc.GetVertices().size());
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            EXPECT_EQ(nodes[i]->GetRow(), byRow.doc.GetVertices()[i]->GetRow()) << "node " << i;
            const Tedge *work = nodes[i]->GetFirstOutEdge();
            const Tedge *expected = byRow.doc.GetVertices()[i]->GetFirstOutEdge();
            ASSERT_EQ(work == nullptr, expected == nullptr);
            if (work) {
                EXPECT_EQ(work->GetRow(), expected->GetRow()) << "work from node " << i;
            }
        }
    }
}

TEST_F(Rows, ABandDividerTakesItsRowAndMovesOnlyWithinThePage)
{
    net.doc.SetBandColumnWidth(20);
    Tfenzu band;
    band.SetHeight(110); // its lower edge on the line of row 1
    net.doc.AddBand(band);
    WorkOnRow(0, 0, 30);
    WorkOnRow(4, 0, 30);
    Place();
    EXPECT_TRUE(net.doc.IsRowOccupied(1, nullptr));
    EXPECT_EQ(net.doc.GetBandDividerOnRow(1), 0);
    // Row 0 holds a work and row 1 the divider, so row 2 is the first free one.
    EXPECT_EQ(net.doc.FindFreeRow(0, 10, 0, nullptr), 2);

    const TPosition2D grab(30, 150);
    // A target below the page bottom is refused and the band keeps its height.
    EXPECT_FALSE(net.doc.MoveBandDivider(grab, TPosition2D(30, net.doc.GetPageBottom() + 1)));
    EXPECT_DOUBLE_EQ(net.doc.GetBand(0).height, 110);
    // Grabbing at y 170 misses the divider at 150, so there is nothing to move.
    EXPECT_FALSE(net.doc.MoveBandDivider(TPosition2D(30, 170), TPosition2D(30, 260)));
    // The drop at y 225 is halfway between rows 2 and 3 and snaps to row 3 at 250, which makes the
    // band 250 - 40 = 210 high.
    EXPECT_TRUE(net.doc.MoveBandDivider(grab, TPosition2D(30, RowY(2.5))));
    EXPECT_DOUBLE_EQ(net.doc.GetBand(0).height, RowY(3) - 40);
}

TEST_F(Rows, ARowHeightBelowOneCountsAsOneForEveryRowQuery)
{
    // A band divider on the top origin: at a row height of 0 every row would lie on it.
    net.doc.SetBandColumnWidth(20);
    Tfenzu band;
    band.SetHeight(60);
    net.doc.AddBand(band);
    WorkOnRow(5, 0, 30);
    Place();
    for (const std::int32_t height : {0, -7}) {
        SCOPED_TRACE(height);
        net.doc.PertgraSetRef().ShowStyle.RowHeight = height;
        EXPECT_EQ(net.doc.GetRowHeight(), 1.0);
        EXPECT_DOUBLE_EQ(net.doc.RowToY(3), 103);
        EXPECT_EQ(net.doc.GetBandDividerOnRow(0), 0);
        // Row 0 is held by the divider, so the answer must lie beyond it; the upper bound shows
        // that the search leaves the divider behind within a few rows.
        const int free = net.doc.FindFreeRow(0, 10, 0, nullptr);
        EXPECT_GT(free, 0);
        EXPECT_LT(free, 10);
    }
}

// Adds nothing to Rows; it gives the shift tests a suite name of their own on the same geometry.
class Displacements : public Rows
{
};

TEST_F(Displacements, EntriesKeepTheLargestAndSmallestShiftOfADay)
{
    Tvertex *a = net.node(3);
    Tvertex *b = net.node(3);
    net.doc.SetVertexDisplacement(a, 0);
    EXPECT_TRUE(net.doc.GetDisplacementEntries().empty());
    EXPECT_EQ(a->xOffset, 0);
    net.doc.SetVertexDisplacement(a, 12);
    net.doc.SetVertexDisplacement(b, 20);
    // Both nodes lie on day 3 and share one entry, which holds the range of their shifts, 12 to
    // 20. A shift of 0, as above, makes no entry.
    ASSERT_EQ(net.doc.GetDisplacementEntries().size(), 1u);
    EXPECT_DOUBLE_EQ(net.doc.GetDisplacementEntries()[0]->maxShift, 20);
    EXPECT_DOUBLE_EQ(net.doc.GetDisplacementEntries()[0]->minShift, 12);
    // Days are matched with a tolerance, so a rounding error in a computed time still finds the
    // entry.
    EXPECT_EQ(net.doc.FindDisplacement(3 + 1e-9), net.doc.GetDisplacementEntries()[0].get());

    // The entry belongs to the day and not to a node, so resetting b removes it although a was
    // shifted too.
    net.doc.ResetVertexDisplacement(b);
    EXPECT_EQ(b->xOffset, 0);
    EXPECT_TRUE(net.doc.GetDisplacementEntries().empty());
    net.doc.AddDisplacement(4, 0, -1);
    EXPECT_TRUE(net.doc.GetDisplacementEntries().empty());
}

TEST_F(Displacements, NodesOfOneTimeAndRowArePushedApartExceptInTheTimeScaledNetwork)
{
    Tvertex *a = net.node(0);
    Tvertex *b = net.node(0);
    Tvertex *farA = net.node(10);
    Tvertex *farB = net.node(10);
    // Only the works get rows 3 and 4; their start nodes keep the row they were made with, so a
    // and b coincide, while the end nodes are set apart.
    net.work(a, farA, 0, 10)->SetRow(3);
    net.work(b, farB, 0, 10)->SetRow(4);
    farA->SetRow(3);
    farB->SetRow(4);
    net.recalculate();

    net.doc.ComputeNodeDisplacements();
    EXPECT_EQ(b->xOffset, 0);
    EXPECT_TRUE(net.doc.GetDisplacementEntries().empty());

    net.doc.SetViewMode(TViewMode::TimeScaledLogicNetwork);
    net.doc.ComputeNodeDisplacements();
    // The node numbered later moves.
    EXPECT_EQ(std::min(a->xOffset, b->xOffset), 0);
    EXPECT_DOUBLE_EQ(std::max(a->xOffset, b->xOffset), net.doc.GetNodeSpacing());
    EXPECT_EQ(farB->xOffset, 0);
    ASSERT_EQ(net.doc.GetDisplacementEntries().size(), 1u);
    EXPECT_DOUBLE_EQ(net.doc.GetDisplacementEntries()[0]->day, 0);

    net.doc.ResetDisplacements();
    EXPECT_EQ(a->xOffset + b->xOffset, 0);
    EXPECT_TRUE(net.doc.GetDisplacementEntries().empty());
}

TEST_F(Displacements, ANodeWhoseWorksSpanAnotherRowPushesTheNodeOnIt)
{
    Tvertex *spanning = net.node(0);
    Tvertex *onRowOne = net.node(0);
    Tvertex *endRowZero = net.node(10);
    Tvertex *endRowTwo = net.node(10);
    Tvertex *endRowOne = net.node(10);
    net.work(spanning, endRowZero, 0, 10)->SetRow(0);
    net.work(spanning, endRowTwo, 0, 10)->SetRow(2);
    net.work(onRowOne, endRowOne, 0, 10)->SetRow(1);
    onRowOne->SetRow(1);
    endRowOne->SetRow(1);
    endRowTwo->SetRow(2);
    net.recalculate();
    net.doc.SetViewMode(TViewMode::TimeScaledLogicNetwork);
    net.doc.ComputeNodeDisplacements();
    // The first node has works on rows 0 and 2 and so also covers row 1, where the other node
    // stands. One of the two moves by the node spacing; the end nodes cover one row each and stay.
    EXPECT_DOUBLE_EQ(std::max(spanning->xOffset, onRowOne->xOffset), net.doc.GetNodeSpacing());
    EXPECT_EQ(std::min(spanning->xOffset, onRowOne->xOffset), 0);
    for (const Tvertex *end : {endRowZero, endRowOne, endRowTwo})
        EXPECT_EQ(end->xOffset, 0);
}

} // namespace
