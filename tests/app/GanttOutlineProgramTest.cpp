/*
 * Checks the outline of the Gantt chart by mouse and by button: folding sub-plans, changing order
 * and level, dragging rows and setting a row's height. Works are looked up by name again after
 * each step, because row indexes shift whenever rows are folded, moved or rebuilt. The helpers
 * compute points from the current row positions, and `OnScreen` turns them into paint box
 * positions. `Click` and `Press` wait for the geometry pass, so what is read after them belongs to
 * the finished layout.
 */
#include "app/PertMain.h"
#include "app/Pertfm.h"
#include "gantt/Gantt.h"
#include "gantt/GanttEdgeRow.h"
#include "gantt/ListGanttEdgeRow.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "platform/Notify.h"
#include "support/SampleNetworkInTheProgram.h"
#include "tools/ExpansionEdge.h"
#include "tools/MoveGanttEdge.h"

#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <optional>

namespace {

// The sample project in the program's Gantt chart with the select tool; its
// sub-plans: "基础工程" with six child works and "屋面工程" with three.
class GanttOutlineInTheProgram : public SampleNetworkInTheProgram
{
protected:
    TViewMode ViewMode() const override { return TViewMode::Gantt; }

    void SetUp() override
    {
        SampleNetworkInTheProgram::SetUp();
        Button("selectbut")->click();
    }

    TListGanttEdgeRow &Rows() const { return Document().GetGanttRows(); }
    QWidget *PaintBox() const { return project->GetPaintBox(); }

    // Rows without a work are skipped, and of two works with the same name the first is found. A
    // child work hidden in a folded sub-plan has no row, so it gives -1.
    int RowOf(const QString &name) const
    {
        for (int i = 0; i < Rows().GetCount(); ++i)
            if (Rows().GetRow(i)->work && Rows().GetRow(i)->work->GetWorkName() == name)
                return i;
        return -1;
    }
    // The index goes unchecked into `GetRow`, so the name must belong to a row that is present.
    // The tests keep the work pointer across moves, as the work stays the same while its row
    // changes.
    Tedge *WorkOf(const QString &name) const { return Rows().GetRow(RowOf(name))->work; }
    const TGanttEdgeRow &RowNamed(const QString &name) const { return *Rows().GetRow(RowOf(name)); }
    QString NameAt(int index) const { return Rows().GetRow(index)->work->GetWorkName(); }

    // The middle of the row's number cell, or of its work-name cell away from the marker.
    TPosition2D InNumberCell(const QString &name) const
    {
        const TGanttEdgeRow &row = RowNamed(name);
        return TPosition2D(Document().GetGantt().GetOriginX() + 10.0, row.position.y + row.GetHeight() / 2.0);
    }
    TPosition2D InNameCell(const QString &name) const
    {
        const TGanttEdgeRow &row = RowNamed(name);
        return TPosition2D(Document().GetGantt().GetOriginX() + 120.0, row.position.y + row.GetHeight() / 2.0);
    }

    // Finds the marker by the chart's own hit test: the row is scanned unit by unit, up to 400
    // units from the chart's left edge, until column 3 reports the work of this very row. A row
    // without a marker gives no point.
    std::optional<TPosition2D> MarkerOf(const QString &name) const
    {
        const TGanttEdgeRow &row = RowNamed(name);
        const TPertDrawMode mode = project->MakeScreenMode();
        const Tgantt &chart = Document().GetGantt();
        for (double y = row.position.y; y < row.position.y + row.GetHeight(); y += 1.0)
            for (double x = chart.GetOriginX(); x < chart.GetOriginX() + 400.0; x += 1.0)
                if (chart.GetWorkAtCell(3, Document(), TPosition2D(x, y), mode) == row.work)
                    return TPosition2D(x, y);
        return std::nullopt;
    }

    void Click(const TPosition2D &at) const
    {
        QTest::mouseMove(PaintBox(), OnScreen(at));
        QTest::mouseClick(PaintBox(), Qt::LeftButton, Qt::NoModifier, OnScreen(at));
        Document().WaitForGeometryPass();
    }

    void Press(const char *button) const
    {
        Button(button)->click();
        Document().WaitForGeometryPass();
    }
};

} // namespace

TEST_F(GanttOutlineInTheProgram, AClickOnAnExpandMarkerFoldsAndUnfoldsTheChildRows)
{
    const std::optional<TPosition2D> marker = MarkerOf(QStringLiteral("屋面工程"));
    ASSERT_TRUE(marker.has_value());
    const int rows = Rows().GetCount();
    // One point serves both clicks: folding removes rows below the sub-plan's own row, so its
    // marker stays where it was.
    Click(*marker);
    // The mouse move inside `Click` is what brings up the hover tool.
    EXPECT_NE(dynamic_cast<CExpansionEdge *>(project->GetHoverTool()), nullptr);
    // "屋面工程" has three child works, so folding it takes three rows away and the next row is the
    // following top-level work.
    EXPECT_EQ(Rows().GetCount(), rows - 3);
    EXPECT_EQ(NameAt(RowOf(QStringLiteral("屋面工程")) + 1), QStringLiteral("室内装饰"));
    Click(*marker);
    EXPECT_EQ(Rows().GetCount(), rows);
    EXPECT_EQ(NameAt(RowOf(QStringLiteral("屋面工程")) + 1), QStringLiteral("屋面找平层"));
}

