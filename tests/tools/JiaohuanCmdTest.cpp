#include "tools/LaidOutNetwork.h"

#include "support/NotifyRecorder.h"
#include "tools/JiaohuanCmd.h"
#include "tools/ToolRegistry.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr std::int32_t Left = TPCStateCmd::LeftButton;

// Works A (5 days) and B (3 days) one after the other on row 0, C (20 days) on row 1,
// milestone M apart on row 3; the swap tool over them.
class SwapTool : public LaidOutNetwork
{
protected:
    void SetUp() override
    {
        Tvertex *n0 = Node(0, 0);
        Tvertex *n1 = Node(5, 0);
        a = Work(n0, n1, 5, 0, QStringLiteral("A"));
        b = Work(n1, Node(8, 0), 3, 0, QStringLiteral("B"));
        c = Work(n0, Node(20, 1), 20, 1, QStringLiteral("C"));
        Tvertex *n5 = Node(14, 3);
        m = Work(n5, Node(14, 3), 0, 3, QStringLiteral("M"));
        m->GetWorkData()->SetKindText(QStringLiteral("里程碑"));
        Layout();
    }

    // As the platform sends a double click on the work's line: a click, the double
    // click and its press and release; the double click's answer.
    TToolResult DoubleClick(Tpertgra &document, const Tedge &work)
    {
        const TPosition2D at = PointOn(document, work);
        tool.OnMouseMove(&document, 0, at, mode);
        tool.OnMouseDown(&document, Left, at, mode);
        tool.OnMouseUp(&document, Left, at, mode);
        const TToolResult result = tool.OnDblClick(&document, mode);
        tool.OnMouseDown(&document, Left, at, mode);
        tool.OnMouseUp(&document, Left, at, mode);
        return result;
    }

    // The middle of the work's line, or for a milestone a point of its box.
    TPosition2D PointOn(const Tpertgra &document, const Tedge &work) const
    {
        const TPosition2D middle = MiddlePart(work);
        for (double dy = 0.0; dy < 12.0; dy += 1.0)
            for (double dx = -12.0; dx < 12.0; dx += 1.0)
                if (document.GetWorkAtPoint(middle + TPosition2D(dx, dy)) == &work)
                    return middle + TPosition2D(dx, dy);
        ADD_FAILURE() << "no point on " << work.GetWorkName().toStdString();
        return middle;
    }

    NotifyRecorder messages;
    TJiaohuanCmd tool;
    TPertDrawMode mode;
    Tedge *a = nullptr;
    Tedge *b = nullptr;
    Tedge *c = nullptr;
    Tedge *m = nullptr;
};

TEST_F(SwapTool, IsTheProgramsToolOfItsButton)
{
    const auto made = TToolRegistry::Program().CreateForButton(QStringLiteral("jhbut"));
    ASSERT_NE(dynamic_cast<TJiaohuanCmd *>(made.get()), nullptr);
    EXPECT_EQ(made->GetId(), 27);
    EXPECT_EQ(TToolRegistry::Program().Create(27)->GetId(), 27);
}

