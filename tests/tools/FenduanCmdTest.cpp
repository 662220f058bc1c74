/*
 * Checks two mouse tools on a small laid-out network: one joins works into segments or opens the
 * split dialog, the other opens the grouping dialog. Helpers feed the tools moves, presses,
 * releases and double clicks; the tools answer with a result and through a recording dialog object
 * or a recorded message box. A test sets the answer first, acts, then compares the result, the
 * recorded calls and the document. Where a test changes works before pointing at them, it lays the
 * network out again so that the points fit.
 */
#include "LaidOutNetwork.h"
#include "RecordingToolDialogs.h"

#include "gantt/Gantt.h"
#include "model/WorkKinds.h"
#include "network/PertHeader.h"
#include "support/NotifyRecorder.h"
#include "tools/FenLeiCmd.h"
#include "tools/FenduanCmd.h"
#include "tools/ToolRegistry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr std::int32_t Left = TPCStateCmd::LeftButton;

// The split and grouping dialogs: they record what they were opened with and what
// was selected at that moment, and give the answer set for them.
class SegmentDialogs : public RecordingToolDialogs
{
public:
    notify::Answer SplitWork(const TSplitDialogRequest &request) override
    {
        splits.push_back(request);
        return answer;
    }

    notify::Answer GroupWorks(Tpertgra &document) override
    {
        groupedSelections.push_back(document.GetSelectedWorks());
        return answer;
    }

    std::vector<TSplitDialogRequest> splits;
    std::vector<std::vector<Tedge *>> groupedSelections;
};

// Row 0: a -A(4)-> b -B(6)-> c; row 2: b -E(3)-> f, touching A from another row;
// row 4: g -G(5)-> h, apart from the others.
class SegmentTools : public LaidOutNetwork
{
protected:
    void SetUp() override
    {
        // The first argument is the node's day and must agree with the durations below: A runs
        // from 0 to 4 and B from 4 to 10. The date test counts on this when it expects the middle
        // of B at day 7.
        a = Node(0, 0);
        b = Node(4, 0);
        c = Node(10, 0);
        f = Node(7, 2);
        g = Node(0, 4);
        h = Node(5, 4);
        A = Work(a, b, 4, 0, QStringLiteral("A"));
        B = Work(b, c, 6, 0, QStringLiteral("B"));
        E = Work(b, f, 3, 2, QStringLiteral("E"));
        G = Work(g, h, 5, 4, QStringLiteral("G"));
        Layout(1);
        // Both tools get the same dialog object, so a test sets one answer whichever tool it
        // drives.
        segments.SetDialogs(dialogs);
        grouping.SetDialogs(dialogs);
    }

    // Press, move over the middle and release, as the window hands a drag on.
    static TToolResult Drag(CPertCommand &tool, Tpertgra &document, TPosition2D from, TPosition2D to)
    {
        tool.OnMouseMove(&document, 0, from, {});
        tool.OnMouseDown(&document, Left, from, {});
        tool.OnMouseMove(&document, Left, TPosition2D((from.x + to.x) / 2, (from.y + to.y) / 2), {});
        tool.OnMouseMove(&document, Left, to, {});
        return tool.OnMouseUp(&document, Left, to, {});
    }

    static TToolResult Click(CPertCommand &tool, Tpertgra &document, TPosition2D at)
    {
        tool.OnMouseMove(&document, 0, at, {});
        tool.OnMouseDown(&document, Left, at, {});
        return tool.OnMouseUp(&document, Left, at, {});
    }

    // The press and release of a double click, the double click, then its second
    // press and release, in the order the window hands them on.
    static TToolResult DoubleClick(CPertCommand &tool, Tpertgra &document, TPosition2D at)
    {
        Click(tool, document, at);
        // OnDblClick is given no position, so the tool has to know the place from the click before
        // it.
        const TToolResult result = tool.OnDblClick(&document, {});
        tool.OnMouseDown(&document, Left, at, {});
        // The results of this second press and release are dropped. If they opened a dialog again,
        // the tests would see it in the number of recorded requests.
        tool.OnMouseUp(&document, Left, at, {});
        return result;
    }

