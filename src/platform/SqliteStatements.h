#pragma once

#include "platform/Tables.h"

#include <sqlite3.h>

#include <memory>

// The statement handling shared by the read-only queries over table sources and
// the databases the program writes: values are always bound, never pasted.
namespace tables::sqlite {

struct StatementFinalizer
{
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

QString lastError(sqlite3 *db);
// A table or column name as SQL text, in double quotes.
QString quotedName(const QString &identifier);
// One statement; any text after it is refused.
Statement prepare(sqlite3 *db, const QString &sql);
void bindValue(sqlite3_stmt *statement, int index, const QVariant &value);
// Binds every ":name" of the statement; a name without a value is refused.
void bindParameters(sqlite3_stmt *statement, const Parameters &parameters);
// Where the rows readRows keeps end: at the last column, or at the row's last value
// (the table sources' rows, whose cells past the end read as empty).
enum class RowEnd { LastColumn, LastValue };
// Steps the statement to its end, keeping the rows it returns (at most MaxCells cells).
TableData readRows(sqlite3 *db, sqlite3_stmt *statement, const QString &path, RowEnd rowEnd = RowEnd::LastColumn);

} // namespace tables::sqlite
