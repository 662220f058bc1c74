/*
 * Checks the reader that pulls the root control's font out of a binary component stream. Fixture
 * files supply whole streams with known fonts, and the later tests cut or damage the same files,
 * where the reader must return an empty optional and not a partly filled font.
 */
#include "platform/Components.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(LC_TEST_DATA_DIR "/components/") + QString::fromLatin1(name));
    // A missing file fails here but does not stop the test: the caller gets an empty array, on
    // which the loop over all cuts would run zero times.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

} // namespace

TEST(Components, EditControlGivesItsFont)
{
    const std::optional<TPlatformFont> font = components::readRootFont(fixture("edit_font.bin"));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->name(), QStringLiteral("黑体"));
    // The control's own Height is not the font's.
    EXPECT_EQ(font->height(), -16);
    // The stream names this colour clRed; red sits in the lowest byte, hence 0x0000FF.
    EXPECT_EQ(font->color(), 0x0000FF);
    EXPECT_EQ(font->charset(), 134);
    EXPECT_EQ(font->style(), TPlatformFont::Bold | TPlatformFont::Underline);
}

TEST(Components, OnlyTheRootFontIsKeptAndEveryValueKindIsSteppedOver)
{
    const std::optional<TPlatformFont> font = components::readRootFont(fixture("edit_with_children.bin"));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->name(), QStringLiteral("宋体"));
    EXPECT_EQ(font->color(), 0x00336699);
    EXPECT_EQ(font->height(), -12);
    EXPECT_EQ(font->charset(), 1);
    EXPECT_EQ(font->pitch(), 2);
    EXPECT_EQ(font->quality(), 2);
    EXPECT_EQ(font->orientation(), 900);
    EXPECT_EQ(font->style(), TPlatformFont::Italic);
}

TEST(Components, EveryCutOfAStreamGivesNothing)
{
    for (const char *name : {"edit_font.bin", "edit_with_children.bin"}) {
        const QByteArray stream = fixture(name);
        for (qsizetype length = 0; length < stream.size(); ++length)
            EXPECT_FALSE(components::readRootFont(stream.left(length))) << name << " cut at " << length;
    }
}

TEST(Components, MalformedStreamsGiveNothing)
{
    // Each bad stream differs from a good one in a single place: the signature, the colour name,
    // or the byte after "Left", which gives the kind of the value.
    const QByteArray good = fixture("edit_font.bin");
    QByteArray unknownColour = good;
    unknownColour.replace("clRed", "clXyz");
    QByteArray badTag = good;
    badTag[badTag.indexOf("Left") + 4] = char(0x40);
    // A property whose value nests lists far deeper than any real stream.
    QByteArray deep("TPF0\x05TEdit\x01"
                    "E\x05"
                    "Lines",
        18);
    // Each further 0x01 opens one more list.
    deep.append(QByteArray(100000, '\x01'));
    const QByteArray cases[] = {QByteArray("TPF1") + good.mid(4), unknownColour, badTag, deep};
    for (const QByteArray &stream : cases)
        EXPECT_FALSE(components::readRootFont(stream));
}
