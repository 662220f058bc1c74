/*
 * Pins down the byte layout of strings and lists and what the readers do with data that is short
 * or damaged. Most input is spelled out as hex or built field by field, so a reader is not judged
 * only by what its own writer produces. Lists come in three manners: Read fills the slots already
 * there, Append adds behind them, and Load returns a new list. Damage raises no exception; it
 * shows in pastEnd(), which a caller has to ask for after reading.
 */
#include "foundation/LcFile.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// The byte array is a temporary, so the reader has to hold its own share of the bytes once this
// returns.
ByteReader readerOf(const char *hexText)
{
    return ByteReader(hex(hexText));
}

} // namespace

TEST(LcFile, EncodingsAreByteExact)
{
    struct Case
    {
        const char *name;
        std::function<void(ByteWriter &)> write;
        const char *bytes;
    };
    // Wide text counts its units without the closing zero: 2, then 6100 6200, then 0000. Narrow
    // text counts bytes and has no closing zero, so two Chinese characters give 4. Empty wide text
    // is the count alone. A character the code page lacks becomes 3f, a question mark, which makes
    // the last count 3.
    const Case cases[] = {
        {"wide ab", [](ByteWriter &w) { TLcFile::WriteString("ab", w); }, "02000000610062000000"},
        {"narrow ab", [](ByteWriter &w) { WriteByteString(w, "ab"); }, "020000006162"},
        {"int list",
            [](ByteWriter &w) {
                TLcFile::WriteIntList(std::vector<int> {1, -1}, w);
            },
            "0200000001000000ffffffff"},
        {"long list",
            [](ByteWriter &w) {
                // An element takes four bytes even where long has eight, so the file does not
                // depend on the platform.
                TLcFile::WriteIntList(std::vector<long> {1, -1}, w);
            },
            "0200000001000000ffffffff"},
        {"bool list",
            [](ByteWriter &w) {
                TLcFile::WriteBoolList({true, false}, w);
            },
            "020000000100"},
        {"empty text", [](ByteWriter &w) { TLcFile::WriteString(QString(), w); }, "00000000"},
        {"code page", [](ByteWriter &w) { WriteCodePageString(w, QStringLiteral("实线")); }, "04000000cab5cfdf"},
        {"lossy code page", [](ByteWriter &w) { WriteCodePageString(w, QStringLiteral("实한")); }, "03000000cab53f"},
    };
    for (const Case &c : cases) {
        ByteWriter w;
        c.write(w);
        EXPECT_EQ(w.data().toHex(), hex(c.bytes).toHex()) << c.name;
    }
}

TEST(LcFile, WideStringEndsAtFirstZeroUnit)
{
    ByteReader in = readerOf("03000000"
                             "6100"
                             "0000"
                             "6200"
                             "0000"
                             "ffffffff");
    EXPECT_EQ(TLcFile::ReadString(in), QStringLiteral("a"));
    // 4 + 3 * 2 + 2 = 12: the counted units and the closing zero are consumed in full, though the
    // text stops after one unit. The next field therefore starts at the right place.
    EXPECT_EQ(in.position(), 12);
    EXPECT_FALSE(in.pastEnd());
}

TEST(LcFile, NarrowTextEndsAtItsFirstZeroByte)
{
    // "ab", a zero byte and "cd": the text a narrow record shows is "ab".
    ByteReader in = readerOf("05000000"
                             "6162006364");
    const QString text = ReadCodePageString(in);
    EXPECT_EQ(text, QStringLiteral("ab"));
    // The bytes after the zero are dropped from the text but still consumed.
    EXPECT_TRUE(in.atEnd());
    EXPECT_FALSE(in.pastEnd());
    // Saving writes it as a wide text; reading that gives the same text again.
    ByteWriter out;
    WriteWideString(out, text);
    WriteCodePageString(out, text);
    ByteReader back(out.take());
    EXPECT_EQ(ReadWideString(back), text);
    EXPECT_EQ(ReadCodePageString(back), text);
    EXPECT_TRUE(back.atEnd());
}

TEST(LcFile, NonFiniteDoublesInAListAreDamageAndKeepTheirSlots)
{
    // Three doubles: 1.0, NaN, +infinity.
    ByteReader in = readerOf("03000000"
                             "000000000000f03f"
                             "000000000000f87f"
                             "000000000000f07f");
    std::vector<double> values {7.0, 8.0, 9.0};
    TLcFile::ReadDoubleList(values, in);
    // A bad value leaves its slot as it was, 8 and 9 here, and does not move later values forward.
    // The flag is raised although every byte was there to read.
    EXPECT_EQ(values, (std::vector<double> {1.0, 8.0, 9.0}));
    EXPECT_TRUE(in.pastEnd());
    EXPECT_TRUE(in.atEnd());
}

TEST(LcFile, FillDisciplineKeepsTheVectorSize)
{
    // File list of three into two slots: two stored, the third consumed.
    ByteReader in = readerOf("03000000"
                             "0a000000"
                             "0b000000"
                             "0c000000"
                             "63000000");
    std::vector<int> two {0, 0};
    TLcFile::ReadIntList(two, in);
    EXPECT_EQ(two, (std::vector<int> {10, 11}));
    // 0x63 is 99: it can only come out if the element without a slot was skipped, not left in the
    // data.
    EXPECT_EQ(in.readInt32(), 99);

    // File list of one into three slots: the others keep their values.
    ByteReader in2 = readerOf("01000000"
                              "000000000000f03f");
    std::vector<double> three {7.0, 8.0, 9.0};
    TLcFile::ReadDoubleList(three, in2);
    EXPECT_EQ(three, (std::vector<double> {1.0, 8.0, 9.0}));
}

