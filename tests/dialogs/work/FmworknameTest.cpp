/*
 * Runs Tfmworkname against a real dictionary file and compares the grid with the rows stored on
 * disk. The fixture writes the dictionary before a dialog is made, because the dialog fills its
 * list while it is being built. Renames go through a line edit laid over the current cell and are
 * stored when it loses the focus, so those tests need a shown and active window. The add mode
 * takes another path: it is read from the settings file at opening and written back by the OK
 * button.
 */
#include "dialogs/work/Fmworkname.h"

#include "foundation/PertInifile.h"
#include "support/NotifyRecorder.h"
#include "support/WordbookFiles.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString WorkNames = QStringLiteral("workname");

// The dialog over a work-name dictionary with user entries, base rows and a deleted entry.
class WorkNameDialog : public ::testing::Test
{
protected:
    WorkNameDialog()
    {
        // The fields are name, category, unit, user entry and live flag. 基础 is a base row and 旧名
        // has the live flag 0, so just the first and the last of the four rows belong in the list.
        WriteWordbook(files.workNames(), WorkNames,
            {{"砌砖墙", "", "m3", 1, 1}, {"基础", "", "m3", 0, 1}, {"旧名", "", "", 1, 0}, {"抹灰", "", "m2", 1, 1}});
    }

    // Points grid and edit at the children of the new dialog. They dangle once that dialog is
    // destroyed, so a test that needs a second dialog calls this again.
    std::unique_ptr<Tfmworkname> makeDialog()
    {
        auto dialog = std::make_unique<Tfmworkname>(nullptr);
        grid = dialog->findChild<QTableWidget *>(QStringLiteral("sgCusWorkname"));
        edit = dialog->findChild<QLineEdit *>(QStringLiteral("edttmp"));
        return dialog;
    }

    // Row 0 is the header. An empty list still has one blank row, so it yields one empty string
    // and not an empty vector.
    std::vector<QString> gridNames() const
    {
        std::vector<QString> names;
        for (int row = 1; row < grid->rowCount(); ++row)
            names.push_back(grid->item(row, 1)->text());
        return names;
    }

    // A fatal assertion needs a void function and leaves this helper alone: a missing button is
    // reported and not dereferenced, but the calling test goes on.
    static void click(Tfmworkname &dialog, const char *name)
    {
        auto *button = dialog.findChild<QPushButton *>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }

    // Shown and active, the current entry in the cell editor by "修改".
    void startRename(Tfmworkname &dialog) const
    {
        dialog.show();
        // The rename is stored on a loss of focus, and focus moves between widgets only in an
        // active window.
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        click(dialog, "btnEdit");
        ASSERT_TRUE(edit->isVisible());
    }

    std::vector<TWordbookRow> rows() const { return ReadWordbook(files.workNames(), WorkNames); }

    ScopedProgramFiles files;
    NotifyRecorder messages;
    QTableWidget *grid = nullptr;
    QLineEdit *edit = nullptr;
};

TEST_F(WorkNameDialog, ListsOnlyTheLiveUserEntriesUnderItsHeader)
{
    auto dialog = makeDialog();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("常用工作名称"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->columnCount(), 2);
    EXPECT_EQ(grid->columnWidth(0), 5);
    EXPECT_EQ(grid->columnWidth(1), 350);
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("常用工作名称"));
    EXPECT_EQ(gridNames(), (std::vector<QString> {"砌砖墙", "抹灰"}));

    WriteWordbook(files.workNames(), WorkNames, {{"基础", "", "m3", 0, 1}});
    dialog = makeDialog();
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(gridNames(), std::vector<QString> {QString()});
}

TEST_F(WorkNameDialog, DeleteMarksTheCurrentEntryWithoutAsking)
{
    auto dialog = makeDialog();
    // Grid row 2 is 抹灰, which is row 3 of the file because the list leaves out two rows between.
    // Deleting sets its live flag to 0 and keeps the row, so the file still has four.
    grid->setCurrentCell(2, 1);
    click(*dialog, "btnDelCus");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(gridNames(), std::vector<QString> {"砌砖墙"});
    EXPECT_EQ(rows()[3], (TWordbookRow {"抹灰", "", "m2", 1, 0}));
    EXPECT_EQ(rows().size(), 4u);
}

