/*
 * Runs SQL on one SQLite file over a connection that is opened at first use and then kept.
 * select() and execute() both fetch it through connection(), prepare the statement and bind the
 * parameters before stepping. A transaction spans calls on the same object because they share that
 * connection.
 */
#include "platform/WritableDatabase.h"

#include "platform/SqliteStatements.h"
#include "platform/TableReaders.h"

#include <QFile>

namespace tables {

void WritableDatabase::Closer::operator()(sqlite3 *db) const
{
    sqlite3_close(db);
}

WritableDatabase::WritableDatabase(QString path, Mode mode)
    : m_path(std::move(path))
    , m_mode(mode)
{ }

WritableDatabase::~WritableDatabase() = default;

sqlite3 *WritableDatabase::connection()
{
    if (m_db)
        return m_db.get();
    int flags = SQLITE_OPEN_READWRITE;
    if (m_mode == Mode::Create)
        flags |= SQLITE_OPEN_CREATE;
    sqlite3 *raw = nullptr;
    const QByteArray name = QFile::encodeName(m_path);
    const int result = sqlite3_open_v2(name.constData(), &raw, flags, nullptr);
    // SQLite can hand back a handle even when opening fails, so it is owned before the result is
    // checked. m_db is set only on success, so a later call tries again.
    std::unique_ptr<sqlite3, Closer> db(raw);
    if (result != SQLITE_OK)
        throw Error(readers::cannotOpenText(m_path));
    // Another object on the same file may be writing: wait for it a little.
    sqlite3_busy_timeout(db.get(), 2000);
    m_db = std::move(db);
    return m_db.get();
}

TableData WritableDatabase::select(const QString &sql, const Parameters &parameters)
{
    sqlite3 *db = connection();
    sqlite::Statement statement = sqlite::prepare(db, sql);
    sqlite::bindParameters(statement.get(), parameters);
    return sqlite::readRows(db, statement.get(), m_path);
}

int WritableDatabase::execute(const QString &sql, const Parameters &parameters)
{
    sqlite3 *db = connection();
    sqlite::Statement statement = sqlite::prepare(db, sql);
    sqlite::bindParameters(statement.get(), parameters);
    int result;
    // Any rows are stepped over so that the statement runs to its end.
    while ((result = sqlite3_step(statement.get())) == SQLITE_ROW) { }
    if (result != SQLITE_DONE)
        throw Error(QStringLiteral("写入数据库失败：") + sqlite::lastError(db));
    // SQLite counts only INSERT, UPDATE and DELETE here; after BEGIN the number is left over from
    // an earlier statement.
    return sqlite3_changes(db);
}

qint64 WritableDatabase::lastRowId()
{
    return sqlite3_last_insert_rowid(connection());
}

QString WritableDatabase::quotedName(const QString &name)
{
    return sqlite::quotedName(name);
}

bool WritableDatabase::isDatabaseFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The length is given because the signature's 16 bytes include a closing zero. A shorter or
    // empty file compares unequal.
    return file.read(16) == QByteArray("SQLite format 3\0", 16);
}

} // namespace tables
