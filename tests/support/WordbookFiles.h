#pragma once

#include "dialogs/work/PertWordbook.h"
#include "platform/ProgramTitle.h"
#include "platform/WritableDatabase.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// One row of a dictionary table as the tests write and read it.
struct TWordbookRow
{
    QString name;
    QString category;
    QString unit;
    int custom = 0;
    int isdel = 1;

    bool operator==(const TWordbookRow &) const = default;
};

inline TWordbookField WordbookColumns()
{
    return {QStringLiteral("name"), QStringLiteral("leibie"), QStringLiteral("danwei"), QStringLiteral("custom")};
}

// A new dictionary file holding the rows.
inline void WriteWordbook(const QString &path, const QString &table, const std::vector<TWordbookRow> &rows)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    tables::WritableDatabase database(path, tables::WritableDatabase::Mode::Create);
    CreateWordbookTable(database, table, WordbookColumns());
    for (const TWordbookRow &row : rows)
        database.execute(
            QStringLiteral("INSERT INTO \"%1\" VALUES (:name, :category, :unit, :custom, :isdel)").arg(table),
            {{QStringLiteral("name"), row.name}, {QStringLiteral("category"), row.category},
                {QStringLiteral("unit"), row.unit}, {QStringLiteral("custom"), row.custom},
                {QStringLiteral("isdel"), row.isdel}});
}

// Every row of the table in the order it was written.
inline std::vector<TWordbookRow> ReadWordbook(const QString &path, const QString &table)
{
    tables::WritableDatabase database(path);
    std::vector<TWordbookRow> rows;
    const auto data = database.select(
        QStringLiteral("SELECT name, leibie, danwei, custom, isdel FROM \"%1\" ORDER BY rowid").arg(table));
    for (const auto &row : data.rows)
        rows.push_back({row[0].toString(), row[1].toString(), row[2].toString(), row[3].toInt(), row[4].toInt()});
    return rows;
}

inline QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A program folder and a settings folder of their own for the lifetime of the
// object, with the paths of the dictionaries and their backups in it.
class ScopedProgramFiles
{
public:
    ScopedProgramFiles()
        : m_programFolder(std::make_unique<ScopedProgramFolder>(m_folder.path()))
        , m_previousAppData(qgetenv("APPDATA"))
        , m_hadAppData(qEnvironmentVariableIsSet("APPDATA"))
    {
        qputenv("APPDATA", m_settings.path().toLocal8Bit());
    }
    ~ScopedProgramFiles()
    {
        if (m_hadAppData)
            qputenv("APPDATA", m_previousAppData);
        else
            qunsetenv("APPDATA");
    }
    ScopedProgramFiles(const ScopedProgramFiles &) = delete;
    ScopedProgramFiles &operator=(const ScopedProgramFiles &) = delete;

    QString path(const QString &relative) const { return QDir(m_folder.path()).filePath(relative); }
    QString workNames() const { return path(QStringLiteral("data/WorknameWordbook/PertWordbook.mdb")); }
    QString workNameBackup() const { return path(QStringLiteral("data/WorknameWordbook/cusWordbookbf.mdb")); }
    QString materials() const { return path(QStringLiteral("data/clkwordbook/clkWordbook.mdb")); }
    QString materialBackup() const { return path(QStringLiteral("data/clkwordbook/cusclkWordbook.mdb")); }
    QString settingsFile() const { return QDir(m_settings.path()).filePath(QStringLiteral("lcpertIniFile.INI")); }

    // Each write gets a later time: the settings cache takes a file of the same size
    // and time for the one it parsed, and the file system's clock ticks in milliseconds.
    void writeSettings(const QByteArray &content) const
    {
        QFile file(settingsFile());
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            file.write(content);
            file.setFileTime(QDateTime::currentDateTime().addSecs(++m_settingsWrites), QFileDevice::FileModificationTime);
        }
    }

private:
    QTemporaryDir m_folder;
    QTemporaryDir m_settings;
    std::unique_ptr<ScopedProgramFolder> m_programFolder;
    QByteArray m_previousAppData;
    bool m_hadAppData;
    mutable int m_settingsWrites = 0;
};
