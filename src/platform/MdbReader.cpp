#include "platform/TableReaders.h"

#include <QFile>

#include <glib.h>
// glib first: the database library's header relies on its types.
#include <mdbtools.h>

#include <cstdint>
#include <memory>
#include <unordered_set>

namespace tables::readers {

namespace {

// Values longer than this are cut; it bounds the buffers at 255 columns * 64 KiB.
constexpr size_t BindSize = 64 * 1024;
// The most columns a table of the database can have; a definition that claims
// more is damaged.
constexpr unsigned MaxColumns = 255;

struct MdbCloser
{
    void operator()(MdbHandle *mdb) const { mdb_close(mdb); }
};
struct TableDefFreer
{
    void operator()(MdbTableDef *table) const { mdb_free_tabledef(table); }
};

// The library reads whatever it is handed; a file that does not start as a Jet
// database is refused before it sees it.
bool looksLikeJetDatabase(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(20);
    return head.size() == 20 && head.mid(4, 15) == QByteArrayLiteral("Standard Jet DB");
}

std::unique_ptr<MdbHandle, MdbCloser> openDatabase(const Source &source)
{
    if (!looksLikeJetDatabase(source.path))
        throw Error(cannotOpenText(source.path));
    const QByteArray path = QFile::encodeName(source.path);
    std::unique_ptr<MdbHandle, MdbCloser> mdb(mdb_open(path.constData(), MDB_NOFLAGS));
    if (!mdb)
        throw Error(cannotOpenText(source.path));
    mdb_set_date_fmt(mdb.get(), "%Y-%m-%d %H:%M:%S");
    mdb_set_shortdate_fmt(mdb.get(), "%Y-%m-%d %H:%M:%S");
    mdb_set_bind_size(mdb.get(), BindSize);
    if (!mdb_read_catalog(mdb.get(), MDB_TABLE))
        throw Error(damagedText(source.path));
    return mdb;
}

MdbCatalogEntry *findTable(MdbHandle *mdb, const QByteArray &name)
{
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && g_ascii_strcasecmp(entry->object_name, name.constData()) == 0)
            return entry;
    }
    return nullptr;
}

// A table definition goes on on the page named at offset 4 of each of its pages
// (0 ends it); a chain that comes back to one of its pages would be read for ever.
bool definitionChainEnds(MdbHandle *mdb, unsigned long page)
{
    std::unordered_set<unsigned long> seen;
    while (page != 0) {
        if (!seen.insert(page).second || mdb_read_pg(mdb, page) <= 0)
            return false;
        page = static_cast<std::uint32_t>(mdb_get_int32(mdb->pg_buf, 4));
    }
    return true;
}

double numberFromText(QByteArray text)
{
    bool ok = false;
    double value = text.toDouble(&ok);
    if (!ok) {
        // The library formats through the C library, which may use the user's decimal comma.
        text.replace(',', '.');
        value = text.toDouble(&ok);
    }
    return ok ? value : 0.0;
}

QVariant convert(int type, const char *text, int length)
{
    const QByteArray bytes(text, length);
    switch (type) {
    case MDB_TEXT:
    case MDB_MEMO:
        return QString::fromUtf8(bytes);
    case MDB_OLE:
    case MDB_BINARY:
    case MDB_COMPLEX:
        return {};
    default:
        break;
    }
    if (length == 0)
        return {};
    switch (type) {
    case MDB_BOOL:
        return bytes != "0";
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
        return bytes.toLongLong();
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC:
        return numberFromText(bytes);
    case MDB_DATETIME:
        return dateValueFromText(QString::fromUtf8(bytes));
    default:
        return QString::fromUtf8(bytes);
    }
}

} // namespace

QStringList listAccessTables(const Source &source)
{
    auto mdb = openDatabase(source);
    QStringList names;
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry))
            names << QString::fromUtf8(entry->object_name);
    }
    return names;
}

TableData readAccessTable(const Source &source, const QString &name)
{
    auto mdb = openDatabase(source);
    MdbCatalogEntry *entry = findTable(mdb.get(), name.toUtf8());
    if (!entry || !definitionChainEnds(mdb.get(), entry->table_pg))
        throw Error(damagedText(source.path));
    std::unique_ptr<MdbTableDef, TableDefFreer> table(mdb_read_table(entry));
    if (!table || table->num_cols > MaxColumns || !mdb_read_columns(table.get()))
        throw Error(damagedText(source.path));

    const unsigned columnCount = table->num_cols;
    checkCellCount(table->num_rows, columnCount, source.path);
    TableData data;
    std::vector<int> types(columnCount);
    std::vector<std::unique_ptr<char[]>> buffers(columnCount);
    std::vector<int> lengths(columnCount, 0);
    std::vector<QVariant> header;
    for (unsigned c = 0; c < columnCount; ++c) {
        auto *column = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, c));
        header.emplace_back(QString::fromUtf8(column->name));
        types[c] = column->col_type;
        buffers[c] = std::make_unique<char[]>(BindSize);
        mdb_bind_column(table.get(), int(c) + 1, buffers[c].get(), &lengths[c]);
    }
    data.columns = columnNamesFromHeader(header);

    mdb_rewind_table(table.get());
    while (mdb_fetch_row(table.get())) {
        checkCellCount(qint64(data.rows.size()) + 1, columnCount, source.path);
        std::vector<QVariant> row;
        row.reserve(columnCount);
        for (unsigned c = 0; c < columnCount; ++c)
            row.push_back(convert(types[c], buffers[c].get(), std::min<int>(lengths[c], int(BindSize))));
        data.rows.push_back(std::move(row));
    }
    return data;
}

} // namespace tables::readers
