/*
 * Checks the default values, equality, copying and height conversion of the legend TPertTuli and
 * of its entries TGanttTuli. A legend or entry is changed or copied, and IsEqual then has to
 * report the difference or the match, so the copy tests rely on the equality tests. Fields are
 * written directly, while one test also passes the entry list through GetGanttItems and
 * SetGanttItems. Each test builds its own objects.
 */
#include "annotate/PertTuli.h"

#include "model/GanttSet.h"
#include "platform/Dpi.h"

#include <gtest/gtest.h>

#include <functional>

TEST(PertTuli, NewLegendShowsTheMainRowsAndTheFiveGanttItems)
{
    const TPertTuli legend;
    EXPECT_TRUE(legend.ShowCritical);
    EXPECT_TRUE(legend.ShowGeneral);
    EXPECT_TRUE(legend.ShowFloatLine);
    // The four flags are joined, so a failure tells that one of them is on but not which.
    EXPECT_FALSE(legend.ShowDummy || legend.ShowSuspended || legend.ShowAuxiliary || legend.ShowTimeData);
    EXPECT_TRUE(legend.CusItems.empty());
    EXPECT_EQ(legend.Width, 150.0);
    EXPECT_EQ(legend.Height, 150.0);
    EXPECT_EQ(legend.ColumnGap, 4.0);
    EXPECT_EQ(legend.SampleLength, 10.0);
    const QString names[] = {QStringLiteral("关键工作"), QStringLiteral("一般工作"), QStringLiteral("概要工作"),
        QStringLiteral("里程碑"), QStringLiteral("挂起工作")};
    // An empty TGanttSet supplies the reference entries, so the legend's own list has to equal
    // what GanttTuliItems yields without project settings.
    const std::vector<TGanttTuli> defaults = GanttTuliItems(TGanttSet(), 0);
    ASSERT_EQ(legend.GanttItems.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(legend.GanttItems[size_t(i)].GetName(), names[i]);
        EXPECT_EQ(legend.GanttItems[size_t(i)].Kind, i);
        EXPECT_TRUE(legend.GanttItems[size_t(i)].IsEqual(defaults[size_t(i)]));
    }
}

TEST(PertTuli, SetDefaultsKeepsTheCustomStyles)
{
    TPertTuli legend;
    legend.CusItems.resize(2);
    legend.GanttItems.clear();
    // Entries, width and a flag are all moved off their defaults first; otherwise a SetDefaults
    // that did nothing would pass.
    legend.Width = 3.0;
    legend.ShowTimeData = true;
    legend.SetDefaults();
    EXPECT_EQ(legend.CusItems.size(), 2u);
    EXPECT_EQ(legend.GanttItems.size(), 5u);
    EXPECT_EQ(legend.Width, 150.0);
    EXPECT_FALSE(legend.ShowTimeData);
}

