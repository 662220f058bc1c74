/*
 * Checks how a font is stored and how LoadFromFile treats the layouts that its leading version
 * number selects. Records are written field by field, so old layouts stay covered although saving
 * produces version 5. Loads mostly start from unusualFont(), whose attributes differ from the
 * defaults; that tells an attribute that was kept from one that was reset. Which of the two
 * happens depends on the version: some records overwrite everything, others change only the fields
 * they carry. The screen is fixed at 96 dpi because point size and pixel height are converted into
 * each other.
 */
#include "foundation/LcFont.h"
#include "foundation/LcFile.h"
#include "foundation/PertPosition.h"
#include "platform/CodePage.h"
#include "platform/Dpi.h"

#include <QFile>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

namespace {

// EXPECT is used because ASSERT cannot return from a function with a result. If the file is
// missing, the test goes on with an empty array and fails again later.
QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(LC_TEST_DATA_DIR "/components/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// A font with every attribute away from the defaults.
TLcFont unusualFont()
{
    TLcFont font;
    font.SetFont(QStringLiteral("宋体"), 12, 0x123456);
    TPlatformFont &f = font.Font();
    f.setCharset(134);
    f.setOrientation(450);
    f.setPitch(2);
    f.setQuality(4);
    f.setStyle(TPlatformFont::Bold | TPlatformFont::StrikeOut);
    return font;
}

// Each style takes a whole 32-bit integer, in the order bold, italic, underline, strikeout. Tests
// pass values other than 1 to show that these do not switch a style on.
void writeStyles(ByteWriter &out, int bold, int italic, int underline, int strikeout)
{
    for (int v : {bold, italic, underline, strikeout})
        out.writeInt32(v);
}

// A version 5 record written field by field.
QByteArray version5(const QString &name, int size, int height, int bold = 0, int italic = 0)
{
    // Size and height are separate arguments so that a test can make them disagree. Underline and
    // strikeout are always written as 0.
    ByteWriter out;
    out.writeInt32(5);
    out.writeInt32(0);
    out.writeByte(134);
    out.writeInt32(0xFF);
    WriteWideString(out, name);
    out.writeInt32(0);
    out.writeByte(1);
    out.writeByte(2);
    out.writeInt32(size);
    out.writeInt32(height);
    writeStyles(out, bold, italic, 0, 0);
    return out.take();
}

class FontRecord : public ::testing::Test
{
protected:
    dpi::ScopedScreenDpi screen {96};
};

} // namespace

TEST_F(FontRecord, Version5RecordHasTheFieldOrderAndReadsBackEqual)
{
    const TLcFont font = unusualFont();
    ByteWriter out;
    font.SaveToFile(out);
    // 13 bytes up to the colour, 10 for the name (count 4, two characters 4, closing zero 2), 6
    // for orientation, pitch and quality, 8 for size and height, 16 for the styles: 53 in all.
    ASSERT_EQ(out.size(), 53);

    ByteReader in(out.data());
    EXPECT_EQ(in.readInt32(), 5);
    EXPECT_EQ(in.readInt32(), 0);
    EXPECT_EQ(in.readByte(), 134);
    EXPECT_EQ(in.readInt32(), 0x123456);
    EXPECT_EQ(ReadWideString(in), QStringLiteral("宋体"));
    EXPECT_EQ(in.readInt32(), 450);
    EXPECT_EQ(in.readByte(), 2);
    EXPECT_EQ(in.readByte(), 4);
    EXPECT_EQ(in.readInt32(), 12);
    // 12 points at 96 dpi are 12 * 96 / 72 = 16 pixels, stored with a minus sign.
    EXPECT_EQ(in.readInt32(), -16);
    for (int expected : {1, 0, 0, 1})
        EXPECT_EQ(in.readInt32(), expected);
    EXPECT_TRUE(in.atEnd());

    TLcFont back;
    ByteReader again(out.data());
    back.LoadFromFile(again);
    EXPECT_TRUE(back == font);

    TLcFont unnamed = font;
    unnamed.Font().setName(QString());
    ByteWriter shortOut;
    unnamed.SaveToFile(shortOut);
    // An empty name is its count alone, without the closing zero: 53 - 4 - 2 = 47.
    EXPECT_EQ(shortOut.size(), 47);
}

TEST_F(FontRecord, StoredHeightWinsOverADisagreeingSize)
{
    TLcFont font;
    ByteReader in(version5(QStringLiteral("宋体"), 12, -20));
    font.LoadFromFile(in);
    // The stored size of 12 would mean -16. The height is what counts, and the size is worked out
    // from it: 20 * 72 / 96 = 15.
    EXPECT_EQ(font.Font().height(), -20);
    EXPECT_EQ(font.Font().size(), 15);
}

TEST_F(FontRecord, StyleValueOtherThanOneLeavesTheBitClear)
{
    TLcFont font;
    // Bold is stored as 2 and stays off, italic as 1 and is set. Version 3 below follows the same
    // rule.
    ByteReader in(version5(QStringLiteral("宋体"), 9, -12, 2, 1));
    font.LoadFromFile(in);
    EXPECT_EQ(font.Font().style(), TPlatformFont::Italic);

    ByteWriter v3;
    v3.writeInt32(3);
    WriteCodePageString(v3, QStringLiteral("黑体"));
    v3.writeInt32(0);
    v3.writeInt32(10);
    v3.writeByte(1);
    writeStyles(v3, 1, 2, 2, 1);
    ByteReader in3(v3.data());
    font.LoadFromFile(in3);
    EXPECT_EQ(font.Font().style(), TPlatformFont::Bold | TPlatformFont::StrikeOut);
}

TEST_F(FontRecord, EqualityComparesEveryAttributeAndTheNameCase)
{
    const TLcFont base = unusualFont();
    TLcFont other = base;
    EXPECT_TRUE(other == base);
    // The two names differ only in case, and that is enough to make the fonts unequal.
    other.Font().setName(QStringLiteral("Arial"));
    TLcFont upper = other;
    upper.Font().setName(QStringLiteral("ARIAL"));
    EXPECT_FALSE(upper == other);

    // Each change is made to a fresh copy of the base, so one attribute at a time decides the
    // result. An attribute added to the font needs an entry here, or a comparison that forgets it
    // goes unnoticed.
    const std::vector<std::function<void(TPlatformFont &)>> changes = {
        [](TPlatformFont &f) { f.setHeight(f.height() - 1); },
        [](TPlatformFont &f) { f.setColor(1); },
        [](TPlatformFont &f) { f.setCharset(0); },
        [](TPlatformFont &f) { f.setPitch(1); },
        [](TPlatformFont &f) { f.setOrientation(0); },
        [](TPlatformFont &f) { f.setQuality(0); },
        [](TPlatformFont &f) { f.setStyle(TPlatformFont::Bold); },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        TLcFont changed = base;
        changes[i](changed.Font());
        EXPECT_FALSE(changed == base) << "change " << i;
    }
}

TEST_F(FontRecord, SizeAndHeightAreOneProperty)
{
    TLcFont font;
    font.SetFont(QStringLiteral("宋体"), 9, 0);
    EXPECT_EQ(font.Font().height(), -12);
    font.Font().setHeight(-16);
    EXPECT_EQ(font.Font().size(), 12);
}

TEST_F(FontRecord, HostileStoredSizesGiveADrawableHeight)
{
    // Size times 96 would overflow 32 bits for the first four, so the height has to stop at
    // MaxPixelHeight. The sign turns over from size to height: 9 gives -12 and -9 gives 12.
    const struct
    {
        int size, height;
    } cases[] = {
        {0x60000000, -TPlatformFont::MaxPixelHeight}, {-0x60000000, TPlatformFont::MaxPixelHeight},
        {INT_MAX, -TPlatformFont::MaxPixelHeight}, {INT_MIN, TPlatformFont::MaxPixelHeight}, {9, -12}, {-9, 12},
        {0, 0}, // the default height
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        // Version 3 and the old records' font with a size marker store the size alone.
        ByteWriter v3;
        v3.writeInt32(3);
        WriteCodePageString(v3, QStringLiteral("宋体"));
        v3.writeInt32(0);
        v3.writeInt32(c.size);
        v3.writeByte(0);
        writeStyles(v3, 0, 0, 0, 0);
        TLcFont font;
        ByteReader in(v3.data());
        font.LoadFromFile(in);
        EXPECT_EQ(font.Font().height(), c.height);

        // Negative sizes are left out because this layout uses negative numbers as markers, -1 for
        // a streamed font and -2 for keeping the size.
        if (c.size >= 0) {
            ByteWriter legacy;
            legacy.writeInt32(0);
            WriteCodePageString(legacy, QStringLiteral("宋体"));
            legacy.writeInt32(c.size);
            TPlatformFont old;
            ByteReader oldIn(legacy.data());
            ReadLegacyFont(oldIn, old);
            EXPECT_EQ(old.height(), c.height);
        }
        // A size read back from any of these heights is sane as well.
        EXPECT_LE(std::abs(font.Font().size()), TPlatformFont::MaxPixelHeight);
    }
}

TEST_F(FontRecord, Version5CutShortAppliesZerosEmptyNameAndNoStyle)
{
    QByteArray record = version5(QStringLiteral("宋体"), 9, -12, 1, 1);
    record.truncate(13); // version, body version, charset, colour
    TLcFont font = unusualFont();
    ByteReader in(record);
    font.LoadFromFile(in);
    // Only charset and colour were still in the data. The rest reads as zero or empty and is
    // applied all the same, so a version 5 record cut short wipes old attributes instead of
    // keeping them.
    const TPlatformFont &f = font.Font();
    EXPECT_EQ(f.charset(), 134);
    EXPECT_EQ(f.color(), 0xFF);
    EXPECT_EQ(f.name(), QString());
    EXPECT_EQ(f.orientation(), 0);
    EXPECT_EQ(f.pitch(), 0);
    EXPECT_EQ(f.quality(), 0);
    EXPECT_EQ(f.height(), 0);
    EXPECT_EQ(f.style(), 0);
    EXPECT_TRUE(in.pastEnd());
}

TEST_F(FontRecord, VersionsThatCarryNothingLeaveTheFont)
{
    struct Case
    {
        std::int32_t version;
        std::int32_t next;
        qsizetype consumed;
    };
    // 5 with body version 1; 4, 6 and -1 with a positive marker; 0 and 1 alone.
    for (const Case &c :
        {Case {5, 1, 8}, Case {4, 1, 8}, Case {6, 7, 8}, Case {-1, 1, 8}, Case {0, 9, 4}, Case {1, 9, 4}}) {
        ByteWriter out;
        out.writeInt32(c.version);
        out.writeInt32(c.next);
        // Further bytes follow, so a read that goes too far shows in the position instead of
        // stopping at the end of the data.
        out.writeInt32(0x7777);
        const TLcFont before = unusualFont();
        TLcFont font = before;
        ByteReader in(out.data());
        font.LoadFromFile(in);
        EXPECT_TRUE(font == before) << c.version;
        EXPECT_EQ(in.position(), c.consumed) << c.version;
    }
}

TEST_F(FontRecord, Version4AndNewerReadTheComponentStream)
{
    const QByteArray stream = fixture("edit_font.bin");
    // The three versions share one layout: a marker of 0, the length of the stream, then the
    // stream itself. A marker above 0 means that no stream follows, as the test before shows.
    for (std::int32_t version : {4, 6, -1}) {
        ByteWriter out;
        out.writeInt32(version);
        out.writeInt32(0);
        out.writeInt32(std::int32_t(stream.size()));
        out.writeBytes(stream);
        TLcFont font = unusualFont();
        ByteReader in(out.data());
        font.LoadFromFile(in);
        const TPlatformFont &f = font.Font();
        EXPECT_EQ(f.name(), QStringLiteral("黑体")) << version;
        EXPECT_EQ(f.height(), -16);
        EXPECT_EQ(f.color(), 0xFF);
        EXPECT_EQ(f.charset(), 134);
        EXPECT_EQ(f.style(), TPlatformFont::Bold | TPlatformFont::Underline);
        // What the stream does not carry comes from the default font, not the old value.
        EXPECT_EQ(f.pitch(), 0);
        EXPECT_EQ(f.orientation(), 0);
        EXPECT_EQ(f.quality(), 0);
        EXPECT_TRUE(in.atEnd());
    }
}

TEST_F(FontRecord, BrokenComponentStreamsApplyNothing)
{
    const QByteArray stream = fixture("edit_font.bin");
    struct Case
    {
        const char *what;
        std::int32_t length;
        QByteArray bytes;
    };
    // The first two lie about the length, the third has a true length but the wrong content, and
    // the fourth starts well and breaks off.
    const Case cases[] = {
        {"negative length", -5, stream},
        {"length beyond the data", std::int32_t(stream.size() + 100), stream},
        {"no component stream", 6, QByteArray("garbag")},
        {"stream cut inside", 40, stream.left(40)},
    };
    for (const Case &c : cases) {
        ByteWriter out;
        out.writeInt32(4);
        out.writeInt32(0);
        out.writeInt32(c.length);
        out.writeBytes(c.bytes);
        const TLcFont before = unusualFont();
        TLcFont font = before;
        ByteReader in(out.data());
        font.LoadFromFile(in);
        // Nothing may reach the font until the whole stream has been read, or the cut one would
        // leave it half changed.
        EXPECT_TRUE(font == before) << c.what;
        EXPECT_LE(in.position(), in.size()) << c.what;
    }
}

TEST_F(FontRecord, Version3ReadsItsFieldsAndKeepsTheRest)
{
    ByteWriter out;
    out.writeInt32(3);
    WriteCodePageString(out, QStringLiteral("黑体"));
    out.writeInt32(0x00FF00);
    out.writeInt32(14);
    out.writeByte(0);
    writeStyles(out, 0, 1, 1, 0);
    TLcFont font = unusualFont();
    ByteReader in(out.data());
    font.LoadFromFile(in);
    const TPlatformFont &f = font.Font();
    EXPECT_EQ(f.name(), QStringLiteral("黑体"));
    EXPECT_EQ(f.color(), 0x00FF00);
    EXPECT_EQ(f.size(), 14);
    // 14 * 96 / 72 = 18.67, rounded to 19 rather than cut to 18.
    EXPECT_EQ(f.height(), -19);
    EXPECT_EQ(f.charset(), 0);
    EXPECT_EQ(f.style(), TPlatformFont::Italic | TPlatformFont::Underline);
    // Version 3 has no fields for pitch, orientation and quality, so these are still the values
    // from unusualFont().
    EXPECT_EQ(f.pitch(), 2);
    EXPECT_EQ(f.orientation(), 450);
    EXPECT_EQ(f.quality(), 4);
    EXPECT_TRUE(in.atEnd());
}

TEST_F(FontRecord, Version2SizeMarkers)
{
    // -2: colour and name taken, size kept.
    {
        ByteWriter out;
        out.writeInt32(2);
        out.writeInt32(0x00AA00);
        WriteCodePageString(out, QStringLiteral("楷体"));
        out.writeInt32(-2);
        TLcFont font = unusualFont();
        ByteReader in(out.data());
        font.LoadFromFile(in);
        EXPECT_EQ(font.Font().color(), 0x00AA00);
        EXPECT_EQ(font.Font().name(), QStringLiteral("楷体"));
        // The 12 comes from unusualFont(); the record holds no size of its own.
        EXPECT_EQ(font.Font().size(), 12);
        EXPECT_TRUE(in.atEnd());
    }
    // 11: the size.
    {
        ByteWriter out;
        out.writeInt32(2);
        out.writeInt32(0);
        WriteCodePageString(out, QStringLiteral("宋体"));
        out.writeInt32(11);
        TLcFont font = unusualFont();
        ByteReader in(out.data());
        font.LoadFromFile(in);
        EXPECT_EQ(font.Font().size(), 11);
    }
    // -1: the streamed font replaces everything, colour and name included.
    {
        const QByteArray stream = fixture("edit_font.bin");
        ByteWriter out;
        out.writeInt32(2);
        out.writeInt32(0x00AA00);
        WriteCodePageString(out, QStringLiteral("楷体"));
        out.writeInt32(-1);
        out.writeInt32(std::int32_t(stream.size()));
        out.writeBytes(stream);
        TLcFont font = unusualFont();
        ByteReader in(out.data());
        font.LoadFromFile(in);
        EXPECT_EQ(font.Font().color(), 0xFF);
        EXPECT_EQ(font.Font().name(), QStringLiteral("黑体"));
        // The streamed font starts from a default one, so even the pitch, which the stream does
        // not carry, loses its old value of 2.
        EXPECT_EQ(font.Font().pitch(), 0);
        EXPECT_TRUE(in.atEnd());
    }
    // -1 with a lying length: what came before the stream stays.
    {
        ByteWriter out;
        out.writeInt32(2);
        out.writeInt32(0x00AA00);
        WriteCodePageString(out, QStringLiteral("楷体"));
        out.writeInt32(-1);
        out.writeInt32(1000000);
        // Four bytes stand where a million are promised. Colour and name were applied before the
        // marker was reached and stay, while the old pitch of 2 shows that the font was not
        // replaced.
        out.writeBytes("TPF0");
        TLcFont font = unusualFont();
        ByteReader in(out.data());
        font.LoadFromFile(in);
        EXPECT_EQ(font.Font().color(), 0x00AA00);
        EXPECT_EQ(font.Font().name(), QStringLiteral("楷体"));
        EXPECT_EQ(font.Font().pitch(), 2);
        EXPECT_TRUE(in.pastEnd());
    }
}

TEST_F(FontRecord, FontListFillsTheSlotsAndReadsEveryRecord)
{
    TLcFont first = unusualFont();
    TLcFont second = unusualFont();
    second.Font().setName(QStringLiteral("黑体"));
    TLcFont third = unusualFont();
    third.Font().setHeight(-40);
    ByteWriter out;
    TLcFile::WriteFontList({first, second, third}, out);
    out.writeInt32(0x5A5A);

    std::vector<TLcFont> list(2);
    ByteReader in(out.data());
    // There are two slots for three records. The third must still be read field by field, because
    // a record does not state its length and the name makes it vary. Only then does the number
    // after the list come out right.
    TLcFile::ReadFontList(list, in);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[0] == first);
    EXPECT_TRUE(list[1] == second);
    EXPECT_EQ(in.readInt32(), 0x5A5A);
}

