#include "app/MessageBoxSink.h"
#include "model/UnitWords.h"
#include "platform/FontSubstitutes.h"
#include "platform/ProgramTitle.h"

#include <QApplication>
#include <QMainWindow>

// Until the application shell is built, LcSkd shows its titled main window only.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    installFontSubstitutes();
    installMessageBoxSink();
    CreateProgramObjects();

    QMainWindow window;
    window.setObjectName(QStringLiteral("fmPertMain"));
    window.setWindowTitle(programTitle());
    window.resize(1024, 768);
    window.show();
    const int result = app.exec();
    DestroyProgramObjects();
    return result;
}
