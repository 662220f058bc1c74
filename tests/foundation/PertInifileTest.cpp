#include "foundation/PertInifile.h"

#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Points APPDATA at a folder of its own for its lifetime.
class PertInifile : public ::testing::Test
{
protected:
    PertInifile()
        : m_previous(qgetenv("APPDATA"))
        , m_hadPrevious(qEnvironmentVariableIsSet("APPDATA"))
    {
        qputenv("APPDATA", folder.path().toLocal8Bit());
    }
    ~PertInifile() override
    {
        if (m_hadPrevious)
            qputenv("APPDATA", m_previous);
        else
            qunsetenv("APPDATA");
    }

    void write(const QByteArray &content)
    {
        QFile file(folder.filePath(QStringLiteral("lcpertIniFile.INI")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    QTemporaryDir folder;

private:
    QByteArray m_previous;
    bool m_hadPrevious;
};

} // namespace

TEST_F(PertInifile, FileLivesInTheAppDataFolder)
{
    EXPECT_EQ(TPertInifile::FileName(), QDir(folder.path()).filePath(QStringLiteral("lcpertIniFile.INI")));
}

TEST_F(PertInifile, DotInvDefaultsToOneAndFollowsTheFile)
{
    EXPECT_EQ(TPertInifile::ReadDotInv(), 1);
    write("[PertConfig]\nDotInv=3\n");
    EXPECT_EQ(TPertInifile::ReadDotInv(), 3);
    write("[PertConfig]\nDotInv=12\n");
    EXPECT_EQ(TPertInifile::ReadDotInv(), 12);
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
    if (had)
        qputenv("APPDATA", previous);
}
