// The current view written as one picture file: a metafile or a bitmap chosen by
// the file's extension, drawn as a single page with the print margins around it.

#include "network/Pertgra.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/PertDrawMode.h"
#include "platform/Dpi.h"
#include "platform/EmfCanvas.h"
#include "platform/Notify.h"
#include "platform/PainterCanvas.h"
#include "platform/PictureWriters.h"
#include "platform/WmfWriter.h"

#include <QDir>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// Millimetres to whole screen pixels, truncated; 0 for what no picture can hold.
int PicturePixels(double mm)
{
    const double pixels = std::trunc(MmToScreenPixels(mm));
    // The range is tested before the cast because converting a double that int cannot hold is
    // undefined. A NaN fails both comparisons and gives 0 too; 0.9 truncates to 0, and 793.7 gives
    // 793.
    return pixels >= 1.0 && pixels <= double(std::numeric_limits<int>::max()) ? int(pixels) : 0;
}

void ReportNotSaved(const QString &fileName, const QString &reason)
{
    // Both texts go into one arg call, so a "%2" inside the file name is not taken for the place
    // of the reason.
    notify::showMessage(
        QStringLiteral("不能保存图片文件“%1”：%2").arg(QDir::toNativeSeparators(fileName), reason));
}

} // namespace

// Width and height are in millimetres. An extension without a known format returns false silently;
// the later failures also show a message. True means that writeFile has succeeded.
bool Tpertgra::SaveAsPicture(double width, double height, const QString &fileName)
{
    const picture::Format format = picture::formatOfFile(fileName);
    if (format == picture::Format::None)
        return false;
    double scaleX = 0.0;
    double scaleY = 0.0;
    settings.GetPrintScale(scaleX, scaleY);
    // Written as negated comparisons so that a NaN scale is refused along with zero and negative
    // ones.
    if (!(scaleX > 0.0) || !(scaleY > 0.0)) {
        ReportNotSaved(fileName, QStringLiteral("打印比例为0。"));
        return false;
    }
    const QSize size(PicturePixels(width), PicturePixels(height));
    const bool metafile = format == picture::Format::Wmf || format == picture::Format::Emf;
    // A side that PicturePixels turned into 0 fails here for a metafile. Only WMF has the MaxSide
    // limit on top.
    const bool fits = metafile
        ? size.width() > 0 && size.height() > 0
            && (format == picture::Format::Emf
                || (size.width() <= TWmfCanvas::MaxSide && size.height() <= TWmfCanvas::MaxSide))
        : picture::bitmapSizeAllowed(size.width(), size.height());
    if (!fits) {
        ReportNotSaved(fileName,
            QStringLiteral("图片的大小（%1×%2像素）超出了可以建立的范围。").arg(size.width()).arg(size.height()));
        return false;
    }

    const int dpi = dpi::screenPixelsPerInch();
    // Exactly one of the two gets created, and it owns the canvas until the function returns;
    // later steps tell the cases apart by testing recorder.
    std::unique_ptr<TMetafileCanvas> recorder;
    std::unique_ptr<TPainterCanvas> bitmap;
    if (format == picture::Format::Wmf)
        recorder = std::make_unique<TWmfCanvas>(size, dpi);
    else if (format == picture::Format::Emf)
        recorder = std::make_unique<TEmfCanvas>(size, dpi);
    else
        bitmap = std::make_unique<TPainterCanvas>(size, dpi, dpi);
    if (bitmap && (!bitmap->image() || bitmap->image()->isNull())) {
        ReportNotSaved(fileName, QStringLiteral("内存不足，不能建立%1×%2像素的图片。").arg(size.width()).arg(size.height()));
        return false;
    }
    TLcCanvas *canvas = recorder ? static_cast<TLcCanvas *>(recorder.get()) : bitmap.get();
    TPertDrawMode mode;
    mode.Set(canvas, 7, 100.0, 100.0);
    DrawPage({}, 0, 0.0, 0.0, width, height, mode);

    QByteArray bytes;
    QString error;
    if (recorder) {
        bytes = recorder->finish(error);
    } else {
        // Drawing on the bitmap has to end before its image is read for encoding.
        bitmap->finish();
        bytes = format == picture::Format::Bmp ? picture::encodeBmp32(*bitmap->image())
                                               : picture::encodeImage(*bitmap->image(), format, 100);
        if (bytes.isEmpty())
            error = QStringLiteral("图片编码失败。");
    }
    // Empty bytes skip writeFile, so a failed encoding leaves an existing file of that name as it
    // was.
    if (bytes.isEmpty() || !picture::writeFile(fileName, bytes, error)) {
        ReportNotSaved(fileName, error);
        return false;
    }
    return true;
}
