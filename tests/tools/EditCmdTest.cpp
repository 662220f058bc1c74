/*
 * Checks the edit tool's two jobs: changing the order of works in the Gantt chart and opening the
 * work dialog on a double click. WorkOrder tries MoveWorkInOrder on a bare list of works without a
 * document. EditTool loads view 0 and goes through rows: MoveRows changes order numbers and can
 * take works out of sub-plans, and the result is read back with TopWorksInOrder. A placement of 1
 * puts a work before the target and 0 after it, in both the list and the row calls.
 */
#include "tools/SampleDocument.h"

#include "tools/GanttOutline.h"

#include "gantt/Gantt.h"
#include "gantt/GanttEdgeRow.h"
#include "gantt/ListGanttEdgeRow.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/NetworkEditServices.h"
#include "tools/EditCmd.h"
#include "tools/RecordingToolDialogs.h"
#include "tools/ToolRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// A result of 1 means the work was moved and 0 that the call refused, in which case order is
// simply the old sequence.
struct OrderCase
{
    const char *name;
    int work;   // index into P, Q, R, or -1 for a work not in the list
    int target; // likewise
    int placement;
    int result;
    std::vector<int> order; // the list afterwards, as indexes
};

class WorkOrder : public ::testing::TestWithParam<OrderCase>
{ };

TEST_P(WorkOrder, MovesTheWorkNextToTheTargetAndNumbersTheList)
{
    const OrderCase &c = GetParam();
    std::array<Tedge, 4> works; // P, Q, R and one outside the list
    // Index -1 leads to the fourth work, which is valid but not in the list. That is how the "not
    // listed" cases are built.
    const auto at = [&](int index) { return index < 0 ? &works[3] : &works[std::size_t(index)]; };
    std::vector<Tedge *> list {&works[0], &works[1], &works[2]};
    // Starting at 10 keeps the old numbers apart from the new ones, which run from 1.
    for (int i = 0; i < 4; ++i)
        works[std::size_t(i)].SetOrderNo(10 + i);
    TEditCmd edit;
    EXPECT_EQ(edit.MoveWorkInOrder(list, at(c.work), at(c.target), c.placement), c.result);
    std::vector<Tedge *> expected;
    for (int index : c.order)
        expected.push_back(at(index));
    EXPECT_EQ(list, expected);
    // After a move the list is numbered 1, 2, 3 in its new order; after a refusal the numbers stay
    // 10, 11, 12. For RBeforeP, R goes from 12 to 1.
    for (std::size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(list[i]->GetOrderNo(), c.result ? int(i + 1) : 10 + c.order[i]);
}

INSTANTIATE_TEST_SUITE_P(Cases, WorkOrder,
    ::testing::Values(OrderCase {"RBeforeP", 2, 0, 1, 1, {2, 0, 1}}, OrderCase {"PAfterR", 0, 2, 0, 1, {1, 2, 0}},
        OrderCase {"OntoItself", 1, 1, 0, 0, {0, 1, 2}}, OrderCase {"WorkNotListed", -1, 0, 0, 0, {0, 1, 2}},
        OrderCase {"TargetNotListed", 0, -1, 0, 0, {0, 1, 2}}),
    [](const auto &info) { return std::string(info.param.name); });

// The sample project's Gantt chart; the edit dialog records its requests.
class EditTool : public SampleDocument
{
protected:
    void SetUp() override
    {
        Load(0);
        edit.SetDialogs(dialogs);
        // The tests count on a chart with plenty of rows; they reach as far as the seventh one of
        // the top level.
        ASSERT_GT(Rows().GetCount(), 8);
    }

    TListGanttEdgeRow &Rows() { return doc.GetGanttRows(); }
    TGanttEdgeRow *Row(int index) { return Rows().GetRow(index); }
    // The n-th row of the top level.
    TGanttEdgeRow *TopRow(int n)
    {
        // The countdown runs only for rows without a parent, because && stops before n-- on the
        // others. TopRow(2) is thus the third top-level row, however many sub-plan rows lie in
        // between. Null is returned if there are fewer.
        for (const auto &row : Rows().rows)
            if (row->GetParentEdge() == nullptr && n-- == 0)
                return row.get();
        return nullptr;
    }

    // Works of the top-level rows in order-number order.
    std::vector<Tedge *> TopWorksInOrder()
    {
        std::vector<Tedge *> works;
        doc.GetOrderedWorks(works, nullptr);
        return works;
    }

    double RowY(int index) const { return ganttoutline::RowY(doc, index); }

    Tedge *MakeParent(std::vector<Tedge *> &children) { return ganttoutline::MakeParentOfTwo(doc, children); }

    RecordingToolDialogs dialogs;
    // Declared after dialogs, so the tool is destroyed before the dialogs it refers to.
    TEditCmd edit;
};

} // namespace