    // A band round the lines of row 0, from left of a to right of c.
    TToolResult BandRoundRowZero(CPertCommand &tool)
    {
        // The band reaches 12 units above and below the line of row 0 and 30 beyond its end nodes,
        // which takes in A and B but leaves out E on row 2 and G on row 4.
        return Drag(tool, doc(), TPosition2D(At(a).x - 30, RowY(0) - 12), TPosition2D(At(c).x + 30, RowY(0) + 12));
    }

    Tvertex *a = nullptr, *b = nullptr, *c = nullptr, *f = nullptr, *g = nullptr, *h = nullptr;
    Tedge *A = nullptr, *B = nullptr, *E = nullptr, *G = nullptr;
    SegmentDialogs dialogs;
    TFenduanCmd segments;
    TFenLeiCmd grouping;
    // Messages add up over a whole test, so a test with several cases compares with the count
    // before the case or declares a recorder of its own.
    NotifyRecorder messages;
};

} // namespace

TEST_F(SegmentTools, TheProgramMakesBothToolsByIdAndByButton)
{
    const TToolRegistry &registry = TToolRegistry::Program();
    EXPECT_EQ(registry.Create(29)->GetId(), 29);
    EXPECT_EQ(registry.Create(0)->GetId(), 0);
    // The pointer from get() is used within the expression that creates the tool, because nothing
    // keeps the tool alive after it.
    EXPECT_NE(dynamic_cast<TFenduanCmd *>(registry.CreateForButton(QStringLiteral("fenduanbut")).get()), nullptr);
    EXPECT_NE(dynamic_cast<TFenLeiCmd *>(registry.CreateForButton(QStringLiteral("fenzubut")).get()), nullptr);
}

