/*
 * Checks how a work answers for its resources and how typed texts change it. Small builders make
 * resources, the lines that bind them to a work with a mode, and works whose start and duration
 * count in project days; the tests then ask for rates, amounts, texts and chart segments and
 * compare them with hand-worked numbers. Later tests feed old-style resource records, column texts
 * and schedule texts into a work and check what it holds afterwards. The calendar starts on 1
 * March 2024 and turns project days into dates, so day 4 is 5 March.
 */
#include "model/Workdata.h"

#include "model/PertReslist.h"
#include "model/PrjCalendar.h"
#include "model/ResListdt.h"
#include "platform/CodePage.h"
#include "platform/DateTime.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TRecSource resource(const QString &name, double quantity, const QString &category = {}, const QString &unit = {})
{
    TRecSource r(name);
    r.SetQuantity(quantity);
    r.category = category;
    r.unit = unit;
    return r;
}

TWorkRes line(const TRecSource &r, std::int32_t mode)
{
    TWorkRes l;
    l.Assign(r, mode);
    return l;
}

// Lines go in through EditExtras because the resource list belongs to the rarely set parts, which
// a plain work does without. With start 5 and duration 10 the work ends on day 15.
Tworkdata workWith(double start, double duration, const std::vector<TWorkRes> &lines)
{
    Tworkdata w;
    w.start = start;
    w.duration = duration;
    for (const TWorkRes &l : lines)
        w.EditExtras().resList.Add(l);
    return w;
}

// The hours per day scale hourly quantities: 2 an hour is 16 a day with 8 hours, and would be 48
// with the default 24.
TPrjCalendar calendar(int hoursPerDay = 24)
{
    TPrjCalendar c;
    c.SetStartDate(datetime::encodeDate(2024, 3, 1));
    c.SetHoursPerDay(hoursPerDay);
    return c;
}

// Total and daily rate are given apart so that a test can tell which of them the conversion took.
// The price 2.5f has an exact binary form, so it still equals the double 2.5 after widening.
Trecsource legacy(const char *name, std::int32_t mode, double total, float dailyRate)
{
    Trecsource r;
    r.number = "7";
    r.name = codepage::fromUnicode(QString::fromUtf8(name));
    r.unit = "t";
    r.category = codepage::fromUnicode(QStringLiteral("材料"));
    r.unitPrice = 2.5f;
    r.mode = mode;
    r.total = total;
    r.dailyRate = dailyRate;
    r.start = 45000.0;
    r.end = 45004.0;
    return r;
}

} // namespace

TEST(WorkdataResources, DailyRateByModeAndCategory)
{
    struct Case
    {
        const char *what;
        std::int32_t mode;
        double quantity;
        QString category;
        double duration;
        double expected;
    };
    // By the hour, 2 × 8 hours gives 16 whatever the duration. A total of 30 spreads over 10 days
    // as 3 a day, but without a duration there is nothing to divide by and the whole 30 is the
    // answer. An unknown mode reads like the daily one. The four categories at the end override
    // the mode: their quantity is a level, so 30 stays 30 even as a total.
    const Case cases[] = {
        {"per hour", TWorkRes::PerHour, 2, {}, 10, 16},
        {"per hour, no duration", TWorkRes::PerHour, 2, {}, 0, 16},
        {"total", TWorkRes::Total, 30, {}, 10, 3},
        {"total, no duration", TWorkRes::Total, 30, {}, 0, 30},
        {"per day", TWorkRes::PerDay, 4, {}, 10, 4},
        {"other mode", 9, 4, {}, 10, 4},
        {"labour hours", TWorkRes::Total, 30, QStringLiteral("工时"), 10, 30},
        {"equipment", TWorkRes::PerHour, 2, QStringLiteral("设备"), 10, 2},
        {"tools", TWorkRes::Total, 5, QStringLiteral("机具"), 10, 5},
        {"workforce", TWorkRes::PerDay, 6, QStringLiteral("人力"), 10, 6},
    };
    const TPrjCalendar eightHours = calendar(8);
    for (const Case &c : cases) {
        const TRecSource r = resource("A", c.quantity, c.category);
        const Tworkdata w = workWith(0, c.duration, {line(r, c.mode)});
        EXPECT_DOUBLE_EQ(w.GetResourceDailyRate(r, eightHours), c.expected) << c.what;
    }
    // A work without a line for the resource uses none of it, and the quantity in the resource
    // asked about does not count.
    EXPECT_EQ(Tworkdata().GetResourceDailyRate(resource("A", 1), eightHours), 0.0);
}

