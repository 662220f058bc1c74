/*
 * Reorders the selected works of the Gantt outline or moves them one level in or out. Each command
 * starts from the top rows of the selection and finds the plan holding them; it then either
 * reorders that plan's works or puts a copy of each work into another plan and deletes the
 * original. A level change rewrites the work and level stored in the row objects, so the same rows
 * can be reselected and retimed afterwards. Level changes therefore keep a strict order: ask,
 * collect the old parent rows, move, then retime the old and new surroundings together.
 */
#include "tools/GanttCmd.h"

#include "gantt/Gantt.h"
#include "gantt/GanttEdgeRow.h"
#include "gantt/ListGanttEdgeRow.h"
#include "network/Edge.h"
#include "network/NetworkEditServices.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "platform/Notify.h"
#include "tools/DeleteCmd.h"
#include "tools/EditCmd.h"

#include <algorithm>

namespace {

bool AskToGoOn(const QString &question)
{
    return notify::show(question, QStringLiteral("提示"), notify::Icon::Question, notify::Buttons::YesNo)
        == notify::Answer::Yes;
}

// The work listed next to the work, one place before (-1) or after (+1); none at
// either end or for an unlisted work.
Tedge *Neighbour(const std::vector<Tedge *> &works, const Tedge *work, int step)
{
    const auto at = std::find(works.begin(), works.end(), work);
    if (at == works.end())
        return nullptr;
    // Signed arithmetic lets a step off the front show as -1. With three works, index 0 and step
    // -1 give -1, and index 2 and step +1 give 3; both yield none.
    const auto index = std::ptrdiff_t(at - works.begin()) + step;
    return index >= 0 && index < std::ptrdiff_t(works.size()) ? works[std::size_t(index)] : nullptr;
}

// Compares addresses, so the row must be the list's own object and not a copy of it.
int IndexOfRow(const TListGanttEdgeRow &rows, const TGanttEdgeRow &row)
{
    for (int i = 0; i < rows.GetCount(); ++i)
        if (rows.GetRow(i) == &row)
            return i;
    return -1;
}

} // namespace

std::vector<TGanttEdgeRow *> TGanttCmd::GetTopRows(Tpertgra &document) const
{
    // Only the shown outline of the works has rows that match the selection.
    if (document.GetViewMode() != TViewMode::Gantt || document.IsResourceGanttMode())
        return {};
    document.WaitForGeometryPass();
    const std::vector<int> indexes = document.GetGantt().GetSelectedRowIndexes();
    if (indexes.empty())
        return {};
    std::vector<TGanttEdgeRow *> top;
    document.GetGanttRows().GetTopLevelRows(indexes, top);
    // Rows without a work are dropped here, so the move commands can use the work of each row
    // without testing it.
    std::erase_if(top, [](const TGanttEdgeRow *row) { return !row || !row->work; });
    return top;
}

std::vector<Tedge *> TGanttCmd::GetOrderedWorks(Tpertgra &document, Tpertgra &plan) const
{
    // The rows of every level are filtered by the window document's work classes.
    return document.CollectOrderedWorks(plan, document.GetGanttSet().GetWorkClassNames());
}

Tpertgra &TGanttCmd::GetRowDocument(Tpertgra &document, const TGanttEdgeRow &row) const
{
    // Called with a parent row, this gives the plan that parent sits in, which is how PromoteRow
    // finds its destination.
    const Tedge *parent = row.GetParentEdge();
    return parent && parent->GetSubplan() ? *parent->GetSubplan() : document;
}

bool TGanttCmd::MoveUp(Tpertgra &document) const
{
    const std::vector<TGanttEdgeRow *> top = GetTopRows(document);
    if (top.empty())
        return false;
    std::vector<Tedge *> works = GetOrderedWorks(document, GetRowDocument(document, *top.front()));
    Tedge *before = Neighbour(works, top.front()->work, -1);
    if (!before)
        return false;
    TEditCmd edits;
    bool moved = false;
    // Every row is placed before the same anchor, so going forwards keeps their order: in A, B, C
    // with B and C selected, B goes before A, then C goes before A, giving B, C, A. The call
    // stands left of the "or" so that it still runs once a row has moved.
    for (const TGanttEdgeRow *row : top)
        moved = edits.MoveWorkInOrder(works, row->work, before, 1) == 1 || moved;
    return moved;
}

