#pragma once

#include "foundation/LcSystem.h"
#include "model/RecSource.h"
#include "platform/Tables.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace tables {
class WritableDatabase;
}

// One dictionary table: the work names or the materials offered while typing.
// Rows are never removed: deleting a user entry sets its "isdel" to 0. Without the
// database file the object has no connection and offers nothing, unless it was
// given a word list, which it then searches instead.
class TPertWordbook
{
public:
    TPertWordbook();
    ~TPertWordbook();
    TPertWordbook(const TPertWordbook &) = delete;
    TPertWordbook &operator=(const TPertWordbook &) = delete;

    // A missing database file leaves no connection and the paths as they were.
    void Open(
        const QString &databasePath, const QString &table, const TWordbookField &columns, const QString &backupPath);
    // Copies everything but the connection; opens one of its own when the other has one.
    void Assign(const TPertWordbook &other);
    // Searches filter the list from now on; the connection is dropped.
    void SetWordList(const std::vector<QString> &list);

    // The rows of a query on the connection; none without a connection or when the query fails.
    static std::optional<tables::TableData> OpenQuery(
        tables::WritableDatabase *connection, const QString &sql, const tables::Parameters &parameters = {});

    // Appends the live names holding the text, best first: earliest position,
    // then user entries, then shorter names.
    void Search(const QString &text, std::vector<QString> &results) const;
    void GetCustomEntries(std::vector<QString> &results) const;
    void RenameCustomEntry(const QString &oldName, const QString &newName);
    void DeleteCustomEntry(const QString &name);
    // Updates the live row of each entry's name (case ignored) or appends one.
    // Errors of the database reach the caller.
    void AddEntries(const std::vector<TWordbookField> &list);
    // The unit of the first row of the name, deleted or not; "" when there is none.
    QString GetUnitOfName(const QString &name) const;
    // Replaces the backup by a copy of the database; a failed copy keeps the old
    // backup. `copy` (source, target) writes the copy and says whether it succeeded.
    using TFileCopy = bool (*)(const QString &source, const QString &target);
    void Backup(TFileCopy copy = CopyFileByStream) const;

    bool Connected() const { return m_connection != nullptr; }
    const QString &DatabasePath() const { return m_databasePath; }
    const QString &BackupPath() const { return m_backupPath; }
    const QString &TableName() const { return m_tableName; }
    const TWordbookField &Columns() const { return m_columns; }
    const std::vector<QString> &WordList() const { return m_wordList; }

private:
    void Execute(const QString &sql, const tables::Parameters &parameters);

    std::vector<QString> m_wordList;
    std::unique_ptr<tables::WritableDatabase> m_connection;
    QString m_databasePath;
    QString m_backupPath;
    QString m_tableName;
    TWordbookField m_columns;
};

// Makes the dictionary table with its five columns in a new database.
void CreateWordbookTable(tables::WritableDatabase &database, const QString &table, const TWordbookField &columns);
// An Access dictionary left at `path` by an older installation: its rows (read
// from `accessRows`, a data set over that file) go into a new database that takes
// the path, and the Access file stays beside it under AccessWordbookKeptPath.
// False, with the file left as it was, when either step fails.
bool CarryOverAccessWordbook(
    const QString &path, const QString &table, const TWordbookField &columns, tables::DataSet &accessRows);
QString AccessWordbookKeptPath(const QString &path);

// The two dictionaries beside the program.
void OpenWorkNameWordbook(TPertWordbook &wordbook);
void OpenMaterialWordbook(TPertWordbook &wordbook);
// Adds a work name unless it is blank or names enter by hand and the call is automatic.
void AddWorkNameToWordbook(const TWordbookField &entry, bool automatic);
void AddMaterialsToWordbook(const std::vector<TWordbookField> &list);