namespace {

// One band over A and B: whether the question must appear (asked) and whether the two must be
// linked afterwards (joined). Declining gives asked without joined.
struct BandCase
{
    const char *what;
    int view;
    notify::Answer answer;
    bool asked;
    bool joined;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of BandCase; it makes a failing case print its title.
void PrintTo(const BandCase &c, std::ostream *out)
{
    *out << c.what;
}

class CombiningByBand : public SegmentTools, public ::testing::WithParamInterface<BandCase>
{ };

} // namespace

TEST_P(CombiningByBand, TwoFollowingWorksOfARowAreJoinedOnYesInTheTimeScaledViewsOnly)
{
    const BandCase &c = GetParam();
    Layout(c.view);
    // Cleared after the layout, so that the flag checked at the end can be put down to the band
    // alone.
    doc().SetModified(false);
    messages.answerWith(c.answer);
    const TToolResult result = BandRoundRowZero(segments);
    // An assertion that stops the test, since the checks below read the last message and there
    // must be one.
    ASSERT_EQ(messages.messages().size(), c.asked ? 1u : 0u);
    if (c.asked) {
        const notify::Message &question = messages.last();
        EXPECT_EQ(question.text, QStringLiteral("是否组合为分段工作？"));
        EXPECT_EQ(question.caption, QStringLiteral("提示"));
        EXPECT_EQ(question.icon, notify::Icon::Information);
        EXPECT_EQ(question.buttons, notify::Buttons::YesNo);
        EXPECT_EQ(question.defaultButton, notify::Answer::No);
        EXPECT_TRUE(question.topmost);
    }
    EXPECT_EQ(result, c.joined ? TToolResult::Changed : TToolResult::Unchanged);
    // A join shows in four places: A's link to B, B's continuation flag, the missing date label at
    // the shared node b and the document's modified flag. Without a join, all four stay as they
    // were.
    EXPECT_EQ(A->GetNextSegment(), c.joined ? B : nullptr);
    EXPECT_EQ(B->ContinuesSegment(), c.joined);
    EXPECT_EQ(b->HasNoDateLabel(), c.joined);
    EXPECT_EQ(doc().IsModified(), c.joined);
    EXPECT_TRUE(dialogs.splits.empty());
}

// The logic view also has Yes waiting, so that its works stay apart because of the view and not
// because of the answer.
INSTANTIATE_TEST_SUITE_P(Views, CombiningByBand,
    ::testing::Values(BandCase {"time-scaled", 1, notify::Answer::Yes, true, true},
        BandCase {"displaced", 5, notify::Answer::Yes, true, true},
        BandCase {"declined", 1, notify::Answer::No, true, false},
        BandCase {"logic view", 2, notify::Answer::Yes, false, false}));

TEST_F(SegmentTools, OnlyTwoSelectedWorksOfOneRowMeetingAtANodeAreCombined)
{
    // Which works of the fixture each selection names, as indexes into {A, B, E, G}.
    struct Case
    {
        const char *what;
        std::vector<int> selected;
        bool combined;
    };
    // A and E meet at b but lie on rows 0 and 2; A and G share no node. In the last case B is
    // selected before A, and still A must become the first segment.
    const Case cases[] = {
        {"touching on different rows", {0, 2}, false},
        {"apart", {0, 3}, false},
        {"one work", {0}, false},
        {"three works", {0, 1, 3}, false},
        {"the later one first", {1, 0}, true},
    };
    const Tedge *works[] = {A, B, E, G};
    // The document is not rebuilt between cases, so the case that combines must stay last: its
    // link from A to B would fail the earlier cases, which expect none.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Tedge *> selected;
        for (const int index : c.selected)
            selected.push_back(const_cast<Tedge *>(works[index]));
        doc().SetNetworkSelection(selected);
        // A recorder for this case alone, so its count is 0 or 1 whatever the earlier cases asked.
        NotifyRecorder answers;
        answers.answerWith(notify::Answer::Yes);
        TPertHeader facade(&doc());
        EXPECT_EQ(segments.CombineSegments(facade), c.combined ? TToolResult::Changed : TToolResult::Unchanged);
        EXPECT_EQ(answers.messages().size(), c.combined ? 1u : 0u);
        EXPECT_EQ(A->GetNextSegment(), c.combined ? B : nullptr);
        for (const Tedge *work : {B, E, G})
            EXPECT_EQ(work->GetNextSegment(), nullptr) << work->GetWorkName().toStdString();
    }
}

TEST_F(SegmentTools, ABandOverASegmentedWorkEditsItsSegmentsInsteadOfCombining)
{
    JoinSegments(A, B);
    Layout(1);
    dialogs.answer = notify::Answer::Ok;
    EXPECT_EQ(BandRoundRowZero(segments), TToolResult::Changed);
    ASSERT_EQ(dialogs.splits.size(), 1u);
    // Mode 'e' edits existing segments, and the request names A, the first of them, although the
    // band covers both.
    EXPECT_EQ(dialogs.splits[0].mode, 'e');
    EXPECT_EQ(dialogs.splits[0].work, A);
    EXPECT_EQ(dialogs.splits[0].document, &doc());
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(doc().GetSelectedWorks().empty());

    // The second request is still recorded; a cancelled dialog differs in the result, which is
    // Unchanged.
    dialogs.answer = notify::Answer::Cancel;
    EXPECT_EQ(BandRoundRowZero(segments), TToolResult::Unchanged);
    EXPECT_EQ(dialogs.splits.size(), 2u);
}

