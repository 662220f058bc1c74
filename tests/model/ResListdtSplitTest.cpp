/*
 * Tests cutting usage segments at month, day and hour boundaries and regrouping whole series by
 * those units. A cut gives up to three pieces: a head up to the first boundary, a body of whole
 * units kept in one piece, and a tail after the last boundary. The SplitBy methods cut each
 * segment of a series in turn and append the pieces to a destination, merging a piece with the
 * last segment there when both start in the same unit. Amounts of material are shared out by the
 * calendar's lengths, while labour levels are copied to each piece and add up on merging.
 */
#include "model/ResListdt.h"

#include "platform/DateTime.h"
#include "support/FakeCalendar.h"

#include <gtest/gtest.h>

namespace {

double at(int m, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return datetime::encode({2024, m, d, h, mi, s, ms});
}

TRecSource material()
{
    return TRecSource(QStringLiteral("M1"), QStringLiteral("水泥"), QStringLiteral("材料"));
}

TRecSource labour()
{
    return TRecSource(QStringLiteral("L1"), QStringLiteral("木工"), QStringLiteral("人力"));
}

TRecSource_dt segment(const TRecSource &source, double start, double end, double quantity)
{
    TRecSource_dt s(source, start, end);
    s.SetQuantity(quantity);
    return s;
}

struct Piece
{
    double start;
    double end;
};

void expectPieces(const std::vector<TRecSource_dt> &pieces, const std::vector<Piece> &expected)
{
    // Ends the helper on a wrong count, before the loop can index past the end of pieces.
    ASSERT_EQ(pieces.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(datetime::same(pieces[i].GetStart(), expected[i].start))
            << i << ": " << datetime::toText(pieces[i].GetStart()).toStdString();
        EXPECT_TRUE(datetime::same(pieces[i].GetEnd(), expected[i].end))
            << i << ": " << datetime::toText(pieces[i].GetEnd()).toStdString();
    }
}

// Part of a day measures slightly less than its plain fraction: 12 hours count as 0.5 * Trim days.
// Whole days are not shortened.
constexpr double Trim = 86399.0 / 86400.0;

} // namespace

