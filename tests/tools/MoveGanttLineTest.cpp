/*
 * Drags the right edges of Gantt table columns and checks the stored widths, the header, the hit
 * tolerance and the drag line. Widths are stored in millimetres while the mouse works in pixels,
 * so the fixture recomputes the edges from the stored widths at the current screen resolution. A
 * column is named by its index in the full list, hidden ones included, yet hidden ones take up no
 * width. A press close enough to an edge picks the column, moves draw feedback, and the release
 * point sets the width.
 */
#include "SampleDocument.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcNumbers.h"
#include "platform/RecordingCanvas.h"
#include "platform/SystemColors.h"
#include "render/Pertgrid.h"
#include "tools/MoveGanttLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr std::int32_t Left = TPCStateCmd::LeftButton;

// The sample's Gantt view with the column-edge tool on it.
class ColumnEdgeTool : public SampleDocument
{
protected:
    Tgantt &Chart() { return doc.GetGantt(); }

    // Gives indices into the full column list, so they can be used on it directly even when hidden
    // columns lie in between.
    std::vector<int> ShownColumns()
    {
        std::vector<int> shown;
        for (std::size_t i = 0; i < Chart().columns.size(); ++i)
            if (Chart().columns[i].shown)
                shown.push_back(int(i));
        return shown;
    }

    // Adds up the widths of the shown columns before the index, starting at the chart's left edge.
    // With column 1 hidden, column 2 starts right where column 0 ends. The widths are converted
    // one by one, as each is stored in millimetres.
    double LeftEdge(int index)
    {
        double x = Chart().GetOriginX();
        for (int i = 0; i < index; ++i)
            if (Chart().columns[std::size_t(i)].shown)
                x += MmToScreenPixels(Chart().columns[std::size_t(i)].width);
        return x;
    }

    double RightEdge(int index) { return LeftEdge(index) + MmToScreenPixels(Chart().columns[std::size_t(index)].width); }

    // A y in the table's body.
    double BodyY() { return Chart().GetBodyOrigin().y + 10.0; }

    // Press at `from`, move through `through`, release at `to`.
    TToolResult Drag(const TPosition2D &from, const TPosition2D &through, const TPosition2D &to)
    {
        tool.OnMouseMove(&doc, 0, from, mode);
        tool.OnMouseDown(&doc, Left, from, mode);
        tool.OnMouseMove(&doc, Left, through, mode);
        return tool.OnMouseUp(&doc, Left, to, mode);
    }

    // A dragged width is stored in whole millimetres: at 96 pixels per inch, 100 pixels are 26.46
    // mm and are stored as 26. The tiny addend lifts a value that floating-point error has left
    // just under a rounding step.
    double StoredWidthFor(double pixels) { return RoundToDecimals(ScreenPixelsToMm(pixels) + 1e-9, 0); }

    CMoveGanttLine tool;
};

} // namespace

TEST_F(ColumnEdgeTool, APressCloserThanTheToleranceToARightEdgeStartsTheDrag)
{
    Load(0);
    const int column = ShownColumns().at(1);
    const double edge = RightEdge(column);
    struct Case
    {
        double dx;
        double y;
        int found;
    };
    // The tolerance is the same on both sides and excludes its limit: 3.4 away still hits, 3.5
    // does not. Upwards the zone begins exactly at the chart's origin, and one pixel above it
    // nothing is found.
    const Case cases[] = {
        {0.0, BodyY(), column},
        {3.4, double(Chart().GetOriginY()), column},
        {-3.4, BodyY(), column},
        {3.5, BodyY(), -1},
        {-3.5, BodyY(), -1},
        {0.0, Chart().GetOriginY() - 1.0, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dx);
        // A new tool for each case, so no column found earlier can be mistaken for this one's. The
        // index -1 stands for no column.
        CMoveGanttLine fresh;
        fresh.OnMouseDown(&doc, Left, TPosition2D(edge + c.dx, c.y), mode);
        EXPECT_EQ(fresh.GetColumnIndex(), c.found);
    }
}

