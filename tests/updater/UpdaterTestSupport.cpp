/*
 * Supplies the updater tests with recorded message boxes, zip packages of chosen entries and a
 * temporary program folder holding two old files. The program folder lies one level below the
 * temporary root, and files() searches from that root, so a file written beside the program folder
 * shows up too.
 */
#include "UpdaterTestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringEncoder>
#include <QStringList>

#include <zip.h>

#include <sys/stat.h>

#include <utility>

BoxRecorder::BoxRecorder(std::function<void(const upsoft::Box &)> onBox)
{
    // The hook holds this recorder's address, so the recorder has to stay in place while it is
    // set. The box is stored before onBox runs, so onBox already finds it in the list.
    m_previous = upsoft::setBoxHook([this, onBox = std::move(onBox)](const upsoft::Box &box) {
        m_boxes.push_back(box);
        if (onBox)
            onBox(box);
    });
}

BoxRecorder::~BoxRecorder()
{
    // Restores the hook found at construction, so nested recorders have to end in reverse order.
    upsoft::setBoxHook(std::move(m_previous));
}

QStringList BoxRecorder::texts() const
{
    QStringList texts;
    for (const upsoft::Box &box : m_boxes)
        texts << box.text;
    return texts;
}

bool writeZip(const QString &path, const std::vector<ZipEntry> &entries)
{
    int error = 0;
    // ZIP_TRUNCATE drops an earlier package at the same path, which tests with several cases
    // depend on.
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    for (const ZipEntry &entry : entries) {
        QStringEncoder gbk("GBK");
        const QByteArray name = entry.windowsName ? QByteArray(gbk(entry.name)) : entry.name.toUtf8();
        // Marking the GBK bytes as CP437 keeps libzip from flagging the name as UTF-8, so the
        // reader has to work out the encoding itself.
        const zip_flags_t encoding = entry.windowsName ? ZIP_FL_ENC_CP437 : ZIP_FL_ENC_UTF_8;
        zip_int64_t index = -1;
        if (entry.kind == ZipEntry::Kind::Folder) {
            index = zip_dir_add(archive, name.constData(), encoding);
        } else {
            // The source does not copy the content; libzip reads it in zip_close, so the entries
            // have to live until then.
            zip_source_t *source = zip_source_buffer(archive, entry.content.constData(), zip_uint64_t(entry.content.size()), 0);
            index = zip_file_add(archive, name.constData(), source, encoding | ZIP_FL_OVERWRITE);
            // The archive owns the source only once the entry was added.
            if (index < 0)
                zip_source_free(source);
            else
                zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
        }
        if (index < 0) {
            zip_discard(archive);
            return false;
        }
        // The upper 16 bits hold the Unix mode, which turns an ordinary entry into a link with its
        // content as the target.
        if (entry.kind == ZipEntry::Kind::Link)
            zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777) << 16);
    }
    // The package is written to disk only here, so this result decides.
    return zip_close(archive) == 0;
}

ProgramFolder::ProgramFolder()
{
    QDir(m_root.path()).mkdir(QStringLiteral("program"));
    for (const auto &[name, content] : {std::pair {"LcSkd", "old program"}, std::pair {"readme.txt", "old readme"}}) {
        QFile file(filePath(QString::fromLatin1(name)));
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
    }
}

QMap<QString, QByteArray> ProgramFolder::files() const
{
    QMap<QString, QByteArray> files;
    const QDir root(m_root.path());
    // Hidden files are included so that leftovers with a dot in front are noticed.
    QDirIterator it(m_root.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        files.insert(root.relativeFilePath(file), readFile(file));
    }
    return files;
}

QStringList ProgramFolder::entries() const
{
    return QDir(path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // The substitute text tells a missing file from an empty one in a comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}