TEST_F(EditTool, AWorkAddedAtAGanttRowFollowsThatRowsWorkOrComesFirstAboveTheRows)
{
    Tworkdata record;
    record.SetName(QStringLiteral("新工作"));
    record.SetDuration(3);
    const double x = doc.GetGantt().GetOrigin().x + 20.0;
    Tedge *onRow = TopRow(2)->work;
    const int index = doc.GetGantt().GetRowIndexOfEdge(onRow);
    ASSERT_GE(index, 0);
    // Starts at 1 so that the 0 expected after the call shows it was written.
    std::uint8_t flag = 1;

    Tedge *after = doc.AddWorkAtGanttRow(TPosition2D(x, RowY(index)), record, flag, edit);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(flag, 0);
    std::vector<Tedge *> order = TopWorksInOrder();
    const auto at = std::find(order.begin(), order.end(), onRow);
    ASSERT_NE(at, order.end());
    // Makes sure there is an element behind the row's work before at + 1 is read.
    ASSERT_NE(at + 1, order.end());
    EXPECT_EQ(*(at + 1), after);

    // Five above the body's origin lies over the first row, so there is no work to follow and the
    // new one takes number 1.
    Tedge *first = doc.AddWorkAtGanttRow(
        TPosition2D(x, doc.GetGantt().GetBodyOrigin().y - 5.0), record, flag, edit);
    ASSERT_NE(first, nullptr);
    order = TopWorksInOrder();
    EXPECT_EQ(order.front(), first);
    EXPECT_EQ(first->GetOrderNo(), 1);
}

TEST_F(EditTool, IsTheProgramsEditToolOfTheNetworkViews)
{
    const auto tool = TToolRegistry::Program().Create(24);
    ASSERT_NE(tool, nullptr);
    EXPECT_NE(dynamic_cast<TEditCmd *>(tool.get()), nullptr);
}

TEST_F(EditTool, MovedRowsKeepTheirOrderAfterTheTarget)
{
    const std::vector<Tedge *> before = TopWorksInOrder();
    std::vector<Tedge *> moved;
    // Placement 0, after row 6. The three works close up behind it in their old sequence: 0, 4, 5,
    // 6, 1, 2, 3, then 7 onwards. A plain "insert after the target" for each in turn would reverse
    // them to 3, 2, 1.
    ASSERT_EQ(edit.MoveRows(doc, Rows(), 0, {TopRow(1), TopRow(2), TopRow(3)}, TopRow(6), moved), 1);
    EXPECT_EQ(moved, (std::vector<Tedge *> {before[1], before[2], before[3]}));
    std::vector<Tedge *> expected {before[0], before[4], before[5], before[6], before[1], before[2], before[3]};
    expected.insert(expected.end(), before.begin() + 7, before.end());
    EXPECT_EQ(TopWorksInOrder(), expected);
}

TEST_F(EditTool, MovingRowsStopsAtTheTargetsOwnWork)
{
    const std::vector<Tedge *> before = TopWorksInOrder();
    std::vector<Tedge *> moved;
    // Row 4 is given twice. Its first entry moves before row 0, the second ends the run, and row 5
    // behind it keeps its place. The call still returns 1, so the list of moved works is what
    // tells how far it got.
    ASSERT_EQ(edit.MoveRows(doc, Rows(), 1, {TopRow(4), TopRow(4), TopRow(5)}, TopRow(0), moved), 1);
    EXPECT_EQ(moved, (std::vector<Tedge *> {before[4]}));
    std::vector<Tedge *> expected {before[4], before[0], before[1], before[2], before[3]};
    expected.insert(expected.end(), before.begin() + 5, before.end());
    EXPECT_EQ(TopWorksInOrder(), expected);
}