TEST_F(WorkNameDialog, TheCellEditRenamesTheEntryWhenItLosesTheFocus)
{
    const struct
    {
        QString typed;
        QString first;
    } cases[] = {{"砌砖墙", "砌砖墙"}, {"砌外墙", "砌外墙"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // A user row and a base row share the name, and the rename may touch the user row only.
        // The first case types the old name again, which must leave the file the same byte for
        // byte.
        WriteWordbook(files.workNames(), WorkNames, {{"砌砖墙", "", "m3", 1, 1}, {"砌砖墙", "", "m3", 0, 1}});
        const QByteArray before = FileBytes(files.workNames());
        auto dialog = makeDialog();
        ASSERT_NO_FATAL_FAILURE(startRename(*dialog));
        EXPECT_EQ(edit->text(), QStringLiteral("砌砖墙"));
        const QRect cell = grid->visualRect(grid->model()->index(1, 1));
        // The editor starts one pixel right of and below the cell's corner and keeps the cell's
        // size.
        EXPECT_EQ(edit->geometry(), QRect(cell.left() + 1, cell.top() + 1, cell.width(), cell.height()));
        edit->setText(c.typed);
        grid->setFocus();
        EXPECT_FALSE(edit->isVisible());
        EXPECT_EQ(grid->item(1, 1)->text(), c.first);
        EXPECT_EQ(rows()[0].name, c.first);
        // Base rows of the same name keep it.
        EXPECT_EQ(rows()[1].name, QStringLiteral("砌砖墙"));
        if (c.typed == QStringLiteral("砌砖墙"))
            EXPECT_EQ(FileBytes(files.workNames()), before);
    }
}

// Enter ends the rename and then reaches the dialog: it deletes nothing, on the cell
// editor and again on the list.
TEST_F(WorkNameDialog, EnterAfterARenameDeletesNothing)
{
    auto dialog = makeDialog();
    ASSERT_NO_FATAL_FAILURE(startRename(*dialog));
    edit->setText(QStringLiteral("砌内墙"));
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(gridNames(), (std::vector<QString> {"砌内墙", "抹灰"}));
    EXPECT_EQ(rows().size(), 4u);
    EXPECT_EQ(rows()[0], (TWordbookRow {"砌内墙", "", "m3", 1, 1}));
    EXPECT_EQ(rows()[3], (TWordbookRow {"抹灰", "", "m2", 1, 1}));
}

TEST_F(WorkNameDialog, TheFixedCellsAreNeverEdited)
{
    auto dialog = makeDialog();
    // One call names the header row and the other the narrow first column, whichever argument is
    // the row.
    dialog->sgCusWorknameGetEditText(1, 0);
    dialog->sgCusWorknameGetEditText(0, 1);
    // isHidden() is asked because the dialog was not shown: isVisible() would be false here even
    // for an editor that had been opened.
    EXPECT_TRUE(edit->isHidden());
}

TEST_F(WorkNameDialog, TheAddModeIsReadAtOpeningAndStoredByOkOnly)
{
    files.writeSettings("[WordbookSet]\naddmode=1\n");
    {
        auto dialog = makeDialog();
        EXPECT_EQ(dialog->AddMode(), 1);
    }
    QFile::remove(files.settingsFile());
    auto dialog = makeDialog();
    EXPECT_EQ(dialog->AddMode(), 0);
    auto radios = dialog->findChildren<QRadioButton *>();
    ASSERT_EQ(radios.size(), 2);
    EXPECT_EQ(radios[1]->text(), QStringLiteral("手动添加(编辑工作时，按Shift并单击旁边按键)"));
    // The choice stays in the dialog when it is closed, so the same object can show both that
    // closing stores nothing and that OK stores 1.
    radios[1]->click();
    dialog->show();
    dialog->close();
    int stored = 0;
    TPertInifile::ReadWordbookAddMode(stored);
    EXPECT_EQ(stored, 0);
    // stored was 0 before the read as well, so the absent settings file is the firmer sign that
    // closing wrote nothing.
    EXPECT_FALSE(QFile::exists(files.settingsFile()));

    dialog->show();
    click(*dialog, "btnExit");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    TPertInifile::ReadWordbookAddMode(stored);
    EXPECT_EQ(stored, 1);
}

TEST_F(WorkNameDialog, WithoutTheDictionaryTheListStaysEmpty)
{
    QFile::remove(files.workNames());
    auto dialog = makeDialog();
    EXPECT_EQ(gridNames(), std::vector<QString> {QString()});
    // The current row is the blank one and there is no file behind it; the button must neither
    // complain nor create a dictionary.
    click(*dialog, "btnDelCus");
    EXPECT_FALSE(QFile::exists(files.workNames()));
    EXPECT_TRUE(messages.empty());
}

TEST_F(WorkNameDialog, RendersItsPage)
{
    auto dialog = makeDialog();
    dialog->show();
    QApplication::processEvents();
    const QImage image = dialog->grab().toImage();
    EXPECT_EQ(image.size(), QSize(475, 389));
    // The picture is written only when the variable names a folder; the size check above runs
    // either way.
    const QString path = qEnvironmentVariable("LC_DIALOG_SHOTS");
    if (!path.isEmpty())
        image.save(QDir(path).filePath(QStringLiteral("fmworkname.png")));
}

} // namespace
