/*
 * Pins down the work record itself: its defaults, its three ways of copying, its equality, and the
 * values it derives for progress, dates, styles and custom cells. A recurring theme is that the
 * rarely set parts are made on demand: reading through Extras answers defaults, while EditExtras
 * and setters that store something there create them. Most comparisons begin with a sample record
 * filled with values unlike the defaults, so that a member forgotten by a copy or by IsEqual shows
 * up. Legacy resources stand outside this: copies do not carry them and equality ignores them.
 */
#include "model/Workdata.h"

#include "model/PrjCalendar.h"
#include "model/SampleWorkdata.h"
#include "platform/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// A record that differs from the defaults in every member that copies carry.
Tworkdata copiedSample()
{
    Tworkdata w = sampleRecord();
    w.earliestStart = 5.0;
    w.latestStart = 7.0;
    // The legacy entry is there to be dropped: tests check that copies come out without it and
    // still equal this record.
    w.EditExtras().legacyResources.emplace_back();
    return w;
}

TPrjCalendar calendarFrom(int year, int month, int day)
{
    TPrjCalendar calendar;
    calendar.SetStartDate(datetime::encodeDate(year, month, day));
    return calendar;
}

} // namespace

TEST(Workdata, Defaults)
{
    const Tworkdata w;
    EXPECT_EQ(w.GetKindText(), QStringLiteral("实工作"));
    EXPECT_EQ(w.Extras().font.Font().name(), QStringLiteral("宋体"));
    EXPECT_EQ(w.Extras().font.Font().size(), 9);
    EXPECT_EQ(w.Extras().font.Font().color(), 0xFFFF);
    EXPECT_EQ(w.Extras().lineWidth, 1);
    EXPECT_EQ(w.Extras().lineColor, 0xFFFF);
    EXPECT_EQ(w.Extras().lineStyle, QStringLiteral("实线"));
    EXPECT_EQ(w.Extras().ownGanttStyle, 0);
    EXPECT_FALSE(w.HasCustomGanttStyle());
    EXPECT_EQ(w.GetGanttRowHeight(), 25.0);
    EXPECT_EQ(w.GetPlaceMode(), 0);
    EXPECT_EQ(w.GetNamePosition(), 0);
    EXPECT_EQ(w.Extras().deliveryDate, datetime::encodeDate(1970, 1, 1));
    double l, t, r, b;
    w.Extras().freeLabelRect.GetBounds(l, t, r, b);
    EXPECT_EQ((std::vector<double> {l, t, r, b}), (std::vector<double> {0, 0, 24, 12}));
    // The exact comparison works because the default is this same literal; -0.01 is the mark of a
    // work not started and not a measured ratio.
    EXPECT_EQ(w.GetFinishRatio(), -0.01);
    EXPECT_TRUE(w.GetName().isEmpty());
    EXPECT_EQ(w.GetResList().Count(), 0);

    EXPECT_TRUE(w.IsEqual(w.Clone().get()));
    const Tworkdata copy(w);
    EXPECT_TRUE(w.IsEqual(&copy));
    // Equality takes a pointer, and a null one is simply unequal.
    EXPECT_FALSE(w.IsEqual(nullptr));
}

TEST(Workdata, CopiesCarryEverythingButTheLegacyResources)
{
    const Tworkdata source = copiedSample();
    const Tworkdata copy(source);
    EXPECT_TRUE(copy.IsEqual(&source));
    EXPECT_TRUE(copy.Extras().legacyResources.empty());
    EXPECT_TRUE(source.Clone()->IsEqual(&source));
    EXPECT_TRUE(source.Clone()->Extras().legacyResources.empty());

    Tworkdata assigned;
    // The target begins with two legacy entries and the source has one. Finding two afterwards
    // shows that assignment leaves the target's own entries in place, neither copying nor clearing
    // them.
    assigned.EditExtras().legacyResources.resize(2);
    assigned = source;
    EXPECT_TRUE(assigned.IsEqual(&source));
    EXPECT_EQ(assigned.Extras().legacyResources.size(), 2u);
}

