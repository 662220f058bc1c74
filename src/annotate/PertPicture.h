#pragma once

#include "annotate/BiaoZhu.h"

#include <QImage>
#include <QString>

#include <memory>

// A picture stretched into an annotation's box. The picture is an image, not a
// window-system pixmap, so that the auto-save worker can write it. It hides the
// annotation's drawing, copy, comparison and record with its own; owners keep
// pictures in a list of their own.
class TPertPicture : public TBiaoZhu
{
public:
    TPertPicture() = default;
    // The picture takes over the source's content; the caller keeps the source.
    TPertPicture(double anchorX, double offsetX, double anchorY, double offsetY, double width, double height,
        const QImage &source, const QString &extension);

    std::unique_ptr<TPertPicture> Clone() const;
    // The annotation fields but the box position, the picture and the extension.
    void Assign(const TPertPicture &other);
    // The annotation parts only; pictures and extensions take no part.
    bool IsEqual(const TPertPicture &other) const { return TBiaoZhu::IsEqual(other); }

    const QImage &GetPicture() const { return picture; }
    const QString &GetExtension() const { return extension; }

    // Stretched smoothly into the box at `point` (screen pixels); no frame, no text,
    // the same for every output kind.
    void Draw(const TPosition2D &point, const TPertDrawMode &mode) const;

    // Version 1 written; versions 0 and 1 read, any other left after its version word.
    // Only ".bmp" and ".ico" (exactly) carry picture data.
    void SaveToFile(ByteWriter &out) const;
    void LoadFromFile(ByteReader &in);

    QImage picture;
    // ".bmp" or ".ico"; empty after the default constructor.
    QString extension;
};
