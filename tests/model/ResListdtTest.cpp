/*
 * Tests a usage segment and the series made of such segments: lengths and rates by unit,
 * comparison, copying, running totals and the stored record. A segment joins a resource with an
 * interval and a quantity, which is an amount for materials and a level for labour, and nearly
 * every measure depends on that difference. Lengths in days and hours go through the calendar,
 * while months are measured by their own days. Series measures combine those of the segments, and
 * the last-use table is built from the series in turn. The record tests write bytes, read them
 * back and also check what a damaged or refused record leaves behind.
 */
#include "model/ResListdt.h"

#include "foundation/LcFile.h"
#include "platform/DateTime.h"
#include "support/FakeCalendar.h"

#include <gtest/gtest.h>

namespace {

double at(int y, int m, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return datetime::encode({y, m, d, h, mi, s, ms});
}

double jan(int day, int hour = 0)
{
    return at(2024, 1, day, hour);
}

TRecSource material(double quantity = 0.0)
{
    TRecSource source(QStringLiteral("M1"), QStringLiteral("水泥"), QStringLiteral("材料"));
    source.unit = QStringLiteral("t");
    source.unitPrice = 420.0;
    source.SetQuantity(quantity);
    return source;
}

TRecSource labour(double quantity = 0.0)
{
    TRecSource source(QStringLiteral("L1"), QStringLiteral("木工"), QStringLiteral("人力"));
    source.SetQuantity(quantity);
    return source;
}

TRecSource_dt segment(const TRecSource &source, double start, double end, double quantity)
{
    TRecSource_dt s(source, start, end);
    s.SetQuantity(quantity);
    return s;
}

TResListdt series(std::initializer_list<TRecSource_dt> segments)
{
    TResListdt list;
    for (const TRecSource_dt &s : segments)
        list.AppendCopy(s);
    return list;
}

std::vector<double> quantities(const TResListdt &list)
{
    std::vector<double> result;
    for (const auto &s : list.GetSegments())
        result.push_back(s->GetQuantity());
    return result;
}

// Fixes the clock so that default segments compare equal.
class ResListdtTest : public ::testing::Test
{
protected:
    // The clock source is shared by the whole program, so the one in place is kept and TearDown
    // puts it back. Without that, later tests would go on seeing the frozen time.
    void SetUp() override
    {
        m_previous = datetime::setNowSource([] { return 45300.5; });
    }
    void TearDown() override { datetime::setNowSource(std::move(m_previous)); }

    FakeCalendar calendar;

private:
    datetime::NowSource m_previous;
};

// Factor on the part of a day in a length: half a day measures 0.5 * Trim. Whole days are exact.
constexpr double Trim = 86399.0 / 86400.0;

} // namespace

TEST_F(ResListdtTest, SegmentMeasures)
{
    struct Case
    {
        const char *what;
        TRecSource_dt segment;
        int unit;
        double length;
        double rate;
    };
    // A material's rate is its quantity divided by the length, so 8 over 4 days is 2 a day. A
    // length below one unit does not raise the rate: 3.0 in half a day stays 3.0 and does not
    // become 6. Zero, reversed and unknown units give a material rate 0, while a level is its own
    // rate whatever the length. An unknown unit has length -1, and a reversed segment has a
    // negative length in days.
    const Case cases[] = {
        {"material, half a day", segment(material(), jan(1), jan(1, 12), 3.0), usageunit::Day, 0.5 * Trim, 3.0},
        {"material, 4 days", segment(material(), jan(1), jan(5), 8.0), usageunit::Day, 4.0, 2.0},
        {"material, 4 days in hours", segment(material(), jan(1), jan(5), 8.0), usageunit::Hour, 96.0, 8.0 / 96.0},
        {"time-based, days", segment(labour(), jan(1), jan(3), 5.0), usageunit::Day, 2.0, 5.0},
        {"time-based, months", segment(labour(), jan(1), jan(3), 5.0), usageunit::Month, 2.0 / 31.0, 5.0},
        {"time-based, zero length", segment(labour(), jan(3), jan(3), 5.0), usageunit::Hour, 0.0, 5.0},
        {"material, zero length", segment(material(), jan(3), jan(3), 5.0), usageunit::Day, 0.0, 0.0},
        {"material, reversed", segment(material(), jan(5), jan(3), 5.0), usageunit::Day, -2.0, 0.0},
        {"unit 0", segment(material(), jan(1), jan(5), 8.0), 0, -1.0, 0.0},
        {"unit 4", segment(material(), jan(1), jan(5), 8.0), 4, -1.0, 0.0},
        {"unit 4, time-based", segment(labour(), jan(1), jan(5), 8.0), 4, -1.0, 8.0},
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(c.segment.GetLength(c.unit, calendar), c.length) << c.what;
        EXPECT_DOUBLE_EQ(c.segment.GetRate(c.unit, calendar), c.rate) << c.what;
    }
}

