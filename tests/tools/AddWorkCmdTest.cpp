/*
 * Drives the add-work tool through hover, press, move, release and double-click calls over the
 * sample network and checks what comes out: a request to the work-properties dialog, a drag handed
 * to the selection edits, a warning, or drawing on a recording canvas. The fixture's recorders
 * stand in for the dialog and the drag edit, so a gesture can be judged by what was recorded. The
 * tool keeps state from one call to the next, which is why the helpers send events in the order a
 * pointer would. A few tests do without the fixture, for an empty plan and for the tool registry.
 */
#include "SampleDocument.h"

#include "network/Edge.h"
#include "network/Vertex.h"
#include "platform/RecordingCanvas.h"
#include "support/NotifyRecorder.h"
#include "tools/AddWorkCmd.h"
#include "tools/SelectionEdits.h"
#include "tools/SetpertCommand.h"
#include "tools/ToolDialogs.h"
#include "tools/ToolRegistry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace {

// State flags as the mouse handlers take them; they are combined with |, and a state of 0 means
// that no button is held.
constexpr std::int32_t Left = TPCStateCmd::LeftButton;
constexpr std::int32_t Ctrl = TPCStateCmd::Ctrl;

// Records what the tool hands the work-properties dialog and answers as told.
class RecordingDialogs : public TToolDialogs
{
public:
    // The result carries the chosen answer but a null work, so even an Ok leaves the document with
    // the works it had.
    TWorkDialogResult EditWorkProperties(const TWorkDialogRequest &request) override
    {
        requests.push_back(request);
        return {answer, nullptr};
    }

    std::vector<TWorkDialogRequest> requests;
    notify::Answer answer = notify::Answer::Ok;
};

// Records the drags the tool hands on; the selection is the document's.
class RecordingDrags : public TSelectionEdits
{
public:
    void SelectWorksInRect(Tpertgra &, const TPosition2D &, const TPosition2D &) override { }
    // Answers true without touching the document, so the same work can be dragged again from the
    // same place within a test.
    bool ApplyDrag(Tpertgra &, Tedge *work, const TPosition2D &start, const TPosition2D &end) override
    {
        drags.push_back({work, start, end});
        return true;
    }
    std::vector<Tedge *> GetSelectedWorks(const Tpertgra &document) override { return document.GetNetworkSelection(); }

    struct Drag
    {
        Tedge *work;
        TPosition2D start;
        TPosition2D end;
    };
    std::vector<Drag> drags;
};

// The sample in the time-scaled network (row lines every 50 from the top origin),
// the add tool over it with recorded dialogs and drags.
class AddWorkTool : public SampleDocument
{
protected:
    void SetUp() override
    {
        Load(5);
        tool.SetDialogs(dialogs);
        tool.SetSelectionEdits(drags);
        ASSERT_EQ(doc.GetRowHeight(), 50.0);
    }

    // A missing number is reported as a test failure and gives null. At() dereferences the result
    // straight away, so pass it only numbers that the sample contains.
    Tvertex *Node(int number) const
    {
        for (const auto &node : doc.GetVertices())
            if (node->number == number)
                return node.get();
        ADD_FAILURE() << "no node " << number;
        return nullptr;
    }
    TPosition2D At(int number) const { return Node(number)->GetPosition(); }

    Tedge *Work(const QString &name) const
    {
        std::vector<Tedge *> works;
        doc.CollectAllEdges(works);
        for (Tedge *work : works)
            if (work->GetWorkName() == name)
                return work;
        ADD_FAILURE() << "no work " << name.toStdString();
        return nullptr;
    }

    double RowY(int row) const { return doc.GetTopOrigin() + row * doc.GetRowHeight(); }
    // Half-way between two row lines nothing can be hit.
    double Between(int row) const { return RowY(row) + doc.GetRowHeight() / 2.0; }

    // A point where the work and no node is hit.
    std::optional<TPosition2D> OnlyWork(const Tedge &work) const
    {
        // Searches a square of 61 by 61 points around the start node, one unit apart, from its top
        // left corner row by row. The first point that hits this work and no node wins; the result
        // is empty when there is none.
        const TPosition2D node = work.GetStartVertex()->GetPosition();
        for (double dy = -30.0; dy <= 30.0; dy += 1.0)
            for (double dx = -30.0; dx <= 30.0; dx += 1.0) {
                const TPosition2D p(node.x + dx, node.y + dy);
                if (doc.GetWorkAtPoint(p) == &work && !doc.FindVertexAtPoint(p))
                    return p;
            }
        return std::nullopt;
    }

