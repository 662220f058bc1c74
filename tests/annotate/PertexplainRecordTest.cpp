/*
 * Checks how the explanation block is written and read back in its record layouts: the version 4
 * layout, the flat versions 2 and 3, and the old format chosen by a fractional version number.
 * Helpers build byte records from one sample block, and a test loads them and compares the result
 * with the sample or with a fresh block. Besides the values, the tests watch the reader: a whole
 * record must be used up exactly, without passing the end, because a part read too long or too
 * short would shift all that follows. Shortened records and absurd counts must raise the past-end
 * flag.
 */
#include "annotate/Pertexplain.h"

#include "foundation/LcFile.h"
#include "platform/CodePage.h"
#include "support/OldExplainRecord.h"
#include "support/RecordBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace {

// Title tables take their cells as code page bytes, so the UTF-16 literals are converted here.
std::vector<QByteArray> Cells(std::initializer_list<const char16_t *> texts)
{
    std::vector<QByteArray> cells;
    for (const char16_t *text : texts)
        cells.push_back(codepage::fromUnicode(QString::fromUtf16(text)));
    return cells;
}

// A block that differs from a new one in every member the records carry. Fonts
// differ only in name, size and colour, which every record layout holds.
Tpertexplain SampleBlock()
{
    Tpertexplain block;
    block.Placement = 2;
    block.Width = 321;
    block.Height = 123;
    block.ShowTuli = 1;
    block.Notes = QStringList {QStringLiteral("说明："), QStringLiteral("1. 本图按日历天绘制")};
    block.NotesFont.SetFont(QStringLiteral("黑体"), 12, 0x0000FF);
    block.NotesColor = 0x00FF00;
    block.NotesPrintColor = 0x000080;
    block.NotesLeftMargin = 5;
    block.NotesRightMargin = 7;
    block.TitleFont.SetFont(QStringLiteral("楷体"), 9, 0xFF0000);
    block.TitleColor = 0x123456;
    block.TitlePrintColor = 0x654321;
    block.TitleStyle = 2;
    // Each title text carries its own index, so a list read one place off is noticed.
    for (int i = 0; i < Tpertexplain::TitleTextCount; ++i)
        block.TitleTexts[std::size_t(i)] = QStringLiteral("标题%1").arg(i);
    // AutoEndTime keeps its default of true. The three flags thus read false, true, false, and
    // exchanging the middle one with a neighbour would show.
    block.AutoStartTime = false;
    block.AutoDuration = false;
    block.TitleMemo = QStringList {QStringLiteral("备注一"), QStringLiteral("备注二")};
    block.LeftTitleBar.SetColumns(Cells({u"开工", u"完工"}), Cells({u"二〇二六年", u"—"}));
    block.LeftTitleBar.SetWidths(70.0, 90.0);
    block.LeftTitleBar.Shown = true;
    block.LeftTitleBar.Font.SetFont(QStringLiteral("宋体"), 11, 0x0000FF);
    block.RightTitleBar.SetColumns(Cells({u"项目"}), Cells({u"办公楼"}));
    block.RightTitleBar.Shown = false;
    block.TilanGrid.AddRow(8.0);
    block.TilanGrid.FindCell(1, 2)->Lines = QStringList {QStringLiteral("甲"), QStringLiteral("乙")};
    block.Tuli.Width = 222.0;
    block.Tuli.Height = 111.0;
    block.Tuli.ShowSuspended = true;
    block.Tuli.ShowTimeData = true;
    block.Tuli.CusItems.resize(2);
    block.Tuli.CusItems[1].Name = QStringLiteral("自定义样式2");
    return block;
}

QByteArray Record(const std::function<void(ByteWriter &)> &write)
{
    ByteWriter out;
    write(out);
    return out.take();
}

// Loads the bytes over the block passed in, which a test can preset to see what a record leaves
// untouched. If a reader is given, it receives the state after loading, so the caller can check
// the position and the end flags.
Tpertexplain ReadBack(const QByteArray &bytes, Tpertexplain block = Tpertexplain(), ByteReader *reader = nullptr)
{
    ByteReader in(bytes);
    block.LoadFromFile(in);
    if (reader)
        *reader = in;
    return block;
}

