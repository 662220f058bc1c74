/*
 * Columns are built in memory, changed through their fields or setters and compared with literal
 * values; no test leaves anything behind for another, so they can run in any order. Two notions of
 * sameness run through them: IsEqual reacts to contents, while IsSameColumn holds through each
 * content change tried and breaks when kind or index differs. The later tests walk tables of kind
 * numbers across the edges of their ranges. The last one hands over a resource and checks whether
 * the kind moves by two while index and text stay put.
 */
#include "model/GanttShowData.h"

#include "model/RecSource.h"

#include <gtest/gtest.h>

TEST(GanttShowData, DefaultColumn)
{
    const TGanttShowData column;
    EXPECT_EQ(column.kind, 0);
    EXPECT_EQ(column.index, 0);
    EXPECT_TRUE(column.textLines.empty());
    EXPECT_EQ(column.reserved, 0);
    EXPECT_EQ(column.width, 0.0);
    EXPECT_EQ(column.alignment, 0);
    EXPECT_TRUE(column.shown);
    EXPECT_FALSE(column.mergeSame);
    EXPECT_FALSE(column.fixed);
    EXPECT_TRUE(column.GetText().isEmpty());
}

TEST(GanttShowData, ConstructorTakesIndexBeforeKind)
{
    // Both parameters are plain numbers, so a swapped pair would still compile; 7 and -1 make a
    // mix-up visible.
    const TGanttShowData column(7, -1);
    EXPECT_EQ(column.index, 7);
    EXPECT_EQ(column.kind, -1);
    EXPECT_TRUE(column.shown);
}

TEST(GanttShowData, TextLines)
{
    TGanttShowData column;
    column.SetTextLines({"A", "B"});
    EXPECT_EQ(column.GetText(), "AB");

    column.SetTextLines({"x", "y", "z"});
    column.SetText("one");
    EXPECT_EQ(column.textLines, std::vector<QString> {"one"});

    column.SetTextLines({"p", "q"});
    // The argument refers to the very list being replaced, so a setter that cleared its list
    // before copying would lose both lines here.
    column.SetTextLines(column.textLines); // its own list
    EXPECT_EQ(column.textLines, (std::vector<QString> {"p", "q"}));

    TGanttShowData copy(column);
    // The copy is changed in place and then through the setter, and the original must still join
    // to "pq", which shows that the two do not share their lines.
    copy.textLines[0] = "changed";
    copy.SetText("other");
    EXPECT_EQ(column.GetText(), "pq");
}

TEST(GanttShowData, HeaderKeepsIdentityAndFlags)
{
    TGanttShowData column(3, -1);
    // These fields are not arguments of SetHeader, so they get non-default values first; a header
    // change that reset them would fail below.
    column.reserved = 5;
    column.mergeSame = true;
    column.fixed = true;
    column.SetHeader({"开始", "时间"}, 12.5, 2, false);

    std::vector<QString> lines;
    double width = 0.0;
    int alignment = 0;
    column.GetHeader(lines, width, alignment);
    EXPECT_EQ(lines, (std::vector<QString> {"开始", "时间"}));
    EXPECT_EQ(width, 12.5);
    EXPECT_EQ(alignment, 2);
    EXPECT_FALSE(column.shown);
    EXPECT_EQ(column.index, 3);
    EXPECT_EQ(column.kind, -1);
    EXPECT_EQ(column.reserved, 5);
    EXPECT_TRUE(column.mergeSame);
    EXPECT_TRUE(column.fixed);
}

