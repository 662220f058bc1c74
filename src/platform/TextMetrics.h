#pragma once

#include "platform/LcCanvas.h"

#include <memory>
#include <thread>

// A canvas that measures texts like the screen (its resolution, its fonts) for the
// one thread that made it. Layout passes off the window thread make their own, so
// no canvas is ever shared between threads.
class TTextMetrics
{
public:
    TTextMetrics();
    ~TTextMetrics();
    TTextMetrics(const TTextMetrics &) = delete;
    TTextMetrics &operator=(const TTextMetrics &) = delete;

    TLcCanvas *canvas() const { return m_canvas.get(); }
    bool isOwnThread() const { return std::this_thread::get_id() == m_thread; }

private:
    std::unique_ptr<TLcCanvas> m_canvas;
    std::thread::id m_thread;
};

namespace textmetrics {
// Whether fonts may be measured on a thread other than the window thread: true on
// the platforms whose font database is built for it (those over fontconfig). Where
// it is false a layout pass runs on the window thread.
bool fontsUsableOffWindowThread();
} // namespace textmetrics
