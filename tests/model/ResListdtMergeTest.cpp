/*
 * Tests how a usage series changes when a segment is added to it, inserted into it or cleared out
 * of a window. Segments of a material hold an amount spread evenly over their days, so cutting one
 * divides the amount; segments of labour hold a level, which each piece keeps. AddUsage sums old
 * and new usage where they overlap, while InsertSegment replaces what it covers. CutOverlap and
 * CutOutWindow are also tested alone, as the cuts of two segments and of a segment against a
 * window. Dates are days of January 2024, so the expected shares can be worked out by counting
 * days.
 */
#include "model/ResListdt.h"

#include "platform/DateTime.h"
#include "support/FakeCalendar.h"
#include "support/NotifyRecorder.h"

#include <gtest/gtest.h>

namespace {

double jan(int day, int hour = 0)
{
    return datetime::encode({2024, 1, day, hour, 0, 0, 0});
}

TRecSource material()
{
    TRecSource source(QStringLiteral("M1"), QStringLiteral("水泥"), QStringLiteral("材料"));
    source.unit = QStringLiteral("t");
    return source;
}

TRecSource labour()
{
    return TRecSource(QStringLiteral("L1"), QStringLiteral("木工"), QStringLiteral("人力"));
}

// The quantity is set last, so it replaces whatever the source brought along.
TRecSource_dt segment(const TRecSource &source, int from, int to, double quantity)
{
    TRecSource_dt s(source, jan(from), jan(to));
    s.SetQuantity(quantity);
    return s;
}

struct Expected
{
    int from;
    int to;
    double quantity;
};

void expectSeries(const TResListdt &list, const std::vector<Expected> &expected)
{
    // Stops this helper on a different count, since the loop indexes expected by the position in
    // the list. The calling test itself runs on.
    ASSERT_EQ(list.Count(), expected.size());
    size_t i = 0;
    for (const auto &s : list.GetSegments()) {
        EXPECT_EQ(s->GetStart(), jan(expected[i].from)) << "segment " << i;
        EXPECT_EQ(s->GetEnd(), jan(expected[i].to)) << "segment " << i;
        EXPECT_NEAR(s->GetQuantity(), expected[i].quantity, 1e-12) << "segment " << i;
        ++i;
    }
}

TResListdt seriesOf(std::initializer_list<TRecSource_dt> segments)
{
    TResListdt list;
    for (const TRecSource_dt &s : segments)
        list.AppendCopy(s);
    return list;
}

} // namespace

