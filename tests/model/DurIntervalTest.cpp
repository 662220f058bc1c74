/*
 * Checks how a time axis converts day offsets to x positions and back, how ranges with a scale of
 * their own are added, compared, split and removed, and how records of several versions are read.
 * Scales are stored in millimetres per working hour, while most calls take screen pixels per day,
 * so expected values pass through the screen resolution and the calendar's hours per day: at 96
 * dpi, 96 pixels are 25.4 mm. The fixture fixes the resolution and the start date, and its tests
 * share one calendar and one axis, so a change made early in a test affects its later checks.
 */
#include "model/DurInterval.h"

#include "foundation/LcDrawConvert.h"
#include "model/PrjCalendar.h"
#include "platform/Dpi.h"
#include "platform/ProgramTitle.h"
#include "support/NotifyRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double Start = 45000.0;

class DurIntervalTest : public ::testing::Test
{
protected:
    // Ranges are stored as absolute dates while DayToX takes offsets from the calendar's start.
    // Giving both the same origin makes offset 10 and the date Start + 10 the same day.
    void SetUp() override { calendar.SetStartDate(Start); }

    // Width in pixels of a day outside the special ranges. It is computed on each call, so it
    // follows later changes to the default scale or the hours per day.
    double b() const { return axis.GetDefaultScalePerDay(calendar); }
    // A range of calendar-day offsets with a scale in screen pixels per day.
    void add(double from, double to, double pixelsPerDay, int id = 0)
    {
        // A failed ASSERT returns from this helper and not from the calling test, which then runs
        // on without the range.
        ASSERT_TRUE(axis.AddInterval(Start + from, Start + to, pixelsPerDay, id, calendar));
    }

    // Declared first, so the resolution is set before the calendar and the axis are built and is
    // released after both are gone.
    dpi::ScopedScreenDpi screen {96};
    TPrjCalendar calendar;
    Tlistdurinterval_x axis;
};

} // namespace

TEST_F(DurIntervalTest, DefaultsAndUnits)
{
    const Tdurinterval_x range;
    EXPECT_EQ(range.Scale, 0.15);
    EXPECT_EQ(range.Id, 0);
    EXPECT_EQ(axis.DefaultScale, 0.15);
    // 0.15 mm per hour, 24 hours: 3.6 mm a day.
    EXPECT_NEAR(b(), 13.606, 0.001);
    EXPECT_DOUBLE_EQ(b(), MmToScreenPixels(3.6));

    calendar.SetHoursPerDay(8);
    // This constructor takes millimetres per day and divides by the calendar's hours: 2.4 / 8 =
    // 0.3.
    const Tdurinterval_x perDay(1.0, 2.0, 2.4, 3, calendar);
    EXPECT_DOUBLE_EQ(perDay.Scale, 0.3);
    EXPECT_DOUBLE_EQ(perDay.GetScalePerDay(calendar), MmToScreenPixels(2.4));
    Tdurinterval_x set;
    set.SetScaleFromPixelsPerDay(96.0, calendar);
    // 96 pixels are 25.4 mm, spread over the 8 working hours set above.
    EXPECT_DOUBLE_EQ(set.Scale, 25.4 / 8);
}

TEST_F(DurIntervalTest, WithoutRangesTheAxisIsUniform)
{
    for (double day : {-3.0, 0.0, 0.5, 7.25, 1000.0}) {
        EXPECT_DOUBLE_EQ(axis.DayToX(day, calendar), b() * day);
        EXPECT_DOUBLE_EQ(axis.XToDay(b() * day, calendar), day);
    }
    EXPECT_DOUBLE_EQ(axis.XDistance(2.0, 5.0, calendar), 3.0 * b());
    // GetScaleAt takes an absolute date, whereas DayToX, XToDay and XDistance take offsets from
    // the start.
    EXPECT_DOUBLE_EQ(axis.GetScaleAt(Start + 1, calendar), b());
}