TEST(WorkdataResources, AmountInPeriodIsTheOverlapTimesTheDailyRate)
{
    const TRecSource r = resource("A", 4);
    const Tworkdata w = workWith(5, 10, {line(r, TWorkRes::PerDay)});
    const TPrjCalendar c = calendar();
    struct Case
    {
        double from, length, expected;
    };
    // The work runs from day 5 to day 15 at 4 a day. From 13 for 5 days the overlap is 13 to 15,
    // so 2 × 4 = 8. Periods that merely touch an end, 15 to 20 and 0 to 5, give 0, and one that
    // covers the whole work gives 10 × 4 = 40.
    for (const Case &p : {Case {13, 5, 8}, Case {15, 5, 0}, Case {0, 5, 0}, Case {0, 100, 40}, Case {6, 2, 8}}) {
        EXPECT_DOUBLE_EQ(w.GetResourceAmountInPeriod(r, p.from, p.length, c), p.expected) << p.from;
    }
    EXPECT_EQ(w.GetResourceAmountInPeriod(resource("B", 4), 5, 10, c), 0.0);
}

TEST(WorkdataResources, AmountOfAUsageColumn)
{
    const TRecSource r = resource("A", 4);
    const Tworkdata w = workWith(0, 10, {line(r, TWorkRes::PerDay)});
    const TPrjCalendar c = calendar();
    struct Case
    {
        std::int32_t kind;
        double expected;
    };
    // Kinds -5 and -3 answer the daily rate, 4, and kinds -4 and -2 the amount over the whole
    // work, 4 × 10 = 40. The two other kinds tried answer 0 and raise no error.
    for (const Case &k : {Case {-5, 4}, Case {-3, 4}, Case {-4, 40}, Case {-2, 40}, Case {7, 0}, Case {-1, 0}}) {
        EXPECT_DOUBLE_EQ(w.GetResourceAmount(r, k.kind, c), k.expected) << k.kind;
    }
    EXPECT_EQ(w.GetResourceAmount(resource("B", 4), -4, c), 0.0);

    // A workforce quantity is a level and not a consumption, so the amount over the work stays 3
    // and does not become 3 × 10 = 30.
    const TRecSource level = resource("L", 3, QStringLiteral("人力"));
    const Tworkdata lw = workWith(0, 10, {line(level, TWorkRes::PerDay)});
    EXPECT_EQ(lw.GetResourceAmount(level, -4, c), 3.0);
    EXPECT_EQ(lw.GetResourceAmount(level, -5, c), 3.0);
}

TEST(WorkdataResources, ResourceTexts)
{
    TRecSource a = resource("A", 12.5, {}, "t");
    a.id = 4;
    const TRecSource b = resource("B", 3, {}, "t");
    const Tworkdata w = workWith(0, 1, {line(a, 0), line(b, 1)});
    EXPECT_EQ(w.GetResourceListText(), QStringLiteral("A:12.5t ; B:3t"));
    EXPECT_EQ(Tworkdata().GetResourceListText(), QString());
    // The sum 0.1 + 0.2 is slightly more than 0.3 in binary, so the text has to be rounded or it
    // would show a long tail of digits.
    EXPECT_EQ(workWith(0, 1, {line(resource("C", 0.1 + 0.2), 0)}).GetResourceListText(), QStringLiteral("C:0.3"));

    // The lookup goes by the resource's id and answers its unit; an id that no line has gives an
    // empty text.
    EXPECT_EQ(w.GetResourceText(4), QStringLiteral("t"));
    EXPECT_EQ(w.GetResourceText(5), QString());
}

