#include "app/PrintJobWindows.h"

#include "platform/PrintJob.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>

#include <memory>

namespace {

// Modal for the whole job: refreshing it hands the pending events to the windows,
// and only this one takes input, so the document being printed cannot change.
class ProgressWindow : public printjob::Progress
{
public:
    ProgressWindow()
    {
        m_dialog.setWindowTitle(QStringLiteral("运行中......"));
        m_dialog.setCancelButtonText(QStringLiteral("取消"));
        m_dialog.setWindowModality(Qt::ApplicationModal);
        m_dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
        m_dialog.setAutoClose(false);
        m_dialog.setAutoReset(false);
        m_dialog.setMinimumDuration(0);
        m_dialog.setValue(0);
        m_dialog.show();
    }
    void setMaximum(int maximum) override { m_dialog.setMaximum(maximum); }
    void stepBy(int steps) override { m_dialog.setValue(m_dialog.value() + steps); }
    void setHint(const QString &text) override { m_dialog.setLabelText(text); }
    void refresh() override { QApplication::processEvents(); }
    bool cancelled() const override { return m_dialog.wasCanceled(); }

private:
    QProgressDialog m_dialog;
};

} // namespace

void installPrintJobWindows()
{
    printjob::setPrintDialog([](QPrinter *printer) {
        if (!printer)
            return true;
        QPrintDialog dialog(printer, QApplication::activeWindow());
        return dialog.exec() == QDialog::Accepted;
    });
    printjob::setProgressFactory([] { return std::make_unique<ProgressWindow>(); });
}
