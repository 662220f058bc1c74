// Runs a fuzz target over files without libFuzzer: each argument is a file or a folder
// of files, read in name order. The name is printed before each input, so a crash
// names the file that caused it.

#include "FuzzTarget.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);

namespace {

bool Replay(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return false;
    }
    const QByteArray data = file.readAll();
    std::fprintf(stderr, "%s\n", qPrintable(path));
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(data.constData()), std::size_t(data.size()));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    LLVMFuzzerInitialize(&argc, &argv);
    int inputs = 0;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        QStringList paths;
        if (QFileInfo(argument).isDir()) {
            const QDir folder(argument);
            for (const QString &name : folder.entryList(QDir::Files, QDir::Name))
                paths << folder.filePath(name);
        } else {
            paths << argument;
        }
        for (const QString &path : paths) {
            if (!Replay(path))
                return 1;
            ++inputs;
        }
    }
    std::fprintf(stderr, "%d inputs\n", inputs);
    // A corpus that went missing must not pass as an empty success.
    return inputs > 0 ? 0 : 1;
}
