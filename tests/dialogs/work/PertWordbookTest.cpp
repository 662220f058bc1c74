/*
 * Tests TPertWordbook, the dictionary behind the name fields, against real database files. Most
 * tests write rows to disk, open the dictionary, call it and read the file back separately, so
 * they see what was stored and not what the object remembers. The rest cover a plain word list
 * used instead of the database, the backup copy, and the one-time conversion of an Access file
 * found at the dictionary's path. A row is name, category, unit, user flag and live flag; deleting
 * clears the last and keeps the row.
 */
#include "dialogs/work/PertWordbook.h"

#include "support/MemoryRows.h"
#include "support/WordbookFiles.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

const QString WorkNames = QStringLiteral("workname");
const QString Materials = QStringLiteral("cltable");

std::vector<QString> Searched(const TPertWordbook &wordbook, const QString &text)
{
    std::vector<QString> results;
    wordbook.Search(text, results);
    return results;
}

std::vector<QString> CustomEntries(const TPertWordbook &wordbook)
{
    std::vector<QString> results;
    wordbook.GetCustomEntries(results);
    return results;
}

// The work-name dictionary beside a program folder of its own.
class Wordbook : public ::testing::Test
{
protected:
    // Writes the file before opening it, since a missing dictionary is not created on opening.
    // Calling it again replaces both the rows and the connection.
    void open(const std::vector<TWordbookRow> &rows)
    {
        WriteWordbook(files.workNames(), WorkNames, rows);
        OpenWorkNameWordbook(wordbook);
        ASSERT_TRUE(wordbook.Connected());
    }
    std::vector<TWordbookRow> rows() const { return ReadWordbook(files.workNames(), WorkNames); }

    ScopedProgramFiles files;
    TPertWordbook wordbook;
};

TEST_F(Wordbook, SearchRanksByPositionThenUserEntriesThenLengthAndSkipsDeletedRows)
{
    // For AB, three names match at the first position: the user entry ABZZZ goes first although it
    // is the longest, then ABC before ABCD. XAB matches one place later and comes last. The
    // deleted AB is skipped, and ab does not match because case counts.
    open({{"XAB", "", "", 0, 1}, {"ABCD", "", "", 0, 1}, {"ABC", "", "", 0, 1}, {"ABZZZ", "", "", 1, 1},
        {"AB", "", "", 0, 0}, {"ab", "", "", 0, 1}});
    const struct
    {
        QString text;
        std::vector<QString> expected;
    } cases[] = {
        {"AB", {"ABZZZ", "ABC", "ABCD", "XAB"}},
        {"B", {"ABZZZ", "ABC", "ABCD", "XAB"}},
        {"ZZ", {"ABZZZ"}},
        {"XAB", {"XAB"}},
        {"b", {"ab"}},
        {"%", {}},
        {"_", {}},
        {"Q", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Searched(wordbook, c.text), c.expected) << c.text.toStdString();
    // An empty text matches every live row.
    EXPECT_EQ(Searched(wordbook, QString()).size(), 5u);
}

TEST_F(Wordbook, NamesWithQuotesAndWildcardsAreFoundAddedRenamedAndDeleted)
{
    const QString names[] = {"O'Brien's wall", "100%", "a_b", "x' OR '1'='1"};
    // a-b is there to catch a wildcard: were the underscore in a_b not taken literally, it would
    // match this row too.
    std::vector<TWordbookRow> start {{"plain", "", "m", 1, 1}, {"a-b", "", "m", 1, 1}};
    for (const QString &name : names)
        start.push_back({name, "", "m", 1, 1});
    open(start);
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(Searched(wordbook, name), std::vector<QString> {name});
        EXPECT_EQ(wordbook.GetUnitOfName(name), QStringLiteral("m"));
        // The new name carries a quote and a percent sign as well, so the search and the deletion
        // that follow must also take them literally.
        wordbook.RenameCustomEntry(name, name + QStringLiteral("'%"));
        EXPECT_EQ(Searched(wordbook, name + QStringLiteral("'%")), std::vector<QString> {name + QStringLiteral("'%")});
        wordbook.DeleteCustomEntry(name + QStringLiteral("'%"));
        EXPECT_TRUE(Searched(wordbook, name + QStringLiteral("'%")).empty());
        // The renamed row is deleted and has another name, so this appends a row. Each of the four
        // names adds one: 6 + 4 = 10 rows at the end.
        wordbook.AddEntries({{name, "", "t", ""}});
        EXPECT_EQ(wordbook.GetUnitOfName(name), QStringLiteral("t"));
    }
    // The other rows were never touched.
    EXPECT_EQ(rows()[0], (TWordbookRow {"plain", "", "m", 1, 1}));
    EXPECT_EQ(rows()[1], (TWordbookRow {"a-b", "", "m", 1, 1}));
    EXPECT_EQ(rows().size(), start.size() + std::size(names));
}