TEST(GanttShowData, EqualityAndIdentity)
{
    TGanttShowData base(2, -1);
    base.SetTextLines({"a", "b"});
    base.width = 10.0;

    struct Case
    {
        const char *name;
        void (*change)(TGanttShowData &);
        bool equal;
    };
    // Each case starts from a fresh copy of base and changes one thing. The width tolerance lies
    // between the first two: 10.0000009 is 9e-7 away and equal, 10.000002 is 2e-6 away and
    // different. "ab" as one line joins to the same text as "a" and "b", yet differs because the
    // lists are compared line by line.
    const Case cases[] = {
        {"width within 1e-6", [](TGanttShowData &c) { c.width = 10.0000009; }, true},
        {"width beyond 1e-6", [](TGanttShowData &c) { c.width = 10.000002; }, false},
        {"lines split otherwise", [](TGanttShowData &c) { c.SetText("ab"); }, false},
        {"line case",
            [](TGanttShowData &c) {
                c.SetTextLines({"A", "b"});
            },
            false},
        {"alignment", [](TGanttShowData &c) { c.alignment = 1; }, false},
        {"shown", [](TGanttShowData &c) { c.shown = false; }, false},
        {"reserved", [](TGanttShowData &c) { c.reserved = 1; }, false},
        {"merge same", [](TGanttShowData &c) { c.mergeSame = true; }, false},
        {"fixed", [](TGanttShowData &c) { c.fixed = true; }, false},
    };
    for (const Case &c : cases) {
        TGanttShowData other(base);
        c.change(other);
        EXPECT_EQ(base.IsEqual(other), c.equal) << c.name;
        // Asking from the other side as well catches a comparison that favours one operand.
        EXPECT_EQ(other.IsEqual(base), c.equal) << c.name;
        EXPECT_TRUE(base.IsSameColumn(other)) << c.name;
    }

    TGanttShowData otherIndex(base);
    otherIndex.index = 3;
    EXPECT_FALSE(base.IsEqual(otherIndex));
    EXPECT_FALSE(base.IsSameColumn(otherIndex));
    TGanttShowData otherKind(base);
    otherKind.kind = -2;
    EXPECT_FALSE(base.IsEqual(otherKind));
    EXPECT_FALSE(base.IsSameColumn(otherKind));

    // The kind comes first here, the reverse of the constructor's order; base has index 2 and kind
    // -1, so the swapped call must fail.
    EXPECT_TRUE(base.IsColumn(-1, 2));
    EXPECT_FALSE(base.IsColumn(2, -1));

    const TGanttColIden identity(base);
    EXPECT_EQ(identity.kind, -1);
    EXPECT_EQ(identity.index, 2);
}

TEST(GanttShowData, ResourceColumns)
{
    // The loop runs past both ends of the range, so an off-by-one at -6 or -1 would show.
    for (int kind = -7; kind <= 3; ++kind)
        EXPECT_EQ(TGanttShowData(0, kind).IsResourceColumn(), kind >= -5 && kind <= -2) << kind;

    TGanttShowData usage(4, -2);
    // With no lines yet the name is empty, so the first line must not be fetched without checking
    // that it exists.
    EXPECT_TRUE(usage.GetResourceName().isEmpty());
    usage.SetTextLines({"水泥", "用量"});
    EXPECT_EQ(usage.GetResourceName(), "水泥");

    TGanttShowData name(0, 3);
    // Kind 3 lies outside the resource range, so its text is not handed out as a resource name
    // even though there is one.
    name.SetText("工作名称");
    EXPECT_TRUE(name.GetResourceName().isEmpty());
}

TEST(GanttShowData, ColumnKindTitles)
{
    struct Case
    {
        int index;
        int kind;
        const char *title;
    };
    // The index matters for kind -1, where it is appended to the title: 5 gives "自定义5" and -3
    // gives "自定义-3", but -1 gives an empty title. Other kinds ignore it, as {9, 0} and {7, -5}
    // show. Kinds 27, 32 and -6 have no title and yield an empty string rather than an error.
    const Case cases[] = {
        {-1, -1, ""},
        {0, -1, "自定义0"},
        {5, -1, "自定义5"},
        {-3, -1, "自定义-3"},
        {-1, 3, "工作名称"},
        {9, 0, "组号"},
        {0, 15, "对比"},
        {0, 26, "资源值"},
        {0, 28, "工作优先级"},
        {0, 31, "工作量单位"},
        {0, -2, "资源用量"},
        {0, -3, "每日资源用量"},
        {0, -4, "资源用量"},
        {7, -5, "每日资源用量"},
        {0, 27, ""},
        {0, 32, ""},
        {0, -6, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetColumnKindTitle(c.index, c.kind), QString::fromUtf8(c.title)) << c.index << "/" << c.kind;
}

TEST(GanttShowData, AdjustResourceKind)
{
    const TRecSource labour("1", "钢筋工", "人力");
    const TRecSource material("2", "水泥", "材料");
    struct Case
    {
        int kind;
        bool timeBased;
        bool changed;
        int after;
    };
    // A time-based resource moves -2 to -4 and -3 to -5, and another resource moves them back. A
    // kind already on the right side reports no change, and 3 and -1 are left alone for both
    // resources.
    const Case cases[] = {
        {-2, true, true, -4},
        {-3, true, true, -5},
        {-4, true, false, -4},
        {-5, true, false, -5},
        {-2, false, false, -2},
        {-3, false, false, -3},
        {-4, false, true, -2},
        {-5, false, true, -3},
        {3, true, false, 3},
        {3, false, false, 3},
        {-1, true, false, -1},
        {-1, false, false, -1},
    };
    for (const Case &c : cases) {
        TGanttShowData column(8, c.kind);
        column.SetText("水泥用量");
        EXPECT_EQ(column.AdjustResourceKind(c.timeBased ? labour : material), c.changed) << c.kind << c.timeBased;
        EXPECT_EQ(column.kind, c.after) << c.kind << c.timeBased;
        EXPECT_EQ(column.index, 8);
        EXPECT_EQ(column.GetText(), "水泥用量");
    }
}
