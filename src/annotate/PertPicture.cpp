/*
 * Draws a picture annotation by stretching its image into the annotation's box, and writes and
 * reads it as a record that opens with a version word and the base annotation's fields. The
 * extension string rules the stored bytes in both directions: codecOf turns it into a codec name,
 * which encode and decode take. An extension without a codec still gives a complete record, with a
 * data size of 0.
 */
#include "annotate/PertPicture.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcFile.h"
#include "foundation/LcTexts.h"
#include "foundation/PertDrawMode.h"

#include <QBuffer>
#include <QImageReader>

namespace {

constexpr std::int32_t RecordVersion = 1;
// Decoded pictures larger than this many pixels are refused rather than allocated.
constexpr qint64 MaxPicturePixels = qint64(1) << 26;

// The comparison is exact and case-sensitive, so ".BMP" gives null just as an empty extension
// does. Null makes encode return no bytes and makes LoadFromFile keep the picture it had.
const char *codecOf(const QString &extension)
{
    if (extension == QLatin1String(".bmp"))
        return "BMP";
    if (extension == QLatin1String(".ico"))
        return "ICO";
    return nullptr;
}

QByteArray encode(const QImage &picture, const char *codec)
{
    QByteArray data;
    if (!codec || picture.isNull())
        return data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, codec))
        data.clear();
    return data;
}

// An empty image when the bytes do not decode or would decode to an oversized picture.
QImage decode(const QByteArray &data, const char *codec)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, codec);
    const QSize size = reader.size();
    // The size is asked for before the pixels are decoded, and one factor is widened to 64 bits so
    // that the product cannot overflow int. 8192 x 8192 is exactly the limit of 67108864 and
    // passes; 8193 x 8192 is refused. A size the reader cannot tell is not checked here.
    if (size.isValid() && qint64(size.width()) * size.height() > MaxPicturePixels)
        return {};
    QImage image;
    if (!reader.read(&image))
        return {};
    return image;
}

} // namespace

TPertPicture::TPertPicture(double anchorX, double offsetX, double anchorY, double offsetY, double width, double height,
    const QImage &source, const QString &extension)
    : picture(source)
    , extension(extension)
{
    this->anchorX = anchorX;
    this->offsetX = offsetX;
    this->anchorY = anchorY;
    this->offsetY = offsetY;
    this->width = width;
    this->height = height;
}

std::unique_ptr<TPertPicture> TPertPicture::Clone() const
{
    auto copy = std::make_unique<TPertPicture>();
    copy->Assign(*this);
    return copy;
}

void TPertPicture::Assign(const TPertPicture &other)
{
    CopyFieldsFrom(other);
    picture = other.picture;
    extension = other.extension;
}

void TPertPicture::Draw(const TPosition2D &point, const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    // The horizontal resolution serves all four sides.
    auto device = [canvas](double px) { return int(MmToCanvasPixelsX(canvas, ScreenPixelsToMm(px))); };
    const TIntRect rect {device(point.x), device(point.y), device(point.x + width), device(point.y + height)};
    canvas->setSmoothStretch(true);
    canvas->stretchDraw(rect, picture);
}

void TPertPicture::SaveToFile(ByteWriter &out) const
{
    out.writeInt32(RecordVersion);
    TBiaoZhu::SaveToFile(out);
    out.writeInt32(1); // has picture: the picture object always exists
    WriteWideString(out, extension);
    const QByteArray data = encode(picture, codecOf(extension));
    out.writeInt32(std::int32_t(data.size()));
    out.writeBytes(data);
}

void TPertPicture::LoadFromFile(ByteReader &in)
{
    const std::int32_t version = in.readInt32();
    if (version != 0 && version != 1)
        return;
    TBiaoZhu::LoadFromFile(in);
    if (in.readInt32() == 0)
        return;
    // Version 0 holds the extension as a byte string, version 1 as a wide string.
    extension = version == 1 ? ReadWideString(in) : ToUnicodeString(ReadByteString(in));
    const std::int32_t size = in.readInt32();
    if (size < 0 || size > in.remaining()) {
        in.skip(in.remaining() + 1); // damaged: the data ends here
        return;
    }
    // The bytes are taken even when no codec fits, so that the reader stands behind this record
    // for whatever follows. With a codec, a failed decoding replaces the picture by an empty
    // image.
    const QByteArray data = in.readBytes(size);
    if (const char *codec = codecOf(extension))
        picture = decode(data, codec);
}