TEST(WorkdataResources, QuantitySeriesFollowsTheDateType)
{
    TPrjCalendar c = calendar();
    const double day0 = c.GetStartDate();
    Tworkdata w;
    w.start = 2;
    w.duration = 3;
    w.earliestStart = 1;
    w.latestStart = 4;
    w.SetQuantity(50);
    struct Case
    {
        int type;
        double from, to;
    };
    // Type 0 begins at the scheduled start, 1 at the earliest and 2 at the latest. The same
    // duration of 3 follows each, so the latest start 4 ends on day 7. The segment holds calendar
    // dates, hence the day0 added to both ends.
    for (const Case &t : {Case {0, 2, 5}, Case {1, 1, 4}, Case {2, 4, 7}}) {
        TRecSource_dt segment;
        w.BuildQuantitySeries(segment, t.type, c);
        EXPECT_EQ(segment.GetRecSource().name, QStringLiteral("gcl"));
        EXPECT_EQ(segment.GetQuantity(), 50.0);
        EXPECT_TRUE(datetime::same(segment.GetStart(), day0 + t.from)) << t.type;
        EXPECT_TRUE(datetime::same(segment.GetEnd(), day0 + t.to)) << t.type;
    }

    // An unknown type must leave the caller's segment as it was, so this one begins with values
    // that an overwrite would change.
    TRecSource_dt untouched(resource("keep", 1), 1.0, 2.0);
    w.BuildQuantitySeries(untouched, 3, c);
    EXPECT_EQ(untouched.GetRecSource().name, QStringLiteral("keep"));
    EXPECT_EQ(untouched.GetStart(), 1.0);
}

TEST(WorkdataResources, ResourceSeriesCarriesTheAmountOverTheWork)
{
    const TPrjCalendar c = calendar(8);
    const double day0 = c.GetStartDate();
    // The key finds the line by name and lends the segment its own unit and price. Its quantity of
    // 0 is not used: the amount comes from the work's line, 2 an hour × 8 hours × 4 days = 64.
    TRecSource key = resource("A", 0, {}, "kg");
    key.unitPrice = 9;
    const Tworkdata w = workWith(1, 4, {line(resource("A", 2), TWorkRes::PerHour)});
    TRecSource_dt segment;
    ASSERT_TRUE(w.BuildResourceSeries(segment, c, key));
    EXPECT_EQ(segment.GetRecSource().unit, QStringLiteral("kg"));
    EXPECT_EQ(segment.GetRecSource().unitPrice, 9.0);
    EXPECT_DOUBLE_EQ(segment.GetQuantity(), 2 * 4 * 8);
    EXPECT_TRUE(datetime::same(segment.GetStart(), day0 + 1));
    EXPECT_TRUE(datetime::same(segment.GetEnd(), day0 + 5));

    TRecSource_dt untouched(resource("keep", 1), 1.0, 2.0);
    // When the work has no line for the key, the call reports false and does not write to the
    // segment, so callers must look at the result before using it.
    EXPECT_FALSE(w.BuildResourceSeries(untouched, c, resource("B", 0)));
    EXPECT_EQ(untouched.GetRecSource().name, QStringLiteral("keep"));
}