// The flat record of versions 2 and 3, ANSI strings throughout.
QByteArray FlatRecord(const Tpertexplain &b, std::int32_t version)
{
    return Record([&](ByteWriter &o) {
        // The integers follow one another without a count, unlike the lists of version 4. ShowTuli
        // has no place in this layout.
        WriteInts(o, {version, b.Placement, b.Width, b.Height, b.NotesLeftMargin, b.NotesRightMargin});
        WriteCodePageLines(o, b.Notes);
        b.NotesFont.SaveToFile(o);
        WriteInts(o, {b.NotesColor, b.NotesPrintColor});
        WriteCodePageLines(o, b.TitleMemo);
        b.TitleFont.SaveToFile(o);
        WriteInts(o, {b.TitleColor, b.TitlePrintColor});
        // The title texts are written one after another with no count in front, so the reader has
        // to expect exactly TitleTextCount of them.
        for (const QString &text : b.TitleTexts)
            WriteCodePageString(o, text);
        for (bool flag : {b.AutoStartTime, b.AutoEndTime, b.AutoDuration})
            o.writeBool(flag);
        o.writeInt32(b.TitleStyle);
        // The right table comes before the left one here, the reverse of version 4. Both are saved
        // by the same method, so a reader using the wrong order would fill the tables crosswise
        // without any error.
        b.RightTitleBar.SaveToFile(o);
        b.LeftTitleBar.SaveToFile(o);
        b.Tuli.SaveToFile(o);
        if (version == 3)
            b.TilanGrid.SaveToFile(o);
    });
}

// The number of parts says how much of the later additions is written: 0 for none, 1 to add title
// texts 17 and 18 and the automatic flags, 2 to add the title style, both tables and some legend
// fields as well.
QByteArray OldRecord(const Tpertexplain &b, int parts)
{
    return Record([&](ByteWriter &o) { WriteOldExplainRecord(o, b, parts); });
}

// The pieces of a version 4 record; a test replaces one to shape its case.
struct Version4Pieces
{
    Tpertexplain block = SampleBlock();
    // This function and the two after it hold the address of the object they were made in. A
    // copied Version4Pieces would go on writing the block of the original, so the tests build one
    // in place and pass it by reference.
    std::function<void(ByteWriter &)> blockInts = [this](ByteWriter &o) {
        TLcFile::WriteIntList(std::vector<int> {block.Placement, block.Width, block.Height, block.ShowTuli}, o);
    };
    std::function<void(ByteWriter &)> notes = [this](ByteWriter &o) { block.SaveNotes(o); };
    std::function<void(ByteWriter &)> titleTexts = [this](ByteWriter &o) { block.SaveTitleTexts(o); };

    QByteArray Bytes() const
    {
        return Record([&](ByteWriter &o) {
            // The order of these writes is the version 4 layout itself. It must match what the
            // block saves, which the read-back test checks byte for byte.
            o.writeInt32(4);
            blockInts(o);
            notes(o);
            block.TitleFont.SaveToFile(o);
            TLcFile::WriteIntList(std::vector<int> {block.TitleColor, block.TitlePrintColor}, o);
            o.writeInt32(block.TitleStyle);
            titleTexts(o);
            block.LeftTitleBar.SaveToFile(o);
            block.RightTitleBar.SaveToFile(o);
            block.TilanGrid.SaveToFile(o);
            block.Tuli.SaveToFile(o);
        });
    }
};

