/*
 * Turns fuzz input into an opened document and drives it through the view modes: ProjectImage
 * completes the bytes, OpenProject loads them, and ShowEveryView draws a document that was
 * accepted.
 */
#include "ProjectInput.h"

#include "foundation/PertDrawMode.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "platform/Bytes.h"
#include "platform/PainterCanvas.h"

#include <QImage>

namespace fuzz {

QByteArray ProjectImage(const QByteArray &body)
{
    QByteArray image = body;
    // The length counts its own four bytes: a 10-byte body gets 14.
    const std::int32_t length = std::int32_t(body.size() + 4);
    image.append(reinterpret_cast<const char *>(&length), 4);
    return image;
}

bool OpenProject(Tpertgra &document, const QByteArray &image)
{
    return TPertHeader(&document).LoadFromBytes(image, QString(), false);
}

void ShowEveryView(Tpertgra &document)
{
    QImage window(800, 600, QImage::Format_RGB32);
    // 3780 dots per metre is about 96 dpi.
    window.setDotsPerMeterX(3780);
    window.setDotsPerMeterY(3780);
    for (int view = 0; view <= 8; ++view) {
        document.SetViewMode(ViewModeFromFile(view));
        document.Refresh();
        // Waits so that drawing does not begin while the pass is running.
        document.WaitForGeometryPass();
        window.fill(Qt::white);
        TPainterCanvas canvas(&window);
        TPertDrawMode mode;
        mode.Set(&canvas, 0, 100.0, 100.0);
        mode.SetClipRect(0, 0, window.width(), window.height());
        document.DrawViewDirect(mode);
    }
}

} // namespace fuzz
