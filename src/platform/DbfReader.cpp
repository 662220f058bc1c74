/*
 * Reads dBase tables through shapelib, with a folder as the source and each .dbf file in it as a
 * table. listDbaseTables yields the file names that readDbaseTable takes; the latter checks the
 * header against the file's size, gathers the names and types of the fields, then turns the cells
 * into variants through convert. A file that cannot be opened or is damaged is reported by
 * throwing Error, and the handle is closed on that way out too.
 */
#include "platform/CodePage.h"
#include "platform/TableReaders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <shapefil.h>

#include <memory>

namespace tables::readers {

namespace {

struct DbfCloser
{
    void operator()(DBFInfo *dbf) const { DBFClose(dbf); }
};

bool isDbaseFileName(const QString &name)
{
    return name.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive) && name.size() > 4;
}

QVariant convert(DBFHandle dbf, int record, int field, char nativeType)
{
    if (DBFIsAttributeNULL(dbf, record, field))
        return {};
    // The library hands out one shared buffer: copy at once.
    const QByteArray text(DBFReadStringAttribute(dbf, record, field));
    switch (nativeType) {
    case 'N':
    case 'F': {
        const QByteArray trimmed = text.trimmed();
        bool ok = false;
        // Whole numbers stay integers; one too long for 64 bits falls through to a double, and
        // text that is no number gives an empty value.
        if (!trimmed.contains('.')) {
            const qlonglong whole = trimmed.toLongLong(&ok);
            if (ok)
                return whole;
        }
        const double value = trimmed.toDouble(&ok);
        return ok ? QVariant(value) : QVariant();
    }
    case 'L':
        return text.size() > 0 && QByteArrayLiteral("TtYy").contains(text.at(0));
    case 'D':
        return dateValueFromText(QString::fromLatin1(text.trimmed()));
    default:
        // The bytes are returned as read, with no code page applied, unlike the field names.
        return text;
    }
}

} // namespace

QStringList listDbaseTables(const Source &source)
{
    const QDir folder(source.path);
    // An empty path is refused by itself, because QDir would take it as the current directory.
    if (source.path.isEmpty() || !folder.exists())
        throw Error(cannotOpenText(source.path));
    QStringList names;
    for (const QString &name : folder.entryList(QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase))
        if (isDbaseFileName(name))
            names << name;
    return names;
}

TableData readDbaseTable(const Source &source, const QString &name)
{
    const QString path = QDir(source.path).filePath(name);
    const QByteArray encoded = QFile::encodeName(path);
    std::unique_ptr<DBFInfo, DbfCloser> dbf(DBFOpen(encoded.constData(), "rb"));
    if (!dbf)
        throw Error(cannotOpenText(path));

    const int fieldCount = DBFGetFieldCount(dbf.get());
    const int recordCount = DBFGetRecordCount(dbf.get());
    // A header that promises more records than the file holds is damaged.
    const qint64 needed = qint64(dbf->nHeaderLength) + qint64(recordCount) * dbf->nRecordLength;
    // One byte short is let pass: a 97-byte header and 10 records of 20 bytes need 297, so a file
    // of 296 is read and one of 295 refused.
    if (fieldCount < 0 || recordCount < 0 || needed > QFileInfo(path).size() + 1)
        throw Error(damagedText(path));
    checkCellCount(recordCount, fieldCount, path);

    TableData data;
    std::vector<QVariant> header;
    std::vector<char> types;
    for (int f = 0; f < fieldCount; ++f) {
        char fieldName[XBASE_FLDNAME_LEN_READ + 1] = {};
        DBFGetFieldInfo(dbf.get(), f, fieldName, nullptr, nullptr);
        header.emplace_back(codepage::toUnicode(QByteArray(fieldName)));
        types.push_back(DBFGetNativeFieldType(dbf.get(), f));
    }
    data.columns = columnNamesFromHeader(header);

    for (int r = 0; r < recordCount; ++r) {
        // Deleted records still count in recordCount, so the table may hold fewer rows.
        if (DBFIsRecordDeleted(dbf.get(), r))
            continue;
        std::vector<QVariant> row;
        row.reserve(size_t(fieldCount));
        for (int f = 0; f < fieldCount; ++f)
            row.push_back(convert(dbf.get(), r, f, types[size_t(f)]));
        data.rows.push_back(std::move(row));
    }
    return data;
}

} // namespace tables::readers
