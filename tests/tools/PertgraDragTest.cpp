/*
 * Plays mouse drags on a laid-out network and checks which works, nodes, rows and questions
 * result. Most drags go straight to the document as a work, a grab point and a drop point; a null
 * work stands for dragging a node. One test sends the same kind of drag through the select tool's
 * mouse events instead. Grab points are measured from the drawing, so a fixture lays the network
 * out after building it. The recorder receives the messages and gives the answers queued in it,
 * which must therefore be queued before the drag.
 */
#include "LaidOutNetwork.h"

#include "support/NotifyRecorder.h"
#include "tools/SelectCmd.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

const QString LoopMessage = QStringLiteral("网络图不能有回路!");

// Row 0: a -A(10)-> b -B(10)-> c; row 2: d -D(10)-> e.
class NetworkDrags : public LaidOutNetwork
{
protected:
    void SetUp() override
    {
        a = Node(0, 0);
        b = Node(10, 0);
        c = Node(20, 0);
        d = Node(0, 2);
        e = Node(10, 2);
        A = Work(a, b, 10, 0, QStringLiteral("A"));
        B = Work(b, c, 10, 0, QStringLiteral("B"));
        D = Work(d, e, 10, 2, QStringLiteral("D"));
        // Comes last because the grab and drop points of the tests are taken from the laid-out
        // picture. Row 1 stays empty and serves as the free space between the works.
        Layout();
    }

    // The order is always A, B, D; the expected triples in the tests are read that way.
    std::array<int, 3> Rows() const { return {A->GetRow(), B->GetRow(), D->GetRow()}; }

    NotifyRecorder messages;
    Tvertex *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr, *e = nullptr;
    Tedge *A = nullptr, *B = nullptr, *D = nullptr;
};

} // namespace

TEST_F(NetworkDrags, DropsThatWouldCloseALoopOrLeadNowhereChangeNothing)
{
    // Directly below a on row 1, where neither a node nor a work lies.
    const TPosition2D emptySpace(At(a).x, RowY(1));
    struct Case
    {
        const char *what;
        TPosition2D grab;
        TPosition2D drop;
        Tedge *work;
        // Whether the drop must raise the loop warning. The other refused drops have to be silent.
        bool loop;
    };
    const Case cases[] = {
        {"a node onto itself", At(a), At(a), nullptr, false},
        {"a node onto empty space", At(a), emptySpace, nullptr, false},
        {"a node onto a node after it", At(a), At(c), nullptr, true},
        {"a node onto a node before it", At(c), At(a), nullptr, true},
        {"the end part onto its own start node", EndPart(*A), At(a), A, true},
        {"the end part onto a node before its start", EndPart(*B), At(a), B, true},
        {"the end part onto its own end node", EndPart(*A), At(b), A, false},
        {"the start part onto its own end node", StartPart(*B), At(c), B, true},
        {"the start part onto a node after its end", StartPart(*A), At(c), A, true},
        {"the end part onto empty space", EndPart(*A), emptySpace, A, false},
        {"the middle by less than half a row", MiddlePart(*A), MiddlePart(*A) + TPosition2D(0, RowHeight() / 2 - 1),
            A, false},
    };
    // The cases share one document without rebuilding it, which works because each of them must
    // leave it unchanged.
    for (const Case &each : cases) {
        SCOPED_TRACE(each.what);
        const std::unique_ptr<Tpertgra> before = Snapshot();
        // Messages pile up over the cases, so each case is measured against the count before it:
        // one more for a loop, none otherwise.
        const std::size_t shown = messages.messages().size();

        EXPECT_FALSE(doc().ApplyDrag(each.work, each.grab, each.drop));

        EXPECT_TRUE(doc().IsEqual(before.get()));
        EXPECT_EQ(Rows(), (std::array<int, 3> {0, 0, 2}));
        // Stops the test on a wrong count, because the check below reads the last message and that
        // has to be the one from this case.
        ASSERT_EQ(messages.messages().size(), shown + (each.loop ? 1 : 0));
        if (each.loop) {
            const notify::Message &message = messages.last();
            EXPECT_EQ(message.text, LoopMessage);
            EXPECT_EQ(message.caption, QStringLiteral("警告"));
            EXPECT_EQ(message.icon, notify::Icon::Warning);
            EXPECT_EQ(message.buttons, notify::Buttons::Ok);
        }
    }
}

