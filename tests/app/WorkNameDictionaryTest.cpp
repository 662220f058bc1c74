/*
 * Tests the work name dictionary from the menu dialog down to the files on disk. Each test sets up
 * its own program files first, opens a main window, answers the dialog from a queued callback and
 * then reads the files or settings back. The first test also runs the program's entry to see the
 * backups made at exit. The last one uses the built program's folder instead, and checks that the
 * dictionaries and the sample folder are found there.
 */
#include "app/LcprjStart.h"
#include "dialogs/work/Fmworkname.h"
#include "dialogs/work/PertWordbook.h"
#include "platform/Notify.h"
#include "platform/ProgramTitle.h"
#include "foundation/PertInifile.h"
#include "support/NotifyRecorder.h"
#include "support/SampleMainWindow.h"
#include "support/WordbookFiles.h"

#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

TEST(WorkNameDictionaryInTheProgram, TheMenuDialogDeletesAnEntryAndTheExitBacksUpBothDictionaries)
{
    ScopedProgramFiles files;
    // A title of its own keeps parallel runs of the entry apart.
    {
        // The block closes the file at its end, so the title is fully written before the program
        // reads it.
        QFile branding(files.path(QStringLiteral("lcsoftname.ini")));
        ASSERT_TRUE(branding.open(QIODevice::WriteOnly));
        branding.write("[softname]\nname=LcSkdTest-" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + "\n");
    }
    // The last two numbers matter here: the entry with 1 in the first of them is listed in the
    // custom grid, and the second drops from 1 to 0 when the entry is deleted.
    WriteWordbook(
        files.workNames(), QStringLiteral("workname"), {{"砌砖墙", "", "m3", 1, 1}, {"基础", "", "m3", 0, 1}});
    WriteWordbook(files.materials(), QStringLiteral("cltable"), {{"钢筋", "材料", "t", 0, 1}});
    NotifyRecorder messages;
    {
        // The window lives in this inner block, so it is closed before the dictionary is read
        // back.
        TSampleMainWindow sample;
        ASSERT_EQ(sample.ProjectWindowCount(), 1);
        std::vector<QString> listed;
        AnswerNextModal([&](QWidget *modal) {
            auto *dialog = dynamic_cast<Tfmworkname *>(modal);
            ASSERT_NE(dialog, nullptr);
            auto *grid = dialog->findChild<QTableWidget *>(QStringLiteral("sgCusWorkname"));
            // Row 0 holds the titles, so entries start at row 1, with the name in column 1.
            for (int row = 1; row < grid->rowCount(); ++row)
                listed.push_back(grid->item(row, 1)->text());
            // Deletion works on the current row, so the first entry must be made current before
            // the button is clicked.
            grid->setCurrentCell(1, 1);
            dialog->findChild<QPushButton *>(QStringLiteral("btnDelCus"))->click();
            for (QRadioButton *radio : dialog->findChildren<QRadioButton *>())
                if (radio->text().startsWith(QStringLiteral("手动添加")))
                    radio->click();
            dialog->findChild<QPushButton *>(QStringLiteral("btnExit"))->click();
            EXPECT_FALSE(dialog->isVisible());
        });
        ASSERT_TRUE(
            sample.TriggerMenu({QStringLiteral("设置"), QStringLiteral("自定义设置"), QStringLiteral("常用工作名称")}));
        EXPECT_EQ(listed, std::vector<QString> {"砌砖墙"});
    }
    // Deleting keeps the row and clears its last number; the other entry is untouched.
    EXPECT_EQ(ReadWordbook(files.workNames(), QStringLiteral("workname")),
        (std::vector<TWordbookRow> {{"砌砖墙", "", "m3", 1, 0}, {"基础", "", "m3", 0, 1}}));
    int addMode = 0;
    TPertInifile::ReadWordbookAddMode(addMode);
    EXPECT_EQ(addMode, 1);
    EXPECT_TRUE(messages.empty());

    // Closing the window made no backup, so the files compared below come from the run of the
    // entry.
    ASSERT_FALSE(QFile::exists(files.workNameBackup()));
    // The body returns at once, which leaves just the entry's own start and exit work to be done.
    EXPECT_EQ(RunEntry(QString(), [] { return 0; }), 0);
    EXPECT_EQ(FileBytes(files.workNameBackup()), FileBytes(files.workNames()));
    EXPECT_EQ(FileBytes(files.materialBackup()), FileBytes(files.materials()));
    // Two empty results would also compare equal, so one side must be shown to have content.
    EXPECT_FALSE(FileBytes(files.materialBackup()).isEmpty());
}

