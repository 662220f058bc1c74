/*
 * Gathers the steps that frame a run of the program. Main calls InstallProgramServices right after
 * building the application object; it installs the services first and creates the program objects
 * last, which main destroys once RunEntry has returned.
 */
#include "app/StartExitSteps.h"

#include "app/MessageBoxSink.h"
#include "app/PrintJobWindows.h"
#include "dialogs/settings/Brushstylefm.h"
#include "dialogs/work/LcprjEnd.h"
#include "foundation/PertInifile.h"
#include "platform/FontSubstitutes.h"
#include "platform/QtTranslations.h"
#include "tools/ProgramObjects.h"

void InstallProgramServices()
{
    installFontSubstitutes();
    installQtTranslations();
    installMessageBoxSink();
    installFileDialogSink();
    installPrintJobWindows();
    installBrushStylePicker();
    CreateProgramObjects();
}

QString GetVersionFileAddress()
{
    return TPertInifile::ReadUpdateServer() + QStringLiteral("/SoftNetchk/") + QStringLiteral("Skdbanben.txt");
}

void RunExitStep()
{
    TLcprjEnd end;
    end.BackUpWordbooks();
}
