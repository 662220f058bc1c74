/*
 * Drives the add, delete and edit tools of the box view with made-up mouse events on a sample
 * project, then checks the links, the works and the dialog requests that result. SingleCodeTools
 * loads view 4 before each test and turns boxes into screen points; Drag and DoubleClick feed a
 * tool the event sequences of those gestures. BoxDialogs records what a tool asks for and returns
 * the answer preset by the test, so nothing is shown. A test that expects a dialog has to call
 * SetDialogs on its tool first, and questions are answered from a NotifyRecorder's queue, which is
 * filled before the drag.
 */
#include "tools/SampleDocument.h"

#include "foundation/LcDrawConvert.h"
#include "model/Workdata.h"
#include "network/AovPert.h"
#include "network/Edge.h"
#include "support/NotifyRecorder.h"
#include "tools/AovPertTools.h"
#include "tools/EditCmd.h"
#include "tools/RecordingToolDialogs.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

constexpr std::int32_t Left = TPCStateCmd::LeftButton;

// Dialogs that record the delete requests too, and whose work dialog adds a work at
// the start point on OK, as the real one does in this view.
class BoxDialogs : public RecordingToolDialogs
{
public:
    // Extends the base class's result rather than replacing it. A work is added only for Ok, mode
    // 1 and a given document; on Cancel, or with the edit tool's mode 7, addedWork stays as the
    // base call left it.
    TWorkDialogResult EditWorkProperties(const TWorkDialogRequest &request) override
    {
        TWorkDialogResult result = RecordingToolDialogs::EditWorkProperties(request);
        if (result.answer == notify::Answer::Ok && request.mode == 1 && request.document) {
            Tworkdata record;
            record.SetName(QStringLiteral("新工作"));
            record.SetDuration(2.0);
            std::uint8_t flag = 0;
            TEditCmd order;
            result.addedWork = request.document->AddWorkAtGanttRow(request.start, record, flag, order);
            // The caller goes on with the document as soon as this returns, so the geometry pass
            // is waited for here and positions already take in the new work.
            request.document->Refresh();
            request.document->WaitForGeometryPass();
        }
        return result;
    }

    // Answers without deleting, even on Ok. A test can therefore go on using the box and its work
    // after the double click.
    notify::Answer DeleteWork(const TDeleteDialogRequest &request) override
    {
        deleteRequests.push_back(request);
        return answer;
    }

    std::vector<TDeleteDialogRequest> deleteRequests;
};

// The sample project in the single-code view.
class SingleCodeTools : public SampleDocument
{
protected:
    void SetUp() override
    {
        Load(4);
        // With more than four boxes, front() and back() are two different boxes, and Unlinked has
        // pairs to try.
        ASSERT_GT(doc.GetAovPert().GetBoxes().size(), 4u);
    }

    // Box and work are matched through the work data they share. The result can be null, which
    // Unlinked checks before it uses the work.
    Tedge *WorkOf(const TAovVertex &box) const { return doc.FindEdgeByWorkData(box.GetWork()); }

    TPosition2D Centre(const TAovVertex &box) const
    {
        double x = 0.0;
        double y = 0.0;
        box.GetCenter(x, y);
        // Box centres are in millimetres while mouse events carry screen pixels, so both
        // coordinates are converted.
        return TPosition2D(MmToScreenPixels(x), MmToScreenPixels(y));
    }
    TPosition2D CentreOf(const Tedge *work) const
    {
        // The vertex is dereferenced unchecked: the work must have a box. Works from Unlinked
        // qualify, since they were found through one.
        return Centre(*TAovPert::FindVertexOfWork(doc.GetAovPert().GetBoxes(), work->GetWorkData()));
    }

