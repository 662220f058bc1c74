/*
 * Drives two pages of the settings dialog through the main window's menu, working on a private
 * copy of the sample project. One pass adds a resource to the resource chart, the next adds a line
 * to the explanatory notes, and the document is checked after each. It is then saved and loaded
 * into a fresh document, which must show the same results. AnswerNextModal has to be armed before
 * the menu action is triggered, because the dialog is operated by that handler while it is open.
 */
#include "app/PertMain.h"
#include "app/Pertfm.h"
#include "dialogs/settings/Pertsetfm.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "render/Pertgrid.h"
#include "support/NotifyRecorder.h"
#include "support/SampleMainWindow.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// QFile::copy carries the source's permissions over, so a read-only sample would give a read-only
// copy; the owner's read and write rights are therefore set explicitly.
QString CopyOfSample(const QTemporaryDir &folder)
{
    const QString path = folder.filePath(QStringLiteral("sample.prt"));
    QFile::copy(TSampleMainWindow::SampleProjectPath(), path);
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
}

// The ASSERT returns from this helper only: a missing button is recorded as a failure, but the
// calling handler runs on.
void Click(QWidget *dialog, const char *name)
{
    auto *button = dialog->findChild<QPushButton *>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

class ResourceAndExplainSettingsInTheProgram : public ::testing::Test
{
protected:
    Tpertgra &Document() const { return *project->GetDocument(); }
    void Trigger(const QString &caption) const
    {
        QAction *action = window->FindMenuAction(caption);
        ASSERT_NE(action, nullptr) << caption.toStdString();
        action->trigger();
    }

    // Declaration order matters: the path needs the folder and the window needs the path.
    // Destruction runs in reverse, so the window is gone before its folder is removed.
    QTemporaryDir folder;
    QString path = CopyOfSample(folder);
    NotifyRecorder messages;
    TSampleMainWindow sample {path};
    TfmPertMain *window = &sample.Window();
    Tpertfm *project = window->GetActiveProjectWindow();
};

} // namespace

TEST_F(ResourceAndExplainSettingsInTheProgram, AddsAShownResourceAndWritesTheNotesIntoBothFrames)
{
    ASSERT_NE(project, nullptr);
    Trigger(QStringLiteral("显示网络图"));
    // Taken before the dialog opens, as the base for the rows + 1 check below.
    const int rows = Document().GetResourceChartRowCount();
    QString added;
    QString page;
    AnswerNextModal([&](QWidget *modal) {
        auto *dialog = dynamic_cast<Tpertsetfm *>(modal);
        ASSERT_NE(dialog, nullptr);
        page = dialog->PageControl()->tabText(dialog->PageControl()->currentIndex());
        QTreeWidget *list = dialog->listvWorkRes;
        // Stops at the first listed resource that has no row among the shown ones, since a filled
        // name ends the loop. Column 1 supplies the name used for the lookup.
        for (int i = 0; i < list->topLevelItemCount() && added.isEmpty(); ++i)
            if (dialog->FindShownResourceRow(TRecSource(list->topLevelItem(i)->text(1))) < 0) {
                added = list->topLevelItem(i)->text(1);
                list->setCurrentItem(list->topLevelItem(i));
            }
        ASSERT_FALSE(added.isEmpty()) << "every resource is shown already";
        Click(dialog, "addresbut");
        Click(dialog, "okbtn");
    });
    Trigger(QStringLiteral("资源图设置"));
    EXPECT_EQ(page, QStringLiteral("绘制资源图"));
    ASSERT_FALSE(Document().GetResourceSources().empty());
    // The added resource goes to the end of the list, so back() must be it.
    EXPECT_EQ(Document().GetResourceSources().back().name, added);
    EXPECT_EQ(Document().GetResourceChartRowCount(), rows + 1);

    const QString line = QStringLiteral("本图按合同工期编制");
    AnswerNextModal([&](QWidget *modal) {
        auto *dialog = dynamic_cast<Tpertsetfm *>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->PageControl()->setCurrentIndex(Tpertsetfm::tuzhutab);
        auto *memo = dialog->findChild<QPlainTextEdit *>(QStringLiteral("shuomingmemo"));
        ASSERT_NE(memo, nullptr);
        // Going to the end and pressing Return starts a new line, so the existing notes stay whole
        // and the added text is not joined to their last line.
        memo->moveCursor(QTextCursor::End);
        QTest::keyClick(memo, Qt::Key_Return);
        memo->insertPlainText(line);
        Click(dialog, "okbtn");
    });
    Trigger(QStringLiteral("属性设置"));
    for (Tpertgrid *frame : {Document().GetNetworkGrid(), Document().GetGanttGrid()})
        EXPECT_TRUE(frame->GetExplainNotesCell().contains(line));

    const QString saved = folder.filePath(QStringLiteral("saved.prt"));
    ASSERT_TRUE(TPertHeader(&Document()).SaveToFile(saved));
    // A fresh document holds none of the edits, so whatever is found below came out of the file.
    Tpertgra reopened;
    ASSERT_TRUE(TPertHeader(&reopened).LoadFromFile(saved, false));
    for (Tpertgrid *frame : {reopened.GetNetworkGrid(), reopened.GetGanttGrid()})
        EXPECT_TRUE(frame->GetExplainNotesCell().contains(line));
    ASSERT_FALSE(reopened.GetResourceSources().empty());
    EXPECT_EQ(reopened.GetResourceSources().back().name, added);
    EXPECT_TRUE(messages.empty());
}
