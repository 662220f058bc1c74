/*
 * Gives the fuzz targets one temporary folder per process and writes their inputs there, aborting
 * if either fails so that no run continues without its input.
 */
#include "FuzzTarget.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace fuzz {

QString ScratchFolder()
{
    static QTemporaryDir folder;
    if (!folder.isValid())
        std::abort();
    return folder.path();
}

QString WriteInput(const QByteArray &bytes, const QString &name)
{
    const QString path = QDir(ScratchFolder()).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
    return path;
}

} // namespace fuzz