TEST_F(GanttOutlineInTheProgram, MoveDownSwapsTheOrderNumbersOfTwoRows)
{
    Click(InNameCell(QStringLiteral("土方开挖")));
    ASSERT_EQ(Document().GetGantt().GetSelectedRowIndexes(), std::vector<int> {RowOf(QStringLiteral("土方开挖"))});
    // Both works are held by pointer, because after the move their names stand at other row
    // indexes.
    Tedge *moved = WorkOf(QStringLiteral("土方开挖"));
    Tedge *next = WorkOf(QStringLiteral("基础工程"));
    const std::int32_t movedOrder = moved->GetOrderNo();
    const std::int32_t nextOrder = next->GetOrderNo();
    Press("btnMoveDown");
    EXPECT_EQ(moved->GetOrderNo(), nextOrder);
    EXPECT_EQ(next->GetOrderNo(), movedOrder);
    // The chart was built again: the sub-plan's rows come before the moved work.
    EXPECT_EQ(NameAt(1), QStringLiteral("基础工程"));
    // "基础防水" is the last child row of the sub-plan, so the moved work stands below the whole group
    // and not directly below its parent row.
    EXPECT_EQ(NameAt(RowOf(QStringLiteral("基础防水")) + 1), QStringLiteral("土方开挖"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(GanttOutlineInTheProgram, TheOutlineButtonsMoveTheSelectedRows)
{
    Click(InNameCell(QStringLiteral("土方开挖")));
    // The links question answers Yes.
    Press("btnDownlevel");
    // Moving down a level makes the work above, "施工准备", the parent.
    EXPECT_EQ(RowNamed(QStringLiteral("土方开挖")).GetParentEdge(), WorkOf(QStringLiteral("施工准备")));
    Press("btnUplevel");
    EXPECT_EQ(RowNamed(QStringLiteral("土方开挖")).GetParentEdge(), nullptr);
    // The sub-plan came into being for this one child and goes when the child leaves it.
    EXPECT_EQ(WorkOf(QStringLiteral("施工准备"))->GetSubplan(), nullptr);
    EXPECT_EQ(NameAt(1), QStringLiteral("土方开挖"));
    Press("btnMoveup");
    EXPECT_EQ(NameAt(0), QStringLiteral("土方开挖"));
    EXPECT_EQ(NameAt(1), QStringLiteral("施工准备"));
    // One message for three buttons: only the step that has to break links asks.
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("选择的工作存在前后连接关系，继续将会断开，是否继续?"));
}

TEST_F(GanttOutlineInTheProgram, TheNumberCellOfASelectedRowDragsTheRowsAndItsBottomEdgeTheHeight)
{
    // The row must be selected first; the drag from the number cell moves the selected rows.
    Click(InNameCell(QStringLiteral("土方开挖")));
    DragOnPaintBox(InNumberCell(QStringLiteral("土方开挖")), InNumberCell(QStringLiteral("二层主体结构")));
    EXPECT_EQ(NameAt(RowOf(QStringLiteral("二层主体结构")) + 1), QStringLiteral("土方开挖"));
    // The selection follows the row to its new index.
    EXPECT_EQ(Document().GetGantt().GetSelectedRowIndexes(), std::vector<int> {RowOf(QStringLiteral("土方开挖"))});

    // The row is fetched after the drag, since a reference taken earlier could belong to the old
    // row list.
    const TGanttEdgeRow &row = RowNamed(QStringLiteral("土方开挖"));
    const double top = row.position.y;
    // Two units above the lower border is near enough for the height tool to take over from the
    // row drag.
    const TPosition2D bottomEdge(InNumberCell(QStringLiteral("土方开挖")).x, top + row.GetHeight() - 2.0);
    QTest::mouseMove(PaintBox(), OnScreen(bottomEdge));
    EXPECT_NE(dynamic_cast<CMoveGanttEdge *>(project->GetHoverTool()), nullptr);
    // The new height is the distance from the row's top to the point of release, here 45. The
    // tolerance of one unit allows for the rounding to whole pixels.
    DragOnPaintBox(bottomEdge, TPosition2D(bottomEdge.x, top + 45.0));
    EXPECT_NEAR(WorkOf(QStringLiteral("土方开挖"))->GetGanttRowHeight(), 45.0, 1.0);
    EXPECT_NEAR(RowNamed(QStringLiteral("土方开挖")).GetHeight(), 45.0, 1.0);
}