// A scale of 0 gives days 10 to 12 no width, so day 13 lies at 11 day widths instead of 13. The
// inverse has many days to choose from at that point and must return the end of the range, 12.
TEST_F(DurIntervalTest, SqueezedRangeCollapsesToOnePoint)
{
    add(10.0, 12.0, 0.0);
    const double x10 = axis.DayToX(10.0, calendar);
    EXPECT_DOUBLE_EQ(x10, 10.0 * b());
    EXPECT_DOUBLE_EQ(axis.DayToX(11.0, calendar), x10);
    EXPECT_DOUBLE_EQ(axis.DayToX(12.0, calendar), x10);
    EXPECT_DOUBLE_EQ(axis.DayToX(13.0, calendar), x10 + b());
    EXPECT_DOUBLE_EQ(axis.XToDay(x10, calendar), 12.0);
    EXPECT_DOUBLE_EQ(axis.XToDay(x10 + b(), calendar), 13.0);
    EXPECT_DOUBLE_EQ(axis.XToDay(x10 - b(), calendar), 9.0);
    EXPECT_EQ(axis.GetScaleAt(Start + 11, calendar), 0.0);
}

TEST_F(DurIntervalTest, SpecialScaleRoundTrips)
{
    add(2.0, 4.0, 3.0 * b());
    add(6.0, 7.0, 0.5 * b());
    const std::pair<double, double> expected[]
        = {{1.0, 1.0}, {3.0, 5.0}, {4.0, 8.0}, {5.0, 9.0}, {6.5, 10.25}, {8.0, 11.5}};
    for (const auto &[day, width] : expected) {
        SCOPED_TRACE(day);
        const double x = axis.DayToX(day, calendar);
        EXPECT_NEAR(x, width * b(), 1e-9);
        EXPECT_NEAR(axis.XToDay(x, calendar), day, 1e-9);
    }
    EXPECT_DOUBLE_EQ(axis.GetScaleAt(Start + 4, calendar), 3.0 * b()); // end included
    EXPECT_DOUBLE_EQ(axis.GetScaleAt(-1.0, calendar), b());
}

// The two offsets bracket the tolerance: 1e-10 day is about 1.4e-9 pixel and becomes exactly 0,
// while 1e-8 day is kept.
TEST_F(DurIntervalTest, TinyPositionsAreExactlyZero)
{
    EXPECT_EQ(axis.DayToX(1e-10, calendar), 0.0);
    EXPECT_NE(axis.DayToX(1e-8, calendar), 0.0);
}

TEST_F(DurIntervalTest, RangeBeforeTheStartIsSkippedByDayToXOnly)
{
    // Putting the range straight into Intervals bypasses AddInterval, its checks and its
    // conversion from pixels per day.
    axis.Intervals.emplace_back(Start - 5, Start + 2, 0.0, 0);
    EXPECT_DOUBLE_EQ(axis.DayToX(1.0, calendar), b());
    // XToDay still walks it: x = b lies beyond the squeezed range's point, which DayToX puts at 2b.
    EXPECT_NE(axis.XToDay(b(), calendar), 1.0);
}

// Code 0 means equal within a small tolerance, 1 before, 2 after, 3 overlapping the other's start,
// 4 overlapping its end, 5 enclosing it and 6 lying within it. Ranges that only touch count as
// before or after, and a shared start still counts as enclosing or within. NaN gives -1.
TEST(DurIntervalRelation, Codes)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        double s, e, os, oe;
        int code;
    };
    const Case cases[] = {
        {1, 2, 1 + 1e-9, 2 - 1e-9, 0},
        {1, 2, 2, 3, 1},
        {3, 4, 1, 3, 2},
        {1, 3, 2, 4, 3},
        {2, 4, 1, 3, 4},
        {1, 4, 2, 3, 5},
        {1, 4, 1, 3, 5},
        {2, 3, 1, 4, 6},
        {2, 4, 2, 5, 6},
        {nan, 2, 1, 3, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.s << " " << c.e << " " << c.os << " " << c.oe);
        EXPECT_EQ(Tdurinterval_x(c.s, c.e, 1, 0).Relation(c.os, c.oe), c.code);
    }
}

