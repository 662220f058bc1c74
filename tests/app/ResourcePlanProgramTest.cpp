#include "platform/Notify.h"
#include "platform/WorkbookWriter.h"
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
        for (int row = 3; row < grid->rowCount(); ++row)
            if (grid->item(row, 2) && !grid->item(row, 2)->text().isEmpty())
                ++rows;
        EXPECT_EQ(grid->item(2, 5)->text().endsWith(QStringLiteral("月")), true);
        modal->findChild<QPushButton *>(QStringLiteral("btnSaveExcel"))->click();
        grid->grab().save(QStringLiteral("/tmp/u21_resyongliangfm_grid.png"));
        modal->grab().save(QStringLiteral("/tmp/u21_resyongliangfm.png"));
        modal->findChild<QPushButton *>(QStringLiteral("btnExit"))->click();
    });
    ASSERT_TRUE(program.TriggerMenu({QStringLiteral("资源"), QStringLiteral("资源计划")}));
    notify::setFileSink(previous);
    EXPECT_GT(months, 0);
    EXPECT_GT(rows, 0);
    EXPECT_TRUE(QFile::exists(workbookPath));
}

} // namespace