TEST_F(SegmentTools, ADoubleClickOnAWorkThatCannotBeSplitIsRefusedInOrder)
{
    struct Case
    {
        Tedge *work;
        bool subplan;
        QString kind;
        QString refusal;
    };
    // G has a subplan and is a milestone as well, so its message shows that the subplan is tested
    // before the kind.
    const Case cases[] = {
        {G, true, workkind::Milestone(), QStringLiteral("该工作含有子工作，不能分段!")},
        {B, false, workkind::Auxiliary(), QStringLiteral("辅助工作不能分段!")},
        {A, false, workkind::Milestone(), QStringLiteral("里程碑不能分段!")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.refusal.toStdString());
        if (c.subplan)
            c.work->GetOrCreateSubplan(doc());
        c.work->GetWorkData()->SetKindText(c.kind);
        Layout(1);
        // Taken after the layout, since the subplan and the kind were set just before it.
        const TPosition2D on = PointOn(*c.work);
        const std::size_t shown = messages.messages().size();
        EXPECT_EQ(DoubleClick(segments, doc(), on), TToolResult::Unchanged);
        ASSERT_EQ(messages.messages().size(), shown + 1);
        EXPECT_EQ(messages.last().text, c.refusal);
        EXPECT_EQ(messages.last().caption, QStringLiteral("警告"));
        EXPECT_TRUE(dialogs.splits.empty());
    }
}

TEST_F(SegmentTools, ADoubleClickOnAWorkOpensTheSplitDialogAtTheDateUnderThePointer)
{
    const TPosition2D onB = OnLine(*B, 0.5);
    double zone = 0.0;
    const double date = doc().XToDate(onB.x, zone, 0);
    // Day 4 plus half of B's 6 days is 7; the tolerance of 0.6 day leaves room for the conversion
    // from x to a date.
    ASSERT_NEAR(date, net.startDate() + 7.0, 0.6);
    for (const notify::Answer answer : {notify::Answer::Cancel, notify::Answer::Ok}) {
        dialogs.answer = answer;
        EXPECT_EQ(DoubleClick(segments, doc(), onB),
            answer == notify::Answer::Ok ? TToolResult::Changed : TToolResult::Unchanged);
    }
    // Two double clicks must give two requests, one for each answer. Entry 1 belongs to the one
    // answered Ok.
    ASSERT_EQ(dialogs.splits.size(), 2u);
    EXPECT_EQ(dialogs.splits[1].mode, 'a');
    EXPECT_EQ(dialogs.splits[1].work, B);
    EXPECT_EQ(dialogs.splits[1].document, &doc());
    EXPECT_DOUBLE_EQ(dialogs.splits[1].date, date);
    EXPECT_TRUE(messages.empty());
}

TEST_F(SegmentTools, ADoubleClickOnANodeOrOnEmptySpaceOpensNothing)
{
    // Right on node b, where A, B and E meet, and then 200 units to the right of c, below row 3.
    for (const TPosition2D at : {At(b), TPosition2D(At(c).x + 200, RowY(3) + 30)}) {
        EXPECT_EQ(DoubleClick(segments, doc(), at), TToolResult::Unchanged);
        EXPECT_TRUE(dialogs.splits.empty());
        EXPECT_TRUE(messages.empty());
    }
}

TEST_F(SegmentTools, InTheGanttChartABandFromTheFirstSegmentEditsTheSegmentsAndFromTheLastDoesNothing)
{
    JoinSegments(A, B);
    Layout(0);
    const Tgantt &chart = doc().GetGantt();
    const int row = chart.GetRowIndexOfEdge(A);
    ASSERT_GE(row, 0);
    // Points on the row's bar over each segment.
    double y = -1.0;
    // Scans down one unit at a time to the first y that belongs to the row and goes 4 units
    // further in; if the row begins at 37, y becomes 41.
    for (double probe = 0.0; probe < 2000.0 && y < 0.0; probe += 1.0)
        if (chart.GetRowIndexAtY(probe) == row)
            y = probe + 4.0;
    TPosition2D onA(-1, -1), onB(-1, -1);
    for (double x = 0.0; x < 3000.0; x += 1.0) {
        // Both segments are drawn in A's row, so one row index finds either work, depending on x.
        const Tedge *under = chart.GetWorkInRowAtX(doc(), x, row);
        if (under == A && onA.x < 0)
            onA = TPosition2D(x + 2, y);
        if (under == B)
            onB = TPosition2D(x + 2, y);
    }
    ASSERT_GE(onA.x, 0.0);
    ASSERT_GE(onB.x, 0.0);

    // With Ok set in advance, an Unchanged below means that no dialog opened, not that one was
    // cancelled.
    dialogs.answer = notify::Answer::Ok;
    EXPECT_EQ(Click(segments, doc(), onA), TToolResult::Unchanged);
    EXPECT_TRUE(dialogs.splits.empty());
    EXPECT_EQ(Drag(segments, doc(), onB, TPosition2D(onB.x + 40, y + 30)), TToolResult::Unchanged);
    EXPECT_TRUE(dialogs.splits.empty());
    EXPECT_EQ(Drag(segments, doc(), onA, TPosition2D(onA.x + 40, y + 30)), TToolResult::Changed);
    ASSERT_EQ(dialogs.splits.size(), 1u);
    EXPECT_EQ(dialogs.splits[0].mode, 'e');
    EXPECT_EQ(dialogs.splits[0].work, A);
    EXPECT_EQ(dialogs.splits[0].document, &doc());
    EXPECT_TRUE(doc().GetSelectedWorks().empty());
}