TEST(WorkdataResources, LegacyResourcesBecomeLinesAndLibraryEntries)
{
    const TPrjCalendar c = calendar();
    TPertReslist library;
    library.AddEntry(resource(QStringLiteral("水泥"), 1), 50.0);

    // The line already there must vanish: conversion replaces the list, which is why three lines
    // are expected below and not four.
    Tworkdata w = workWith(0, 4, {line(resource("old", 1), 0)});
    w.EditExtras().legacyResources.push_back(legacy("钢筋", 0, 100, 3.0f));
    w.EditExtras().legacyResources.push_back(legacy("水泥", 1, 100, 2.5f));
    w.EditExtras().legacyResources.push_back(legacy("砂", 2, 100, 3.0f));
    w.ConvertLegacyResources(library, c);

    ASSERT_EQ(w.Extras().resList.Count(), 3);
    // Mode 0 takes the record's total of 100 and mode 1 its daily rate of 2.5. Mode 2 comes out as
    // 0 here, although its record has both a total and a rate.
    const double expected[] = {100, 2.5, 0};
    const std::int32_t modes[] = {0, 1, 2};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(w.Extras().resList.At(i).resource.GetQuantity(), expected[i]) << i;
        EXPECT_EQ(w.Extras().resList.At(i).statisticMode, modes[i]);
        EXPECT_EQ(w.Extras().resList.At(i).resource.GetNumber(), QStringLiteral("7"));
        EXPECT_EQ(w.Extras().resList.At(i).resource.category, QStringLiteral("材料"));
        EXPECT_EQ(w.Extras().resList.At(i).resource.unit, QStringLiteral("t"));
        EXPECT_EQ(w.Extras().resList.At(i).resource.unitPrice, 2.5);
    }
    EXPECT_EQ(w.Extras().resList.At(0).resource.name, QStringLiteral("钢筋"));

    // The entry already there keeps its limit; the others are added once.
    ASSERT_EQ(library.Count(), 3);
    EXPECT_EQ(library.GetMaxAvailable(resource(QStringLiteral("水泥"), 0)), 50.0);
    // Conversion does not use up its input. Running it again rebuilds the lines from these
    // records, so with the records cleared the next run leaves no lines at all, while the library
    // keeps its three entries.
    EXPECT_EQ(w.Extras().legacyResources.size(), 3u);

    w.EditExtras().legacyResources.clear();
    w.ConvertLegacyResources(library, c);
    EXPECT_EQ(w.Extras().resList.Count(), 0);
    EXPECT_EQ(library.Count(), 3);
}

