/*
 * Checks how works get selected, listed and drawn in a laid-out network. The document keeps one
 * selection for the network views and another for the Gantt chart, and the view mode decides which
 * of them a call works on. Tests set a selection or a view, call the document and compare whole
 * lists, so order and duplicates count as well as membership. Positions come from the layout
 * itself, which must therefore run before any of them is read.
 */
#include "LaidOutNetwork.h"

#include "gantt/Gantt.h"
#include "network/NetworkBuilder.h"
#include "platform/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Row 0: a -A(1)-> b -B(10)-> c, with a -C(3)-> b on row 1 making B critical and A not;
// row 3: d -D(10)-> e.
class Selections : public LaidOutNetwork
{
protected:
    // A takes 1 day but b is reached on day 3 because of C, which leaves A two days of float.
    // Layout comes last, as the lines and rows exist only for works already linked.
    void SetUp() override
    {
        a = Node(0, 0);
        b = Node(3, 0);
        c = Node(13, 0);
        d = Node(0, 3);
        e = Node(10, 3);
        A = Work(a, b, 1, 0, QStringLiteral("A"));
        C = Work(a, b, 3, 1, QStringLiteral("C"));
        B = Work(b, c, 10, 0, QStringLiteral("B"));
        D = Work(d, e, 10, 3, QStringLiteral("D"));
        Layout();
    }

    TPosition2D LineStart(const Tedge &work) const { return OnLine(work, 0.0); }

    Tvertex *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr, *e = nullptr;
    Tedge *A = nullptr, *B = nullptr, *C = nullptr, *D = nullptr;
};

} // namespace

TEST_F(Selections, ABandSelectsTheWorksWhoseLineItMeetsByRowCriticalFirst)
{
    // The expected order rests on these two facts, so they are checked before the cases run.
    ASSERT_FALSE(A->IsCritical());
    ASSERT_TRUE(B->IsCritical());
    const double left = LineStart(*A).x - 20.0;
    const double right = At(c).x + 20.0;
    struct Case
    {
        const char *what;
        TPosition2D corner;
        TPosition2D opposite;
        std::vector<Tedge *> selected;
    };
    // The order is by row first and critical works first within a row: B before A on row 0, then C
    // on row 1 although C is critical too. A line on the top edge counts, one on the bottom edge
    // does not, yet a band of no height on a line still picks it. Sideways, touching the end of a
    // line is enough, and half a unit short is not.
    const Case cases[] = {
        {"rows 0 and 1, critical first within a row", {left, RowY(0) - 5}, {right, RowY(1) + 5}, {B, A, C}},
        {"corners given the other way round", {right, RowY(1) + 5}, {left, RowY(0) - 5}, {B, A, C}},
        {"the top edge on a row line", {left, RowY(1)}, {right, RowY(1) + 5}, {C}},
        {"the bottom edge on a row line", {left, RowY(0) + 5}, {right, LineStart(*C).y}, {}},
        {"touching only the left end of a line", {LineStart(*D).x - 30, RowY(3) - 5}, {LineStart(*D).x, RowY(3) + 5},
            {D}},
        {"ending just before a line", {LineStart(*D).x - 30, RowY(3) - 5}, {LineStart(*D).x - 0.5, RowY(3) + 5}, {}},
        {"a click on a row line", MiddlePart(*B), MiddlePart(*B), {B}},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.what);
        // D is selected beforehand to show that a band replaces the old selection, even when it
        // meets nothing.
        doc().SetNetworkSelection({D});
        doc().SelectWorksInRect(each.corner, each.opposite);
        EXPECT_EQ(doc().GetNetworkSelection(), each.selected);
    }
}

TEST_F(Selections, OnlyTheNetworkViewsSelectByBand)
{
    doc().SetViewMode(TViewMode::SingleCodeNetwork);
    doc().SetNetworkSelection({D});
    // The band is large on purpose; D staying selected shows that the call did nothing in this
    // view, not even clear.
    doc().SelectWorksInRect(TPosition2D(0, 0), TPosition2D(2000, 2000));
    EXPECT_EQ(doc().GetNetworkSelection(), std::vector<Tedge *> {D});
}

TEST_F(Selections, TheListOperationsKeepTheirOrderAndDuplicates)
{
    doc().SetSelection({A, B});
    // A is already in the list and is added again, giving A, B, A.
    doc().AddToSelection(A);
    EXPECT_EQ(doc().GetNetworkSelection(), (std::vector<Tedge *> {A, B, A}));
    EXPECT_TRUE(doc().IsSelected(B));
    EXPECT_FALSE(doc().IsSelected(D));

    doc().GetGantt().selection = {A, D};
    // Takes out one entry per list, the first match: A, B, A becomes B, A, and the Gantt selection
    // A, D becomes D.
    doc().RemoveFromSelection({A});
    EXPECT_EQ(doc().GetNetworkSelection(), (std::vector<Tedge *> {B, A}));
    EXPECT_EQ(doc().GetGantt().selection, std::vector<Tedge *> {D});

    // The list starts with C to show that the selected works are appended and earlier entries
    // kept.
    std::vector<Tedge *> listed {C};
    doc().GetSelectedWorksList(listed);
    EXPECT_EQ(listed, (std::vector<Tedge *> {C, B, A}));
}