TEST(PertTuli, EveryFieldTakesPartInEquality)
{
    // Doubles near 150 lie about 2.8e-14 apart, so adding 1e-12 gives a different number. The
    // first case therefore demands exact comparison, with no tolerance.
    const struct
    {
        const char *name;
        std::function<void(TPertTuli &)> change;
    } cases[] = {
        {"width by 1e-12", [](TPertTuli &l) { l.Width += 1e-12; }},
        {"height", [](TPertTuli &l) { l.Height = 80.0; }},
        {"column gap", [](TPertTuli &l) { l.ColumnGap = 5.0; }},
        {"sample length", [](TPertTuli &l) { l.SampleLength = 12.0; }},
        {"suspended", [](TPertTuli &l) { l.ShowSuspended = true; }},
        {"auxiliary", [](TPertTuli &l) { l.ShowAuxiliary = true; }},
        {"dummy", [](TPertTuli &l) { l.ShowDummy = true; }},
        {"critical", [](TPertTuli &l) { l.ShowCritical = false; }},
        {"general", [](TPertTuli &l) { l.ShowGeneral = false; }},
        {"float line", [](TPertTuli &l) { l.ShowFloatLine = false; }},
        {"time data", [](TPertTuli &l) { l.ShowTimeData = true; }},
        {"an item fewer", [](TPertTuli &l) { l.GanttItems.pop_back(); }},
        {"item order", [](TPertTuli &l) { std::swap(l.GanttItems[0], l.GanttItems[1]); }},
        {"item kind", [](TPertTuli &l) { l.GanttItems[4].Kind = -1; }},
        {"item bar", [](TPertTuli &l) { l.GanttItems[2].Style.height = 9.0; }},
        {"a custom style", [](TPertTuli &l) { l.CusItems.emplace_back(); }},
        {"custom name", [](TPertTuli &l) { l.CusItems[0].Name = QStringLiteral("样式"); }},
        {"custom width",
            [](TPertTuli &l) {
                TPertLineStyle style = l.CusItems[0].GetLineStyle();
                style.width = 3;
                l.CusItems[0].SetLineStyle(style);
            }},
    };
    TPertTuli base;
    // The base needs one custom style, because the last two cases change CusItems[0].
    base.CusItems.emplace_back();
    for (const auto &c : cases) {
        TPertTuli changed;
        changed.Assign(base);
        // Equality is confirmed before the change, so the inequality after it can come only from
        // that one change. Both directions are asked, since a comparison walking one side's list
        // could miss an extra element on the other.
        EXPECT_TRUE(changed.IsEqual(base)) << c.name;
        c.change(changed);
        EXPECT_FALSE(changed.IsEqual(base)) << c.name;
        EXPECT_FALSE(base.IsEqual(changed)) << c.name;
    }
}

TEST(PertTuli, AssignCopiesEverythingAndLeavesItselfAlone)
{
    TPertTuli source;
    source.Width = 99.5;
    source.ShowDummy = true;
    source.CusItems.resize(3);
    source.CusItems[2].Name = QStringLiteral("点划线");
    TGanttTuli own;
    own.Set(QStringLiteral("新增图例"), -1, TGanttgraStyle());
    std::vector<TGanttTuli> items = source.GetGanttItems();
    // Inserting at the front shifts the five default entries back by one, so the copy has to keep
    // the order as well as the contents.
    items.insert(items.begin(), own);
    source.SetGanttItems(items);

    TPertTuli copy;
    copy.Assign(source);
    EXPECT_TRUE(copy.IsEqual(source));
    EXPECT_EQ(copy.GanttItems.front().GetName(), QStringLiteral("新增图例"));

    // Copying an object onto itself would lose its lists if the target were emptied first; this
    // separate copy keeps the expected state.
    const TPertTuli before = copy;
    copy.Assign(copy);
    copy.CopyFrom(copy);
    EXPECT_TRUE(copy.IsEqual(before));
}

TEST(PertTuli, HeightInMillimetresFollowsTheScreen)
{
    dpi::ScopedScreenDpi screen {96};
    TPertTuli legend;
    // At 96 dpi, 96 pixels make one inch, which is 25.4 mm.
    legend.Height = 96.0;
    EXPECT_DOUBLE_EQ(legend.GetHeightMm(), 25.4);
}

TEST(GanttTuli, AssignAndEqualityCoverNameKindAndStyle)
{
    TGanttTuli item;
    EXPECT_EQ(item.Kind, 0);
    EXPECT_TRUE(item.GetName().isEmpty());
    TGanttgraStyle style;
    style.screenColor = 0x00FF00;
    item.Set(QStringLiteral("里程碑"), 3, style);
    TGanttTuli copy;
    copy.Assign(item);
    EXPECT_TRUE(copy.IsEqual(item));
    copy.Assign(copy);
    EXPECT_TRUE(copy.IsEqual(item));
    copy.Style.screenColor = 0;
    EXPECT_FALSE(copy.IsEqual(item));
    // Assigning again restores the colour, so the next check differs from the item in its name
    // alone.
    copy.Assign(item);
    copy.Name = QStringLiteral("里程");
    EXPECT_FALSE(copy.IsEqual(item));
}