    // A move with no button held. It settles what lies under the pointer, which is the hit mode
    // that some tests read before they press.
    TToolResult Hover(TPosition2D point) { return tool.OnMouseMove(&doc, 0, point, mode); }
    TToolResult Press(TPosition2D point, std::int32_t state = Left)
    {
        return tool.OnMouseDown(&doc, state, point, mode);
    }
    TToolResult Move(TPosition2D point, std::int32_t state = Left)
    {
        return tool.OnMouseMove(&doc, state, point, mode);
    }
    TToolResult Release(TPosition2D point, std::int32_t state = Left)
    {
        return tool.OnMouseUp(&doc, state, point, mode);
    }
    // Hover, press, move to `to` and release at `releasedAt`.
    TToolResult Drag(TPosition2D from, TPosition2D to, TPosition2D releasedAt)
    {
        // Only the result of the release is returned. The release point is separate from the last
        // move so that a test can tell which of the two the tool goes by.
        Hover(from);
        Press(from);
        Move(to);
        return Release(releasedAt);
    }
    // As the platform sends a double click: a click, the double click, its release.
    TToolResult DoubleClick(TPosition2D at)
    {
        Hover(at);
        Press(at);
        EXPECT_EQ(Release(at), TToolResult::Unchanged);
        // OnDblClick takes no point, so the position has to come from the events sent before it.
        // Both releases must report Unchanged, which leaves the double click as the only step here
        // that may report a change.
        const TToolResult result = tool.OnDblClick(&doc, mode);
        Press(at);
        EXPECT_EQ(Release(at), TToolResult::Unchanged);
        return result;
    }

    // The recorders are declared before the tool, so the tool is destroyed first and does not
    // outlive the objects it was given in SetUp.
    NotifyRecorder messages;
    RecordingDialogs dialogs;
    RecordingDrags drags;
    TAddWorkCmd tool;
};

} // namespace

