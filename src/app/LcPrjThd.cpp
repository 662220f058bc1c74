/*
 * Reloads the two web panes: a worker thread only compares the command and posts the reload to the
 * owner thread, because the timer and the widgets belong there.
 */
#include "app/LcPrjThd.h"

#include "app/PertMain.h"

#include <QTimer>

TLcPrjThd::TLcPrjThd(bool createSuspended, TfmPertMain *mainWindow, QString command)
    : m_command(std::move(command))
    , m_mainWindow(mainWindow)
    , m_worker([this] { Execute(); })
{
    if (!createSuspended)
        Start();
}

void TLcPrjThd::Start()
{
    m_worker.Start(QThread::IdlePriority);
}

void TLcPrjThd::Wait()
{
    m_worker.Wait();
}

void TLcPrjThd::Execute()
{
    if (m_command == QStringLiteral("InitWebgg"))
        m_worker.PostToOwnerThread([this] { RefreshWebPanes(); });
}

void TLcPrjThd::RefreshWebPanes()
{
    if (!m_mainWindow)
        return;
    QTimer *timer = m_mainWindow->GetWebTimer();
    // Stopped for the load, so the old interval cannot tick before the new one is set.
    timer->stop();
    m_mainWindow->GetController().LoadWebPanes(m_mainWindow->GetTopWebPane(), m_mainWindow->GetRightWebPane());
    timer->setInterval(RefreshIntervalMs);
    timer->start();
}
