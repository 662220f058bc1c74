// Drags in the network views: a node onto a node, a work's end onto a node, a work or
// a block of works to another row; with the row choice and the rows made for them.

#include "network/Pertgra.h"

#include "network/Edge.h"
#include "network/EdgeRows.h"
#include "network/NodeNeighbours.h"
#include "network/NetworkEditServices.h"
#include "network/Vertex.h"
#include "platform/Notify.h"

#include <QScopeGuard>

#include <cmath>
#include <set>
#include <unordered_set>

namespace {

// Rows are taken only where others overlap the span's inside: touching ends do not count.
constexpr int OpenAtBothEnds = 3;

void ShowDragLoopMessage()
{
    notify::show(QStringLiteral("网络图不能有回路!"), QStringLiteral("警告"), notify::Icon::Warning);
}

// Whether the user lets a segment be cut from its chain.
bool AllowsSegmentSplit()
{
    const notify::Message question {QStringLiteral("分段工作需拆分后才能调整，是否继续？"), QStringLiteral("提示"),
        notify::Icon::Information, notify::Buttons::YesNo, true, notify::Answer::No};
    return notify::show(question) == notify::Answer::Yes;
}

bool Reaches(const Tpertgra &document, Tvertex *from, Tvertex *to)
{
    // Each query needs a fresh list, since nodes visited on the way to one target say nothing
    // about another.
    std::vector<Tvertex *> visited;
    return document.IsReachable(from, to, nullptr, visited);
}

} // namespace

// Nodes at both points take precedence and are merged; otherwise the part of the arrow under the
// start point decides whether an end, the start or the whole work is dragged.
bool Tpertgra::ApplyDrag(Tedge *work, const TPosition2D &start, const TPosition2D &end)
{
    Tvertex *grabbed = FindVertexAtPoint(start);
    Tvertex *target = FindVertexAtPoint(end);
    if (grabbed && target) {
        if (grabbed == target)
            return false;
        // Both directions are tested because merging closes a loop either way: with A-B-C, joining
        // A and C leaves B both after and before the same node.
        if (Reaches(*this, grabbed, target) || Reaches(*this, target, grabbed)) {
            ShowDragLoopMessage();
            return false;
        }
        return MergeVertices(grabbed, target);
    }
    if (!work)
        return false;
    switch (work->HitTestArrow(start, *this)) {
    case 'b':
        return DragWorkEnd(work, end);
    case 'f':
        return DragWorkStart(work, end);
    case 'm': {
        // A work outside the selection moves alone, and the selection is cleared whether or not it
        // moved.
        if (!IsSelected(work)) {
            const bool moved = DragWorkToRow(work, end.y);
            selection.clear();
            return moved;
        }
        const double dy = end.y - start.y;
        // A shift of up to half a row is ignored: with rows 20 high, 10 does nothing and 11 goes
        // on.
        if (std::fabs(dy) <= GetRowHeight() / 2.0)
            return false;
        // The distance is added to the top row of the selection, so it does not matter which of
        // its works was grabbed.
        MoveSelectionToY(selection, GetSelectionTopRowY() + dy);
        Relayout();
        return true;
    }
    default:
        return false;
    }
}

bool Tpertgra::DragWorkEnd(Tedge *work, const TPosition2D &drop)
{
    Tvertex *node = FindVertexAtPoint(drop);
    if (!work || !node || node == work->GetEndVertex())
        return false;
    // Ending at a node that leads to the work's own start would close a loop.
    if (node == work->GetStartVertex() || Reaches(*this, node, work->GetStartVertex())) {
        ShowDragLoopMessage();
        return false;
    }
    // The next piece begins where this one ends, so the link cannot outlive the move. The question
    // comes after the loop test, so the user is not asked about a drag that would be refused
    // anyway.
    if (work->GetNextSegment()) {
        if (!AllowsSegmentSplit())
            return false;
        work->UnlinkNextSegment();
    }
    return ReattachWorkEnd(work, node);
}

bool Tpertgra::DragWorkStart(Tedge *work, const TPosition2D &drop)
{
    Tvertex *node = FindVertexAtPoint(drop);
    if (!work || !node || node == work->GetStartVertex())
        return false;
    // Mirror of the end drag: here the loop arises if the work's end already leads to the new
    // start node.
    if (node == work->GetEndVertex() || Reaches(*this, work->GetEndVertex(), node)) {
        ShowDragLoopMessage();
        return false;
    }
    if (work->ContinuesSegment()) {
        if (!AllowsSegmentSplit())
            return false;
        work->UnlinkPreviousSegment(*this, TPertgraEditServices());
    }
    return ReattachWorkStart(work, node);
}