// SplitBy appends the finished pieces up to the end of the interval and returns what lies beyond
// it, ready to be split by the next interval. For 1 to 5 against 2 to 4 it appends 1 to 2 and 2 to
// 4 and returns 4 to 5. Covered pieces take the interval's scale 9 but keep Id 0 from the range;
// for equal bounds the interval itself is appended, Id included.
TEST(DurIntervalSplit, SplitByPerCode)
{
    struct Case
    {
        Tdurinterval_x range;
        std::vector<Tdurinterval_x> appended;
        Tdurinterval_x left;
    };
    const Tdurinterval_x interval(2, 4, 9, 1);
    // The mark tells the caller that nothing is left to split.
    const Tdurinterval_x empty = Tdurinterval_x::EmptyMark();
    const Case cases[] = {
        {{2, 4, 1, 0}, {interval}, empty},
        {{0, 2, 1, 0}, {{0, 2, 1, 0}}, empty},
        {{4, 6, 1, 0}, {}, {4, 6, 1, 0}},
        {{1, 3, 1, 0}, {{1, 2, 1, 0}, {2, 3, 9, 0}}, empty},
        {{3, 5, 1, 0}, {{3, 4, 9, 0}}, {4, 5, 1, 0}},
        {{1, 5, 1, 0}, {{1, 2, 1, 0}, {2, 4, 9, 0}}, {4, 5, 1, 0}},
        {{2.5, 3, 1, 0}, {{2.5, 3, 9, 0}}, empty},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.range.Start);
        std::vector<Tdurinterval_x> out;
        const Tdurinterval_x left = Tdurinterval_x::SplitBy(c.range, interval, out);
        ASSERT_EQ(out.size(), c.appended.size());
        for (size_t i = 0; i < out.size(); ++i)
            EXPECT_TRUE(out[i].IsEqual(c.appended[i])) << i;
        EXPECT_TRUE(left.IsEqual(c.left));
    }
}

TEST_F(DurIntervalTest, SplitRange)
{
    auto segments = axis.SplitRange(Start, Start + 10, calendar);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_TRUE(segments[0].IsEqual(Tdurinterval_x(Start, Start + 10, 0.15, 0)));

    add(3.0, 5.0, 0.0, 1);
    segments = axis.SplitRange(Start, Start + 10, calendar);
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_TRUE(segments[0].IsEqual(Tdurinterval_x(Start, Start + 3, 0.15, 0)));
    // The middle piece has the squeezed scale but Id 0, although the range was added with Id 1.
    EXPECT_TRUE(segments[1].IsEqual(Tdurinterval_x(Start + 3, Start + 5, 0.0, 0)));
    EXPECT_TRUE(segments[2].IsEqual(Tdurinterval_x(Start + 5, Start + 10, 0.15, 0)));

    // A range wholly before the special one ends the walk.
    segments = axis.SplitRange(Start, Start + 1, calendar);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_TRUE(segments[0].IsEqual(Tdurinterval_x(Start, Start + 1, 0.15, 0)));
}

TEST_F(DurIntervalTest, AddIntervalKeepsOrderAndRefusesOverlaps)
{
    // Start and end of -1 address the default scale instead of a range, so no interval appears and
    // the scale becomes 25.4 / 24.
    EXPECT_TRUE(axis.AddInterval(-1.0, -1.0, 96.0, 0, calendar));
    EXPECT_TRUE(axis.Intervals.empty());
    EXPECT_DOUBLE_EQ(axis.DefaultScale, 25.4 / 24);

    add(10, 12, 5.0, 1);
    add(20, 22, 5.0);
    add(15, 16, 6.0); // between
    add(1, 2, 7.0); // in front
    ASSERT_EQ(axis.Intervals.size(), 4u);
    const double starts[] = {1, 10, 15, 20};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(axis.Intervals[i].Start, Start + starts[i]);

    // Bounds equal within the tolerance update the existing range: the scale changes, while Id 1
    // survives the 0 passed here.
    EXPECT_TRUE(axis.AddInterval(Start + 10 + 1e-9, Start + 12, 48.0, 0, calendar));
    EXPECT_DOUBLE_EQ(axis.Intervals[1].Scale, ScreenPixelsToMm(48.0) / 24);
    EXPECT_EQ(axis.Intervals[1].Id, 1);

    // The first refused range overlaps the end of 10 to 12 and the second encloses it; neither may
    // leave a trace in the axis.
    const Tlistdurinterval_x before = axis;
    EXPECT_FALSE(axis.AddInterval(Start + 11, Start + 13, 1.0, 0, calendar));
    EXPECT_FALSE(axis.AddInterval(Start + 9, Start + 13, 1.0, 0, calendar));
    EXPECT_TRUE(axis.IsEqual(before));
}