// A plain work keeps its rarely set parts out of memory: reads answer the defaults,
// and copies of it make none either.
TEST(Workdata, PlainRecordsAndTheirCopiesMakeNoRareParts)
{
    Tworkdata plain;
    plain.name = QStringLiteral("n");
    plain.duration = 3.0;
    EXPECT_EQ(plain.Extras().lineStyle, QStringLiteral("实线"));
    // Asking for a missing cell answers a blank one carrying the index asked for. It must not be
    // stored on the way, or mere display would create the rare parts for plain works.
    EXPECT_EQ(plain.GetShowData(3).index, 3);
    EXPECT_EQ(plain.RemoveShowData(3), 0);
    EXPECT_EQ(plain.GetFinishRatio(), -0.01);
    EXPECT_FALSE(plain.HasCustomGanttStyle());
    EXPECT_TRUE(plain.GetResList().Lines().empty());
    // This has to come after the reads above, since it checks that none of them created the parts,
    // not even the removal that found nothing.
    EXPECT_FALSE(plain.HasExtras());

    const Tworkdata copy(plain);
    EXPECT_FALSE(copy.HasExtras());
    EXPECT_FALSE(plain.Clone()->HasExtras());
    Tworkdata assigned;
    assigned.Assign(plain);
    EXPECT_FALSE(assigned.HasExtras());

    // A record with parts of its own takes the defaults back from a plain one.
    Tworkdata styled = copiedSample();
    // The source has no rare parts to copy from, so CopyFrom must reset the target's own. If it
    // skipped them, the sample's styles and cells would survive and the records would differ.
    styled.CopyFrom(plain);
    EXPECT_TRUE(styled.IsEqual(&plain));
}

TEST(Workdata, MarkingAWorkNotStartedMakesNoRareParts)
{
    Tworkdata plain;
    // Storing the default would make the parts for nothing, so the setter leaves a record without
    // them as it is.
    plain.SetFinishRatio(-0.01);
    EXPECT_FALSE(plain.HasExtras());
    EXPECT_EQ(plain.GetFinishRatio(), -0.01);

    // Any other ratio is kept, and a record with parts of its own takes the default back.
    for (const double ratio : {0.5, 1.0, 0.0, -0.0}) {
        Tworkdata record;
        record.SetFinishRatio(ratio);
        EXPECT_TRUE(record.HasExtras()) << ratio;
        EXPECT_EQ(record.GetFinishRatio(), ratio);
        // Since -0.0 == 0.0 holds, the comparison above cannot tell them apart; the sign bit shows
        // that the ratio was stored exactly as given.
        EXPECT_EQ(std::signbit(record.GetFinishRatio()), std::signbit(ratio)) << ratio;
        record.SetFinishRatio(-0.01);
        EXPECT_EQ(record.GetFinishRatio(), -0.01) << ratio;
    }
}

TEST(Workdata, AssignLeavesTheScheduleAndCalculationResults)
{
    const Tworkdata source = copiedSample();
    Tworkdata target;
    target.duration = 1.0;
    target.start = 2.0;
    target.earliestStart = 3.0;
    target.latestStart = 4.0;
    target.critical = false;
    // Assign copies the description of a work but not its place in the schedule, so five fields
    // keep the target's values. CopyFrom, tried further down, takes them as well.
    target.Assign(source);
    EXPECT_EQ(target.duration, 1.0);
    EXPECT_EQ(target.start, 2.0);
    EXPECT_EQ(target.earliestStart, 3.0);
    EXPECT_EQ(target.latestStart, 4.0);
    EXPECT_FALSE(target.critical);
    EXPECT_FALSE(target.IsEqual(&source));

    // Those five are all that differs.
    target.duration = source.duration;
    target.start = source.start;
    target.earliestStart = source.earliestStart;
    target.latestStart = source.latestStart;
    target.critical = source.critical;
    // Once those five match, equality proves that Assign carried whatever else IsEqual looks at. A
    // new member that is compared but not copied would fail here if the sample gives it a value of
    // its own.
    EXPECT_TRUE(target.IsEqual(&source));

    Tworkdata full;
    full.CopyFrom(source);
    EXPECT_TRUE(full.IsEqual(&source));
    EXPECT_TRUE(full.Extras().legacyResources.empty());
}

