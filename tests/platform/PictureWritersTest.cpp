/*
 * Checks the picture files byte by byte, without needing a program that shows them. Format choice,
 * size limits, the bitmap, JPEG and PNG encoders and whole-file writing are tested on their own.
 * For the two metafile formats, DrawSample draws one fixed picture on the canvas and finish
 * returns the file, which WmfRecords or EmfRecordTypes then splits into records. The tests look at
 * header fields and at which records appear, since both formats store little-endian values at
 * fixed places.
 */
#include "platform/CodePage.h"
#include "platform/EmfCanvas.h"
#include "platform/PictureWriters.h"
#include "platform/WmfWriter.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <map>

namespace {

// Reads at a byte offset without a bounds check, so the caller must know that two bytes are there.
// The result does not depend on the byte order of the machine.
std::uint16_t u16At(const QByteArray &data, qsizetype at)
{
    return qFromLittleEndian<std::uint16_t>(data.constData() + at);
}

std::uint32_t u32At(const QByteArray &data, qsizetype at)
{
    return qFromLittleEndian<std::uint32_t>(data.constData() + at);
}

// The records of a metafile in the older format after its two headers: function and parameters.
std::vector<std::pair<std::uint16_t, QByteArray>> WmfRecords(const QByteArray &file, bool &wellFormed)
{
    std::vector<std::pair<std::uint16_t, QByteArray>> records;
    wellFormed = false;
    // Skips the placeable header of 22 bytes and the metafile header of 18.
    qsizetype at = 22 + 18;
    while (at + 6 <= file.size()) {
        // A record gives its length in 16-bit words and counts its own size and function fields,
        // so the smallest is 3 words or 6 bytes. The check below also stops a zero length from
        // looping forever.
        const qsizetype length = qsizetype(u32At(file, at)) * 2;
        if (length < 6 || at + length > file.size())
            return records;
        records.emplace_back(u16At(file, at + 4), file.mid(at + 6, length - 6));
        at += length;
        if (records.back().first == 0) {
            // Function 0 ends a metafile. The file is well formed only if that record is also its
            // last bytes; data after it, or a file that runs out without it, leaves the flag
            // false.
            wellFormed = at == file.size();
            return records;
        }
    }
    return records;
}

// Types of the records of an enhanced metafile, in order.
std::vector<std::uint32_t> EmfRecordTypes(const QByteArray &file, bool &wellFormed)
{
    std::vector<std::uint32_t> types;
    qsizetype at = 0;
    wellFormed = false;
    while (at + 8 <= file.size()) {
        // Unlike the older format, lengths here are in bytes. They include the 8 bytes of type and
        // size, so anything smaller is refused and the walk always moves forward.
        const std::uint32_t length = u32At(file, at + 4);
        if (length < 8 || at + length > file.size())
            return types;
        types.push_back(u32At(file, at));
        at += length;
    }
    wellFormed = at == file.size();
    return types;
}

// A small drawing that touches every kind of state the writers carry.
void DrawSample(TLcCanvas &canvas)
{
    canvas.setPen(TCanvasPen {0x0000FF, 2, 0});
    canvas.moveTo(10, 10);
    canvas.lineTo(90, 10);
    // The clip is in force for the rectangle alone, which reaches past it to 80. The ellipse and
    // later figures must come out unclipped, so the writer has to lift the clip between them.
    canvas.saveClip();
    canvas.intersectClipRect({20, 20, 60, 60});
    canvas.setBrush(TCanvasBrush {0x00FF00, 4});
    canvas.rectangle({20, 20, 80, 80});
    canvas.restoreClip();
    canvas.ellipse({5, 40, 30, 70});
    canvas.roundRect({40, 40, 90, 60}, 8, 8);
    canvas.textOut(12, 70, QStringLiteral("横道图"));
}

} // namespace

TEST(PictureFormatTest, ChosenByTheExtensionInLowerCase)
{
    // Only the case of the extension is ignored. The longer .jpeg is not accepted, and a name
    // without a dot has no extension even if it reads emf.
    const std::map<QString, picture::Format> cases = {
        {QStringLiteral("a.JPG"), picture::Format::Jpeg},
        {QStringLiteral("a.bmp"), picture::Format::Bmp},
        {QStringLiteral("dir.x/a.Png"), picture::Format::Png},
        {QStringLiteral("a.emf"), picture::Format::Emf},
        {QStringLiteral("a.WMF"), picture::Format::Wmf},
        {QStringLiteral("a.gif"), picture::Format::None},
        {QStringLiteral("a.jpeg"), picture::Format::None},
        {QStringLiteral("emf"), picture::Format::None},
    };
    for (const auto &[name, format] : cases)
        EXPECT_EQ(picture::formatOfFile(name), format) << name.toStdString();
}

