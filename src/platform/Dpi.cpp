#include "platform/Dpi.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace dpi {

namespace {

int &injected()
{
    static int value = 0;
    return value;
}

} // namespace

int screenPixelsPerInch()
{
    if (injected() > 0)
        return injected();
    if (qGuiApp) {
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            const int value = int(std::lround(screen->logicalDotsPerInch()));
            if (value > 0)
                return value;
        }
    }
    return 96;
}

void setScreenPixelsPerInch(int pixelsPerInch)
{
    injected() = pixelsPerInch > 0 ? pixelsPerInch : 0;
}

ScopedScreenDpi::ScopedScreenDpi(int pixelsPerInch)
    : m_previous(injected())
{
    setScreenPixelsPerInch(pixelsPerInch);
}

ScopedScreenDpi::~ScopedScreenDpi()
{
    injected() = m_previous;
}

} // namespace dpi
