/*
 * Sweeps a selection band over the rows of the Gantt chart and checks which rows end up selected
 * and what the band leaves on the canvas. Drag plays a whole gesture from hover to release, and
 * Selected reads the outcome from the chart, so each drag starts from the selection the last one
 * left. The second test stops in mid-gesture to repaint the canvas.
 */
#include "SampleDocument.h"

#include "foundation/LcDrawFunc.h"
#include "tools/PertCurSor.h"
#include "tools/SelectGanttCmd.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr std::int32_t Left = TPCStateCmd::LeftButton;
constexpr std::int32_t Ctrl = TPCStateCmd::Ctrl;

class GanttSelectTool : public SampleDocument
{
protected:
    void SetUp() override
    {
        Load(0);
        x = doc.GetGantt().GetOrigin().x + 20.0;
    }

    // A y a little below the top of the row.
    double RowY(int index) const
    {
        // Probes downwards one unit at a time and goes 3 further in from the first y that belongs
        // to the row: a row starting at 60 gives 63. The -1 means that no y below 2000 belongs to
        // it.
        for (double y = 0.0; y < 2000.0; y += 1.0)
            if (doc.GetGantt().GetRowIndexAtY(y) == index)
                return y + 3.0;
        return -1.0;
    }

    void Drag(int firstRow, int lastRow, std::int32_t releaseState)
    {
        const TPosition2D from(x, RowY(firstRow));
        const TPosition2D to(x + 200.0, RowY(lastRow));
        tool.OnMouseMove(&doc, 0, from, mode);
        tool.OnMouseDown(&doc, Left, from, mode);
        tool.OnMouseMove(&doc, Left, to, mode);
        // releaseState reaches the tool here and no earlier. A new selection of rows still counts
        // as Unchanged.
        EXPECT_EQ(tool.OnMouseUp(&doc, releaseState, to, mode), TToolResult::Unchanged);
        EXPECT_TRUE(tool.IsIdle());
        EXPECT_EQ(tool.GetClickCount(), 0);
    }

    std::vector<int> Selected() const { return doc.GetGantt().GetSelectedRowIndexes(); }

    TSelectGanttCmd tool;
    double x = 0.0;
};

} // namespace

TEST_F(GanttSelectTool, CtrlAtTheReleaseAddsTheRowsAndWithoutItTheyReplaceTheSelection)
{
    ASSERT_GT(doc.GetGantt().rows.GetCount(), 6);
    Drag(1, 3, Left);
    EXPECT_EQ(Selected(), (std::vector<int> {1, 2, 3}));
    Drag(5, 6, Left | Ctrl);
    EXPECT_EQ(Selected(), (std::vector<int> {1, 2, 3, 5, 6}));
    // Row 1 is already selected and stays so: the rows replace the selection and do not toggle.
    Drag(0, 1, Left);
    EXPECT_EQ(Selected(), (std::vector<int> {0, 1}));
    EXPECT_EQ(TPertCurSor::GetScreenCursor(), 0);
}

TEST_F(GanttSelectTool, AfterARepaintOnlyTheNewBandIsDrawn)
{
    const TPosition2D from(x, RowY(1));
    const TPosition2D last(x + 150, RowY(3));
    tool.OnMouseDown(&doc, Left, from, mode);
    tool.OnMouseMove(&doc, Left, TPosition2D(x + 100, RowY(2)), mode);
    canvas.setBrush(TCanvasBrush());
    canvas.fillRect({0, 0, 1600, 900});
    QImage expected = Picture();
    ++PaintCounter;
    tool.OnMouseMove(&doc, Left, last, mode);
    {
        TPainterCanvas fresh(&expected);
        TPertDrawMode freshMode;
        freshMode.Set(&fresh, 0, 100.0, 100.0);
        DrawZoomedFocusRect(from, last, freshMode);
        fresh.finish();
    }
    EXPECT_EQ(Picture(), expected);
}
