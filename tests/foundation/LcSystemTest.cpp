/*
 * Checks the helpers for backups, file dates, copying, versions, downloads and form components,
 * with real files in a temporary folder that each test gets for itself. The backup tests follow a
 * ring of 15 numbered names: the call returns the free name after the newest file and deletes the
 * file after that, so the next call finds its gap there. Several tests also check the failing
 * case, where the target file or the caller's text must stay as it was.
 */
#include "foundation/LcSystem.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A failed ASSERT leaves just this function, not the test that called it. The file is closed on
// return, so the contents are written out before a helper looks at them.
void writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

// A file that cannot be opened reads as empty, so it is compared here with contents that are not
// empty.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class LcSystemTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running without a folder.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

TEST_F(LcSystemTest, NextBackupFileNameKeepsTheGapAfterTheNewest)
{
    struct Case
    {
        const char *what;
        bool folderExists;
        std::vector<int> present;
        int result;
        int deleted;
    };
    std::vector<int> allButSeven;
    for (int k = 1; k <= 15; ++k)
        if (k != 7)
            allButSeven.push_back(k);
    // With 1 to 3 present, 4 is returned and 5 deleted. A gap at 7 is used before 15 is passed,
    // and after 14 files the name is 15 and the deletion wraps round to 1.
    const Case cases[] = {
        {"1 to 3", true, {1, 2, 3}, 4, 5},
        {"1 to 15 except 7", true, allButSeven, 7, 8},
        {"1 to 14", true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, 15, 1},
        {"missing folder", false, {}, 1, 2},
    };
    int round = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Folder and file name are joined as plain text, so the folder must end in a slash.
        const QString folder = path(QStringLiteral("round%1").arg(++round)) + QLatin1Char('/');
        auto name = [&](int k) { return folder + QStringLiteral("pertbaktmp%1.prt").arg(k); };
        if (c.folderExists) {
            ASSERT_TRUE(QDir().mkdir(folder));
            for (int k : c.present)
                writeFile(name(k), "backup");
            // The file after the gap exists too, so its deletion shows.
            if (c.deleted != 1 || c.present.empty())
                writeFile(name(c.deleted), "oldest");
        }
        EXPECT_EQ(NextBackupFileName(folder, QStringLiteral("pertbaktmp"), QStringLiteral(".prt"), 15), name(c.result));
        EXPECT_TRUE(QFileInfo(folder).isDir());
        EXPECT_FALSE(QFileInfo::exists(name(c.deleted)));
        // The returned name is still free: the call chooses it and leaves the writing to the
        // caller.
        EXPECT_FALSE(QFileInfo::exists(name(c.result)));
    }
}

TEST_F(LcSystemTest, AFullRingWritesOverItsOldestFileAndStaysWithinItsNames)
{
    struct Case
    {
        const char *what;
        int oldest;
        int deleted;
    };
    // With no gap left, the file times decide: the oldest name is given out again and the one
    // after it is deleted, with 15 wrapping to 1.
    const Case cases[] = {
        {"the first is the oldest", 1, 2},
        {"one in the middle is the oldest", 9, 10},
        {"the last is the oldest", 15, 1},
    };
    int round = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = path(QStringLiteral("full%1").arg(++round)) + QLatin1Char('/');
        ASSERT_TRUE(QDir().mkdir(folder));
        auto name = [&](int k) { return folder + QStringLiteral("pertbaktmp%1.prt").arg(k); };
        // Another copy of the program filled every name; the newest is the one before the oldest.
        const QDateTime start = QDateTime::currentDateTime().addDays(-1);
        for (int k = 1; k <= 15; ++k) {
            writeFile(name(k), "backup");
            QFile file(name(k));
            // The time can be set on an open file only, and ReadWrite keeps the contents that
            // WriteOnly would cut off.
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            // Gives the files ages one minute apart, counted round the ring from the oldest. With
            // 9 as the oldest, file 9 gets 0, file 10 gets 1 and file 8 gets 14 minutes; adding 15
            // keeps the remainder from going negative.
            ASSERT_TRUE(file.setFileTime(start.addSecs(((k - c.oldest + 15) % 15) * 60), QFileDevice::FileModificationTime));
        }
        EXPECT_EQ(NextBackupFileName(folder, QStringLiteral("pertbaktmp"), QStringLiteral(".prt"), 15), name(c.oldest));
        EXPECT_FALSE(QFileInfo::exists(name(c.deleted)));
        EXPECT_FALSE(QFileInfo::exists(name(16)));
        // The gap is back after the name just given: the ring goes on from it.
        writeFile(name(c.oldest), "newest");
        EXPECT_EQ(NextBackupFileName(folder, QStringLiteral("pertbaktmp"), QStringLiteral(".prt"), 15), name(c.deleted));
    }
}

