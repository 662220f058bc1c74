/*
 * Checks how a work's group name, group number, own Gantt text style, row height and time-data
 * flags are written and read back. The grouping tests share a nest of plans built afresh for each
 * test, so one call on the outermost work can be checked against what changed on it and one or two
 * levels below. The last argument of the grouping calls decides whether they go down into
 * subplans. The other tests use a single work in a network of their own.
 */
#include "LinkedNetwork.h"

#include "model/GanttRowStyle.h"

#include <gtest/gtest.h>

namespace {

// Collects a plan's works through the outgoing list of each start vertex, so a work turns up once
// and not again at its end vertex. NestedPlans indexes the result and so depends on the works
// coming back in the order they were added.
std::vector<Tedge *> worksOf(const Tpertgra *plan)
{
    std::vector<Tedge *> works;
    for (const auto &vertex : plan->GetVertices()) {
        for (Tedge *edge = vertex->GetFirstOutEdge(); edge; edge = edge->GetNextOutEdge())
            works.push_back(edge);
    }
    return works;
}

Tedge *groupedWork(TestNetwork &net, const QString &group, std::int32_t number = 0)
{
    Tedge *edge = net.work(net.node(0), net.node(2), 0, 2);
    edge->GetWorkData()->EditExtras().groupName = group;
    edge->GetWorkData()->EditExtras().groupNumber = number;
    return edge;
}

// top ("top") holds a plan of a work that does not match ("other") and one that does
// ("old"); the first of these holds a plan of one matching work ("old").
class NestedPlans : public ::testing::Test
{
protected:
    NestedPlans()
    {
        // The nest is built from the inside out, so that the plan given to top is already
        // complete. inner and middle are destroyed when the constructor ends, which is why the
        // pointers kept for the tests are fetched from the subplans and not taken from
        // groupedWork.
        TestNetwork inner;
        groupedWork(inner, QStringLiteral("old"), 1);
        TestNetwork middle;
        groupedWork(middle, QStringLiteral("old"), 1);
        groupedWork(middle, QStringLiteral("other"), 1)->ReplaceSubplan(&inner.doc);
        top = groupedWork(outer, QStringLiteral("top"), 1);
        top->ReplaceSubplan(&middle.doc);
        const std::vector<Tedge *> children = worksOf(top->GetSubplan());
        matching = children[0];
        other = children[1];
        deep = worksOf(other->GetSubplan())[0];
    }

