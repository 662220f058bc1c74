/*
 * Carries a query from SQL text to a table in memory. prepare() compiles exactly one statement,
 * bindParameters() looks up a value for each of its parameters and hands it to bindValue(), and
 * readRows() steps it and converts the cells through columnValue(). Binding has to come before the
 * first step. Failures to compile, to find a parameter or to step are thrown as Error, and the
 * Statement handle finalizes the statement when it goes.
 */
#include "platform/SqliteStatements.h"

#include "platform/CodePage.h"
#include "platform/TableReaders.h"

namespace tables::sqlite {

namespace {

// Converts by the type SQLite stored in this cell, so one column may give different QVariant types
// from row to row.
QVariant columnValue(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    case SQLITE_TEXT: {
        // The text has to be fetched before its length: this call converts the cell to UTF-16, and
        // sqlite3_column_bytes16 then counts bytes, two to a code unit.
        const auto *text = static_cast<const char16_t *>(sqlite3_column_text16(statement, column));
        return QString::fromUtf16(text, sqlite3_column_bytes16(statement, column) / 2);
    }
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(statement, column));
        return QByteArray(data, sqlite3_column_bytes(statement, column));
    }
    default:
        // NULL becomes an invalid QVariant, which bindValue() turns back into NULL.
        return {};
    }
}

} // namespace

QString lastError(sqlite3 *db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// Doubling the inner quotes keeps the name one identifier: a"b becomes "a""b".
QString quotedName(const QString &identifier)
{
    QString text = identifier;
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

Statement prepare(sqlite3 *db, const QString &sql)
{
    sqlite3_stmt *raw = nullptr;
    const void *tail = nullptr;
    // The length is given in bytes, hence two for each UTF-16 unit.
    const int result = sqlite3_prepare16_v2(db, sql.utf16(), int(sql.size() * 2), &raw, &tail);
    // Takes ownership before the checks below, so a throw still finalizes the statement.
    Statement statement(raw);
    if (result != SQLITE_OK)
        throw Error(QStringLiteral("查询语句有误：") + lastError(db));
    // SQLite reports success without a statement when the text holds only blanks or comments.
    if (!statement)
        throw Error(QStringLiteral("查询语句为空"));
    const auto *rest = static_cast<const char16_t *>(tail);
    const auto *end = reinterpret_cast<const char16_t *>(sql.utf16()) + sql.size();
    // `tail` points just past the first statement. Blanks after "SELECT 1;" pass, while a second
    // statement or a comment after the semicolon is refused.
    if (!QStringView(rest, end).trimmed().isEmpty())
        throw Error(QStringLiteral("查询只能有一条语句"));
    return statement;
}

void bindValue(sqlite3_stmt *statement, int index, const QVariant &value)
{
    // A date is kept as its day count, so that queries compare and order dates as numbers.
    if (double days = 0.0; isDateValue(value, days)) {
        sqlite3_bind_double(statement, index, days);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        sqlite3_bind_null(statement, index);
        break;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        sqlite3_bind_int64(statement, index, value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(statement, index, value.toDouble());
        break;
    case QMetaType::QByteArray: {
        // dBase text is matched as the text it stands for.
        const QString text = codepage::toUnicode(value.toByteArray());
        // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because the local string is
        // gone before the statement is stepped.
        sqlite3_bind_text16(statement, index, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QString text = value.toString();
        sqlite3_bind_text16(statement, index, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
        break;
    }
    }
}

void bindParameters(sqlite3_stmt *statement, const Parameters &parameters)
{
    const int parameterCount = sqlite3_bind_parameter_count(statement);
    // SQLite numbers parameters from 1, and a name used several times in the SQL has a single
    // number.
    for (int i = 1; i <= parameterCount; ++i) {
        const char *rawName = sqlite3_bind_parameter_name(statement, i);
        // Skips the prefix character, so ":name" is looked up as "name". A bare "?" has no name
        // and is refused below.
        const QString name = rawName ? QString::fromUtf8(rawName + 1) : QString();
        // Case is ignored and the first match wins; supplied values that the statement does not
        // name are ignored.
        auto found = std::find_if(parameters.begin(), parameters.end(),
            [&](const auto &parameter) { return parameter.first.compare(name, Qt::CaseInsensitive) == 0; });
        if (name.isEmpty() || found == parameters.end())
            throw Error(QStringLiteral("查询缺少参数：") + name);
        bindValue(statement, i, found->second);
    }
}

TableData readRows(sqlite3 *db, sqlite3_stmt *statement, const QString &path, RowEnd rowEnd)
{
    TableData data;
    const int columnCount = sqlite3_column_count(statement);
    std::vector<QVariant> header;
    for (int c = 0; c < columnCount; ++c)
        header.emplace_back(QString::fromUtf8(sqlite3_column_name(statement, c)));
    data.columns = readers::columnNamesFromHeader(header);
    int result;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        // Checked before the row is copied, with that row counted in and at full column width even
        // if its end is trimmed below.
        readers::checkCellCount(qint64(data.rows.size()) + 1, columnCount, path);
        int end = columnCount;
        // Drops only the NULLs at the end: 1, NULL, 3, NULL keeps three cells. A row of nothing
        // but NULLs stays as an empty row, so row positions hold.
        while (rowEnd == RowEnd::LastValue && end > 0 && sqlite3_column_type(statement, end - 1) == SQLITE_NULL)
            --end;
        std::vector<QVariant> row;
        row.reserve(size_t(end));
        for (int c = 0; c < end; ++c)
            row.push_back(columnValue(statement, c));
        data.rows.push_back(std::move(row));
    }
    // The loop also ends on an error; the rows read so far are then discarded with the exception.
    if (result != SQLITE_DONE)
        throw Error(QStringLiteral("查询失败：") + lastError(db));
    return data;
}

} // namespace tables::sqlite
