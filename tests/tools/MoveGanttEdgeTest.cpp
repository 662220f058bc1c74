/*
 * Drags rows of the Gantt table by their number cell and checks the resulting order, parent,
 * selection and row height. Where the press falls in the row decides the gesture: near the bottom
 * edge it sets the height, elsewhere it moves the selected rows to the row under the release. Rows
 * are looked up by work name and turned into y coordinates from the current layout, so a point has
 * to be computed before the drag that shifts the rows. Expected orders are read from the children
 * of a work, and some checks are repeated after a rebuild of the rows.
 */
#include "GanttOutlineFixture.h"

#include "tools/MoveGanttEdge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

constexpr std::int32_t Left = TPCStateCmd::LeftButton;

class RowTool : public GanttOutlineFixture
{
protected:
    double Top(int index) { return Rows().GetRow(index)->position.y; }
    double Bottom(int index) { return Top(index) + Rows().GetRow(index)->GetHeight(); }
    double Middle(int index) { return Top(index) + Rows().GetRow(index)->GetHeight() / 2.0; }
    // Row gestures differ only in y; x stays 10 inside the chart's left edge, in the number cell.
    TPosition2D InNumberCell(double y) { return TPosition2D(Chart().GetOriginX() + 10.0, y); }

    // Kept apart from Drag so that a test can look at the tool and the picture while the button is
    // still down.
    void Press(const TPosition2D &at)
    {
        tool.OnMouseMove(&doc, 0, at, mode);
        tool.OnMouseDown(&doc, Left, at, mode);
    }

    TToolResult Drag(const TPosition2D &from, const TPosition2D &to)
    {
        Press(from);
        // Stops halfway on purpose, so the target row has to be worked out anew on the next move.
        tool.OnMouseMove(&doc, Left, TPosition2D(from.x, (from.y + to.y) / 2.0), mode);
        tool.OnMouseMove(&doc, Left, to, mode);
        return tool.OnMouseUp(&doc, Left, to, mode);
    }

    CMoveGanttEdge tool;
};

} // namespace