TEST_F(AddWorkTool, DragsOpenTheDialogOnlyForAWorkThatFitsTheNetwork)
{
    struct Case
    {
        const char *what;
        TPosition2D from;
        TPosition2D to;
        // Empty means that the button is released at `to`.
        std::optional<TPosition2D> releasedAt;
        bool opens;
        bool loop;
    };
    const TPosition2D node6 = At(6);
    // The whole part of the node's x puts both cases next to the limit on whole coordinates: for a
    // node at 412.6 the drags would end at 420, which is refused, and at 421, which opens the
    // dialog.
    const double x6 = std::trunc(node6.x);
    // The last two cases show that the last move decides, not the release: moved to 309 and
    // released back at 300 still opens the dialog, while moved to 305 and released at 500 does
    // not. Direction matters as well: leftwards from a node into empty space is refused, but
    // leftwards from empty space onto a node is accepted.
    const Case cases[] = {
        {"onto a node that precedes it", At(3), At(1), {}, false, true},
        {"onto a node that follows it", At(1), At(3), {}, true, false},
        {"onto itself", At(5), At(5), {}, false, false},
        {"8 to the right", node6, {x6 + 8.0, node6.y}, {}, false, false},
        {"9 to the right", node6, {x6 + 9.0, node6.y}, {}, true, false},
        {"from a node leftwards into empty space", node6, {230.0, Between(1)}, {}, false, false},
        {"from empty space leftwards onto a node", {300.0, Between(1)}, node6, {}, true, false},
        {"8 across empty space", {300.0, Between(1)}, {308.0, Between(1)}, {}, false, false},
        {"9 across empty space", {300.0, Between(1)}, {309.0, Between(1)}, {}, true, false},
        {"released far from the last move", {300.0, Between(1)}, {309.0, Between(1)},
            TPosition2D(300.0, Between(1)), true, false},
        {"moved short, released far", {300.0, Between(1)}, {305.0, Between(1)},
            TPosition2D(500.0, Between(1)), false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.requests.clear();
        // Messages pile up over the whole table, unlike the requests cleared above, so each case
        // is measured against the count before its drag.
        const std::size_t messagesBefore = messages.messages().size();
        const int works = doc.GetWorkCount();
        EXPECT_EQ(
            Drag(c.from, c.to, c.releasedAt.value_or(c.to)), c.opens ? TToolResult::Changed : TToolResult::Unchanged);
        EXPECT_TRUE(tool.IsIdle());
        // Holds for the accepted drags too, because the recorded dialog returns no work to add.
        EXPECT_EQ(doc.GetWorkCount(), works);
        // Fatal, because the first request is read below and would not exist if the dialog had
        // stayed closed.
        ASSERT_EQ(dialogs.requests.size(), c.opens ? 1u : 0u);
        if (c.opens) {
            const TWorkDialogRequest &request = dialogs.requests[0];
            EXPECT_EQ(request.mode, 1);
            EXPECT_EQ(request.document, &doc);
            EXPECT_EQ(request.windowDocument, &doc);
            EXPECT_EQ(request.work, nullptr);
            EXPECT_EQ(request.node, nullptr);
            // The end is the last point moved to, not the release point: in the case released at
            // 300 the request still ends at 309.
            EXPECT_TRUE(request.end.IsSamePoint(c.to));
        }
        ASSERT_EQ(messages.messages().size(), messagesBefore + (c.loop ? 1 : 0));
        if (c.loop) {
            EXPECT_EQ(messages.last().text, QStringLiteral("网络图不能有回路！"));
            EXPECT_EQ(messages.last().caption, QStringLiteral("警告"));
            EXPECT_EQ(messages.last().icon, notify::Icon::Warning);
            EXPECT_EQ(messages.last().buttons, notify::Buttons::Ok);
        }
    }
    EXPECT_TRUE(drags.drags.empty());
}

TEST_F(AddWorkTool, TheDialogGetsTheStartSnappedToTheNodeAndTheFirstPointOverTheTarget)
{
    // All three points lie a few units off their node's centre, so a snapped point can be told
    // from one passed on as it was.
    const TPosition2D from = At(1) + TPosition2D(3.0, 2.0);
    const TPosition2D first = At(3) + TPosition2D(-5.0, 4.0);
    const TPosition2D last = At(3) + TPosition2D(2.0, 1.0);
    Hover(from);
    Press(from);
    // The pointer crosses empty space first, so the next move is the one that enters the target
    // node.
    Move(TPosition2D(100.0, Between(0)));
    Move(first);
    Move(last);
    // The second move within the same node does not replace the reference; it stays where the
    // pointer came in.
    EXPECT_TRUE(tool.GetRouteReference().IsSamePoint(first));
    EXPECT_EQ(Release(last), TToolResult::Changed);
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_TRUE(dialogs.requests[0].start.IsSamePoint(At(1)));
    EXPECT_TRUE(dialogs.requests[0].middle.IsSamePoint(first));
    // Unlike the start, the end is not snapped to its node.
    EXPECT_TRUE(dialogs.requests[0].end.IsSamePoint(last));

    // Off the nodes the reference is forgotten.
    Move(TPosition2D(100.0, Between(0)), 0);
    EXPECT_TRUE(tool.GetRouteReference().IsSamePoint(TPosition2D()));
}

// The dialog still opens for both gestures, as the request count growing to 1 and then 2 shows,
// but the Cancel makes each of them report Unchanged.
TEST_F(AddWorkTool, ACancelledDialogChangesNothing)
{
    dialogs.answer = notify::Answer::Cancel;
    EXPECT_EQ(Drag(At(1), At(3), At(3)), TToolResult::Unchanged);
    EXPECT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(DoubleClick(At(9)), TToolResult::Unchanged);
    EXPECT_EQ(dialogs.requests.size(), 2u);
}

TEST_F(AddWorkTool, ADragFromAnArrowEndGoesToTheDragEditAndAClickThereToNothing)
{
    Tedge *second = Work(QStringLiteral("二层主体结构"));
    // Two units below the row line, so the check on the recorded start can show that the point was
    // moved onto the line.
    const TPosition2D lastThird(550.0, RowY(0) + 2.0);
    ASSERT_EQ(doc.GetWorkAtPoint(lastThird), second);
    Hover(lastThird);
    ASSERT_EQ(tool.GetHitMode(), THitMode::LinkEnd);
    // Pressed and released without a move in between: no drag may be recorded, although the hit
    // mode is already LinkEnd.
    Press(lastThird);
    EXPECT_EQ(Release(lastThird), TToolResult::Unchanged);
    EXPECT_TRUE(drags.drags.empty());

    const TPosition2D target(600.0, RowY(1));
    EXPECT_EQ(Drag(lastThird, target, target), TToolResult::Changed);
    ASSERT_EQ(drags.drags.size(), 1u);
    EXPECT_EQ(drags.drags[0].work, second);
    // The start has y = RowY(0) and not RowY(0) + 2, while the end is handed on just as it was
    // given.
    EXPECT_TRUE(drags.drags[0].start.IsSamePoint(TPosition2D(550.0, RowY(0))));
    EXPECT_TRUE(drags.drags[0].end.IsSamePoint(target));
    EXPECT_TRUE(dialogs.requests.empty());
}

TEST_F(AddWorkTool, ADragFromAnArrowMiddleMovesTheWork)
{
    Tedge *second = Work(QStringLiteral("二层主体结构"));
    const TPosition2D middle(500.0, RowY(0));
    // This extra hover is only there to read the hit mode; Drag hovers over the point again by
    // itself.
    Hover(middle);
    ASSERT_EQ(tool.GetHitMode(), THitMode::MoveWork);
    EXPECT_EQ(Drag(middle, TPosition2D(500.0, RowY(2)), TPosition2D(500.0, RowY(2))), TToolResult::Changed);
    ASSERT_EQ(drags.drags.size(), 1u);
    EXPECT_EQ(drags.drags[0].work, second);
    EXPECT_TRUE(dialogs.requests.empty());
}

TEST_F(AddWorkTool, DoubleClicksOpenTheAddModeOfWhatLiesUnderThem)
{
    Tedge *second = Work(QStringLiteral("二层主体结构"));
    // The last milestone, whose box no other work crosses.
    Tedge *milestone = Work(QStringLiteral("竣工"));
    const std::optional<TPosition2D> onMilestone = OnlyWork(*milestone);
    ASSERT_TRUE(onMilestone.has_value());
    // On a work, a milestone too, the point moves onto its row line.
    const auto onRow = [this](TPosition2D at, const Tedge *work) { return TPosition2D(at.x, work->GetRowY(doc)); };
    const TPosition2D last(550.0, RowY(0) + 3.0);
    const TPosition2D first(450.0, RowY(0) - 3.0);
    const TPosition2D middle(500.0, RowY(0) + 3.0);
    const TPosition2D empty(300.0, Between(1));
    struct Case
    {
        const char *what;
        TPosition2D at;
        // Empty means that the double click must open no dialog at all.
        std::optional<int> mode;
        Tedge *work;
        Tvertex *node;
        TPosition2D handedOn;
    };
    // On the same work the x alone picks the mode: 450 gives 2, 500 gives 4 and 550 gives 3. A
    // milestone gets mode 0 and no work, just like empty space, but its point is still moved onto
    // the row line.
    const Case cases[] = {
        {"a node", At(9), 5, nullptr, Node(9), At(9)},
        {"a segment joint", At(20), std::nullopt, nullptr, nullptr, {}},
        {"the last third of a work", last, 3, second, nullptr, onRow(last, second)},
        {"the first third of a work", first, 2, second, nullptr, onRow(first, second)},
        {"the middle third of a work", middle, 4, second, nullptr, onRow(middle, second)},
        {"a milestone", *onMilestone, 0, nullptr, nullptr, onRow(*onMilestone, milestone)},
        {"empty space", empty, 0, nullptr, nullptr, empty},
    };
    // Checks the premise of the segment joint case: if node 20 had a date label, the case would be
    // testing an ordinary node.
    ASSERT_TRUE(Node(20)->HasNoDateLabel());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.requests.clear();
        EXPECT_EQ(DoubleClick(c.at), c.mode ? TToolResult::Changed : TToolResult::Unchanged);
        EXPECT_TRUE(tool.IsIdle());
        ASSERT_EQ(dialogs.requests.size(), c.mode ? 1u : 0u);
        if (!c.mode)
            continue;
        const TWorkDialogRequest &request = dialogs.requests[0];
        EXPECT_EQ(request.mode, *c.mode);
        EXPECT_EQ(request.work, c.work);
        EXPECT_EQ(request.node, c.node);
        // There is no drag, so start, middle and end are all the one point that was clicked.
        EXPECT_TRUE(request.start.IsSamePoint(c.handedOn));
        EXPECT_TRUE(request.middle.IsSamePoint(c.handedOn));
        EXPECT_TRUE(request.end.IsSamePoint(c.handedOn));
    }
    EXPECT_TRUE(drags.drags.empty());
}

