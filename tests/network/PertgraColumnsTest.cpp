/*
 * Checks two queries on small networks: the distinct texts that the works hold in one column, and
 * whether a chart point falls on a node or a work line. Texts go into the work data through a cell
 * object, and the geometry is set by hand, so the expected answers follow from the numbers in the
 * test.
 */
#include "NetworkFixture.h"

#include "foundation/LcDrawConvert.h"
#include "model/GanttShowData.h"

#include <gtest/gtest.h>

namespace {

void SetCustomText(Tedge *work, int field, const std::vector<QString> &lines)
{
    TGanttShowData cell(field, -1);
    cell.SetTextLines(lines);
    work->GetWorkData()->SetShowData(cell);
}

TEST(PertgraColumns, DistinctTrimmedTextsOfTheWorkClasses)
{
    TestNetwork net;
    Tvertex *a = net.node(0);
    Tvertex *b = net.node(2);
    Tvertex *c = net.node(3);
    Tedge *ab = net.work(a, b, 0, 2);
    Tedge *bc = net.work(b, c, 2, 1);
    Tedge *ac = net.work(a, c, 0, 3);
    Tedge *dummy = net.work(a, c, 0, 0);
    dummy->GetWorkData()->SetKindText(QStringLiteral("虚工作"));
    SetCustomText(ab, 4, {QStringLiteral(" 一区"), QStringLiteral("A ")});
    SetCustomText(bc, 4, {QStringLiteral("一区A")});
    SetCustomText(ac, 4, {QStringLiteral("二区")});
    SetCustomText(dummy, 4, {QStringLiteral("虚")}); // not a work class of the chart

    // The list already holds the text of ac, which must keep its place and not be added twice. The
    // two lines of ab are trimmed and joined to 一区A, which equals the single line of bc, so one
    // entry is added.
    QStringList values {QStringLiteral("二区")};
    net.doc.CollectColumnValues(values, 4);
    EXPECT_EQ(values, (QStringList {QStringLiteral("二区"), QStringLiteral("一区A")}));

    // A later segment of a split work is no row of its own and gives no value.
    SetCustomText(bc, 4, {QStringLiteral("后段")});
    bc->SetContinuesSegment(true);
    // Emptied so that no earlier result remains; 一区A now comes from ab alone.
    values.clear();
    net.doc.CollectColumnValues(values, 4);
    EXPECT_FALSE(values.contains(QStringLiteral("后段")));
    EXPECT_TRUE(values.contains(QStringLiteral("一区A")));
}

TEST(PertgraColumns, PointOnADrawnNodeOrInsideAWorkLine)
{
    TestNetwork net;
    Tvertex *a = net.node(0);
    Tvertex *b = net.node(5);
    Tedge *ab = net.work(a, b, 0, 5);
    net.recalculate();
    // Positions, row and line points are set after the recalculation, so the query sees these
    // numbers and not calculated ones.
    a->SetPositionMm({10.0, 0.0});
    b->SetPositionMm({60.0, 0.0});
    ab->SetRow(2);
    ab->GetGeometry().linePoints[1] = {12.0, 0.0};
    ab->GetGeometry().linePoints[2] = {58.0, 0.0};

    EXPECT_TRUE(net.doc.IsPointOnNodeOrWork(10.0, 0, nullptr));
    EXPECT_FALSE(net.doc.IsPointOnNodeOrWork(10.0, 1, nullptr));
    EXPECT_TRUE(net.doc.IsPointOnNodeOrWork(30.0, 2, nullptr));
    // The last argument names a work to leave out, so the same point now misses.
    EXPECT_FALSE(net.doc.IsPointOnNodeOrWork(30.0, 2, ab));
    // The ends of the line do not count.
    EXPECT_FALSE(net.doc.IsPointOnNodeOrWork(12.0, 2, nullptr));
    EXPECT_FALSE(net.doc.IsPointOnNodeOrWork(58.0, 2, nullptr));
}

} // namespace
