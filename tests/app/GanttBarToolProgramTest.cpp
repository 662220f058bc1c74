#include "app/Drawtimedatafm.h"
#include "foundation/Rectdb.h"
#include "gantt/Gantt.h"
#include "gantt/GanttEdgeRow.h"
#include "gantt/ListGanttEdgeRow.h"
#include "network/Edge.h"
#include "network/PertHeader.h"
#include "network/Vertex.h"
#include "platform/DateTimeText.h"
#include "support/SampleNetworkInTheProgram.h"
#include "tools/AdjGanttbarCmd.h"

#include <QApplication>
#include <QScrollBar>
#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// The sample in the Gantt chart of a shown main window, the select tool chosen;
// start-time questions are answered Yes.
class GanttBarsInTheProgram : public SampleNetworkInTheProgram
{
protected:
    TViewMode ViewMode() const override { return TViewMode::Gantt; }

    void SetUp() override
    {
        SampleNetworkInTheProgram::SetUp();
        if (HasFatalFailure())
            return;
        Button("selectbut")->click();
        ASSERT_TRUE(Document().WaitForGeometryPass());
        for (int i = 0; i < 4; ++i)
            messages.answerWith(notify::Answer::Yes);
    }

    TListGanttEdgeRow &Rows() const { return Document().GetGanttRows(); }

    // The middle of the row's bar, x -1 when no bar is hit there.
    TPosition2D BarMiddle(int row) const
    {
        TRectdb rect;
        if (!TPertHeader(&Document()).GetGanttRowRect(row, rect))
            return TPosition2D(-1.0, -1.0);
        const double x = (rect.left + rect.right) / 2.0;
        const TPertDrawMode mode = project->MakeScreenMode();
        double top = -1.0;
        double bottom = -1.0;
        for (double y = rect.top; y <= rect.bottom; y += 0.5) {
            int hit = -1;
            if (Document().GetGantt().GetWorkAtPoint(Document(), TPosition2D(x, y), hit, mode) && hit == row) {
                top = top < 0.0 ? y : top;
                bottom = y;
            }
        }
        if (top >= 0.0)
            return TPosition2D(x, std::round((top + bottom) / 2.0));
        return TPosition2D(-1.0, -1.0);
    }

    // Zooms out and scrolls the chart so that the point lies near the view's top left,
    // on the screen where the pointer reaches it.
    void ScrollTo(const TPosition2D &point) const
    {
        project->SetZoom(50.0);
        const QPoint at = OnScreen(point);
        project->GetHorizontalScrollBar()->setValue(std::max(0, at.x() - 200));
        project->GetVerticalScrollBar()->setValue(std::max(0, at.y() - 50));
        QApplication::processEvents();
    }

    // A row of a plain work with a bar that the rule accepts.
    template <class Accepts>
    int FindRow(Accepts accepts, int other = -1) const
    {
        for (int i = 0; i < Rows().GetCount(); ++i) {
            const TGanttEdgeRow *row = Rows().GetRow(i);
            if (i != other && row->work && !row->work->GetSubplan()
                && row->work->IsPlainUnsegmented() && BarMiddle(i).x >= 0.0 && accepts(*row->work))
                return i;
        }
        return -1;
    }

    double DayWidth() const
    {
        const double origin = Document().GetScaleOriginX();
        const double date = Document().GetCalendar().GetStartDate();
        return Document().DateToXAtDate(origin, date + 1.0) - Document().DateToXAtDate(origin, date);
    }

    double StartDate(const Tedge &work) const { return work.GetStartDate(Document().GetCalendar()); }

    TDrawtimedatafm *Hint() const
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *hint = dynamic_cast<TDrawtimedatafm *>(widget); hint && hint->isVisible())
                return hint;
        return nullptr;
    }
};

} // namespace

TEST_F(GanttBarsInTheProgram, ADraggedBarMovesItsWorkByWholeDaysWithTheDateHint)
{
    // A top-level work with the float to start three days later (the sample's works
    // without predecessors have less).
    const int row = FindRow([this](const Tedge &work) {
        return !Rows().FindRowOfEdge(&work)->GetParentEdge() && work.GetTotalFloat() >= 3.0;
    });
    ASSERT_GE(row, 0);
    Tedge *work = Rows().GetRow(row)->work;
    const double before = StartDate(*work);
    const TPosition2D from = BarMiddle(row);
    // A little over three days, so that the pixels cannot fall short of them.
    const TPosition2D to(from.x + 3.0 * DayWidth() + 0.4 * DayWidth(), from.y);
    ScrollTo(from);
    DragOnPaintBox(from, to);

    EXPECT_DOUBLE_EQ(StartDate(*work) - before, 3.0);
    EXPECT_TRUE(messages.empty());
    TDrawtimedatafm *hint = Hint();
    ASSERT_NE(hint, nullptr);
    hint->grab().save(QStringLiteral("/tmp/gantt_bar_hint.png"));
    EXPECT_EQ(hint->findChild<QLabel *>(QStringLiteral("lblStartdtp"))->text(),
        datetimetext::format(StartDate(*work), QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(hint->findChild<QLabel *>(QStringLiteral("lblDur"))->text(),
        QString::number(work->GetDuration()) + QStringLiteral("天"));
}

TEST_F(GanttBarsInTheProgram, ABarDroppedOnABarOfAnotherRowLinksTheWorksAndDrawsTheLink)
{
    const int row = FindRow([this](const Tedge &work) { return !Rows().FindRowOfEdge(&work)->GetParentEdge(); });
    ASSERT_GE(row, 0);
    Tedge *a = Rows().GetRow(row)->work;
    const int other = FindRow([this, a](const Tedge &work) {
        return !Rows().FindRowOfEdge(&work)->GetParentEdge() && !a->Precedes(work) && !work.Precedes(*a);
    }, row);
    ASSERT_GE(other, 0);
    Tedge *b = Rows().GetRow(other)->work;
    Document().SetRelationLinesShown(0);
    project->Refresh();

    DragOnPaintBox(BarMiddle(row), BarMiddle(other));

    EXPECT_TRUE(a->Precedes(*b));
    EXPECT_TRUE(Document().IsRelationLinesShown());
    // The chart was laid out again with the link from A's row to B's.
    const TGanttEdgeRow *rowOfA = Rows().FindRowOfEdge(a);
    ASSERT_NE(rowOfA, nullptr);
    bool linked = false;
    for (const TGanttlogPos &link : rowOfA->GetLinks())
        linked = linked || (link.from == a && link.to == b);
    EXPECT_TRUE(linked);
}
