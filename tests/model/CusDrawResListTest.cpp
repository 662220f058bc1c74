/*
 * Covers the list of resources chosen for custom drawing, where each entry pairs a resource's
 * series of time segments with three display flags. The tests build small series, then check
 * lookups, edits and the binary records, including older and damaged ones. Numbers identify
 * entries and are compared exactly, and several entries may share one. A recorder captures user
 * messages, so tests can tell a refusal with a message from a call that silently does nothing.
 */
#include "platform/ProgramTitle.h"
#include "model/CusDrawResList.h"

#include "model/RecSource.h"
#include "support/FakeCalendar.h"
#include "support/NotifyRecorder.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

// The name and the third text are the same for every segment, so test series differ by number,
// times and quantity alone.
TRecSource_dt segment(const QString &number, double start, double end, double quantity)
{
    TRecSource source(number, QStringLiteral("混凝土"), QStringLiteral("材料"));
    source.SetQuantity(quantity);
    return TRecSource_dt(source, start, end);
}

// A series with one segment from 10 to 12. Two calls with the same number and quantity give equal
// series, which the equality tests rely on.
TResListdt seriesOf(const QString &number, double quantity = 1.0)
{
    TResListdt series;
    series.AppendCopy(segment(number, 10.0, 12.0, quantity));
    return series;
}

// Writes raw bytes, so a test can store flag values other than 0 and 1.
QByteArray flagBytes(std::initializer_list<int> bytes)
{
    QByteArray out;
    for (int b : bytes)
        out.append(char(b));
    return out;
}

} // namespace

TEST(CusDrawRes, NewEntryDrawsWithoutCurveOrCoefficient)
{
    const TCusDrawRes entry;
    EXPECT_TRUE(entry.draw);
    EXPECT_FALSE(entry.cumulativeCurve);
    EXPECT_FALSE(entry.imbalanceCoefficient);
    EXPECT_EQ(entry.GetNumber(), "0");

    TCusDrawResList list;
    list.Assign({seriesOf("1"), seriesOf("2"), seriesOf("3")});
    EXPECT_EQ(list.CountDrawn(), 3);
    list[1].draw = false;
    EXPECT_EQ(list.CountDrawn(), 2);
}

TEST(CusDrawRes, SetSeriesResetsTheFlagsAndCopiesTheSeries)
{
    TCusDrawRes entry;
    entry.cumulativeCurve = true;
    entry.imbalanceCoefficient = true;
    entry.draw = false;
    TResListdt series = seriesOf("7");
    // Setting a series puts the flags back to those of a new entry, so flags meant to be kept have
    // to be set after this call.
    entry.SetSeries(series);
    EXPECT_FALSE(entry.cumulativeCurve);
    EXPECT_FALSE(entry.imbalanceCoefficient);
    EXPECT_TRUE(entry.draw);
    EXPECT_EQ(entry.GetNumber(), "7");
    // Emptying the source afterwards shows that the entry holds its own copy.
    series.Clear();
    EXPECT_EQ(entry.GetSeries().Count(), 1u);

    // The argument refers to the entry's own member, so clearing that member before copying would
    // lose the segments.
    entry.SetSeries(entry.GetSeries()); // its own series stays
    EXPECT_EQ(entry.GetSeries().Count(), 1u);
}

TEST(CusDrawRes, EqualityTakesSeriesAndEveryFlag)
{
    TCusDrawRes a;
    a.SetSeries(seriesOf("1"));
    TCusDrawRes b = a;
    EXPECT_TRUE(a == b);
    // Flips one flag at a time through a pointer to member, so each flag is shown to matter by
    // itself. A new flag has to be added to this list to be covered.
    for (bool TCusDrawRes::*flag :
        {&TCusDrawRes::draw, &TCusDrawRes::cumulativeCurve, &TCusDrawRes::imbalanceCoefficient}) {
        TCusDrawRes c = a;
        c.*flag = !(c.*flag);
        EXPECT_FALSE(a == c);
    }
    TCusDrawRes d;
    d.SetSeries(seriesOf("1", 2.0));
    EXPECT_FALSE(a == d);
}

