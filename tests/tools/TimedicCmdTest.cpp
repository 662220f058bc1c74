/*
 * Checks that a double click on a work opens the float dialog for that work and its plan, in the
 * network and in the Gantt chart. A recording dialog is put into the tool, answers at once and, on
 * OK, shifts the node times, so the earliest node time tells whether the network was recalculated.
 * PointOnAWork finds a spot that the document resolves to a work, and DoubleClick plays the mouse
 * calls up to OnDblClick. The release that follows a double click is left to the test.
 */
#include "tools/SampleDocument.h"

#include "tools/GanttOutline.h"

#include "gantt/Gantt.h"
#include "gantt/GanttEdgeRow.h"
#include "gantt/ListGanttEdgeRow.h"
#include "network/Edge.h"
#include "network/Vertex.h"
#include "tools/TimedicCmd.h"
#include "tools/ToolDialogs.h"
#include "tools/ToolRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

namespace {

constexpr std::int32_t Left = TPCStateCmd::LeftButton;

// The float dialog: records the work and plan it was opened for; on OK it leaves
// the network two days later than it starts, as a delay of its first work can.
class RecordingFloatDialog : public TToolDialogs
{
public:
    notify::Answer AdjustFloat(Tpertgra &document, Tedge &work) override
    {
        opened.push_back({&document, &work});
        // Adding 2 to each node takes the earliest time from 0 to 2, and a recalculation
        // afterwards would undo that.
        if (answer == notify::Answer::Ok)
            for (const auto &node : document.GetVertices())
                node->SetTime(node->GetTime() + 2.0);
        return answer;
    }

    struct Opened
    {
        Tpertgra *document;
        Tedge *work;
    };
    std::vector<Opened> opened;
    notify::Answer answer = notify::Answer::Cancel;
};

struct FloatCase
{
    const char *name;
    int view;
    notify::Answer answer;
    // 1 stands for Changed, 0 for any other result.
    std::int32_t result;
    bool recalculated; // the network starts on day 0 again
};

class FloatToolBase : public SampleDocument
{
protected:
    std::unique_ptr<CPertCommand> MakeTool(int view)
    {
        std::unique_ptr<CPertCommand> tool = TToolRegistry::Program().Create(view == 0 ? 39 : 26);
        // Set before the first click, so that the double click reaches the recorder.
        tool->SetDialogs(dialogs);
        return tool;
    }

    // A point on the first work: on its line in a network view, on its row in the Gantt chart.
    std::pair<TPosition2D, Tedge *> PointOnAWork(int view)
    {
        if (view == 0) {
            const TListGanttEdgeRow &rows = doc.GetGanttRows();
            for (int index = 0; index < rows.GetCount(); ++index)
                if (Tedge *work = rows.GetRow(index)->work) {
                    // The row's y is not enough by itself: the document has to find the same work
                    // at x 300, or the next row is tried.
                    const TPosition2D at(300.0, ganttoutline::RowY(doc, index));
                    if (doc.GetWorkAtPoint(at) == work)
                        return {at, work};
                }
            // A null work tells the caller that no point was found.
            return {};
        }
        std::vector<Tedge *> works;
        doc.CollectAllEdges(works);
        for (Tedge *work : works) {
            TPosition2D p2, p3, p4, p5;
            work->GetLinePoints(p2, p3, p4, p5);
            // The middle of the stretch from p3 to p4: for x from 100 to 200 that is 150.
            const TPosition2D at((p3.x + p4.x) / 2.0, p3.y);
            // Dummies are passed over, and so is a work whose middle the document gives to another
            // one.
            if (!work->IsDummy() && doc.GetWorkAtPoint(at) == work)
                return {at, work};
        }
        return {};
    }

    TToolResult DoubleClick(CPertCommand &tool, const TPosition2D &at)
    {
        // A hover and one full click come first, as in a real double click; the second release is
        // not played here.
        tool.OnMouseMove(&doc, 0, at, mode);
        tool.OnMouseDown(&doc, Left, at, mode);
        tool.OnMouseUp(&doc, Left, at, mode);
        return tool.OnDblClick(&doc, mode);
    }

    double FirstNodeTime() const
    {
        // Starts at the largest double so that the first node replaces it; a document without
        // nodes would return it unchanged.
        double first = std::numeric_limits<double>::max();
        for (const auto &node : doc.GetVertices())
            first = std::min(first, node->GetTime());
        return first;
    }