TEST_F(NetworkDrags, ANodeDroppedOnAnUnrelatedNodeMergesIntoIt)
{
    // Queued beforehand, so that a question raised by the drop is answered at once with Yes.
    messages.answerWith(notify::Answer::Yes);

    EXPECT_TRUE(doc().ApplyDrag(nullptr, At(a), At(d)));

    EXPECT_EQ(A->GetStartVertex(), d);
    EXPECT_EQ(D->GetStartVertex(), d);
    // Five nodes less one: A now starts in d, and a, which has no other work, disappears.
    EXPECT_EQ(doc().GetVertexCount(), 4);
}

TEST_F(NetworkDrags, AnEndPartDroppedOnAnotherNodeBecomesThatEnd)
{
    messages.answerWith(notify::Answer::Yes);

    EXPECT_TRUE(doc().ApplyDrag(D, EndPart(*D), At(c)));

    EXPECT_EQ(D->GetEndVertex(), c);
    // Exactly one message came up, the question that the queued Yes answered.
    EXPECT_EQ(messages.messages().size(), 1u);
}

TEST_F(NetworkDrags, AnUnselectedWorkDraggedByHalfARowGetsARowOfItsOwn)
{
    // Half a row down still lands on the work's own row, which it shares with nobody
    // over its span: a new row opens there and the rest moves down.
    EXPECT_TRUE(doc().ApplyDrag(A, MiddlePart(*A), MiddlePart(*A) + TPosition2D(0, RowHeight() / 2)));

    // A keeps row 0. B shared that row and moves to 1, and D moves from 2 to 3. The nodes follow
    // their works, so a stays on 0 and c goes to 1.
    EXPECT_EQ(Rows(), (std::array<int, 3> {0, 1, 3}));
    EXPECT_EQ(a->GetRow(), 0);
    EXPECT_EQ(c->GetRow(), 1);
    EXPECT_TRUE(messages.empty());
}

TEST_F(NetworkDrags, ASelectedWorkMovesOnlyBeyondHalfARowAndTakesTheSelectionAlong)
{
    doc().SetSelection({A, B});
    const TPosition2D grab = MiddlePart(*A);
    const std::unique_ptr<Tpertgra> before = Snapshot();

    // Exactly half a row is not enough once the work is selected, whereas the same distance moves
    // an unselected work.
    EXPECT_FALSE(doc().ApplyDrag(A, grab, grab + TPosition2D(0, RowHeight() / 2)));
    EXPECT_TRUE(doc().IsEqual(before.get()));
    EXPECT_EQ(doc().GetNetworkSelection(), (std::vector<Tedge *> {A, B}));

    // Onto D's row, which D takes over the block's span: the block goes below D, and
    // the row it left goes.
    EXPECT_TRUE(doc().ApplyDrag(A, grab, grab + TPosition2D(0, 2 * RowHeight() + 1)));
    // The block first lands on row 3, below D on 2. Row 0, emptied by the move, is then dropped,
    // so D becomes 1 and the block 2. Row 1 was empty before the drag and is not removed.
    EXPECT_EQ(Rows(), (std::array<int, 3> {2, 2, 1}));
    EXPECT_EQ(doc().GetNetworkSelection(), (std::vector<Tedge *> {A, B}));
}

TEST_F(NetworkDrags, AnUnselectedWorkLeavesTheSelectionEmpty)
{
    // A work other than the dragged one is selected, so the drag must neither take D along nor
    // leave it selected.
    doc().SetSelection({D});

    EXPECT_TRUE(doc().ApplyDrag(A, MiddlePart(*A), MiddlePart(*A) + TPosition2D(0, 3 * RowHeight() + 1)));

    // B still lies on row 0, so no row is dropped and A keeps the number of the row it was let go
    // on.
    EXPECT_EQ(A->GetRow(), 3);
    EXPECT_TRUE(doc().GetNetworkSelection().empty());
}

