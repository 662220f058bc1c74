/*
 * Unpacks update packages into a temporary program folder and checks that a package is installed
 * whole or not at all. A test writes the package, keeps a snapshot of the files in m_before, calls
 * unzip() and compares the folder with the snapshot. Failures show in the return value and in one
 * recorded message box. The snapshot has to follow the test's own last change to the folder, or
 * that change would look like the unpacking's work.
 */
#include "updater/UnzipToFolder.h"

#include "UpdaterTestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Differs from the old program's content, so a replaced file can be told from an untouched one.
const QByteArray NewProgram("new program");
const QByteArray NewData("new data file");

class UnzipToFolderTest : public ::testing::Test
{
protected:
    void SetUp() override { startOver(); }

    // A fresh program folder, for each case of a table.
    void startOver()
    {
        // Assigning the new folder destroys the previous one, so the package path and the snapshot
        // have to be taken anew as well.
        m_folder = std::make_unique<ProgramFolder>();
        ASSERT_TRUE(m_folder->isValid());
        m_package = m_folder->filePath(QStringLiteral("upsoft.zip"));
        m_before = m_folder->files();
    }

    // The package in the folder, as the updater saves it there.
    void writePackage(const std::vector<ZipEntry> &entries)
    {
        // A failed ASSERT leaves only this helper; the calling test goes on with the failure
        // recorded.
        ASSERT_TRUE(writeZip(m_package, entries));
        m_before = m_folder->files();
    }

    bool unzip() { return UnzipToFolder(m_package, m_folder->path()); }

    // Nothing but the package and the old files: no staging folder, nothing beside.
    void expectFolderAsBefore()
    {
        // Both checks are needed: files() looks through the whole temporary tree but does not
        // report empty folders, while entries() lists folders too, but only at the top of the
        // program folder.
        EXPECT_EQ(m_folder->files(), m_before);
        EXPECT_EQ(m_folder->entries(), (QStringList {"LcSkd", "readme.txt", "upsoft.zip"}));
    }

    std::unique_ptr<ProgramFolder> m_folder;
    QString m_package;
    QMap<QString, QByteArray> m_before;
};

TEST_F(UnzipToFolderTest, AValidPackageReplacesFilesAndMakesItsFolders)
{
    // Besides plain files this covers a name with backslashes, which has to become folders, an
    // empty folder, and a name stored in the Windows encoding. The package has no readme.txt, so
    // the old one has to survive.
    writePackage({{"LcSkd", NewProgram}, {"data/", {}, ZipEntry::Kind::Folder}, {"data/x.txt", NewData},
        {"lib\\sub\\y.bin", "y"}, {"empty/", {}, ZipEntry::Kind::Folder},
        {"说明/版本.txt", "notes", ZipEntry::Kind::File, true}});
    BoxRecorder boxes;
    EXPECT_TRUE(unzip());
    EXPECT_TRUE(boxes.boxes().empty()) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(readFile(m_folder->filePath("LcSkd")), NewProgram);
    EXPECT_EQ(readFile(m_folder->filePath("data/x.txt")), NewData);
    EXPECT_EQ(readFile(m_folder->filePath("lib/sub/y.bin")), QByteArray("y"));
    EXPECT_EQ(readFile(m_folder->filePath("readme.txt")), QByteArray("old readme"));
    EXPECT_EQ(readFile(m_folder->filePath("说明/版本.txt")), QByteArray("notes"));
    EXPECT_TRUE(QDir(m_folder->filePath("empty")).exists());
    EXPECT_EQ(m_folder->entries(), (QStringList {"LcSkd", "data", "empty", "lib", "readme.txt", "upsoft.zip", "说明"}));
}

TEST_F(UnzipToFolderTest, AFileThatIsNoArchiveIsRefused)
{
    QFile page(m_package);
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><body>Not found</body></html>");
    page.close();
    // The page was written without writePackage, so the snapshot is renewed by hand.
    m_before = m_folder->files();
    BoxRecorder boxes;
    EXPECT_FALSE(unzip());
    ASSERT_EQ(boxes.texts(), QStringList {"不是有效的备份压缩文件！"});
    EXPECT_EQ(boxes.boxes()[0].caption, "提示");
    EXPECT_EQ(boxes.boxes()[0].icon, upsoft::BoxIcon::Information);
    EXPECT_TRUE(boxes.boxes()[0].topmost);
    expectFolderAsBefore();
}

TEST_F(UnzipToFolderTest, AnEntryThatCouldLeaveTheFolderRefusesThePackage)
{
    // Steps to the parent, an absolute path, drive letters with and without a separator, and a
    // symbolic link whose content is its target. "a/../../x" begins inside the folder but comes
    // out as "../x".
    const std::vector<ZipEntry> badEntries = {{"../x", "outside"}, {"a/../../x", "outside"}, {"/etc/x", "outside"},
        {"C:\\x", "outside"}, {"C:x", "outside"}, {"..\\x", "outside"}, {"link", "../../x", ZipEntry::Kind::Link}};
    for (const ZipEntry &bad : badEntries) {
        SCOPED_TRACE(bad.name.toStdString());
        // A good entry first: nothing of the package may be moved into place.
        writePackage({{"LcSkd", NewProgram}, bad, {"data/x.txt", NewData}});
        BoxRecorder boxes;
        EXPECT_FALSE(unzip());
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_TRUE(boxes.boxes()[0].text.contains(bad.name)) << boxes.boxes()[0].text.toStdString();
        expectFolderAsBefore();
    }
}

TEST_F(UnzipToFolderTest, AnErrorPartWayLeavesEveryProgramFileAsItWas)
{
    struct Case
    {
        const char *what;
        std::function<void(const QString &package, const ProgramFolder &folder)> spoil;
        const char *errorPart;
    };
    const Case cases[] = {
        {"damaged entry",
            [](const QString &package, const ProgramFolder &) {
                QFile zip(package);
                ASSERT_TRUE(zip.open(QIODevice::ReadWrite));
                QByteArray bytes = zip.readAll();
                // The data can be found as plain bytes because writeZip stores entries
                // uncompressed. Changing one letter keeps the length but no longer fits the
                // entry's checksum.
                const qsizetype at = bytes.indexOf(NewData);
                ASSERT_GT(at, 0);
                bytes[at] = 'N';
                zip.seek(0);
                zip.write(bytes);
            },
            "data/x.txt"},
        // The first file is already in place when the second cannot be: it is put back.
        {"target that cannot be replaced",
            [](const QString &, const ProgramFolder &folder) {
                ASSERT_TRUE(QDir().mkpath(folder.filePath("data/x.txt/inner")));
            },
            "data/x.txt"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The second case leaves a folder where a file belongs, so each case gets a folder of its
        // own.
        startOver();
        writePackage({{"LcSkd", NewProgram}, {"data/x.txt", NewData}});
        c.spoil(m_package, *m_folder);
        m_before = m_folder->files();
        // Taken after the damage, because the spoiled folder may already hold a "data" entry that
        // expectFolderAsBefore() does not know.
        const QStringList entriesBefore = m_folder->entries();
        BoxRecorder boxes;
        EXPECT_FALSE(unzip());
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_TRUE(boxes.boxes()[0].text.contains(c.errorPart)) << boxes.boxes()[0].text.toStdString();
        EXPECT_EQ(boxes.boxes()[0].icon, upsoft::BoxIcon::Information);
        EXPECT_EQ(m_folder->files(), m_before);
        EXPECT_EQ(m_folder->entries(), entriesBefore);
    }
}

} // namespace
