#include "app/LcprjStart.h"
#include "app/StartExitSteps.h"
#include "platform/Allocator.h"
#include "tools/ProgramObjects.h"

#include <QStringList>

int main(int argc, char *argv[])
{
    allocator::SetUp();
    TLcApplication app(argc, argv);
    InstallProgramServices();

    // The command line's tail after the program's own path, as one text.
    const QStringList arguments = QApplication::arguments().mid(1);
    const QString commandLine = arguments.join(QLatin1Char(' '));
    RunEntry(commandLine, [&app] { return app.exec(); });

    DestroyProgramObjects();
    return 0;
}