TEST_F(DurIntervalTest, NonPositiveDefaultScaleIsNeverTaken)
{
    // The call reports success although the scale of 0 is not taken.
    EXPECT_TRUE(axis.AddInterval(-1.0, -1.0, 0.0, 0, calendar));
    EXPECT_EQ(axis.DefaultScale, 0.15);
    axis.SetDefaultScaleFromPixelsPerDay(-5.0, calendar);
    EXPECT_EQ(axis.DefaultScale, 0.15);

    ByteWriter out;
    out.writeInt32(4);
    out.writeDouble(0.0);
    out.writeInt32(0);
    ByteReader in(out.data());
    Tlistdurinterval_x read;
    // A value other than 0.15 shows that the loader resets the scale and does not just leave the
    // old one.
    read.DefaultScale = 1.0;
    EXPECT_EQ(read.LoadFromFile(in), 4u);
    EXPECT_EQ(read.DefaultScale, 0.15);
    // With a scale of 0 the conversion back to days would divide by zero.
    EXPECT_TRUE(std::isfinite(read.XToDay(100.0, calendar)));
}

TEST_F(DurIntervalTest, RemoveAtAndRemoveById)
{
    add(1, 2, 1, 1);
    add(3, 4, 1, 0);
    add(5, 6, 1, 1);
    add(7, 8, 1, 2);
    const Tlistdurinterval_x before = axis;
    {
        NotifyRecorder recorder;
        axis.RemoveAt(-1);
        // With four ranges, index 4 is the first one past the end.
        axis.RemoveAt(4);
        ASSERT_EQ(recorder.messages().size(), 2u);
        EXPECT_EQ(recorder.last().text, QStringLiteral("超过数组范围 "));
        EXPECT_EQ(recorder.last().icon, notify::Icon::None);
        EXPECT_EQ(recorder.last().caption, programTitle());
        EXPECT_TRUE(axis.IsEqual(before));
    }
    axis.RemoveById(1);
    ASSERT_EQ(axis.Intervals.size(), 2u);
    EXPECT_EQ(axis.Intervals[0].Start, Start + 3);
    EXPECT_EQ(axis.Intervals[1].Start, Start + 7);
    // A new recorder starts without the two messages from above, so an empty one proves that a
    // valid removal is silent.
    NotifyRecorder recorder;
    axis.RemoveAt(0);
    EXPECT_TRUE(recorder.empty());
    ASSERT_EQ(axis.Intervals.size(), 1u);
    EXPECT_EQ(axis.Intervals[0].Id, 2);
}

TEST_F(DurIntervalTest, Records)
{
    const Tdurinterval_x range(Start + 1, Start + 2, 0.25, 7);
    ByteWriter one;
    range.SaveToFile(one);
    ASSERT_EQ(one.size(), Tdurinterval_x::RecordSize);
    Tdurinterval_x read;
    ByteReader in(one.data());
    EXPECT_EQ(read.LoadFromFile(in), 4u);
    EXPECT_TRUE(read.IsEqual(range));

    add(1, 2, 20.0, 1);
    add(5, 6, 0.0);
    axis.DefaultScale = 0.3;
    ByteWriter out;
    axis.SaveToFile(out);
    // Version 4 bytes, default scale 8, count 4, then 32 for each range: 80 bytes.
    ASSERT_EQ(out.size(), 4 + 8 + 4 + 2 * 32);
    ByteReader axisIn(out.data());
    Tlistdurinterval_x back;
    // This range must be gone after the load, which replaces the list instead of adding to it.
    back.Intervals.emplace_back(0, 1, 1, 0);
    EXPECT_EQ(back.LoadFromFile(axisIn), 4u);
    EXPECT_TRUE(back.IsEqual(axis));
    EXPECT_EQ(axisIn.remaining(), 0);
}

