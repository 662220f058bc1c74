/*
 * An old resource record is read from two binary forms: a chain, where each record ends by saying
 * whether another follows, and a single embedded record whose extent depends on the file's
 * version. Each record owns its successor, so copies have to be deep and long chains must be
 * handled without recursion. Texts stay as code-page bytes until ToUsageSegment decodes them for
 * the newer type. Rates, amounts and lengths are worked out from the record's mode and interval
 * together with a calendar the caller passes in.
 */
#include "model/LegacyRecsource.h"

#include "foundation/LcFile.h"
#include "model/RecSource.h"
#include "model/ResListdt.h"
#include "platform/CodePage.h"
#include "support/FakeCalendar.h"

#include <gtest/gtest.h>

namespace {

// The defaults form a complete record, a total of 30.0 over the three days from 10.0 to 13.0, so a
// test need only set the field it is about.
struct ChainFields
{
    QByteArray number = "R1";
    QByteArray name = "name";
    QByteArray unit = "t";
    QByteArray category = "cat";
    double unitPrice = 2.5;
    double dailyRate = 4.0;
    double start = 10.0;
    double end = 13.0;
    double total = 30.0;
    std::int32_t mode = 0;
    std::int32_t reserved = 1;
};

void writeChainRecord(ByteWriter &out, const ChainFields &f, std::int32_t hasNext, std::int32_t version = 2)
{
    // Each record in a chain has its own version, and the link flag comes last, after all the
    // data. Price and rate are written as eight-byte doubles here, unlike the four-byte floats of
    // the embedded form.
    out.writeInt32(version);
    WriteByteString(out, f.number);
    WriteByteString(out, f.name);
    WriteByteString(out, f.unit);
    WriteByteString(out, f.category);
    out.writeDouble(f.unitPrice);
    out.writeDouble(f.dailyRate);
    out.writeDouble(f.start);
    out.writeDouble(f.end);
    out.writeDouble(f.total);
    out.writeInt32(f.mode);
    out.writeInt32(f.reserved);
    out.writeInt32(hasNext);
}

void writeFloat(ByteWriter &out, float value)
{
    // The four bytes go out as they lie in memory, in the machine's own byte order.
    out.write(&value, sizeof value);
}

Trecsource filledRecord()
{
    // These values differ from a fresh record's and from those in ChainFields, so a load that
    // should change nothing can be checked.
    Trecsource r;
    r.number = "N";
    r.name = "kept";
    r.total = 7.0;
    r.mode = 1;
    return r;
}

} // namespace

TEST(LegacyRecsourceChain, OldVersionReadsOnlyItsVersionAndKeepsTheRecord)
{
    ByteWriter out;
    // The record is complete and even announces a successor. With version 1 the loader must still
    // stop after the four version bytes, keep the old values and add no link.
    writeChainRecord(out, ChainFields {}, 1, 1);
    ByteReader in(out.data());
    Trecsource r = filledRecord();
    r.LoadChain(in);
    EXPECT_EQ(in.position(), 4);
    EXPECT_EQ(r.number, "N");
    EXPECT_EQ(r.name, "kept");
    EXPECT_EQ(r.total, 7.0);
    EXPECT_EQ(r.mode, 1);
    EXPECT_EQ(r.Next(), nullptr);
}

TEST(LegacyRecsourceChain, ReadsEveryFieldAndNarrowsPriceAndRate)
{
    ChainFields f;
    f.number = codepage::fromUnicode(QStringLiteral("编号"));
    // Neither 12.34 nor 0.1 is exact in binary, so the double and the float differ; the comparison
    // with 12.34f and 0.1f below holds only if the value was narrowed.
    f.unitPrice = 12.34;
    f.dailyRate = 0.1;
    f.mode = 1;
    ByteWriter out;
    writeChainRecord(out, f, 0);
    ByteReader in(out.data());
    Trecsource r;
    r.LoadChain(in);
    EXPECT_TRUE(in.atEnd());
    EXPECT_FALSE(in.pastEnd());
    EXPECT_EQ(r.number, f.number);
    EXPECT_EQ(r.name, "name");
    EXPECT_EQ(r.unit, "t");
    EXPECT_EQ(r.category, "cat");
    EXPECT_EQ(r.unitPrice, 12.34f);
    EXPECT_EQ(r.dailyRate, 0.1f);
    EXPECT_EQ(r.start, 10.0);
    EXPECT_EQ(r.end, 13.0);
    EXPECT_EQ(r.total, 30.0);
    EXPECT_EQ(r.mode, 1);
    EXPECT_EQ(r.reservedFlag, 1);
}