TEST(CusDrawResRecord, RoundTripsEntryAndList)
{
    TCusDrawResList list;
    list.Assign({seriesOf("1"), seriesOf("2", 3.0)});
    list[0].cumulativeCurve = true;
    list[1].draw = false;
    ByteWriter out;
    list.SaveToFile(out);
    ByteReader in(out.data());
    TCusDrawResList read;
    read.LoadFromFile(in);
    EXPECT_TRUE(read == list);
    EXPECT_TRUE(in.atEnd());
    EXPECT_FALSE(in.pastEnd());
}

// The flags follow the series as single bytes: cumulative curve, imbalance coefficient and, from
// version 1, draw. With version 0 the third byte is not read, so one byte is left and draw stays
// true. With version 1 the same bytes turn draw off. A byte of 7 counts as true, because any value
// but zero does.
TEST(CusDrawResRecord, DrawFlagComesOnlyWithVersionOne)
{
    ByteWriter seriesBytes;
    seriesOf("5").SaveToFile(seriesBytes);
    struct Case
    {
        std::int32_t version;
        QByteArray flags;
        bool draw;
        qsizetype left;
    };
    const Case cases[] = {
        {0, flagBytes({1, 0, 0}), true, 1},
        {1, flagBytes({1, 0, 0}), false, 0},
        {1, flagBytes({0, 1, 7}), true, 0},
    };
    for (const Case &c : cases) {
        ByteWriter out;
        out.writeInt32(c.version);
        out.writeBytes(seriesBytes.data());
        out.writeBytes(c.flags);
        ByteReader in(out.data());
        TCusDrawRes entry;
        entry.LoadFromFile(in);
        EXPECT_EQ(entry.draw, c.draw) << c.version;
        EXPECT_EQ(entry.cumulativeCurve, c.flags[0] != 0) << c.version;
        EXPECT_EQ(entry.imbalanceCoefficient, c.flags[1] != 0) << c.version;
        EXPECT_EQ(in.remaining(), c.left) << c.version;
        EXPECT_EQ(entry.GetNumber(), "5");
    }
}

// Loading does not clear the list. Code that wants to replace the entries must empty it first.
TEST(CusDrawResRecord, ReadingAppendsToTheEntriesHeld)
{
    TCusDrawResList stored;
    stored.Assign({seriesOf("3"), seriesOf("4")});
    ByteWriter out;
    stored.SaveToFile(out);
    ByteReader in(out.data());
    TCusDrawResList list;
    list.Assign({seriesOf("1"), seriesOf("2")});
    list.LoadFromFile(in);
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list[0].GetNumber(), "1");
    EXPECT_EQ(list[3].GetNumber(), "4");
}

TEST(CusDrawResRecord, DamagedCountStopsWithTheData)
{
    TCusDrawResList stored;
    stored.Assign({seriesOf("3")});
    ByteWriter out;
    stored.SaveToFile(out);
    // The entry count sits in bytes 4 to 7 of the list's record, low byte first.
    QByteArray bytes = out.data();
    bytes.replace(4, 4, QByteArray::fromHex("ffffff7f")); // a count of 2^31 - 1
    ByteReader in(bytes);
    TCusDrawResList list;
    // The loop must end when the data does, not at the count. The complete entry is kept, and no
    // empty ones are added after it.
    list.LoadFromFile(in);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0].GetNumber(), "3");

    bytes.chop(1); // the only entry loses its draw flag
    ByteReader cut(bytes);
    TCusDrawResList none;
    // An entry cut short is dropped as a whole and not kept with a default flag.
    none.LoadFromFile(cut);
    EXPECT_EQ(none.Count(), 0);
}

