#include "platform/PictureWriters.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <QtEndian>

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
    if (54 + bits > 0x7FFFFFFF)
        return {};
    QByteArray out;
    out.reserve(qsizetype(54 + bits));
    auto put16 = [&out](std::uint16_t v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    auto put32 = [&out](std::uint32_t v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    out.append("BM", 2);
    put32(std::uint32_t(54 + bits));
    put32(0);
    put32(54);
    put32(40);
    put32(std::uint32_t(w));
    put32(std::uint32_t(h));
    put16(1);
    put16(32);
    put32(0);
    put32(std::uint32_t(bits));
    // 96 pixels per inch.
    put32(3780);
    put32(3780);
    put32(0);
    put32(0);
    for (qint64 y = h - 1; y >= 0; --y) {
        const auto *line = reinterpret_cast<const char *>(pixels.constScanLine(int(y)));
        out.append(line, qsizetype(w * 4));
    }
    return out;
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
