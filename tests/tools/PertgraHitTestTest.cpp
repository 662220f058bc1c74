/*
 * Checks what the document reports under a given point in its different views: row lines, hit
 * tokens, works, name labels and the document itself. Each test loads a sample document in a
 * numbered view and then asks about points. Some points are fixed coordinates of the sample's
 * drawing, so they hold only for that sample and its layout. Others are searched for first, where
 * the position is not known beforehand.
 */
#include "SampleDocument.h"

#include "network/Edge.h"
#include "network/Vertex.h"
#include "tools/PertCurSor.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

class DocumentHits : public SampleDocument
{
protected:
    double RowY(int row) const { return doc.GetTopOrigin() + row * doc.GetRowHeight(); }

    // The first point of a coarse grid over the view where the box test answers.
    std::optional<TPosition2D> FindSingleCodeBox() const
    {
        // The step of 5 only has to be finer than a box. If no box answers in the whole area, the
        // result is empty and the caller must check for that.
        for (double y = 0.0; y < 900.0; y += 5.0)
            for (double x = 0.0; x < 1600.0; x += 5.0)
                if (doc.GetAovPert().FindVertexAtPoint(TPosition2D(x, y)))
                    return TPosition2D(x, y);
        return std::nullopt;
    }
};

} // namespace

TEST_F(DocumentHits, ARowLineIsNearOnlyCloserThanTheTolerance)
{
    Load(5);
    const double top = doc.GetTopOrigin();
    const double row = doc.GetRowHeight();
    struct Case
    {
        double y;
        bool near;
    };
    // The tolerance itself is excluded: 5.9 away from a line is near, 6.0 is not. The same holds
    // on both sides and for later lines.
    const Case cases[] = {
        {top - 6.5, false},
        {top - 6.0, false},
        {top - 5.9, true},
        {top + 5.9, true},
        {top + 6.0, false},
        {top + row - 5.9, true},
        {top + row - 6.0, false},
        {top + 2 * row, true},
        {top + row / 2, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.y - top);
        EXPECT_EQ(doc.IsNearRowLine(c.y, 6.0), c.near);
    }
}

TEST_F(DocumentHits, HitTokensComeInTheirOrder)
{
    Load(5);
    // A band whose divider lies on the first row line beats the node on it.
    Tfenzu band;
    // The height is the distance from the origin to the first row line, which puts the lower edge
    // of the band exactly on that line.
    band.height = RowY(0) - doc.GetOrigin().y;
    doc.InsertBand(0, band);
    doc.SetBandColumnWidth(60.0);
    // Read after the band and its column width are set, so the points below follow the layout that
    // includes them.
    const TPosition2D origin = doc.GetOrigin();
    struct Case
    {
        TPosition2D point;
        const char *token;
    };
    const Case cases[] = {
        {{78.9, RowY(0)}, "fenzuline"},
        {{origin.x + 30.0, RowY(0) - 40.0}, "fenzu"},
        {{106.1, RowY(3)}, "node"},
        {{130.0, RowY(4) + 3.0}, "f"},
        {{147.0, RowY(4) - 3.0}, "m"},
        {{165.0, RowY(4)}, "b"},
        // On the vertical part of the arrow, far from any row line.
        {{119.7, RowY(3) + 20.0}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.token);
        EXPECT_EQ(doc.GetHitToken(c.point), c.token);
    }
    EXPECT_EQ(doc.GetWorkAtPoint(TPosition2D(119.7, RowY(3) + 20.0)), nullptr);
    // The same strict limit as for row lines: 6.0 below the work misses it, 5.9 hits it.
    EXPECT_EQ(doc.GetWorkAtPoint(TPosition2D(147.0, RowY(4) + 6.0)), nullptr);
    EXPECT_NE(doc.GetWorkAtPoint(TPosition2D(147.0, RowY(4) + 5.9)), nullptr);
}

TEST_F(DocumentHits, TheGanttViewHasNoTokensAndTheSingleCodeViewOnlyBoxes)
{
    Load(0);
    for (double y = 0.0; y < 900.0; y += 37.0)
        EXPECT_EQ(doc.GetHitToken(TPosition2D(300.0, y)), "");

    Load(4);
    const std::optional<TPosition2D> box = FindSingleCodeBox();
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(doc.GetHitToken(*box), "AovNode");
    EXPECT_EQ(doc.SetHitCursor(*box), "AovNode");
    // Asking for the hit cursor returns the token and also sets the shared screen cursor, here to
    // the pointing hand.
    EXPECT_EQ(TPertCurSor::GetScreenCursor(), TPertCurSor::StandardNumber(Qt::PointingHandCursor));
    EXPECT_NE(doc.GetWorkAtPoint(*box), nullptr);
    EXPECT_EQ(doc.GetHitToken(TPosition2D(-50.0, -50.0)), "");
    // Unlike the network views, this view names no document even where a box is hit.
    EXPECT_EQ(doc.GetDocumentAtPoint(*box), nullptr);
}

TEST_F(DocumentHits, TheDocumentAtAPointIsThisOneInTheNetworks)
{
    for (const int view : {1, 2, 5}) {
        Load(view);
        EXPECT_EQ(doc.GetDocumentAtPoint(TPosition2D(300.0, 300.0)), &doc);
    }
}

TEST_F(DocumentHits, NameLabelsCountOnlyForSelectedWorks)
{
    Load(5);
    std::vector<Tedge *> works;
    doc.CollectEdges(works);
    Tedge *labelled = nullptr;
    TPosition2D onLabel;
    // Any work whose label answers somewhere near its line.
    for (Tedge *work : works) {
        TPosition2D p2, p3, p4, p5;
        work->GetLinePoints(p2, p3, p4, p5);
        // Tries the middle of the line between p3 and p4, from 30 units above to 30 below, and
        // stops at the first point where the label answers.
        for (double dy = -30.0; dy <= 30.0 && !labelled; dy += 1.0)
            if (work->HitTestNameLabelCode(TPosition2D((p3.x + p4.x) / 2, p3.y + dy), doc) == 43) {
                labelled = work;
                onLabel = TPosition2D((p3.x + p4.x) / 2, p3.y + dy);
            }
        if (labelled)
            break;
    }
    ASSERT_NE(labelled, nullptr);
    int code = 0;
    // Nothing is selected yet, so the label does not count. The code is overwritten with -1 and
    // does not keep the 0 it came in with.
    EXPECT_EQ(doc.GetNameLabelWorkAtPoint(code, onLabel, mode), nullptr);
    EXPECT_EQ(code, -1);
    doc.SetNetworkSelection({labelled});
    EXPECT_EQ(doc.GetNameLabelWorkAtPoint(code, onLabel, mode), labelled);
    EXPECT_EQ(code, 43);
    doc.SetViewMode(TViewMode::Gantt);
    // The work was selected above, yet the Gantt view still finds no label and resets the code.
    EXPECT_EQ(doc.GetNameLabelWorkAtPoint(code, onLabel, mode), nullptr);
    EXPECT_EQ(code, -1);
}
