/*
 * Drives the settings dialog from inside a running main window and reads the results back from the
 * open document. A test queues an answer for the next modal dialog and then triggers the menu
 * command that opens it, so the queued code runs while the command is still executing. The first
 * test takes a column out of the Gantt table, then sets the divisions of the management curve and
 * draws that curve on a recording canvas. The second swaps the printer, the page set-up dialog and
 * the brush picker for fakes, which have to outlast the window.
 */
#include "app/PertMain.h"
#include "app/Pertfm.h"
#include "dialogs/settings/Pertsetfm.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/LcPrinter.h"
#include "foundation/widgets/LcShape.h"
#include "foundation/widgets/StringGridView.h"
#include "gantt/Gantt.h"
#include "model/GanttColumnList.h"
#include "model/GanttSet.h"
#include "network/Pertgra.h"
#include "platform/Printer.h"
#include "platform/RecordingCanvas.h"
#include "render/AuxCharts.h"
#include "support/NotifyRecorder.h"
#include "support/SampleMainWindow.h"
#include "support/ScopedSettingsFolder.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// A copy of the sample, so that nothing the window does reaches the shipped file.
QString SampleCopy(const QTemporaryDir &folder)
{
    // QFile::copy does not overwrite, so a second call with the same folder would fail the
    // expectation. The path is good for as long as the caller's temporary folder exists.
    const QString path = folder.filePath(QStringLiteral("sample_project.prt"));
    EXPECT_TRUE(QFile::copy(TSampleMainWindow::SampleProjectPath(), path));
    return path;
}

void Trigger(TfmPertMain &window, const QString &caption)
{
    // A failed ASSERT leaves just this helper: the calling test goes on with the failure recorded.
    QAction *action = window.FindMenuAction(caption);
    ASSERT_NE(action, nullptr) << caption.toStdString();
    action->trigger();
}

void Click(const QWidget &dialog, const char *name)
{
    auto *button = dialog.findChild<QAbstractButton *>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

// Runs the command that opens the settings dialog and lets `edit` work on it.
void EditSettings(TfmPertMain &window, const QString &command, const std::function<void(Tpertsetfm &)> &edit)
{
    // The answer is queued before the trigger, because a modal dialog holds the command until it
    // closes. `edit` also has to press the closing button itself; nothing here does so after it.
    AnswerNextModal([&edit](QWidget *modal) {
        auto *dialog = dynamic_cast<Tpertsetfm *>(modal);
        ASSERT_NE(dialog, nullptr);
        edit(*dialog);
    });
    Trigger(window, command);
}

} // namespace

TEST(PertsetColumnsInTheProgram, ARemovedColumnLeavesTheTableAndTheCurveTakesItsDivisions)
{
    ScopedSettingsFolder settingsFolder;
    NotifyRecorder messages;
    // Declared before the window and so destroyed after it: the copy is removed once the window is
    // gone.
    QTemporaryDir folder;
    TSampleMainWindow sample(SampleCopy(folder));
    TfmPertMain &window = sample.Window();
    Tpertfm *project = window.GetActiveProjectWindow();
    ASSERT_NE(project, nullptr);
    Tpertgra &document = *project->GetDocument();
    Trigger(window, QStringLiteral("显示横道图"));
    ASSERT_EQ(document.GetViewMode(), TViewMode::Gantt);
    const size_t shownBefore = GetVisibleColumns(document.GetGantt().GetColumns()).size();
    double fixedBefore = 0.0;
    double height = 0.0;
    project->GetFixedColumnsSize(fixedBefore, height);

    QString removed;
    EditSettings(window, QStringLiteral("属性设置"), [&removed](Tpertsetfm &dialog) {
        // The columns page is brought to the front first, so that its grid can be hit by the mouse
        // click that follows.
        dialog.PageControl()->setCurrentIndex(Tpertsetfm::tabganttcontent);
        TStringGridView *shown = dialog.ColumnsPage.sgGanttShowcolView;
        // The click selects row 2, the row the delete button acts on. The title is read from that
        // row before the deletion; afterwards the row may hold another column.
        QTest::mouseClick(shown->viewport(), Qt::LeftButton, {}, shown->CellRect(1, 2).center());
        removed = dialog.ColumnsPage.sgGanttShowcol.Cell(TPertsetColumnsPage::TitleCol, 2);
        Click(dialog, "DelGanttshowdatabut");
        Click(dialog, "okbtn");
    });
    const std::vector<TGanttShowData> shownAfter = GetVisibleColumns(document.GetGantt().GetColumns());
    EXPECT_EQ(shownAfter.size(), shownBefore - 1);
    // The count alone would also be met by losing some other column, so the title is looked for
    // too.
    EXPECT_TRUE(std::none_of(shownAfter.begin(), shownAfter.end(),
        [&removed](const TGanttShowData &column) { return column.GetText() == removed; }));
    double fixedAfter = 0.0;
    project->GetFixedColumnsSize(fixedAfter, height);
    EXPECT_LT(fixedAfter, fixedBefore);

    // The mark is cleared so that IsModified below speaks for the curve dialog alone, not for the
    // column removed before.
    document.SetModified(false);
    AnswerNextModal([](QWidget *modal) {
        auto *count = modal->findChild<QLineEdit *>(QStringLiteral("edtScaleNum"));
        ASSERT_NE(count, nullptr);
        count->setText(QStringLiteral("5"));
        Click(*modal, "btnOk");
    });
    Trigger(window, QStringLiteral("工程管理曲线设置"));
    EXPECT_EQ(document.PertgraSetRef().ProjectLine.ScaleCount, 5);
    EXPECT_TRUE(document.IsModified());

    Trigger(window, QStringLiteral("显示工程管理曲线"));
    ASSERT_EQ(document.GetViewMode(), TViewMode::ManagementCurve);
    TRecordingCanvas canvas;
    TPertDrawMode mode;
    mode.Set(&canvas, 0, 100.0, 100.0);
    mode.SetClipRect(0, 0, 4000, 3000);
    DrawProjectManagementCurve(document, mode);
    std::vector<QString> texts;
    for (const TCanvasRecord &record : canvas.recordsOf(QStringLiteral("textOut")))
        texts.push_back(record.text);
    // Five divisions of 100% give steps of 100 / 5 = 20%, so the labels run 20, 40, 60, 80, 100,
    // once apiece, and a 10% label would mean that the count was not used.
    for (const char *label : {"20%", "40%", "60%", "80%", "100%"})
        EXPECT_EQ(std::count(texts.begin(), texts.end(), QString::fromLatin1(label)), 1) << label;
    EXPECT_EQ(std::count(texts.begin(), texts.end(), QStringLiteral("10%")), 0);
}