TEST_F(AddWorkTool, ACtrlClickOnANodeThenAClickOnAnotherNodeAddsBetweenThem)
{
    const TPosition2D empty(300.0, Between(1));
    // Then a click on empty space: nothing.
    Hover(At(1));
    Press(At(1), Left | Ctrl);
    EXPECT_EQ(Release(At(1), Left | Ctrl), TToolResult::Unchanged);
    // The Ctrl click leaves the tool waiting for a second click, so it is not idle yet, and the
    // moves that follow are sent with no button held.
    EXPECT_EQ(tool.GetClickCount(), 1);
    Move(empty, 0);
    Press(empty);
    EXPECT_EQ(Release(empty), TToolResult::Unchanged);
    // A second click on empty space drops the pending start, so the next sequence begins afresh.
    EXPECT_TRUE(tool.IsIdle());
    EXPECT_TRUE(dialogs.requests.empty());

    // Then a click on a node: a drag between the two.
    Hover(At(1));
    Press(At(1), Left | Ctrl);
    Release(At(1), Left | Ctrl);
    Move(At(3), 0);
    Press(At(3));
    EXPECT_EQ(Release(At(3)), TToolResult::Changed);
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].mode, 1);
    EXPECT_TRUE(dialogs.requests[0].start.IsSamePoint(At(1)));
    EXPECT_TRUE(dialogs.requests[0].end.IsSamePoint(At(3)));

    // And onto a node before it: the loop is refused.
    Hover(At(3));
    Press(At(3), Left | Ctrl);
    Release(At(3), Left | Ctrl);
    Move(At(1), 0);
    Press(At(1));
    EXPECT_EQ(Release(At(1)), TToolResult::Unchanged);
    // Still the one request from the accepted pair above; the refused pair adds a warning instead.
    EXPECT_EQ(dialogs.requests.size(), 1u);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("网络图不能有回路！"));
}

