#include "platform/Dpi.h"

#include <QGuiApplication>
#include <QScreen>
#include <QThread>

#include <atomic>
#include <cmath>

namespace dpi {

namespace {

constexpr int DefaultPixelsPerInch = 96;

std::atomic<int> &injected()
{
    static std::atomic<int> value {0};
    return value;
}

// The primary screen's resolution as last read; 0 until read and after the screen
// changed. Every layout conversion asks for it, so the screen is not asked each time.
std::atomic<int> &remembered()
{
    static std::atomic<int> value {0};
    return value;
}

void forget()
{
    remembered().store(0, std::memory_order_relaxed);
}

// Connects the application's screen changes to forget(); runs on the application's
// thread only, so the two links need no guard.
void watchScreens(const QScreen *screen)
{
    static const QObject *watchedApplication = nullptr;
    static const QScreen *watchedScreen = nullptr;
    if (watchedApplication != qGuiApp) {
        watchedApplication = qGuiApp;
        watchedScreen = nullptr;
        QObject::connect(qGuiApp, &QGuiApplication::primaryScreenChanged, qGuiApp, forget);
        QObject::connect(qGuiApp, &QObject::destroyed, [] {
            watchedApplication = nullptr;
            forget();
        });
    }
    if (watchedScreen != screen) {
        watchedScreen = screen;
        QObject::connect(screen, &QScreen::logicalDotsPerInchChanged, qGuiApp, forget);
    }
}

int readPrimaryScreen()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 0;
    const int value = int(std::lround(screen->logicalDotsPerInch()));
    if (value <= 0)
        return 0;
    // Only the application's thread may watch its screens; a value read elsewhere
    // is used once and read again later.
    if (QThread::currentThread() == qGuiApp->thread()) {
        watchScreens(screen);
        remembered().store(value, std::memory_order_relaxed);
    }
    return value;
}

} // namespace

int screenPixelsPerInch()
{
    if (const int value = injected().load(std::memory_order_relaxed); value > 0)
        return value;
    if (const int value = remembered().load(std::memory_order_relaxed); value > 0)
        return value;
    if (qGuiApp) {
        if (const int value = readPrimaryScreen(); value > 0)
            return value;
    }
    return DefaultPixelsPerInch;
}

void setScreenPixelsPerInch(int pixelsPerInch)
{
    injected().store(pixelsPerInch > 0 ? pixelsPerInch : 0, std::memory_order_relaxed);
}

ScopedScreenDpi::ScopedScreenDpi(int pixelsPerInch)
    : m_previous(injected().load(std::memory_order_relaxed))
{
    setScreenPixelsPerInch(pixelsPerInch);
}

ScopedScreenDpi::~ScopedScreenDpi()
{
    injected().store(m_previous, std::memory_order_relaxed);
}

} // namespace dpi