// Expectations are whole files. A change of unit or category is made in the live row and turns it
// into a user entry; with nothing to change, a base row stays a base row.
TEST_F(Wordbook, AddEntriesUpdatesTheLiveRowOfTheNameOrAppendsOne)
{
    const TWordbookRow base {"Brick wall", "土建", "m3", 0, 1};
    const struct
    {
        const char *label;
        std::vector<TWordbookRow> before;
        std::vector<TWordbookField> entries;
        std::vector<TWordbookRow> after;
    } cases[] = {
        {"another unit", {base}, {{"Brick wall", "土建", "m2", ""}}, {{"Brick wall", "土建", "m2", 1, 1}}},
        {"another category", {base}, {{"Brick wall", "装饰", "m3", ""}}, {{"Brick wall", "装饰", "m3", 1, 1}}},
        {"same unit and category", {base}, {{"Brick wall", "土建", "m3", ""}}, {base}},
        {"empty unit", {base}, {{"Brick wall", "土建", "", ""}}, {{"Brick wall", "土建", "", 1, 1}}},
        {"case ignored", {base}, {{"BRICK WALL", "土建", "t", ""}}, {{"Brick wall", "土建", "t", 1, 1}}},
        {"only a deleted row", {{"Brick wall", "土建", "m3", 1, 0}}, {{"Brick wall", "土建", "m3", ""}},
            {{"Brick wall", "土建", "m3", 1, 0}, {"Brick wall", "土建", "m3", 1, 1}}},
        {"twice in one list", {}, {{"砌砖墙", "", "m3", ""}, {"砌砖墙", "", "m2", ""}}, {{"砌砖墙", "", "m2", 1, 1}}},
        {"empty name", {{"", "材料", "t", 0, 1}}, {{"", "材料", "kg", ""}}, {{"", "材料", "kg", 1, 1}}},
        {"nothing to add", {base}, {}, {base}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        open(c.before);
        wordbook.AddEntries(c.entries);
        EXPECT_EQ(rows(), c.after);
    }
}

TEST_F(Wordbook, TheUnitIsLookedUpInAnyRowAndUserEntriesOnlyInLiveOnes)
{
    // 砌砖墙 is deleted but still gives its unit. 抹灰 occurs twice and is listed once. 拆除 has the flag
    // 2: a row is live unless the flag is 0.
    open({{"砌砖墙", "", "m3", 1, 0}, {"基础", "", "m3", 0, 1}, {"抹灰", "", "m2", 1, 1}, {"抹灰", "", "m2", 1, 1},
        {"刷漆", "", "m2", 1, 1}, {"拆除", "", "", 1, 2}});
    EXPECT_EQ(wordbook.GetUnitOfName(QStringLiteral("砌砖墙")), QStringLiteral("m3"));
    EXPECT_EQ(wordbook.GetUnitOfName(QStringLiteral("没有")), QString());
    EXPECT_EQ(CustomEntries(wordbook), (std::vector<QString> {"抹灰", "刷漆", "拆除"}));
}

TEST_F(Wordbook, WithoutTheDatabaseNothingIsFoundOrWrittenAndTheBackupStays)
{
    WriteWordbook(files.workNameBackup(), WorkNames, {{"old", "", "", 1, 1}});
    const QByteArray oldBackup = FileBytes(files.workNameBackup());
    QFile::remove(files.workNames());
    OpenWorkNameWordbook(wordbook);
    EXPECT_FALSE(wordbook.Connected());
    EXPECT_TRUE(Searched(wordbook, QString()).empty());
    EXPECT_TRUE(CustomEntries(wordbook).empty());
    EXPECT_EQ(wordbook.GetUnitOfName(QStringLiteral("old")), QString());
    // Without a connection the calls do nothing and do not throw. The file check below matters
    // because SQLite would create a missing file when it opens one.
    wordbook.AddEntries({{"new", "", "m", ""}});
    wordbook.RenameCustomEntry(QStringLiteral("old"), QStringLiteral("new"));
    wordbook.DeleteCustomEntry(QStringLiteral("old"));
    wordbook.Backup();
    EXPECT_FALSE(QFile::exists(files.workNames()));
    EXPECT_EQ(FileBytes(files.workNameBackup()), oldBackup);
}

TEST_F(Wordbook, EveryBackupReplacesTheOldOneByACopy)
{
    open({{"砌砖墙", "", "m3", 1, 1}});
    WriteWordbook(files.workNameBackup(), WorkNames, {{"old", "", "", 1, 1}});
    wordbook.Backup();
    EXPECT_EQ(FileBytes(files.workNameBackup()), FileBytes(files.workNames()));
    // Changes the dictionary between two backups, so that the second cannot pass by leaving the
    // first in place.
    wordbook.AddEntries({{"抹灰", "", "m2", ""}});
    wordbook.Backup();
    EXPECT_EQ(FileBytes(files.workNameBackup()), FileBytes(files.workNames()));
    EXPECT_EQ(ReadWordbook(files.workNameBackup(), WorkNames).size(), 2u);
}

TEST_F(Wordbook, AFailedCopyKeepsTheOldBackup)
{
    open({{"砌砖墙", "", "m3", 1, 1}});
    WriteWordbook(files.workNameBackup(), WorkNames, {{"old", "", "", 1, 1}});
    const QByteArray oldBackup = FileBytes(files.workNameBackup());
    // Writes half a copy, then fails.
    wordbook.Backup([](const QString &, const QString &target) {
        QFile file(target);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write("SQLite format 3");
        return false;
    });
    EXPECT_EQ(FileBytes(files.workNameBackup()), oldBackup);
    // The two files are the dictionary and its backup; a third would be the half copy left behind.
    EXPECT_EQ(QDir(QFileInfo(files.workNameBackup()).absolutePath()).entryList(QDir::Files).size(), 2u);
}

TEST_F(Wordbook, AWordListIsSearchedInsteadOfTheDatabase)
{
    open({{"砌砖墙", "", "m3", 1, 1}, {"砖", "", "", 0, 1}});
    // Switching to a list drops the connection, so the database rows written above can no longer
    // be found.
    wordbook.SetWordList({"抹灰", "铺砖", "Brick", "砖"});
    EXPECT_FALSE(wordbook.Connected());
    const struct
    {
        QString text;
        std::vector<QString> expected;
    } cases[] = {
        {"砖", {"铺砖", "砖"}},
        {"brick", {}},
        {"Bri", {"Brick"}},
        {"  ", {"抹灰", "铺砖", "Brick", "砖"}},
        {"", {"抹灰", "铺砖", "Brick", "砖"}},
        {"砌", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Searched(wordbook, c.text), c.expected) << c.text.toStdString();
}

TEST_F(Wordbook, AssignOpensAConnectionOfItsOwnOnlyWhenTheOtherHasOne)
{
    open({{"砌砖墙", "", "m3", 1, 1}});
    TPertWordbook copy;
    copy.Assign(wordbook);
    EXPECT_TRUE(copy.Connected());
    EXPECT_EQ(copy.DatabasePath(), wordbook.DatabasePath());
    EXPECT_EQ(copy.BackupPath(), wordbook.BackupPath());
    EXPECT_EQ(Searched(copy, QStringLiteral("砖")), std::vector<QString> {"砌砖墙"});

    // The source has a list now, so assigning again must close the connection the copy already had
    // and take over the words.
    wordbook.SetWordList({"抹灰"});
    copy.Assign(wordbook);
    EXPECT_FALSE(copy.Connected());
    EXPECT_EQ(Searched(copy, QStringLiteral("灰")), std::vector<QString> {"抹灰"});
}

TEST_F(Wordbook, WorkNamesAreAddedByTheAddModeAndNeverWhenBlank)
{
    const struct
    {
        const char *settings;
        QString name;
        bool automatic;
        bool added;
    } cases[] = {
        {nullptr, "砌砖墙", true, true},
        {"[WordbookSet]\n", "砌砖墙", true, true},
        {"[WordbookSet]\naddmode=0\n", "砌砖墙", true, true},
        {"[WordbookSet]\naddmode=1\n", "砌砖墙", true, false},
        {"[WordbookSet]\naddmode=1\n", "砌砖墙", false, true},
        {nullptr, " \t ", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.settings ? c.settings : "no settings file");
        QFile::remove(files.settingsFile());
        if (c.settings)
            files.writeSettings(c.settings);
        WriteWordbook(files.workNames(), WorkNames, {});
        AddWorkNameToWordbook({c.name, "", "m3", ""}, c.automatic);
        EXPECT_EQ(rows().size(), c.added ? 1u : 0u);
    }
}

TEST_F(Wordbook, MaterialsWithAnEmptyNameAreAddedLikeAnyOther)
{
    WriteWordbook(files.materials(), Materials, {});
    AddMaterialsToWordbook({{"", "材料", "t", ""}, {"钢筋", "材料", "t", ""}});
    // The empty name is matched like any other: the second call changes t to kg in the first row
    // and appends nothing. Work names differ, as blank ones are not added.
    AddMaterialsToWordbook({{"", "材料", "kg", ""}});
    EXPECT_EQ(ReadWordbook(files.materials(), Materials),
        (std::vector<TWordbookRow> {{"", "材料", "kg", 1, 1}, {"钢筋", "材料", "t", 1, 1}}));
}

TEST_F(Wordbook, AnAccessDictionaryIsCarriedOverOnceAndKeptUnderAnotherName)
{
    QDir().mkpath(QFileInfo(files.workNames()).absolutePath());
    {
        QFile access(files.workNames());
        ASSERT_TRUE(access.open(QIODevice::WriteOnly));
        // The length is given because the bytes contain zeros, at the first of which a plain
        // string would end: 4 + 15 = 19. The inner block closes the file before it is converted.
        access.write(QByteArray("\0\1\0\0Standard Jet DB", 19));
    }
    // The rows come from memory, so the file needs no more than its header. Null text becomes an
    // empty string and a null user flag 0, while the live flag 7 is carried over unchanged.
    MemoryRows accessRows({{"name", "leibie", "danwei", "custom", "isdel"},
        {{QStringLiteral("O'Brien's wall"), QStringLiteral("土建"), QStringLiteral("m2"), 1, 1},
            {QStringLiteral("拆除"), QVariant(), QStringLiteral("项"), 0, 0},
            {QStringLiteral("砌砖墙"), QStringLiteral("土建"), QVariant(), QVariant(), 7}}});
    ASSERT_TRUE(CarryOverAccessWordbook(files.workNames(), WorkNames, WordbookColumns(), accessRows));
    const std::vector<TWordbookRow> expected {
        {"O'Brien's wall", "土建", "m2", 1, 1}, {"拆除", "", "项", 0, 0}, {"砌砖墙", "土建", "", 0, 7}};
    EXPECT_EQ(rows(), expected);
    const QString kept = AccessWordbookKeptPath(files.workNames());
    EXPECT_EQ(FileBytes(kept), QByteArray("\0\1\0\0Standard Jet DB", 19));

    // The next start finds its own database at the path and reads nothing again.
    OpenWorkNameWordbook(wordbook);
    EXPECT_TRUE(wordbook.Connected());
    EXPECT_EQ(rows(), expected);
    // 砌砖墙 is live but its null user flag became 0, so it does not count as a user entry.
    EXPECT_EQ(CustomEntries(wordbook), std::vector<QString> {"O'Brien's wall"});
    EXPECT_TRUE(QFile::exists(kept));
}

TEST_F(Wordbook, TheAccessFileOfAnOlderInstallationIsReadThroughItsReader)
{
    QDir().mkpath(QFileInfo(files.workNames()).absolutePath());
    // A real Access file this time, so that opening must detect it, read it and convert it without
    // help from the test.
    ASSERT_TRUE(QFile::copy(QStringLiteral(LC_TEST_DATA_DIR "/tables/wordbook.mdb"), files.workNames()));
    OpenWorkNameWordbook(wordbook);
    ASSERT_TRUE(wordbook.Connected());
    EXPECT_EQ(rows(),
        (std::vector<TWordbookRow> {{"土方开挖", "土建", "m3", 0, 1}, {"O'Brien's wall", "土建", "m2", 1, 1},
            {"x' OR '1'='1", "其他", "项", 0, 1}, {"钢筋\"绑扎\"", "钢筋", "t", 1, 0}}));
    EXPECT_TRUE(QFile::exists(AccessWordbookKeptPath(files.workNames())));
}

TEST_F(Wordbook, AFileThatIsNoDictionaryFindsNothingAndStaysAsItWas)
{
    QDir().mkpath(QFileInfo(files.workNames()).absolutePath());
    {
        QFile file(files.workNames());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // These bytes are neither a database nor an Access file, so nothing is converted and no
        // kept copy appears.
        file.write(QByteArray(3000, 'x'));
    }
    OpenWorkNameWordbook(wordbook);
    EXPECT_TRUE(Searched(wordbook, QStringLiteral("x")).empty());
    EXPECT_TRUE(CustomEntries(wordbook).empty());
    EXPECT_EQ(FileBytes(files.workNames()), QByteArray(3000, 'x'));
    EXPECT_FALSE(QFile::exists(AccessWordbookKeptPath(files.workNames())));
    // Searching such a file quietly finds nothing, but adding to it throws, whereas with no file
    // at all an addition is silently dropped.
    EXPECT_THROW(wordbook.AddEntries({{"x", "", "", ""}}), tables::Error);
}

} // namespace
