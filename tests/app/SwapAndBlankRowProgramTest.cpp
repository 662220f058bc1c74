/*
 * Uses the swap tool and the blank-row tool through mouse events on the paint box of the sample
 * network. The fixture picks points that the document's own hit test confirms, turns them into
 * double clicks and waits for the geometry pass, so that the checks read settled positions. The
 * tests note names, durations, rows or snapshots first and compare them afterwards. Points and,
 * after an undo, the works themselves are looked up again, because a change to the document can
 * move or replace them.
 */
#include "app/PertMain.h"
#include "app/Pertfm.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"
#include "support/SampleNetworkInTheProgram.h"
#include "support/WorkBands.h"
#include "tools/JiaohuanCmd.h"
#include "tools/Konghang.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

namespace {

class SwapAndBlankRowInTheProgram : public SampleNetworkInTheProgram
{
protected:
    // The middle of the work's line, where the hit test finds it.
    std::optional<TPosition2D> MiddleOf(const Tedge &work) const
    {
        TPosition2D p2, p3, p4, p5;
        work.GetLinePoints(p2, p3, p4, p5);
        const TPosition2D middle((p3.x + p4.x) / 2.0, p3.y);
        // Another work may lie over this point, or the line may not be hit at all. Such a work
        // gives nullopt, so callers must test the result or take works from TwoWorks, which has
        // done so.
        if (Document().GetWorkAtPoint(middle) != &work)
            return std::nullopt;
        return middle;
    }

    // Two real works of different durations that a double click finds.
    std::vector<Tedge *> TwoWorks() const
    {
        std::vector<Tedge *> found;
        // Candidates are compared with the first one found, so the second differs from it in
        // duration and a swap becomes visible in the numbers.
        for (Tedge *work : workbands::Works(Document()))
            if (!work->IsDummy() && !work->IsMilestone() && MiddleOf(*work)
                && (found.empty() || found[0]->GetDuration() != work->GetDuration()))
                found.push_back(work);
        // The min matters: a plain resize to 2 would pad a shorter list with null pointers and
        // hide the shortage from the callers' size check.
        found.resize(std::min<std::size_t>(found.size(), 2));
        return found;
    }

    // As the platform sends it: the first click, then the double click and its release.
    void DoubleClickAt(const TPosition2D &world)
    {
        QWidget *paintBox = project->GetPaintBox();
        // The tools follow the pointer without a button held.
        const QPoint at = OnScreen(world);
        // sendEvent delivers the move before it returns, so the tool knows the pointer's place
        // when the first click arrives.
        QMouseEvent move(QEvent::MouseMove, QPointF(at), paintBox->mapToGlobal(QPointF(at)), Qt::NoButton,
            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(paintBox, &move);
        QTest::mouseClick(paintBox, Qt::LeftButton, Qt::NoModifier, OnScreen(world));
        QTest::mouseDClick(paintBox, Qt::LeftButton, Qt::NoModifier, OnScreen(world));
        QTest::mouseRelease(paintBox, Qt::LeftButton, Qt::NoModifier, OnScreen(world));
        Document().WaitForGeometryPass();
    }
};

} // namespace

TEST_F(SwapAndBlankRowInTheProgram, TwoDoubleClicksAnsweredYesSwapTwoWorks)
{
    Button("jhbut")->click();
    auto *tool = dynamic_cast<TJiaohuanCmd *>(Window().GetCurrentTool());
    ASSERT_NE(tool, nullptr);
    const std::vector<Tedge *> works = TwoWorks();
    ASSERT_EQ(works.size(), 2u);
    Tedge *a = works[0];
    Tedge *b = works[1];
    const QString names[] = {a->GetWorkName(), b->GetWorkName()};
    const double durations[] = {a->GetDuration(), b->GetDuration()};
    const int rows[] = {a->GetRow(), b->GetRow()};
    // QImage shares its data until one side is written to, so this copy keeps the old picture when
    // the buffer is painted again.
    const QImage before = project->GetBackBuffer();
    // Set in advance, because the question comes up and is answered within the second double
    // click.
    messages.answerWith(notify::Answer::Yes);

    DoubleClickAt(*MiddleOf(*a));
    // State 1 means that one work is picked and the tool waits for its partner; after the swap it
    // is back at 0.
    EXPECT_EQ(tool->GetPickState(), 1);
    EXPECT_EQ(tool->GetFirstWork(), a);
    DoubleClickAt(*MiddleOf(*b));

    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text,
        QStringLiteral("真的要交换“") + names[0] + QStringLiteral("”") + QChar(13) + QStringLiteral("与“") + names[1]
            + QStringLiteral("”吗?"));
    // The two work objects stay in their rows and exchange their contents, so each pointer now
    // shows the other's name and duration.
    EXPECT_EQ(a->GetWorkName(), names[1]);
    EXPECT_EQ(b->GetWorkName(), names[0]);
    EXPECT_DOUBLE_EQ(a->GetDuration(), durations[1]);
    EXPECT_DOUBLE_EQ(b->GetDuration(), durations[0]);
    EXPECT_EQ(a->GetRow(), rows[0]);
    EXPECT_EQ(b->GetRow(), rows[1]);
    EXPECT_EQ(tool->GetPickState(), 0);
    EXPECT_NE(project->GetBackBuffer(), before);
}