TEST_F(SegmentTools, TheGroupingDialogOpensOnceAfterADragOrOnADoubleClickNeverAfterAClick)
{
    dialogs.answer = notify::Answer::Ok;
    EXPECT_EQ(Click(grouping, doc(), MiddlePart(*G)), TToolResult::Unchanged);
    EXPECT_TRUE(dialogs.groupedSelections.empty());
    EXPECT_EQ(doc().GetSelectedWorks(), std::vector<Tedge *> {G});

    EXPECT_EQ(BandRoundRowZero(grouping), TToolResult::Changed);
    ASSERT_EQ(dialogs.groupedSelections.size(), 1u);
    // A and B, the two works of row 0.
    EXPECT_EQ(dialogs.groupedSelections[0].size(), 2u);
    EXPECT_FALSE(grouping.IsPending());

    EXPECT_EQ(DoubleClick(grouping, doc(), MiddlePart(*G)), TToolResult::Changed);
    // One more than before, although the double click brings two presses and two releases.
    EXPECT_EQ(dialogs.groupedSelections.size(), 2u);

    dialogs.answer = notify::Answer::Cancel;
    EXPECT_EQ(BandRoundRowZero(grouping), TToolResult::Unchanged);
    EXPECT_EQ(dialogs.groupedSelections.size(), 3u);
}

TEST_F(SegmentTools, InTheLogicAndDisplacedViewsTheGroupingToolListsWhatWasSelectedBefore)
{
    for (const int view : {2, 5}) {
        SCOPED_TRACE(view);
        Layout(view);
        doc().SetNetworkSelection({G});
        dialogs.groupedSelections.clear();
        // The drag sweeps a large area, yet both the dialog and the document must still show G
        // alone.
        EXPECT_EQ(Drag(grouping, doc(), TPosition2D(0, 0), TPosition2D(3000, 2000)), TToolResult::Unchanged);
        ASSERT_EQ(dialogs.groupedSelections.size(), 1u);
        EXPECT_EQ(dialogs.groupedSelections[0], std::vector<Tedge *> {G});
        EXPECT_EQ(doc().GetSelectedWorks(), std::vector<Tedge *> {G});
    }
}

TEST_F(SegmentTools, ADoubleClickWhoseWorkWentSinceThePressDoesNothing)
{
    dialogs.answer = notify::Answer::Ok;
    // The events are sent singly instead of through DoubleClick, because the work has to disappear
    // between the click and the double click.
    Click(segments, doc(), MiddlePart(*B));
    // An undo or a popup command between the press and the double click.
    doc().DeleteWorks({B});
    EXPECT_EQ(segments.OnDblClick(&doc(), {}), TToolResult::Unchanged);
    EXPECT_TRUE(dialogs.splits.empty());
    EXPECT_TRUE(messages.empty());
}