TEST_F(EditTool, ARowCannotMoveIntoItsOwnOutline)
{
    std::vector<Tedge *> children;
    Tedge *parent = MakeParent(children);
    std::vector<Tedge *> moved;
    TGanttEdgeRow *parentRow = Rows().FindRowOfEdge(parent);
    TGanttEdgeRow *childRow = Rows().FindRowOfEdge(children[0]);
    // The target lies inside the moved row's own outline, so the container would end up within
    // itself. Nothing moves although the call returns 1.
    ASSERT_EQ(edit.MoveRows(doc, Rows(), 0, {parentRow}, childRow, moved), 1);
    EXPECT_TRUE(moved.empty());
    EXPECT_EQ(parentRow->work, parent);
    EXPECT_EQ(children[0]->GetOwner(), parent);
}

TEST_F(EditTool, ARowLeavingASubplanBecomesACopyAndItsContainerShrinks)
{
    std::vector<Tedge *> children;
    Tedge *parent = MakeParent(children);
    const int childRow = Rows().IndexOfEdge(children[1]);
    ASSERT_GT(childRow, 0);
    // The row has to be inside the container, or the move would only be a change of order at the
    // top level.
    ASSERT_EQ(Row(childRow)->GetParentEdge(), parent);
    const double bigger = parent->GetDuration();
    std::vector<Tedge *> moved;
    ASSERT_EQ(edit.MoveRows(doc, Rows(), 0, {Row(childRow)}, TopRow(0), moved), 1);
    ASSERT_EQ(moved.size(), 1u);
    // Leaving the sub-plan creates a new work for the top level, so the old pointer no longer
    // stands for the moved one; callers must take it from the moved list.
    EXPECT_NE(moved[0], children[1]);
    EXPECT_EQ(moved[0]->GetOwner(), nullptr);
    EXPECT_EQ(TopWorksInOrder()[1], moved[0]);
    // Only the first child is left, and the container spans just it.
    std::vector<Tedge *> left;
    parent->GetSubplan()->CollectEdges(left);
    EXPECT_EQ(left, (std::vector<Tedge *> {children[0]}));
    // The container's duration follows from what is left in its sub-plan and may not grow when a
    // child goes.
    EXPECT_DOUBLE_EQ(parent->GetDuration(), parent->GetSubplan()->GetTotalDuration(false));
    EXPECT_LE(parent->GetDuration(), bigger);

    // The last child out drops the sub-plan.
    doc.Refresh();
    moved.clear();
    ASSERT_EQ(edit.MoveRows(doc, Rows(), 0, {Row(Rows().IndexOfEdge(children[0]))}, TopRow(0), moved), 1);
    // A container without children keeps no empty sub-plan.
    EXPECT_EQ(parent->GetSubplan(), nullptr);
}

TEST_F(EditTool, ADoubleClickOnARowEditsItsWorkInThePlanThatHoldsIt)
{
    std::vector<Tedge *> children;
    Tedge *parent = MakeParent(children);
    const int childRow = Rows().IndexOfEdge(children[0]);
    const TPosition2D point(doc.GetGantt().GetOrigin().x + 20.0, RowY(childRow));
    dialogs.answer = notify::Answer::Ok;
    // The double click event carries no position, so the tool works with the end point set here.
    edit.SetEndPoint(point.x, point.y);
    EXPECT_EQ(edit.OnDblClick(&doc, mode), TToolResult::Changed);
    EXPECT_TRUE(edit.IsSwallowing());
    ASSERT_EQ(dialogs.workRequests.size(), 1u);
    const TWorkDialogRequest &request = dialogs.workRequests[0];
    EXPECT_EQ(request.mode, 7);
    EXPECT_EQ(request.work, children[0]);
    // The child is edited in the sub-plan that owns it, while windowDocument remains the project
    // shown in the window. Mixing the two up would look for the child in the wrong plan.
    EXPECT_EQ(request.document, parent->GetSubplan());
    EXPECT_EQ(request.windowDocument, &doc);
    EXPECT_EQ(request.end.y, point.y);
}

TEST_F(EditTool, OutsideTheRowsNothingOpens)
{
    // Fifty below the last row, with x still within the chart, so only the height puts the point
    // outside.
    const double below = doc.GetGantt().GetRowsBottom() + 50.0;
    EXPECT_EQ(edit.EditWorkAtPoint(doc, TPosition2D(doc.GetGantt().GetOrigin().x + 20.0, below), mode),
        TToolResult::Unchanged);
    EXPECT_TRUE(dialogs.workRequests.empty());
}