// LoadFromFile gets no calendar, so a day counts as 24 hours here. Version 2 has no Id, which
// leaves its 4 bytes unread and the old Id 3 in place. For versions 0 and 1 just the version is
// read, so 3 * 8 + 4 = 28 bytes remain and the fields keep their values.
TEST_F(DurIntervalTest, OlderRangeRecords)
{
    struct Case
    {
        int version;
        double scale;
        int id;
        qsizetype remaining;
    };
    // Value 96: screen pixels per day in version 2, millimetres per day in 3.
    const Case cases[] = {
        {2, 25.4 / 24, 3, 4},
        {3, 96.0 / 24, 9, 0},
        {0, 0.5, 3, 28},
        {1, 0.5, 3, 28},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.version);
        ByteWriter out;
        out.writeInt32(c.version);
        out.writeDouble(Start);
        out.writeDouble(Start + 1);
        out.writeDouble(96.0);
        out.writeInt32(9);
        Tdurinterval_x read(0, 0, 0.5, 3);
        ByteReader in(out.data());
        EXPECT_EQ(read.LoadFromFile(in), std::uint32_t(c.version));
        EXPECT_DOUBLE_EQ(read.Scale, c.scale);
        EXPECT_EQ(read.Id, c.id);
        EXPECT_EQ(in.remaining(), c.remaining);
    }
    ByteWriter old;
    old.writeDouble(Start);
    old.writeDouble(Start + 1);
    old.writeDouble(96.0);
    Tdurinterval_x read(5, 6, 1, 2);
    ByteReader in(old.data());
    // The record without a version supplies the scale, in pixels per day; Start stays at 5.0.
    read.LoadOldFromFile(in);
    EXPECT_DOUBLE_EQ(read.Scale, 25.4 / 24);
    EXPECT_EQ(read.Start, 5.0);
}

TEST_F(DurIntervalTest, OlderAxisRecords)
{
    for (int version : {2, 3}) {
        SCOPED_TRACE(version);
        ByteWriter out;
        out.writeInt32(version);
        out.writeDouble(96.0);
        out.writeInt32(1);
        // Each range carries its own version. It is 3 in both passes, so 48 is millimetres per day
        // and gives 2.0 whatever the axis version is.
        out.writeInt32(3);
        out.writeDouble(Start);
        out.writeDouble(Start + 1);
        out.writeDouble(48.0);
        out.writeInt32(4);
        ByteReader in(out.data());
        Tlistdurinterval_x read;
        EXPECT_EQ(read.LoadFromFile(in), std::uint32_t(version));
        EXPECT_DOUBLE_EQ(read.DefaultScale, version == 2 ? 25.4 / 24 : 4.0);
        ASSERT_EQ(read.Intervals.size(), 1u);
        EXPECT_DOUBLE_EQ(read.Intervals[0].Scale, 2.0);
        EXPECT_EQ(read.Intervals[0].Id, 4);
    }
    {
        ByteWriter out;
        out.writeInt32(1);
        out.writeDouble(96.0);
        ByteReader in(out.data());
        Tlistdurinterval_x read;
        // With version 1 the list is not cleared, so this range must still be there after the
        // load.
        read.Intervals.emplace_back(0, 1, 1, 0);
        EXPECT_EQ(read.LoadFromFile(in), 1u);
        EXPECT_EQ(read.DefaultScale, 0.15);
        EXPECT_EQ(read.Intervals.size(), 1u);
    }
    {
        ByteWriter out;
        out.writeDouble(96.0);
        out.writeInt32(2);
        for (int i = 0; i < 2; ++i) {
            out.writeDouble(Start + i);
            out.writeDouble(Start + i + 1);
            out.writeDouble(48.0);
        }
        ByteReader in(out.data());
        Tlistdurinterval_x read;
        read.LoadOldFromFile(in);
        EXPECT_DOUBLE_EQ(read.DefaultScale, 25.4 / 24);
        ASSERT_EQ(read.Intervals.size(), 2u);
        EXPECT_EQ(read.Intervals[1].Start, 0.0);
        EXPECT_EQ(read.Intervals[1].End, 0.0);
        EXPECT_DOUBLE_EQ(read.Intervals[1].Scale, 12.7 / 24);
    }
    {
        // A count beyond what the file holds reads nothing.
        ByteWriter out;
        out.writeInt32(4);
        out.writeDouble(0.2);
        // This many ranges of 32 bytes would need 32 GiB, while the data ends right after the
        // count.
        out.writeInt32(1 << 30);
        ByteReader in(out.data());
        Tlistdurinterval_x read;
        read.LoadFromFile(in);
        EXPECT_TRUE(read.Intervals.empty());
        EXPECT_TRUE(in.pastEnd());
    }
}