TEST(LegacyRecsourceChain, StoredReservedFlagTwoReadsAsZero)
{
    // Of the values tried, 2 is the one that is replaced; 3 passes unchanged, so this is no upper
    // limit.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{2, 0}, {1, 1}, {3, 3}, {0, 0}};
    for (auto [stored, expected] : cases) {
        ChainFields f;
        f.reserved = stored;
        ByteWriter out;
        writeChainRecord(out, f, 0);
        ByteReader in(out.data());
        Trecsource r;
        r.LoadChain(in);
        EXPECT_EQ(r.reservedFlag, expected) << stored;
    }
}

TEST(LegacyRecsourceChain, HasNextLinksRecordsInFileOrder)
{
    ByteWriter out;
    for (int i = 0; i < 3; ++i) {
        ChainFields f;
        f.number = QByteArray::number(i);
        // The flags come out as 1, 1, 0, so three records are linked and the last one ends the
        // chain.
        writeChainRecord(out, f, i < 2 ? 1 : 0);
    }
    out.writeInt32(99); // what follows the chain stays unread
    ByteReader in(out.data());
    Trecsource r;
    r.LoadChain(in);
    ASSERT_NE(r.Next(), nullptr);
    ASSERT_NE(r.Next()->Next(), nullptr);
    EXPECT_EQ(r.Next()->Next()->Next(), nullptr);
    EXPECT_EQ(r.number, "0");
    EXPECT_EQ(r.Next()->number, "1");
    EXPECT_EQ(r.Next()->Next()->number, "2");
    // The four bytes left are the 99, so the reader stands exactly behind the chain for whatever
    // is read next.
    EXPECT_EQ(in.remaining(), 4);
}

TEST(LegacyRecsourceChain, VeryLongChainIsReadCopiedAndDestroyedWithoutRecursion)
{
    // One stack frame per record would be likely to exhaust the stack at this length, so reading,
    // copying and destroying each have to walk the links in a loop.
    constexpr int count = 100000;
    ByteWriter out;
    const ChainFields f;
    for (int i = 0; i < count; ++i)
        writeChainRecord(out, f, i + 1 < count ? 1 : 0);
    ByteReader in(out.data());
    // The head lives on the heap so that reset() can destroy the whole chain while the copy is
    // still in use.
    auto first = std::make_unique<Trecsource>();
    first->LoadChain(in);
    EXPECT_EQ(first->ChainLength(), std::size_t(count));
    Trecsource copy(*first);
    EXPECT_EQ(copy.ChainLength(), std::size_t(count));
    first.reset();
    // The copy keeps its full length after the source chain is gone, so it owns all of its
    // records.
    EXPECT_EQ(copy.ChainLength(), std::size_t(count));
}

TEST(LegacyRecsourceChain, TruncatedLinkEndsTheChain)
{
    ByteWriter out;
    writeChainRecord(out, ChainFields {}, 1);
    QByteArray bytes = out.data();
    // Two of the flag's four bytes remain. A partly read flag must not be taken as a promise of
    // another record, so the chain ends and the reader reports that it ran out.
    bytes.chop(2); // the has-next field is cut in half
    ByteReader in(bytes);
    Trecsource r;
    r.LoadChain(in);
    EXPECT_TRUE(in.pastEnd());
    EXPECT_EQ(r.Next(), nullptr);
}