TEST_F(ResListdtTest, LengthInMonthsTakesEachMonthByItsDays)
{
    const double ms = datetime::OneMillisecond;
    const TRecSource_dt twoMonths(material(), at(2024, 1, 1), at(2024, 3, 1));
    // Each month the segment runs through ends a millisecond before the next one starts, so two
    // full months come to slightly less than 2.
    EXPECT_NEAR(twoMonths.GetLengthInMonths(), (31 - ms) / 31 + (29 - ms) / 29, 1e-12);
    EXPECT_LT(twoMonths.GetLengthInMonths(), 2.0);
    const TRecSource_dt part(material(), at(2023, 2, 15), at(2023, 3, 8, 12));
    // From February 15 there are 14 of 28 days left, less the millisecond. March adds 7.5 of 31,
    // since the end itself is not a month's last instant.
    EXPECT_NEAR(part.GetLengthInMonths(), (14 - ms) / 28 + 7.5 / 31, 1e-12);
    // Unlike the length in days, the length in months of a reversed segment is 0 and not negative.
    EXPECT_EQ(TRecSource_dt(material(), jan(5), jan(1)).GetLengthInMonths(), 0.0);
    // An end far beyond the date range still ends.
    EXPECT_GT(TRecSource_dt(material(), at(9999, 11, 1), 1e300).GetLengthInMonths(), 1.0);
}

// The month length stepped one month at a time, as the calendar runs.
double steppedMonths(double start, double end)
{
    double total = 0.0;
    for (double cursor = start; end > cursor;) {
        double first = 0.0, last = 0.0;
        GetMonthBounds(cursor, first, last);
        const datetime::Parts p = datetime::decode(cursor);
        total += (std::min(end, last) - cursor) / datetime::daysInMonth(p.year, p.month);
        const double next = FirstDayOfMonthAfter(cursor, 1);
        // Ends the loop when the next month does not lie after the cursor, as could happen at the
        // end of the date range; otherwise it would run forever. The negated form also stops on a
        // value that is not a number.
        if (!(next > cursor))
            break;
        cursor = next;
    }
    return total;
}

