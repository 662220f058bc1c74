/*
 * Keeps dictionaries of names with category and unit in a database file and searches, changes and
 * backs them up. Open comes first: it turns an Access file into the writable format if needed and
 * connects to it; without a connection, searches and changes do nothing. One class serves
 * different tables because statements are templates that get the table and column names put in. A
 * row counts as live while isdel is not 0, so deleting writes 0 there. The free functions at the
 * end tie the class to the work-name and material files.
 */
#include "dialogs/work/PertWordbook.h"

#include "foundation/LcSystem.h"
#include "foundation/LcTexts.h"
#include "foundation/PertInifile.h"
#include "foundation/ProgramFolders.h"
#include "platform/ProgramTitle.h"
#include "platform/WritableDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <filesystem>

namespace {

using tables::WritableDatabase;

// The statement with the table's and columns' names put in for {table}, {name},
// {category}, {unit} and {custom}; every value stays a bound parameter.
QString statementText(QString text, const QString &table, const TWordbookField &columns)
{
    // Names of tables and columns cannot be bound as parameters, so they are quoted and put into
    // the text. The isdel column has a fixed name and needs no placeholder.
    text.replace(QStringLiteral("{table}"), WritableDatabase::quotedName(table));
    text.replace(QStringLiteral("{name}"), WritableDatabase::quotedName(columns.name));
    text.replace(QStringLiteral("{category}"), WritableDatabase::quotedName(columns.category));
    text.replace(QStringLiteral("{unit}"), WritableDatabase::quotedName(columns.unit));
    text.replace(QStringLiteral("{custom}"), WritableDatabase::quotedName(columns.userEntry));
    return text;
}

std::filesystem::path filePath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// Both paths are relative; databaseBesideProgram and openBesideProgram put the folder in front.
struct TWordbookFiles
{
    QString database;
    QString table;
    QString backup;
};

const TWordbookFiles &workNameFiles()
{
    static const TWordbookFiles files {QStringLiteral("data/WorknameWordbook/PertWordbook.mdb"),
        QStringLiteral("workname"), QStringLiteral("data/WorknameWordbook/cusWordbookbf.mdb")};
    return files;
}

const TWordbookFiles &materialFiles()
{
    static const TWordbookFiles files {QStringLiteral("data/clkwordbook/clkWordbook.mdb"), QStringLiteral("cltable"),
        QStringLiteral("data/clkwordbook/cusclkWordbook.mdb")};
    return files;
}

// Where the program folder cannot be written, the dictionary lives in the write
// folder, first copied there from the file shipped beside the program.
QString databaseBesideProgram(const QString &writeFolder, const QString &relativePath)
{
    // Cleaned paths can be compared as text. If both folders are the same, the two are equal and
    // nothing is copied.
    const QString written = QDir::cleanPath(QDir(writeFolder).filePath(relativePath));
    const QString shipped = QDir::cleanPath(QDir(programFolder()).filePath(relativePath));
    // A dictionary already in the write folder is left alone, so the user's entries are not
    // replaced by the shipped file.
    if (written != shipped && !QFileInfo::exists(written) && QFileInfo::exists(shipped)) {
        QDir().mkpath(QFileInfo(written).absolutePath());
        CopyFileByStream(shipped, written);
    }
    return written;
}

void openBesideProgram(TPertWordbook &wordbook, const TWordbookFiles &files)
{
    // The backup goes to the write folder too, since the program folder may not accept files.
    const QString writeFolder = programWriteFolder();
    wordbook.Open(databaseBesideProgram(writeFolder, files.database), files.table,
        {QStringLiteral("name"), QStringLiteral("leibie"), QStringLiteral("danwei"), QStringLiteral("custom")},
        QDir(writeFolder).filePath(files.backup));
}

} // namespace

TPertWordbook::TPertWordbook() = default;

TPertWordbook::~TPertWordbook() = default;

// Clearing the word list makes Search use the database again. A missing file leaves the dictionary
// without a connection.
void TPertWordbook::Open(
    const QString &databasePath, const QString &table, const TWordbookField &columns, const QString &backupPath)
{
    m_wordList.clear();
    // The old connection is closed before the file is looked at, because carrying it over renames
    // the file at this path.
    m_connection.reset();
    if (!QFileInfo(databasePath).isFile())
        return;
    if (!WritableDatabase::isDatabaseFile(databasePath)) {
        // A file in another format is read as an Access database and replaced at the same path, so
        // the connection below can use databasePath either way.
        tables::Table accessRows({tables::Kind::AccessDatabase, databasePath, {}}, table);
        CarryOverAccessWordbook(databasePath, table, columns, accessRows);
    }
    m_connection = std::make_unique<WritableDatabase>(databasePath);
    m_databasePath = databasePath;
    m_tableName = table;
    m_columns = columns;
    m_backupPath = backupPath;
}

