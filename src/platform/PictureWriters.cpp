/*
 * Turns a file name into a format, an image into BMP, JPEG or PNG bytes in memory, and bytes into
 * a file. The encoders report failure with an empty array, while writeFile returns false with a
 * text. Callers should check the bytes in between, since writeFile accepts an empty array and
 * would replace the target with an empty file.
 */
#include "platform/PictureWriters.h"

#include "platform/Bytes.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

namespace picture {

Format formatOfFile(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("wmf"))
        return Format::Wmf;
    if (suffix == QLatin1String("emf"))
        return Format::Emf;
    if (suffix == QLatin1String("bmp"))
        return Format::Bmp;
    if (suffix == QLatin1String("jpg"))
        return Format::Jpeg;
    if (suffix == QLatin1String("png"))
        return Format::Png;
    return Format::None;
}

bool bitmapSizeAllowed(int width, int height)
{
    // The sides are checked first, then the bytes in 64 bits, as 32767 * 32767 * 4 overflows an
    // int. 16384 by 16384 is exactly 2^30 bytes and passes; 20000 by 20000 needs 1.6 billion and
    // is refused.
    return width > 0 && height > 0 && width <= MaxBitmapSide && height <= MaxBitmapSide
        && qint64(width) * height * 4 <= MaxBitmapBytes;
}

QByteArray encodeBmp32(const QImage &image)
{
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    if (pixels.isNull())
        return {};
    const qint64 w = pixels.width();
    const qint64 h = pixels.height();
    const qint64 bits = w * h * 4;
    // 54 is the 14-byte file header plus the 40-byte info header; the total must fit a signed
    // 32-bit size.
    if (54 + bits > 0x7FFFFFFF)
        return {};
    ByteWriter out;
    out.write("BM", 2);
    out.writeUInt32(std::uint32_t(54 + bits));
    out.writeUInt32(0);
    out.writeUInt32(54);
    out.writeUInt32(40);
    out.writeUInt32(std::uint32_t(w));
    out.writeUInt32(std::uint32_t(h));
    out.writeInt16(1);
    out.writeInt16(32);
    out.writeUInt32(0);
    out.writeUInt32(std::uint32_t(bits));
    // 96 pixels per inch.
    out.writeUInt32(3780);
    out.writeUInt32(3780);
    out.writeUInt32(0);
    out.writeUInt32(0);
    // The positive height written above means the last row comes first. Rows of four-byte pixels
    // are already multiples of four bytes, so they need no padding.
    for (qint64 y = h - 1; y >= 0; --y)
        out.write(pixels.constScanLine(int(y)), qsizetype(w * 4));
    return out.take();
}

QByteArray encodeImage(const QImage &image, Format format, int quality)
{
    const char *name = format == Format::Jpeg ? "jpeg" : format == Format::Png ? "png" : nullptr;
    if (!name || image.isNull())
        return {};
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, name);
    if (format == Format::Jpeg)
        writer.setQuality(quality);
    if (!writer.write(image))
        return {};
    return out;
}

bool writeFile(const QString &fileName, const QByteArray &bytes, QString &error)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        // The text is taken before cancelWriting, which makes the file discard what was written
        // and leave the target as it was.
        error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

} // namespace picture