    // Two real works with boxes and no relation either way.
    std::optional<std::pair<Tedge *, Tedge *>> Unlinked() const
    {
        // Tries ordered pairs of boxes and returns the first match. The pairs include a box with
        // itself, hence a != b. Both directions of Precedes are tested because a relation that
        // already exists would make the drag tests prove nothing.
        const auto &boxes = doc.GetAovPert().GetBoxes();
        for (const auto &first : boxes)
            for (const auto &second : boxes) {
                Tedge *a = WorkOf(*first);
                Tedge *b = WorkOf(*second);
                if (a && b && a != b && a->IsPlainKind() && b->IsPlainKind() && !a->Precedes(*b) && !b->Precedes(*a))
                    return std::pair {a, b};
            }
        return std::nullopt;
    }

    // Right of every box.
    TPosition2D EmptySpace() const
    {
        double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
        doc.GetAovPert().GetExtent(left, top, right, bottom);
        // Sixty pixels past the right edge of the extent there is no box at any height; the 30
        // pixels on y just keep the point near the top of the drawing.
        return TPosition2D(MmToScreenPixels(right) + 60.0, MmToScreenPixels(top) + 30.0);
    }

    // The first move has no button down, like a pointer arriving before the press. One step
    // halfway follows, for example x = 130 between 100 and 160, then the end point. When from
    // equals to, all the points coincide and the gesture is a plain click.
    TToolResult Drag(CPertCommand &tool, const TPosition2D &from, const TPosition2D &to)
    {
        tool.OnMouseMove(&doc, 0, from, mode);
        tool.OnMouseDown(&doc, Left, from, mode);
        tool.OnMouseMove(&doc, Left, TPosition2D((from.x + to.x) / 2.0, (from.y + to.y) / 2.0), mode);
        tool.OnMouseMove(&doc, Left, to, mode);
        return tool.OnMouseUp(&doc, Left, to, mode);
    }

    TToolResult DoubleClick(CPertCommand &tool, const TPosition2D &at)
    {
        tool.OnMouseMove(&doc, 0, at, mode);
        tool.OnMouseDown(&doc, Left, at, mode);
        tool.OnMouseUp(&doc, Left, at, mode);
        tool.OnMouseDown(&doc, Left, at, mode);
        // The double click comes while the second press is still held, so one more release
        // follows. That release has to do nothing and leave the click count at 0, otherwise the
        // count would carry over into the tool's next gesture.
        const TToolResult result = tool.OnDblClick(&doc, mode);
        EXPECT_EQ(tool.OnMouseUp(&doc, Left, at, mode), TToolResult::Unchanged);
        EXPECT_EQ(tool.GetClickCount(), 0);
        return result;
    }

    std::vector<Tedge *> AllWorks() const
    {
        std::vector<Tedge *> works;
        doc.CollectAllEdges(works);
        return works;
    }

    NotifyRecorder messages;
    BoxDialogs dialogs;
};

} // namespace

TEST_F(SingleCodeTools, ADragFromBoxToBoxLinksAndTheWayBackIsRefused)
{
    const auto pair = Unlinked();
    ASSERT_TRUE(pair.has_value());
    auto [a, b] = *pair;
    // Linking can raise questions about start times; the answers are queued ahead of both drags.
    for (int i = 0; i < 4; ++i)
        messages.answerWith(notify::Answer::Yes);
    TAddAovWorkCmd tool;
    tool.SetDialogs(dialogs);
    EXPECT_EQ(Drag(tool, CentreOf(a), CentreOf(b)), TToolResult::Changed);
    EXPECT_TRUE(a->Precedes(*b));
    // The new link may move boxes. CentreOf reads their positions again for the way back, so the
    // geometry has to be finished first.
    doc.Refresh();
    ASSERT_TRUE(doc.WaitForGeometryPass());

    // The first drag may have left messages of its own, so the refusal is counted from here.
    const std::size_t asked = messages.messages().size();
    // The refused drag still reports Changed. What shows the refusal is the one extra message and
    // the relation that is missing from b to a.
    EXPECT_EQ(Drag(tool, CentreOf(b), CentreOf(a)), TToolResult::Changed);
    ASSERT_EQ(messages.messages().size(), asked + 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("逻辑关系已存在！"));
    EXPECT_FALSE(b->Precedes(*a));
    EXPECT_TRUE(dialogs.workRequests.empty());
}