// The connection is not shared: a second one is opened on the same file, and just when the other
// dictionary has one.
void TPertWordbook::Assign(const TPertWordbook &other)
{
    m_wordList = other.m_wordList;
    m_databasePath = other.m_databasePath;
    m_backupPath = other.m_backupPath;
    m_tableName = other.m_tableName;
    m_columns = other.m_columns;
    m_connection.reset();
    if (other.m_connection)
        m_connection = std::make_unique<WritableDatabase>(m_databasePath);
}

// Switches to a fixed list in memory. With the connection gone, the changing methods return
// without doing anything.
void TPertWordbook::SetWordList(const std::vector<QString> &list)
{
    m_wordList = list;
    m_connection.reset();
}

// No connection and a failed statement both give nullopt, which the callers treat like a result
// without rows.
std::optional<tables::TableData> TPertWordbook::OpenQuery(
    WritableDatabase *connection, const QString &sql, const tables::Parameters &parameters)
{
    if (!connection)
        return std::nullopt;
    try {
        return connection->select(sql, parameters);
    } catch (const tables::Error &) {
        return std::nullopt;
    }
}

// Matches are added to the end of results; what the caller had in it stays. In the word list a
// blank text matches everything, another text is compared with case, and the list's order is kept.
void TPertWordbook::Search(const QString &text, std::vector<QString> &results) const
{
    if (!m_wordList.empty()) {
        if (TrimBlanks(text).isEmpty()) {
            results.insert(results.end(), m_wordList.begin(), m_wordList.end());
            return;
        }
        std::copy_if(m_wordList.begin(), m_wordList.end(), std::back_inserter(results),
            [&](const QString &word) { return word.contains(text, Qt::CaseSensitive); });
        return;
    }
    // The earliest match comes first: for "wall", "wall tiles" (position 1) precedes "old wall"
    // (position 5). At the same position the user's own entries lead, then the shorter names.
    const auto rows = OpenQuery(m_connection.get(),
        statementText(QStringLiteral("SELECT {name} FROM {table} WHERE instr({name}, :text) > 0 AND isdel <> 0 "
                                     "ORDER BY instr({name}, :text), {custom} DESC, length({name})"),
            m_tableName, m_columns),
        {{QStringLiteral("text"), text}});
    if (!rows)
        return;
    for (const auto &row : rows->rows)
        results.push_back(tables::valueText(row.front()));
}

void TPertWordbook::GetCustomEntries(std::vector<QString> &results) const
{
    // DISTINCT shows rows of the same name as one entry; renaming or deleting that entry then
    // changes those rows together.
    const auto rows = OpenQuery(m_connection.get(),
        statementText(QStringLiteral("SELECT DISTINCT {name} FROM {table} WHERE {custom} = 1 AND isdel <> 0"),
            m_tableName, m_columns));
    if (!rows)
        return;
    for (const auto &row : rows->rows)
        results.push_back(tables::valueText(row.front()));
}

// Takes the statement as a template and puts the names in here, so callers write {table} and
// {name} themselves.
void TPertWordbook::Execute(const QString &sql, const tables::Parameters &parameters)
{
    if (!m_connection)
        return;
    try {
        m_connection->execute(statementText(sql, m_tableName, m_columns), parameters);
    } catch (const tables::Error &) {
        // A change that cannot be written is dropped, as the dialogs expect.
    }
}

// Entries without the custom mark and deleted rows keep their names, as the condition asks for
// custom = 1 and a live row.
void TPertWordbook::RenameCustomEntry(const QString &oldName, const QString &newName)
{
    Execute(QStringLiteral("UPDATE {table} SET {name} = :new WHERE {custom} = 1 AND {name} = :old AND isdel <> 0"),
        {{QStringLiteral("new"), newName}, {QStringLiteral("old"), oldName}});
}

