#pragma once

#include "updater/UpSoftBox.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <vector>

// Installs itself as the updater's box hook for its lifetime and records every box;
// `onBox` acts as the user would while a box is up.
class BoxRecorder
{
public:
    explicit BoxRecorder(std::function<void(const upsoft::Box &)> onBox = {});
    ~BoxRecorder();
    BoxRecorder(const BoxRecorder &) = delete;
    BoxRecorder &operator=(const BoxRecorder &) = delete;

    const std::vector<upsoft::Box> &boxes() const { return m_boxes; }
    QStringList texts() const;

private:
    upsoft::BoxHook m_previous;
    std::vector<upsoft::Box> m_boxes;
};

struct ZipEntry
{
    enum class Kind { File, Folder, Link };
    QString name;
    QByteArray content;
    Kind kind = Kind::File;
    // Written as Windows writes it: in its ANSI code page (GBK), without the UTF-8 flag.
    bool windowsName = false;
};

// Writes a package with libzip, which takes any entry name as given. Entries are
// stored uncompressed, so that a test can find and damage their bytes.
bool writeZip(const QString &path, const std::vector<ZipEntry> &entries);

// The folder the updater works in, inside a parent that shows what lands beside it:
// the old program "LcSkd" and "readme.txt".
class ProgramFolder
{
public:
    ProgramFolder();
    bool isValid() const { return m_root.isValid(); }
    QString path() const { return m_root.filePath(QStringLiteral("program")); }
    QString filePath(const QString &name) const { return path() + QLatin1Char('/') + name; }
    // Every file below the root (hidden ones too), by path relative to the root, with its content.
    QMap<QString, QByteArray> files() const;
    // Entries of the program folder itself, hidden ones too.
    QStringList entries() const;

private:
    QTemporaryDir m_root;
};

QByteArray readFile(const QString &path);
