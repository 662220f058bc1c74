/*
 * Drives the work-search dialog over a recording project window and checks which Gantt rows end up
 * selected. The fixture gives two rows the same name, and find() types a text and clicks the
 * search button, so repeated calls carry on from the position the dialog keeps. NotifyRecorder
 * collects the messages, which lets the tests count misses. The last test takes the window away
 * and follows the dialog from hiding to deletion.
 */
#include "dialogs/work/FmFindedge.h"

#include "foundation/widgets/LcEditAutoSch.h"
#include "gantt/Gantt.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "support/NotifyRecorder.h"
#include "support/RecordingProjectWindow.h"
#include "support/ScopedSettingsFolder.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

const QString Wanted = QStringLiteral("查找目标");

// The sample project with the works of rows 1 and 3 named alike.
class FindWork : public ::testing::Test
{
protected:
    FindWork()
    {
        window = std::make_unique<RecordingProjectWindow>(&host);
        Tpertgra *document = window->GetDocument();
        document->SetViewMode(TViewMode::Gantt);
        document->Refresh();
        document->WaitForGeometryPass();
        gantt().GetRowWork(1)->SetWorkName(Wanted);
        gantt().GetRowWork(3)->SetWorkName(Wanted);
        dialog = new TfmFindedge(nullptr, window.get());
        dialog->show();
    }
    ~FindWork() override
    {
        delete dialog.data();
    }
    Tgantt &gantt() const { return window->GetDocument()->GetGantt(); }
    void find(const QString &text)
    {
        dialog->GetNameBox()->setText(text);
        dialog->findChild<QPushButton *>(QStringLiteral("btnFind"))->click();
    }
    std::vector<int> selectedRows() const { return gantt().GetSelectedRowIndexes(); }

    ScopedSettingsFolder settingsFolder;
    NotifyRecorder messages;
    TQuietWindowHost host;
    std::unique_ptr<RecordingProjectWindow> window;
    // The dialog may be deleted by its own deferred deletion; QPointer then reads null and the
    // destructor's delete does nothing.
    QPointer<TfmFindedge> dialog;
};

TEST_F(FindWork, PressesWalkTheMatchingRowsThenReportTheMissOnceAndStartOver)
{
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("查找工作"));
    EXPECT_FALSE(dialog->isModal());
    const int expected[] = {1, 3};
    for (int row : expected) {
        find(Wanted);
        EXPECT_EQ(selectedRows(), std::vector<int> {row});
        // The position is the row after the hit: 2 after row 1, then 4 after row 3.
        EXPECT_EQ(dialog->GetSearchPosition(), row + 1);
    }
    EXPECT_TRUE(messages.empty());
    // No match is left from row 4 on, so this press reports the miss and puts the position back to
    // 0; the next one finds row 1 again without a second message.
    find(Wanted);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("没有找到要查找的工作,请重新查找！"));
    EXPECT_EQ(messages.last().caption, QStringLiteral("提示"));
    EXPECT_EQ(dialog->GetSearchPosition(), 0);
    find(Wanted);
    EXPECT_EQ(selectedRows(), std::vector<int> {1});
    EXPECT_EQ(messages.messages().size(), 1u);
}

TEST_F(FindWork, OffersTheNamesOfOpeningTimeAndFindsLaterOnes)
{
    const std::vector<QString> &offered = dialog->GetNameBox()->Items();
    EXPECT_EQ(int(offered.size()), gantt().GetRowCount());
    EXPECT_EQ(offered[1], Wanted);
    const QString later = QStringLiteral("后来的工作");
    gantt().GetRowWork(4)->SetWorkName(later);
    // The rename does not reach the offered names, yet the search below finds it because it reads
    // the rows' present names.
    EXPECT_EQ(std::count(offered.begin(), offered.end(), later), 0);
    find(later);
    EXPECT_EQ(selectedRows(), std::vector<int> {4});
}

TEST_F(FindWork, ClosesWhenItsWindowGoesAndThenSearchesNothing)
{
    window.reset();
    ASSERT_FALSE(dialog.isNull());
    EXPECT_FALSE(dialog->isVisible());
    find(Wanted);
    EXPECT_TRUE(messages.empty());
    // Deferred deletions wait for an event loop, and none runs here, so they are delivered by
    // hand.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}

} // namespace