TEST_F(AddWorkTool, TheDateBoxSitsAboveTheStartAtItsOwnSizeAtEveryZoom)
{
    struct Case
    {
        const char *what;
        TPosition2D start;
        double zoom;
    };
    const Case cases[] = {
        {"node on row 1", At(6), 100.0},
        {"node on row 1 at half size", At(6), 50.0},
        {"node on row 4 at double size", At(4), 200.0},
        {"empty space near the top", {300.0, 120.0}, 200.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TRecordingCanvas recorder;
        // Whatever mapping the canvas had comes back afterwards.
        recorder.setMapMode(TMapMode::Anisotropic);
        // Deliberately uneven values, so that the checks at the end of the loop would notice a
        // mapping that was reset to something else.
        recorder.setWindowExtent(QSize(100, 100));
        recorder.setViewportExtent(QSize(30, 40));
        mode.Set(&recorder, 0, c.zoom, c.zoom);
        Hover(c.start);
        Press(c.start);
        // A press alone is not enough; the box appears with the first move of the drag.
        EXPECT_FALSE(tool.IsDateBoxShown());
        const TPosition2D pointer(c.start.x + 60.0, c.start.y + 10.0);
        Move(pointer);
        EXPECT_TRUE(tool.IsDateBoxShown());
        // World units above the start: with rows of 50 this is max(100, 150) = 150. For the start
        // at (300, 120) and zoom 200 the top would be -30, so it is held at 0, the left is 600,
        // and the box is 600, 0, 850, 50.
        const double lift = std::max(100.0, 3.0 * doc.GetRowHeight());
        const int left = int(c.start.x * c.zoom / 100.0);
        const int top = int(std::max(0.0, c.start.y - lift) * c.zoom / 100.0);
        bool found = false;
        for (const TCanvasRecord &record : recorder.recordsOf(QStringLiteral("rectangle")))
            if (record.args == std::vector<int>{left, top, left + 250, top + 50}) {
                found = true;
                // The box is drawn without a transform, so its 250 by 50 stays the same at each
                // zoom while only its position is scaled.
                EXPECT_TRUE(record.transform.isIdentity());
            }
        EXPECT_TRUE(found);
        bool days = false;
        const QString expectedDays = QString::number(doc.GetDaysBetweenX(c.start, pointer));
        // The day count between start and pointer has to stand in the lower half of the box, more
        // than 25 below its top.
        for (const TCanvasRecord &record : recorder.recordsOf(QStringLiteral("textRect")))
            days = days || (record.text == expectedDays && record.args[1] > top + 25);
        EXPECT_TRUE(days);
        EXPECT_EQ(recorder.mapMode(), TMapMode::Anisotropic);
        EXPECT_EQ(recorder.viewportExtent(), QSize(30, 40));
        // The drag is never released, so the tool is reset before the next case hovers and
        // presses.
        tool.Reset();
    }
}

TEST_F(AddWorkTool, OnlyADragOfANewWorkShowsTheDateBox)
{
    TRecordingCanvas recorder;
    mode.Set(&recorder, 0, 100.0, 100.0);
    // The middle third of a work, where a drag moves that work instead of adding a new one.
    const TPosition2D middle(500.0, RowY(0));
    Hover(middle);
    Press(middle);
    Move(TPosition2D(500.0, RowY(2)));
    EXPECT_FALSE(tool.IsDateBoxShown());
}

TEST(AddWorkToolEmptyPlan, HoveringDrawsTheHintMeasuredInTheCanvasFont)
{
    Tpertgra empty;
    TRecordingCanvas recorder;
    TPlatformFont small;
    small.setName(QStringLiteral("宋体"));
    small.setSize(9);
    recorder.setFont(small);
    // Measured before the tool draws and in the canvas's own font of size 9, although the hint
    // itself is expected at size 18 below.
    const QSize extent = recorder.textExtent(TAddWorkCmd::EmptyPlanHint);
    TPertDrawMode mode;
    mode.Set(&recorder, 0, 100.0, 100.0);
    TAddWorkCmd tool;
    tool.OnMouseMove(&empty, 0, TPosition2D(400.0, 300.0), mode);

    const auto boxes = recorder.recordsOf(QStringLiteral("roundRect"));
    ASSERT_EQ(boxes.size(), 1u);
    // The text starts at (50, 50) and the box leaves 5 around the measured extent: an extent of
    // 200 by 12 gives 45, 45, 255, 67.
    EXPECT_EQ(boxes[0].args, (std::vector<int>{45, 45, extent.width() + 55, extent.height() + 55, 15, 15}));
    EXPECT_EQ(boxes[0].brush.color, 0xFFF8F0);
    EXPECT_EQ(boxes[0].pen.style, 5);
    EXPECT_EQ(boxes[0].pen.mode, TPenMode::Copy);
    const auto texts = recorder.recordsOf(QStringLiteral("textOut"));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, QStringLiteral("按下鼠标左键拖拉(或双击)即可添加工作"));
    EXPECT_EQ(texts[0].args, (std::vector<int>{50, 50}));
    EXPECT_EQ(texts[0].font.name(), QStringLiteral("宋体"));
    EXPECT_EQ(texts[0].font.size(), 18);
    EXPECT_EQ(texts[0].textColor, 0xFF0000);
}

