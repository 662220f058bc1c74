#include "app/StartExitSteps.h"

#include "dialogs/work/LcprjEnd.h"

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
    TLcprjEnd end;
    end.BackUpWordbooks();
}
