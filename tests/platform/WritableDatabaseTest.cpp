/*
 * Checks opening, binding and refusal in the writable database, using files in temporary folders.
 * A missing file is an error unless the Create mode is given, values travel as named parameters
 * apart from the SQL text, and table names pass through quotedName before they are put into a
 * statement.
 */
#include "platform/WritableDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using tables::WritableDatabase;

TEST(WritableDatabase, AMissingFileIsOpenedOnlyWhenAskedToCreateIt)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("words.db"));
    WritableDatabase existing(path);
    EXPECT_THROW(existing.select(QStringLiteral("SELECT 1")), tables::Error);
    EXPECT_FALSE(QFile::exists(path));

    WritableDatabase created(path, WritableDatabase::Mode::Create);
    created.execute(QStringLiteral("CREATE TABLE t (name TEXT)"));
    EXPECT_TRUE(WritableDatabase::isDatabaseFile(path));
    QFile other(folder.filePath(QStringLiteral("other.mdb")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("Standard Jet DB");
    other.close();
    EXPECT_FALSE(WritableDatabase::isDatabaseFile(other.fileName()));
}

TEST(WritableDatabase, ValuesAreBoundAndNamesQuoted)
{
    QTemporaryDir folder;
    WritableDatabase database(folder.filePath(QStringLiteral("words.db")), WritableDatabase::Mode::Create);
    const QString table = WritableDatabase::quotedName(QStringLiteral("work \"names\""));
    database.execute(QStringLiteral("CREATE TABLE %1 (name TEXT, custom INTEGER)").arg(table));
    // Pasted into the SQL text, this value would close its string literal and start a second
    // statement; bound, it must come back unchanged.
    const QString hostile = QStringLiteral("x'); DROP TABLE t; --");
    // execute returns the number of rows changed, here the one inserted.
    EXPECT_EQ(database.execute(QStringLiteral("INSERT INTO %1 VALUES (:name, :custom)").arg(table),
                  {{QStringLiteral("name"), hostile}, {QStringLiteral("custom"), 1}}),
        1);
    EXPECT_EQ(database.lastRowId(), 1);
    const auto rows = database.select(QStringLiteral("SELECT name, custom FROM %1 WHERE name = :name").arg(table),
        {{QStringLiteral("name"), hostile}});
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.rows[0][0].toString(), hostile);
    EXPECT_EQ(rows.rows[0][1].toInt(), 1);
    // A parameter without a value and a second statement are refused.
    EXPECT_THROW(database.select(QStringLiteral("SELECT name FROM %1 WHERE name = :missing").arg(table)), tables::Error);
    EXPECT_THROW(database.execute(QStringLiteral("DELETE FROM %1; DELETE FROM %1").arg(table)), tables::Error);
    // arg fills both %1 places above, so two deletions of the table were asked for. The row still
    // being there shows that not even the first one ran.
    EXPECT_EQ(database.select(QStringLiteral("SELECT count(*) FROM %1").arg(table)).rows[0][0].toInt(), 1);
}

} // namespace