TEST_F(FontRecord, FontListElementOfVersionZeroIsADefaultFont)
{
    ByteWriter out;
    out.writeInt32(1);
    // Version 0 carries no fields. Called directly, LoadFromFile leaves the font alone, but a list
    // element starts from a default font, so the old font in the slot is lost.
    out.writeInt32(0);
    std::vector<TLcFont> list {unusualFont()};
    ByteReader in(out.data());
    TLcFile::ReadFontList(list, in);
    EXPECT_TRUE(list[0] == TLcFont());
    EXPECT_TRUE(in.atEnd());
}

TEST_F(FontRecord, LegacyTextLabelConsumesExactlyItsFields)
{
    // The label's own name, seven integers and four positions come before the text and are not
    // handed back. They are still read one by one, since a single field too many or too few would
    // shift the text and font behind them.
    ByteWriter out;
    WriteByteString(out, codepage::fromUnicode(QStringLiteral("标签1")));
    for (int i = 0; i < 7; ++i)
        out.writeInt32(100 + i);
    for (int i = 0; i < 4; ++i)
        TPosition2D(i, -i).SaveToFile(out);
    const QByteArray text = codepage::fromUnicode(QStringLiteral("说明文字"));
    // The text is delivered as raw code page bytes, not decoded, so the comparison below is byte
    // for byte.
    WriteByteString(out, text);
    out.writeInt32(0x0000FF);
    WriteCodePageString(out, QStringLiteral("黑体"));
    // The 15 stands where the size marker goes and is taken as the size, being neither -1 nor -2.
    // The integer and the byte after it are consumed without touching the font checked below.
    out.writeInt32(15);
    out.writeInt32(77);
    out.writeByte(1);
    out.writeInt32(0x1234); // the next record

    QByteArray delivered;
    TLcFont font = unusualFont();
    ByteReader in(out.data());
    ReadLegacyTextLabel(in, delivered, font);
    EXPECT_EQ(delivered, text);
    EXPECT_EQ(font.Font().name(), QStringLiteral("黑体"));
    EXPECT_EQ(font.Font().color(), 0x0000FF);
    EXPECT_EQ(font.Font().size(), 15);
    // The label's font starts from a default font, not from the one given.
    EXPECT_EQ(font.Font().pitch(), 0);
    EXPECT_EQ(in.readInt32(), 0x1234);
}