    RecordingFloatDialog dialogs;
};

// Adds the parameter to the shared base. The base stays free of it, so that TEST_F can use it
// under the name FloatToolOff.
class FloatTool : public FloatToolBase, public ::testing::WithParamInterface<FloatCase>
{ };

using FloatToolOff = FloatToolBase;

TEST_P(FloatTool, ADoubleClickOnAWorkOpensTheFloatDialog)
{
    const FloatCase &c = GetParam();
    Load(c.view);
    // The check for 0 or 2 further down makes sense only from this start.
    ASSERT_DOUBLE_EQ(FirstNodeTime(), 0.0);
    const auto [at, work] = PointOnAWork(c.view);
    ASSERT_NE(work, nullptr);
    dialogs.answer = c.answer;
    const std::unique_ptr<CPertCommand> tool = MakeTool(c.view);

    EXPECT_EQ(DoubleClick(*tool, at) == TToolResult::Changed, c.result == 1);
    ASSERT_EQ(dialogs.opened.size(), 1u);
    EXPECT_EQ(dialogs.opened[0].work, work);
    EXPECT_EQ(dialogs.opened[0].document, &doc);
    // OK in the network keeps the 2 set by the dialog; in the Gantt chart the recalculation brings
    // it back to 0. A cancel leaves 0 in both.
    EXPECT_DOUBLE_EQ(FirstNodeTime(), c.recalculated || c.answer != notify::Answer::Ok ? 0.0 : 2.0);
    // The release of the double click only ends the gesture.
    EXPECT_TRUE(tool->IsSwallowing());
    tool->OnMouseDown(&doc, Left, at, mode);
    EXPECT_EQ(tool->OnMouseUp(&doc, Left, at, mode), TToolResult::Unchanged);
}

// The name field becomes part of the test's name, so it has to be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(Cases, FloatTool,
    ::testing::Values(FloatCase {"NetworkOk", 1, notify::Answer::Ok, 1, false},
        FloatCase {"NetworkCancel", 1, notify::Answer::Cancel, 0, false},
        FloatCase {"GanttOk", 0, notify::Answer::Ok, 1, true},
        FloatCase {"GanttCancel", 0, notify::Answer::Cancel, 0, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(FloatToolOff, NoWorkUnderTheDoubleClickOpensNothing)
{
    for (const int view : {1, 0}) {
        SCOPED_TRACE(view);
        Load(view);
        // Far down at y 5000 for the Gantt chart and at (5, 5) for the network; the assertion
        // makes sure that neither lies on a work.
        const TPosition2D empty(5.0, view == 0 ? 5000.0 : 5.0);
        ASSERT_EQ(doc.GetWorkAtPoint(empty), nullptr);
        const std::unique_ptr<CPertCommand> tool = MakeTool(view);
        EXPECT_EQ(DoubleClick(*tool, empty), TToolResult::Unchanged);
        EXPECT_FALSE(tool->IsSwallowing());
        EXPECT_EQ(tool->OnDblClick(nullptr, mode), TToolResult::Unchanged);
    }
    EXPECT_TRUE(dialogs.opened.empty());
}

TEST_F(FloatToolOff, AGanttRowOfASubplanHandsTheDialogThatPlan)
{
    Load(0);
    std::vector<Tedge *> children;
    Tedge *parent = ganttoutline::MakeParentOfTwo(doc, children);
    // The new subplan changes the rows, so the geometry has to be settled before a point is looked
    // up.
    ASSERT_TRUE(doc.WaitForGeometryPass());
    const TListGanttEdgeRow &rows = doc.GetGanttRows();
    int index = -1;
    for (int i = 0; i < rows.GetCount(); ++i)
        if (rows.GetRow(i)->work == children[0])
            index = i;
    ASSERT_GE(index, 0);
    const TPosition2D at(300.0, ganttoutline::RowY(doc, index));
    ASSERT_EQ(doc.GetWorkAtPoint(at), children[0]);
    dialogs.answer = notify::Answer::Cancel;
    const std::unique_ptr<CPertCommand> tool = MakeTool(0);
    DoubleClick(*tool, at);
    ASSERT_EQ(dialogs.opened.size(), 1u);
    // The child belongs to the parent's subplan, and the dialog must get that plan and not the
    // outer document.
    EXPECT_EQ(dialogs.opened[0].document, parent->GetSubplan());
}

TEST(FloatTools, AreTheProgramsFloatTools)
{
    // The temporary tool lives to the end of the full expression, long enough for the cast and the
    // comparison.
    EXPECT_NE(dynamic_cast<TtimedicCmd *>(TToolRegistry::Program().Create(26).get()), nullptr);
    EXPECT_NE(dynamic_cast<TtimedicGanttCmd *>(TToolRegistry::Program().Create(39).get()), nullptr);
}

} // namespace
