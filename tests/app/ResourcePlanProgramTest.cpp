/*
 * Runs the resource plan dialog from the menu on a copy of the sample, once with a save that
 * succeeds and once with one that cannot. A replaced file sink answers the request for a file name
 * with a fixed path, and the former sink is put back once the dialog has closed. The first test
 * inspects the table and looks for the workbook; the second keeps a read-only workbook at the
 * target and reads it back to show that its contents survived.
 */
#include "platform/Notify.h"
#include "platform/Tables.h"
#include "platform/WorkbookWriter.h"
#include "support/NotifyRecorder.h"
#include "support/SampleMainWindow.h"

#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ResourcePlanInTheProgram, TabulatesTheSampleByMonthAndSavesTheWorkbook)
{
    QTemporaryDir folder;
    const QString project = folder.filePath("sample_project.prt");
    ASSERT_TRUE(QFile::copy(TSampleMainWindow::SampleProjectPath(), project));
    TSampleMainWindow program(project);
    const QString workbookPath = folder.filePath("plan.xlsx");
    // The sink captures a local path by reference, so it must be swapped out again before this
    // test returns; the returned previous sink is kept for that.
    const notify::FileSink previous
        = notify::setFileSink([&](const notify::FileRequest &) { return std::optional<QString>(workbookPath); });
    int months = 0;
    int rows = 0;
    AnswerNextModal([&](QWidget *modal) {
        EXPECT_EQ(modal->windowTitle(), QStringLiteral("资源用量"));
        modal->findChild<QPushButton *>(QStringLiteral("btnMade"))->click();
        auto *grid = modal->findChild<QTableWidget *>(QStringLiteral("grid"));
        ASSERT_NE(grid, nullptr);
        // The leading columns with "总量" fill columns 1 to 4; the months follow.
        months = grid->columnCount() - 5;
        // Counts the rows from index 3 down that have text in column 2. item() returns null for a
        // cell that was never filled, so it is tested before the text is read.
        for (int row = 3; row < grid->rowCount(); ++row)
            if (grid->item(row, 2) && !grid->item(row, 2)->text().isEmpty())
                ++rows;
        // Columns 0 to 4 are the leading ones, so column 5 is the first month, and row 2 carries
        // its heading. With 17 columns in the grid, months would be 12.
        EXPECT_EQ(grid->item(2, 5)->text().endsWith(QStringLiteral("月")), true);
        // The table was built by btnMade above, so there is something to write by the time the
        // save is asked for.
        modal->findChild<QPushButton *>(QStringLiteral("btnSaveExcel"))->click();
        grid->grab().save(folder.filePath("resyongliangfm_grid.png"));
        modal->grab().save(folder.filePath("resyongliangfm.png"));
        modal->findChild<QPushButton *>(QStringLiteral("btnExit"))->click();
    });
    ASSERT_TRUE(program.TriggerMenu({QStringLiteral("资源"), QStringLiteral("资源计划")}));
    notify::setFileSink(previous);
    EXPECT_GT(months, 0);
    EXPECT_GT(rows, 0);
    EXPECT_TRUE(QFile::exists(workbookPath));
}

TEST(ResourcePlanInTheProgram, AFailedSaveLeavesTheWorkbookThatWasThere)
{
    QTemporaryDir folder;
    const QString project = folder.filePath("sample_project.prt");
    ASSERT_TRUE(QFile::copy(TSampleMainWindow::SampleProjectPath(), project));
    TSampleMainWindow program(project);
    // The planner's own workbook, kept read-only.
    const QString workbookPath = folder.filePath("plan.xlsx");
    workbook::Sheet old;
    old.ranges = {{1, 1, 1, "我的计划"}, {2, 1, 1, "不要丢"}};
    workbook::write(workbookPath, old);
    // The file is made read-only only after its contents are written; this is what makes the
    // dialog's save fail.
    ASSERT_TRUE(QFile::setPermissions(workbookPath, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const notify::FileSink previous
        = notify::setFileSink([&](const notify::FileRequest &) { return std::optional<QString>(workbookPath); });
    NotifyRecorder messages;
    // The same build, save and exit steps as in the passing case, so the target's permissions are
    // the difference under test.
    AnswerNextModal([&](QWidget *modal) {
        modal->findChild<QPushButton *>(QStringLiteral("btnMade"))->click();
        modal->findChild<QPushButton *>(QStringLiteral("btnSaveExcel"))->click();
        modal->findChild<QPushButton *>(QStringLiteral("btnExit"))->click();
    });
    ASSERT_TRUE(program.TriggerMenu({QStringLiteral("资源"), QStringLiteral("资源计划")}));
    notify::setFileSink(previous);

    ASSERT_FALSE(messages.empty());
    // The planner must be told of the failure; the last message is printed if it says something
    // else.
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("保存失败"))) << messages.last().text.toStdString();
    tables::Connection connection({tables::Kind::Workbook, workbookPath, {}});
    const tables::TableData data = connection.readTable(QStringLiteral("Sheet1$"));
    // Read as a table, the sheet's first row becomes the column name and its second the only data
    // row, so both old cells are checked.
    EXPECT_EQ(data.columns, QStringList {QStringLiteral("我的计划")});
    ASSERT_EQ(data.rows.size(), 1u);
    EXPECT_EQ(tables::valueText(data.rows[0][0]), QStringLiteral("不要丢"));
}

} // namespace
