/*
 * Checks which part of a drawn work a screen point falls on: the arrow line, a milestone box, the
 * legs to the nodes or the name label. The tests place nodes, set the work's row, update its
 * geometry and then probe points just inside and just outside each boundary. Lines and milestones
 * answer with a letter, legs with a word and labels with a number.
 */
#include "EdgeDrawFixture.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"

#include <gtest/gtest.h>

namespace {

using namespace edgedraw;

class HitTest : public EdgeDraw
{
protected:
    // A work on row 2 (y 100) from a node at x1 to one at x2, both on that row.
    Tedge *line(double x1, double x2, const QString &kind = QString())
    {
        Tedge *edge = net.work(placed(x1, 2, 10), placed(x2, 2, 10), 10, 0);
        edge->GetWorkData()->kindText = kind;
        edge->SetRow(2);
        // Comes last because the geometry is worked out from the kind and row set above.
        edge->UpdateGeometry(doc, 0.0);
        return edge;
    }
};

TEST_F(HitTest, ArrowAnswersWhichThirdOfItsLine)
{
    Tedge *edge = line(100, 160);
    // The line is 60 pixels long, so a third is 20: 119 is still 'f', 120 and 140 are both 'm',
    // and 141 is 'b'. Both ends belong to the line, and 100.9 counts as 100.
    const std::pair<double, char> along[]
        = {{119, 'f'}, {120, 'm'}, {140, 'm'}, {141, 'b'}, {160, 'b'}, {161, 'n'}, {99, 'n'}, {100.9, 'f'}};
    for (const auto &[x, expected] : along)
        EXPECT_EQ(edge->HitTestArrow({x, 100}, doc), expected) << x;
    // Truncated first: 94.5 is 6 pixels away and misses, 95 is 5 away.
    EXPECT_EQ(edge->HitTestArrow({105, 94.5}, doc), 'n');
    EXPECT_EQ(edge->HitTestArrow({105, 95.0}, doc), 'f');
    // Below the line truncation works in the point's favour: 105.9 becomes 105, 5 pixels away. The
    // reach is therefore almost a pixel longer below than above.
    EXPECT_EQ(edge->HitTestArrow({105, 105.9}, doc), 'f');
    EXPECT_EQ(edge->HitTestArrow({105, 106}, doc), 'n');

    // Two pixels leave no room for thirds, so the whole line, ends included, answers 'm'.
    Tedge *shortLine = line(300, 302);
    for (double x : {300.0, 301.0, 302.0})
        EXPECT_EQ(shortLine->HitTestArrow({x, 100}, doc), 'm') << x;
}

TEST_F(HitTest, DummyOfNoLengthIsWidenedByTheLegOffset)
{
    Tedge *edge = net.work(placed(200, 1, 10), placed(200, 3, 10), 10, 0);
    edge->GetWorkData()->kindText = Dummy;
    edge->SetRow(2);
    edge->UpdateGeometry(doc, 0.0);
    // Both nodes stand at x 200, so the line has no length of its own; one pixel to each side
    // still hits, and always as the middle.
    const std::pair<double, char> along[] = {{198, 'n'}, {199, 'm'}, {200, 'm'}, {201, 'm'}, {202, 'n'}};
    for (const auto &[x, expected] : along)
        EXPECT_EQ(edge->HitTestArrow({x, 100}, doc), expected) << x;
}

TEST_F(HitTest, MilestoneIsPickedOnItsBoxAndAtItsLowerLeftThird)
{
    Tedge *edge = line(100, 300, Milestone);
    TPosition2D smaller;
    TPosition2D larger;
    QStringList lines;
    edge->GetMilestoneBox(smaller, larger, lines, 0.0, doc.settings, doc.metrics);
    // The box comes in millimetres. Converting and truncating it here gives whole pixel edges, so
    // that a step of one pixel crosses them.
    const int left = TruncToPixel(MmToScreenPixels(smaller.x));
    const int top = TruncToPixel(MmToScreenPixels(smaller.y));
    const int right = TruncToPixel(MmToScreenPixels(larger.x));
    const int bottom = TruncToPixel(MmToScreenPixels(larger.y));
    // Beyond 6 pixels a third is wider than 2, which puts left + 1 inside the first third and
    // right - 1 outside it.
    ASSERT_GT(right - left, 6);
    const struct
    {
        int x;
        int y;
        char expected;
    } points[] = {
        {left + 1, bottom - 2, 'f'},
        {left, bottom - 2, 'm'}, // the left edge is no part of the first third
        {right - 1, top, 'm'},
        {right, bottom, 'm'},
        {right + 1, bottom, 'n'},
        {left + 1, top - 1, 'n'},
    };
    for (const auto &p : points)
        EXPECT_EQ(edge->HitTestMilestone(p.x, p.y, doc), p.expected) << p.x << "," << p.y;
}

TEST_F(HitTest, LegIsHitBetweenItsEndsAndThePointSnapsOntoIt)
{
    // The start node on row 0, the work on row 2, the end node on row 4.
    Tedge *edge = net.work(placed(100, 0, 10), placed(300, 4, 30), 10, 20);
    edge->SetRow(2);
    edge->UpdateGeometry(doc, 0.0);
    // The point is passed by reference and its x is moved onto the leg, here from 106. The front
    // leg spans y 0 to 100 and the back leg y 100 to 200, so 50 and 150 lie halfway along them.
    TPosition2D point {106, 50};
    EXPECT_EQ(edge->HitTestLeg(point), QStringLiteral("front"));
    EXPECT_DOUBLE_EQ(point.x, MmToScreenPixels(edge->GetGeometry().point(8).x));

    point = {296, 150};
    EXPECT_EQ(edge->HitTestLeg(point), QStringLiteral("back"));
    EXPECT_NEAR(point.x, 297, 1e-9);

    // The first two points lie at the very ends of the front leg, which do not count, and the
    // third is too far to the side. A miss must leave x as it was.
    for (TPosition2D miss : {TPosition2D {103, 0}, TPosition2D {103, 100}, TPosition2D {109, 50}}) {
        const TPosition2D before = miss;
        EXPECT_TRUE(edge->HitTestLeg(miss).isEmpty()) << miss.x << "," << miss.y;
        EXPECT_EQ(miss.x, before.x);
    }
}

TEST_F(HitTest, NameLabelAndItsEdges)
{
    Tedge *edge = line(100, 300);
    edge->SetWorkName(QStringLiteral("Dig"));
    edge->UpdateGeometry(doc, 0.0);
    const TIntRect r = edge->GetNameLabelRect(doc);
    ASSERT_FALSE(r.isEmpty());
    const double midY = (r.top + r.bottom) / 2.0;
    // The left and bottom edges are outside the label, while one pixel in from the left hits. The
    // second method reports the same hit as 43 and shares -1 for a miss.
    EXPECT_EQ(edge->HitTestNameLabel({r.left + 1.0, midY}, doc), 1);
    EXPECT_EQ(edge->HitTestNameLabelCode({r.left + 1.0, midY}, doc), 43);
    EXPECT_EQ(edge->HitTestNameLabel({double(r.left), midY}, doc), -1);
    EXPECT_EQ(edge->HitTestNameLabelCode({double(r.left), midY}, doc), -1);
    EXPECT_EQ(edge->HitTestNameLabel({r.left + 1.0, double(r.bottom)}, doc), -1);

    // A label 5 pixels wide: the two bands overlap and the left one wins.
    doc.ownMetrics.setTextMeasure([](const QString &text) { return int(text.size()) * 5; }, 12);
    edge->SetWorkName(QStringLiteral("D"));
    const TIntRect narrow = edge->GetNameLabelRect(doc);
    ASSERT_EQ(narrow.width(), 5);
    const double y = (narrow.top + narrow.bottom) / 2.0;
    // With a reach of 3.5 the left band runs from -3.5 to 3.5 and the right one from 1.5 to 8.5,
    // limits excluded. At 3.4 both apply and 1 is returned; at 3.5 the left band has ended and 2
    // takes over.
    const std::pair<double, int> across[] = {{-3.5, -1}, {-3.4, 1}, {3.4, 1}, {3.5, 2}, {8.4, 2}, {8.5, -1}};
    for (const auto &[dx, expected] : across)
        EXPECT_EQ(edge->HitTestNameLabelEdge({narrow.left + dx, y}, doc, 3.5), expected) << dx;
    EXPECT_EQ(edge->HitTestNameLabelEdge({narrow.left + 1.0, double(narrow.top)}, doc, 3.5), -1);
}

} // namespace
