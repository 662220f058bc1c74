/*
 * Checks time intervals, the lists that hold them and the binary records of both. Times are day
 * numbers counted from 1899-12-30 with the time of day as fraction, and comparisons allow for
 * about a millisecond. Interval tests cover joining and the older record versions; list tests
 * cover equality, copying with and without the hidden flag, rest days, and loading from short or
 * damaged data. Several records are followed by an extra value, so that reading too much or too
 * little is noticed.
 */
#include "model/PertTime_out.h"

#include "foundation/LcFile.h"

#include <gtest/gtest.h>

#include <QDate>

#include <functional>
#include <limits>

namespace {

// Gives whole days since 1899-12-30 plus hours / 24: 1970-01-01 is 25569, and 18 hours would add
// 0.75.
double dateOf(int year, int month, int day, double hours = 0.0)
{
    return double(QDate(1899, 12, 30).daysTo(QDate(year, month, day))) + hours / 24.0;
}

// The last millisecond of a day as a fraction, 86399999 / 86400000, so adding it to a midnight
// stays within that day.
constexpr double EndOfDay = (86400000.0 - 1.0) / 86400000.0;
constexpr double OneMs = 1.0 / 86400000.0;

TPertTime_out listOf(std::initializer_list<Ttimeintval> intervals)
{
    TPertTime_out list;
    for (const Ttimeintval &interval : intervals)
        list.Append(interval);
    return list;
}

void expectIntervals(const TPertTime_out &list, std::initializer_list<std::pair<double, double>> expected)
{
    // A failed ASSERT returns from this helper only; it protects the indexing below, while the
    // calling test goes on.
    ASSERT_EQ(list.Intervals().size(), expected.size());
    size_t i = 0;
    for (const auto &[start, end] : expected) {
        EXPECT_DOUBLE_EQ(list.Intervals()[i].Start(), start) << "interval " << i;
        EXPECT_DOUBLE_EQ(list.Intervals()[i].End(), end) << "interval " << i;
        ++i;
    }
}

} // namespace

TEST(Ttimeintval, JoinIfTouchingEitherEnd)
{
    Ttimeintval a(10.0, 12.0);
    // A gap of half a millisecond still counts as touching, so a grows to 10.0 to 13.0.
    EXPECT_TRUE(a.JoinIfTouching(Ttimeintval(12.0 + OneMs / 2, 13.0)));
    EXPECT_DOUBLE_EQ(a.Start(), 10.0);
    EXPECT_DOUBLE_EQ(a.End(), 13.0);

    // Here the other interval ends where a begins, so the start moves back to 8.0 and the end
    // stays.
    EXPECT_TRUE(a.JoinIfTouching(Ttimeintval(8.0, 10.0)));
    EXPECT_DOUBLE_EQ(a.Start(), 8.0);
    EXPECT_DOUBLE_EQ(a.End(), 13.0);

    // Two milliseconds are too far apart, and a refused join must leave both ends unchanged.
    EXPECT_FALSE(a.JoinIfTouching(Ttimeintval(13.0 + 2 * OneMs, 14.0)));
    EXPECT_FALSE(a.JoinIfTouching(Ttimeintval(9.0, 11.0))); // overlapping is not touching
    EXPECT_DOUBLE_EQ(a.Start(), 8.0);
    EXPECT_DOUBLE_EQ(a.End(), 13.0);
}

TEST(Ttimeintval, AppendToJoinsOnlyWithTheLastInterval)
{
    const double feb28 = dateOf(2024, 2, 28), mar1 = dateOf(2024, 3, 1), mar2 = dateOf(2024, 3, 2);

    TPertTime_out list = listOf({{feb28, mar1}});
    Ttimeintval(mar1, mar2).AppendTo(list);
    expectIntervals(list, {{feb28, mar2}});

    // Ends where the last one begins: the last one's start moves back.
    TPertTime_out back = listOf({{mar1, mar2}});
    Ttimeintval(feb28, mar1).AppendTo(back);
    expectIntervals(back, {{feb28, mar2}});

    // Touches only an earlier interval: appended as a new one.
    TPertTime_out two = listOf({{feb28, mar1}, {mar2 + 3, mar2 + 4}});
    // The new interval starts where the first one ends, but only the last is considered. It goes
    // to the end, so the list need not be in time order.
    Ttimeintval(mar1, mar2).AppendTo(two);
    expectIntervals(two, {{feb28, mar1}, {mar2 + 3, mar2 + 4}, {mar1, mar2}});

    TPertTime_out empty;
    Ttimeintval(mar1, mar2).AppendTo(empty);
    expectIntervals(empty, {{mar1, mar2}});
}