TEST(Workdata, LegacyResourcesTakeNoPartInEquality)
{
    Tworkdata a;
    Tworkdata b;
    b.EditExtras().legacyResources.resize(3);
    EXPECT_TRUE(a.IsEqual(&b));
}

TEST(Workdata, EqualityToleranceOfEachDouble)
{
    using Change = std::function<void(Tworkdata &, double)>;
    struct Case
    {
        const char *field;
        Change change;
        bool tolerant; // within 10^-8, else exact
    };
    const Case cases[] = {
        {"duration", [](Tworkdata &w, double d) { w.duration += d; }, true},
        {"start", [](Tworkdata &w, double d) { w.start += d; }, true},
        {"actual duration", [](Tworkdata &w, double d) { w.EditExtras().actualDuration += d; }, true},
        {"actual start", [](Tworkdata &w, double d) { w.EditExtras().actualStart += d; }, true},
        {"row height", [](Tworkdata &w, double d) { w.ganttRowHeight += d; }, true},
        {"milestone width", [](Tworkdata &w, double d) { w.EditExtras().milestoneWidth += d; }, true},
        {"start offset", [](Tworkdata &w, double d) { w.EditExtras().startOffset += d; }, true},
        {"label rectangle", [](Tworkdata &w, double d) { w.EditExtras().freeLabelRect.right += d; }, true},
        {"earliest start", [](Tworkdata &w, double d) { w.earliestStart += d; }, false},
        {"latest start", [](Tworkdata &w, double d) { w.latestStart += d; }, false},
        // The next representable date: 10^-12 is below the spacing of doubles there.
        {"delivery date",
            [](Tworkdata &w, double) { w.EditExtras().deliveryDate = std::nextafter(w.Extras().deliveryDate, 1e9); },
            false},
    };
    const Tworkdata base = copiedSample();
    for (const Case &c : cases) {
        Tworkdata other(base);
        if (c.tolerant) {
            // A change of 10^-9 lies below the tolerance of 10^-8 and one of 10^-6 lies above it.
            // The record is reset in between so that the two changes do not add up.
            c.change(other, 1e-9);
            EXPECT_TRUE(base.IsEqual(&other)) << c.field;
            other = base;
            c.change(other, 1e-6);
            EXPECT_FALSE(base.IsEqual(&other)) << c.field;
        } else {
            // The exact fields must notice even 10^-12, which a tolerance of 10^-8 would swallow.
            c.change(other, 1e-12);
            EXPECT_FALSE(base.IsEqual(&other)) << c.field;
        }
    }
}

TEST(Workdata, EqualityOfTextsFlagsAndSubRecords)
{
    using Change = std::function<void(Tworkdata &)>;
    const std::pair<const char *, Change> cases[] = {
        {"name", [](Tworkdata &w) { w.name += "a"; }},
        {"kind", [](Tworkdata &w) { w.SetKind(1); }},
        {"extra text 3", [](Tworkdata &w) { w.EditExtras().extraText3.clear(); }},
        {"work number", [](Tworkdata &w) { w.workNumber++; }},
        {"no rest days", [](Tworkdata &w) { w.noRestDays = false; }},
        {"custom slope line", [](Tworkdata &w) { w.EditExtras().customSlopeLine = false; }},
        {"font", [](Tworkdata &w) { w.EditExtras().font.SetFont(QStringLiteral("黑体"), 13, 0x123456); }},
        {"bar style", [](Tworkdata &w) { w.EditExtras().ganttStyle.screenColor = 1; }},
        {"slope line", [](Tworkdata &w) { w.EditExtras().slopeLineStyle.printColor = 5; }},
        {"cells", [](Tworkdata &w) { w.EditExtras().showDataList.front().SetText("w"); }},
        {"resources", [](Tworkdata &w) { w.EditExtras().resList.At(0).statisticMode = TWorkRes::Total; }},
        {"labour", [](Tworkdata &w) { w.EditExtras().laodongLiang.SetCapacityValues(2, 1); }},
        {"quantity", [](Tworkdata &w) { w.EditExtras().gclCal.progressItems.clear(); }},
    };
    const Tworkdata base = copiedSample();
    for (const auto &[field, change] : cases) {
        Tworkdata other(base);
        change(other);
        EXPECT_FALSE(base.IsEqual(&other)) << field;
    }
}