TEST_F(ColumnEdgeTool, TheReleasePointNotTheLastMoveSetsTheWidthAndTheHeaderFollows)
{
    Load(0);
    const std::vector<int> shown = ShownColumns();
    const int column = shown.at(1);
    const double edge = RightEdge(column);
    const double width = edge - LeftEdge(column);
    // The move stops at +20 and the release is at +40; the stored width has to come from the 40.
    EXPECT_EQ(Drag(TPosition2D(edge, BodyY()), TPosition2D(edge + 20.0, BodyY()), TPosition2D(edge + 40.0, BodyY())),
        TToolResult::Changed);
    EXPECT_DOUBLE_EQ(Chart().columns[std::size_t(column)].width, StoredWidthFor(width + 40.0));
    EXPECT_TRUE(tool.IsIdle());
    EXPECT_EQ(tool.GetClickCount(), 0);
    // The header cell of the next shown column starts at the new edge.
    ASSERT_GT(Chart().headerCells.size(), 2u);
    EXPECT_NEAR(Chart().headerCells[2].position.x, RightEdge(column), 1.0);
}

TEST_F(ColumnEdgeTool, HiddenColumnsAreSkippedWhileTheIndexCountsThemAll)
{
    Load(0);
    const std::vector<int> shown = ShownColumns();
    // With the second shown column hidden, the third one directly follows the first, but its index
    // in the list does not change.
    Chart().columns[std::size_t(shown.at(1))].shown = false;
    const int column = shown.at(2);
    const double left = Chart().GetOriginX() + MmToScreenPixels(Chart().columns[std::size_t(shown.at(0))].width);
    // Checks the helper against the sum done by hand, since the expected width below is measured
    // from this left edge.
    ASSERT_DOUBLE_EQ(LeftEdge(column), left);
    const double edge = RightEdge(column);
    EXPECT_EQ(Drag(TPosition2D(edge, BodyY()), TPosition2D(edge, BodyY()), TPosition2D(edge + 30.0, BodyY())),
        TToolResult::Changed);
    EXPECT_DOUBLE_EQ(Chart().columns[std::size_t(column)].width, StoredWidthFor(edge + 30.0 - left));
}

TEST_F(ColumnEdgeTool, AReleaseLeftOfTheColumnKeepsAGrabbableMinimumAtEveryResolution)
{
    for (const int pixelsPerInch : {96, 120, 144}) {
        SCOPED_TRACE(pixelsPerInch);
        // Set before the load, so that the chart is laid out at this resolution; it ends with the
        // loop pass.
        const dpi::ScopedScreenDpi screen(pixelsPerInch);
        Load(0);
        const int column = ShownColumns().at(1);
        const double left = LeftEdge(column);
        const double edge = RightEdge(column);
        CMoveGanttLine fresh;
        fresh.OnMouseDown(&doc, Left, TPosition2D(edge, BodyY()), mode);
        EXPECT_EQ(fresh.OnMouseUp(&doc, Left, TPosition2D(left - 50.0, BodyY()), mode), TToolResult::Changed);
        // The release lies 50 pixels left of the column, which would make the width negative, so 1
        // mm is stored instead. At 96 pixels per inch that is 3.78 pixels, more than the 3.5
        // tolerance, so a press on this edge does not also hit the previous column's edge.
        EXPECT_DOUBLE_EQ(Chart().columns[std::size_t(column)].width, 1.0);
        CMoveGanttLine again;
        again.OnMouseDown(&doc, Left, TPosition2D(RightEdge(column), BodyY()), mode);
        EXPECT_EQ(again.GetColumnIndex(), column);
    }
}

