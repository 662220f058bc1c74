/*
 * Places an annotation or a picture in a rectangle dragged with the left button. The press stores
 * the first corner, each move stores the other and redraws the outline, and the release checks the
 * size in EndRectangle before a dialog opens. Both tools share that gesture and differ in what the
 * release creates: an annotation whose properties were confirmed, or a picture read from a chosen
 * file. The result is anchored at the first corner and handed over to the document.
 */
#include "tools/CreateBiaozhu.h"

#include "annotate/BiaoZhu.h"
#include "annotate/PertPicture.h"
#include "foundation/LcDrawFunc.h"
#include "network/Pertgra.h"
#include "platform/Notify.h"
#include "platform/PlatformError.h"
#include "tools/PertCurSor.h"
#include "tools/SetpertCommand.h"

#include <QImageReader>
#include <QPainter>

#include <memory>

namespace {

constexpr double MinimumDevicePixels = 5.0;
// Decoding a picture may take at most this many MiB: a crafted or huge file is refused.
constexpr int PictureAllocationLimitMiB = 256;
// 2 to the 26th is 67,108,864 pixels, so 8192 by 8192 just passes; at four bytes a pixel that
// fills the 256 MiB above.
constexpr qint64 MaxPicturePixels = qint64(1) << 26;
constexpr std::uint32_t White = 0xFFFFFFFFu;

QString PictureError(const QString &path, const QString &reason)
{
    return QStringLiteral("无法读取图片文件“%1”：%2").arg(path, reason);
}

} // namespace

TToolResult CCreateBiaozhu::OnMouseDown(Tpertgra *, std::int32_t state, TPosition2D point, TPertDrawMode)
{
    if (!TPCStateCmd::IsLeftButtonDown(state)) {
        EndGesture();
        return TToolResult::Unchanged;
    }
    clickCount = FirstPress;
    startPoint = point;
    endPoint = point;
    return TToolResult::Unchanged;
}

TToolResult CCreateBiaozhu::OnMouseMove(Tpertgra *, std::int32_t state, TPosition2D point, TPertDrawMode mode)
{
    const bool repainted = repaintWatch.Repainted();
    const TPosition2D previous = endPoint;
    endPoint = point;
    if (!TPCStateCmd::IsLeftButtonDown(state)) {
        EndGesture();
        TPertCurSor::SetDefaultCursor();
        return TToolResult::Unchanged;
    }
    if (clickCount == FirstPress) {
        // Drawing the outline again at its old corner removes it, so this is skipped after a
        // repaint, which has removed it already.
        if (!repainted)
            DrawZoomedFocusRect(startPoint, previous, mode);
        DrawZoomedFocusRect(startPoint, point, mode);
    }
    return TToolResult::Unchanged;
}

bool CCreateBiaozhu::EndRectangle(std::int32_t state, const TPertDrawMode &mode)
{
    // Must be read before EndGesture, which resets clickCount.
    const bool pressed = TPCStateCmd::IsLeftButtonDown(state) && clickCount == FirstPress;
    EndGesture();
    double minimumWidth = MinimumDevicePixels;
    double minimumHeight = MinimumDevicePixels;
    mode.RemoveZoom(minimumWidth, minimumHeight);
    // The differences are signed: a drag from x 100 back to x 40 fails however long it is. The
    // minimum is in document units by now, so zooming in allows a smaller rectangle on the plan.
    return pressed && endPoint.x >= startPoint.x + minimumWidth && endPoint.y >= startPoint.y + minimumHeight;
}

TToolResult CCreateBiaozhu::OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D, TPertDrawMode mode)
{
    if (!EndRectangle(state, mode) || !document)
        return TToolResult::Unchanged;
    double anchorX = 0.0, offsetX = 0.0, anchorY = 0.0, offsetY = 0.0;
    document->GetAnchorAtPoint(startPoint, anchorX, offsetX, anchorY, offsetY);
    auto annotation = std::make_unique<TBiaoZhu>(
        anchorX, offsetX, anchorY, offsetY, endPoint.x - startPoint.x, endPoint.y - startPoint.y);
    // A cancelled dialog drops the annotation here, before the document has received it.
    if (!TSetPertShuxing::EditBiaoZhu(Dialogs(), *annotation))
        return TToolResult::Unchanged;
    document->AddAnnotation(std::move(annotation));
    return TToolResult::Changed;
}

TToolResult CCreateBiaozhu::OnDblClick(Tpertgra *, TPertDrawMode)
{
    EndGesture();
    return TToolResult::Unchanged;
}

TToolResult CCreatePertpic::OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D, TPertDrawMode mode)
{
    if (!EndRectangle(state, mode) || !document)
        return TToolResult::Unchanged;
    QString extension;
    const std::optional<QImage> picture = ChoosePicture(extension);
    if (!picture)
        return TToolResult::Unchanged;
    double anchorX = 0.0, offsetX = 0.0, anchorY = 0.0, offsetY = 0.0;
    document->GetAnchorAtPoint(startPoint, anchorX, offsetX, anchorY, offsetY);
    document->AddPicture(std::make_unique<TPertPicture>(anchorX, offsetX, anchorY, offsetY,
        endPoint.x - startPoint.x, endPoint.y - startPoint.y, *picture, extension));
    return TToolResult::Changed;
}

std::optional<QImage> CCreatePertpic::ChoosePicture(QString &extension)
{
    notify::FileRequest request;
    request.kind = notify::FileRequest::Kind::Open;
    request.name = QStringLiteral("OpenPictureDialog1");
    request.filter = QStringLiteral(
        "All (*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)|*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf");
    const std::optional<QString> path = notify::chooseFile(request);
    if (!path)
        return std::nullopt;

    QImageReader reader(*path);
    reader.setAllocationLimit(PictureAllocationLimitMiB);
    const QSize size = reader.size();
    // The size is read without decoding the picture. A format that gives no size in advance skips
    // this check and meets the allocation limit in read. The 64-bit product matters: 65536 by
    // 65536 would overflow an int.
    if (size.isValid() && qint64(size.width()) * size.height() > MaxPicturePixels)
        throw PlatformError(PictureError(*path, QStringLiteral("图片太大")));
    const QImage loaded = reader.read();
    if (loaded.isNull())
        throw PlatformError(PictureError(*path, reader.errorString()));

    // Whatever the file held, the picture is kept as a bitmap of its pixel size.
    QImage bitmap(loaded.size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and RGB32 has no transparency, so see-through parts of
    // the picture come out white.
    bitmap.fill(White);
    QPainter painter(&bitmap);
    painter.drawImage(0, 0, loaded);
    // Ends painting before the bitmap is copied or moved into the result, which happens ahead of
    // the painter's destructor.
    painter.end();
    extension = QStringLiteral(".bmp");
    return bitmap;
}
