/*
 * Checks that edits made on the time page and on the network page of the settings dialog reach the
 * open project. The dialog is opened three times, twice by the toolbar button and once by the menu
 * command, and is closed with OK by the shared helper. The second opening changes nothing and
 * shows that the dialog reads back what the first one stored. The settings folder is a scoped one
 * because the hours per day are also written to the settings file.
 */
#include "app/PertMain.h"
#include "app/Pertfm.h"
#include "dialogs/settings/Pertsetfm.h"
#include "foundation/PertInifile.h"
#include "model/PrjCalendar.h"
#include "network/Pertgra.h"
#include "render/Pertgrid.h"
#include "support/NotifyRecorder.h"
#include "support/SampleMainWindow.h"
#include "support/ScopedSettingsFolder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Runs `command`, which opens the settings dialog, lets `edit` change it and presses "确定".
void EditSettings(const std::function<void()> &command, const std::function<void(Tpertsetfm &)> &edit)
{
    // Queued before `command` runs, since the modal dialog holds that call until it closes. The
    // references captured here stay valid because the dialog opens and closes within this
    // function.
    AnswerNextModal([&](QWidget *modal) {
        auto *dialog = dynamic_cast<Tpertsetfm *>(modal);
        ASSERT_NE(dialog, nullptr);
        edit(*dialog);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("okbtn")), Qt::LeftButton);
    });
    command();
}

// Gives null when the dialog has no line edit of that name; the callers use the result unchecked,
// so a renamed box ends the test hard.
QLineEdit *Box(const Tpertsetfm &dialog, const char *name)
{
    return dialog.findChild<QLineEdit *>(QLatin1String(name));
}

} // namespace

TEST(PertsetPagesInTheProgram, TheTimePageAndTheNetworkPageChangeTheOpenProject)
{
    ScopedSettingsFolder settingsFolder;
    NotifyRecorder messages;
    TSampleMainWindow sample;
    TfmPertMain &window = sample.Window();
    Tpertfm *project = window.GetActiveProjectWindow();
    ASSERT_NE(project, nullptr);
    Tpertgra &document = *project->GetDocument();
    if (document.GetViewMode() != TViewMode::TimeScaledLogicNetwork)
        window.FindMenuAction(QStringLiteral("显示网络图"))->trigger();
    ASSERT_EQ(document.GetViewMode(), TViewMode::TimeScaledLogicNetwork);
    int width = 0;
    int bandBefore = 0;
    // The height is the value of interest: a higher ruler row has to make the top band of the
    // window higher. `width` just receives the other result.
    project->GetTopBandSize(width, bandBefore);
    const auto timeSettings = [&window] { window.GetButton(QStringLiteral("gridswitchbtn"))->click(); };

    QString page;
    EditSettings(timeSettings, [&page](Tpertsetfm &dialog) {
        // The page is noted before anything is edited, to show on which page this command opens
        // the dialog.
        page = dialog.PageControl()->tabText(dialog.PageControl()->currentIndex());
        Box(dialog, "scaleheightedit")->setText(QStringLiteral("30"));
        auto *hours = dialog.findChild<QComboBox *>(QStringLiteral("cbbHoursofday"));
        hours->setCurrentIndex(hours->findText(QStringLiteral("8")));
    });
    EXPECT_EQ(page, QStringLiteral("时间与标尺"));
    // The network view is on show, but the height has to reach the frame of the Gantt view as
    // well.
    for (const Tpertgrid *frame : {document.GetNetworkGrid(), document.GetGanttGrid()})
        EXPECT_EQ(frame->GetSettings().rows[Tpertgrid::ProjectDaysRow].height, 30);
    EXPECT_EQ(document.CalendarRef().GetHoursPerDay(), 8);
    // The hours go to two places, the project's calendar and the settings file, and both are read.
    EXPECT_EQ(TPertInifile::ReadHoursOfDay(), 8);
    int bandAfter = 0;
    project->GetTopBandSize(width, bandAfter);
    EXPECT_GT(bandAfter, bandBefore);

    QString shownHeight;
    EditSettings(timeSettings,
        [&shownHeight](Tpertsetfm &dialog) { shownHeight = Box(dialog, "scaleheightedit")->text(); });
    EXPECT_EQ(shownHeight, QStringLiteral("30"));

    EditSettings([&window] { window.FindMenuAction(QStringLiteral("属性设置"))->trigger(); },
        [&page](Tpertsetfm &dialog) {
            page = dialog.PageControl()->tabText(dialog.PageControl()->currentIndex());
            // An emptied number box is confirmed with OK as well: the arrow length reads 10
            // afterwards and no message appears.
            Box(dialog, "edtEdgeArrow_L")->clear();
        });
    // The caption begins with a space and the comparison is exact.
    EXPECT_EQ(page, QStringLiteral(" 网络图属性"));
    int length = 0;
    int arrowWidth = 0;
    bool hollow = false;
    document.GetPertgraSet().GetArrowStyle(length, arrowWidth, hollow);
    EXPECT_EQ(length, 10);
    EXPECT_TRUE(messages.empty());
}
