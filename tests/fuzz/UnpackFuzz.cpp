// The updater's unpacking of a downloaded package over a program folder. After each
// package nothing outside the folder has changed, and a package that could not be
// unpacked whole leaves the folder as it was.

#include "FuzzTarget.h"

#include "updater/UnzipToFolder.h"
#include "updater/UpSoftBox.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>

#include <cstdlib>

namespace {

// Every file and folder under the root with a digest of its contents.
QMap<QString, QByteArray> Listing(const QString &root)
{
    QMap<QString, QByteArray> listing;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QByteArray digest("folder");
        if (!it.fileInfo().isDir()) {
            QFile file(path);
            digest = file.open(QIODevice::ReadOnly)
                ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1)
                : QByteArray("unreadable");
        }
        listing.insert(QDir(root).relativeFilePath(path), digest);
    }
    return listing;
}

void WriteFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    upsoft::setBoxHook([](const upsoft::Box &) { });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // root/program is the program folder; root/beside and the package stand outside it.
    const QString root = QDir(fuzz::ScratchFolder()).filePath(QStringLiteral("root"));
    QDir(root).removeRecursively();
    const QString program = QDir(root).filePath(QStringLiteral("program"));
    QDir().mkpath(QDir(program).filePath(QStringLiteral("data")));
    QDir().mkpath(QDir(root).filePath(QStringLiteral("beside")));
    WriteFile(QDir(program).filePath(QStringLiteral("LcSkd")), "old program");
    WriteFile(QDir(program).filePath(QStringLiteral("data/PertModeStyle.prt")), "old template");
    WriteFile(QDir(root).filePath(QStringLiteral("beside/keep.txt")), "not the updater's");
    const QString package = QDir(root).filePath(QStringLiteral("upsoft.zip"));
    WriteFile(package, fuzz::Bytes(data, size));

    const QMap<QString, QByteArray> before = Listing(root);
    const bool unpacked = UnzipToFolder(package, program);
    const QMap<QString, QByteArray> after = Listing(root);
    const auto outside = [](QMap<QString, QByteArray> listing) {
        listing.removeIf([](const auto &entry) { return entry.key().startsWith(QLatin1String("program/")); });
        return listing;
    };
    if (outside(before) != outside(after))
        std::abort();
    if (!unpacked && before != after)
        std::abort();
    return 0;
}