TEST_F(SwapTool, YesExchangesNamesAndDurationsAndKeepsStartsNodesAndRows)
{
    const double startA = a->GetStartDay();
    const double startB = b->GetStartDay();
    Tvertex *const nodesA[] = {a->GetStartVertex(), a->GetEndVertex()};
    Tvertex *const nodesB[] = {b->GetStartVertex(), b->GetEndVertex()};
    messages.answerWith(notify::Answer::Yes);

    EXPECT_EQ(DoubleClick(doc(), *a), TToolResult::Unchanged);
    EXPECT_EQ(tool.GetPickState(), 1);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(DoubleClick(doc(), *b), TToolResult::Changed);

    ASSERT_EQ(messages.messages().size(), 1u) << messages.last().text.toStdString();
    const notify::Message &question = messages.last();
    EXPECT_EQ(question.text, QStringLiteral("真的要交换“A”") + QChar(13) + QStringLiteral("与“B”吗?"));
    EXPECT_EQ(question.caption, QStringLiteral("警告"));
    EXPECT_EQ(question.icon, notify::Icon::Question);
    EXPECT_EQ(question.buttons, notify::Buttons::YesNo);
    EXPECT_EQ(a->GetWorkName(), QStringLiteral("B"));
    EXPECT_EQ(b->GetWorkName(), QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(a->GetDuration(), 3.0);
    EXPECT_DOUBLE_EQ(b->GetDuration(), 5.0);
    EXPECT_DOUBLE_EQ(a->GetStartDay(), startA);
    EXPECT_DOUBLE_EQ(b->GetStartDay(), startB);
    EXPECT_EQ(a->GetStartVertex(), nodesA[0]);
    EXPECT_EQ(a->GetEndVertex(), nodesA[1]);
    EXPECT_EQ(b->GetStartVertex(), nodesB[0]);
    EXPECT_EQ(b->GetEndVertex(), nodesB[1]);
    EXPECT_EQ(a->GetRow(), 0);
    EXPECT_EQ(b->GetRow(), 0);
    EXPECT_EQ(tool.GetPickState(), 0);
    EXPECT_EQ(tool.GetFirstWork(), nullptr);
}

struct SecondPickCase
{
    const char *name;
    bool milestone;   // the second pick is the milestone, else the first work again
    bool swallowed;   // a question was asked and answered No
};

TEST_F(SwapTool, NothingIsSwappedWithoutTwoWorksOfOneKindAndAYes)
{
    const SecondPickCase cases[] = {
        {"SameWorkTwice", false, false},
        {"MilestoneAgainstAWork", true, false},
    };
    for (const SecondPickCase &s : cases) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(DoubleClick(doc(), *c), TToolResult::Unchanged);
        EXPECT_EQ(DoubleClick(doc(), s.milestone ? *m : *c), TToolResult::Unchanged);
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(c->GetWorkName(), QStringLiteral("C"));
        EXPECT_EQ(m->GetWorkName(), QStringLiteral("M"));
        // The tool starts over.
        EXPECT_EQ(tool.GetPickState(), 0);
    }
    messages.answerWith(notify::Answer::No);
    DoubleClick(doc(), *a);
    EXPECT_EQ(DoubleClick(doc(), *c), TToolResult::Unchanged);
    EXPECT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(a->GetWorkName(), QStringLiteral("A"));
    EXPECT_EQ(c->GetWorkName(), QStringLiteral("C"));
    EXPECT_DOUBLE_EQ(a->GetDuration(), 5.0);
    // The next double click is a new first pick.
    DoubleClick(doc(), *b);
    EXPECT_EQ(tool.GetPickState(), 1);
    EXPECT_EQ(tool.GetFirstWork(), b);
}

TEST_F(SwapTool, WorksOfDifferentDocumentsAreNotSwapped)
{
    const std::unique_ptr<Tpertgra> other = Snapshot();
    other->Refresh();
    ASSERT_TRUE(other->WaitForGeometryPass());
    Tedge *otherB = other->GetWorkAtPoint(PointOn(doc(), *b));
    ASSERT_NE(otherB, nullptr);
    DoubleClick(doc(), *a);
    EXPECT_EQ(DoubleClick(*other, *otherB), TToolResult::Unchanged);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(a->GetWorkName(), QStringLiteral("A"));
    EXPECT_EQ(otherB->GetWorkName(), QStringLiteral("B"));
}

// Between the two double clicks the first pick may go: the window's document is
// replaced by an undo step, or a popup command deletes the work.
TEST_F(SwapTool, AFirstPickThatWentIsNotUsedAndTheToolStartsOver)
{
    auto before = Snapshot();
    before->Refresh();
    ASSERT_TRUE(before->WaitForGeometryPass());
    DoubleClick(*before, *before->GetWorkAtPoint(PointOn(doc(), *a)));
    // The undo step frees the document of the first pick.
    before.reset();
    EXPECT_EQ(DoubleClick(doc(), *b), TToolResult::Unchanged);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(tool.GetPickState(), 0);

    DoubleClick(doc(), *c);
    doc().DeleteWork(c);
    doc().Refresh();
    ASSERT_TRUE(doc().WaitForGeometryPass());
    EXPECT_EQ(DoubleClick(doc(), *b), TToolResult::Unchanged);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(b->GetWorkName(), QStringLiteral("B"));
}

TEST_F(SwapTool, TheFirstDoubleClickWaitsEvenWithoutAWorkAndPressesAreIgnoredWhileItWaits)
{
    const TPosition2D empty(MiddlePart(*a).x, RowY(6));
    ASSERT_EQ(doc().GetWorkAtPoint(empty), nullptr);
    tool.OnMouseMove(&doc(), 0, empty, mode);
    EXPECT_EQ(tool.OnDblClick(&doc(), mode), TToolResult::Unchanged);
    EXPECT_EQ(tool.GetPickState(), 1);
    EXPECT_EQ(tool.OnMouseDown(&doc(), Left, empty, mode), TToolResult::Unchanged);
    EXPECT_EQ(tool.GetClickCount(), 0);
    // No first work: the second double click only starts over.
    EXPECT_EQ(DoubleClick(doc(), *a), TToolResult::Unchanged);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(tool.GetPickState(), 0);
    tool.Reset();
    EXPECT_EQ(tool.GetFirstWork(), nullptr);
}

} // namespace