TEST(PertsetHandlersInTheProgram, PaperSetupStaysAfterCancelAndALevelGetsItsOwnFill)
{
    ScopedSettingsFolder settingsFolder;
    NotifyRecorder messages;
    // The printer, the page set-up runner and the brush picker are shared by the whole process.
    // The setters hand back what was installed before, which is kept for the end of the test.
    std::unique_ptr<printer::Printer> previousPrinter = printer::setCurrent(std::make_unique<printer::FakePrinter>());
    const printer::PageSetupRunner previousRunner = printer::setPageSetupDialog([](printer::Printer &device) {
        device.lockDeviceMode()->paperSize = 8;
        device.unlockDeviceMode();
        device.setOrientation(printer::Landscape);
        return true;
    });
    const TBrushStylePicker previousPicker = SetBrushStylePicker([](std::int32_t &style) { style = 7; });
    {
        // The inner block ends the window's life while the fakes are still installed; they are
        // replaced after its closing brace.
        QTemporaryDir folder;
        TSampleMainWindow sample(SampleCopy(folder));
        TfmPertMain &window = sample.Window();
        Tpertgra &document = *window.GetActiveProjectWindow()->GetDocument();

        EditSettings(window, QStringLiteral("打印设置"), [](Tpertsetfm &dialog) {
            EXPECT_EQ(dialog.PageControl()->currentIndex(), Tpertsetfm::printtab);
            // The set-up button runs the fake above. The dialog is then cancelled, yet the paper
            // is expected in the document below: the page set-up takes effect at once and Cancel
            // does not take it back.
            Click(dialog, "btnPrtSetup");
            Click(dialog, "cancalbtn");
        });
        LcPrintDevMode paper;
        document.GetPrintDevMode(paper);
        EXPECT_EQ(paper.PaperSize, 8);
        EXPECT_EQ(paper.Orientation, 1);

        Trigger(window, QStringLiteral("显示横道图"));
        ASSERT_EQ(document.GetViewMode(), TViewMode::Gantt);
        // A copy, since the edit changes the document's own styles; `after` below is a reference
        // to those.
        const std::vector<TGanttRowStyle> before = document.GetGanttSet().RowStyles;
        // With three levels or more there is a neighbour on both sides of the edited one that must
        // stay as it was.
        ASSERT_GE(before.size(), 3u);
        EditSettings(window, QStringLiteral("属性设置"), [](Tpertsetfm &dialog) {
            QTest::mouseClick(dialog.GanttPage.rgSetGanttMode[1], Qt::LeftButton);
            QComboBox *levels = dialog.GanttPage.cbbSelganttlevel;
            const int second = levels->findText(QStringLiteral("第2层"));
            ASSERT_EQ(second, 1);
            levels->setCurrentIndex(second);
            // Qt sends activated for a choice by the user but not for setCurrentIndex, so the
            // signal is emitted by hand.
            emit levels->activated(second);
            // The press on the shape asks the brush picker, which the test has replaced by one
            // that answers 7.
            QTest::mousePress(dialog.findChild<TLcShape *>(QStringLiteral("Genganttbsshp")), Qt::LeftButton);
            Click(dialog, "okbtn");
        });
        const std::vector<TGanttRowStyle> &after = document.GetGanttSet().RowStyles;
        ASSERT_EQ(after.size(), before.size());
        // Index 1 is the second level and must have 7; the others, 0 and 2 onwards, must equal
        // their earlier style.
        for (size_t level = 0; level < after.size(); ++level)
            EXPECT_EQ(after[level].barStyles[barclass::Ordinary].brushStyle,
                level == 1 ? 7 : before[level].barStyles[barclass::Ordinary].brushStyle)
                << level;
        // Were the sample's second level 7 already, the comparison above would pass without any
        // change.
        EXPECT_NE(before[1].barStyles[barclass::Ordinary].brushStyle, 7);
    }
    SetBrushStylePicker(previousPicker);
    printer::setPageSetupDialog(previousRunner);
    printer::setCurrent(std::move(previousPrinter));
}