TEST(ResListdtSplit, CutsIntoHeadBodyAndTail)
{
    const FakeCalendar calendar;
    enum Unit { Month, Day, Hour };
    struct Case
    {
        const char *what;
        Unit unit;
        double start;
        double end;
        std::vector<Piece> pieces;
    };
    // The body is not divided further: "whole days" gives a single piece of four days, and "hours"
    // keeps 9 to 11 together. A segment that stays within one unit comes back as one piece. An end
    // at 23:59:59.999 counts as the end of the day, so it leaves no tail. Reversed and empty
    // segments give no pieces.
    const Case cases[] = {
        {"inside one day", Day, at(1, 1, 8), at(1, 1, 12), {{at(1, 1, 8), at(1, 1, 12)}}},
        {"over three days", Day, at(1, 1, 8), at(1, 3, 10),
            {{at(1, 1, 8), at(1, 2)}, {at(1, 2), at(1, 3)}, {at(1, 3), at(1, 3, 10)}}},
        {"whole days", Day, at(1, 1), at(1, 5), {{at(1, 1), at(1, 5)}}},
        {"from midnight", Day, at(1, 1), at(1, 1, 10), {{at(1, 1), at(1, 1, 10)}}},
        {"to the last millisecond", Day, at(1, 2), at(1, 2, 23, 59, 59, 999), {{at(1, 2), at(1, 2, 23, 59, 59, 999)}}},
        {"to the next boundary", Day, at(1, 1, 8), at(1, 2), {{at(1, 1, 8), at(1, 2)}}},
        {"months", Month, at(1, 15), at(3, 10), {{at(1, 15), at(2, 1)}, {at(2, 1), at(3, 1)}, {at(3, 1), at(3, 10)}}},
        {"hours", Hour, at(1, 1, 8, 30), at(1, 1, 11, 15),
            {{at(1, 1, 8, 30), at(1, 1, 9)}, {at(1, 1, 9), at(1, 1, 11)}, {at(1, 1, 11), at(1, 1, 11, 15)}}},
        {"reversed", Day, at(1, 3, 10), at(1, 1, 8), {}},
        {"empty", Hour, at(1, 3, 10), at(1, 3, 10), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const TRecSource_dt s = segment(material(), c.start, c.end, 1.0);
        expectPieces(c.unit == Month ? s.CutByMonth(calendar)
                : c.unit == Day      ? s.CutByDay(calendar)
                                     : s.CutByHour(calendar),
            c.pieces);
    }
}

TEST(ResListdtSplit, HeadBodyAndTailAlone)
{
    const FakeCalendar calendar;
    const TRecSource_dt s = segment(material(), at(1, 1, 8), at(1, 3, 10), 1.0);
    // The parts are optional, so each one is asserted before it is dereferenced.
    ASSERT_TRUE(s.DayHead(calendar));
    EXPECT_EQ(s.DayHead(calendar)->GetEnd(), at(1, 2));
    ASSERT_TRUE(s.DayBody(calendar));
    EXPECT_EQ(s.DayBody(calendar)->GetStart(), at(1, 2));
    ASSERT_TRUE(s.DayTail(calendar));
    EXPECT_EQ(s.DayTail(calendar)->GetStart(), at(1, 3));
    // The segment stays inside January, so no whole month fits in it. It starts after the month's
    // first instant, so it does have a month head.
    EXPECT_FALSE(s.MonthBody(calendar));
    EXPECT_TRUE(s.MonthHead(calendar));
    // A start on the boundary has no head; an end at a unit's end no tail.
    EXPECT_FALSE(segment(material(), at(1, 1, 8), at(1, 1, 9, 59, 59, 999), 1.0).HourHead(calendar));
    EXPECT_FALSE(segment(material(), at(1, 1, 8), at(1, 1, 9, 59, 59, 999), 1.0).HourTail(calendar));
    EXPECT_TRUE(segment(material(), at(1, 1, 8), at(1, 1, 9, 59, 59, 999), 1.0).HourBody(calendar));
    EXPECT_FALSE(segment(material(), at(1, 1), at(1, 31, 23, 59, 59, 999), 1.0).MonthTail(calendar));
}

TEST(ResListdtSplit, QuantitiesFollowTheCalendarsDays)
{
    const FakeCalendar calendar;
    const double q = 6.0;
    const std::vector<TRecSource_dt> days = segment(material(), at(1, 1, 8), at(1, 3, 10), q).CutByDay(calendar);
    ASSERT_EQ(days.size(), 3u);
    // From 8:00 on day 1 to 10:00 on day 3 is two whole days and two hours, and only the two hours
    // are trimmed. The segment's rate is q divided by this length, and each piece gets that rate
    // times its own length.
    const double length = 2.0 + 2.0 / 24.0 * Trim;
    EXPECT_NEAR(days[0].GetQuantity(), q / length * 16.0 / 24.0 * Trim, 1e-9);
    EXPECT_NEAR(days[1].GetQuantity(), q / length, 1e-9);
    EXPECT_NEAR(days[2].GetQuantity(), q / length * 10.0 / 24.0 * Trim, 1e-9);
    // The trimmed day fractions keep the sum just short of the quantity.
    EXPECT_LT(days[0].GetQuantity() + days[1].GetQuantity() + days[2].GetQuantity(), q - 1e-6);

    // January 15 to March 10 is 17 + 29 + 9 = 55 days, February having 29 in 2024, so 55 units
    // come to exactly 1 a day.
    const std::vector<TRecSource_dt> months = segment(material(), at(1, 15), at(3, 10), 55.0).CutByMonth(calendar);
    ASSERT_EQ(months.size(), 3u);
    EXPECT_DOUBLE_EQ(months[0].GetQuantity(), 17.0);
    EXPECT_DOUBLE_EQ(months[1].GetQuantity(), 29.0);
    EXPECT_DOUBLE_EQ(months[2].GetQuantity(), 9.0);

    // Hours are the measure of the hour family; rest periods leave their pieces empty.
    const FakeCalendar rest(8, {{at(1, 1, 9), at(1, 1, 10)}});
    const std::vector<TRecSource_dt> hours
        = segment(material(), at(1, 1, 8, 30), at(1, 1, 10, 30), 3.0).CutByHour(rest);
    ASSERT_EQ(hours.size(), 3u);
    EXPECT_EQ(hours[1].GetQuantity(), 0.0);
    EXPECT_NEAR(hours[0].GetQuantity(), 1.5, 1e-4);

    // A level is not divided: each piece of the labour segment keeps 4. If the segment lies wholly
    // in a rest period, as in the loop after this one, its pieces get 0 instead.
    for (const TRecSource_dt &piece : segment(labour(), at(1, 1, 8), at(1, 3, 10), 4.0).CutByDay(calendar))
        EXPECT_EQ(piece.GetQuantity(), 4.0);
    for (const TRecSource_dt &piece :
        segment(labour(), at(1, 2), at(1, 4), 4.0).CutByDay(FakeCalendar(24, {{at(1, 1), at(1, 9)}})))
        EXPECT_EQ(piece.GetQuantity(), 0.0);
}

TEST(ResListdtSplit, AppendMergedMergesOnlyTheFirstPieceWithTheLastSegment)
{
    const FakeCalendar calendar;
    TResListdt source;
    source.AppendCopy(segment(material(), at(1, 1, 8), at(1, 1, 12), 2.0));
    source.AppendCopy(segment(material(), at(1, 1, 14), at(1, 2, 10), 5.0));
    TResListdt split;
    // Old content of the destination, which must be gone after the split.
    split.AppendCopy(segment(labour(), at(5, 1), at(5, 2), 9.0));
    source.SplitByDay(split, calendar);

    ASSERT_EQ(split.Count(), 2u);
    const TRecSource_dt &first = *split.GetSegments().front();
    const TRecSource_dt &second = *split.GetSegments().back();
    const double length = 20.0 / 24.0 * Trim;
    EXPECT_EQ(first.GetStart(), at(1, 1, 8));
    EXPECT_EQ(first.GetEnd(), at(1, 2));
    // The second segment has 10 of its 20 hours on day 1, so it adds 2.5 to the 2.0 already there.
    // The merged segment runs from 8:00 to midnight and spans the unused time from 12:00 to 14:00.
    EXPECT_NEAR(first.GetQuantity(), 2.0 + 5.0 / length * 10.0 / 24.0 * Trim, 1e-9);
    EXPECT_EQ(second.GetStart(), at(1, 2));
    EXPECT_EQ(second.GetEnd(), at(1, 2, 10));
    EXPECT_EQ(source.Count(), 2u);

    // Only the first piece is compared, and only by its start.
    TResListdt list;
    list.AppendCopy(segment(material(), at(1, 1, 8), at(1, 1, 9), 1.0));
    // The first piece starts on day 2 and the list ends with a segment of day 1, so they stay
    // apart. The second piece does start on day 1, yet it is appended as it is, giving three
    // segments.
    list.AppendMerged(
        {segment(material(), at(1, 2), at(1, 3), 2.0), segment(material(), at(1, 1, 10), at(1, 1, 11), 3.0)},
        usageunit::Day);
    EXPECT_EQ(list.Count(), 3u);
    list.AppendMerged({}, usageunit::Day);
    EXPECT_EQ(list.Count(), 3u);
    EXPECT_TRUE(segment(material(), at(1, 1, 8), at(1, 1, 9), 1.0)
                    .SameStartUnit(segment(material(), at(1, 1, 23), at(1, 2), 1.0), usageunit::Day));
    EXPECT_FALSE(segment(material(), at(1, 1, 8), at(1, 1, 9), 1.0)
                     .SameStartUnit(segment(material(), at(1, 1, 9), at(1, 2), 1.0), usageunit::Hour));
}

TEST(ResListdtSplit, LevelsAddUpWhereTheyMerge)
{
    const FakeCalendar calendar;
    TResListdt source;
    source.AppendCopy(segment(labour(), at(1, 1, 8), at(1, 1, 12), 4.0));
    source.AppendCopy(segment(labour(), at(1, 1, 14), at(1, 3, 10), 4.0));
    TResListdt split;
    source.SplitByDay(split, calendar);
    ASSERT_EQ(split.Count(), 3u);
    std::vector<double> levels;
    for (const auto &s : split.GetSegments())
        levels.push_back(s->GetQuantity());
    // Day 1 gets 4 + 4 = 8 although the two uses, 8:00 to 12:00 and from 14:00 on, do not overlap
    // in time. Merging adds levels per unit without looking at the hours.
    EXPECT_EQ(levels, (std::vector<double> {8.0, 4.0, 4.0}));
}

TEST(ResListdtSplit, EmptySourceEmptiesTheDestination)
{
    const FakeCalendar calendar;
    TResListdt destination;
    destination.AppendCopy(segment(material(), at(1, 1), at(1, 2), 1.0));
    // The destination is emptied even when there is nothing to append.
    TResListdt().SplitByMonth(destination, calendar);
    EXPECT_EQ(destination.Count(), 0u);

    TResListdt reversed;
    reversed.AppendCopy(segment(material(), at(1, 3), at(1, 2), 1.0));
    reversed.SplitByHour(destination, calendar);
    EXPECT_EQ(destination.Count(), 0u);

    // Splitting a series into itself works on what it held.
    TResListdt self;
    self.AppendCopy(segment(material(), at(1, 1, 8), at(1, 3, 10), 1.0));
    // Source and destination are the same object, so emptying the destination first would lose the
    // segment. The three pieces show that it was still there to be cut.
    self.SplitByDay(self, calendar);
    EXPECT_EQ(self.Count(), 3u);
}