// A notes block of the sample with the given pieces in place of its own.
std::function<void(ByteWriter &)> NotesWith(
    const Tpertexplain &b, std::vector<int> colours, std::vector<int> margins, int count = -1)
{
    // The block is held by reference and must outlive the returned function; the cases pass the
    // block of the pieces they shape. Colours and margins are copied, since the caller's lists are
    // gone by the time the function runs.
    return [&b, colours, margins, count](ByteWriter &o) {
        // The notes block opens with a version number of its own, separate from the record's
        // version 4.
        o.writeInt32(0);
        // Count works as a switch, not a length: 0 writes an empty list, while other values, such
        // as the default -1, write all notes of the block.
        if (count == 0)
            o.writeInt32(0);
        else
            TLcFile::WriteStringList(std::vector<QString>(b.Notes.begin(), b.Notes.end()), o);
        b.NotesFont.SaveToFile(o);
        TLcFile::WriteIntList(colours, o);
        TLcFile::WriteIntList(margins, o);
    };
}

std::function<void(ByteWriter &)> TitleTextsWith(const Tpertexplain &b, int textCount, std::vector<bool> flags)
{
    return [&b, textCount, flags](ByteWriter &o) {
        o.writeInt32(0);
        std::vector<QString> texts;
        // Asking for more texts than the block has pads the list with a filler. A smaller number
        // cuts it short.
        for (int i = 0; i < textCount; ++i)
            texts.push_back(i < Tpertexplain::TitleTextCount ? b.TitleTexts[std::size_t(i)] : QStringLiteral("多余"));
        TLcFile::WriteStringList(texts, o);
        TLcFile::WriteBoolList(flags, o);
        TLcFile::WriteStringList(std::vector<QString>(b.TitleMemo.begin(), b.TitleMemo.end()), o);
    };
}

} // namespace

TEST(PertexplainRecord, NewBlockWritesTheVersion4Layout)
{
    const Tpertexplain block;
    const QByteArray bytes = savedBytes(block);
    // Read as little-endian integers: version 4, a list of 4 values (placement 0, width 300,
    // height 150, legend flag 0), notes version 0 and one line of notes. Together that is 32
    // bytes, where the line itself begins.
    EXPECT_EQ(bytes.left(32),
        QByteArray::fromHex("0400000004000000000000002c010000960000000000000000000000"
                            "01000000"));
    EXPECT_EQ(int32At(bytes, 32), 3);
    // The length 3 counts UTF-16 units, so the text fills 6 bytes, and two zero bytes follow it.
    EXPECT_EQ(
        bytes.mid(36, 8), QByteArray::fromRawData(reinterpret_cast<const char *>(u"说明："), 6) + QByteArray(2, 0));
    // The parts close the record in their order: left table, right table, grid, legend.
    const QByteArray tail = savedBytes(block.LeftTitleBar) + savedBytes(block.RightTitleBar)
        + savedBytes(block.TilanGrid) + savedBytes(block.Tuli);
    EXPECT_TRUE(bytes.endsWith(tail));
}

TEST(PertexplainRecord, Version4ReadsBackEveryMember)
{
    const Tpertexplain block = SampleBlock();
    for (const std::int32_t version : {4, 5}) {
        QByteArray bytes = savedBytes(block);
        // Overwrites just the version in the first four bytes. A record marked 5 but laid out as
        // version 4 has to load the same way, so a higher number is not refused.
        std::memcpy(bytes.data(), &version, 4);
        ByteReader in;
        const Tpertexplain read = ReadBack(bytes, Tpertexplain(), &in);
        EXPECT_TRUE(read.IsEqual(&block)) << version;
        EXPECT_TRUE(in.atEnd()) << version;
        EXPECT_FALSE(in.pastEnd()) << version;
    }
    // Ties the hand-built layout to the real writer. Without this match, the reshaped records of
    // the next test would prove nothing about files the block saves.
    EXPECT_EQ(Version4Pieces().Bytes(), savedBytes(block));
}