TEST_F(LcSystemTest, FileDateNumberIsTheLocalDateOfTheLastWrite)
{
    EXPECT_EQ(FileDateNumber(path(QStringLiteral("missing.txt"))), -1);
    // A folder has no date number either and gives the same -1 as a missing file.
    EXPECT_EQ(FileDateNumber(m_dir.path()), -1);

    const QString file = path(QStringLiteral("dated.txt"));
    writeFile(file, "x");
    {
        QFile handle(file);
        ASSERT_TRUE(handle.open(QIODevice::ReadWrite));
        ASSERT_TRUE(handle.setFileTime(QDateTime(QDate(2024, 5, 17), QTime(10, 0)), QFileDevice::FileModificationTime));
    }
    // Year, month and day as decimal digits: 2024 * 10000 + 5 * 100 + 17.
    EXPECT_EQ(FileDateNumber(file), 20240517);

    double creation = 0, access = 0, write = 0;
    ASSERT_TRUE(GetFileTimes(file, creation, access, write));
    // Times are days since 30 December 1899 with the time of day as the fraction, so ten o'clock
    // adds 10 / 24.
    EXPECT_NEAR(write, 45429.0 + 10.0 / 24.0, 1e-6);
    EXPECT_GT(creation, 0.0);
    EXPECT_GT(access, 0.0);
}

TEST_F(LcSystemTest, CopyFileByStreamReplacesTheTargetWholly)
{
    const QString source = path(QStringLiteral("source.xls"));
    const QString target = path(QStringLiteral("target.xls"));
    EXPECT_FALSE(CopyFileByStream(source, target));
    EXPECT_FALSE(QFileInfo::exists(target));

    QByteArray contents;
    for (int i = 0; i < 200000; ++i)
        contents.append(char(i * 7));
    writeFile(source, contents);
    // The old target is longer than the source, so a copy that did not shorten it would leave a
    // tail of z.
    writeFile(target, QByteArray(300000, 'z'));
    EXPECT_TRUE(CopyFileByStream(source, target));
    EXPECT_EQ(readFile(target), contents);

    // Copying a file onto itself would truncate it to nothing.
    EXPECT_FALSE(CopyFileByStream(source, m_dir.path() + QStringLiteral("/./source.xls")));
    EXPECT_EQ(readFile(source), contents);
}

TEST_F(LcSystemTest, CollectComponentsGoesDepthFirstWithoutTheForm)
{
    QObject form;
    auto *panel = new QObject(&form);
    auto *first = new QAction(QStringLiteral("&OK"), panel);
    auto *second = new QAction(QStringLiteral("  取消 "), panel);
    auto *label = new QAction(QStringLiteral("名称："), &form);

    QList<QObject *> components;
    CollectComponents(components, &form);
    // A parent comes before its children, and the panel's children come before the panel's
    // sibling.
    EXPECT_EQ(components, (QList<QObject *> {panel, first, second, label}));

    TranslateFormCaptions(&form);
    EXPECT_EQ(first->text(), QStringLiteral("&OK"));
    EXPECT_EQ(second->text(), QStringLiteral("  取消 "));
    EXPECT_EQ(label->text(), QStringLiteral("名称："));
}

TEST_F(LcSystemTest, FileVersionTextComesOnlyFromTheProgramsOwnFile)
{
    // The text is changed when a version is found and otherwise left alone, so this start value
    // shows whether the call wrote to it.
    QString text = QStringLiteral("kept");
    GetFileVersionText(path(QStringLiteral("missing.exe")), text);
    EXPECT_EQ(text, QStringLiteral("kept"));
    writeFile(path(QStringLiteral("other.exe")), "MZ");
    GetFileVersionText(path(QStringLiteral("other.exe")), text);
    EXPECT_EQ(text, QStringLiteral("kept"));

    GetFileVersionText(QCoreApplication::applicationFilePath(), text);
    EXPECT_FALSE(text.isEmpty());
    EXPECT_NE(text, QStringLiteral("kept"));
}

TEST_F(LcSystemTest, DownloadToFileRefusesPlainHttpAndRegistrationLoadsNothing)
{
    const QString target = path(QStringLiteral("newver.txt"));
    writeFile(target, "old");
    EXPECT_FALSE(DownloadToFile(QStringLiteral("http://127.0.0.1:1/SoftNetchk/Skdbanben.txt"), target));
    // The refusal comes before the target is touched, so the earlier download survives.
    EXPECT_EQ(readFile(target), QByteArray("old"));
    // No such library was put in the folder, so the true result does not depend on the file being
    // there.
    EXPECT_TRUE(RegisterOcxServer(path(QStringLiteral("lib/RoViVI.zod"))));
}

} // namespace