TEST_F(Selections, ClearingEmptiesBothSelectionsAndTheGanttCurrentWork)
{
    doc().SetNetworkSelection({A});
    doc().GetGantt().selection = {A};
    // The current work is a separate pointer beside the Gantt selection, so clearing has to reset
    // it as well.
    doc().GetGantt().currentWork = A;

    doc().ClearSelection();

    EXPECT_TRUE(doc().GetNetworkSelection().empty());
    EXPECT_TRUE(doc().GetGantt().selection.empty());
    EXPECT_EQ(doc().GetGantt().currentWork, nullptr);
}

TEST_F(Selections, InTheGanttViewTheSelectionIsTheGanttChartsWithLaterSegments)
{
    Tvertex *joint = Node(20, 5);
    Tvertex *end = Node(25, 5);
    Tedge *first = Work(e, joint, 10, 5);
    Tedge *second = Work(joint, end, 5, 5);
    // first and second become segments of one work, with joint between them on day 20.
    JoinSegments(first, second);
    Layout(0);

    doc().SetSelection({D, first});

    EXPECT_TRUE(doc().GetNetworkSelection().empty());
    // Only first was selected; second follows directly after it as its later segment, while D has
    // none and stands alone.
    EXPECT_EQ(doc().GetSelectedWorks(), (std::vector<Tedge *> {D, first, second}));
}

TEST_F(Selections, TheCurrentSummaryWorkIsAWorkWithSubworks)
{
    Tpertgra *subplan = A->GetOrCreateSubplan(doc());
    NetworkBuilder inside {*subplan};
    Tedge *child = inside.Work(inside.Node(0), inside.Node(1), 1);
    // A must be expanded before the layout, or the child would get no row in the chart; the
    // assertion below checks that it has one.
    A->AssignExpanded(1);
    Layout(0);
    ASSERT_NE(doc().GetGanttRows().FindRowOfEdge(child), nullptr);
    struct Case
    {
        const char *what;
        std::vector<Tedge *> selected;
        Tedge *current;
    };
    // A selected work with a sub-plan answers for itself, a work inside a sub-plan gives the work
    // that owns it, and a plain work at the top level gives null.
    const Case cases[] = {
        {"a plain work at the top level", {B}, nullptr},
        {"a work with a sub-plan", {A, B}, A},
        {"a work of a sub-plan", {child}, A},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.what);
        doc().GetGantt().selection = each.selected;
        EXPECT_EQ(doc().GetCurrentSummaryWork(), each.current);
    }
    // Without a selection the first Gantt row speaks.
    doc().GetGantt().selection.clear();
    Tedge *first = doc().GetGantt().GetRowWork(0);
    ASSERT_NE(first, nullptr);
    // A is the only work here with a sub-plan, so any other work in the first row must give null.
    EXPECT_EQ(doc().GetCurrentSummaryWork(), first == A ? A : nullptr);
}

TEST_F(Selections, RowsAtYCountFromTheTopOriginAndTheFirstRowNumber)
{
    const double top = doc().GetTopOrigin();
    const double height = RowHeight();
    struct Case
    {
        double y;
        int startRow;
        int row;
    };
    // A row line belongs to the row above it: two heights below the origin is still row 2, one
    // unit further is row 3. At or above the origin the answer is the start row. The start row is
    // not simply added: one unit below the origin gives 1 for start row 0, but 2 for start row 2.
    const Case cases[] = {
        {top - 30, 0, 0},
        {top - 30, 2, 2},
        {top, 0, 0},
        {top + 1, 0, 1},
        {top + 2 * height, 0, 2},
        {top + 2 * height + 1, 0, 3},
        {top + 1, 2, 2},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.y - top);
        // The style is a copy, so the changed start row takes effect only through SetShowStyle.
        TPertShowStyle style = doc().GetShowStyle();
        style.StartRow = each.startRow;
        doc().SetShowStyle(style);
        EXPECT_EQ(doc().RowAtY(each.y), each.row);
    }
}

TEST_F(Selections, TheTopRowYIsThatOfTheSmallestRow)
{
    // An empty list has no top row and gives 0.
    EXPECT_EQ(doc().GetTopRowYOfWorks({}), 0.0);
    // D lies on row 3 and C on row 1; the smaller row wins although D is listed first.
    EXPECT_DOUBLE_EQ(doc().GetTopRowYOfWorks({D, C}), RowY(1));
    doc().SetNetworkSelection({D, B});
    EXPECT_DOUBLE_EQ(doc().GetSelectionTopRowY(), RowY(0));
}

TEST_F(Selections, TheSelectionIsDrawnOnlyInTheViewsThatShowIt)
{
    doc().SetNetworkSelection({B});
    struct Case
    {
        int viewMode;
        bool drawn;
    };
    for (const Case each : {Case {5, true}, Case {1, true}, Case {3, false}, Case {4, false}, Case {8, false}}) {
        SCOPED_TRACE(each.viewMode);
        doc().SetViewMode(ViewModeFromFile(each.viewMode));
        // A new canvas for each view, so that records can come only from this one DrawSelection
        // call.
        TRecordingCanvas canvas;
        TPertDrawMode mode;
        mode.Set(&canvas, 0, 100.0, 100.0);
        doc().DrawSelection(mode);
        EXPECT_EQ(!canvas.records().empty(), each.drawn);
    }
}