// Two entries share the number A and differ in quantity, which shows that finding returns the
// first one. A trailing space or a different case is another number.
TEST(CusDrawResList, FindAndRemoveByExactNumber)
{
    TCusDrawResList list;
    list.Assign({seriesOf("A"), seriesOf("B"), seriesOf("A", 5.0)});
    ASSERT_NE(list.FindByNumber("A"), nullptr);
    EXPECT_EQ(list.FindByNumber("A"), &list[0]);
    EXPECT_EQ(list.FindByNumber("A "), nullptr);
    EXPECT_EQ(list.FindByNumber("a"), nullptr);

    const TCusDrawResList before = list;
    list.RemoveByNumber("C");
    EXPECT_TRUE(list == before);
    // One call removes one entry: the second A, with quantity 5, remains.
    list.RemoveByNumber("A");
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0].GetNumber(), "B");
    EXPECT_EQ(list[1].GetSeries().GetRecSource().GetQuantity(), 5.0);

    // The output vector is appended to, not replaced: X stays at index 0 and the two remaining
    // series follow it.
    std::vector<TResListdt> out {seriesOf("X")};
    list.GetSeriesList(out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1].GetNumber(), "B");
}

TEST(CusDrawResList, InsertSegmentGoesToTheEntryOfItsExactNumber)
{
    const FakeCalendar calendar;
    NotifyRecorder recorder;
    TCusDrawResList list;

    // A number made of blanks counts as empty. It is refused with a message and leaves no entry
    // behind.
    list.InsertSegment(segment(" \t ", 1.0, 2.0, 1.0), calendar);
    EXPECT_EQ(list.Count(), 0);
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.last().text, QStringLiteral("插入的资源编号不能为空！"));
    EXPECT_EQ(recorder.last().caption, programTitle());
    EXPECT_EQ(recorder.last().buttons, notify::Buttons::Ok);
    EXPECT_EQ(recorder.last().icon, notify::Icon::None);

    list.InsertSegment(segment("R1", 1.0, 3.0, 2.0), calendar);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_TRUE(list[0].draw);
    EXPECT_EQ(list[0].GetSeries().Count(), 1u);

    // The number already has an entry, so the segment joins that entry's series and the list does
    // not grow.
    list.InsertSegment(segment("R1", 5.0, 6.0, 4.0), calendar);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0].GetSeries().Count(), 2u);

    // Blanks matter for emptiness but are not trimmed for matching, so "R1 " gets an entry of its
    // own beside "R1", without a message.
    list.InsertSegment(segment("R1 ", 5.0, 6.0, 4.0), calendar);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[1].GetNumber(), "R1 ");
    EXPECT_EQ(recorder.messages().size(), 1u);
}

TEST(CusDrawResList, UpdateRecSourceRefreshesOnlyTheEntryOfTheNumber)
{
    NotifyRecorder recorder;
    TCusDrawResList list;
    list.Assign({seriesOf("1", 3.0), seriesOf("2", 4.0)});
    const TCusDrawResList before = list;

    list.UpdateRecSource(TRecSource(QString(), QStringLiteral("新名")));
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.last().text, QStringLiteral("资源编号不能为空！"));
    EXPECT_TRUE(list == before);

    // An unknown number changes nothing and gives no message, unlike the empty number above.
    list.UpdateRecSource(TRecSource(QStringLiteral("9"), QStringLiteral("新名")));
    EXPECT_TRUE(list == before);
    EXPECT_EQ(recorder.messages().size(), 1u);

    TRecSource changed(QStringLiteral("2"), QStringLiteral("新名"));
    changed.unitPrice = 8.0;
    // Name and unit price are taken from the new source, but the series keeps its own quantity of
    // 4, since that belongs to the segment and not to the resource's description.
    list.UpdateRecSource(changed);
    const TRecSource updated = list[1].GetSeries().GetRecSource();
    EXPECT_EQ(updated.name, QStringLiteral("新名"));
    EXPECT_EQ(updated.unitPrice, 8.0);
    EXPECT_EQ(updated.GetQuantity(), 4.0);
    EXPECT_TRUE(list[0] == before[0]);
}
