#include "app/LcprjStart.h"
#include "app/MessageBoxSink.h"
#include "app/PrintJobWindows.h"
#include "dialogs/settings/Brushstylefm.h"
#include "platform/Allocator.h"
#include "platform/FontSubstitutes.h"
#include "platform/QtTranslations.h"
#include "tools/ProgramObjects.h"

#include <QStringList>

int main(int argc, char *argv[])
{
    allocator::SetUp();
    TLcApplication app(argc, argv);
    installFontSubstitutes();
    installQtTranslations();
    installMessageBoxSink();
    installFileDialogSink();
    installPrintJobWindows();
    installBrushStylePicker();
    CreateProgramObjects();

    // The command line's tail after the program's own path, as one text.
    const QStringList arguments = QApplication::arguments().mid(1);
    const QString commandLine = arguments.join(QLatin1Char(' '));
    RunEntry(commandLine, [&app] { return app.exec(); });

    DestroyProgramObjects();
    return 0;
}