TEST(Ttimeintval, RecordIsTwentyFourBytes)
{
    ByteWriter out;
    Ttimeintval(45000.25, 45001.5).SaveToFile(out);
    ASSERT_EQ(out.size(), Ttimeintval::RecordSize);

    ByteReader in(out.data());
    // The first 2 is the version and the second the number of doubles, which gives 4 + 4 + 8 + 8 =
    // 24 bytes.
    EXPECT_EQ(in.readInt32(), 2);
    EXPECT_EQ(in.readInt32(), 2);
    EXPECT_EQ(in.readDouble(), 45000.25);
    EXPECT_EQ(in.readDouble(), 45001.5);
}

TEST(Ttimeintval, ReadsEveryRecordVersion)
{
    struct Case
    {
        const char *name;
        std::function<void(ByteWriter &)> write;
        double start;
        double end;
    };
    const Case cases[] = {
        {"version 1: Unix seconds in UTC+8",
            [](ByteWriter &out) {
                out.writeInt32(1);
                // Version 1 seconds are shifted by 28800 for UTC+8: 0 becomes 25569 plus a third
                // of a day, and 57600 + 28800 = 86400 becomes exactly 25570.
                TLcFile::WriteIntList(std::vector<int> {0, 86400 - 28800}, out);
            },
            25569.0 + 28800.0 / 86400.0, 25570.0},
        {"version 2 with a third value",
            [](ByteWriter &out) {
                out.writeInt32(2);
                // The third value has no field, but it must be consumed or the next record would
                // start eight bytes early.
                TLcFile::WriteDoubleList({1.5, 2.5, 9.0}, out);
            },
            1.5, 2.5},
        {"version 2 with one value",
            [](ByteWriter &out) {
                out.writeInt32(2);
                // The missing end becomes 0.0; the interval's earlier end of 8.0 must not survive.
                TLcFile::WriteDoubleList({1.5}, out);
            },
            1.5, 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ByteWriter out;
        c.write(out);
        out.writeInt32(0x5A5A5A5A); // the next record must start right after
        ByteReader in(out.data());
        Ttimeintval interval(7.0, 8.0);
        interval.LoadFromFile(in);
        EXPECT_DOUBLE_EQ(interval.Start(), c.start);
        EXPECT_DOUBLE_EQ(interval.End(), c.end);
        EXPECT_EQ(in.readInt32(), 0x5A5A5A5A);
    }
}

TEST(TPertTime_out, EqualityNeedsSameIntervalsAndFlag)
{
    TPertTime_out a = listOf({{10.0, 12.0}, {20.0, 21.0}});
    // Ends are compared with a tolerance: half a millisecond is equal here, two milliseconds
    // further down are not.
    TPertTime_out b = listOf({{10.0 + OneMs / 2, 12.0}, {20.0, 21.0}});
    EXPECT_TRUE(a.IsEqual(b));

    b.SetHidden(true);
    EXPECT_FALSE(a.IsEqual(b));

    EXPECT_FALSE(a.IsEqual(listOf({{10.0, 12.0}})));
    EXPECT_FALSE(a.IsEqual(listOf({{10.0, 12.0}, {20.0, 21.0 + 2 * OneMs}})));
}

TEST(TPertTime_out, SetIntervalsKeepsTheFlagAssignCopiesIt)
{
    TPertTime_out source = listOf({{10.0, 12.0}});
    source.SetHidden(true);

    // The target has more intervals than the source and the opposite flag, so leftovers and a
    // wrongly copied flag would both show.
    TPertTime_out target = listOf({{1.0, 2.0}, {3.0, 4.0}});
    target.SetIntervals(source);
    expectIntervals(target, {{10.0, 12.0}});
    EXPECT_FALSE(target.IsHidden());

    target.Assign(source);
    EXPECT_TRUE(target.IsHidden());
    EXPECT_TRUE(target.IsEqual(source));
}

TEST(TPertTime_out, RestDaysAreTheEndsOfTouchedDays)
{
    const double mar1 = dateOf(2024, 3, 1), mar3 = dateOf(2024, 3, 3);
    struct Case
    {
        double start;
        double end;
        std::vector<double> days;
    };
    // Any part of a day counts as that whole day, but an end at midnight does not touch the day it
    // begins: March 1 to March 3 gives two days, and half a day more gives a third. Empty and
    // reversed intervals give none.
    const Case cases[] = {
        {mar1, mar3, {mar1 + EndOfDay, mar1 + 1 + EndOfDay}},
        {mar1, mar3 + 0.5, {mar1 + EndOfDay, mar1 + 1 + EndOfDay, mar3 + EndOfDay}},
        {mar1 + 0.75, mar1 + 0.8, {mar1 + EndOfDay}},
        {mar3, mar3, {}},
        {mar3, mar1, {}},
    };
    for (const Case &c : cases) {
        const std::vector<double> days = listOf({{c.start, c.end}}).GetRestDays();
        ASSERT_EQ(days.size(), c.days.size()) << c.start << " to " << c.end;
        for (size_t i = 0; i < days.size(); ++i)
            EXPECT_NEAR(days[i], c.days[i], OneMs / 10) << "day " << i;
    }

    // Intervals keep their order; a shared day appears twice.
    const auto days = listOf({{mar1 + 0.5, mar1 + 0.6}, {mar1 + 0.7, mar1 + 0.8}}).GetRestDays();
    ASSERT_EQ(days.size(), 2u);
    EXPECT_NEAR(days[0], days[1], OneMs / 10);
}

TEST(TPertTime_out, RecordRoundTripsAndHasItsLayout)
{
    TPertTime_out list = listOf({{45000.0, 45002.0}, {45010.0, 45011.0}});
    list.SetHidden(true);
    ByteWriter out;
    list.SaveToFile(out);
    // Version, count, two 24-byte intervals and one byte for the hidden flag make 57 bytes.
    ASSERT_EQ(out.size(), 4 + 4 + 2 * 24 + 1);
    EXPECT_EQ(out.data().back(), '\x01');

    TPertTime_out read = listOf({{1.0, 2.0}});
    ByteReader in(out.data());
    read.LoadFromFile(in);
    EXPECT_TRUE(read.IsEqual(list));
    EXPECT_TRUE(in.atEnd());
    EXPECT_FALSE(in.pastEnd());
}

TEST(TPertTime_out, VersionOneHasNoHideByteAndKeepsTheFlag)
{
    ByteWriter out;
    out.writeInt32(1);
    out.writeInt32(1);
    Ttimeintval(45000.0, 45001.0).SaveToFile(out);
    out.writeByte(0); // belongs to the next record

    // Both flag values are tried, because with false alone a reader that took the following zero
    // byte as the flag would give the same result.
    for (bool flag : {false, true}) {
        TPertTime_out list;
        list.SetHidden(flag);
        ByteReader in(out.data());
        list.LoadFromFile(in);
        expectIntervals(list, {{45000.0, 45001.0}});
        EXPECT_EQ(list.IsHidden(), flag);
        EXPECT_EQ(in.remaining(), 1);
    }
}

TEST(TPertTime_out, IntervalsAreReadAsStoredWithoutJoining)
{
    // The two stored intervals touch at 2.0, and AppendTo would merge them; loading must keep them
    // separate.
    ByteWriter out;
    out.writeInt32(2);
    out.writeInt32(2);
    Ttimeintval(1.0, 2.0).SaveToFile(out);
    Ttimeintval(2.0, 3.0).SaveToFile(out);
    out.writeByte(0);
    TPertTime_out list = listOf({{7.0, 8.0}});
    ByteReader in(out.data());
    list.LoadFromFile(in);
    expectIntervals(list, {{1.0, 2.0}, {2.0, 3.0}});
}

TEST(TPertTime_out, DamagedCountStopsAtTheEndOfTheData)
{
    ByteWriter out;
    out.writeInt32(2);
    out.writeInt32(std::numeric_limits<std::int32_t>::max());
    // Twelve bytes are half of one interval record, so the very first interval runs past the end.
    // It must be dropped along with the list's old content.
    out.writeBytes(QByteArray(12, '\0'));
    ASSERT_EQ(out.size(), 20);

    TPertTime_out list = listOf({{1.0, 2.0}});
    ByteReader in(out.data());
    list.LoadFromFile(in);
    EXPECT_TRUE(in.pastEnd());
    EXPECT_TRUE(list.IsEmpty());
}

TEST(TPertTime_out, UnreadableRecordEmptiesTheListAndKeepsTheFlag)
{
    TPertTime_out list = listOf({{1.0, 2.0}});
    list.SetHidden(true);
    // Braces are needed here: with parentheses the line would declare a function instead of a
    // reader.
    ByteReader in {QByteArray()};
    // Version 1 carries no hidden flag, which is why the flag set above stays true.
    list.LoadFromFile(in); // version taken as 1, count as 0
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_TRUE(list.IsHidden());
}
