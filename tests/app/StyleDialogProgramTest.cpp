/*
 * Opens the sample project in the Gantt view, edits a bar style through the real dialogs and then
 * checks the pixels that result. The style travels from the first row's work into a local
 * variable, through the dialog that edits it, and back onto the work before the chart is redrawn.
 * The back buffer is then searched inside that row's band for a red, hatched bar. Modal dialogs
 * block their caller, so each answer is queued before the call or click that opens its dialog.
 */
#include "app/PertMain.h"
#include "app/Pertfm.h"
#include "dialogs/settings/Brushstylefm.h"
#include "dialogs/settings/FmGanttStyleSet.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/widgets/LcShape.h"
#include "gantt/Gantt.h"
#include "gantt/GanttEdgeRow.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "platform/SystemColors.h"
#include "support/NotifyRecorder.h"
#include "support/SampleMainWindow.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

class StyleDialogInTheProgram : public ::testing::Test
{
protected:
    // The pickers as the program installs them at start.
    StyleDialogInTheProgram()
        : previousPicker(SetBrushStylePicker({}))
    {
        // previousPicker was filled while the member was initialised, so by now the former picker
        // is kept and this one can replace it.
        installBrushStylePicker();
    }
    // The picker is set through a free function and would outlive the fixture, so the former one
    // is put back for later tests.
    ~StyleDialogInTheProgram() override { SetBrushStylePicker(previousPicker); }

    Tpertgra &Document() const { return *project->GetDocument(); }

    // The back buffer's lines [top, bottom) of the Gantt row.
    std::pair<int, int> RowBand(int index) const
    {
        const Tgantt &chart = Document().GetGantt();
        int first = -1;
        int last = -1;
        // Rows are found by asking the chart about each world y, so the band follows its own row
        // heights. A row covering y 40 to 59 gives first 40 and last 59, and the bottom is
        // converted from 60 to make the range half-open.
        for (int y = 0; y < 4000; ++y)
            if (chart.GetRowIndexAtY(y) == index) {
                if (first < 0)
                    first = y;
                last = y;
            }
        const int top = int(project->WorldToScreen(TPosition2D(0, first)).y);
        const int bottom = int(project->WorldToScreen(TPosition2D(0, last + 1)).y);
        return {top, bottom};
    }

    TBrushStylePicker previousPicker;
    // Declared before the window, so it already records while the sample opens and is destroyed
    // after the window.
    NotifyRecorder messages;
    TSampleMainWindow sample;
    TfmPertMain *window = &sample.Window();
    Tpertfm *project = window->GetActiveProjectWindow();
};

} // namespace