TEST(LegacyRecsourceChain, CopiesNeverShareTheFollowingRecord)
{
    ByteWriter out;
    ChainFields f;
    writeChainRecord(out, f, 1);
    f.number = "second";
    writeChainRecord(out, f, 0);
    ByteReader in(out.data());
    Trecsource r;
    r.LoadChain(in);

    Trecsource copy(r);
    ASSERT_NE(copy.Next(), nullptr);
    // Equal pointers would mean that two records own the same successor, which would then be
    // destroyed twice.
    EXPECT_NE(copy.Next(), r.Next());
    copy.Next()->number = "changed";
    EXPECT_EQ(r.Next()->number, "second");

    Trecsource assigned;
    assigned = r;
    ASSERT_NE(assigned.Next(), nullptr);
    EXPECT_NE(assigned.Next(), r.Next());
    // Going through a reference reaches the assignment operator with its own object without a
    // compiler warning. Dropping the old chain before copying would leave a length of 1 here.
    const Trecsource &same = assigned;
    assigned = same; // self-assignment keeps the chain
    EXPECT_EQ(assigned.ChainLength(), 2u);

    // The pointer is taken before the move, since afterwards r has given its chain away. Finding
    // the same address in the target shows that the successor was handed over, not copied.
    const Trecsource *second = r.Next();
    Trecsource moved(std::move(r));
    EXPECT_EQ(moved.Next(), second);
}

TEST(LegacyRecsourceEmbedded, VersionUpToOneThreeCountsByDailyRate)
{
    struct Case
    {
        double fileVersion;
        double total;
        std::int32_t mode;
        bool readsTail;
    };
    // The limit of 1.3 is inclusive. Up to it neither total nor mode is read, so the total is 0.0
    // and mode 1 makes the daily rate count; 1.38 takes both from the file.
    const Case cases[] = {
        {1.2, 0.0, 1, false},
        {1.3, 0.0, 1, false},
        {1.38, 55.5, 0, true},
    };
    for (const Case &c : cases) {
        ByteWriter out;
        WriteCodePageString(out, QStringLiteral("编号"));
        WriteCodePageString(out, QStringLiteral("名称"));
        WriteCodePageString(out, QStringLiteral("吨"));
        writeFloat(out, 12.5f);
        writeFloat(out, 3.0f);
        WriteCodePageString(out, QStringLiteral("材料"));
        writeFloat(out, 1.5f);
        writeFloat(out, 4.25f);
        // The tail is written for old versions too, so the reader's position tells whether its 12
        // bytes, a double and a four-byte integer, were consumed.
        const qsizetype headLength = out.size();
        out.writeDouble(55.5);
        out.writeInt32(0);
        ByteReader in(out.data());
        Trecsource r;
        r.LoadEmbedded(in, c.fileVersion);
        EXPECT_EQ(in.position(), c.readsTail ? out.size() : headLength) << c.fileVersion;
        EXPECT_EQ(r.total, c.total) << c.fileVersion;
        EXPECT_EQ(r.mode, c.mode) << c.fileVersion;
        EXPECT_EQ(r.number, codepage::fromUnicode(QStringLiteral("编号")));
        EXPECT_EQ(r.name, codepage::fromUnicode(QStringLiteral("名称")));
        EXPECT_EQ(r.unit, codepage::fromUnicode(QStringLiteral("吨")));
        EXPECT_EQ(r.category, codepage::fromUnicode(QStringLiteral("材料")));
        EXPECT_EQ(r.unitPrice, 12.5f);
        EXPECT_EQ(r.dailyRate, 3.0f);
        // Start and end are stored as floats; 1.5 and 4.25 are exact in that format, so they can
        // be compared without a tolerance.
        EXPECT_EQ(r.start, 1.5);
        EXPECT_EQ(r.end, 4.25);
        EXPECT_EQ(r.Next(), nullptr);
    }
}

