/*
 * Checks the static functions that read and write program settings in one INI file under the
 * APPDATA folder. The fixture points that variable at a temporary folder, so the tests use a real
 * file without touching the user's settings. Some tests put raw text into the file to see how the
 * readers treat odd input; others write through the class and read back. Two tests do without the
 * fixture because they need APPDATA missing or empty, and they save and restore the environment
 * themselves. Environment variables belong to the whole process, so these tests must not run side
 * by side in threads.
 */
#include "foundation/PertInifile.h"

#include "platform/IniFile.h"
#include "platform/PlatformError.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Points APPDATA at a folder of its own for its lifetime.
class PertInifile : public ::testing::Test
{
protected:
    // Members are initialised in the order of their declaration, folder first, so the folder
    // exists and the old value is saved before the variable is replaced.
    PertInifile()
        : m_previous(qgetenv("APPDATA"))
        , m_hadPrevious(qEnvironmentVariableIsSet("APPDATA"))
    {
        qputenv("APPDATA", folder.path().toLocal8Bit());
    }
    // qgetenv returns an empty array both for an unset and for an empty variable, so the flag is
    // needed to tell them apart. This body runs before the folder member is destroyed, so APPDATA
    // never points at a deleted folder.
    ~PertInifile() override
    {
        if (m_hadPrevious)
            qputenv("APPDATA", m_previous);
        else
            qunsetenv("APPDATA");
    }