TEST(PertexplainRecord, ShortAndLongListsFillTheirPresets)
{
    const struct
    {
        const char *name;
        std::function<void(Version4Pieces &)> shape;
        std::function<void(const Tpertexplain &)> check;
    } cases[] = {
        {"three block integers",
            [](Version4Pieces &p) {
                // Placement, width and height are present and the legend flag is missing, so it
                // has to come out as 0.
                p.blockInts = [](ByteWriter &o) { TLcFile::WriteIntList(std::vector<int> {2, 321, 123}, o); };
            },
            [](const Tpertexplain &b) {
                EXPECT_EQ(b.Height, 123);
                EXPECT_EQ(b.ShowTuli, 0);
            }},
        {"one notes colour",
            [](Version4Pieces &p) {
                p.notes = NotesWith(p.block, {0x00FF00}, {5, 7});
            },
            [](const Tpertexplain &b) {
                EXPECT_EQ(b.NotesColor, 0x00FF00);
                // A missing print colour becomes 0x00FFFFFF and does not take over the screen
                // colour before it.
                EXPECT_EQ(b.NotesPrintColor, 0x00FFFFFF);
            }},
        {"no margins",
            [](Version4Pieces &p) {
                p.notes = NotesWith(p.block, {1, 2}, {});
            },
            [](const Tpertexplain &b) {
                EXPECT_EQ(b.NotesLeftMargin, 0);
                EXPECT_EQ(b.NotesRightMargin, 0);
            }},
        {"no notes",
            [](Version4Pieces &p) {
                p.notes = NotesWith(p.block, {1, 2}, {5, 7}, 0);
            },
            [](const Tpertexplain &b) { EXPECT_TRUE(b.Notes.isEmpty()); }},
        {"17 title texts",
            [](Version4Pieces &p) {
                p.titleTexts = TitleTextsWith(p.block, 17, {false, true, false});
            },
            [](const Tpertexplain &b) {
                // Indexes 0 to 16 come from the record, so 16 is the last one filled, and 17 and
                // 18 stay empty.
                EXPECT_EQ(b.TitleTexts[16], QStringLiteral("标题16"));
                EXPECT_TRUE(b.TitleTexts[17].isEmpty());
                EXPECT_TRUE(b.TitleTexts[18].isEmpty());
            }},
        {"21 title texts",
            [](Version4Pieces &p) {
                p.titleTexts = TitleTextsWith(p.block, 21, {false, true, false});
            },
            [](const Tpertexplain &b) {
                EXPECT_EQ(b.TitleTexts[18], QStringLiteral("标题18"));
                // The memo is stored after the texts and flags. It reads correctly only if the two
                // surplus texts were consumed from the record and then dropped.
                EXPECT_EQ(b.TitleMemo, SampleBlock().TitleMemo);
            }},
        {"one automatic flag", [](Version4Pieces &p) { p.titleTexts = TitleTextsWith(p.block, 19, {false}); },
            [](const Tpertexplain &b) {
                EXPECT_FALSE(b.AutoStartTime);
                // Flags missing from the list become true, not false, so the two absent ones stay
                // automatic.
                EXPECT_TRUE(b.AutoEndTime);
                EXPECT_TRUE(b.AutoDuration);
            }},
        {"negative notes version", [](Version4Pieces &p) { p.notes = [](ByteWriter &o) { o.writeInt32(-1); }; },
            [](const Tpertexplain &b) {
                // A negative version stands alone with no content after it, so the notes keep the
                // values of a new block.
                const Tpertexplain fresh;
                EXPECT_EQ(b.Notes, fresh.Notes);
                EXPECT_EQ(b.NotesColor, fresh.NotesColor);
                EXPECT_EQ(b.NotesLeftMargin, fresh.NotesLeftMargin);
                // Title style and texts come after the notes in the record. Their correct values
                // show that reading went on right behind the negative version.
                EXPECT_EQ(b.TitleStyle, 2);
                EXPECT_EQ(b.TitleTexts[18], QStringLiteral("标题18"));
            }},
        {"negative title-text version",
            [](Version4Pieces &p) { p.titleTexts = [](ByteWriter &o) { o.writeInt32(-5); }; },
            [](const Tpertexplain &b) {
                const Tpertexplain fresh;
                EXPECT_EQ(b.TitleTexts, fresh.TitleTexts);
                EXPECT_TRUE(b.AutoStartTime);
                EXPECT_EQ(b.TitleMemo, fresh.TitleMemo);
                // The tables and the legend follow the title texts, so they show in the same way
                // that the reader kept its place.
                EXPECT_TRUE(b.LeftTitleBar.IsEqual(SampleBlock().LeftTitleBar));
                EXPECT_TRUE(b.Tuli.IsEqual(SampleBlock().Tuli));
            }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Version4Pieces pieces;
        c.shape(pieces);
        ByteReader in;
        const Tpertexplain read = ReadBack(pieces.Bytes(), Tpertexplain(), &in);
        c.check(read);
        EXPECT_TRUE(in.atEnd());
        EXPECT_FALSE(in.pastEnd());
    }
}

TEST(PertexplainRecord, FlatVersionsSwapTheTitleTablesAndKeepWhatTheyLack)
{
    const Tpertexplain sample = SampleBlock();
    for (const std::int32_t version : {2, 3}) {
        SCOPED_TRACE(version);
        Tpertexplain before;
        // The value 7 occurs neither in the sample, which has 1, nor in a new block, which has 0.
        // Finding it afterwards proves that the flat layout leaves the flag alone.
        before.ShowTuli = 7;
        ByteReader in;
        Tpertexplain read = ReadBack(FlatRecord(sample, version), before, &in);
        EXPECT_TRUE(in.atEnd());
        EXPECT_FALSE(in.pastEnd());
        EXPECT_EQ(read.ShowTuli, 7);
        EXPECT_TRUE(read.LeftTitleBar.IsEqual(sample.LeftTitleBar));
        EXPECT_TRUE(read.RightTitleBar.IsEqual(sample.RightTitleBar));
        EXPECT_TRUE(read.Tuli.IsEqual(sample.Tuli));
        // The grid is present from version 3 on; a version 2 record has to keep the grid the block
        // already had.
        EXPECT_TRUE(read.TilanGrid == (version == 3 ? sample.TilanGrid : before.TilanGrid));
        // The ANSI strings read as the wide strings of version 4.
        read.ShowTuli = sample.ShowTuli;
        // Flag and grid are filled in by hand because the flat layout may lack them. After that,
        // IsEqual can compare the remaining members in one go.
        read.TilanGrid = sample.TilanGrid;
        EXPECT_TRUE(read.IsEqual(&sample));
    }
    const Tpertexplain fresh;
    ByteReader in;
    // Marks a complete version 2 record as version 1. Reading must stop after the four version
    // bytes and leave the block as new, even though more data follows.
    const QByteArray versionOne = FlatRecord(sample, 2).replace(0, 4, QByteArray::fromHex("01000000"));
    EXPECT_TRUE(ReadBack(versionOne, Tpertexplain(), &in).IsEqual(&fresh));
    EXPECT_EQ(in.position(), 4);
    EXPECT_TRUE(ReadBack(QByteArray()).IsEqual(&fresh));
}

TEST(PertexplainRecord, OldFormatReadsWhatItsVersionHolds)
{
    const Tpertexplain sample = SampleBlock();
    const struct
    {
        // The limits lie at 1.2 and 1.53: 1.529 still counts as the middle layout. Comparing NaN
        // with any number is false, so it passes neither limit and is expected to read as the
        // oldest layout.
        double version;
        int parts;
    } cases[] = {
        {1.1, 0},
        {1.2, 1},
        {1.529, 1},
        {1.53, 2},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.version);
        const Tpertexplain fresh;
        Tpertexplain read;
        ByteReader in(OldRecord(sample, c.parts));
        read.LoadFromOldFile(in, c.version);
        // The record ends where its version does, so looking for a part that came later would run
        // past the end here.
        EXPECT_TRUE(in.atEnd());
        EXPECT_FALSE(in.pastEnd());
        EXPECT_EQ(read.Placement, 2);
        EXPECT_EQ(read.NotesRightMargin, 7);
        EXPECT_EQ(read.Notes, sample.Notes);
        EXPECT_TRUE(read.NotesFont == sample.NotesFont);
        EXPECT_EQ(read.NotesPrintColor, sample.NotesPrintColor);
        EXPECT_EQ(read.TitleMemo, sample.TitleMemo);
        EXPECT_TRUE(read.TitleFont == sample.TitleFont);
        EXPECT_EQ(read.TitlePrintColor, sample.TitlePrintColor);
        EXPECT_EQ(read.TitleTexts[16], sample.TitleTexts[16]);
        // The expected values come from the sample if the record holds this part. Otherwise they
        // come from a fresh block, so missing parts must keep their defaults and not turn into
        // zeros.
        const Tpertexplain &late = c.parts >= 1 ? sample : fresh;
        EXPECT_EQ(read.TitleTexts[17], late.TitleTexts[17]);
        EXPECT_EQ(read.TitleTexts[18], late.TitleTexts[18]);
        EXPECT_EQ(read.AutoStartTime, late.AutoStartTime);
        EXPECT_EQ(read.AutoDuration, late.AutoDuration);
        const Tpertexplain &latest = c.parts >= 2 ? sample : fresh;
        EXPECT_EQ(read.TitleStyle, latest.TitleStyle);
        EXPECT_TRUE(read.RightTitleBar.IsEqual(latest.RightTitleBar));
        EXPECT_TRUE(read.LeftTitleBar.IsEqual(latest.LeftTitleBar));
        EXPECT_EQ(read.Tuli.Width, latest.Tuli.Width);
        EXPECT_EQ(read.Tuli.ShowSuspended, latest.Tuli.ShowSuspended);
        // Neither the legend flag, the title grid nor the rest of the legend is in this format.
        EXPECT_EQ(read.ShowTuli, 0);
        EXPECT_TRUE(read.TilanGrid == fresh.TilanGrid);
        EXPECT_FALSE(read.Tuli.ShowTimeData);
    }
}

