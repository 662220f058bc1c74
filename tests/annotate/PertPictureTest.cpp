/*
 * Checks how a picture annotation is built, saved, loaded, compared and drawn. Most tests start
 * from one placed picture, turn it into record bytes and load those into a fresh object. The
 * record runs in a fixed order: version, base annotation, has-picture word, extension, data size,
 * data. Loading depends on that order, so several tests write it by hand to reach old versions or
 * broken data. Drawing is checked through the single stretch call it leaves on a recording canvas.
 */
#include "annotate/PertPicture.h"

#include "foundation/LcFile.h"
#include "foundation/PertDrawMode.h"
#include "platform/RecordingCanvas.h"
#include "support/RecordBytes.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

// Neighbouring pixels differ, and with an even size a mirrored image has its two colours swapped,
// so a flipped or shifted picture does not pass as equal.
QImage checkerboard(int size = 8)
{
    QImage image(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.setPixel(x, y, (x + y) % 2 ? qRgb(200, 30, 30) : qRgb(20, 20, 220));
    return image;
}

// Both sides are brought to one format first, since a decoder may return another format than the
// source has and QImage compares formats too.
bool samePixels(const QImage &a, const QImage &b)
{
    return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

TPertPicture placed(const QString &extension)
{
    TPertPicture p(45420.0, 2.0, 3.0, 4.0, 96.0, 48.0, checkerboard(), extension);
    // The text differs from the default one, so a load that skips it is noticed.
    p.SetText(QStringLiteral("图片"));
    return p;
}

// Loads into a new picture. The optional reader receives a copy of the one used, so the caller can
// see how far the load went.
TPertPicture readBack(const QByteArray &bytes, ByteReader *reader = nullptr)
{
    TPertPicture p;
    ByteReader in(bytes);
    p.LoadFromFile(in);
    if (reader)
        *reader = in;
    return p;
}

// Gives the plain file bytes of an image, or an empty array when Qt cannot write the format.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return data;
}

TEST(PertPicture, Constructors)
{
    const TPertPicture empty;
    EXPECT_TRUE(empty.GetPicture().isNull());
    EXPECT_TRUE(empty.GetExtension().isEmpty());
    EXPECT_EQ(empty.GetText(), QStringLiteral("网络计划标注"));
    // Six different numbers show which argument lands in which field: the fourth is offsetY, the
    // sixth the height.
    const TPertPicture p(1, 2, 3, 4, 5, 6, checkerboard(), QStringLiteral(".bmp"));
    EXPECT_EQ(p.GetText(), QStringLiteral("网络计划标注"));
    EXPECT_EQ(p.offsetY, 4.0);
    EXPECT_EQ(p.height, 6.0);
    EXPECT_TRUE(samePixels(p.GetPicture(), checkerboard()));
}

TEST(PertPicture, RoundTripKeepsPixelsExtensionAndFields)
{
    const TPertPicture p = placed(QStringLiteral(".bmp"));
    const QByteArray bytes = savedBytes(p);
    EXPECT_EQ(int32At(bytes, 0), 1);
    // The braces keep this a variable; with empty parentheses it would declare a function. The
    // reader itself is replaced by readBack.
    ByteReader in(QByteArray {});
    const TPertPicture read = readBack(bytes, &in);
    EXPECT_EQ(in.remaining(), 0);
    EXPECT_TRUE(read.IsEqual(p));
    // IsEqual looks at neither extension nor pixels, so both need their own check.
    EXPECT_EQ(read.GetExtension(), QStringLiteral(".bmp"));
    EXPECT_TRUE(samePixels(read.GetPicture(), checkerboard()));

    // A clone carries picture and extension, so its record still shows the picture.
    auto copy = p.Clone();
    copy->position = TPosition2D(5, 5);
    const TPertPicture fromCopy = readBack(savedBytes(*copy));
    EXPECT_TRUE(samePixels(fromCopy.GetPicture(), checkerboard()));
    EXPECT_EQ(fromCopy.GetExtension(), QStringLiteral(".bmp"));
}

TEST(PertPicture, OnlyTheExactExtensionsCarryPictureData)
{
    const TPertPicture upper = placed(QStringLiteral(".BMP"));
    const QByteArray bytes = savedBytes(upper);
    // The last word is the data size. An upper-case extension is stored and read back, but a size
    // of 0 follows and no picture bytes.
    EXPECT_EQ(int32At(bytes, bytes.size() - 4), 0);
    const TPertPicture read = readBack(bytes);
    EXPECT_EQ(read.GetExtension(), QStringLiteral(".BMP"));
    EXPECT_TRUE(read.GetPicture().isNull());

    const TPertPicture icon = readBack(savedBytes(placed(QStringLiteral(".ico"))));
    EXPECT_TRUE(samePixels(icon.GetPicture(), checkerboard()));
}

TEST(PertPicture, OlderAndNewerVersions)
{
    // Version 0 carries the extension as a narrow string.
    ByteWriter out;
    out.writeInt32(0);
    TBiaoZhu(1, 2, 3, 4, 5, 6).SaveToFile(out);
    out.writeInt32(1);
    WriteByteString(out, ".ico");
    const QByteArray icon = encoded(checkerboard(16), "ICO");
    ASSERT_FALSE(icon.isEmpty());
    out.writeInt32(std::int32_t(icon.size()));
    out.writeBytes(icon);
    const TPertPicture v0 = readBack(out.data());
    EXPECT_EQ(v0.GetExtension(), QStringLiteral(".ico"));
    // The fifth number written into the base record arrives as the width, so the fields after the
    // version were read in step.
    EXPECT_EQ(v0.width, 5.0);
    EXPECT_TRUE(samePixels(v0.GetPicture(), checkerboard(16)));

    QByteArray v2 = savedBytes(placed(QStringLiteral(".bmp")));
    // Changes the lowest byte of the version word, turning 1 into 2.
    v2[0] = 2;
    TPertPicture p = placed(QStringLiteral(".png"));
    ByteReader in(v2);
    p.LoadFromFile(in);
    // Only the 4 version bytes are consumed. The object loaded into keeps what it had, here the
    // .png extension and the text.
    EXPECT_EQ(in.remaining(), v2.size() - 4);
    EXPECT_EQ(p.GetExtension(), QStringLiteral(".png"));
    EXPECT_EQ(p.GetText(), QStringLiteral("图片"));

    // Without a picture the record ends after the has-picture word.
    ByteWriter none;
    none.writeInt32(1);
    TBiaoZhu().SaveToFile(none);
    none.writeInt32(0);
    none.writeInt32(0x1234);
    ByteReader rest(none.data());
    TPertPicture empty;
    empty.LoadFromFile(rest);
    EXPECT_TRUE(empty.GetPicture().isNull());
    EXPECT_EQ(rest.readInt32(), 0x1234);
}

TEST(PertPicture, DamagedPictureDataLeavesThePictureEmpty)
{
    const QByteArray good = savedBytes(placed(QStringLiteral(".bmp")));
    // The record ends with the size word and the data, so the size sits 4 bytes before the encoded
    // bitmap. Encoding the same image again gives the length to step back.
    const qsizetype sizeAt = good.size() - encoded(checkerboard(), "BMP").size() - 4;
    ASSERT_GT(int32At(good, sizeAt), 0);

    struct Case
    {
        const char *name;
        std::int32_t size;
        bool pastEnd;
    };
    // A size larger than the rest of the data and a negative one end alike: no picture, and a
    // reader marked as past its end.
    for (const Case &t : {Case {"beyond the data", 0x7FFFFFFF, true}, Case {"negative", -1, true}}) {
        SCOPED_TRACE(t.name);
        QByteArray bytes = good;
        std::memcpy(bytes.data() + sizeAt, &t.size, 4);
        ByteReader in(QByteArray {});
        const TPertPicture read = readBack(bytes, &in);
        EXPECT_TRUE(read.GetPicture().isNull());
        EXPECT_EQ(in.pastEnd(), t.pastEnd);
    }

    // Bytes that are no bitmap: the picture stays empty and the read goes on after them.
    ByteWriter out;
    out.writeInt32(1);
    TBiaoZhu().SaveToFile(out);
    out.writeInt32(1);
    WriteWideString(out, QStringLiteral(".bmp"));
    // The size matches the six bytes that follow, so only the decoding fails and the reader stands
    // right at the next word.
    out.writeInt32(6);
    out.writeBytes("BMjunk");
    out.writeInt32(0x4321);
    TPertPicture read;
    ByteReader in(out.data());
    read.LoadFromFile(in);
    EXPECT_TRUE(read.GetPicture().isNull());
    EXPECT_EQ(in.readInt32(), 0x4321);
}

// Two annotations with different extensions, one of them without any image, still count as equal,
// while a shifted anchor does not.
TEST(PertPicture, EqualityIgnoresThePicture)
{
    TPertPicture a = placed(QStringLiteral(".bmp"));
    TPertPicture b = placed(QStringLiteral(".ico"));
    b.picture = QImage();
    EXPECT_TRUE(a.IsEqual(b));
    b.anchorX += 1;
    EXPECT_FALSE(a.IsEqual(b));
}

TEST(PertPicture, DrawingStretchesSmoothlyIntoTheSameRectangleForEveryKind)
{
    const TPertPicture p = placed(QStringLiteral(".bmp"));
    for (int kind : {0, 3, 9}) {
        SCOPED_TRACE(kind);
        TRecordingCanvas canvas;
        TPertDrawMode mode;
        mode.Set(&canvas, kind, 200, 200);
        p.Draw({10, 20}, mode);
        ASSERT_EQ(canvas.records().size(), 1u);
        const TCanvasRecord &r = canvas.records()[0];
        EXPECT_EQ(r.op, QStringLiteral("stretchDraw"));
        // Left, top, right, bottom, then the source size: 10 + 96 = 106 and 20 + 48 = 68, from an
        // image of 8 by 8.
        EXPECT_EQ(r.args, (std::vector<int> {10, 20, 106, 68, 8, 8}));
        EXPECT_TRUE(r.smoothStretch);
    }
    // A canvas of twice the resolution doubles it.
    TRecordingCanvas printer(192, 192);
    TPertDrawMode mode;
    mode.Set(&printer, 9, 100, 100);
    p.Draw({10, 20}, mode);
    // Position and size both scale: 10 becomes 20, and 20 + 2 * 96 = 212; 20 becomes 40, and 40 +
    // 2 * 48 = 136.
    EXPECT_EQ(printer.records().at(0).args, (std::vector<int> {20, 40, 212, 136, 8, 8}));
}

} // namespace
