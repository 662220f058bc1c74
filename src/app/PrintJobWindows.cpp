#include "app/PrintJobWindows.h"

#include "dialogs/settings/FmProgress.h"
#include "platform/PrintJob.h"
#include "platform/Printer.h"

#include <QApplication>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

#include <memory>

void installPrintJobWindows()
{
    printjob::setPrintDialog([](QPrinter *printer) {
        if (!printer)
            return true;
        QPrintDialog dialog(printer, QApplication::activeWindow());
        return dialog.exec() == QDialog::Accepted;
    });
    printer::setPageSetupDialog([](printer::Printer &device) {
        QPrinter *printer = device.qtPrinter();
        if (!printer)
            return false;
        QPageSetupDialog dialog(printer, QApplication::activeWindow());
        return dialog.exec() == QDialog::Accepted;
    });
    printjob::setProgressFactory([] {
        // Modal for the whole job: refreshing it hands the pending events to the
        // windows, and only this one takes input, so the document being printed
        // cannot change.
        auto progress = std::make_unique<TfmProgress>(QApplication::activeWindow());
        progress->setWindowModality(Qt::ApplicationModal);
        progress->show();
        return progress;
    });
}