TEST(WorkNameDictionaryInTheProgram, TheDialogOpensWithoutAProject)
{
    ScopedProgramFiles files;
    WriteWordbook(files.workNames(), QStringLiteral("workname"), {{"抹灰", "", "m2", 1, 1}});
    // The program's shared objects must exist before the main window and may go only after it,
    // hence the inner block around the window.
    CreateProgramObjects();
    {
        TfmPertMain window;
        // Stopped so that the timer cannot fire while the test is running.
        window.GetWebTimer()->stop();
        window.show();
        bool shown = false;
        AnswerNextModal([&](QWidget *modal) {
            // Stays false when no dialog appears or a different one does, so the check after the
            // trigger covers both cases.
            shown = dynamic_cast<Tfmworkname *>(modal) != nullptr;
            modal->close();
        });
        window.FindMenuAction(QStringLiteral("常用工作名称"))->trigger();
        EXPECT_TRUE(shown);
    }
    DestroyProgramObjects();
    // Closed by its close box: the add mode is not stored.
    EXPECT_FALSE(QFile::exists(files.settingsFile()));
}

// The build copies the program's own files beside it: the program, started from
// that folder, finds its dictionaries and opens "打开示例文件" in the samples.
TEST(ProgramFilesAsBuilt, TheBuiltProgramFindsItsDictionariesAndItsSamples)
{
    ScopedProgramFiles settings;
    const QString folder = QStringLiteral(LC_PROGRAM_DIR);
    const ScopedProgramFolder asBuilt(folder);
    const struct
    {
        const char *name;
        // Both dictionaries have an opening function of the same form, so one loop can check them
        // with the same expectations.
        void (*open)(TPertWordbook &wordbook);
    } dictionaries[] = {{"work names", OpenWorkNameWordbook}, {"materials", OpenMaterialWordbook}};
    for (const auto &dictionary : dictionaries) {
        SCOPED_TRACE(dictionary.name);
        TPertWordbook wordbook;
        dictionary.open(wordbook);
        EXPECT_TRUE(wordbook.Connected());
        // Being connected is not enough: the path must lie in the build folder, or a dictionary
        // from elsewhere would pass.
        EXPECT_TRUE(wordbook.DatabasePath().startsWith(folder)) << wordbook.DatabasePath().toStdString();
    }

    NotifyRecorder messages;
    TSampleMainWindow sample;
    QString startFolder;
    // Takes the place of the file dialog: it notes the folder the program proposes and answers
    // with the sample file in it.
    notify::setFileSink([&startFolder](const notify::FileRequest &request) -> std::optional<QString> {
        startFolder = request.initialFolder;
        return QDir(request.initialFolder).filePath(QStringLiteral("sample_project.prt"));
    });
    EXPECT_TRUE(sample.TriggerMenu({QStringLiteral("文件"), QStringLiteral("打开示例文件")}));
    // The sink holds a reference to a local variable, so it must be removed before the test ends.
    notify::setFileSink({});
    EXPECT_TRUE(QFileInfo(startFolder).isDir()) << startFolder.toStdString();
    // One window is from the sample opened at start, the other from the file chosen here.
    EXPECT_EQ(sample.ProjectWindowCount(), 2);
    EXPECT_TRUE(messages.empty());
}

} // namespace
