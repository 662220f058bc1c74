/*
 * Checks a resource definition: its defaults, its two kinds of comparison, its conversion to a
 * wordbook field and its saved record. The record holds a version followed by a list of integers,
 * one of strings and one of doubles, so position in a list is what identifies a value. Loading is
 * tested with current records, with the narrow strings of version 0 and with lists that are too
 * short.
 */
#include "model/RecSource.h"

#include "foundation/LcFile.h"
#include "platform/CodePage.h"

#include "support/RecordBytes.h"

#include <gtest/gtest.h>

namespace {

TRecSource sample()
{
    TRecSource source(QStringLiteral("R7"), QStringLiteral("挖掘机 1立方米"), QStringLiteral("设备"));
    // The id is assigned directly because SetId would also replace the number "R7" with "7".
    source.id = 7;
    source.unit = QStringLiteral("台班");
    source.unitPrice = 850.5;
    source.SetQuantity(2.0);
    return source;
}


// The target is taken by value, so a caller can pass a filled definition to see what loading
// overwrites without changing its own.
TRecSource loaded(const QByteArray &bytes, TRecSource into = TRecSource())
{
    ByteReader in(bytes);
    into.LoadFromFile(in);
    return into;
}

} // namespace

TEST(RecSource, DefaultsAndTimeBasedCategories)
{
    const TRecSource source;
    EXPECT_EQ(source.GetNumber(), QStringLiteral("0"));
    EXPECT_TRUE(source.name.isEmpty());
    EXPECT_FALSE(source.IsTimeBased());
    EXPECT_TRUE(source.IsEmpty());
    // The one-argument constructor sets the name, and a name of nothing but white space counts as
    // empty.
    EXPECT_TRUE(TRecSource(QStringLiteral(" \t ")).IsEmpty());
    EXPECT_FALSE(TRecSource(QStringLiteral(" 钢筋 ")).IsEmpty());

    struct Case
    {
        const char16_t *category;
        bool timeBased;
    };
    // The category must match as a whole: 人力资源 begins with the time-based 人力 but is not time-based
    // itself.
    for (const Case &c : {Case {u"工时", true}, Case {u"设备", true}, Case {u"机具", true}, Case {u"人力", true},
             Case {u"人力资源", false}, Case {u"材料", false}, Case {u"", false}}) {
        const TRecSource r(QStringLiteral("1"), QStringLiteral("x"), QString::fromUtf16(c.category));
        EXPECT_EQ(r.IsTimeBased(), c.timeBased) << QString::fromUtf16(c.category).toStdString();
    }
}

// Category and unit outlast Clear, and because IsTimeBased follows from the category, its answer
// stays the same too.
TEST(RecSource, ClearKeepsCategoryAndUnit)
{
    TRecSource source = sample();
    source.Clear();
    EXPECT_EQ(source.id, 0);
    EXPECT_EQ(source.GetNumber(), QStringLiteral("0"));
    EXPECT_TRUE(source.name.isEmpty());
    EXPECT_EQ(source.unitPrice, 0.0);
    EXPECT_EQ(source.GetQuantity(), 0.0);
    EXPECT_EQ(source.category, QStringLiteral("设备"));
    EXPECT_EQ(source.unit, QStringLiteral("台班"));
    EXPECT_TRUE(source.IsTimeBased());
}

TEST(RecSource, SetIdWritesTheNumberToo)
{
    TRecSource source;
    source.SetId(12);
    EXPECT_EQ(source.id, 12);
    EXPECT_EQ(source.GetNumber(), QStringLiteral("12"));
    source.SetId(-1);
    EXPECT_EQ(source.GetNumber(), QStringLiteral("-1"));
}

TEST(RecSource, ContentIgnoresIdAndNumberEqualityDoesNot)
{
    const TRecSource a = sample();
    TRecSource b = a;
    // Assigning the id directly leaves the number alone, so both are changed here to show that
    // SameContent ignores them and operator== does not.
    b.id = 99;
    b.SetNumber(QStringLiteral("R8"));
    EXPECT_TRUE(a.SameContent(b));
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a == sample());

    TRecSource c = a;
    // Quantities are compared with a tolerance: a difference of 1e-9 still counts as equal, one of
    // 1e-7 does not.
    c.SetQuantity(2.000000001);
    EXPECT_TRUE(a == c);
    c.SetQuantity(2.0000001);
    EXPECT_FALSE(a.SameContent(c));
    c = a;
    c.unit = QStringLiteral("台");
    EXPECT_FALSE(a.SameContent(c));
    c = a;
    c.unitPrice += 0.01;
    EXPECT_FALSE(a.SameContent(c));

    TRecSource copy;
    copy.Assign(a);
    EXPECT_TRUE(copy == a);
}