    // Replaces the whole content, so nothing from an earlier call remains. A failed ASSERT leaves
    // just this helper; the calling test goes on with the failure recorded.
    void write(const QByteArray &content)
    {
        QFile file(folder.filePath(QStringLiteral("lcpertIniFile.INI")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        // Buffered data must reach the file before its time is set, since a later write would move
        // the modification time again.
        file.flush();
        // The settings layer keeps a parsed copy per file and rereads it only when the
        // size or the modification time changed: two writes of one size within one
        // clock tick would look unchanged.
        file.setFileTime(QDateTime::fromSecsSinceEpoch(1'700'000'000 + m_writes++), QFileDevice::FileModificationTime);
    }

    QString iniPath() const { return folder.filePath(QStringLiteral("lcpertIniFile.INI")); }

    QTemporaryDir folder;

private:
    QByteArray m_previous;
    bool m_hadPrevious;
    // Makes each write one second newer than the one before.
    int m_writes = 0;
};

} // namespace

TEST_F(PertInifile, FileLivesInTheAppDataFolder)
{
    // The path must follow the variable as it stands now, because the fixture gives each test a
    // different folder.
    EXPECT_EQ(TPertInifile::FileName(), QDir(folder.path()).filePath(QStringLiteral("lcpertIniFile.INI")));
}

TEST_F(PertInifile, DotInvDefaultsToOneAndFollowsTheFile)
{
    EXPECT_EQ(TPertInifile::ReadDotInv(), 1);
    write("[PertConfig]\nDotInv=3\n");
    EXPECT_EQ(TPertInifile::ReadDotInv(), 3);
    write("[PertConfig]\nDotInv=12\n");
    EXPECT_EQ(TPertInifile::ReadDotInv(), 12);
    // Text that is no integer counts like a missing key and gives the default 1, not 0.
    write("[PertConfig]\nDotInv=none\n");
    EXPECT_EQ(TPertInifile::ReadDotInv(), 1);
}

TEST(PertInifileFolder, WithoutAppDataTheUserConfigurationFolderServes)
{
    const QByteArray previous = qgetenv("APPDATA");
    const bool had = qEnvironmentVariableIsSet("APPDATA");
    qunsetenv("APPDATA");
    EXPECT_FALSE(ini::appDataFolder().isEmpty());
    EXPECT_TRUE(TPertInifile::FileName().endsWith(QStringLiteral("/lcpertIniFile.INI")));
    // No branch for an unset variable is needed, as the test has already removed it.
    if (had)
        qputenv("APPDATA", previous);
}

TEST_F(PertInifile, WithoutAFileEveryReadGivesItsDefaultAndCreatesNothing)
{
    EXPECT_TRUE(TPertInifile::ReadShowTopScale());
    EXPECT_EQ(TPertInifile::ReadDotInv(), 1);
    EXPECT_FALSE(TPertInifile::ReadShowScrEmf());
    EXPECT_EQ(TPertInifile::ReadTimePrecision(), 0);
    EXPECT_EQ(TPertInifile::ReadHoursOfDay(), 24);
    EXPECT_EQ(TPertInifile::ReadDateShowStyle(), 0);
    EXPECT_EQ(TPertInifile::ReadProgressRefreshTime(), -1);
    EXPECT_EQ(TPertInifile::ReadUpdateCheckDay(), -1);
    // This reader and the next work through a reference and leave it alone when nothing is stored,
    // so the caller's starting value serves as the default.
    int addMode = 5;
    TPertInifile::ReadWordbookAddMode(addMode);
    EXPECT_EQ(addMode, 5);
    int page = 3;
    TPertInifile::ReadWorktableActivePage(page);
    EXPECT_EQ(page, 3);
    // The text NULL reports that no layout was stored under this name.
    EXPECT_EQ(TPertInifile::RestoreKeyboardLayout("WordbookAutoSch"), QStringLiteral("NULL"));
    EXPECT_FALSE(QFileInfo::exists(iniPath()));
}

TEST_F(PertInifile, DigitOnlyKeysKeepTheCallersValueUnlessTheTextIsDigits)
{
    struct Case
    {
        QByteArray text;
        int expected;
    };
    // The minus sign and the letter rule out the whole text. 99999999999 consists of digits but
    // does not fit into an int, so the 7 stays as well. 0 is a proper value and must not be taken
    // for a missing one.
    const Case cases[] = {
        {"2", 2}, {"-1", 7}, {"abc", 7}, {"1a", 7}, {"NULL", 7}, {"", 7}, {"99999999999", 7}, {"0", 0}};
    for (const Case &c : cases) {
        write("[WordbookSet]\naddmode=" + c.text + "\n[Worktablefm]\nActivepage=" + c.text + "\n");
        int addMode = 7;
        TPertInifile::ReadWordbookAddMode(addMode);
        EXPECT_EQ(addMode, c.expected) << c.text.constData();
        int page = 7;
        TPertInifile::ReadWorktableActivePage(page);
        EXPECT_EQ(page, c.expected) << c.text.constData();
    }
}

TEST_F(PertInifile, BooleansReadTrueForAnyNonZeroInteger)
{
    struct Case
    {
        QByteArray text;
        bool topScale;
        bool screenEmf;
    };
    // Text that is no integer, empty text included, gives the default of the key. That is true for
    // ShowTopScale and false for ShowScrEmf, which is why the last two rows differ between the
    // columns.
    const Case cases[] = {{"1", true, true}, {"0", false, false}, {"-3", true, true}, {"17", true, true},
        {"yes", true, false}, {"", true, false}};
    for (const Case &c : cases) {
        write("[PertConfig]\nShowTopScale=" + c.text + "\nShowScrEmf=" + c.text + "\n");
        EXPECT_EQ(TPertInifile::ReadShowTopScale(), c.topScale) << c.text.constData();
        EXPECT_EQ(TPertInifile::ReadShowScrEmf(), c.screenEmf) << c.text.constData();
    }
}

TEST_F(PertInifile, WrittenValuesAreReadBackThroughAnotherObject)
{
    {
        TPertInifile writer;
        writer.WriteShowTopScale(false);
        writer.WriteDotInv(4);
        writer.WriteShowScrEmf(true);
        writer.WriteTimePrecision(2);
        writer.WriteHoursOfDay(8);
        writer.WriteDateShowStyle(3);
        writer.WriteProgressRefreshTime(15);
        writer.WriteUpdateCheckDay(46000);
        writer.WriteWordbookAddMode(2);
        writer.WriteWorktableActivePage(1);
        writer.SaveKeyboardLayout("WordbookAutoSch");
    }
    // The functions are static, so neither object holds a setting; the values can come back only
    // through what the settings layer stored.
    TPertInifile reader;
    EXPECT_FALSE(reader.ReadShowTopScale());
    EXPECT_EQ(reader.ReadDotInv(), 4);
    EXPECT_TRUE(reader.ReadShowScrEmf());
    EXPECT_EQ(reader.ReadTimePrecision(), 2);
    EXPECT_EQ(reader.ReadHoursOfDay(), 8);
    EXPECT_EQ(reader.ReadDateShowStyle(), 3);
    EXPECT_EQ(reader.ReadProgressRefreshTime(), 15);
    EXPECT_EQ(reader.ReadUpdateCheckDay(), 46000);
    int addMode = 0;
    reader.ReadWordbookAddMode(addMode);
    EXPECT_EQ(addMode, 2);
    int page = 0;
    reader.ReadWorktableActivePage(page);
    EXPECT_EQ(page, 1);
    // The layout depends on the machine, so the test checks just that something other than the
    // mark for a missing entry was stored.
    EXPECT_NE(reader.RestoreKeyboardLayout("WordbookAutoSch"), QStringLiteral("NULL"));

    QFile file(iniPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    // Booleans are stored as 0 and 1 because the readers expect an integer; a word such as yes
    // would read back as the default.
    EXPECT_TRUE(content.contains("ShowTopScale=0")) << content.constData();
    EXPECT_TRUE(content.contains("ShowScrEmf=1")) << content.constData();
}

TEST_F(PertInifile, AFailedWriteReachesTheCallerExceptForTheQuietKeys)
{
    // A folder where the file should be makes every write fail.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("lcpertIniFile.INI")));
    // These writers let the PlatformError through, so their callers have to be ready for it.
    EXPECT_THROW(TPertInifile::WriteDotInv(3), PlatformError);
    EXPECT_THROW(TPertInifile::WriteUpdateCheckDay(3), PlatformError);
    EXPECT_THROW(TPertInifile::WriteShowTopScale(true), PlatformError);
    // The quiet writers swallow the failure, so the caller does not learn that the value was not
    // stored.
    EXPECT_NO_THROW(TPertInifile::WriteWordbookAddMode(3));
    EXPECT_NO_THROW(TPertInifile::WriteWorktableActivePage(3));
    EXPECT_NO_THROW(TPertInifile::SaveKeyboardLayout("WordbookAutoSch"));
}

TEST(PertInifileFolder, WithoutAppDataTheFirstWriteCreatesTheConfigurationFolder)
{
    const QByteArray previous = qgetenv("APPDATA");
    const bool had = qEnvironmentVariableIsSet("APPDATA");
    // Two variables change in this test, and each needs its own value and flag to be restored
    // correctly.
    const QByteArray previousHome = qgetenv("XDG_CONFIG_HOME");
    const bool hadHome = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    QTemporaryDir home;
    // The folder is named here but not created, so the first write has to create it before it can
    // create the file.
    const QString configFolder = home.filePath(QStringLiteral("config"));
    qputenv("XDG_CONFIG_HOME", configFolder.toLocal8Bit());
    // Set but empty must count like no APPDATA at all. The line above steers the fallback into the
    // temporary folder and away from the user's own configuration.
    qputenv("APPDATA", "");
    EXPECT_EQ(TPertInifile::GetIniFileName(), QDir(configFolder).filePath(QStringLiteral("lcpertIniFile.INI")));
    TPertInifile::WriteDotInv(5);
    EXPECT_EQ(TPertInifile::ReadDotInv(), 5);
    EXPECT_TRUE(QFileInfo::exists(TPertInifile::GetIniFileName()));
    // The checks above use EXPECT because a failed ASSERT would return from the test and skip this
    // restoring.
    if (hadHome)
        qputenv("XDG_CONFIG_HOME", previousHome);
    else
        qunsetenv("XDG_CONFIG_HOME");
    if (had)
        qputenv("APPDATA", previous);
    else
        qunsetenv("APPDATA");
}