// Marks the rows instead of removing them. Search and GetCustomEntries then pass over them, and an
// entry without the custom mark is not touched.
void TPertWordbook::DeleteCustomEntry(const QString &name)
{
    Execute(QStringLiteral("UPDATE {table} SET isdel = 0 WHERE {custom} = 1 AND {name} = :name"),
        {{QStringLiteral("name"), name}});
}

// Reads the live rows once, then inserts or updates entry by entry and keeps its own copy in step.
// If "Brick" is new and "BRICK" follows with another unit, the first is inserted and the second
// updates that same row, whose name stays "Brick". Database errors are not caught here, unlike in
// Execute, and reach the caller.
void TPertWordbook::AddEntries(const std::vector<TWordbookField> &list)
{
    if (list.empty() || !m_connection)
        return;
    const auto sql
        = [this](const char *text) { return statementText(QString::fromUtf8(text), m_tableName, m_columns); };
    struct TLiveRow
    {
        // The rowid picks out exactly one row for the update, even where several share a name.
        QVariant id;
        QString name;
        QString category;
        QString unit;
    };
    std::vector<TLiveRow> rows;
    for (const auto &row :
        m_connection->select(sql("SELECT rowid, {name}, {category}, {unit} FROM {table} WHERE isdel = 1")).rows)
        rows.push_back({row[0], tables::valueText(row[1]), tables::valueText(row[2]), tables::valueText(row[3])});

    // Names compare without case; the first live row of a name is the one kept up to date.
    QHash<QString, std::size_t> rowOfName;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QString key = rows[i].name.toCaseFolded();
        // QHash::insert replaces a value, so without this test the last row of a name would win.
        if (!rowOfName.contains(key))
            rowOfName.insert(key, i);
    }
    for (const TWordbookField &entry : list) {
        const auto known = rowOfName.constFind(entry.name.toCaseFolded());
        if (known == rowOfName.cend()) {
            m_connection->execute(sql("INSERT INTO {table} ({name}, {unit}, {category}, {custom}, isdel) VALUES "
                                      "(:name, :unit, :category, 1, 1)"),
                {{QStringLiteral("name"), entry.name}, {QStringLiteral("unit"), entry.unit},
                    {QStringLiteral("category"), entry.category}});
            // rows.size() is the index the next push_back fills: with 10 rows the new name points
            // to index 10. The line must stay before the push.
            rowOfName.insert(entry.name.toCaseFolded(), rows.size());
            rows.push_back({m_connection->lastRowId(), entry.name, entry.category, entry.unit});
            continue;
        }
        TLiveRow &found = rows[*known];
        // An entry with the same unit and category causes no write. A changed one also gets custom
        // = 1, so it then belongs to the user's entries.
        if (found.unit != entry.unit || found.category != entry.category) {
            m_connection->execute(sql("UPDATE {table} SET {unit} = :unit, {category} = :category, {custom} = 1, "
                                      "isdel = 1 WHERE rowid = :id"),
                {{QStringLiteral("unit"), entry.unit}, {QStringLiteral("category"), entry.category},
                    {QStringLiteral("id"), found.id}});
            // A later entry of the same name in the list is compared with these values.
            found.unit = entry.unit;
            found.category = entry.category;
        }
    }
}

// Opens its own connection from the stored path, so it does not depend on m_connection. An unknown
// name gives an empty text.
QString TPertWordbook::GetUnitOfName(const QString &name) const
{
    if (m_databasePath.isEmpty() || !QFileInfo(m_databasePath).isFile())
        return {};
    WritableDatabase own(m_databasePath);
    const auto rows = OpenQuery(&own,
        statementText(QStringLiteral("SELECT {unit} FROM {table} WHERE {name} = :name"), m_tableName, m_columns),
        {{QStringLiteral("name"), name}});
    if (!rows || rows->rows.empty())
        return {};
    return tables::valueText(rows->rows.front().front());
}

// The copying is passed in as a function that reports success. If it or the rename fails, the
// partial file is removed and the old backup is left in place.
void TPertWordbook::Backup(TFileCopy copy) const
{
    if (m_databasePath.isEmpty() || m_backupPath.isEmpty() || !QFileInfo(m_databasePath).isFile())
        return;
    // The copy is made beside the backup and renamed over it, so the old backup
    // stays until a whole new one is there.
    const QString partial = m_backupPath + QStringLiteral(".tmp");
    // Clears what an interrupted run may have left.
    QFile::remove(partial);
    if (!copy(m_databasePath, partial)) {
        QFile::remove(partial);
        return;
    }
    std::error_code error;
    // std::filesystem::rename replaces an existing target, which QFile::rename refuses to do. With
    // the error_code a failure is reported without an exception.
    std::filesystem::rename(filePath(partial), filePath(m_backupPath), error);
    if (error)
        QFile::remove(partial);
}

