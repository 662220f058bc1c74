/*
 * Checks the day counting of the calendar that tests use in place of a real one.
 */
#include "support/FakeCalendar.h"

#include <gtest/gtest.h>

TEST(FakeCalendar, CountsDaysWithoutRestAndTrimsTheFraction)
{
    // The end of a rest range is excluded: 45005 and 45006 are rest days, 45007 is not.
    const FakeCalendar calendar(8, {{45005.0, 45007.0}});
    EXPECT_EQ(calendar.GetHoursPerDay(), 8);
    EXPECT_EQ(calendar.WorkDaysBetweenTrimmed(45000.0, 45003.0, false), 3.0);
    // A fraction of a day is scaled by 86399 / 86400, and a backward span keeps its negative sign.
    EXPECT_DOUBLE_EQ(calendar.WorkDaysBetweenTrimmed(45000.0, 45000.5, false), 0.5 * 86399.0 / 86400.0);
    EXPECT_DOUBLE_EQ(calendar.WorkDaysBetweenTrimmed(45000.5, 45000.0, false), -0.5 * 86399.0 / 86400.0);
    // The two rest days are left out unless the work has no rest days.
    EXPECT_EQ(calendar.WorkDaysBetweenTrimmed(45004.0, 45008.0, false), 2.0);
    EXPECT_EQ(calendar.WorkDaysBetweenTrimmed(45004.0, 45008.0, true), 4.0);
    EXPECT_EQ(calendar.WorkDaysBetweenTrimmed(45005.0, 45006.5, false), 0.0);
}
