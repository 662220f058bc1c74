/*
 * Runs the ini functions against real files on disk. The fixture writes exact bytes to a temporary
 * folder and hands back the path, and the tests then pass that path with a section, a key and a
 * default to the functions. Every test has its own fixture object, so no test sees another's
 * folder.
 */
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class IniFile : public ::testing::Test
{
protected:
    QString write(const QByteArray &content)
    {
        // The file is closed, and so flushed, when the local QFile goes out of scope, so the bytes
        // are on disk before the caller reads them by path.
        const QString path = folder.filePath(QStringLiteral("settings.INI"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        return path;
    }

    QTemporaryDir folder;
};

} // namespace

TEST_F(IniFile, ReadsIntegersWithoutRegardToCase)
{
    // Bad and Big must give the default instead of a partial or wrapped number: 3x is not cut to
    // 3, and 99999999999 does not fit 32 bits. $FFFFFFFF does fit and is read as the bit pattern
    // of -1.
    const QString path = write("[pertconfig]\ndotinv=3\nHex=0x10\nDollar=$FFFFFFFF\nBad=3x\nBig=99999999999\n");
    const QString section = QStringLiteral("PertConfig");
    EXPECT_EQ(ini::readInteger(path, section, QStringLiteral("DotInv"), 1), 3);
    EXPECT_EQ(ini::readInteger(path, section, QStringLiteral("Hex"), 1), 16);
    EXPECT_EQ(ini::readInteger(path, section, QStringLiteral("Dollar"), 1), -1);
    EXPECT_EQ(ini::readInteger(path, section, QStringLiteral("Bad"), 7), 7);
    EXPECT_EQ(ini::readInteger(path, section, QStringLiteral("Big"), 7), 7);
    EXPECT_EQ(ini::readInteger(path, section, QStringLiteral("Missing"), 7), 7);
    EXPECT_EQ(ini::readInteger(path, QStringLiteral("Other"), QStringLiteral("DotInv"), 7), 7);
}

TEST_F(IniFile, MissingFileGivesTheDefault)
{
    const QString path = folder.filePath(QStringLiteral("none.INI"));
    EXPECT_EQ(ini::readInteger(path, QStringLiteral("PertConfig"), QStringLiteral("DotInv"), 1), 1);
    EXPECT_EQ(
        ini::readString(path, QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("d")), QStringLiteral("d"));
}

TEST_F(IniFile, WritesAreSeenByTheNextRead)
{
    const QString path = write("[PertConfig]\nDotInv=3\n");
    EXPECT_TRUE(ini::writeInteger(path, QStringLiteral("pertCONFIG"), QStringLiteral("DOTINV"), 5));
    EXPECT_EQ(ini::readInteger(path, QStringLiteral("PertConfig"), QStringLiteral("DotInv"), 1), 5);
    EXPECT_TRUE(ini::writeString(path, QStringLiteral("Other"), QStringLiteral("Name"), QStringLiteral("a,b")));
    EXPECT_EQ(ini::readString(path, QStringLiteral("Other"), QStringLiteral("Name"), QString()), QStringLiteral("a,b"));
}

TEST_F(IniFile, AFileWithAnUnclosedSectionReadsTheSameEachTime)
{
    // The first header lacks its closing bracket, yet its key must be found under filever. The
    // second pass shows that reading leaves the file's meaning unchanged.
    const QString path = write("[filever\nFileVer=20240517\n[ExeVer]\nExeVer=3\n");
    const struct
    {
        const char *section;
        const char *key;
        std::int32_t value;
    } cases[] = {
        {"filever", "FileVer", 20240517},
        {"ExeVer", "ExeVer", 3},
    };
    for (int read = 0; read < 2; ++read)
        for (const auto &c : cases) {
            SCOPED_TRACE(::testing::Message() << "read " << read << ", key " << c.key);
            EXPECT_EQ(ini::readInteger(path, QString::fromUtf8(c.section), QString::fromUtf8(c.key), -1), c.value);
        }
}
