#include "SampleDocument.h"

#include "network/Vertex.h"
#include "tools/Movefenzu.h"
#include "tools/PertCurSor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr std::int32_t Left = TPCStateCmd::LeftButton;
constexpr double X = 300.0;

// The sample's time-scaled network with one band whose lower edge lies on a row line.
class BandDividerTool : public SampleDocument
{
protected:
    void LoadWithBandTo(int row)
    {
        Load(5);
        Tfenzu band;
        band.height = RowLine(row) - BandTop();
        doc.InsertBand(0, band);
        ASSERT_EQ(doc.GetBandDividerAtPoint(TPosition2D(X, Divider())), 0);
    }

    double RowLine(double row) const { return doc.GetTopOrigin() + doc.GetRowHeight() * row; }
    double BandTop() const { return doc.GetOrigin().y; }
    double Divider() const { return BandTop() + doc.GetBand(0).GetHeight(); }

    // Press on the divider, move to the drop and release at `release`.
    TToolResult DragTo(double dropY, std::int32_t releaseState = Left, double releaseY = -1.0)
    {
        const TPosition2D grab(X, Divider());
        tool.OnMouseMove(&doc, 0, grab, mode);
        tool.OnMouseDown(&doc, Left, grab, mode);
        tool.OnMouseMove(&doc, Left, TPosition2D(X, dropY), mode);
        return tool.OnMouseUp(&doc, releaseState, TPosition2D(X, releaseY < 0.0 ? dropY : releaseY), mode);
    }

    const Tvertex *NodeInRow(int row) const
    {
        for (const auto &node : doc.GetVertices())
            if (node->GetRow() == row)
                return node.get();
        return nullptr;
    }

    CMovefenzu tool;
};

} // namespace

TEST_F(BandDividerTool, AnEmptyRowAtTheDividerGoesAndAnEmptyRowOpensAtTheDrop)
{
    Load(5);
    const Tvertex *next = NodeInRow(2);
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(doc.IsRowOccupied(1, nullptr));
    // Row 1 is made empty, its contents going to row 2 and row 2's to 3.
    doc.InsertRows(1, 1);
    ASSERT_FALSE(doc.IsRowOccupied(1, nullptr));
    Tfenzu band;
    band.height = RowLine(1) - BandTop();
    doc.InsertBand(0, band);
    // Dropped in the middle of row 2, the edge goes to row 3's line; taking out the
    // empty row 1 makes that row 2, which is occupied and makes way.
    EXPECT_EQ(DragTo(RowLine(2.5)), TToolResult::Changed);
    EXPECT_FALSE(doc.IsRowOccupied(2, nullptr));
    EXPECT_EQ(next->GetRow(), 3);
    EXPECT_DOUBLE_EQ(Divider(), RowLine(2));
    EXPECT_TRUE(tool.IsIdle());
    EXPECT_EQ(tool.GetClickCount(), 0);
}

TEST_F(BandDividerTool, TheLastMoveNotTheReleaseIsTheDrop)
{
    LoadWithBandTo(3);
    const int rows = doc.GetMaxRow();
    EXPECT_EQ(DragTo(RowLine(4.2), Left, RowLine(8.0)), TToolResult::Changed);
    // The divider's row was occupied, so nothing was taken out; row 5's line is the
    // next boundary below the drop, and its row makes way when occupied.
    EXPECT_DOUBLE_EQ(Divider(), RowLine(5));
    EXPECT_GE(doc.GetMaxRow(), rows);
}

TEST_F(BandDividerTool, ADropAboveTheBandsTopKeepsItsHeightButCountsAsAChange)
{
    LoadWithBandTo(2);
    // A second band from row 2 to an occupied row, whose divider is dragged above
    // its top; no row at the divider is taken out.
    int end = 4;
    while (!doc.IsRowOccupied(end, nullptr) && end < 20)
        ++end;
    ASSERT_TRUE(doc.IsRowOccupied(end, nullptr));
    Tfenzu second;
    second.height = RowLine(end) - RowLine(2);
    doc.InsertBand(1, second);
    const TPosition2D grab(X, RowLine(end));
    ASSERT_EQ(doc.GetBandDividerAtPoint(grab), 1);
    tool.OnMouseMove(&doc, 0, grab, mode);
    tool.OnMouseDown(&doc, Left, grab, mode);
    tool.OnMouseMove(&doc, Left, TPosition2D(X, RowLine(0.5)), mode);
    EXPECT_EQ(tool.OnMouseUp(&doc, Left, TPosition2D(X, RowLine(0.5)), mode), TToolResult::Changed);
    EXPECT_DOUBLE_EQ(doc.GetBand(1).GetHeight(), second.height);
}

TEST_F(BandDividerTool, ADropBelowThePageOrAReleaseOfAnotherButtonChangesNothing)
{
    LoadWithBandTo(3);
    const double height = doc.GetBand(0).GetHeight();
    EXPECT_EQ(DragTo(doc.GetPageBottom() + 10.0), TToolResult::Unchanged);
    EXPECT_DOUBLE_EQ(doc.GetBand(0).GetHeight(), height);

    CMovefenzu other;
    other.OnMouseDown(&doc, Left, TPosition2D(X, Divider()), mode);
    other.OnMouseMove(&doc, Left, TPosition2D(X, RowLine(6)), mode);
    EXPECT_EQ(other.OnMouseUp(&doc, 0, TPosition2D(X, RowLine(6)), mode), TToolResult::Unchanged);
    EXPECT_EQ(other.GetClickCount(), 0);
    EXPECT_TRUE(other.IsIdle());
    EXPECT_DOUBLE_EQ(doc.GetBand(0).GetHeight(), height);
    // A second press before the release: the release waits for the gesture to end.
    other.OnMouseDown(&doc, Left, TPosition2D(X, Divider()), mode);
    other.OnMouseDown(&doc, Left, TPosition2D(X, Divider()), mode);
    EXPECT_EQ(other.OnMouseUp(&doc, Left, TPosition2D(X, RowLine(6)), mode), TToolResult::Unchanged);
    EXPECT_EQ(other.GetClickCount(), 2);
}

TEST_F(BandDividerTool, HoverShowsTheSplitCursorOnTheLineAndTheDragAnAquaXorLine)
{
    LoadWithBandTo(3);
    tool.OnMouseMove(&doc, 0, TPosition2D(X, Divider()), mode);
    EXPECT_EQ(TPertCurSor::GetScreenCursor(), TPertCurSor::StandardNumber(Qt::SplitVCursor));
    const QImage before = Picture();
    tool.OnMouseDown(&doc, Left, TPosition2D(X, Divider()), mode);
    tool.OnMouseMove(&doc, Left, TPosition2D(X, RowLine(6)), mode);
    tool.OnMouseMove(&doc, Left, TPosition2D(X, RowLine(7)), mode);
    const QImage during = Picture();
    const int x = int(doc.GetOrigin().x) + 5;
    EXPECT_EQ(during.pixel(x, int(RowLine(6))), before.pixel(x, int(RowLine(6))));
    EXPECT_NE(during.pixel(x, int(RowLine(7))), before.pixel(x, int(RowLine(7))));
    {
        // Leaving the tool restores the arrow.
        CMovefenzu gone;
        gone.OnMouseMove(&doc, 0, TPosition2D(X, Divider()), mode);
    }
    EXPECT_EQ(TPertCurSor::GetScreenCursor(), TPertCurSor::StandardNumber(Qt::ArrowCursor));
}