TEST(LcFile, AppendAndLoadDisciplines)
{
    ByteWriter w;
    TLcFile::WriteIntList(std::vector<int> {3, 4}, w);
    TLcFile::WriteStringList({"x", "", "yz"}, w);
    ByteReader in(w.data());
    std::vector<int> ints {1, 2};
    // Appending keeps 1 and 2 in front, while the loaded list below takes its length from the
    // file, empty string included.
    TLcFile::AppendIntList(ints, in);
    EXPECT_EQ(ints, (std::vector<int> {1, 2, 3, 4}));
    EXPECT_EQ(TLcFile::LoadStringList(in), (std::vector<QString> {"x", "", "yz"}));
    EXPECT_TRUE(in.atEnd());
}

TEST(LcFile, NarrowListsAndAnsiList)
{
    ByteWriter w;
    w.writeInt32(2);
    // The length is given because the literal would otherwise end at its zero byte. The raw byte
    // lists keep that zero, unlike ReadCodePageString.
    WriteByteString(w, QByteArray("a\0b", 3));
    WriteCodePageString(w, QStringLiteral("实线"));
    const QByteArray data = w.data();

    ByteReader in(data);
    EXPECT_EQ(TLcFile::LoadStdStringList(in), (std::vector<QByteArray> {QByteArray("a\0b", 3), "\xCA\xB5\xCF\xDF"}));

    ByteReader in2(data);
    std::vector<QByteArray> list {"old1", "old2", "old3"};
    // Here the file's count wins: three old entries shrink to two.
    ReadAnsiStringList(in2, list);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1], QByteArray("\xCA\xB5\xCF\xDF"));

    ByteReader in3(data);
    std::vector<QByteArray> appended {"keep"};
    TLcFile::AppendStdStringList(appended, in3);
    EXPECT_EQ(appended.size(), 3u);
    EXPECT_EQ(appended.front(), QByteArray("keep"));
}

TEST(LcFile, BoolByteTwoReadsTrueAndWritesBackAsOne)
{
    ByteReader in = readerOf("01000000"
                             "02");
    std::vector<bool> flags {false};
    TLcFile::ReadBoolList(flags, in);
    // Any damage-free round trip of such a file still changes the byte from 2 to 1.
    EXPECT_TRUE(flags[0]);
    ByteWriter w;
    TLcFile::WriteBoolList(flags, w);
    EXPECT_EQ(w.data(), hex("0100000001"));
}

TEST(LcFile, EndOfDataReadsAsEmpty)
{
    ByteReader in;
    EXPECT_TRUE(TLcFile::ReadString(in).isEmpty());
    EXPECT_TRUE(TLcFile::ReadStdString(in).isEmpty());
    EXPECT_TRUE(TLcFile::LoadStringList(in).empty());
    std::vector<int> ints {5};
    // With no data the count reads as 0, so the slot keeps its 5. Only the flag tells this from a
    // list that is really empty.
    TLcFile::ReadIntList(ints, in);
    EXPECT_EQ(ints, std::vector<int> {5});
    EXPECT_EQ(in.readInt32(), 0);
    EXPECT_TRUE(in.pastEnd());
}

// A count that the data left cannot hold is the end of the data: nothing is
// allocated for it and the reader stops at the end with its flag set.
TEST(LcFile, DamagedCountsEndTheData)
{
    using Read = std::function<size_t(ByteReader &)>;
    struct Kind
    {
        const char *name;
        Read read;
    };
    const Kind kinds[] = {
        {"int",
            [](ByteReader &in) {
                std::vector<int> v;
                TLcFile::AppendIntList(v, in);
                return v.size();
            }},
        {"double",
            [](ByteReader &in) {
                std::vector<double> v;
                TLcFile::AppendDoubleList(v, in);
                return v.size();
            }},
        {"bool",
            [](ByteReader &in) {
                // The slots exist beforehand, so the size would say nothing. Counting the true
                // ones shows whether a tail byte of 1 was stored before the count was refused.
                std::vector<bool> v(4);
                TLcFile::ReadBoolList(v, in);
                return size_t(std::count(v.begin(), v.end(), true));
            }},
        {"strings", [](ByteReader &in) { return TLcFile::LoadStringList(in).size(); }},
        {"narrow strings", [](ByteReader &in) { return TLcFile::LoadStdStringList(in).size(); }},
        {"wide string", [](ByteReader &in) { return size_t(TLcFile::ReadString(in).size()); }},
        {"narrow string", [](ByteReader &in) { return size_t(TLcFile::ReadStdString(in).size()); }},
    };
    // Eight bytes of 0x01 follow the count: enough to hold a few small elements, never the counts below.
    const QByteArray tail(8, '\x01');
    for (const Kind &kind : kinds) {
        // 9 is the smallest count that eight bytes cannot hold even at one byte per element. The
        // largest int would also overflow a 32-bit product of count and element size.
        for (std::int32_t count : {-1, INT32_MAX, 9}) {
            ByteWriter w;
            w.writeInt32(count);
            w.writeBytes(tail);
            ByteReader in(w.data());
            EXPECT_EQ(kind.read(in), 0u) << kind.name << " count " << count;
            EXPECT_TRUE(in.atEnd()) << kind.name << " count " << count;
            EXPECT_TRUE(in.pastEnd()) << kind.name << " count " << count;
        }
    }
}

TEST(LcFile, WideStringCountMustLeaveRoomForTheTerminator)
{
    // Count 2 needs six bytes of units; four are present.
    ByteReader in = readerOf("02000000"
                             "61006200");
    // The two units that are present are not handed out as a partial text.
    EXPECT_TRUE(TLcFile::ReadString(in).isEmpty());
    EXPECT_TRUE(in.pastEnd());
}
