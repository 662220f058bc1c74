// Writes the sample project with the program's own file writer:
//   make_sample_project [FILE]   (default: data/samples/ of the source tree)
#include "SampleProject.h"

#include "network/Pertgra.h"
#include "network/PertgraFile.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(LC_SAMPLE_OUTPUT);
    QDir().mkpath(QFileInfo(path).absolutePath());
    Tpertgra document;
    sampleproject::Build(document);
    if (!WriteProjectFile(document, path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return 1;
    }
    std::printf("%s: %d works\n", qPrintable(path), document.GetWorkCount());
    return 0;
}