TEST_F(ResListdtTest, LengthInMonthsCountsWholeMonthsOverLongSpans)
{
    // The long spans cover both kinds of century year: 1900 and 2100 have 28 days in February,
    // 2000 has 29.
    const struct
    {
        const char *what;
        double start, end;
    } cases[] = {
        {"within a month", at(2024, 5, 3, 6), at(2024, 5, 20)},
        {"into the next month", at(2024, 1, 31, 12), at(2024, 2, 1, 12)},
        {"to the first instant of a month", at(2023, 11, 10), at(2024, 3, 1)},
        {"over leap and common Februaries", at(1900, 2, 10), at(2105, 7, 4, 18)},
        {"over the century years", at(1899, 12, 30), at(2000, 12, 31, 23, 59, 59, 999)},
        {"the last months of the range", at(9998, 3, 3), at(9999, 12, 31, 23, 59, 59, 999)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The tolerance grows with the length, because rounding errors add up over thousands of
        // months. Below one month it stays at 1e-9.
        EXPECT_NEAR(TRecSource_dt(material(), c.start, c.end).GetLengthInMonths(), steppedMonths(c.start, c.end),
            1e-9 * std::max(1.0, steppedMonths(c.start, c.end)));
    }
    // Before day 0 the months lie on the number line as well: 27 months and 4 of April's 30 days.
    EXPECT_NEAR(TRecSource_dt(material(), at(1, 1, 1), at(3, 4, 5)).GetLengthInMonths(), 27.0 + 4.0 / 30.0, 1e-6);
    // November counts as 1 and December adds 15.5 of its 31 days. The half day is added to the
    // encoded date as a plain number, so it moves forward in time here too.
    EXPECT_NEAR(TRecSource_dt(material(), at(1899, 11, 1), at(1899, 12, 16) + 0.5).GetLengthInMonths(),
        1.0 + 15.5 / 31.0, 1e-6);
    // The whole date range, and past it: 9999 years of months, each a millisecond short.
    const double whole = TRecSource_dt(material(), datetime::MinValue, 1e300).GetLengthInMonths();
    // About 120,000 months, each short by a millisecond's share of its days, lose roughly 5e-5 in
    // total. That is well within the tolerance but still strictly below the full count.
    EXPECT_NEAR(whole, 9999.0 * 12.0, 1e-3);
    EXPECT_LT(whole, 9999.0 * 12.0);
}

TEST_F(ResListdtTest, ReadIntervalIsHeldToTheDateRange)
{
    // A series of segments over far more than the date range, as a damaged file holds it.
    ByteWriter out;
    // The record is written by hand: version, number of segments, then for each segment a version,
    // the resource and the list of its two dates.
    out.writeInt32(0);
    out.writeInt32(100);
    for (int i = 0; i < 100; ++i) {
        out.writeInt32(0);
        material(1.0).SaveToFile(out);
        TLcFile::WriteDoubleList({-1e300, 1e300}, out);
    }
    TResListdt read;
    ByteReader in(out.take());
    read.LoadFromFile(in);
    EXPECT_FALSE(in.pastEnd());
    ASSERT_EQ(read.GetSegments().size(), 100u);
    for (const auto &s : read.GetSegments()) {
        // Loading pulls both ends back to the limits of the date range, so the measures work on
        // real dates. The month length below is then that of the whole range.
        EXPECT_EQ(s->GetStart(), datetime::MinValue);
        EXPECT_EQ(s->GetEnd(), datetime::MaxValue);
        EXPECT_NEAR(s->GetLength(usageunit::Month, calendar), 9999.0 * 12.0, 1e-3);
    }
}

TEST_F(ResListdtTest, HoursFollowTheCalendarsWorkingDay)
{
    // Two whole days count as 2 * 8 = 16 hours, not 48.
    calendar.setHoursPerDay(8);
    EXPECT_DOUBLE_EQ(TRecSource_dt(material(), jan(1), jan(3)).GetLengthInHours(calendar), 16.0);
}

TEST_F(ResListdtTest, QuantityForDaysIsAShareOrTheLevel)
{
    const TRecSource_dt m = segment(material(), jan(1), jan(5), 8.0);
    // 8 over 4 days gives 2 for one day. A material of zero length has no days to share over and
    // gives 0, while labour returns its level.
    EXPECT_DOUBLE_EQ(m.GetQuantityForDays(1.0, calendar), 2.0);
    EXPECT_EQ(segment(material(), jan(3), jan(3), 8.0).GetQuantityForDays(1.0, calendar), 0.0);
    EXPECT_EQ(segment(labour(), jan(1), jan(5), 3.0).GetQuantityForDays(1.0, calendar), 3.0);
    // A level on a segment lying wholly in a rest period has no days and counts nothing.
    const FakeCalendar rest(24, {{jan(1), jan(8)}});
    EXPECT_EQ(segment(labour(), jan(2), jan(4), 3.0).GetQuantityForDays(1.0, rest), 0.0);
    // Takes the length from the caller and not from the interval: 8 / 2 = 4, although the segment
    // itself lasts 4 days.
    EXPECT_DOUBLE_EQ(m.GetRateForLength(2.0), 4.0);
    EXPECT_DOUBLE_EQ(segment(labour(), jan(1), jan(5), 3.0).GetRateForLength(2.0), 3.0);
}

TEST_F(ResListdtTest, ContainmentAndEqualityAtMillisecondResolution)
{
    const TRecSource_dt outer(material(), jan(1), jan(5));
    // The name says half, but the value is 0.4 ms. One such step beyond each end is still
    // contained, while three steps, 1.2 ms, are not.
    const double halfMs = 0.4 * datetime::OneMillisecond;
    EXPECT_TRUE(outer.Contains(TRecSource_dt(material(), jan(1) - halfMs, jan(5) + halfMs)));
    EXPECT_FALSE(outer.Contains(TRecSource_dt(material(), jan(1) - 2 * halfMs - halfMs, jan(5))));
    EXPECT_TRUE(outer.LiesWithin(jan(1), jan(5)));
    EXPECT_FALSE(outer.LiesWithin(jan(2), jan(5)));

    EXPECT_TRUE(outer == TRecSource_dt(material(), jan(1) + halfMs, jan(5)));
    EXPECT_FALSE(outer == TRecSource_dt(material(), jan(1), jan(6)));
    // Equality covers the resource as well: the same interval with another id is a different
    // segment.
    TRecSource other = material();
    other.id = 3;
    EXPECT_FALSE(outer == TRecSource_dt(other, jan(1), jan(5)));

    TRecSource_dt copy;
    copy.Assign(outer);
    EXPECT_TRUE(copy == outer);
    // Replaces the whole resource, quantity and number included, but leaves the interval alone, as
    // the checks below show.
    copy.SetRecSource(labour(6.0));
    EXPECT_EQ(copy.GetQuantity(), 6.0);
    EXPECT_EQ(copy.GetNumber(), QStringLiteral("L1"));
    double start = 0.0;
    double end = 0.0;
    copy.GetInterval(start, end);
    EXPECT_EQ(start, jan(1));
    EXPECT_EQ(end, jan(5));
}

TEST_F(ResListdtTest, EarlierSegmentPrefersNamedAndLaterOfEqualStarts)
{
    const TRecSource_dt a = segment(material(), jan(2), jan(3), 1.0);
    const TRecSource_dt b = segment(labour(), jan(2), jan(4), 2.0);
    // With equal starts the second argument wins.
    EXPECT_TRUE(EarlierSegment(a, b) == b);
    EXPECT_TRUE(EarlierSegment(segment(material(), jan(1), jan(3), 1.0), b).GetNumber() == "M1");
    // Starts a day before b but has no name, so it loses on either side.
    const TRecSource_dt blank(TRecSource(), jan(1), jan(2));
    EXPECT_TRUE(EarlierSegment(blank, b) == b);
    EXPECT_TRUE(EarlierSegment(b, blank) == b);
}

TEST_F(ResListdtTest, EmptySeriesMeasures)
{
    // No measure needs a segment to be present: numbers fall back to 0, and the resource and
    // earliest segment to default ones.
    const TResListdt empty;
    EXPECT_EQ(empty.GetMaxQuantity(), 0.0);
    EXPECT_EQ(empty.GetMaxRate(usageunit::Day, calendar), 0.0);
    EXPECT_EQ(empty.GetAverageRate(usageunit::Day, calendar), 0.0);
    EXPECT_EQ(empty.GetLastUseDate(), 0.0);
    EXPECT_TRUE(empty.GetRecSource() == TRecSource());
    EXPECT_EQ(empty.GetNumber(), QStringLiteral("0"));
    EXPECT_TRUE(empty.GetName().isEmpty());
    EXPECT_TRUE(empty.GetEarliestSegment() == TRecSource_dt());
    EXPECT_TRUE(GetEarliestSegmentOf(std::vector<TResListdt> {}) == TRecSource_dt());
}

TEST_F(ResListdtTest, SeriesMeasures)
{
    // Rates per day are 4 / 2 = 2, 3 / 1 = 3, -1 / 4 and 0.
    const TResListdt list = series({segment(material(), jan(3), jan(5), 4.0), segment(material(), jan(1), jan(2), 3.0),
        segment(material(), jan(6), jan(10), -1.0), segment(material(), jan(1), jan(9), 0.0)});
    EXPECT_EQ(list.GetMaxQuantity(), 4.0);
    EXPECT_DOUBLE_EQ(list.GetMaxRate(usageunit::Day, calendar), 3.0);
    // Total quantity over total length, not a mean of the rates: 4 + 3 - 1 + 0 = 6 over 2 + 1 + 4
    // + 8 = 15 days. The negative and the empty segment both count.
    EXPECT_DOUBLE_EQ(list.GetAverageRate(usageunit::Day, calendar), 6.0 / 15.0);
    // Only segments with a positive quantity count as use, so the ends on the 9th and 10th are
    // passed over.
    EXPECT_EQ(list.GetLastUseDate(), jan(5));
    // Of the equal starts the first in the list wins.
    EXPECT_EQ(list.GetEarliestSegment().GetQuantity(), 3.0);
    EXPECT_EQ(list.GetRecSource().GetQuantity(), 4.0);

    // The result keeps the order of the list and is not sorted by rate, so 4.0 at 2 a day comes
    // before 3.0 at 3 a day.
    const std::vector<TRecSource_dt> above = list.GetSegmentsAboveRate(1.0, usageunit::Day, calendar);
    ASSERT_EQ(above.size(), 2u);
    EXPECT_EQ(above[0].GetQuantity(), 4.0);
    EXPECT_EQ(above[1].GetQuantity(), 3.0);

    // A series whose lengths add up to nothing has no average.
    EXPECT_EQ(series({segment(material(), jan(3), jan(3), 4.0)}).GetAverageRate(usageunit::Day, calendar), 0.0);
}

TEST_F(ResListdtTest, MakeCumulativeAppendsRunningTotals)
{
    const TResListdt list = series({segment(material(), jan(1), jan(2), 2.0), segment(material(), jan(2), jan(3), 3.0),
        segment(material(), jan(3), jan(4), 5.0)});
    TResListdt totals = series({segment(material(), jan(1), jan(9), 1.0)});
    // The destination keeps its own segment, whose 1.0 does not enter the totals: they start from
    // zero with 2, 2 + 3 = 5 and 5 + 5 = 10.
    list.MakeCumulative(totals);
    EXPECT_EQ(quantities(totals), (std::vector<double> {1.0, 2.0, 5.0, 10.0}));
    EXPECT_EQ(quantities(list), (std::vector<double> {2.0, 3.0, 5.0}));

    const TResListdt levels = series({segment(labour(), jan(1), jan(2), 2.0), segment(labour(), jan(2), jan(3), 3.0)});
    TResListdt copy = series({segment(material(), jan(1), jan(9), 1.0)});
    // Levels are not summed over time. For them the destination's old content is replaced by a
    // plain copy of the series.
    levels.MakeCumulative(copy);
    EXPECT_TRUE(copy == levels);
    // Equal content is not enough; the copy must own segments of its own, or changing one series
    // would change the other.
    EXPECT_NE(copy.GetSegments().front().get(), levels.GetSegments().front().get());
}

TEST_F(ResListdtTest, CopiesAreDeepAndSelfAssignmentKeepsTheSeries)
{
    TResListdt list = series({segment(material(), jan(1), jan(2), 2.0), segment(material(), jan(2), jan(3), 3.0)});
    TResListdt copy(list);
    EXPECT_TRUE(copy == list);
    // Clearing the target before copying would empty the series here, so assigning a series to
    // itself has to keep both segments.
    list.Assign(list);
    EXPECT_EQ(list.Count(), 2u);
    copy.AddSegment(material(7.0), jan(4), jan(5));
    EXPECT_FALSE(copy == list);
    EXPECT_EQ(copy.GetSegments().back()->GetQuantity(), 7.0);
    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(copy.Count(), 3u);
}

TEST_F(ResListdtTest, UpdateRecSourceKeepsQuantitiesAndNeedsTheSameNumber)
{
    TResListdt list = series({segment(material(), jan(1), jan(2), 2.0), segment(material(), jan(2), jan(3), 3.0)});
    // The 99 must not reach the series; UpdateRecSource changes the definition and leaves each
    // segment's own quantity.
    TRecSource renamed = material(99.0);
    renamed.name = QStringLiteral("水泥 P.O42.5");
    renamed.unitPrice = 450.0;
    renamed.id = 4;

    TRecSource otherNumber = renamed;
    otherNumber.SetNumber(QStringLiteral("M2"));
    const TResListdt before = list;
    // With another number the call does nothing at all, not even for the name or price.
    list.UpdateRecSource(otherNumber);
    EXPECT_TRUE(list == before);

    list.UpdateRecSource(renamed);
    EXPECT_EQ(quantities(list), (std::vector<double> {2.0, 3.0}));
    for (const auto &s : list.GetSegments()) {
        EXPECT_EQ(s->GetRecSource().name, renamed.name);
        EXPECT_EQ(s->GetRecSource().unitPrice, 450.0);
        EXPECT_EQ(s->GetRecSource().id, 4);
    }
}

TEST_F(ResListdtTest, EarliestSegmentOverSeries)
{
    // The empty series and the unnamed segment, although it starts first, are both passed over. Of
    // the named ones labour on the 3rd comes before labour on the 4th and material on the 5th.
    std::vector<TResListdt> lists;
    lists.push_back(TResListdt());
    lists.push_back(series({segment(TRecSource(), jan(1), jan(2), 1.0)}));
    lists.push_back(series({segment(material(), jan(5), jan(6), 2.0)}));
    lists.push_back(series({segment(labour(), jan(3), jan(6), 3.0), segment(labour(), jan(4), jan(6), 4.0)}));
    EXPECT_EQ(GetEarliestSegmentOf(lists).GetQuantity(), 3.0);

    // The same search over series held by pointer. Only the material series is in this list, so
    // its quantity of 2 is the answer.
    std::vector<std::unique_ptr<TResListdt>> owned;
    owned.push_back(std::make_unique<TResListdt>(lists[2]));
    EXPECT_EQ(GetEarliestSegmentOf(owned).GetQuantity(), 2.0);
}

TEST_F(ResListdtTest, SegmentRecord)
{
    ByteWriter out;
    TRecSource_dt(TRecSource(), 0.0, 0.0).SaveToFile(out);
    EXPECT_EQ(out.size(), 80);

    // An interval list of one double gives that start and an end of 0.0.
    ByteWriter shortList;
    shortList.writeInt32(0);
    material(2.0).SaveToFile(shortList);
    TLcFile::WriteDoubleList({jan(3)}, shortList);
    TRecSource_dt read(labour(), jan(1), jan(2));
    ByteReader in(shortList.data());
    read.LoadFromFile(in);
    EXPECT_TRUE(read.GetRecSource() == material(2.0));
    EXPECT_EQ(read.GetStart(), jan(3));
    // The end the segment had before, January 2, must not survive the short list.
    EXPECT_EQ(read.GetEnd(), 0.0);

    // A negative version leaves the segment as it was.
    ByteWriter negative;
    negative.writeInt32(-1);
    material().SaveToFile(negative);
    ByteReader negativeIn(negative.data());
    const TRecSource_dt before = read;
    read.LoadFromFile(negativeIn);
    EXPECT_TRUE(read == before);
    // Only the four bytes of the version are consumed. The reader stops there, so the rest of the
    // record is still unread.
    EXPECT_EQ(negativeIn.position(), 4);
}

TEST_F(ResListdtTest, SeriesRecordRoundTripsAtMillisecondResolution)
{
    // The extra 0.3 ms lies below the resolution, so the comparison holds whether or not the
    // record keeps it. The second start, at .999 seconds, checks that the last millisecond of a
    // day does not slip into the next day.
    const TResListdt list = series({segment(material(), jan(1, 7) + 0.3 * datetime::OneMillisecond, jan(2), 2.5),
        segment(labour(), at(2024, 1, 2, 23, 59, 59, 999), jan(3), 3.0)});
    ByteWriter out;
    list.SaveToFile(out);
    TResListdt read;
    ByteReader in(out.data());
    read.LoadFromFile(in);
    EXPECT_TRUE(read == list);
    EXPECT_TRUE(in.atEnd());

    ByteWriter empty;
    TResListdt().SaveToFile(empty);
    // Two 32-bit integers, the version and a count of 0.
    EXPECT_EQ(empty.size(), 8);
}

TEST_F(ResListdtTest, SeriesRecordOfNegativeVersionReadsNothingMore)
{
    ByteWriter out;
    out.writeInt32(-1);
    out.writeInt32(1);
    segment(material(), jan(1), jan(2), 1.0).SaveToFile(out);
    TResListdt list = series({segment(labour(), jan(1), jan(2), 2.0)});
    const TResListdt before = list;
    ByteReader in(out.data());
    list.LoadFromFile(in);
    // Neither the count nor the segments are read, and the series keeps what it held before the
    // call.
    EXPECT_TRUE(list == before);
    EXPECT_EQ(in.position(), 4);
}

TEST_F(ResListdtTest, DamagedSeriesRecordStopsAtTheEndOfTheData)
{
    const TResListdt list
        = series({segment(material(), jan(1), jan(2), 1.0), segment(material(), jan(2), jan(3), 2.0)});
    ByteWriter out;
    list.SaveToFile(out);
    QByteArray bytes = out.take();

    // A huge count appends nothing beyond what the data holds.
    QByteArray huge = bytes;
    // Bytes 4 to 7 hold the count, after the four of the version. With the low byte first they now
    // read 2147483647.
    huge[4] = char(0xFF);
    huge[5] = char(0xFF);
    huge[6] = char(0xFF);
    huge[7] = char(0x7F);
    TResListdt read;
    ByteReader hugeIn(huge);
    read.LoadFromFile(hugeIn);
    EXPECT_LE(read.Count(), 2u);

    // A record cut inside its second segment keeps the first one.
    bytes.chop(6);
    TResListdt cut;
    ByteReader cutIn(bytes);
    cut.LoadFromFile(cutIn);
    ASSERT_EQ(cut.Count(), 1u);
    EXPECT_TRUE(*cut.GetSegments().front() == *list.GetSegments().front());
}

TEST_F(ResListdtTest, LastUseRowsStayOrderedByDate)
{
    auto named = [](const char16_t *name) {
        TRecSource source(QStringLiteral("N"), QString::fromUtf16(name));
        return source;
    };
    std::vector<TResListdt> lists;
    lists.push_back(series({segment(named(u"甲"), jan(1), jan(5, 17), 1.0)}));
    // The later segment has quantity 0, so the last use is the 3rd and not the 9th.
    lists.push_back(series({segment(named(u"乙"), jan(1), jan(3), 1.0), segment(named(u"乙"), jan(3), jan(9), 0.0)}));
    lists.push_back(series({segment(named(u"丙"), jan(1), jan(5, 17), 2.0)}));
    lists.push_back(series({segment(named(u"丁"), jan(1), jan(8), 0.0)}));

    // A row from an earlier call. Its date exists only as text, yet the new rows must be placed
    // around it in date order.
    std::vector<TLastUseRow> rows {{QString(), QStringLiteral("旧"), QStringLiteral("2024-01-04")}};
    InsertLastUseRows(lists, rows);
    ASSERT_EQ(rows.size(), 5u);
    // The series without any use has date 0, which prints as "00:00:00" and sorts first. The two
    // rows of 17:00 on the 5th keep the order of their series, and a date at midnight prints
    // without a time.
    const std::vector<std::pair<QString, QString>> expected {
        {QStringLiteral("丁"), QStringLiteral("00:00:00")},
        {QStringLiteral("乙"), QStringLiteral("2024-01-03")},
        {QStringLiteral("旧"), QStringLiteral("2024-01-04")},
        {QStringLiteral("甲"), QStringLiteral("2024-01-05 17:00:00")},
        {QStringLiteral("丙"), QStringLiteral("2024-01-05 17:00:00")},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(rows[i][0].isEmpty());
        EXPECT_EQ(rows[i][1], expected[i].first) << i;
        EXPECT_EQ(rows[i][2], expected[i].second) << i;
    }
}
