/*
 * Checks that a date-time edit hands back the value it was given, for dates from the year 100 to
 * 2026.
 */
#include "foundation/widgets/LcDateTimeEdit.h"

#include "platform/DateTime.h"

#include <gtest/gtest.h>

TEST(LcDateTimeEdit, KeepsTheDateAndTimeOfDayItIsGiven)
{
    TLcDateTimeEdit edit;
    edit.SetFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    for (const datetime::Parts &parts : {datetime::Parts {2026, 12, 16, 13, 45, 30, 0},
             datetime::Parts {1899, 12, 29, 6, 0, 0, 0}, datetime::Parts {100, 1, 1, 0, 0, 0, 0}}) {
        const double value = datetime::encode(parts);
        edit.SetDateTime(value);
        EXPECT_TRUE(datetime::same(edit.DateTime(), value)) << parts.year;
    }
    // A format without a time of day still keeps it.
    edit.SetFormat(QStringLiteral("yyyy-MM-dd "));
    // A time other than midnight is needed here: midnight would come back equal even if the hidden
    // time of day were dropped.
    const double evening = datetime::encode({2026, 5, 1, 18, 0, 0, 0});
    edit.SetDateTime(evening);
    EXPECT_TRUE(datetime::same(edit.DateTime(), evening));
    EXPECT_EQ(edit.Format(), QStringLiteral("yyyy-MM-dd "));
}