TEST(LegacyRecsourceMeasures, RatesAmountsAndLengths)
{
    // Eight is the number of hours in a day here: the interval from 10.0 to 13.0 measures 3 * 8 =
    // 24.
    const FakeCalendar calendar(8);
    struct Case
    {
        const char *name;
        std::int32_t mode;
        double total;
        float dailyRate;
        double start, end;
        double rateDays, rateHours, amount3, length3, length1;
    };
    // By total, 30.0 over three days is 10.0 a day, or 30 / 24 an hour, and three days bring back
    // 30.0. By daily rate, the total of 99.0 is ignored, the rate is 4.0 in both units and three
    // days give 12.0. An empty or reversed interval gives rate 0 instead of a division by zero or
    // a negative rate, though its length may be -24. An unknown mode has no rate but still has a
    // length.
    const Case cases[] = {
        {"by total", 0, 30.0, 0.0f, 10.0, 13.0, 10.0, 30.0 / 24.0, 30.0, 24.0, 0.0},
        {"empty interval", 0, 30.0, 0.0f, 10.0, 10.0, 0.0, 0.0, 0.0, 0.0, 0.0},
        {"reversed interval", 0, 30.0, 0.0f, 13.0, 10.0, 0.0, 0.0, 0.0, -24.0, 0.0},
        {"by daily rate", 1, 99.0, 4.0f, 0.0, 5.0, 4.0, 4.0, 12.0, 40.0, 0.0},
        {"unknown mode", 2, 30.0, 4.0f, 0.0, 2.0, 0.0, 0.0, 0.0, 16.0, 0.0},
    };
    for (const Case &c : cases) {
        Trecsource r;
        r.mode = c.mode;
        r.total = c.total;
        r.dailyRate = c.dailyRate;
        r.start = c.start;
        r.end = c.end;
        // The first argument picks the unit, 2 for days and 3 for hours. Unit 1 has no length, so
        // the last check expects 0.0 for each case.
        EXPECT_DOUBLE_EQ(r.GetRate(2, calendar), c.rateDays) << c.name;
        EXPECT_DOUBLE_EQ(r.GetRate(3, calendar), c.rateHours) << c.name;
        EXPECT_DOUBLE_EQ(r.GetAmount(3.0, calendar), c.amount3) << c.name;
        EXPECT_DOUBLE_EQ(r.GetLength(3, calendar), c.length3) << c.name;
        EXPECT_EQ(r.GetLength(1, calendar), c.length1) << c.name;
    }
}

TEST(LegacyRecsourceMeasures, ToUsageSegmentDecodesTextsAndTakesTheAmount)
{
    const FakeCalendar calendar(8);
    Trecsource r;
    r.number = codepage::fromUnicode(QStringLiteral("编号1"));
    r.name = codepage::fromUnicode(QStringLiteral("钢筋 φ12"));
    r.unit = codepage::fromUnicode(QStringLiteral("吨"));
    r.category = codepage::fromUnicode(QStringLiteral("材料"));
    r.unitPrice = 12.34f;
    // Mode is still 0, so this rate must have no effect: the quantity is 30.0 / 3 days * 3 days =
    // 30.0.
    r.dailyRate = 99.0f;
    r.total = 30.0;
    r.start = 10.0;
    r.end = 13.0;
    TRecSource_dt segment;
    r.ToUsageSegment(segment, calendar);
    const TRecSource &source = segment.GetRecSource();
    EXPECT_EQ(source.id, 0);
    EXPECT_EQ(source.GetNumber(), QStringLiteral("编号1"));
    EXPECT_EQ(source.name, QStringLiteral("钢筋 φ12"));
    EXPECT_EQ(source.unit, QStringLiteral("吨"));
    EXPECT_EQ(source.category, QStringLiteral("材料"));
    // The price was held as a float, so widening it gives double(12.34f), which is not the double
    // 12.34.
    EXPECT_EQ(source.unitPrice, double(12.34f));
    EXPECT_DOUBLE_EQ(segment.GetQuantity(), 30.0);
    EXPECT_EQ(segment.GetStart(), 10.0);
    EXPECT_EQ(segment.GetEnd(), 13.0);

    r.mode = 1;
    r.dailyRate = 4.0f;
    // The same segment is filled again, so the earlier quantity must be replaced: 4.0 a day over
    // three days is 12.0.
    r.ToUsageSegment(segment, calendar);
    EXPECT_DOUBLE_EQ(segment.GetQuantity(), 12.0);
}
