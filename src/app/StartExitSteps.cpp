#include "app/StartExitSteps.h"

#include "dialogs/work/LcprjEnd.h"
#include "foundation/PertInifile.h"

QString GetVersionFileAddress()
{
    return TPertInifile::ReadUpdateServer() + QStringLiteral("/SoftNetchk/") + QStringLiteral("Skdbanben.txt");
}

void RunExitStep()
{
    TLcprjEnd end;
    end.BackUpWordbooks();
}