TEST_F(RowTool, ADragMovesTheSelectedRowsWhereItEnds)
{
    enum class Drop { OnRow, AboveTheRows, BelowTheRows };
    struct Case
    {
        const char *title;
        QStringList selected;
        bool fromTopEdge;
        Drop drop;
        const char *target;
        std::int32_t result;
        QStringList run;
    };
    // A drop on a row puts the moved rows right after it, and a drop above row 0 puts them before
    // it. A drop on a selected row, inside a selected subtree or below the last row is turned
    // down, and the order stays.
    const Case cases[] = {
        {"below a row", {"土方开挖"}, false, Drop::OnRow, "二层主体结构", 1,
            {"二层主体结构", "土方开挖", "三层主体结构"}},
        {"from the top edge it still moves", {"土方开挖"}, true, Drop::OnRow, "二层主体结构", 1,
            {"二层主体结构", "土方开挖", "三层主体结构"}},
        {"above the first row", {"一层主体结构", "二层主体结构"}, false, Drop::AboveTheRows, nullptr, 1,
            {"一层主体结构", "二层主体结构", "施工准备"}},
        {"onto a selected row", {"土方开挖", "一层主体结构"}, false, Drop::OnRow, "一层主体结构", 0, {}},
        {"into a selected subtree", {"基础工程"}, false, Drop::OnRow, "基础模板支设", 0, {}},
        {"below the last row", {"土方开挖"}, false, Drop::BelowTheRows, nullptr, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        // Each case starts from a freshly loaded sample, since a successful drag reorders the
        // rows.
        Load(0);
        const QStringList top = ChildrenOf();
        Select(c.selected);
        // The drag starts on the first selected row, and the rest of the selection goes with it.
        const int source = RowOf(c.selected.front());
        const double y = c.fromTopEdge ? Top(source) + 2.0 : Middle(source);
        double to = 0.0;
        switch (c.drop) {
        case Drop::OnRow:
            to = Middle(RowOf(QString::fromUtf8(c.target)));
            break;
        case Drop::AboveTheRows:
            to = Top(0) - 5.0;
            break;
        case Drop::BelowTheRows:
            to = Bottom(Rows().GetCount() - 1) + 30.0;
            break;
        }
        EXPECT_EQ(Drag(InNumberCell(y), InNumberCell(to)) == TToolResult::Changed, c.result == 1);
        // The press edge is 0 near the top, 1 near the bottom and -1 in between. Top and middle
        // lead to the same move.
        EXPECT_EQ(tool.GetPressEdge(), c.fromTopEdge ? 0 : -1);
        if (c.result == 1) {
            // Cuts as many names as the run has, starting at its first one, so both order and
            // adjacency are checked without listing the other children.
            EXPECT_EQ(ChildrenOf().mid(ChildrenOf().indexOf(c.run.front()), c.run.size()), c.run);
            EXPECT_EQ(SelectedNames(), c.selected);
        } else {
            Rebuild();
            EXPECT_EQ(ChildrenOf(), top);
        }
    }
}

TEST_F(RowTool, AfterAMoveTheRowsBetweenTheMovedOnesAreSelected)
{
    // The sub-plan's rows lie between the two moved works once they land.
    Select({QStringLiteral("屋面工程"), QStringLiteral("室内装饰")});
    ASSERT_EQ(
        Drag(InNumberCell(Middle(RowOf(QStringLiteral("屋面工程")))), InNumberCell(Middle(0))), TToolResult::Changed);
    // Two names were selected before the drag and five are afterwards: the selection is the whole
    // stretch from the first moved row to the last, with the three child rows in between.
    EXPECT_EQ(SelectedNames(), (QStringList {"屋面工程", "屋面找平层", "屋面防水层", "屋面保护层", "室内装饰"}));
}

TEST_F(RowTool, ADragFromTheBottomEdgeSetsTheRowHeight)
{
    struct Case
    {
        const char *title;
        double pressAboveBottom;
        double releaseBelowTop;
        bool twoLines;
        double stored;
        std::optional<double> height;
    };
    // The height is measured from the row's top to the release point, wherever in the edge zone
    // the press was: pressing 2 or 3.4 above the bottom makes no difference. A release above the
    // top stores 2, and a two-line row released at 60 stores 60 / 2 = 30 per line.
    const Case cases[] = {
        {"to a taller row", 2.0, 40.0, false, 40.0, 40.0},
        {"within the tolerance", 3.4, 50.0, false, 50.0, 50.0},
        {"above the row's top", 2.0, -10.0, false, 2.0, std::nullopt},
        {"a two-line row keeps half as its own height", 2.0, 60.0, true, 30.0, 60.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        Load(0);
        const int index = RowOf(QStringLiteral("土方开挖"));
        Select({QStringLiteral("土方开挖")});
        TGanttEdgeRow &row = *Rows().GetRow(index);
        if (c.twoLines)
            row.SetSecondLineCells(row.cells);
        const QStringList top = ChildrenOf();
        // Read before the drag, because the release point and the check of the next row both
        // depend on it.
        const double rowTop = Top(index);
        EXPECT_EQ(Drag(InNumberCell(Bottom(index) - c.pressAboveBottom), InNumberCell(rowTop + c.releaseBelowTop)),
            TToolResult::Changed);
        EXPECT_EQ(tool.GetPressEdge(), 1);
        EXPECT_DOUBLE_EQ(row.work->GetGanttRowHeight(), c.stored);
        if (c.height) {
            EXPECT_DOUBLE_EQ(row.GetHeight(), *c.height);
            // The row below must already start at the new bottom, without a rebuild.
            EXPECT_DOUBLE_EQ(Top(index + 1), rowTop + *c.height);
        }
        EXPECT_EQ(ChildrenOf(), top);
        // The two-line case is left out because its second line was set on the row by hand. The
        // row is fetched anew after the rebuild, not through the reference taken before it.
        if (c.height && !c.twoLines) {
            Rebuild();
            EXPECT_DOUBLE_EQ(Rows().GetRow(index)->GetHeight(), *c.height);
        }
    }
}

TEST_F(RowTool, TheDropMarkFollowsThePointerAndErasesItself)
{
    const QImage before = Picture();
    Select({QStringLiteral("土方开挖")});
    const int source = RowOf(QStringLiteral("土方开挖"));
    const int target = RowOf(QStringLiteral("二层主体结构"));
    Press(InNumberCell(Middle(source)));
    tool.OnMouseMove(&doc, Left, InNumberCell(Middle(target)), mode);
    EXPECT_EQ(tool.GetTargetRow(), target);
    const QImage marked = Picture();
    const int x = int(Chart().GetOriginX() + 100.0);
    // The mark is looked for at the target's bottom edge, which is where the dropped row would
    // land.
    EXPECT_NE(marked.pixel(x, int(Bottom(target))), before.pixel(x, int(Bottom(target))));
    // Back over its own row nothing is marked.
    tool.OnMouseMove(&doc, Left, InNumberCell(Middle(source)), mode);
    // The whole image is compared, so any leftover of the erased mark fails.
    EXPECT_EQ(Picture(), before);
}

TEST_F(RowTool, AReleaseWithoutTheLeftButtonOrADoubleClickChangesNothing)
{
    Select({QStringLiteral("土方开挖")});
    const QStringList top = ChildrenOf();
    Press(InNumberCell(Middle(1)));
    // The pointer has travelled from row 1 to row 11, so the missing left button is the one reason
    // for no change.
    EXPECT_EQ(tool.OnMouseUp(&doc, 0, InNumberCell(Middle(11)), mode), TToolResult::Unchanged);
    EXPECT_EQ(tool.GetClickCount(), 0);
    EXPECT_EQ(tool.OnDblClick(&doc, mode), TToolResult::Unchanged);
    Rebuild();
    EXPECT_EQ(ChildrenOf(), top);
}

TEST_F(RowTool, ARowDraggedIntoAnotherSubplanTakesItsChildRowsAlong)
{
    Select({QStringLiteral("基础工程")});
    ASSERT_EQ(Drag(InNumberCell(Middle(RowOf(QStringLiteral("基础工程")))),
                  InNumberCell(Middle(RowOf(QStringLiteral("屋面防水层"))))),
        TToolResult::Changed);
    // The row becomes a sibling of the row it is dropped on: it takes that row's parent and the
    // place right after it, and keeps its own six children.
    EXPECT_EQ(
        ChildrenOf(QStringLiteral("屋面工程")), (QStringList {"屋面找平层", "屋面防水层", "基础工程", "屋面保护层"}));
    EXPECT_EQ(ChildrenOf(QStringLiteral("基础工程")).size(), 6);
}