TEST(PictureFormatTest, BitmapSizeLimits)
{
    EXPECT_TRUE(picture::bitmapSizeAllowed(1, 1));
    // At four bytes a pixel this is 1,024,000,000 bytes, which is still allowed. 32767 by 32767
    // would take 4,294,705,156 and is refused, and 32768 by 1 is refused in spite of its small
    // area.
    EXPECT_TRUE(picture::bitmapSizeAllowed(16000, 16000));
    EXPECT_FALSE(picture::bitmapSizeAllowed(0, 10));
    EXPECT_FALSE(picture::bitmapSizeAllowed(10, -1));
    EXPECT_FALSE(picture::bitmapSizeAllowed(32768, 1));
    EXPECT_FALSE(picture::bitmapSizeAllowed(32767, 32767));
}

TEST(PictureEncodingTest, BitmapHasThirtyTwoBitsPerPixelBottomUp)
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    const QByteArray bmp = picture::encodeBmp32(image);
    // A file header of 14 bytes and an info header of 40 come before the pixels, 78 bytes in all.
    // Rows of four-byte pixels need no padding.
    ASSERT_EQ(bmp.size(), 54 + 3 * 2 * 4);
    EXPECT_EQ(bmp.left(2), QByteArray("BM"));
    EXPECT_EQ(u32At(bmp, 2), std::uint32_t(bmp.size()));
    EXPECT_EQ(u32At(bmp, 10), 54u);
    EXPECT_EQ(u16At(bmp, 28), 32u);
    // The top-left pixel is in the last row of the file: blue, green, red.
    const qsizetype topRow = 54 + 3 * 4;
    EXPECT_EQ(quint8(bmp[topRow]), 0);
    EXPECT_EQ(quint8(bmp[topRow + 2]), 255);
    // Reading the file back with Qt's own decoder confirms the row order and the colour order
    // together.
    const QImage back = QImage::fromData(bmp, "BMP");
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.pixel(0, 0), qRgb(255, 0, 0));
}

TEST(PictureEncodingTest, JpegAtQualityHundredHasUnitQuantisation)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::gray);
    const QByteArray jpeg = picture::encodeImage(image, picture::Format::Jpeg, 100);
    ASSERT_GT(jpeg.size(), 4);
    EXPECT_EQ(jpeg.left(3), QByteArray("\xFF\xD8\xFF"));
    const qsizetype table = jpeg.indexOf(QByteArray("\xFF\xDB"));
    ASSERT_GE(table, 0);
    // The first table's 64 entries follow the marker, its length and its id.
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(quint8(jpeg[table + 5 + i]), 1) << i;
    EXPECT_TRUE(picture::encodeImage(image, picture::Format::Png).startsWith("\x89PNG"));
    // encodeImage gives nothing for Bmp; such files come from encodeBmp32.
    EXPECT_TRUE(picture::encodeImage(image, picture::Format::Bmp).isEmpty());
}

TEST(PictureFileTest, WritesWholeFilesOrNothing)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("a.png"));
    QString error;
    ASSERT_TRUE(picture::writeFile(name, QByteArray("abc"), error));
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("abc"));
    const QString missing = dir.filePath(QStringLiteral("no/such/a.png"));
    EXPECT_FALSE(picture::writeFile(missing, QByteArray("abc"), error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(missing));
    // The listing shows that neither the successful nor the failed write left another file behind
    // in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {QStringLiteral("a.png")});
}

TEST(WmfCanvasTest, PlaceableMetafileWithWellFormedRecords)
{
    TWmfCanvas canvas(QSize(100, 80), 96);
    DrawSample(canvas);
    QString error;
    const QByteArray file = canvas.finish(error);
    ASSERT_FALSE(file.isEmpty()) << error.toStdString();
    EXPECT_EQ(u32At(file, 0), 0x9AC6CDD7u);
    EXPECT_EQ(u16At(file, 10), 100u);
    EXPECT_EQ(u16At(file, 12), 80u);
    EXPECT_EQ(u16At(file, 14), 96u);
    // The checksum is the exclusive or of the first ten words of the placeable header and is
    // stored as the eleventh, at byte 20.
    std::uint16_t checksum = 0;
    for (int i = 0; i < 20; i += 2)
        checksum ^= u16At(file, i);
    EXPECT_EQ(u16At(file, 20), checksum);
    // The metafile header counts the words after the placeable header.
    EXPECT_EQ(u16At(file, 22), 1u);
    // The size field is in words, so it is doubled to compare with bytes, and it leaves out the 22
    // bytes of the placeable header.
    EXPECT_EQ(u32At(file, 22 + 6) * 2, std::uint32_t(file.size() - 22));

    bool wellFormed = false;
    const auto records = WmfRecords(file, wellFormed);
    EXPECT_TRUE(wellFormed);
    std::vector<std::uint16_t> functions;
    for (const auto &r : records)
        functions.push_back(r.first);
    auto has = [&functions](std::uint16_t f) { return std::find(functions.begin(), functions.end(), f) != functions.end(); };
    // These four are the records for LineTo, Rectangle, IntersectClipRect and RoundRect, all of
    // which DrawSample causes.
    EXPECT_TRUE(has(0x0213));
    EXPECT_TRUE(has(0x041B));
    EXPECT_TRUE(has(0x0416));
    EXPECT_TRUE(has(0x061C));
    // The text goes in the ANSI code page, and the fonts say which: GB 2312 (134), so
    // that a reader decodes the bytes as GBK whatever its own code page.
    for (const auto &[function, params] : records) {
        if (function == 0x0A32) {
            EXPECT_TRUE(params.contains(codepage::fromUnicode(QStringLiteral("横道图"))));
        }
        if (function == 0x02FB) {
            ASSERT_GE(params.size(), 14);
            // In the font record five 16-bit fields and three single bytes come before the
            // character set, which puts it at byte 13.
            EXPECT_EQ(std::uint8_t(params[13]), 134u);
        }
    }
    // The loop above would pass if there were no font or text records at all, so their presence is
    // checked as well.
    EXPECT_TRUE(has(0x02FB));
    EXPECT_TRUE(has(0x0A32));
    EXPECT_EQ(records.back().first, 0u);
}

