// Printing the current view: the print dialog, the page rows chosen, the page loop
// with its progress window, and the job ended or, when a page fails, aborted.

#include "network/Pertgra.h"

#include "foundation/LcPrinter.h"
#include "foundation/PertDrawMode.h"
#include "platform/Notify.h"
#include "platform/PainterCanvas.h"
#include "platform/PlatformError.h"
#include "platform/PrintJob.h"

#include <QPrinter>

#include <exception>

namespace {

// A page that cannot be started or drawn ends the job.
class PageFailed : public std::exception
{
};

QPrinter *QtPrinterOf(const TLcPrinter &printer)
{
    return dynamic_cast<QPrinter *>(printer.Handle());
}

} // namespace

bool Tpertgra::Print(TLcPrinter &printer, int firstRow, int lastRow)
{
    double scaledWidth = 0.0;
    double scaledHeight = 0.0;
    GetScaledDrawingSize(scaledWidth, scaledHeight);
    QPrinter *qtPrinter = QtPrinterOf(printer);
    if (!printjob::runPrintDialog(qtPrinter))
        return false;
    LcPrintDevMode devMode;
    GetPrintDevMode(devMode);
    printer.WriteDevMode(devMode);

    int across = 0;
    int down = 0;
    TPageRowRanges ranges;
    if (!GetPageCounts(printer, scaledWidth, scaledHeight, across, down, ranges)) {
        notify::showMessage(QStringLiteral("页边距超出了纸张或打印比例为0，没有可打印的页面。"));
        return false;
    }
    if (firstRow == -1 || lastRow == -1) {
        firstRow = 0;
        lastRow = down - 1;
    }
    if (firstRow < 0 || lastRow < firstRow)
        return false;
    if (qtPrinter)
        qtPrinter->setDocName(GetPrintTitle());

    TPainterCanvas canvas(printer.Handle());
    bool failed = false;
    try {
        if (!canvas.begin())
            throw PageFailed();
        PrintPages(printer, canvas, across, firstRow, lastRow, ranges);
    } catch (const std::exception &) {
        failed = true;
    }
    if (failed) {
        // An aborted job leaves the printer free for the next one.
        if (qtPrinter)
            qtPrinter->abort();
        canvas.finish();
        notify::showMessage(QStringLiteral("打印失败，打印任务已取消。"));
        return false;
    }
    try {
        canvas.finish();
    } catch (const std::exception &) {
        // Failing to end the job changes nothing of what was printed.
    }
    return true;
}

int Tpertgra::PrintPages(
    TLcPrinter &printer, TLcCanvas &canvas, int across, int firstRow, int lastRow, const TPageRowRanges &ranges)
{
    TPertDrawMode mode;
    mode.Set(&canvas, 9, 100.0, 100.0);
    const int total = across * (lastRow - firstRow + 1);
    std::unique_ptr<printjob::Progress> progress = printjob::createProgress();
    progress->setMaximum(total);
    QPrinter *qtPrinter = QtPrinterOf(printer);
    int page = 0;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = 0; column < across; ++column) {
            if (page > 0 && qtPrinter && !qtPrinter->newPage())
                throw PageFailed();
            canvas.setBackgroundColor(GetBackgroundColor(9));
            double x = 0.0, y = 0.0, width = 0.0, height = 0.0;
            GetPageRect(printer, ranges, row, column, x, y, width, height);
            DrawPage(ranges, row, x, y, width, height, mode);
            ++page;
            progress->stepBy(1);
            progress->setHint(QStringLiteral("总页数") + QString::number(total) + QStringLiteral("，当前页：")
                + QString::number(page));
            progress->refresh();
            if (progress->cancelled())
                return page;
        }
    }
    return page;
}
