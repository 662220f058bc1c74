/*
 * Checks the relation lines drawn between the bars of a Gantt chart: their path, arrowhead, pen
 * colour, the box used to pick cache tiles, and the switch that hides them. Link gives a row a
 * single link, the view draws it, and the recording canvas returns the line and polygon calls to
 * be compared with the boxes from Bar. Expected coordinates are cut to whole pixels with int, as
 * the canvas records integer arguments.
 */
#include "gantt/Gantt.h"

#include "gantt/GanttChartFixture.h"
#include "network/Pertgra.h"
#include "render/CacheMeta.h"

#include <gtest/gtest.h>

namespace {

class GanttLinks : public GanttChart
{
protected:
    // Left origin aligned to the scale's start, in millimetres. The link calls take it in this
    // unit, while Bar has to convert it to pixels first.
    double X0Mm() const { return net.doc.AlignToScaleStart(net.doc.GetLeftOriginMm()); }

    // The planned bar box of a work in a row.
    void Bar(const Tedge &work, int row, TPosition2D &a, TPosition2D &b) const
    {
        const TGanttBarServices &services = net.doc;
        const TGanttEdgeRow &r = *net.doc.GetGantt().rows.GetRow(row);
        work.GetGanttBarRect(services, r, MmToScreenPixels(X0Mm()), r.GetSegmentSide(&work), mode, a, b);
    }

    // Replaces the links of the from row with this one, so a test may call it repeatedly without
    // lines adding up.
    void Link(int fromRow, int toRow, bool critical = false)
    {
        TGanttEdgeRow *from = view().rows.GetRow(fromRow);
        TGanttEdgeRow *to = view().rows.GetRow(toRow);
        from->SetLinks({TGanttlogPos {from->work, to->work, to, critical}});
    }
};

} // namespace

TEST_F(GanttLinks, LinksLeaveTheBarEndAndTurnOntoTheSuccessor)
{
    // Row 0 ends where row 1 starts; row 2 starts two days after row 0 ends.
    struct Case
    {
        const char *name;
        int from, to;
        // 0 the successor's top, 1 its bottom, 2 the row's middle.
        int endsOn;
        bool turnsAtFour;
    };
    // The line turns down at the successor's start only if that lies more than 4 pixels past the
    // bar's end. If both share an x, as with rows 0 and 1, the corner moves to the bar's end plus
    // 4.
    const Case cases[] = {
        {"later start", 0, 2, 0, false},
        {"start at the end", 0, 1, 0, true},
        {"successor higher", 2, 0, 1, true},
        {"same row", 1, 1, 2, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Link(c.from, c.to);
        const TGanttEdgeRow &row = *view().rows.GetRow(c.from);
        const double ym = view().GetLinkStartY(doc(), row, X0Mm(), mode);
        TPosition2D a, b, s, d;
        Bar(*row.work, c.from, a, b);
        Bar(*view().rows.GetRow(c.to)->work, c.to, s, d);
        EXPECT_DOUBLE_EQ(ym, (a.y + b.y) / 2);

        // Drops the records of the previous case, as the counts below expect a single link.
        canvas.clear();
        view().DrawRowLinks(row, X0Mm(), doc(), mode);
        const auto lines = canvas.recordsOf(QStringLiteral("lineTo"));
        ASSERT_EQ(lines.size(), 2u);
        const double corner = c.turnsAtFour ? b.x + 4.0 : s.x;
        if (!c.turnsAtFour) {
            EXPECT_GT(s.x, b.x + 4.0);
        }
        // In the same row the line ends at its own starting height, so the second stroke has no
        // length and the corner is the end.
        const double endY = c.endsOn == 0 ? s.y : c.endsOn == 1 ? d.y : ym;
        EXPECT_EQ(lines[0].args, (std::vector<int> {int(b.x), int(ym), int(corner), int(ym)}));
        EXPECT_EQ(lines[1].args, (std::vector<int> {int(corner), int(ym), int(corner), int(endY)}));
        // The arrowhead's tip sits on the end.
        const auto head = canvas.recordsOf(QStringLiteral("polygon"));
        ASSERT_EQ(head.size(), 1u);
        EXPECT_EQ(head[0].args[0], int(corner));
        EXPECT_EQ(head[0].args[1], int(endY));
        // The second polygon point shows the direction: y grows downwards, so a point below the
        // tip means that the arrow points up at the successor's bottom. In the same row the point
        // lies left of the tip and the arrow points right.
        if (c.endsOn == 1) {
            EXPECT_GT(head[0].args[3], int(endY));
        }
        if (c.endsOn == 2) {
            EXPECT_LT(head[0].args[2], int(corner));
        }
    }
}

TEST_F(GanttLinks, PenTakesTheCriticalOrOrdinaryBarColourOfTheLevelForTheOutput)
{
    TGanttSet settings = view().settings;
    settings.RowStyles.resize(1);
    // Bar style 0 holds the critical colours and style 1 the ordinary ones. All four values
    // differ, so a mix-up of style or output shows.
    settings.RowStyles[0].barStyles[0].screenColor = 0x0000FF;
    settings.RowStyles[0].barStyles[0].printColor = 0x000080;
    settings.RowStyles[0].barStyles[1].screenColor = 0x00FF00;
    settings.RowStyles[0].barStyles[1].printColor = 0x008000;
    view().settings.Assign(settings);
    struct Case
    {
        bool critical;
        int kind;
        std::int32_t color;
    };
    // Kind 0 takes the screen colour, kinds 6 and 9 the print colour.
    for (const Case &c :
        {Case {true, 0, 0x0000FF}, Case {false, 0, 0x00FF00}, Case {true, 6, 0x000080}, Case {false, 9, 0x008000}}) {
        SCOPED_TRACE(c.kind);
        Link(0, 2, c.critical);
        mode.kind = c.kind;
        canvas.clear();
        // Colour, style and mode are all set to something the links must not use, so the drawing
        // has to set each of them itself.
        canvas.setPen(TCanvasPen {0x123456, 1, 2, TPenMode::Xor, false});
        view().DrawRowLinks(*view().rows.GetRow(0), X0Mm(), doc(), mode);
        const auto lines = canvas.recordsOf(QStringLiteral("lineTo"));
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0].pen.color, c.color);
        EXPECT_EQ(lines[0].pen.style, 0);
        EXPECT_EQ(lines[0].pen.mode, TPenMode::Copy);
    }
}