bool TGanttCmd::MoveDown(Tpertgra &document) const
{
    const std::vector<TGanttEdgeRow *> top = GetTopRows(document);
    if (top.empty())
        return false;
    std::vector<Tedge *> works = GetOrderedWorks(document, GetRowDocument(document, *top.back()));
    Tedge *after = Neighbour(works, top.back()->work, 1);
    if (!after)
        return false;
    TEditCmd edits;
    bool moved = false;
    // The mirror of MoveUp: the anchor is the work below the last row and the rows go backwards.
    // In A, B, C with A and B selected, B goes after C, then A goes after C, giving C, A, B.
    for (auto row = top.rbegin(); row != top.rend(); ++row)
        moved = edits.MoveWorkInOrder(works, (*row)->work, after, 0) == 1 || moved;
    return moved;
}

bool TGanttCmd::ConfirmTopLevel(const std::vector<TGanttEdgeRow *> &rows) const
{
    // Going on does not lift the top-level rows; PromoteRow leaves them where they are and the
    // others still move.
    const bool anyTopLevel
        = std::any_of(rows.begin(), rows.end(), [](const TGanttEdgeRow *row) { return !row->GetParentEdge(); });
    return !anyTopLevel || AskToGoOn(QStringLiteral("不能升级位于顶层的工作，是否继续?"));
}

bool TGanttCmd::ConfirmLinks(const std::vector<TGanttEdgeRow *> &rows) const
{
    const bool anyLinked = std::any_of(
        rows.begin(), rows.end(), [](const TGanttEdgeRow *row) { return row->work && row->work->IsLinked(); });
    return !anyLinked || AskToGoOn(QStringLiteral("选择的工作存在前后连接关系，继续将会断开，是否继续?"));
}

void TGanttCmd::AdoptFollowingSiblings(Tpertgra &document, const TGanttEdgeRow &row) const
{
    const Tedge *parent = row.GetParentEdge();
    // A milestone, a dummy or a segment chain takes no sub-plan; its siblings stay.
    if (!parent || !row.work || !row.work->CanHaveChildWorks())
        return;
    const TListGanttEdgeRow &rows = document.GetGanttRows();
    std::vector<TGanttEdgeRow *> siblings;
    // Deeper rows between the siblings are passed over, as their parent differs. An unlisted row
    // gives -1 + 1 = 0, which fails the i > 0 test, so nothing is adopted. With A, B and C under
    // one parent and A being lifted, B goes under A, and C, whose neighbour is then A too, follows
    // it there.
    for (int i = IndexOfRow(rows, row) + 1; i > 0 && i < rows.GetCount(); ++i)
        if (rows.GetRow(i)->GetParentEdge() == parent)
            siblings.push_back(rows.GetRow(i));
    DemoteRows(document, siblings);
}

std::vector<TGanttEdgeRow *> TGanttCmd::PromoteRows(Tpertgra &document, const std::vector<TGanttEdgeRow *> &rows) const
{
    std::vector<TGanttEdgeRow *> moved;
    // Each copy lands directly after the parent, so the last row goes first: for X and Y under P,
    // Y gives P, Y and then X gives P, X, Y.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        if (TGanttEdgeRow *promoted = PromoteRow(document, **row))
            moved.push_back(promoted);
    std::reverse(moved.begin(), moved.end());
    return moved;
}

std::vector<TGanttEdgeRow *> TGanttCmd::DemoteRows(Tpertgra &document, const std::vector<TGanttEdgeRow *> &rows) const
{
    std::vector<TGanttEdgeRow *> moved;
    // Forward order puts neighbouring rows under the same work: in A, B, C with B and C selected,
    // B goes under A, after which A is also the work before C. Backwards, C would end up under B.
    for (TGanttEdgeRow *row : rows)
        if (TGanttEdgeRow *demoted = DemoteRow(document, *row))
            moved.push_back(demoted);
    return moved;
}