TEST(PertexplainRecord, DamagedRecordsStopWithThePastEndFlag)
{
    const Tpertexplain sample = SampleBlock();
    const struct
    {
        const char *name;
        QByteArray bytes;
        std::function<void(Tpertexplain &, ByteReader &)> load;
    } records[] = {
        {"version 4", savedBytes(sample), [](Tpertexplain &b, ByteReader &in) { b.LoadFromFile(in); }},
        {"version 3", FlatRecord(sample, 3), [](Tpertexplain &b, ByteReader &in) { b.LoadFromFile(in); }},
        {"old format", OldRecord(sample, 2), [](Tpertexplain &b, ByteReader &in) { b.LoadFromOldFile(in, 1.6); }},
    };
    for (const auto &r : records) {
        // Every cut of the record ends it without reading outside the data.
        for (qsizetype length = 4; length < r.bytes.size(); length += 3) {
            // Steps of 3 bytes make the cuts fall at each offset within a four-byte integer: 4, 7,
            // 10 and 13 leave remainders 0, 3, 2 and 1. Starting at 4 leaves the version number of
            // the newer layouts whole.
            Tpertexplain block;
            ByteReader in(r.bytes.left(length));
            r.load(block, in);
            ASSERT_TRUE(in.pastEnd()) << r.name << " cut at " << length;
        }
    }
    // Counts no file could hold end the data at once and allocate nothing.
    const QByteArray hugeCounts[] = {
        Record([](ByteWriter &o) {
            // Version 4, an empty block list, notes version 0, then a line count of 2147483647
            // with no data behind it.
            WriteInts(o, {4, 0, 0, 0x7FFFFFFF});
        }),
        Record([](ByteWriter &o) {
            // Version 3 with its five block integers, then the count of the notes lines. Four
            // times 0x40000000 is 2 to the power of 32, which wraps to 0 in 32-bit arithmetic, so
            // a size check done that way would let it through.
            WriteInts(o, {3, 1, 2, 3, 4, 5, 0x40000000});
        }),
    };
    for (const QByteArray &bytes : hugeCounts) {
        ByteReader in;
        const Tpertexplain read = ReadBack(bytes, Tpertexplain(), &in);
        EXPECT_TRUE(in.pastEnd());
        EXPECT_TRUE(in.atEnd());
        // A new block starts with one line of notes, so both keeping that line and clearing it are
        // accepted.
        EXPECT_LE(read.Notes.size(), 1);
    }
}
