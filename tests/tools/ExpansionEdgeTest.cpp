/*
 * Drives the expansion tool with simulated mouse events and checks both its answer and the effect
 * on the work and on the chart's row count. A click is a move, a press and a release; the press
 * does the toggling, and its result is what the helper hands back.
 */
#include "GanttOutlineFixture.h"

#include "tools/ExpansionEdge.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int32_t Left = TPCStateCmd::LeftButton;

class ExpandTool : public GanttOutlineFixture
{
protected:
    TToolResult Click(CExpansionEdge &tool, const TPosition2D &at)
    {
        tool.OnMouseMove(&doc, 0, at, mode);
        const TToolResult result = tool.OnMouseDown(&doc, Left, at, mode);
        EXPECT_EQ(tool.OnMouseUp(&doc, Left, at, mode), TToolResult::Unchanged);
        return result;
    }
};

} // namespace

TEST_F(ExpandTool, APressFoldsAndUnfoldsTheChildRows)
{
    Tedge *work = WorkOf(QStringLiteral("屋面工程"));
    const int rows = Rows().GetCount();
    CExpansionEdge tool(work);
    const TPosition2D at(
        Chart().GetOriginX() + 60.0, Rows().GetRow(RowOf(QStringLiteral("屋面工程")))->position.y + 5.0);
    struct Step
    {
        std::int32_t before;
        std::int32_t after;
        int rows;
    };
    // The rows of the three children go when the work is folded, hence rows - 3. The steps share
    // one tool, and a start value of 7, neither 0 nor 1, ends at 1.
    for (const Step step : {Step {1, 0, rows - 3}, Step {0, 1, rows}, Step {7, 1, rows}}) {
        SCOPED_TRACE(step.before);
        work->AssignExpanded(step.before);
        EXPECT_EQ(Click(tool, at), TToolResult::Changed);
        EXPECT_EQ(work->GetExpanded(), step.after);
        EXPECT_EQ(Rows().GetCount(), step.rows);
    }
}

TEST_F(ExpandTool, OfADoubleClickOnlyTheFirstPressToggles)
{
    Tedge *work = WorkOf(QStringLiteral("基础工程"));
    CExpansionEdge tool(work);
    const TPosition2D at(Chart().GetOriginX() + 60.0, 200.0);
    EXPECT_EQ(Click(tool, at), TToolResult::Changed);
    EXPECT_EQ(tool.OnDblClick(&doc, mode), TToolResult::Unchanged);
    // After a double click the tool ignores the next press, so the work stays folded at 0 instead
    // of going back to 1.
    EXPECT_EQ(Click(tool, at), TToolResult::Unchanged);
    EXPECT_EQ(work->GetExpanded(), 0);
    // The next single click toggles again.
    EXPECT_EQ(Click(tool, at), TToolResult::Changed);
    EXPECT_EQ(work->GetExpanded(), 1);
}

TEST_F(ExpandTool, WithoutAWorkAPressDoesNothing)
{
    CExpansionEdge tool(nullptr);
    const int rows = Rows().GetCount();
    EXPECT_EQ(Click(tool, TPosition2D(100.0, 200.0)), TToolResult::Unchanged);
    EXPECT_EQ(Rows().GetCount(), rows);
}