TEST_F(NetworkDrags, TheRowForASpanIsTheNearerLineUnlessOthersTakeIt)
{
    // The span runs from day 0 to day 20. D covers only its first half, yet that is enough for row
    // 2 to count as taken.
    const double left = At(a).x;
    const double right = At(c).x;
    const double half = RowHeight() / 2;
    struct Case
    {
        const char *what;
        double y;
        // Works that do not count as taking a row, as when they are the ones being moved.
        std::vector<Tedge *> ignored;
        int startRow;
        int row;
    };
    // The limit is half a row: at exactly half the upper line still wins, one unit further the
    // next one does. A taken line passes the span on to the row below, so 0 becomes 1 and 2
    // becomes 3. Above the drawing the first row is used, whatever its number.
    const Case cases[] = {
        {"above the top origin", RowY(0) - 1, {}, 0, 0},
        {"above the top origin, rows numbered from 2", RowY(0) - 1, {}, 2, 2},
        {"more than half a row below a line", RowY(0) + half + 1, {A, B}, 0, 1},
        {"half a row below a line", RowY(0) + half, {A, B}, 0, 0},
        {"on a line others take", RowY(0), {}, 0, 1},
        {"on a line only ignored works take", RowY(2), {D}, 0, 2},
        {"on a line another work takes", RowY(2), {A, B}, 0, 3},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.what);
        TPertShowStyle style = doc().GetShowStyle();
        // The style stays in the document from one case to the next, so each case sets its own
        // start row.
        style.StartRow = each.startRow;
        doc().SetShowStyle(style);
        EXPECT_EQ(doc().ChooseRowForSpanAtY(left, right, each.y, each.ignored), each.row);
    }
}

TEST_F(NetworkDrags, TheSelectToolHandsItsDragToTheDocument)
{
    TSelectCmd tool;
    const TPosition2D grab = MiddlePart(*B);
    const TPosition2D drop = grab + TPosition2D(0, 4 * RowHeight() + 1);

    // Hovering tells the tool which part of the work the press takes.
    tool.OnMouseMove(&doc(), 0, grab, TPertDrawMode());
    tool.OnMouseDown(&doc(), TPCStateCmd::LeftButton, grab, TPertDrawMode());
    // The press alone moves nothing; the move with the button held and the release at the same
    // point complete the drag.
    tool.OnMouseMove(&doc(), TPCStateCmd::LeftButton, drop, TPertDrawMode());

    EXPECT_EQ(tool.OnMouseUp(&doc(), TPCStateCmd::LeftButton, drop, TPertDrawMode()), TToolResult::Changed);
    // A stays behind on row 0, so that row is not dropped and B reads exactly four rows further
    // down.
    EXPECT_EQ(B->GetRow(), 4);
}

namespace {

// a -P1(10)-> j -P2(10)-> b, one split work on row 0; x -X(20)-> y on row 2.
class SegmentDrags : public LaidOutNetwork
{
protected:
    // A separate method rather than a set-up step, because one test clears the graph and builds it
    // again for each case. The pointers of the fixture are replaced each time, so older copies of
    // them must not be used.
    void Build()
    {
        Tvertex *a = Node(0, 0);
        joint = Node(10, 0);
        Tvertex *b = Node(20, 0);
        x = Node(0, 2);
        y = Node(20, 2);
        P1 = Work(a, joint, 10, 0);
        P2 = Work(joint, b, 10, 0);
        JoinSegments(P1, P2);
        Work(x, y, 20, 2);
        Layout();
    }

    Tvertex *joint = nullptr, *x = nullptr, *y = nullptr;
    Tedge *P1 = nullptr, *P2 = nullptr;
};

} // namespace

TEST_F(SegmentDrags, AnEndOfASegmentMovesOnlyAfterTheQuestionIsAnsweredYes)
{
    struct Case
    {
        const char *what;
        // True drags the end of the first piece onto y, false the start of the second piece onto
        // x. Neither target closes a loop, so the question about the split is what decides.
        bool endOfFirst;
        notify::Answer answer;
    };
    const Case cases[] = {
        {"the first piece's end, No", true, notify::Answer::No},
        {"the first piece's end, Yes", true, notify::Answer::Yes},
        {"the second piece's start, No", false, notify::Answer::No},
        {"the second piece's start, Yes", false, notify::Answer::Yes},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.what);
        // A case answered Yes takes the split work apart, so each case starts from a newly built
        // network.
        net.doc.ClearGraph();
        Build();
        // A new recorder for each case: after a No the second queued answer is left over and must
        // not reach the next case.
        NotifyRecorder messages;
        messages.answerWith(each.answer);
        // The relation question that follows a Yes.
        messages.answerWith(notify::Answer::Yes);
        const std::unique_ptr<Tpertgra> before = Snapshot();
        Tedge *piece = each.endOfFirst ? P1 : P2;
        const TPosition2D grab = each.endOfFirst ? EndPart(*P1) : StartPart(*P2);
        Tvertex *target = each.endOfFirst ? y : x;

        const bool changed = doc().ApplyDrag(piece, grab, At(target));

        ASSERT_FALSE(messages.empty());
        // Only the first message is examined here, because further ones may follow after a Yes.
        const notify::Message &question = messages.messages().front();
        EXPECT_EQ(question.text, QStringLiteral("分段工作需拆分后才能调整，是否继续？"));
        EXPECT_EQ(question.caption, QStringLiteral("提示"));
        EXPECT_EQ(question.icon, notify::Icon::Information);
        EXPECT_EQ(question.buttons, notify::Buttons::YesNo);
        EXPECT_EQ(question.defaultButton, notify::Answer::No);
        EXPECT_TRUE(question.topmost);
        if (each.answer == notify::Answer::Yes) {
            EXPECT_TRUE(changed);
            EXPECT_EQ(P1->GetNextSegment(), nullptr);
            EXPECT_FALSE(P2->ContinuesSegment());
            EXPECT_FALSE(joint->HasNoDateLabel());
            EXPECT_EQ(each.endOfFirst ? P1->GetEndVertex() : P2->GetStartVertex(), target);
        } else {
            EXPECT_FALSE(changed);
            // After a No the relation question is not asked either, and the two pieces stay linked
            // in both directions.
            EXPECT_EQ(messages.messages().size(), 1u);
            EXPECT_TRUE(doc().IsEqual(before.get()));
            EXPECT_EQ(P1->GetNextSegment(), P2);
            EXPECT_TRUE(P2->ContinuesSegment());
        }
    }
}