TEST_F(StyleDialogInTheProgram, ABarStyleEditedInTheDialogIsDrawnWithItsFillAndColour)
{
    ASSERT_NE(project, nullptr);
    QAction *gantt = window->FindMenuAction(QStringLiteral("显示横道图"));
    ASSERT_NE(gantt, nullptr);
    gantt->trigger();
    ASSERT_EQ(Document().GetViewMode(), TViewMode::Gantt);
    const Tgantt &chart = Document().GetGantt();
    ASSERT_GT(chart.rows.GetCount(), 0);
    const TGanttEdgeRow *row = chart.GetRow(0);
    ASSERT_NE(row, nullptr);
    Tedge *work = row->work;
    ASSERT_NE(work, nullptr);
    ASSERT_NE(work->GetWorkData(), nullptr);

    // As the project window's "自定义工作样式" opens it on the first selected work.
    TGanttgraStyle style;
    work->GetGanttBarStyle(Document().GetGanttSet(), row->level, style);
    std::vector<TGanttShowData> columns;
    Document().AddResourceUsageColumns(columns);
    // The dialog writes through the pointer, so the edited values are read from the local style
    // after exec() returns.
    TfmGanttStyleSet dialog(window, &style, columns, TViewMode::Gantt);
    dialog.chkCusganttstyle->setChecked(true);
    dialog.chkCusganttstyle->show();

    AnswerNextModal([](QWidget *modal) {
        ASSERT_EQ(modal->windowTitle(), QStringLiteral("样式设置"));
        // Queued inside the outer answer, because the picker opens while the style dialog is still
        // running its own loop.
        AnswerNextModal([](QWidget *picker) {
            EXPECT_EQ(picker->windowTitle(), QStringLiteral("填充样式"));
            QTest::mousePress(picker->findChild<TLcShape *>(QStringLiteral("shpbrushstyle3")), Qt::LeftButton);
        });
        QTest::mouseClick(modal->findChild<QToolButton *>(QStringLiteral("Ganttbsbut")), Qt::LeftButton);
        AnswerColorDialog(0x0000FF);
        QTest::mouseClick(modal->findChild<QToolButton *>(QStringLiteral("Ganttshowclbut")), Qt::LeftButton);
        QTest::mouseClick(modal->findChild<QPushButton *>(QStringLiteral("Okbut")), Qt::LeftButton);
    });
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(dialog.chkCusganttstyle->isChecked());
    // The number in the shape's name is not the style value: shpbrushstyle3 stands for brush style
    // 5.
    EXPECT_EQ(style.brushStyle, 5);
    // Red sits in the lowest byte here, while QRgb holds it higher up; the same colour is
    // qRgb(255, 0, 0) in the buffer.
    EXPECT_EQ(style.screenColor, 0x0000FF);
    // So far just the local copy has changed. It has to be stored on the work before the redraw,
    // or the bar keeps its old look.
    work->GetWorkData()->SetGanttStyle(true, style);
    project->RecalculateAndRefresh();

    // The row's bar: a red outline (its top edge the first long red run in the row,
    // its left edge going down from there), hatched inside with rising red lines:
    // each red pixel inside has a red neighbour up and right, not down and right.
    const QImage &buffer = project->GetBackBuffer();
    const auto [top, bottom] = RowBand(0);
    ASSERT_LT(top, bottom);
    const QRgb red = qRgb(255, 0, 0);
    // The bounds check lets the scans below run past the edge of the image and simply stop there.
    const auto isRed = [&](int x, int y) { return buffer.valid(x, y) && buffer.pixel(x, y) == red; };
    int barTop = -1;
    int left = 0;
    int right = 0;
    for (int y = top; y < bottom && barTop < 0; ++y)
        for (int x = 0; x < buffer.width(); ++x) {
            int end = x;
            while (isRed(end, y))
                ++end;
            // A run from x 40 to 51 ends with end at 52, is 12 long and gives left 40 and right
            // 51. Shorter runs, such as a slanted stroke leaves in one pixel row, are skipped.
            if (end - x >= 10) {
                barTop = y;
                left = x;
                right = end - 1;
                break;
            }
            x = end;
        }
    ASSERT_GE(barTop, 0) << "no red bar in the row";
    int barBottom = barTop;
    while (isRed(left, barBottom + 1))
        ++barBottom;
    ASSERT_GE(barBottom - barTop, 3);
    int inside = 0;
    int gaps = 0;
    int rising = 0;
    int falling = 0;
    // The margins keep the outline out of the count, also for the neighbours looked at. With
    // barTop 100 and barBottom 112, rows 102 to 110 are examined and their neighbours lie in 101
    // to 111.
    for (int y = barTop + 2; y < barBottom - 1; ++y)
        for (int x = left + 1; x < right - 1; ++x) {
            if (!isRed(x, y)) {
                ++gaps;
                continue;
            }
            ++inside;
            rising += isRed(x + 1, y - 1);
            falling += isRed(x + 1, y + 1);
        }
    EXPECT_GT(inside, 0);
    EXPECT_GT(gaps, inside) << "the bar is not hatched";
    // The tolerance allows for strokes that meet the border or step unevenly. With 50 red pixels
    // inside, at least 46 must continue up and right, and at most 11 down and right.
    EXPECT_GT(rising, inside * 9 / 10);
    EXPECT_LT(falling, inside / 4);
    EXPECT_TRUE(messages.empty());
}