TGanttEdgeRow *TGanttCmd::PromoteRow(Tpertgra &document, TGanttEdgeRow &row) const
{
    TGanttEdgeRow *parentRow = row.work ? document.GetGanttRows().GetParentRow(&row) : nullptr;
    Tedge *parent = parentRow ? parentRow->work : nullptr;
    if (!parent)
        return nullptr;
    Tpertgra &holding = GetRowDocument(document, *parentRow);
    // The copy is made before the original is deleted, so a failed copy leaves the row and its
    // plan as they were.
    Tedge *copy = holding.CopyWorkWithSegments(row.work);
    if (!copy)
        return nullptr;
    copy->LinkToOwner(parent->GetOwner(), holding);
    TDeleteCmd::DeleteRowChain(document, row);
    // Read after the copy has joined the plan, because the copy must be in the list to be placed
    // after its former parent.
    std::vector<Tedge *> works = GetOrderedWorks(document, holding);
    TEditCmd().MoveWorkInOrder(works, copy, parent, 0);
    // Only now may the row change: the deletion above still needed it to show the original.
    row.work = copy;
    --row.level;
    return &row;
}

TGanttEdgeRow *TGanttCmd::DemoteRow(Tpertgra &document, TGanttEdgeRow &row) const
{
    if (!row.work)
        return nullptr;
    Tpertgra &plan = GetRowDocument(document, row);
    // The first work of a plan has none before it and so cannot go down a level.
    Tedge *before = Neighbour(GetOrderedWorks(document, plan), row.work, -1);
    // A milestone, a dummy or a segment chain takes no sub-plan.
    if (!before || !before->CanHaveChildWorks())
        return nullptr;
    TPertgraEditServices services;
    Tedge *copy = before->AddCopyToSubplan(plan, row.work, services);
    if (!copy)
        return nullptr;
    TDeleteCmd::DeleteRowChain(document, row);
    row.work = copy;
    ++row.level;
    return &row;
}

void TGanttCmd::RetimeAround(
    Tpertgra &document, std::vector<TGanttEdgeRow *> touched, const std::vector<TGanttEdgeRow *> &moved) const
{
    document.GetGantt().SetSelectedRows(moved, nullptr);
    // Adds the parents found after the move to those the caller collected before it, so the level
    // left and the level entered are both retimed. The sub-plans come before the parent spans,
    // which depend on their times.
    document.GetGanttRows().GetParentRows(moved, touched);
    TEditCmd edits;
    edits.RecalculateSubplans(document, touched);
    edits.UpdateParentSpans(document, touched);
}

bool TGanttCmd::LevelUp(Tpertgra &document) const
{
    const std::vector<TGanttEdgeRow *> top = GetTopRows(document);
    if (top.empty() || !ConfirmTopLevel(top) || !ConfirmLinks(top))
        return false;
    document.ClearSelection();
    // The last row's new sub-plan takes its later siblings.
    std::vector<TGanttEdgeRow *> touched {top.back()};
    document.GetGanttRows().GetParentRows(top, touched);
    // Must come before the promotion: the siblings are found through the row's present parent, and
    // the work has to hold them already when it is copied to the upper level.
    AdoptFollowingSiblings(document, *top.back());
    const std::vector<TGanttEdgeRow *> moved = PromoteRows(document, top);
    RetimeAround(document, touched, moved);
    return !moved.empty();
}

bool TGanttCmd::LevelDown(TPertHeader &facade) const
{
    Tpertgra *document = facade.GetDocument();
    if (!document)
        return false;
    const std::vector<TGanttEdgeRow *> top = GetTopRows(*document);
    if (top.empty() || !ConfirmLinks(top))
        return false;
    std::vector<TGanttEdgeRow *> touched;
    // Collected while the rows still stand at their old level; afterwards their former parents
    // could no longer be found from them.
    document->GetGanttRows().GetParentRows(top, touched);
    document->ClearSelection();
    const std::vector<TGanttEdgeRow *> moved = DemoteRows(*document, top);
    RetimeAround(*document, touched, moved);
    return !moved.empty();
}
