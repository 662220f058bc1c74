#pragma once

// What the window benchmarks share: a main window with nothing behind it, and the
// wait for the project window's next paint.

#include "app/PertfmHost.h"
#include "app/Pertfm.h"
#include "network/Pertgra.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace bench {

// The main window as the project window sees it, with nothing behind it.
class TBenchHost : public TPertfmHost
{
public:
    CPertCommand *GetCurrentTool() const override { return nullptr; }
    void SetStatusPanel(int, int, const QString &) override { }
    void SetZoomButtonDown(bool) override { }
    void SetViewComboIndex(int) override { }
    bool SaveDocument(TPertHeader) override { return false; }
    bool IsToolButtonDown(int) const override { return false; }
    void PressToolButton(int) override { }
    Tpertgra *GetClipboardDocument() const override { return nullptr; }
    void CopySelectionToClipboard(Tpertgra *) override { }
    void SwitchView(Tpertgra *document, TViewMode viewMode) override { document->SetViewMode(viewMode); }
};

// Runs the window's events until it has painted once more; false when no paint
// came within ten seconds.
inline bool WaitForPaint(std::int32_t paintsBefore)
{
    QElapsedTimer waited;
    waited.start();
    while (PaintCounter == paintsBefore) {
        if (waited.elapsed() > 10000)
            return false;
        QApplication::processEvents();
    }
    // What the paint left behind (moves, resizes) runs too.
    QApplication::processEvents();
    return true;
}

// The offscreen platform warns at every shown window that it cannot size it.
inline void QuietSizeHints()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &message) {
        if (!message.contains(QLatin1String("propagateSizeHints")))
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
}

} // namespace bench
