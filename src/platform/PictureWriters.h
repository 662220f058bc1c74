#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// The picture files the program writes, chosen by the file's extension, and the
// writing itself: a file appears only complete, never in part.
namespace picture {

enum class Format { None, Wmf, Emf, Bmp, Jpeg, Png };

// By the extension in lower case: ".wmf", ".emf", ".bmp", ".jpg", ".png"; any other is None.
Format formatOfFile(const QString &fileName);

// The largest bitmap the program makes, per side and in bytes: beyond that the
// picture is refused instead of exhausting memory.
constexpr int MaxBitmapSide = 32767;
constexpr qint64 MaxBitmapBytes = qint64(1) << 30;
bool bitmapSizeAllowed(int width, int height);

// A file of 32 bits per pixel (no compression, rows bottom-up).
QByteArray encodeBmp32(const QImage &image);
// JPEG at the given quality or PNG; empty when the encoder fails.
QByteArray encodeImage(const QImage &image, Format format, int quality = 100);

// Writes the bytes under the name through a temporary file that replaces the
// target only when all of it was written; false, with `error`, otherwise.
bool writeFile(const QString &fileName, const QByteArray &bytes, QString &error);

} // namespace picture