TEST_F(SwapAndBlankRowInTheProgram, AnUndoBetweenTheDoubleClicksStartsTheSwapOver)
{
    Button("jhbut")->click();
    auto *tool = dynamic_cast<TJiaohuanCmd *>(Window().GetCurrentTool());
    ASSERT_NE(tool, nullptr);
    // A change to undo: a blank row at the top.
    Document().InsertRowAtY(int(Document().GetTopOrigin()) + 1);
    // The row went straight into the document without a tool, so the snapshot is pushed by hand to
    // give Undo a step to take back.
    project->PushSnapshot();
    Document().WaitForGeometryPass();
    std::vector<Tedge *> works = TwoWorks();
    ASSERT_EQ(works.size(), 2u);
    DoubleClickAt(*MiddleOf(*works[0]));
    ASSERT_EQ(tool->GetPickState(), 1);

    project->Undo();
    Document().WaitForGeometryPass();
    // Pointers from before the undo are dropped and the works are fetched from the document the
    // project holds now.
    works = TwoWorks();
    ASSERT_EQ(works.size(), 2u);
    const QString name = works[1]->GetWorkName();
    // This is the other work of the pair. Had the earlier pick survived the undo, the click would
    // complete a swap and ask its question.
    DoubleClickAt(*MiddleOf(*works[1]));

    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(works[1]->GetWorkName(), name);
    // The double click after the undo is a first pick.
    EXPECT_EQ(tool->GetPickState(), 1);
    EXPECT_EQ(tool->GetFirstWork(), works[1]);
}

TEST_F(SwapAndBlankRowInTheProgram, ADoubleClickOnARowMovesEveryWorkBelowDownOneRow)
{
    Button("khbut")->click();
    ASSERT_NE(dynamic_cast<Ckonghang *>(Window().GetCurrentTool()), nullptr);
    std::map<Tedge *, int> rowsBefore;
    int lowest = 0;
    for (Tedge *work : workbands::Works(Document())) {
        rowsBefore[work] = work->GetRow();
        lowest = std::max(lowest, work->GetRow());
    }
    // With lowest above 2 the chosen row is at least 1, so there is room for works both above and
    // below it. A lowest row of 9 gives row 4.
    ASSERT_GT(lowest, 2);
    // Empty space just above the line of a middle row: the double click is on that row.
    const int row = lowest / 2;
    std::optional<TPosition2D> at;
    // A third of a row height above the line still belongs to the row but misses the line. With a
    // height of 30 and the line at 200, y is 190.
    const double y = Document().RowToY(row) - Document().GetRowHeight() / 3.0;
    for (double x = Document().GetOrigin().x + 20.0; x < 1500.0 && !at; x += 7.0) {
        const TPosition2D point(x, y);
        if (!Document().GetWorkAtPoint(point) && !Document().FindVertexAtPoint(point) && !Document().IsInBandArea(point))
            at = point;
    }
    ASSERT_TRUE(at.has_value());
    const Tpertgra *newestSnapshot = project->GetHistory().GetSnapshot(0);

    DoubleClickAt(*at);

    // The clicked row moves as well: for row 4, a work in row 4 goes to 5 and one in row 3 stays.
    for (const auto &[work, before] : rowsBefore)
        EXPECT_EQ(work->GetRow(), before >= row ? before + 1 : before) << work->GetWorkName().toStdString();
    // The tool's answer made the window record the change.
    EXPECT_NE(project->GetHistory().GetSnapshot(0), newestSnapshot);
    EXPECT_TRUE(messages.empty());
}
