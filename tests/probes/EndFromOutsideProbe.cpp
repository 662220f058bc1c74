// A child process for the tests of the program being ended from outside: the main
// window over the program folder given, the project given open in it and changed
// (title "结束前的改动", recorded by no snapshot), the watch the program starts
// with; "ready" on standard output once it waits in its message loop.

#include "app/LcprjStart.h"
#include "app/PertMain.h"
#include "app/PertMainfmCtr.h"
#include "app/Pertfm.h"
#include "network/Pertgra.h"
#include "platform/FontSubstitutes.h"
#include "platform/ProgramTitle.h"
#include "platform/QuitSignals.h"
#include "tools/ProgramObjects.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    installFontSubstitutes();
    const ScopedProgramFolder folder(QString::fromLocal8Bit(argv[1]));
    CreateProgramObjects();
    int result = 0;
    {
        TfmPertMain window;
        window.GetWebTimer()->stop();
        window.show();
        const std::unique_ptr<TQuitSignals> watch = WatchEndFromOutside(window);
        window.GetController().OpenFile(QString::fromLocal8Bit(argv[2]));
        Tpertfm *project = window.GetActiveProjectWindow();
        if (!project || !project->GetDocument())
            return 3;
        project->GetDocument()->SetTitle(QStringLiteral("结束前的改动"));
        project->GetDocument()->SetModified(true);
        QTimer::singleShot(0, [] {
            std::puts("ready");
            std::fflush(stdout);
        });
        result = app.exec();
        qDeleteAll(window.GetMdiArea()->subWindowList());
    }
    DestroyProgramObjects();
    return result;
}