void CreateWordbookTable(WritableDatabase &database, const QString &table, const TWordbookField &columns)
{
    // No column is declared unique, so a name can occur in several rows.
    database.execute(statementText(
        QStringLiteral(
            "CREATE TABLE {table} ({name} TEXT, {category} TEXT, {unit} TEXT, {custom} INTEGER, isdel INTEGER)"),
        table, columns));
}

QString AccessWordbookKeptPath(const QString &path)
{
    const QFileInfo info(path);
    // "PertWordbook.mdb" becomes "PertWordbook-access.mdb" in the same folder.
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("-access.") + info.suffix());
}

// Builds the new database beside the old file and swaps the two by renaming once it is complete.
// The Access file is kept under its "-access" name. A false result means the dictionary was not
// replaced.
bool CarryOverAccessWordbook(
    const QString &path, const QString &table, const TWordbookField &columns, tables::DataSet &accessRows)
{
    const QString fresh = path + QStringLiteral(".new");
    QFile::remove(fresh);
    try {
        // The source is opened first, so one that cannot be read leaves no new file behind.
        accessRows.Open();
        WritableDatabase database(fresh, WritableDatabase::Mode::Create);
        CreateWordbookTable(database, table, columns);
        // One transaction covers the rows, and its commit comes after the last insert. The
        // database object ends with the try block, so the file is closed before it is renamed.
        database.begin();
        const QString insert
            = statementText(QStringLiteral("INSERT INTO {table} ({name}, {category}, {unit}, {custom}, isdel) "
                                           "VALUES (:name, :category, :unit, :custom, :isdel)"),
                table, columns);
        for (accessRows.First(); !accessRows.Eof(); accessRows.Next())
            database.execute(insert,
                {{QStringLiteral("name"), accessRows.FieldValue(columns.name)},
                    {QStringLiteral("category"), accessRows.FieldValue(columns.category)},
                    {QStringLiteral("unit"), accessRows.FieldValue(columns.unit)},
                    {QStringLiteral("custom"), accessRows.FieldValue(columns.userEntry)},
                    {QStringLiteral("isdel"), accessRows.FieldValue(QStringLiteral("isdel"))}});
        database.commit();
    } catch (const PlatformError &) {
        QFile::remove(fresh);
        return false;
    }
    const QString kept = AccessWordbookKeptPath(path);
    // QFile::rename does not overwrite, so an earlier kept file has to go first.
    QFile::remove(kept);
    if (!QFile::rename(path, kept)) {
        QFile::remove(fresh);
        return false;
    }
    if (!QFile::rename(fresh, path)) {
        // The path is empty at this moment; the Access file goes back to it, so the dictionary is
        // not lost.
        QFile::rename(kept, path);
        QFile::remove(fresh);
        return false;
    }
    return true;
}

void OpenWorkNameWordbook(TPertWordbook &wordbook)
{
    openBesideProgram(wordbook, workNameFiles());
}

void OpenMaterialWordbook(TPertWordbook &wordbook)
{
    openBesideProgram(wordbook, materialFiles());
}

// Mode 0 adds each name that is not blank; another mode adds just those the user asked for, with
// automatic false. The mode is read on each call, so a change in the dialog counts from the next
// name on.
void AddWorkNameToWordbook(const TWordbookField &entry, bool automatic)
{
    if (TrimBlanks(entry.name).isEmpty())
        return;
    int addMode = 0;
    TPertInifile::ReadWordbookAddMode(addMode);
    if (addMode != 0 && automatic)
        return;
    TPertWordbook wordbook;
    OpenWorkNameWordbook(wordbook);
    wordbook.AddEntries({entry});
}

// The add mode is not asked here. The list goes over in one call, so the live rows are read once
// for the whole list.
void AddMaterialsToWordbook(const std::vector<TWordbookField> &list)
{
    TPertWordbook wordbook;
    OpenMaterialWordbook(wordbook);
    wordbook.AddEntries(list);
}
