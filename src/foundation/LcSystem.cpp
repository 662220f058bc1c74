/*
 * Gathers helpers for files, captions, downloads and the program's version text. File times come
 * from Qt, become local day numbers in localDateTime and leave through GetFileTimes, on which
 * FileDateNumber builds. Caption translation collects the components below a form, looks for a
 * writable caption on each and passes it through TranslateCaption. Both download functions end in
 * http::download and reduce its result to true or false.
 */
#include "foundation/LcSystem.h"

#include "foundation/LcTime.h"
#include "platform/DateTime.h"
#include "platform/Http.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaProperty>
#include <QObject>

namespace {

double localDateTime(const QDateTime &time)
{
    const QDateTime local = time.toLocalTime();
    const QDate date = local.date();
    const QTime clock = local.time();
    return datetime::encode(
        {date.year(), date.month(), date.day(), clock.hour(), clock.minute(), clock.second(), clock.msec()});
}

QString backupName(const QString &folder, const QString &base, int number, const QString &extension)
{
    return folder + base + QString::number(number) + extension;
}

// The caption property of an object, or null when it has none.
const char *captionProperty(const QObject *object)
{
    const QMetaObject *meta = object->metaObject();
    for (const char *name : {"text", "title", "windowTitle"}) {
        const int index = meta->indexOfProperty(name);
        if (index < 0)
            continue;
        const QMetaProperty property = meta->property(index);
        // A property that is read-only or not a text is passed over, and the next name gets its
        // chance.
        if (property.metaType().id() == QMetaType::QString && property.isReadable() && property.isWritable())
            return name;
    }
    return nullptr;
}

} // namespace

bool GetFileTimes(const QString &path, double &creation, double &lastAccess, double &lastWrite)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return false;
    QFile file(path);
    // Opening only tests that the file can be read; the times come from the file info.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QDateTime written = info.lastModified();
    const QDateTime read = info.lastRead();
    const QDateTime born = info.birthTime();
    // The outputs are assigned only after this last check, so a false leaves the caller's values
    // alone.
    if (!written.isValid())
        return false;
    lastWrite = localDateTime(written);
    lastAccess = read.isValid() ? localDateTime(read) : lastWrite;
    creation = born.isValid() ? localDateTime(born) : lastWrite;
    return true;
}

int FileDateNumber(const QString &path)
{
    double creation = 0.0;
    double lastAccess = 0.0;
    double lastWrite = 0.0;
    if (!GetFileTimes(path, creation, lastAccess, lastWrite))
        return -1;
    std::uint16_t year, month, day, hour, minute, second, msec;
    TLcTime(lastWrite).Decode(year, month, day, hour, minute, second, msec);
    // Month and day take two digits each, so 5 March 2024 gives 20240305 and the numbers sort by
    // date.
    return year * 10000 + month * 100 + day;
}

bool CopyFileByStream(const QString &source, const QString &target)
{
    const QFileInfo sourceInfo(source);
    if (source.isEmpty() || !sourceInfo.isFile())
        return false;
    const QFileInfo targetInfo(target);
    // Canonical paths resolve links and relative parts, so two spellings of one file are caught.
    // The test has to come before the truncating open below. A missing target has an empty
    // canonical path, hence the question whether it exists.
    if (targetInfo.exists() && targetInfo.canonicalFilePath() == sourceInfo.canonicalFilePath())
        return false;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // From here on the target's old content is gone, also when a later step returns false.
    constexpr qint64 Chunk = 64 * 1024;
    while (!in.atEnd()) {
        const QByteArray block = in.read(Chunk);
        // Without this test a read error that leaves atEnd false could keep the loop running on
        // empty blocks.
        if (block.isEmpty() && in.error() != QFileDevice::NoError)
            return false;
        if (out.write(block) != block.size())
            return false;
    }
    // Data may still sit in the file's buffer, so the flush decides whether the copy succeeded.
    return out.flush();
}

QString NextBackupFileName(const QString &folder, const QString &base, const QString &extension, int count)
{
    const QDir dir(folder);
    if (!dir.exists())
        QDir().mkdir(folder);
    // With a count of 3 and files 1 and 2 present, 3 is returned and 1 removed. Once 3 has been
    // written, the next call finds 1 free, returns it and removes 2.
    int k = 1;
    while (k <= count && QFileInfo::exists(backupName(folder, base, k, extension)))
        ++k;
    if (k > count) {
        // Every name is taken (another copy of the program filled the ring): the
        // oldest file is written over, so the ring keeps its names.
        k = 1;
        QDateTime oldest = QFileInfo(backupName(folder, base, 1, extension)).lastModified();
        for (int i = 2; i <= count; ++i) {
            const QDateTime written = QFileInfo(backupName(folder, base, i, extension)).lastModified();
            // The strict comparison lets the lowest number win between equal times.
            if (written < oldest) {
                oldest = written;
                k = i;
            }
        }
    }
    // With a count of 1 the following name is the returned one, so that file is removed before the
    // caller writes it anew.
    const int next = k < count ? k + 1 : 1;
    QFile::remove(backupName(folder, base, next, extension));
    return backupName(folder, base, k, extension);
}

void CollectComponents(QList<QObject *> &list, QObject *component)
{
    if (!component)
        return;
    // A child enters the list before its own children, so owners precede what they own.
    for (QObject *child : component->children()) {
        list.append(child);
        CollectComponents(list, child);
    }
}

void TranslateFormCaptions(QObject *form)
{
    // The form itself is not in the list, so its own title stays untouched. The pointers are raw:
    // nothing called in the loop below may delete a component.
    QList<QObject *> components;
    CollectComponents(components, form);
    for (QObject *component : components) {
        const char *name = captionProperty(component);
        if (!name)
            continue;
        QString caption = component->property(name).toString();
        TranslateCaption(component, caption);
        component->setProperty(name, caption);
    }
}

void TranslateCaption(QObject *, QString &)
{ }

bool RegisterOcxServer(const QString &)
{
    return true;
}

bool DownloadToFile(const QString &url, const QString &targetPath)
{
    return DownloadToFile(url, targetPath, http::Options());
}

bool DownloadToFile(const QString &url, const QString &targetPath, const http::Options &options)
{
    return http::download(url, targetPath, options).result == http::Result::Ok;
}

void GetFileVersionText(const QString &path, QString &text)
{
    // The path of the program can only be asked for once the application object exists.
    if (path.isEmpty() || !QCoreApplication::instance())
        return;
    const QString own = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    const QString asked = QFileInfo(path).canonicalFilePath();
    // The canonical path of a missing file is empty; the test on the program's own path keeps two
    // empty paths from counting as a match.
    if (!own.isEmpty() && asked == own)
        text = QStringLiteral(LC_FILE_VERSION);
}