TEST_F(SingleCodeTools, TheAddToolsDragsOnAndOffTheBoxes)
{
    const auto pair = Unlinked();
    ASSERT_TRUE(pair.has_value());
    Tedge *a = pair->first;
    Tedge *b = pair->second;
    const TPosition2D inA = CentreOf(a);
    const TPosition2D empty = EmptySpace();
    // "dialogs" is the number of work dialogs expected and "added" whether the number of works
    // grows. "linkedAfterA" is read only in cases that add a work and start on one.
    struct Case
    {
        const char *what;
        TPosition2D from;
        TPosition2D to;
        notify::Answer answer;
        TToolResult result;
        std::size_t dialogs;
        bool added;
        bool linkedAfterA;
    };
    // The points are worked out once, from the project as SetUp loaded it. A short drag of 3 by 2
    // pixels inside a box reports Changed without a dialog, whereas press and release on the same
    // point report Unchanged.
    const Case cases[] = {
        {"inside one box", inA, TPosition2D(inA.x + 3.0, inA.y + 2.0), notify::Answer::Ok, TToolResult::Changed, 0,
            false, false},
        {"box to empty space, OK", inA, empty, notify::Answer::Ok, TToolResult::Changed, 1, true, true},
        {"box to empty space, Cancel", inA, empty, notify::Answer::Cancel, TToolResult::Unchanged, 1, false, false},
        {"empty space to a box, OK", empty, CentreOf(b), notify::Answer::Ok, TToolResult::Changed, 1, true, false},
        {"a click", inA, inA, notify::Answer::Ok, TToolResult::Unchanged, 0, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Two of the cases add a work, so each case starts from a freshly loaded project.
        Load(4);
        // Start times may change for the link.
        NotifyRecorder answers;
        answers.answerWith(notify::Answer::Yes);
        dialogs.workRequests.clear();
        dialogs.answer = c.answer;
        const std::size_t works = AllWorks().size();
        TAddAovWorkCmd tool;
        tool.SetDialogs(dialogs);
        // Looked up after the reload and before the drag: a and b belong to the project loaded
        // earlier. Either result is null when its point lies in empty space.
        Tedge *from = doc.GetWorkAtPoint(c.from);
        Tedge *to = doc.GetWorkAtPoint(c.to);
        EXPECT_EQ(Drag(tool, c.from, c.to), c.result);
        ASSERT_EQ(dialogs.workRequests.size(), c.dialogs);
        if (c.dialogs) {
            EXPECT_EQ(dialogs.workRequests[0].mode, 1);
            EXPECT_EQ(dialogs.workRequests[0].work, nullptr);
            EXPECT_EQ(dialogs.workRequests[0].node, nullptr);
            EXPECT_TRUE(dialogs.workRequests[0].start.IsSamePoint(c.from));
            EXPECT_TRUE(dialogs.workRequests[0].end.IsSamePoint(c.to));
        }
        const std::vector<Tedge *> after = AllWorks();
        // Checks only that the number grew, not by how much; the new work is then found by the
        // name BoxDialogs gave it.
        ASSERT_EQ(after.size() > works, c.added);
        if (!c.added)
            continue;
        Tedge *added = nullptr;
        for (Tedge *work : after)
            if (work->GetWorkName() == QStringLiteral("新工作"))
                added = work;
        ASSERT_NE(added, nullptr);
        if (from) {
            EXPECT_EQ(from->Precedes(*added), c.linkedAfterA);
        }
        if (to) {
            // A drag that ends on a box does not link the new work to that box.
            EXPECT_FALSE(added->Precedes(*to));
        }
    }
}

TEST_F(SingleCodeTools, TheDeleteToolsDoubleClickOpensTheDeleteDialogForTheBoxsWork)
{
    const TAovVertex &box = *doc.GetAovPert().GetBoxes().front();
    TDelAovPertCmd tool;
    tool.SetDialogs(dialogs);
    dialogs.answer = notify::Answer::Ok;
    EXPECT_EQ(DoubleClick(tool, Centre(box)), TToolResult::Changed);
    ASSERT_EQ(dialogs.deleteRequests.size(), 1u);
    EXPECT_EQ(dialogs.deleteRequests[0].work, WorkOf(box));
    EXPECT_EQ(dialogs.deleteRequests[0].document, &doc);
    // The dialog opens with the work itself ticked, not its links to predecessors.
    EXPECT_TRUE(dialogs.deleteRequests[0].choice.work);
    EXPECT_FALSE(dialogs.deleteRequests[0].choice.predecessors);
    EXPECT_EQ(DoubleClick(tool, EmptySpace()), TToolResult::Unchanged);
    EXPECT_EQ(dialogs.deleteRequests.size(), 1u);
}

TEST_F(SingleCodeTools, TheEditToolsDoubleClickEditsTheBoxsWork)
{
    const TAovVertex &box = *doc.GetAovPert().GetBoxes().back();
    TEditAovPertCmd tool;
    tool.SetDialogs(dialogs);
    dialogs.answer = notify::Answer::Ok;
    EXPECT_EQ(DoubleClick(tool, Centre(box)), TToolResult::Changed);
    ASSERT_EQ(dialogs.workRequests.size(), 1u);
    EXPECT_EQ(dialogs.workRequests[0].mode, 7);
    EXPECT_EQ(dialogs.workRequests[0].work, WorkOf(box));
    EXPECT_EQ(dialogs.workRequests[0].document, &doc);
    dialogs.answer = notify::Answer::Cancel;
    EXPECT_EQ(DoubleClick(tool, Centre(box)), TToolResult::Unchanged);
    EXPECT_EQ(DoubleClick(tool, EmptySpace()), TToolResult::Unchanged);
    // Three double clicks, two requests: Ok and Cancel each opened the dialog, the one in empty
    // space did not.
    EXPECT_EQ(dialogs.workRequests.size(), 2u);
}

TEST_F(SingleCodeTools, DeleteAndEditClicksSelectNothingAndACtrlClickWaitsForASecond)
{
    TDelAovPertCmd deleting;
    TEditAovPertCmd editing;
    const TPosition2D first = Centre(*doc.GetAovPert().GetBoxes().front());
    const TPosition2D last = Centre(*doc.GetAovPert().GetBoxes().back());
    // Both tools run on the same document, so a selection left by the first would show up in the
    // second one's checks.
    for (CPertCommand *tool : std::initializer_list<CPertCommand *> {&deleting, &editing}) {
        SCOPED_TRACE(tool->GetId());
        // A band over every box.
        EXPECT_EQ(tool->OnMouseDown(&doc, Left, TPosition2D(0.0, 0.0), mode), TToolResult::Unchanged);
        tool->OnMouseMove(&doc, Left, EmptySpace() + TPosition2D(0.0, 900.0), mode);
        EXPECT_EQ(tool->OnMouseUp(&doc, Left, EmptySpace(), mode), TToolResult::Unchanged);
        EXPECT_TRUE(doc.GetSelectedWorks().empty());
        EXPECT_EQ(tool->GetClickCount(), 0);

        const std::int32_t ctrl = Left | TPCStateCmd::Ctrl;
        // Ctrl is held only at the press; the release comes without it, and the count still stays
        // at 1. The following click without Ctrl brings it back to 0.
        EXPECT_EQ(tool->OnMouseDown(&doc, ctrl, first, mode), TToolResult::Unchanged);
        EXPECT_EQ(tool->OnMouseUp(&doc, Left, first, mode), TToolResult::Unchanged);
        EXPECT_EQ(tool->GetClickCount(), 1);
        EXPECT_EQ(tool->OnMouseDown(&doc, Left, last, mode), TToolResult::Unchanged);
        EXPECT_EQ(tool->OnMouseUp(&doc, Left, last, mode), TToolResult::Unchanged);
        EXPECT_EQ(tool->GetClickCount(), 0);
        EXPECT_TRUE(doc.GetSelectedWorks().empty());
    }
}