TEST(Workdata, FinishRatioAndProgress)
{
    Tworkdata w;
    w.SetStart(5.0);
    w.SetDuration(10.0);
    // Progress entries are keyed by date and their amounts add up: 7 + 5 = 12 of a quantity of 10
    // gives 1.2, which is not capped at 1. The progress day is then 5 + 1.2 × 10 = 17, past the
    // finish on day 15, and the remaining duration is 10 - 12 = -2.
    w.EditExtras().gclCal.progressItems = {{45000.0, 7.0}, {45001.0, 5.0}};
    w.SetQuantity(10.0);
    EXPECT_DOUBLE_EQ(w.GetFinishRatio(), 1.2);
    EXPECT_DOUBLE_EQ(w.GetProgressDay(), 17.0);
    EXPECT_DOUBLE_EQ(w.GetRemainingDuration(), -2.0);
    EXPECT_EQ(w.GetFinish(), 15.0);

    // Without a quantity there is nothing to divide by, so the ratio set by hand answers instead,
    // and that is still the mark for not started. Set to 0.5 it puts progress on day 5 + 5 = 10
    // with 5 days remaining.
    w.SetQuantity(0.0);
    EXPECT_EQ(w.GetFinishRatio(), -0.01);
    w.SetFinishRatio(0.5);
    EXPECT_EQ(w.GetFinishRatio(), 0.5);
    EXPECT_DOUBLE_EQ(w.GetProgressDay(), 10.0);
    EXPECT_DOUBLE_EQ(w.GetRemainingDuration(), 5.0);

    w.SetQuantity(10.0);
    // A quantity without progress entries also falls back to the ratio set by hand; both are
    // needed before a ratio is calculated.
    w.EditExtras().gclCal.progressItems.clear();
    EXPECT_EQ(w.GetFinishRatio(), 0.5);
}

TEST(Workdata, DatesThroughTheCalendar)
{
    TPrjCalendar calendar = calendarFrom(2024, 3, 1);
    const double day0 = calendar.GetStartDate();
    TPertTime_out rests;
    rests.Append(Ttimeintval(day0 + 3, day0 + 5)); // 4 and 5 March
    calendar.SetStartAndRest(day0, rests);

    Tworkdata w;
    // The work starts exactly where the rest begins, so the rules for reading a day as a date give
    // different answers. Rule 1 is the one for starts, rule 2 the one for finishes, and 0 adds the
    // days to the project start without skipping rests.
    w.start = 3.0;
    w.duration = 2.0;
    w.earliestStart = 3.0;
    w.latestStart = 1.0;
    w.EditExtras().actualStart = 3.0;
    w.EditExtras().actualDuration = 0.5;

    EXPECT_EQ(w.GetStartDate(calendar, 1), calendar.ProjectDayToDate(3.0, 1));
    EXPECT_EQ(w.GetStartDate(calendar, 0), day0 + 3.0);
    EXPECT_EQ(w.GetFinishDate(calendar, 2), calendar.ProjectDayToDate(5.0, 2));
    EXPECT_EQ(w.GetActualStartDate(calendar), calendar.ProjectDayToDate(3.0, 1));
    // Actual dates come from their own pair of fields: 3 + 0.5 = 3.5, not the planned 3 + 2.
    EXPECT_EQ(w.GetActualFinishDate(calendar, 0), day0 + 3.5);
    EXPECT_EQ(w.GetEarliestStartDate(calendar), w.GetStartDate(calendar, 1));
    // Earliest and latest finishes are not stored. They are the matching start plus the planned
    // duration, 3 + 2 = 5 and 1 + 2 = 3, read by the finish rule.
    EXPECT_EQ(w.GetEarliestFinishDate(calendar), calendar.ProjectDayToDate(5.0, 2));
    EXPECT_EQ(w.GetLatestStartDate(calendar), calendar.ProjectDayToDate(1.0, 1));
    EXPECT_EQ(w.GetLatestFinishDate(calendar), calendar.ProjectDayToDate(3.0, 2));
    // The start on the rest's first day moves past it under the start rule.
    EXPECT_EQ(w.GetStartDate(calendar, 1), day0 + 5.0);
}

