#pragma once

#include "platform/Tables.h"

#include <QString>

#include <memory>

struct sqlite3;

namespace tables {

// A database file the program itself writes (SQLite). It connects at its first
// statement; values are bound to ":name" parameters, never pasted into the text.
// Every failure raises tables::Error.
class WritableDatabase
{
public:
    enum class Mode {
        // The file must exist already.
        Existing,
        // The file is made when it is missing.
        Create,
    };

    explicit WritableDatabase(QString path, Mode mode = Mode::Existing);
    ~WritableDatabase();
    WritableDatabase(const WritableDatabase &) = delete;
    WritableDatabase &operator=(const WritableDatabase &) = delete;

    const QString &path() const { return m_path; }

    // A statement that returns rows.
    TableData select(const QString &sql, const Parameters &parameters = {});
    // A statement that changes data; gives the number of rows it changed.
    int execute(const QString &sql, const Parameters &parameters = {});
    // The row id of the last row added through this database.
    qint64 lastRowId();

    // All statements between begin and commit are written at once.
    void begin() { execute(QStringLiteral("BEGIN")); }
    void commit() { execute(QStringLiteral("COMMIT")); }

    // A table or column name as it is written into a statement.
    static QString quotedName(const QString &name);
    // True when the file starts as a database of this kind does.
    static bool isDatabaseFile(const QString &path);

private:
    sqlite3 *connection();

    struct Closer
    {
        void operator()(sqlite3 *db) const;
    };
    QString m_path;
    Mode m_mode;
    std::unique_ptr<sqlite3, Closer> m_db;
};

} // namespace tables
