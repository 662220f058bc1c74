/*
 * Unpacks a zip package over a folder in two stages, so that a bad package is found before any
 * existing file is touched. UnzipToFolder opens the archive and makes a staging folder inside the
 * target. Unpacker writes the entries to its "new" part, checking names, types and total size, and
 * Placer then moves the files into place and keeps the replaced ones in "old" for a rollback. Both
 * stages report through a QString in which empty means success; UnzipToFolder shows any error and
 * returns false.
 */
#include "updater/UnzipToFolder.h"

#include "updater/UpSoftBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>
#include <QStringList>
#include <QTemporaryDir>

#include <zip.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

// However small the package, what it unpacks to is bounded too.
constexpr qint64 MaxUnpackedBytes = qint64(1) << 30;

void tell(const QString &text)
{
    upsoft::showBox({text, QStringLiteral("提示"), upsoft::BoxIcon::Information});
}

QString refusedEntry(const QString &name)
{
    return QStringLiteral("升级包中的文件不允许解压：%1").arg(name);
}

// zip_discard closes the archive without writing anything back, which suits one opened read-only.
struct ArchiveCloser
{
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
// Closes the entry on the early returns in unpack too. An entry must be closed before its archive,
// which holds because it is local to that method.
struct EntryCloser
{
    void operator()(zip_file_t *entry) const { zip_fclose(entry); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

QString zipErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // The text belongs to the error object, so it is copied before zip_error_fini frees it.
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

// Names written on Windows are in its ANSI code page; others are UTF-8.
QString entryName(zip_t *archive, zip_uint64_t index)
{
    // The raw flag returns the stored bytes without libzip's own guess at their encoding. A null
    // result becomes an empty name, which relativePath refuses.
    const QByteArray raw(zip_get_name(archive, index, ZIP_FL_ENC_RAW));
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoding takes place in this conversion to QString, so hasError can be asked only after
    // it. UTF-8 is tried first because its strict form exposes most bytes written in another
    // encoding.
    const QString name = utf8(raw);
    if (!utf8.hasError())
        return name;
    QStringDecoder gbk("GBK");
    return gbk(raw);
}

// The entry's path below the folder, or nothing when the name could lead out of it.
// Backslashes count as separators, as they do where packages are made.
std::optional<QString> relativePath(QString name)
{
    // Replacing comes before the checks, so that "..\x" is split and refused just like "../x".
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.startsWith(QLatin1Char('/')))
        return std::nullopt;
    QStringList parts;
    for (const QString &part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // Any ".." is refused, even in "a/../b", which would stay inside. Empty and "." parts are
        // merely dropped: "a\.\b//c.txt" becomes "a/b/c.txt".
        if (part == QLatin1String(".."))
            return std::nullopt;
        if (part != QLatin1String("."))
            parts << part;
    }
    // Nothing is left of an empty name or of "./", and neither names something below the folder.
    if (parts.isEmpty())
        return std::nullopt;
    const QString &first = parts.constFirst();
    if (first.size() >= 2 && first[0].isLetter() && first[1] == QLatin1Char(':'))
        return std::nullopt; // a drive letter
    return parts.join(QLatin1Char('/'));
}

// Links and device entries are never unpacked; entries without Unix attributes are plain.
bool isPlainEntry(zip_t *archive, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return false;
    if (system != ZIP_OPSYS_UNIX)
        return true;
    // The upper 16 bits hold the Unix mode. 0x81A40000 gives octal 100644, a regular file;
    // 0xA1FF0000 gives 120777, a symbolic link, which is refused.
    const mode_t type = (attributes >> 16) & S_IFMT;
    return type == 0 || type == S_IFREG || type == S_IFDIR;
}

bool liesWithin(const QString &path, const QString &folder)
{
    // The added slash keeps "/app/data2" from counting as inside "/app/data". This compares text
    // only, so both paths must already be in clean or canonical form.
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

// What the package holds, as paths below the folder.
struct Contents
{
    // Paths here are free of duplicates, which Placer relies on; the folder list may repeat one,
    // as makeFolder accepts folders that exist.
    QStringList files;
    QStringList folders;
};

// Borrows the archive, which must outlive it. An object serves one archive, because the byte count
// runs on over all its entries.
class Unpacker
{
public:
    Unpacker(zip_t *archive, const QString &stagingFolder) : m_archive(archive), m_staging(stagingFolder) {}

    // Every entry into the staging folder; the error's text when one failed.
    QString unpackAll(Contents &contents)
    {
        const zip_int64_t count = zip_get_num_entries(m_archive, 0);
        QSet<QString> seen;
        for (zip_int64_t index = 0; index < count; ++index) {
            const QString name = entryName(m_archive, zip_uint64_t(index));
            const std::optional<QString> path = relativePath(name);
            // The order matters: the path must be known to exist before the last test reads it. A
            // single refused entry ends the whole unpacking.
            if (!path || !isPlainEntry(m_archive, zip_uint64_t(index))
                || !liesWithin(QDir::cleanPath(m_staging + QLatin1Char('/') + *path), m_staging))
                return refusedEntry(name);
            // Zip marks a folder by a trailing separator. relativePath has removed it, so the
            // original name is examined.
            const bool isFolder = name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\'));
            if (isFolder) {
                if (!QDir().mkpath(m_staging + QLatin1Char('/') + *path))
                    return QStringLiteral("无法建立文件夹：%1").arg(name);
                contents.folders << *path;
                continue;
            }
            if (const QString error = unpack(zip_uint64_t(index), name, *path); !error.isEmpty())
                return error;
            // When a path occurs twice, the later entry overwrites the earlier one in staging.
            // Listing it twice would make Placer look for a file it has already moved and roll
            // everything back.
            if (!seen.contains(*path)) {
                seen.insert(*path);
                contents.files << *path;
            }
        }
        return {};
    }

private:
    QString unpack(zip_uint64_t index, const QString &name, const QString &path)
    {
        const QString target = m_staging + QLatin1Char('/') + path;
        // An archive need not list the folders of its files, so the parent is made here.
        if (!QDir().mkpath(QFileInfo(target).path()))
            return QStringLiteral("无法建立文件夹：%1").arg(name);
        std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(m_archive, index, 0));
        if (!entry)
            return QStringLiteral("%1：%2").arg(name, QString::fromUtf8(zip_strerror(m_archive)));
        QFile out(target);
        if (!out.open(QIODevice::WriteOnly))
            return QStringLiteral("%1：%2").arg(name, out.errorString());
        QByteArray buffer(64 * 1024, Qt::Uninitialized);
        zip_int64_t read = 0;
        while ((read = zip_fread(entry.get(), buffer.data(), zip_uint64_t(buffer.size()))) > 0) {
            // The count uses the bytes actually read, not the sizes stated in the archive, and is
            // checked before the block is written. Exactly 1073741824 bytes in total still pass.
            m_unpackedBytes += read;
            if (m_unpackedBytes > MaxUnpackedBytes)
                return QStringLiteral("升级包解压后超过%1字节。").arg(MaxUnpackedBytes);
            if (out.write(buffer.constData(), read) != read)
                return QStringLiteral("%1：%2").arg(name, out.errorString());
        }
        // zip_fread gives 0 at the end and a negative value on an error. Both leave the loop, so a
        // damaged entry has to be told apart here.
        if (read < 0)
            return QStringLiteral("%1：%2").arg(name, QString::fromUtf8(zip_file_strerror(entry.get())));
        return {};
    }

    zip_t *m_archive;
    QString m_staging;
    qint64 m_unpackedBytes = 0;
};

bool renamePath(const QString &from, const QString &to)
{
    // Unlike QFile::rename, std::rename replaces an existing file on POSIX systems, which rollBack
    // needs. It does not work across file systems, and it leaves the reason for a failure in
    // errno.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Moves the unpacked files over the program's files. The old files go into the
// staging folder first, so that a failure part way can put every one of them back.
class Placer
{
public:
    Placer(const QString &staging, const QString &folder)
        : m_new(staging + QStringLiteral("/new")), m_old(staging + QStringLiteral("/old")), m_folder(folder),
          m_canonicalFolder(QFileInfo(folder).canonicalFilePath())
    {
    }

    QString place(const Contents &contents)
    {
        if (!QDir().mkpath(m_old))
            return QStringLiteral("无法建立文件夹：%1").arg(m_old);
        // Folders come first so that empty ones are made as well. An error in either loop undoes
        // what has been placed so far.
        for (const QString &path : contents.folders)
            if (QString error = makeFolder(path); !error.isEmpty())
                return rollBack(error);
        for (const QString &path : contents.files)
            if (QString error = placeFile(path); !error.isEmpty())
                return rollBack(error);
        return {};
    }

private:
    struct Placed
    {
        QString target;
        QString backup; // empty when there was no old file
    };

    // Makes the folder and those above it that are missing, and checks that it
    // really lies inside the program folder (no link leads out of it).
    QString makeFolder(const QString &path)
    {
        QStringList missing;
        // Walks upwards to the nearest existing folder. For "a/b/c" with only "a" present it
        // collects "a/b" and then "a/b/c"; prepending puts parents first, so each mkdir adds one
        // level.
        for (QString folder = path; !folder.isEmpty() && folder != QLatin1String(".");
             folder = QFileInfo(folder).path()) {
            if (QFileInfo::exists(m_folder + QLatin1Char('/') + folder))
                break;
            missing.prepend(m_folder + QLatin1Char('/') + folder);
        }
        for (const QString &folder : missing) {
            if (!QDir().mkdir(folder))
                return QStringLiteral("无法建立文件夹：%1").arg(folder);
            // Recorded one by one, so that a failure at a deeper level still lets rollBack remove
            // the ones above it.
            m_madeFolders << folder;
        }
        const QFileInfo made(m_folder + QLatin1Char('/') + path);
        // The canonical path has its links resolved. If "a" links to a place outside the program
        // folder, "a/b" is refused here although its text looks right.
        if (!made.isDir() || !liesWithin(made.canonicalFilePath(), m_canonicalFolder))
            return refusedEntry(path);
        return {};
    }

    QString placeFile(const QString &path)
    {
        const QString parent = QFileInfo(path).path();
        if (parent != QLatin1String("."))
            if (QString error = makeFolder(parent); !error.isEmpty())
                return error;
        Placed placed {m_folder + QLatin1Char('/') + path, QString()};
        const QFileInfo old(placed.target);
        // A real folder is not replaced by a file. A link to a folder passes, and the link itself
        // is moved away, not what it points to.
        if (old.isDir() && !old.isSymLink())
            return QStringLiteral("无法替换%1：%2").arg(path, QString::fromLocal8Bit(std::strerror(EISDIR)));
        // exists() follows links and is false for a dangling one, so links are asked for
        // separately.
        if (old.exists() || old.isSymLink()) {
            // Backups are named by the number of files placed so far: 0, 1, 2 and so on. That
            // keeps them unique and spares making subfolders under "old".
            placed.backup = m_old + QLatin1Char('/') + QString::number(m_placed.size());
            if (!renamePath(placed.target, placed.backup))
                return QStringLiteral("无法替换%1：%2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        }
        if (!renamePath(m_new + QLatin1Char('/') + path, placed.target)) {
            // errno is saved first, because the rename below may change it. This file is not yet
            // in m_placed, so rollBack would miss it and its old version has to go back here.
            const int error = errno;
            if (!placed.backup.isEmpty())
                renamePath(placed.backup, placed.target);
            return QStringLiteral("无法替换%1：%2").arg(path, QString::fromLocal8Bit(std::strerror(error)));
        }
        m_placed.push_back(placed);
        return {};
    }

    QString rollBack(const QString &error)
    {
        for (auto placed = m_placed.rbegin(); placed != m_placed.rend(); ++placed) {
            // With no backup the file is new and is deleted; otherwise the old file is renamed
            // back over the new one.
            if (placed->backup.isEmpty())
                QFile::remove(placed->target);
            else
                renamePath(placed->backup, placed->target);
        }
        // Folders go after the files, and in reverse order of making, because rmdir removes only
        // empty ones and a child must go before its parent.
        for (auto folder = m_madeFolders.crbegin(); folder != m_madeFolders.crend(); ++folder)
            QDir().rmdir(*folder);
        return error;
    }

    QString m_new;
    QString m_old;
    QString m_folder;
    QString m_canonicalFolder;
    std::vector<Placed> m_placed;
    QStringList m_madeFolders;
};

} // namespace

bool UnzipToFolder(const QString &archivePath, const QString &folder)
{
    int openError = ZIP_ER_OK;
    const Archive archive(zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, &openError));
    if (!archive) {
        if (openError == ZIP_ER_NOZIP || openError == ZIP_ER_INCONS)
            tell(QStringLiteral("不是有效的备份压缩文件！"));
        else
            tell(zipErrorText(openError));
        return false;
    }
    // Removed with everything in it on every path: the new files not moved and the old ones moved out.
    QTemporaryDir staging(folder + QStringLiteral("/.upsoft-XXXXXX"));
    if (!staging.isValid()) {
        tell(QStringLiteral("无法在%1中建立临时文件夹：%2").arg(folder, staging.errorString()));
        return false;
    }
    // The canonical form is needed because liesWithin compares Unpacker's cleaned paths with this
    // one as text.
    const QString stagingPath = QFileInfo(staging.path()).canonicalFilePath();
    Contents contents;
    QString error = Unpacker(archive.get(), stagingPath + QStringLiteral("/new")).unpackAll(contents);
    if (error.isEmpty())
        error = Placer(stagingPath, folder).place(contents);
    if (!error.isEmpty()) {
        tell(error);
        return false;
    }
    return true;
}