TEST_F(ColumnEdgeTool, NothingChangesWithoutAnEdgeADoubleClickOrTheLeftButton)
{
    Load(0);
    const int column = ShownColumns().at(1);
    const double edge = RightEdge(column);
    // Compared once at the end, so it covers all of the gestures in this test.
    const double width = Chart().columns[std::size_t(column)].width;
    // Away from every edge.
    EXPECT_EQ(
        Drag(TPosition2D(edge + 10.0, BodyY()), TPosition2D(edge + 20.0, BodyY()), TPosition2D(edge + 40.0, BodyY())),
        TToolResult::Unchanged);
    // A double click.
    tool.OnMouseDown(&doc, Left, TPosition2D(edge, BodyY()), mode);
    EXPECT_EQ(tool.OnDblClick(&doc, mode), TToolResult::Unchanged);
    // A second press before the release ends the gesture.
    tool.OnMouseDown(&doc, Left, TPosition2D(edge, BodyY()), mode);
    EXPECT_EQ(tool.OnMouseUp(&doc, Left, TPosition2D(edge + 40.0, BodyY()), mode), TToolResult::Unchanged);
    // A release without the left button.
    CMoveGanttLine other;
    // A separate tool, so the presses left over from the steps above cannot affect this one.
    other.OnMouseDown(&doc, Left, TPosition2D(edge, BodyY()), mode);
    EXPECT_EQ(other.OnMouseUp(&doc, 0, TPosition2D(edge + 40.0, BodyY()), mode), TToolResult::Unchanged);
    EXPECT_EQ(other.GetClickCount(), 0);
    EXPECT_DOUBLE_EQ(Chart().columns[std::size_t(column)].width, width);
}

TEST_F(ColumnEdgeTool, TheDragLineIsAThickXorLineOverTheChartHeightAtTheZoom)
{
    Load(0);
    TRecordingCanvas recorder;
    TPertDrawMode zoomed;
    // The mode scales x to 200 percent and y to 50 percent: x 100 is drawn at 200, and the y
    // values are halved.
    zoomed.Set(&recorder, 0, 200.0, 50.0);
    CMoveGanttLine::DrawEdgeLine(doc, TPosition2D(100.0, 0.0), zoomed);
    const auto lines = recorder.recordsOf(QStringLiteral("lineTo"));
    ASSERT_EQ(lines.size(), 1u);
    const double top = Chart().GetOrigin().y;
    // The line runs from the chart's top over the height of the time scale and on to the bottom of
    // the drawing.
    const double bottom = top + doc.GetGanttGrid()->GetTopScaleHeight() + doc.GetDrawingBottom();
    EXPECT_EQ(lines[0].args, (std::vector<int> {200, int(top * 0.5), 200, int(bottom * 0.5)}));
    // Xor makes the line its own eraser: drawn a second time at the same place, it restores the
    // pixels under it.
    EXPECT_EQ(lines[0].pen.mode, TPenMode::Xor);
    EXPECT_EQ(lines[0].pen.width, 3);
    EXPECT_EQ(lines[0].pen.color, colors::DkShadow3D);
    EXPECT_EQ(lines[0].brush.style, 1);
}

TEST_F(ColumnEdgeTool, TheFeedbackFollowsThePointerAndErasesItself)
{
    Load(0);
    const QImage before = Picture();
    const int column = ShownColumns().at(1);
    const double edge = RightEdge(column);
    tool.OnMouseMove(&doc, 0, TPosition2D(edge, BodyY()), mode);
    tool.OnMouseDown(&doc, Left, TPosition2D(edge, BodyY()), mode);
    // The first move marks where the edge was and where it goes; the second takes
    // the line from the first place to the next.
    tool.OnMouseMove(&doc, Left, TPosition2D(edge + 30.0, BodyY()), mode);
    tool.OnMouseMove(&doc, Left, TPosition2D(edge + 60.0, BodyY()), mode);
    const QImage during = Picture();
    const int y = int(BodyY());
    // The line must stand at +60, and the pixel at +30, where the first move had drawn it, must be
    // back to its earlier value.
    EXPECT_NE(during.pixel(int(edge + 60.0), y), before.pixel(int(edge + 60.0), y));
    EXPECT_EQ(during.pixel(int(edge + 30.0), y), before.pixel(int(edge + 30.0), y));
}
