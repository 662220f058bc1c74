#include "app/PertMain.h"
#include "app/Pertfm.h"
#include "dialogs/settings/Pertsetfm.h"
#include "gantt/Gantt.h"
#include "gantt/GanttEdgeRow.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "support/NotifyRecorder.h"
#include "support/SampleMainWindow.h"
#include "support/ScopedSettingsFolder.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class SettingsDialogInTheProgram : public ::testing::Test
{
protected:
    Tpertgra &Document() const { return *project->GetDocument(); }

    // Runs `command`, which opens the settings dialog; reads its page and presses `button`.
    QString RunSettings(const std::function<void()> &command, const char *button)
    {
        QString page;
        AnswerNextModal([&](QWidget *modal) {
            auto *dialog = dynamic_cast<Tpertsetfm *>(modal);
            ASSERT_NE(dialog, nullptr);
            page = dialog->PageControl()->tabText(dialog->PageControl()->currentIndex());
            QTest::mouseClick(dialog->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
        });
        command();
        return page;
    }
    void Trigger(const QString &caption) const
    {
        QAction *action = window->FindMenuAction(caption);
        ASSERT_NE(action, nullptr) << caption.toStdString();
        action->trigger();
    }

    ScopedSettingsFolder settingsFolder;
    NotifyRecorder messages;
    TSampleMainWindow sample;
    TfmPertMain *window = &sample.Window();
    Tpertfm *project = window->GetActiveProjectWindow();
};

} // namespace

TEST_F(SettingsDialogInTheProgram, OpensOnThePageOfTheViewAndOnlyOkMarksTheDocument)
{
    ASSERT_NE(project, nullptr);
    Trigger(QStringLiteral("显示横道图"));
    ASSERT_EQ(Document().GetViewMode(), TViewMode::Gantt);
    // The view is saved with the project, so a switch is a change of its own; the
    // dialog's marks are looked at from here.
    Document().SetModified(false);
    const auto properties = [this] { Trigger(QStringLiteral("属性设置")); };

    // A change the chart shows only once the document is refreshed: a taller first row.
    const auto firstRowHeight = [this] { return Document().GetGantt().GetRow(0)->GetHeight(); };
    Tedge *work = Document().GetGantt().GetRow(0)->work;
    ASSERT_NE(work, nullptr);
    const double height = firstRowHeight();
    work->GetWorkData()->SetGanttRowHeight(height + 40);
    // Recorded as the tool that made it would; the dialogs' marks are looked at from here.
    project->EndEdit();
    Document().SetModified(false);

    EXPECT_EQ(RunSettings(properties, "cancalbtn"), QStringLiteral("横道图属性"));
    EXPECT_FALSE(Document().IsModified());
    EXPECT_EQ(firstRowHeight(), height);
    EXPECT_EQ(RunSettings([this] { window->GetButton(QStringLiteral("gridswitchbtn"))->click(); }, "cancalbtn"),
        QStringLiteral("时间与标尺"));
    EXPECT_EQ(firstRowHeight(), height);

    EXPECT_EQ(RunSettings(properties, "okbtn"), QStringLiteral("横道图属性"));
    EXPECT_TRUE(Document().IsModified());
    EXPECT_GE(firstRowHeight(), height + 40);

    Trigger(QStringLiteral("显示网络图"));
    ASSERT_EQ(Document().GetViewMode(), TViewMode::TimeScaledLogicNetwork);
    EXPECT_EQ(RunSettings(properties, "cancalbtn"), QStringLiteral(" 网络图属性"));
    EXPECT_TRUE(messages.empty());
}
