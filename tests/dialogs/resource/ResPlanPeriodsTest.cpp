/*
 * Pins the column layout that PlanPeriodColumns computes from a mode and a date range.
 * Table-driven cases compare the header groups and the labels below them, then check that the time
 * periods cover the range exactly, from its start to its end. A separate test looks at where day
 * periods are cut, and the last one fixes how PlanNumberText writes an amount. The functions take
 * plain values, so no dialog or document is set up.
 */
#include "dialogs/resource/ResPlanPeriods.h"

#include "platform/DateTime.h"

#include <gtest/gtest.h>

namespace {

double At(int year, int month, int day, int hour = 0)
{
    // Dates count in days, so an hour is a fraction: 8 gives 8 / 24.0, a third of a day. The
    // floating divisor keeps the division from truncating to 0.
    return datetime::encodeDate(year, month, day) + hour / 24.0;
}

struct Group
{
    int first;
    int last;
    const char *text;
    // True in the cases without labels, where no second header row is needed below the group;
    // false where labels stand under it.
    bool bothRows;
};

struct Case
{
    const char *what;
    TResPlanMode mode;
    double start;
    double end;
    std::vector<Group> groups;
    std::vector<const char *> labels;
};

TEST(ResourcePlanPeriods, HeadersFollowTheModeAndTheRange)
{
    const Case cases[] = {
        {"days across a month end", TResPlanMode::Day, At(2024, 1, 30, 8), At(2024, 2, 2, 12),
            {{0, 1, "2024年1月", false}, {2, 3, "2024年2月", false}}, {"30", "31", "1", "2"}},
        {"months inside one month", TResPlanMode::Month, At(2024, 5, 3), At(2024, 5, 20), {{0, 0, "2024年", false}},
            {"5月"}},
        {"months across a year end", TResPlanMode::Month, At(2023, 11, 15), At(2024, 3, 10),
            {{0, 1, "2023年", false}, {2, 4, "2024年", false}}, {"11月", "12月", "1月", "2月", "3月"}},
        {"years", TResPlanMode::Year, At(2023, 11, 15), At(2025, 2, 1),
            {{0, 0, "2023年", true}, {1, 1, "2024年", true}, {2, 2, "2025年", true}}, {}},
        {"the given range", TResPlanMode::Range, At(2024, 5, 1), At(2024, 12, 31),
            {{0, 0, "2024年5月1日-2024年12月31日", true}}, {}},
    };
    for (const Case &c : cases) {
        const TResPlanColumns columns = PlanPeriodColumns(c.mode, c.start, c.end);
        // Asserted, not just expected, because the loop below indexes both lists by the expected
        // size.
        ASSERT_EQ(columns.groups.size(), c.groups.size()) << c.what;
        for (std::size_t i = 0; i < c.groups.size(); ++i) {
            EXPECT_EQ(columns.groups[i].first, c.groups[i].first) << c.what << i;
            EXPECT_EQ(columns.groups[i].last, c.groups[i].last) << c.what << i;
            EXPECT_EQ(columns.groups[i].text, QString::fromUtf8(c.groups[i].text)) << c.what << i;
            EXPECT_EQ(columns.groups[i].bothRows, c.groups[i].bothRows) << c.what << i;
        }
        ASSERT_EQ(columns.labels.size(), c.labels.size()) << c.what;
        for (std::size_t i = 0; i < c.labels.size(); ++i)
            EXPECT_EQ(columns.labels[i], QString::fromUtf8(c.labels[i])) << c.what << i;
        // The periods follow each other without gaps from the range start to its end.
        ASSERT_FALSE(columns.periods.empty()) << c.what;
        EXPECT_DOUBLE_EQ(columns.periods.front().start, c.start) << c.what;
        EXPECT_DOUBLE_EQ(columns.periods.back().end, c.end) << c.what;
        for (std::size_t i = 1; i < columns.periods.size(); ++i)
            EXPECT_DOUBLE_EQ(columns.periods[i].start, columns.periods[i - 1].end) << c.what << i;
    }
}

TEST(ResourcePlanPeriods, DaysAreCutAtMidnight)
{
    const TResPlanColumns columns = PlanPeriodColumns(TResPlanMode::Day, At(2024, 1, 30, 8), At(2024, 2, 2, 12));
    ASSERT_EQ(columns.periods.size(), 4u);
    // The range starts at 8:00, so the first period holds the 16 hours left of 30 January.
    EXPECT_DOUBLE_EQ(columns.periods[0].end, At(2024, 1, 31));
    EXPECT_DOUBLE_EQ(columns.periods[3].start, At(2024, 2, 2));
}

TEST(ResourcePlanPeriods, NumberTexts)
{
    // A value within a tiny distance of a whole number loses its decimals, so 1e-9 gives 0 and not
    // 0.00.
    const struct
    {
        double value;
        const char *text;
    } cases[] = {{2.5, "2.50"}, {3.0000000001, "3"}, {0.0, "0"}, {1e-9, "0"}};
    for (const auto &c : cases)
        EXPECT_EQ(PlanNumberText(c.value), QString::fromLatin1(c.text)) << c.value;
}

} // namespace