TEST(Workdata, KindTexts)
{
    Tworkdata w;
    w.SetKind(1);
    EXPECT_EQ(w.GetKindText(), QStringLiteral("虚工作"));
    w.SetKind(0);
    EXPECT_EQ(w.GetKindText(), QStringLiteral("实工作"));
    // Kinds 0 and 1 have fixed texts and do not show this one; kind 2 answers it as given, with
    // its leading space and question mark.
    w.SetKindText(QStringLiteral(" 挂起工作?"));
    w.SetKind(2);
    EXPECT_EQ(w.GetKindText(), QStringLiteral(" 挂起工作?"));
}

TEST(Workdata, OwnGanttStyleFlag)
{
    Tworkdata w;
    TGanttgraStyle style;
    style.height = 11.0;
    w.SetGanttStyle(true, style);
    EXPECT_TRUE(w.HasCustomGanttStyle());
    EXPECT_EQ(w.Extras().ownGanttStyle, 1);
    // The flag is a number, and 1 alone means an own style. Another nonzero value such as 2 does
    // not count, so it must not be tested as a plain truth value.
    w.EditExtras().ownGanttStyle = 2;
    EXPECT_FALSE(w.HasCustomGanttStyle());

    style.height = 12.0;
    // Switching the own style off still stores the style that was passed, so its height of 12 is
    // there if the flag is turned on later.
    w.SetGanttStyle(false, style);
    EXPECT_EQ(w.Extras().ownGanttStyle, 0);
    EXPECT_EQ(w.Extras().ganttStyle.height, 12.0);
}

TEST(Workdata, WorkStyleExchange)
{
    TPertWorkStyle style;
    style.customFont = true;
    style.customColor = true;
    style.customWidth = true;
    style.font.SetFont(QStringLiteral("黑体"), 11, 0xAA);
    style.color = 0xBB;
    style.width = 4;
    style.lineStyle = QStringLiteral("破折线");
    style.milestoneWidth = 6.0;
    // The record has no flag for the milestone width: a width of zero stands for not custom. The
    // style's 6 is therefore dropped and the earlier 3 overwritten with 0, or reading the style
    // back would report a custom width.
    style.customMilestoneWidth = false;

    Tworkdata w;
    w.EditExtras().milestoneWidth = 3.0;
    w.SetWorkStyle(style);
    EXPECT_EQ(w.Extras().milestoneWidth, 0.0);
    EXPECT_TRUE(w.Extras().customFont && w.Extras().customColor && w.Extras().customWidth);
    EXPECT_FALSE(w.Extras().customLineStyle);
    EXPECT_TRUE(w.Extras().font == style.font);
    EXPECT_EQ(w.Extras().lineColor, 0xBB);
    EXPECT_EQ(w.Extras().lineWidth, 4);
    EXPECT_EQ(w.Extras().lineStyle, QStringLiteral("破折线"));

    style.customMilestoneWidth = true;
    w.SetWorkStyle(style);
    EXPECT_EQ(w.Extras().milestoneWidth, 6.0);

    TPertWorkStyle back;
    w.GetWorkStyle(back);
    EXPECT_TRUE(back.customMilestoneWidth);
    EXPECT_EQ(back.milestoneWidth, 6.0);
    EXPECT_EQ(back.width, 4);
    EXPECT_EQ(back.lineStyle, style.lineStyle);
    EXPECT_TRUE(back.font == style.font);

    // Widths closer to zero than 10^-8, on either side, count as zero and so as not custom. The
    // limit itself, 10^-8, already counts as a width.
    for (const double width : {0.0, 5e-9, -5e-9}) {
        w.EditExtras().milestoneWidth = width;
        w.GetWorkStyle(back);
        EXPECT_FALSE(back.customMilestoneWidth) << width;
    }
    w.EditExtras().milestoneWidth = 1e-8;
    w.GetWorkStyle(back);
    EXPECT_TRUE(back.customMilestoneWidth);
}