TEST(RecSource, WordbookFieldAndNameLookup)
{
    const TWordbookField field = sample().ToWordbookField();
    EXPECT_EQ(field.name, QStringLiteral("挖掘机 1立方米"));
    EXPECT_EQ(field.category, QStringLiteral("设备"));
    EXPECT_EQ(field.unit, QStringLiteral("台班"));
    EXPECT_TRUE(field.userEntry.isEmpty());

    // A blank name yields an entirely empty field; the unit is dropped although it is set.
    TRecSource blank(QStringLiteral("  "));
    blank.unit = QStringLiteral("t");
    EXPECT_EQ(blank.ToWordbookField(), TWordbookField());

    EXPECT_FALSE(ContainsResourceName({}, TRecSource(QStringLiteral("A"))));
    // Names are compared exactly, with neither trimming nor case folding, so "A " does not match
    // "A". The last check has a different number, which plays no part in the lookup.
    const std::vector<TRecSource> list {TRecSource(QStringLiteral("B")), TRecSource(QStringLiteral("A "))};
    EXPECT_FALSE(ContainsResourceName(list, TRecSource(QStringLiteral("A"))));
    EXPECT_FALSE(ContainsResourceName(list, TRecSource(QStringLiteral("b"))));
    EXPECT_TRUE(ContainsResourceName(list, TRecSource(QStringLiteral("9"), QStringLiteral("A "))));
}

TEST(RecSource, RecordWritesUnitBeforeCategoryAndReadsBack)
{
    EXPECT_EQ(savedBytes(TRecSource()).size(), 56);

    TRecSource source;
    source.unit = QStringLiteral("U");
    source.category = QStringLiteral("C");
    ByteReader in(savedBytes(source));
    EXPECT_EQ(in.readInt32(), 1);
    std::vector<int> ids(1);
    // The integer list has to be read first, since the strings follow it without any marker. Their
    // order is number, name, unit, category; swapping the last two would exchange them in saved
    // records.
    TLcFile::ReadIntList(ids, in);
    EXPECT_EQ(TLcFile::LoadStringList(in), (std::vector<QString> {"0", "", "U", "C"}));

    EXPECT_TRUE(loaded(savedBytes(sample())) == sample());
}

// In version 0 each string is its byte count followed by code page bytes. The count is taken after
// the conversion, because Chinese text needs more bytes than it has characters.
TEST(RecSource, VersionZeroRecordHoldsNarrowStrings)
{
    const TRecSource source = sample();
    ByteWriter out;
    out.writeInt32(0);
    TLcFile::WriteIntList(std::vector<int> {source.id}, out);
    out.writeInt32(4);
    for (const QString &text : {source.GetNumber(), source.name, source.unit, source.category}) {
        const QByteArray bytes = codepage::fromUnicode(text);
        out.writeInt32(std::int32_t(bytes.size()));
        out.writeBytes(bytes);
    }
    TLcFile::WriteDoubleList({source.unitPrice, source.GetQuantity()}, out);

    EXPECT_TRUE(loaded(out.data()) == loaded(savedBytes(source)));
}

TEST(RecSource, ShortListsLeaveTheFixedPresets)
{
    // Each list lacks its tail: no id, no unit or category, and no quantity. The target is filled
    // by sample(), so its id 7, unit 台班 and quantity 2 would show up below if loading kept old
    // values, as the calendar does for a short record.
    ByteWriter out;
    out.writeInt32(1);
    TLcFile::WriteIntList(std::vector<int> {}, out);
    TLcFile::WriteStringList({QStringLiteral("N1"), QStringLiteral("水泥")}, out);
    TLcFile::WriteDoubleList({3.5}, out);

    // The presets are fixed values, not what the definition held before.
    const TRecSource source = loaded(out.data(), sample());
    EXPECT_EQ(source.id, 0);
    EXPECT_EQ(source.GetNumber(), QStringLiteral("N1"));
    EXPECT_EQ(source.name, QStringLiteral("水泥"));
    EXPECT_TRUE(source.unit.isEmpty());
    EXPECT_TRUE(source.category.isEmpty());
    EXPECT_EQ(source.unitPrice, 3.5);
    EXPECT_EQ(source.GetQuantity(), 0.0);
}
