#include "app/StartExitSteps.h"

#include "platform/Notify.h"

QString GetVersionFileAddress()
{
    return QStringLiteral("https://update.lcskd.cn") + QStringLiteral("/SoftNetchk/") + QStringLiteral("Skdbanben.txt");
}

void StartUpdateWorker(const QString &)
{ }

void CreateCoverWindow(QWidget *)
{ }

void RunExitStep()
{
    notify::runModal(QStringLiteral("TLcprjEnd"), [] { return notify::Answer::Ok; });
}