TEST(ResListdtMerge, AddUsageMergesOverlapsSoThatQuantitiesAddUp)
{
    const FakeCalendar calendar;
    struct Case
    {
        const char *what;
        TRecSource source;
        std::vector<Expected> before;
        Expected added;
        std::vector<Expected> after;
    };
    // In "earlier overlap" the old segment holds 4 over days 3 to 7, or 1 a day, and the new one 8
    // over days 1 to 5, or 2 a day. The pieces are 2 * 2 = 4, then 2 * 1 + 2 * 2 = 6, then 2 * 1 =
    // 2. Labour levels are not divided: 3, then 3 + 2 = 5, then 2. A gap between old and new usage
    // is filled with a segment of quantity 0, as from 4 to 10, while segments that only touch stay
    // separate.
    const Case cases[] = {
        {"into an empty series", material(), {}, {1, 5, 4}, {{1, 5, 4}}},
        {"earlier overlap", material(), {{3, 7, 4}}, {1, 5, 8}, {{1, 3, 4}, {3, 5, 6}, {5, 7, 2}}},
        {"levels add up", labour(), {{3, 7, 2}}, {1, 5, 3}, {{1, 3, 3}, {3, 5, 5}, {5, 7, 2}}},
        {"later overlap with remainder", material(), {{1, 5, 4}}, {3, 9, 6}, {{1, 3, 2}, {3, 5, 4}, {5, 9, 4}}},
        {"touching at the end", material(), {{1, 5, 4}}, {5, 8, 3}, {{1, 5, 4}, {5, 8, 3}}},
        {"the same interval", material(), {{1, 5, 4}}, {1, 5, 6}, {{1, 5, 10}}},
        {"inside", material(), {{1, 9, 8}}, {3, 5, 1}, {{1, 3, 2}, {3, 5, 3}, {5, 9, 4}}},
        {"before with a gap", material(), {{10, 12, 2}}, {1, 4, 3}, {{1, 4, 3}, {4, 10, 0}, {10, 12, 2}}},
        {"across two segments", material(), {{1, 3, 2}, {3, 5, 4}}, {2, 6, 4},
            {{1, 2, 1}, {2, 3, 2}, {3, 5, 6}, {5, 6, 1}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TResListdt list;
        for (const Expected &e : c.before)
            list.AppendCopy(segment(c.source, e.from, e.to, e.quantity));
        list.AddUsage(segment(c.source, c.added.from, c.added.to, c.added.quantity), calendar);
        expectSeries(list, c.after);
    }
}

TEST(ResListdtMerge, PiecesCarryTheSeriesDefinition)
{
    const FakeCalendar calendar;
    TResListdt list = seriesOf({segment(material(), 10, 12, 2)});
    // The number stays M1; only name and id differ. All three resulting segments, the gap filler
    // from 4 to 10 included, keep the definition the series already had. InsertSegment does the
    // opposite and passes on the new definition.
    TRecSource other = material();
    other.name = QStringLiteral("水泥 P.O42.5");
    other.id = 5;
    list.AddUsage(segment(other, 1, 4, 3), calendar);
    ASSERT_EQ(list.Count(), 3u);
    for (const auto &s : list.GetSegments()) {
        EXPECT_EQ(s->GetRecSource().name, material().name);
        EXPECT_EQ(s->GetRecSource().id, 0);
    }
}

TEST(ResListdtMerge, ReversedAndRestPeriodUsageAddsNothing)
{
    // A reversed segment has no days, so its share of every piece is 0.
    const FakeCalendar calendar;
    TResListdt list = seriesOf({segment(material(), 1, 9, 8)});
    list.AddUsage(segment(material(), 5, 3, 6), calendar);
    // Checks the sum and not the segments, so the test leaves open where the series gets cut.
    double total = 0.0;
    for (const auto &s : list.GetSegments())
        total += s->GetQuantity();
    EXPECT_NEAR(total, 8.0, 1e-12);

    // A level lying wholly in a rest period contributes 0 to the pieces it is cut into;
    // the series' own level still holds there.
    const FakeCalendar rest(24, {{jan(3), jan(6)}});
    TResListdt levels = seriesOf({segment(labour(), 1, 9, 2)});
    // The level of 7 is lost, yet the series is still cut at 4 and 5, giving three segments of
    // level 2.
    levels.AddUsage(segment(labour(), 4, 5, 7), rest);
    expectSeries(levels, {{1, 4, 2}, {4, 5, 2}, {5, 9, 2}});
}

TEST(ResListdtMerge, CutOverlapGivesPiecesAndRemainder)
{
    const FakeCalendar calendar;
    // Segments that share only the boundary day 5 do not overlap, so there is nothing to cut and
    // nothing left over.
    const TOverlapCut none
        = TRecSource_dt::CutOverlap(segment(material(), 1, 5, 4), segment(material(), 5, 8, 3), calendar);
    EXPECT_TRUE(none.pieces.empty());
    EXPECT_FALSE(none.remainder);

    // The two pieces are 1 to 3 and 3 to 5. What the second segment has beyond the end of the
    // first comes back apart from them: 4 of its 6 days at 1 a day, so 4.
    const TOverlapCut cut
        = TRecSource_dt::CutOverlap(segment(material(), 1, 5, 4), segment(material(), 3, 9, 6), calendar);
    ASSERT_EQ(cut.pieces.size(), 2u);
    ASSERT_TRUE(cut.remainder);
    EXPECT_EQ(cut.remainder->GetStart(), jan(5));
    EXPECT_EQ(cut.remainder->GetEnd(), jan(9));
    EXPECT_DOUBLE_EQ(cut.remainder->GetQuantity(), 4.0);
}

TEST(ResListdtMerge, ClearWindowKeepsTheShareOutsideTheWindow)
{
    const FakeCalendar calendar;
    TResListdt list = seriesOf({segment(material(), 1, 3, 2), segment(material(), 3, 11, 8),
        segment(material(), 11, 12, 1), segment(material(), 12, 14, 2)});
    list.ClearWindow(jan(3), jan(12), calendar);
    // Touching segments stay; the one inside goes.
    expectSeries(list, {{1, 3, 2}, {12, 14, 2}});

    TResListdt wide = seriesOf({segment(material(), 1, 11, 10)});
    // At 1 a day the window takes out 2 of the 10. The parts left over keep 3 and 5; the removed
    // amount is not spread over them.
    wide.ClearWindow(jan(4), jan(6), calendar);
    expectSeries(wide, {{1, 4, 3}, {6, 11, 5}});

    std::vector<TRecSource_dt> pieces;
    // The result tells whether the window touched the segment at all. A segment wholly inside also
    // yields no pieces, so only the return value separates "leave it alone" from "remove it".
    EXPECT_FALSE(TRecSource_dt::CutOutWindow(segment(material(), 1, 3, 2), jan(3), jan(5), calendar, pieces));
    EXPECT_TRUE(TRecSource_dt::CutOutWindow(segment(material(), 3, 4, 2), jan(3), jan(5), calendar, pieces));
    EXPECT_TRUE(pieces.empty());
}

TEST(ResListdtMerge, InsertSegmentOverwritesTheUsageItCovers)
{
    const FakeCalendar calendar;
    NotifyRecorder recorder;
    TResListdt list = seriesOf({segment(material(), 1, 10, 9)});
    TRecSource renamed = material();
    renamed.name = QStringLiteral("水泥 P.O42.5");
    renamed.unitPrice = 450.0;
    // Days 4 to 6 held 2 of the 9 and now hold the inserted 5, so the series adds up to 12. The
    // pieces on either side keep 1 a day, but every segment takes over the inserted name and unit
    // price.
    list.InsertSegment(segment(renamed, 4, 6, 5), calendar);
    expectSeries(list, {{1, 4, 3}, {4, 6, 5}, {6, 10, 4}});
    for (const auto &s : list.GetSegments()) {
        EXPECT_EQ(s->GetRecSource().name, renamed.name);
        EXPECT_EQ(s->GetRecSource().unitPrice, 450.0);
    }

    TResListdt covered = seriesOf({segment(material(), 2, 4, 1), segment(material(), 4, 6, 2)});
    // Both old segments lie within 1 to 8 and disappear, leaving just the inserted one.
    covered.InsertSegment(segment(material(), 1, 8, 7), calendar);
    expectSeries(covered, {{1, 8, 7}});
    EXPECT_TRUE(recorder.empty());
}

TEST(ResListdtMerge, InsertSegmentGoesBeforeTheFirstLaterStart)
{
    const FakeCalendar calendar;
    NotifyRecorder recorder;
    TResListdt list = seriesOf({segment(material(), 1, 3, 2), segment(material(), 8, 9, 1)});
    // The gaps from 3 to 4 and from 6 to 8 stay open; unlike AddUsage, no segments of quantity 0
    // fill them.
    list.InsertSegment(segment(material(), 4, 6, 5), calendar);
    expectSeries(list, {{1, 3, 2}, {4, 6, 5}, {8, 9, 1}});
    list.InsertSegment(segment(material(), 10, 12, 3), calendar);
    expectSeries(list, {{1, 3, 2}, {4, 6, 5}, {8, 9, 1}, {10, 12, 3}});
}

TEST(ResListdtMerge, InsertSegmentRefusesAnotherNumber)
{
    const FakeCalendar calendar;
    NotifyRecorder recorder;
    TResListdt list = seriesOf({segment(material(), 1, 10, 9)});
    const TResListdt before = list;
    // L1 does not match the series' M1, so the series must stay as it was and the user gets one
    // message.
    list.InsertSegment(segment(labour(), 4, 6, 5), calendar);
    EXPECT_TRUE(list == before);
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.last().text, QStringLiteral("插入的资源编号与当前资源编号不一致！"));
    EXPECT_EQ(recorder.last().buttons, notify::Buttons::Ok);
    EXPECT_EQ(recorder.last().icon, notify::Icon::None);

    TResListdt empty;
    // An empty series has no number to disagree with, so it accepts any resource and the message
    // count stays at 1.
    empty.InsertSegment(segment(labour(), 4, 6, 5), calendar);
    expectSeries(empty, {{4, 6, 5}});
    EXPECT_EQ(recorder.messages().size(), 1u);
}