    TestNetwork outer;
    Tedge *top = nullptr;
    Tedge *other = nullptr;
    Tedge *matching = nullptr;
    Tedge *deep = nullptr;
};

TEST_F(NestedPlans, RenameReachesEveryDepthWhenRecursive)
{
    // The old name occurs one level down and deeper, not on top itself, so without recursion
    // nothing may change.
    top->RenameGroup(QStringLiteral("old"), QStringLiteral("new"), false);
    EXPECT_EQ(matching->GetGroupText(), QStringLiteral("old"));

    // deep is reached through other, whose own name does not match: a mismatch must not stop the
    // descent.
    top->RenameGroup(QStringLiteral("old"), QStringLiteral("new"), true);
    EXPECT_EQ(top->GetGroupText(), QStringLiteral("top"));
    EXPECT_EQ(other->GetGroupText(), QStringLiteral("other"));
    EXPECT_EQ(matching->GetGroupText(), QStringLiteral("new"));
    EXPECT_EQ(deep->GetGroupText(), QStringLiteral("new"));
}

TEST_F(NestedPlans, GroupOrderReportsAMatchOnlyWithoutRecursion)
{
    // The recursive call returns false although it did match and renumber top, so the stored
    // number is the real evidence here and the return value is not.
    EXPECT_FALSE(top->SetGroupOrder(QStringLiteral("top"), 5, true));
    EXPECT_EQ(top->GetWorkData()->Extras().groupNumber, 5);
    EXPECT_TRUE(top->SetGroupOrder(QStringLiteral("top"), 6, false));
    EXPECT_EQ(top->GetWorkData()->Extras().groupNumber, 6);
    EXPECT_FALSE(top->SetGroupOrder(QStringLiteral("none"), 7, false));
    EXPECT_EQ(top->GetWorkData()->Extras().groupNumber, 6);
    // Without a plan of its own the recursive form reports the match.
    EXPECT_TRUE(matching->SetGroupOrder(QStringLiteral("old"), 8, true));

    // The number 9 arrives two levels down, while other, lying on the way with a different name,
    // keeps its 1.
    EXPECT_FALSE(top->SetGroupOrder(QStringLiteral("old"), 9, true));
    EXPECT_EQ(deep->GetWorkData()->Extras().groupNumber, 9);
    EXPECT_EQ(other->GetWorkData()->Extras().groupNumber, 1);
}

TEST_F(NestedPlans, SetGroupIsUnconditional)
{
    // The four works start with three different names, and all of them end with the same name and
    // number, since this call compares nothing.
    top->SetGroup(4, QStringLiteral("g"), true);
    for (const Tedge *edge : {top, other, matching, deep}) {
        EXPECT_EQ(edge->GetWorkData()->Extras().groupNumber, 4);
        EXPECT_EQ(edge->GetGroupText(), QStringLiteral("g"));
    }
}

TEST_F(NestedPlans, GroupFromCustomColumn)
{
    // The number is the place of the first equal value, counted from 1: "A" stands at places 1 and
    // 3 and gives 1, "B" gives 2. "Z" is not in the list, so the work keeps its 7 and "keep".
    const std::vector<QString> values {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")};
    const auto setCell = [](Tedge *edge, const QString &text) {
        TGanttShowData cell(3, -1);
        cell.SetText(text);
        edge->GetWorkData()->SetShowData(cell);
    };
    const struct
    {
        QString cell;
        std::int32_t number;
        QString text;
    } cases[] = {
        {QStringLiteral("A"), 1, QString()},
        {QStringLiteral("B"), 2, QString()},
        {QStringLiteral("Z"), 7, QStringLiteral("keep")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cell.toStdString());
        // Number and text are reset for each case, so that a result left by the previous one
        // cannot pass for a new one. A match also empties the text.
        matching->SetGroup(7, QStringLiteral("keep"), false);
        setCell(matching, c.cell);
        matching->AssignGroupFromColumn(3, values, false);
        EXPECT_EQ(matching->GetWorkData()->Extras().groupNumber, c.number);
        EXPECT_EQ(matching->GetGroupText(), c.text);
    }
    // Another column's number reads another cell.
    matching->SetGroup(7, QStringLiteral("keep"), false);
    matching->AssignGroupFromColumn(4, values, false);
    EXPECT_EQ(matching->GetWorkData()->Extras().groupNumber, 7);

    // Recursive: the plan's works take the matched place, whatever their own cells say.
    setCell(top, QStringLiteral("B"));
    // The "B" of top gives 2, which deep takes too, losing its name "old" although no cell was
    // ever set on it.
    top->AssignGroupFromColumn(3, values, true);
    EXPECT_EQ(deep->GetWorkData()->Extras().groupNumber, 2);
    EXPECT_TRUE(deep->GetGroupText().isEmpty());
}

TEST(EdgeGrouping, GanttTextStyleComesFromTheOwnBarStyleOnlyForSwitchOne)
{
    TestNetwork net;
    Tedge *edge = net.work(net.node(), net.node(1), 0, 1);
    TGanttRowStyle rowStyle;
    rowStyle.font.Font().setName(QStringLiteral("row"));
    TGanttgraStyle own;
    own.font.Font().setName(QStringLiteral("own"));
    edge->GetWorkData()->SetGanttStyle(true, own);

    TLcFont font;
    // Starting at -1 shows that the call writes both values even when the style holds none of its
    // own.
    std::int32_t a = -1;
    std::int32_t b = -1;
    edge->GetGanttTextStyle(rowStyle, font, a, b);
    EXPECT_EQ(font.Font().name(), QStringLiteral("own"));
    EXPECT_EQ(a, 0x80FFFF);
    EXPECT_EQ(b, 0);

    edge->GetWorkData()->EditExtras().ganttStyle.thirdColor = 0x123456;
    edge->GetWorkData()->EditExtras().ganttStyle.fourthValue = 9;
    edge->GetGanttTextStyle(rowStyle, font, a, b);
    EXPECT_EQ(a, 0x123456);
    EXPECT_EQ(b, 9);

    // The own style is still stored at this point, yet with the switch at 2 the font comes from
    // the row again and 0x123456 and 9 are ignored.
    edge->GetWorkData()->EditExtras().ownGanttStyle = 2;
    edge->GetGanttTextStyle(rowStyle, font, a, b);
    EXPECT_EQ(font.Font().name(), QStringLiteral("row"));
    EXPECT_EQ(a, 0xFFFF);
    EXPECT_EQ(b, 0);
}

TEST(EdgeGrouping, RowHeightAndTimeDataFlags)
{
    TestNetwork net;
    Tedge *edge = net.work(net.node(), net.node(1), 0, 1);
    EXPECT_EQ(edge->GetGanttRowHeight(), 25.0);
    edge->SetGanttRowHeight(40.5);
    EXPECT_EQ(edge->GetWorkData()->GetGanttRowHeight(), 40.5);

    TTimeDataShowMode mode;
    // The flags alternate so that a shift by one place would show in the comparison.
    mode.SetParameterFlags({true, false, true, false, true, false});
    edge->ApplyTimeDataShowMode(mode);
    TWorkTimeData expected;
    expected.SetShowFlags(mode.GetParameterFlags());
    EXPECT_TRUE(edge->GetTimeData().IsEqual(expected));
}

} // namespace