TEST(Workdata, EffectiveFont)
{
    TLcFont chartFont;
    chartFont.SetFont(QStringLiteral("黑体"), 14, 0x11);
    Tworkdata w;
    // The chart's font applies until the record's customFont is set, even though the record always
    // has a font of its own. From then on that font wins, here still the default one.
    EXPECT_EQ(w.GetEffectiveFont(chartFont).name(), QStringLiteral("黑体"));
    TLcFont target;
    w.AssignEffectiveFont(target, chartFont);
    EXPECT_TRUE(target == chartFont);

    w.EditExtras().customFont = true;
    EXPECT_EQ(w.GetEffectiveFont(chartFont).name(), QStringLiteral("宋体"));
    w.AssignEffectiveFont(target, chartFont);
    EXPECT_TRUE(target == w.Extras().font);
}

TEST(Workdata, CustomInformationCells)
{
    Tworkdata w;
    TGanttShowData first(3, -1);
    first.SetText("a");
    TGanttShowData second(3, -1);
    second.SetText("b");
    second.width = 7.0;
    w.SetShowData(first);
    // Index and kind together identify a cell, so the second replaces the first whole, width
    // included, and the list stays at one.
    w.SetShowData(second);
    ASSERT_EQ(w.GetShowDataList().size(), 1u);
    EXPECT_TRUE(w.GetShowData(3).IsEqual(second));

    // A cell of another kind with the same index is another cell and is not found by index.
    TGanttShowData column(3, 5);
    w.SetShowData(column);
    EXPECT_EQ(w.GetShowDataList().size(), 2u);

    const TGanttShowData missing = w.GetShowData(7);
    EXPECT_EQ(missing.kind, -1);
    EXPECT_EQ(missing.index, 7);
    EXPECT_TRUE(missing.textLines.empty());

    // Removal by index looks at custom cells of kind -1 and returns how many went. The cell with
    // index 3 and kind 5 stays, and a repeated call finds nothing.
    EXPECT_EQ(w.RemoveShowData(3), 1);
    EXPECT_EQ(w.RemoveShowData(3), 0);
    ASSERT_EQ(w.GetShowDataList().size(), 1u);
    EXPECT_EQ(w.GetShowDataList().front().kind, 5);

    // Setting the record's own list back on it must not lose the cell.
    w.SetShowDataList(w.GetShowDataList());
    EXPECT_EQ(w.GetShowDataList().size(), 1u);
    // Setting a whole list does not merge as SetShowData does: both cells have index 3 and kind
    // -1, and both are kept.
    w.SetShowDataList({first, second});
    EXPECT_EQ(w.GetShowDataList().size(), 2u);
}

TEST(Workdata, SubRecordsAreReplacedWhole)
{
    Tworkdata w;
    TLaodongLiang labour;
    labour.labourQuantity = 5.0;
    labour.SetCapacityValues(3, 2);
    labour.labourUnit = "h";
    w.SetLaodongLiang(labour);
    EXPECT_TRUE(w.GetLaodongLiang().IsEqual(labour));

    TgclCal quantity;
    quantity.progressItems[1.0] = 2.0;
    quantity.multiplier = 3.0;
    quantity.quantityUnit = "t";
    w.SetGclCal(quantity);
    EXPECT_TRUE(w.GetGclCal().IsEqual(quantity));
    // The Access form hands out the record's own data, so a change made through it shows in
    // GetQuantity without a set call.
    w.AccessGclCal().plannedQuantity = 8.0;
    EXPECT_EQ(w.GetQuantity(), 8.0);
    w.SetQuantityUnit("m");
    EXPECT_EQ(w.GetGclCal().quantityUnit, QStringLiteral("m"));

    TWorkReslist list;
    TWorkRes line;
    line.Assign(TRecSource(QStringLiteral("砂")), TWorkRes::Total);
    list.Add(line);
    w.SetResList(list);
    // Adding an equal line again gives a second line; the list does not merge duplicates.
    w.AccessResList().Add(line);
    EXPECT_EQ(w.GetResList().Count(), 2);
}