bool Tpertgra::DragWorkToRow(Tedge *work, double dropY)
{
    if (!work)
        return false;
    TPosition2D p2, p3, p4, p5;
    work->GetLinePoints(p2, p3, p4, p5);
    if (std::fabs(p3.y - dropY) < GetRowHeight() / 2.0)
        return false;
    const int row = ChooseRowForWorkAtY(work, dropY);
    // Dropped back on its own row: the work gets a new row of its own there.
    if (row == work->GetRow())
        InsertRows(row, 1);
    MoveWorkToRow(work, row);
    return true;
}

int Tpertgra::ChooseRowForWorkAtY(Tedge *work, double y)
{
    double from = 0.0;
    double to = 0.0;
    work->GetXExtent(from, to, settings);
    return ChooseRowForSpanAtY(from, to, y, {work});
}

// Splits the height into whole rows and a rest. At 4.7 the result is row 5; at 4.3 it is row 4 if
// free of others over that span, otherwise row 5. The row after is not tested, as placing the
// works makes room where needed. Above the top it is the first row shown.
int Tpertgra::ChooseRowForSpanAtY(double xFrom, double xTo, double y, const std::vector<Tedge *> &ignored)
{
    if (y < GetTopOrigin())
        return GetShowStyle().StartRow;
    const double rows = RowsBelowTop(y);
    const int row = int(std::trunc(rows));
    // The rest beyond the row line, in rows.
    if (rows - row > 0.5)
        return row + 1;
    return IsRowSpanOccupiedByOthers(xFrom, xTo, row, OpenAtBothEnds, ignored) ? row + 1 : row;
}

bool Tpertgra::MoveSelectionToY(std::vector<Tedge *> works, double y)
{
    const std::vector<Tedge *> block = CollectWorksWithSegments(works);
    // The block is also passed as ignored works, or its own works would count as occupying the
    // row.
    const TRectdb bounds = GetWorksBoundingBox(block, settings);
    return MoveWorksToRow(block, ChooseRowForSpanAtY(bounds.left, bounds.right, y, block));
}

bool Tpertgra::MoveWorksToRow(std::vector<Tedge *> works, int row)
{
    if (works.empty())
        return false;
    const TRectdb bounds = GetWorksBoundingBox(works, settings);
    const int top = int(bounds.top);
    const int bottom = int(bounds.bottom);
    if (row == top)
        return false;
    // The old rows are cleared if empty, and rows inserted above them must be counted in. A block
    // on rows 3 to 4 moved to row 1 with 2 rows inserted leaves its gap at rows 5 to 6.
    const int inserted = PlaceWorksAtRow(works, row);
    // Inserted rows above the block's old place pushed it down.
    if (row > top)
        RemoveEmptyRows(top, bottom);
    else
        RemoveEmptyRows(top + inserted, bottom + inserted);
    return true;
}

// Moves the works as a block whose top lands on the given row, and returns how many rows had to be
// inserted for it.
int Tpertgra::PlaceWorksAtRow(std::vector<Tedge *> works, int row)
{
    if (works.empty())
        return 0;
    const auto change = ChangePassInputs();
    // Worked out before the insertion, which may shift the works themselves; SetRow then overrides
    // any such shift.
    const std::vector<std::int32_t> rows = GetShiftedRows(works, row);
    const TRectdb target = MoveRectToRow(GetWorksBoundingBox(works, settings), row);
    std::set<int> taken;
    MarkRowsInRect(target.left, target.right, target.top, target.bottom, works, OpenAtBothEnds, taken);
    int inserted = 0;
    if (!taken.empty()) {
        const int first = *taken.begin();
        // Clears everything from the first taken row to the block's bottom. For target rows 5 to 7
        // with row 6 taken, 7 - 6 + 1 = 2 rows go in at row 6.
        inserted = int(std::trunc(target.bottom - first + 1));
        InsertRows(first, inserted);
    }
    for (std::size_t i = 0; i < works.size(); ++i)
        works[i]->SetRow(rows[i]);
    // Only rows change while the nodes follow their works: their neighbours by x are
    // looked up once for all of them.
    const TNodeNeighbours neighbours(topoOrder, GetNodeSpacing());
    // The member points at a local object, so the guard resets it on every way out, exceptions
    // included.
    m_nodeNeighbours = &neighbours;
    const auto unlink = qScopeGuard([this] { m_nodeNeighbours = nullptr; });
    for (Tedge *work : works)
        FixWorkNodeRows(work);
    return inserted;
}

// Replaces a segment by its whole chain. Two selected pieces of one chain still add each piece
// once, which keeps a block from listing a work twice.
std::vector<Tedge *> Tpertgra::CollectWorksWithSegments(const std::vector<Tedge *> &works)
{
    std::vector<Tedge *> collected;
    std::unordered_set<const Tedge *> seen;
    const auto add = [&](Tedge *work) {
        if (seen.insert(work).second)
            collected.push_back(work);
    };
    for (Tedge *work : works) {
        if (!work->IsSegmented()) {
            add(work);
            continue;
        }
        std::vector<Tedge *> chain;
        work->CollectSegments(chain);
        for (Tedge *segment : chain)
            add(segment);
    }
    return collected;
}
