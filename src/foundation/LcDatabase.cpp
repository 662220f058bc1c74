/*
 * Describes Access, Excel and dBase sources and builds closed query and table objects on them.
 * Each builder pairs a typed source with its connection text; the objects are made from the typed
 * source alone, so a change to the text does not alter what is opened. Only GetTableNames connects
 * by itself.
 */
#include "foundation/LcDatabase.h"

TLcConnectionString JetConnectionString(const QString &path, const QString &password)
{
    const QString text = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;")
        + QStringLiteral("Jet OLEDB:Database Password=") + password + QStringLiteral(";") + QStringLiteral("Password=;")
        + QStringLiteral("Data Source=") + path + QStringLiteral(";") + QStringLiteral("Persist Security Info=False;");
    return {{tables::Kind::AccessDatabase, path, password}, text};
}

TLcConnectionString ExcelConnectionString(const QString &path, const QString &)
{
    const QString text = QStringLiteral("Provider=Microsoft.ACE.OLEDB.12.0;Mode=Share Deny None;")
        + QStringLiteral("Data Source=") + path + QStringLiteral(";")
        + QStringLiteral("Extended Properties=Excel 12.0;Persist Security Info=False");
    // The source gets an empty password whatever the caller passed.
    return {{tables::Kind::Workbook, path, QString()}, text};
}

TLcConnectionString DbfConnectionString(const QString &path)
{
    // The later of the two separators wins, so mixed paths work. "C:\data/sub/x.dbf" gives
    // "C:\data/sub/", with the separator kept; without one, lastIndexOf returns -1 and the folder
    // is empty.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    const QString folder = path.left(cut + 1);
    const QString text = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + folder
        + QStringLiteral(";Extended Properties=dBase 5.0;Persist Security Info=False");
    return {{tables::Kind::DbaseFolder, folder, QString()}, text};
}

std::unique_ptr<tables::Query> OpenMdbQuery(const QString &path, const QString &sql, const QString &password)
{
    auto query = std::make_unique<tables::Query>(JetConnectionString(path, password).Source());
    query->SetSql(sql);
    return query;
}

std::unique_ptr<tables::Table> OpenExcelSheetTable(const QString &path, const QString &sheet)
{
    return std::make_unique<tables::Table>(ExcelConnectionString(path, QString()).Source(), sheet);
}

// Uses the caller's connection instead of describing a new source as OpenMdbQuery does. Without a
// connection the result is null, which callers must check.
std::unique_ptr<tables::Query> CreateQueryOnConnection(tables::Connection *connection, const QString &sql)
{
    if (!connection)
        return nullptr;
    auto query = std::make_unique<tables::Query>(connection);
    query->SetSql(sql);
    return query;
}

QStringList GetTableNames(const TLcConnectionString &connection)
{
    // The connection is local and ends with this call; the names are returned by value and outlive
    // it.
    tables::Connection open(connection.Source());
    return open.tableNames();
}