TEST(WmfCanvasTest, ClipLiftedByRestoringTheSavedState)
{
    TWmfCanvas canvas(QSize(50, 50), 96);
    canvas.intersectClipRect({10, 10, 20, 20});
    canvas.moveTo(0, 0);
    canvas.lineTo(30, 30);
    canvas.selectClipRegion(std::nullopt);
    canvas.lineTo(40, 40);
    QString error;
    bool wellFormed = false;
    const auto records = WmfRecords(canvas.finish(error), wellFormed);
    ASSERT_TRUE(wellFormed);
    std::vector<std::uint16_t> clipping;
    for (const auto &r : records)
        if (r.first == 0x0127 || r.first == 0x001E || r.first == 0x0416)
            clipping.push_back(r.first);
    // Saved at the start; each change restores and saves again; restored at the end.
    const std::vector<std::uint16_t> expected = {0x001E, 0x0127, 0x001E, 0x0416, 0x0127, 0x001E, 0x0127};
    EXPECT_EQ(clipping, expected);
}

TEST(WmfCanvasTest, RefusesAPictureBeyondSixteenBitCoordinates)
{
    // The constructor accepts the size; the refusal appears only in finish, as an empty result
    // with an error text.
    TWmfCanvas canvas(QSize(TWmfCanvas::MaxSide + 1, 10), 96);
    QString error;
    EXPECT_TRUE(canvas.finish(error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

TEST(EmfCanvasTest, EnhancedMetafileWithClipRecordsInPlace)
{
    TEmfCanvas canvas(QSize(100, 80), 96);
    DrawSample(canvas);
    QString error;
    const QByteArray file = canvas.finish(error);
    ASSERT_FALSE(file.isEmpty()) << error.toStdString();
    EXPECT_EQ(u32At(file, 0), 1u);
    EXPECT_EQ(file.mid(40, 4), QByteArray(" EMF"));
    // The header repeats the file's length in bytes at 48 and its number of records at 52. Both
    // have to match what was really written, and the last record has to be the end record, type
    // 14.
    EXPECT_EQ(u32At(file, 48), std::uint32_t(file.size()));
    bool wellFormed = false;
    const std::vector<std::uint32_t> types = EmfRecordTypes(file, wellFormed);
    EXPECT_TRUE(wellFormed);
    EXPECT_EQ(u32At(file, 52), std::uint32_t(types.size()));
    EXPECT_EQ(types.back(), 14u);
    // The clip set and lifted again; no mark of libEMF is left.
    EXPECT_EQ(std::count(types.begin(), types.end(), 75u), 3);
    EXPECT_EQ(std::count(types.begin(), types.end(), 28u), 0);
    EXPECT_GT(std::count(types.begin(), types.end(), 84u), 0);
    // A wide pen goes in as a geometric pen, which keeps its width in every reader.
    qsizetype at = 0;
    bool widePen = false;
    while (at + 8 <= file.size()) {
        // Type 95 creates an extended pen, with its style at byte 28 and its width at 32. The
        // style bit 0x00010000 marks it as geometric, and the width of 2 is the one DrawSample
        // sets.
        if (u32At(file, at) == 95)
            widePen = widePen || (u32At(file, at + 32) == 2 && (u32At(file, at + 28) & 0x00010000));
        at += u32At(file, at + 4);
    }
    EXPECT_TRUE(widePen);
    // The frame is the size in hundredths of a millimetre at 96 pixels per inch.
    EXPECT_NEAR(double(qint32(u32At(file, 24 + 8))), 100 * 2540.0 / 96, 1.0);
}
