#include "updater/UpdaterMain.h"

#include "updater/MainUpSoft.h"
#include "updater/UpSoftBox.h"

#include <QApplication>
#include <QStringList>

#include <exception>
#include <optional>

namespace {

// The platform hands the command line over in words; joined again they are the line.
QString commandLine(int argc, char *argv[])
{
    QStringList words;
    for (int i = 1; i < argc; ++i)
        words << QString::fromLocal8Bit(argv[i]);
    return words.join(QLatin1Char(' '));
}

} // namespace

int UpdaterMain(int argc, char *argv[], const QString &folder)
{
    const QString packageAddress = commandLine(argc, argv);
    // Qt sees only the program's name, so that no part of the address is taken as an option.
    int qtArgc = 1;
    std::optional<QApplication> application;
    if (!QCoreApplication::instance())
        application.emplace(qtArgc, argv);
    try {
        TfmMainUpSoft window(packageAddress, folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder);
        window.show();
        QApplication::exec();
    } catch (const std::exception &error) {
        upsoft::showBox({QString::fromLocal8Bit(error.what()), QStringLiteral("LcAutoUpSoft"), upsoft::BoxIcon::Error,
            false});
    }
    return 0;
}