TEST_F(SegmentDrags, ASelectionHoldingOneSegmentMovesTheWholeWork)
{
    Build();
    // The list names P1 twice, but each piece is counted once.
    EXPECT_EQ(Tpertgra::CollectWorksWithSegments({P1, P2, P1}).size(), 2u);

    EXPECT_TRUE(doc().MoveSelectionToY({P2}, RowY(5)));

    // Only the second piece was passed. The test leaves the exact row open: the work must have
    // left row 0, with both pieces on the same row.
    EXPECT_NE(P1->GetRow(), 0);
    EXPECT_EQ(P1->GetRow(), P2->GetRow());
}

namespace {

// Five works over the same days, each with nodes of its own: a block of two and three others.
class BlockMoves : public LaidOutNetwork
{
protected:
    // Takes one row for each work; the first two entries are the block that the tests move, the
    // other three are bystanders. All works cover days 0 to 10, so any two on one row would
    // collide.
    void Build(const std::array<int, 5> &rows)
    {
        for (std::size_t i = 0; i < rows.size(); ++i)
            works[i] = Work(Node(0, rows[i]), Node(10, rows[i]), 10, rows[i]);
        Layout();
    }

    std::vector<Tedge *> Block() const { return {works[0], works[1]}; }
    std::array<int, 5> Rows() const
    {
        std::array<int, 5> rows {};
        for (std::size_t i = 0; i < rows.size(); ++i)
            rows[i] = works[i]->GetRow();
        return rows;
    }

    std::array<Tedge *, 5> works {};
};

} // namespace

TEST_F(BlockMoves, RowsAreInsertedForTheBlockFromTheFirstTakenRow)
{
    Build({0, 1, 3, 4, 7});

    EXPECT_EQ(doc().PlaceWorksAtRow(Block(), 3), 2);

    // The block needs rows 3 and 4 and both are taken. Two rows are inserted at 3, so the others
    // go from 3, 4 and 7 to 5, 6 and 9. The rows the block left stay empty here.
    EXPECT_EQ(Rows(), (std::array<int, 5> {3, 4, 5, 6, 9}));
}

TEST_F(BlockMoves, ABlockMovedToARowLeavesNoEmptyRowsBehind)
{
    struct Case
    {
        const char *what;
        std::array<int, 5> rows;
        int target;
        bool moved;
        std::array<int, 5> after;
    };
    // The first case inserts as above, giving 3, 4, 5, 6, 9, and then drops the emptied rows 0 and
    // 1, which lowers every number by two. In the second, two rows go in at 0 and the two left
    // behind are dropped, so the work on 7 ends where it was.
    const Case cases[] = {
        {"down onto taken rows", {0, 1, 3, 4, 7}, 3, true, {1, 2, 3, 4, 7}},
        {"up onto taken rows", {3, 4, 0, 1, 7}, 0, true, {0, 1, 2, 3, 7}},
        {"onto its own top row", {0, 1, 3, 4, 7}, 0, false, {0, 1, 3, 4, 7}},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.what);
        net.doc.ClearGraph();
        Build(each.rows);
        const std::unique_ptr<Tpertgra> before = Snapshot();

        EXPECT_EQ(doc().MoveWorksToRow(Block(), each.target), each.moved);

        EXPECT_EQ(Rows(), each.after);
        if (!each.moved) {
            EXPECT_TRUE(doc().IsEqual(before.get()));
        }
    }
}