TEST(WorkdataResources, ImportedColumnValues)
{
    using Check = std::function<void(const Tworkdata &)>;
    struct Case
    {
        const char *what;
        int kind, index;
        QString text;
        Check check;
    };
    // Name, quantity and delivery date are set to values that differ from the defaults, so a case
    // can tell a field that was left alone from one that was reset.
    const Tworkdata base = [] {
        Tworkdata w;
        w.name = "n";
        w.EditExtras().deliveryDate = 45000.0;
        w.SetQuantity(7);
        return w;
    }();
    // Unreadable text is treated by column: a quantity or a ratio falls to 0, while a delivery
    // date keeps its old value of 45000. A ratio is typed in percent, so 85 is stored as 0.85.
    // Kind -1 with index 5 writes custom cell 5, but -1 with index -1 changes nothing, and neither
    // does kind 7.
    const Case cases[] = {
        {"identity", -1, -1, "x", [&](const Tworkdata &w) { EXPECT_TRUE(w.IsEqual(&base)); }},
        {"name", 3, 0, "挖土", [](const Tworkdata &w) { EXPECT_EQ(w.name, QStringLiteral("挖土")); }},
        {"quantity", 4, 0, "12.5", [](const Tworkdata &w) { EXPECT_EQ(w.GetQuantity(), 12.5); }},
        {"bad quantity", 4, 0, "x", [](const Tworkdata &w) { EXPECT_EQ(w.GetQuantity(), 0.0); }},
        {"ratio", 14, 0, "85", [](const Tworkdata &w) { EXPECT_DOUBLE_EQ(w.Extras().gclCal.manualFinishRatio, 0.85); }},
        {"bad ratio", 14, 0, "abc", [](const Tworkdata &w) { EXPECT_EQ(w.Extras().gclCal.manualFinishRatio, 0.0); }},
        {"productivity", 24, 0, "3",
            [](const Tworkdata &w) {
                EXPECT_EQ(w.Extras().laodongLiang.productivity.quantity, 3.0);
                EXPECT_EQ(w.Extras().laodongLiang.productivity.days, 1.0);
            }},
        {"delivery date", 29, 0, "2024/5/17",
            [](const Tworkdata &w) { EXPECT_EQ(w.Extras().deliveryDate, datetime::encodeDate(2024, 5, 17)); }},
        {"delivery date and time", 29, 0, "2024-05-17 12:00:00",
            [](const Tworkdata &w) { EXPECT_EQ(w.Extras().deliveryDate, datetime::encodeDate(2024, 5, 17) + 0.5); }},
        // Delivery dates are read as typed start and finish dates are: display forms too,
        // but a time of day alone names no date.
        {"delivery date in a display form", 29, 0, " 2024年05月17日 ",
            [](const Tworkdata &w) { EXPECT_EQ(w.Extras().deliveryDate, datetime::encodeDate(2024, 5, 17)); }},
        {"delivery time alone", 29, 0, "12:00:00",
            [](const Tworkdata &w) { EXPECT_EQ(w.Extras().deliveryDate, 45000.0); }},
        {"bad delivery date", 29, 0, "soon", [](const Tworkdata &w) { EXPECT_EQ(w.Extras().deliveryDate, 45000.0); }},
        {"unit", 31, 0, "m3", [](const Tworkdata &w) { EXPECT_EQ(w.GetQuantityUnit(), QStringLiteral("m3")); }},
        {"custom information", -1, 5, "v",
            [](const Tworkdata &w) {
                ASSERT_EQ(w.GetShowDataList().size(), 1u);
                EXPECT_EQ(w.GetShowData(5).textLines, std::vector<QString> {"v"});
            }},
        {"other kind", 7, 0, "3", [&](const Tworkdata &w) { EXPECT_TRUE(w.IsEqual(&base)); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Tworkdata w(base);
        w.SetColumnText(c.text, TGanttColIden(TColumnKind(c.kind), c.index));
        c.check(w);
    }
}

TEST(WorkdataResources, ScheduleFromTexts)
{
    const TPrjCalendar c = calendar();
    Tworkdata w;
    // 5 March is day 4 of a project that starts on 1 March. The finish lies before the start, yet
    // the duration is 0 and not 3 - 4 = -1.
    w.SetScheduleFromTexts("2024-03-05", "2024-03-03", "0", c);
    EXPECT_DOUBLE_EQ(w.start, 4.0);
    EXPECT_EQ(w.duration, 0.0);

    // A positive duration text wins over the finish, which still lies before the start.
    w.SetScheduleFromTexts("2024-03-05", "2024-03-03", "4", c);
    EXPECT_EQ(w.duration, 4.0);

    // A finish in days means the end of that day: 8 March ends on day 8.
    w.SetScheduleFromTexts("2024-03-05", "2024-03-08", "", c);
    EXPECT_DOUBLE_EQ(w.duration, 4.0);

    // An unreadable start falls back to day 0. The duration text cannot be read either, so the
    // finish decides: 3 March ends on day 3, and 3 - 0 = 3.
    w.SetScheduleFromTexts("never", "2024-03-03", "x", c);
    EXPECT_DOUBLE_EQ(w.start, 0.0);
    EXPECT_DOUBLE_EQ(w.duration, 3.0);
}

TEST(WorkdataResources, DurationFromLabour)
{
    TLaodongLiang labour;
    // A shift unit does 5 a day, and 2 units in each of 2 shifts make 5 × 2 × 2 = 20 a day, so 100
    // takes 5 days. A negative quantity, no shifts or no capacity gives 0, so no negative or
    // infinite duration can reach the schedule from these inputs.
    labour.SetCapacityValues(5, 1);
    labour.unitsPerShift = 2;
    labour.shifts = 2;
    EXPECT_DOUBLE_EQ(DurationFromLabour(100, labour), 5.0);
    EXPECT_EQ(DurationFromLabour(-100, labour), 0.0);
    labour.shifts = 0;
    EXPECT_EQ(DurationFromLabour(100, labour), 0.0);
    // The shifts are put back first so that the zero capacity alone causes the 0 that follows.
    labour.shifts = 2;
    labour.SetCapacityValues(0, 1);
    EXPECT_EQ(DurationFromLabour(100, labour), 0.0);
}