TEST_F(GanttLinks, TheTileBoxCoversTheWholeRunAndTheArrowhead)
{
    Link(0, 2);
    const TGanttEdgeRow &row = *view().rows.GetRow(0);
    TPosition2D a, b, s, d;
    Bar(*row.work, 0, a, b);
    Bar(*works[2], 2, s, d);
    // The run must be longer than one 8 pixel tile, or there would be no far tile to look for.
    ASSERT_GT(s.x - b.x, 8.0);
    const TIntRect box = view().GetRowLinksRect(row, X0Mm(), doc(), mode);
    EXPECT_LE(box.left, int(b.x));
    // Strictly greater, because the arrowhead reaches past the line at s.x.
    EXPECT_GT(box.right, int(s.x));
    EXPECT_GE(box.bottom, int(s.y));

    // Column tiles 8 px wide from the run's start: the far ones get the link too.
    TGanttMeta cache;
    const int left = int(b.x);
    cache.BuildTiles(0, 100, 100, 8, 1000, 2000, 1000);
    cache.OpenCanvases(100, 100);
    // Tiles are picked by the box alone, so a box that covered just the start of the run would
    // leave the far columns without the link.
    const std::vector<TCacheMeta *> tiles = cache.GetLayer(5).GetTilesInRect(box.left, box.top, box.right, box.bottom);
    bool far = false;
    for (const TCacheMeta *tile : tiles)
        far = far || tile->GetCellRect().left > left + 8;
    EXPECT_TRUE(far);
    cache.CloseCanvases();
}

TEST_F(GanttLinks, RelationLinesSwitchedOffLeaveTheLinkLayerEmpty)
{
    Link(0, 2);
    // The pass with 1 proves that this setup does draw a link, so the empty layer at 0 is due to
    // the switch.
    for (const int shown : {1, 0}) {
        SCOPED_TRACE(shown);
        doc().SetRelationLinesShown(shown);
        TRecordingCanvas layer;
        TPertDrawMode tile;
        tile.Set(&layer, 0, 100, 100);
        // Wide enough that clipping is not what keeps the layer empty.
        tile.SetClipRect(-1000, -1000, 4000, 4000);
        TCacheMetaList links;
        links.SetSingleTile(&tile, 100, 100);
        view().DrawLinks(view().rows, doc(), links);
        EXPECT_EQ(layer.records().empty(), shown == 0);
    }
}