TEST(AddWorkToolEmptyPlan, ADoubleClickAnywhereOpensTheDialogInModeZero)
{
    Tpertgra empty;
    RecordingDialogs dialogs;
    TAddWorkCmd tool;
    tool.SetDialogs(dialogs);
    // No canvas is set here; the test looks only at the request, and the click sent first gives
    // the tool the position.
    TPertDrawMode mode;
    const TPosition2D at(400.0, 300.0);
    tool.OnMouseMove(&empty, 0, at, mode);
    tool.OnMouseDown(&empty, Left, at, mode);
    tool.OnMouseUp(&empty, Left, at, mode);
    EXPECT_EQ(tool.OnDblClick(&empty, mode), TToolResult::Changed);
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].mode, 0);
    EXPECT_TRUE(dialogs.requests[0].end.IsSamePoint(at));
}

// The rounded box stands for the hint: the empty plan draws exactly one on the same kind of hover.
TEST_F(AddWorkTool, AFilledPlanShowsNoHint)
{
    TRecordingCanvas recorder;
    mode.Set(&recorder, 0, 100.0, 100.0);
    Hover(TPosition2D(300.0, Between(1)));
    EXPECT_TRUE(recorder.recordsOf(QStringLiteral("roundRect")).empty());
}

TEST(AddWorkToolRegistry, TheAddButtonOfTheNetworkViewsMakesTheAddTool)
{
    Tpertgra document;
    // Numbers as a project file stores the view; ViewModeFromFile turns them into the mode that
    // the tool is chosen by.
    for (int view : {1, 2, 5}) {
        SCOPED_TRACE(view);
        document.SetViewMode(ViewModeFromFile(view));
        std::unique_ptr<CPertCommand> tool = TSetpertCommand().CreateButtonTool(QStringLiteral("addbut"), &document);
        // Also stops the test when no tool was made, since a cast of null stays null, and so
        // guards the GetId call below.
        ASSERT_NE(dynamic_cast<TAddWorkCmd *>(tool.get()), nullptr);
        EXPECT_EQ(tool->GetId(), 23);
    }
}
