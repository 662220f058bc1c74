/*
 * Builds a one-pixel canvas at the screen's resolution for measuring texts, remembers the thread
 * that built it, and tells from the Qt platform name whether fonts may be used off the window
 * thread.
 */
#include "platform/TextMetrics.h"

#include "platform/Dpi.h"
#include "platform/PainterCanvas.h"

#include <QGuiApplication>
#include <QString>
#include <QStringList>

TTextMetrics::TTextMetrics()
    : m_thread(std::this_thread::get_id())
{
    const int resolution = dpi::screenPixelsPerInch();
    m_canvas = std::make_unique<TPainterCanvas>(QSize(1, 1), resolution, resolution);
}

TTextMetrics::~TTextMetrics() = default;

namespace textmetrics {

bool fontsUsableOffWindowThread()
{
    if (!QGuiApplication::instance())
        return false;
    // The platforms of this build whose font database is fontconfig's.
    static const QStringList threadedFontPlatforms {
        QStringLiteral("xcb"), QStringLiteral("offscreen"), QStringLiteral("wayland")};
    const QString name = QGuiApplication::platformName();
    // Variants count too: "wayland-egl" matches "wayland", but the dash keeps out names that only
    // begin alike.
    for (const QString &platform : threadedFontPlatforms)
        if (name == platform || name.startsWith(platform + QLatin1Char('-')))
            return true;
    return false;
}

} // namespace textmetrics
