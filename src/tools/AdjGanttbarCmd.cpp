/*
 * Drags a bar of the Gantt chart to move it, stretch it or link it to another work. While the
 * button is held, each move classifies the drag afresh from the pointer's row and the press point,
 * erases the old figure, draws the new one and stores mode and end point; the release carries out
 * the stored mode at the stored point. The dates in the hint and those applied come from the same
 * helpers, so they follow the same rules. Changes go to the document that owns the work, which may
 * be another than the one shown, and the header then refreshes the view. Linking reshapes nodes
 * and dummies so that only the wanted relation arises.
 */
#include "tools/AdjGanttbarCmd.h"

#include "foundation/LcTime.h"
#include "gantt/Gantt.h"
#include "model/PrjCalendar.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"
#include "platform/DateTime.h"
#include "platform/Notify.h"
#include "tools/PertCurSor.h"
#include "tools/ToolDialogs.h"
#include "tools/ToolFeedback.h"

#include <QCursor>

#include <cmath>
#include <unordered_set>
#include <vector>

namespace {

// Time units of the project calendar.
constexpr int LastDayUnit = 2;
constexpr int HourUnit = 3;
constexpr int MinuteUnit = 4;

double DateAtX(Tpertgra &document, double x)
{
    double offset = 0.0;
    return TPertHeader(&document).XToDate(x, offset);
}

Tworkdata DummyRecord()
{
    Tworkdata record;
    record.SetKind(1);
    return record;
}

} // namespace

CAdjGanttbarCmd::CAdjGanttbarCmd()
{
    CAdjGanttbarCmd::Reset();
}

CAdjGanttbarCmd::CAdjGanttbarCmd(int rowIndex, Tedge *work)
    : CAdjGanttbarCmd()
{
    // Set after the delegated constructor, whose reset would clear the held work again.
    this->rowIndex = rowIndex;
    heldWork = work;
    targetWork = work;
}

CAdjGanttbarCmd::~CAdjGanttbarCmd() = default;

void CAdjGanttbarCmd::Reset()
{
    TEditGanttCmd::Reset();
    heldWork = nullptr;
    targetWork = nullptr;
    dragMode = NoDrag;
    // A new hint replaces the old one when it is next needed.
    hint.reset();
}

// Creates the window at first need and keeps it until the next reset. Callers test the result for
// null.
TTimeHintWindow *CAdjGanttbarCmd::Hint()
{
    if (!hint)
        hint = Dialogs().CreateTimeHint();
    return hint.get();
}

TToolResult CAdjGanttbarCmd::OnMouseDown(Tpertgra *document, std::int32_t, TPosition2D, TPertDrawMode)
{
    ++clickCount;
    if (TTimeHintWindow *window = Hint())
        window->PlaceAtPointer(QCursor::pos());
    if (clickCount == FirstPress && document && document->GetViewMode() == TViewMode::Gantt && heldWork) {
        // The drag starts where the pointer hovered, which the hit tests chose the tool by.
        startPoint = endPoint;
        // Nothing of an earlier gesture is left on the screen to erase.
        previousMode = NoDrag;
    }
    if (clickCount == SecondPress) {
        // The release of the previous press went elsewhere: this gesture does nothing.
        clickCount = NoPress;
        idle = false;
    }
    if (swallow) {
        swallow = false;
        clickCount = NoPress;
        idle = true;
    }
    return TToolResult::Unchanged;
}

TToolResult CAdjGanttbarCmd::OnMouseMove(Tpertgra *document, std::int32_t, TPosition2D point, TPertDrawMode mode)
{
    const bool repainted = repaintWatch.Repainted();
    if (document) {
        document->WaitForGeometryPass();
        UpdateCursor(*document, point, mode);
        if (clickCount == FirstPress && heldWork) {
            const std::int32_t drawn = previousMode;
            const std::int32_t next = ClassifyDrag(*document, point);
            // Snapped before drawing and before the end point is stored, so the frame, the hint
            // and the release all use the same date.
            if (next == StretchDrag)
                SnapToTimeUnit(*document, point);
            // Nothing is erased after a repaint or on the first move of a gesture, when no figure
            // is on the screen; drawing one there would leave it standing.
            DrawFeedback(*document, next, point, repainted || drawn == NoDrag, mode);
            // Only now, since the drawing above still needs the earlier mode for erasing.
            previousMode = dragMode = next;
        }
    }
    // Last for the same reason: until here it marks where the old figure stands.
    endPoint = point;
    swallow = false;
    return TToolResult::Unchanged;
}

TToolResult CAdjGanttbarCmd::OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode)
{
    if (document)
        document->WaitForGeometryPass();
    // Press and last move at one point make a click, which the select tool handles.
    if (startPoint.IsSamePoint(endPoint))
        return TSelectGanttCmd::OnMouseUp(document, state, point, mode);
    // With the left button not reported, the drag is dropped and nothing is changed.
    if (!TPCStateCmd::IsLeftButtonDown(state)) {
        clickCount = NoPress;
        TPertCurSor::SetDefaultCursor();
        return TToolResult::Unchanged;
    }
    TToolResult result = TToolResult::Unchanged;
    if (clickCount == FirstPress && document && document->GetViewMode() == TViewMode::Gantt) {
        // The end point is the last move's, snapped in a stretch.
        switch (dragMode) {
        case LinkDrag:
            result = LinkAtRelease(*document, mode);
            break;
        case MoveDrag:
            result = MoveBar(*document, startPoint, endPoint);
            break;
        case StretchDrag:
            result = StretchBar(*document, endPoint);
            break;
        default:
            break;
        }
    }
    clickCount = NoPress;
    idle = true;
    return result;
}

void CAdjGanttbarCmd::UpdateCursor(Tpertgra &document, const TPosition2D &point, const TPertDrawMode &mode) const
{
    int row = -1;
    switch (clickCount) {
    case 0:
        if (TPertHeader(&document).GetBarAtPoint(point, row, mode))
            TPertCurSor::SetBarEdgeCursor();
        else
            TPertCurSor::SetGanttBarCursor();
        break;
    // With the button held the cursor announces the result: another work under the pointer would
    // be linked, the held one moved or stretched.
    case 1:
        if (const Tedge *under = document.GetGantt().GetWorkAtPoint(document, point, row, mode); !under)
            TPertCurSor::SetDefaultCursor();
        else if (under == heldWork)
            TPertCurSor::SetGanttBarCursor();
        else
            TPertCurSor::SetGanttLinkCursor();
        break;
    default:
        TPertCurSor::SetDefaultCursor();
        break;
    }
}

std::int32_t CAdjGanttbarCmd::ClassifyDrag(Tpertgra &document, const TPosition2D &point) const
{
    // The row is tested first, so leaving it means a link even when the drag began at the bar's
    // end. Back in the row, the press point decides again, and so the choice between stretching
    // and moving cannot flip within one drag.
    if (document.GetGantt().GetRowIndexAtY(point.y) != rowIndex)
        return LinkDrag;
    return IsAtBarEnd(document, startPoint) ? StretchDrag : MoveDrag;
}

bool CAdjGanttbarCmd::IsAtBarEnd(Tpertgra &document, const TPosition2D &point) const
{
    TRectdb row;
    if (!TPertHeader(&document).GetGanttRowRect(rowIndex, row))
        return false;
    // The tolerance counts to both sides of the right edge and excludes its own limit.
    return point.y >= row.top && point.y <= row.bottom && std::fabs(point.x - row.right) < BarEndTolerance;
}

// With a unit of days or longer the end goes up to the next midnight, so a day just entered counts
// in full: 10.4 becomes 11.0, while 10.0 stays. With hours or minutes it goes back to the start of
// the hour, 9:40 to 9:00. For another unit the point is left as it is.
void CAdjGanttbarCmd::SnapToTimeUnit(Tpertgra &document, TPosition2D &point) const
{
    double date = DateAtX(document, point.x);
    const int unit = document.GetCalendar().GetTimeUnit();
    if (unit >= 0 && unit <= LastDayUnit) {
        const double day = datetime::dateOf(date);
        if (!datetime::same(date, day))
            date = day + 1.0;
    } else if (unit == HourUnit || unit == MinuteUnit) {
        date = StartOfHour(date);
    } else {
        return;
    }
    point.x = document.DateToXAtDate(document.GetScaleOriginX(), date);
}

void CAdjGanttbarCmd::DrawFeedback(Tpertgra &document, std::int32_t newMode, const TPosition2D &point,
    bool suppressErase, const TPertDrawMode &mode)
{
    TRectdb row;
    const bool hasRow = TPertHeader(&document).GetGanttRowRect(rowIndex, row);
    // Erases at the end point, which is still the previous move's. The link line needs no row
    // rectangle and is erased even when the row has none; the frames cannot be.
    if (!suppressErase && (hasRow || previousMode == LinkDrag))
        DrawModeFigure(previousMode, row, endPoint, mode);
    switch (newMode) {
    case LinkDrag:
        // Tests the member rather than asking for the window, so that a link drag does not create
        // one just to hide it.
        if (hint)
            hint->HideHint();
        DrawModeFigure(LinkDrag, row, point, mode);
        break;
    case MoveDrag:
        ShowMoveHint(document, point);
        if (hasRow)
            DrawModeFigure(MoveDrag, row, point, mode);
        break;
    case StretchDrag:
        if (hasRow)
            DrawModeFigure(StretchDrag, row, point, mode);
        ShowStretchHint(document, point);
        break;
    default:
        break;
    }
}

void CAdjGanttbarCmd::DrawModeFigure(
    std::int32_t figure, const TRectdb &row, const TPosition2D &to, const TPertDrawMode &mode) const
{
    // XOR line and focus frames: drawn a second time they are gone.
    const double shift = to.x - startPoint.x;
    // The frame of a move shifts whole: a bar from 100 to 180 dragged by 25 is shown from 125 to
    // 205. The frame of a stretch keeps its left edge and ends at the pointer.
    switch (figure) {
    case LinkDrag:
        DrawXorLine(mode, startPoint, to);
        break;
    case MoveDrag:
        DrawDragFrame(mode, TPosition2D(row.left + shift, row.top), TPosition2D(row.right + shift, row.bottom));
        break;
    case StretchDrag:
        DrawDragFrame(mode, TPosition2D(row.left, row.top), TPosition2D(to.x, row.bottom));
        break;
    default:
        break;
    }
}

// Takes the day from the new place and the time of day from the old one, so a move goes by whole
// days. An old start of 10.375 (9:00) dropped at 14.8 gives 14.375, again 9:00.
double CAdjGanttbarCmd::GetShiftedStartDate(Tpertgra &document, double oldX, double newX) const
{
    const double oldDate = DateAtX(document, oldX);
    return std::floor(DateAtX(document, newX)) + (oldDate - std::floor(oldDate));
}

double CAdjGanttbarCmd::GetStretchSpan(Tpertgra &document, const TPosition2D &point) const
{
    TPertHeader facade(&document);
    // The work may belong to another document than the one shown, and its own document counts the
    // work days.
    Tpertgra *holding = heldWork ? facade.FindWorkDocument(heldWork) : nullptr;
    double startX = 0.0;
    double endX = 0.0;
    if (!holding || !facade.GetGanttBarRange(rowIndex, *heldWork, startX, endX))
        return 0.0;
    // Counts from midnight of the start day up to the pointer's date, whose fraction is kept. A
    // bar starting at 10.375 and pulled to 13.0 is counted from 10.0 to 13.0.
    return holding->WorkDaysBetween(std::floor(DateAtX(document, startX)), DateAtX(document, point.x), false);
}

// Needs a held work; the mouse move handler checks for one before any feedback is drawn.
void CAdjGanttbarCmd::ShowMoveHint(Tpertgra &document, const TPosition2D &point)
{
    TRectdb row;
    TTimeHintWindow *window = Hint();
    if (!window || document.GetGantt().GetRowIndexAtY(point.y) != rowIndex
        || !TPertHeader(&document).GetGanttRowRect(rowIndex, row))
        return;
    // The bar's left edge moves by the pointer's travel, not to the pointer, so it does not matter
    // where the bar was gripped. The release computes its date in the same way.
    const double start = GetShiftedStartDate(document, row.left, row.left + point.x - startPoint.x);
    const double duration = heldWork->GetChainDuration(true, false);
    const double finish = document.GetCalendar().WorkTimeToFinishClock(start + duration);
    ShowBarTimeHint(*window, start, finish, duration);
}

// Like the move hint it relies on a held work, but here the start stays and the span follows the
// pointer.
void CAdjGanttbarCmd::ShowStretchHint(Tpertgra &document, const TPosition2D &point)
{
    TTimeHintWindow *window = Hint();
    double startX = 0.0;
    double endX = 0.0;
    if (!window || !TPertHeader(&document).GetGanttBarRange(rowIndex, *heldWork, startX, endX))
        return;
    const double span = GetStretchSpan(document, point);
    const double start = DateAtX(document, startX);
    const double finish = document.GetCalendar().WorkTimeToFinishClock(start + span);
    ShowBarTimeHint(*window, start, finish, span);
}

TToolResult CAdjGanttbarCmd::MoveBar(Tpertgra &document, const TPosition2D &start, const TPosition2D &end)
{
    TPertHeader facade(&document);
    TRectdb row;
    // Looked up by row at the release, together with the document that holds it.
    Tedge *work = facade.GetRowWork(rowIndex);
    Tpertgra *holding = work ? facade.FindWorkDocument(work) : nullptr;
    if (!holding || !facade.GetGanttRowRect(rowIndex, row))
        return TToolResult::Unchanged;
    const double newStart = GetShiftedStartDate(document, row.left, row.left + end.x - start.x);
    // A start the work's checks refuse is kept, and their reason shown.
    QString message;
    work->SetStartDateChecked(newStart, *holding, message);
    if (!message.isEmpty())
        notify::showTopmost(message, QStringLiteral("提示"), notify::Icon::Information, notify::Buttons::Ok);
    // The event times depend on the start just set, so they are computed before the view is
    // refreshed.
    holding->ComputeEventTimes();
    facade.Refresh();
    return TToolResult::Changed;
}

TToolResult CAdjGanttbarCmd::StretchBar(Tpertgra &document, const TPosition2D &end)
{
    const double span = GetStretchSpan(document, end);
    TPertHeader facade(&document);
    Tpertgra *holding = heldWork ? facade.FindWorkDocument(heldWork) : nullptr;
    if (!holding)
        return TToolResult::Unchanged;
    // The length of the whole chain of segments, against which the new span is compared. With
    // segments of 3 and 2 the chain is 5; stretched to 7, the last segment goes from 2 to 4, and
    // pulled in to 4 it goes down to 1.
    const double chain = heldWork->GetChainDuration(true, false);
    Tedge *last = heldWork->GetSegmentsFromHere().back();
    // A chain ending in a milestone, a dummy or an auxiliary work is not stretched.
    if (last->IsMilestone() || last->IsDummy() || last->IsAuxiliary())
        return TToolResult::Unchanged;
    // The last segment takes what the chain gains or loses; a negative duration is refused.
    last->SetDuration(last->GetDuration() + (span - chain), *holding, true);
    holding->ComputeEventTimes();
    facade.Refresh();
    return TToolResult::Changed;
}

TToolResult CAdjGanttbarCmd::LinkAtRelease(Tpertgra &document, const TPertDrawMode &mode)
{
    const Tgantt &chart = document.GetGantt();
    int row = -1;
    // Null when the release is over no work, which the linking below turns into no change.
    targetWork = chart.GetWorkAtPoint(document, endPoint, row, mode);
    Tpertgra &startDocument = chart.GetOwnerDocumentAtPoint(document, startPoint);
    Tpertgra &endDocument = chart.GetOwnerDocumentAtPoint(document, endPoint);
    TPertHeader facade(&document);
    return LinkWorks(facade, &startDocument, heldWork, &endDocument, targetWork);
}

// Makes B follow A. Both works first get a node of their own at the side to be linked, as
// otherwise their neighbours would be linked along. The nodes are then brought together by the
// cheapest means that works: a merge into a node already leading to B through dummies, a direct
// merge, or a new dummy.
TToolResult CAdjGanttbarCmd::LinkWorks(
    TPertHeader &facade, Tpertgra *documentA, Tedge *workA, Tpertgra *documentB, Tedge *workB)
{
    // Works of different documents cannot share nodes, so both ends must lie in the same one.
    if (!documentA || documentA != documentB || !workA || !workB || workA == workB)
        return TToolResult::Unchanged;
    // A relation in either direction is refused: the same one would be a duplicate, the opposite
    // one would close a loop.
    if (workA->Precedes(*workB) || workB->Precedes(*workA)) {
        notify::show(QStringLiteral("逻辑关系已存在！"), QStringLiteral("警告"), notify::Icon::Warning);
        return TToolResult::Unchanged;
    }
    Tpertgra &document = *documentA;
    Tvertex *end = GetExclusiveEnd(document, *workA);
    if (!end)
        return TToolResult::Unchanged;
    Tvertex *start = GetExclusiveStart(document, *workB);
    if (!start)
        return TToolResult::Unchanged;
    bool linked = false;
    // A merge in either direction between two nodes with a path between them would close a loop.
    if (Tvertex *join = FindDummyJoin(end, start); join && !end->CanReach(join, nullptr) && !join->CanReach(end, nullptr)) {
        linked = document.MergeVertices(end, join);
        // A refused merge puts A's end on a node of its own again.
        if (!linked)
            end = workA->GetEndVertex();
    }
    // The end node was read again after a refused merge and can be null here.
    if (!linked && end)
        linked = JoinNodes(document, end, start);
    if (!linked)
        return TToolResult::Unchanged;
    FinishLink(facade, document, *workA, *workB);
    return TToolResult::Changed;
}

// An in-degree of 1 means that this work alone ends at the node. If A and C both ended there,
// linking the node to B would make B wait for C as well, so A is given a new end first. Null means
// that there is no end node or that the insertion failed.
Tvertex *CAdjGanttbarCmd::GetExclusiveEnd(Tpertgra &document, Tedge &work)
{
    Tvertex *end = work.GetEndVertex();
    if (!end || end->GetInDegree() == 1)
        return end;
    std::uint8_t flag = 0;
    // The work gets a new end node, from which the dummy leads to the old one.
    return document.InsertWorkAfter(&work, DummyRecord(), flag) ? work.GetEndVertex() : nullptr;
}

Tvertex *CAdjGanttbarCmd::GetExclusiveStart(Tpertgra &document, Tedge &work)
{
    // The mirror case: with an out-degree of 1 no other work leaves the node, and none would come
    // to depend on A by mistake.
    Tvertex *start = work.GetStartVertex();
    if (!start || start->GetOutDegree() == 1)
        return start;
    std::uint8_t flag = 0;
    return document.InsertWorkBefore(&work, DummyRecord(), flag) ? work.GetStartVertex() : nullptr;
}

// A merged node makes all works leaving it follow all works entering it. If D left the end node
// and C entered the start node, D would suddenly follow C. When one of the two sides is empty, no
// such extra relation can arise.
bool CAdjGanttbarCmd::CanJoinDirectly(const Tvertex &end, const Tvertex &start)
{
    return !end.HasNoDateLabel() && (end.GetOutDegree() == 0 || start.GetInDegree() == 0);
}

Tvertex *CAdjGanttbarCmd::FindDummyJoin(Tvertex *end, Tvertex *node)
{
    // Depth first upstream through the dummies, on a stack of its own so that a long
    // dummy path cannot exhaust the call stack. What lies upstream of a node is
    // searched once: a damaged network with a loop of dummies ends here, and shared
    // dummy paths are not walked again. A dummy's start node is tried for the join
    // once the search behind it found none.
    struct Frame
    {
        Tvertex *node;
        std::vector<Tedge *> inEdges;
        std::size_t next;
        // The upstream node whose own search was pushed above this frame; it is tried once this
        // frame is on top again. With dummies leading from Q to P and from P to the start S, Q is
        // tried with P first and then P with S.
        Tvertex *searchedBehind;
    };
    std::unordered_set<const Tvertex *> searched;
    std::vector<Frame> frames;
    const auto enter = [&](Tvertex *at) {
        // A node seen before gets no new frame, yet the frame that reached it still tries it as a
        // join, since the node on its other side is a different one.
        if (searched.insert(at).second)
            frames.push_back({at, at->GetInEdges(), 0, nullptr});
    };
    enter(node);
    while (!frames.empty()) {
        Frame &frame = frames.back();
        if (Tvertex *upstream = frame.searchedBehind) {
            // Cleared before the test, so that the next round goes on with the remaining incoming
            // edges.
            frame.searchedBehind = nullptr;
            if (upstream->HasSameSuccessorsAs({frame.node, end}))
                return upstream;
            continue;
        }
        if (frame.next == frame.inEdges.size()) {
            frames.pop_back();
            continue;
        }
        const Tedge *incoming = frame.inEdges[frame.next++];
        Tvertex *upstream = incoming->IsDummy() ? incoming->GetStartVertex() : nullptr;
        if (!upstream)
            continue;
        // Must be set before entering: the push may move the stack's storage, after which the
        // frame reference is no longer valid.
        frame.searchedBehind = upstream;
        enter(upstream);
    }
    return nullptr;
}

bool CAdjGanttbarCmd::JoinNodes(Tpertgra &document, Tvertex *end, Tvertex *start)
{
    // With a path from the end to the start, a merge would close a loop. The join then fails
    // outright, and no dummy is tried in its place.
    if (CanJoinDirectly(*end, *start))
        return !end->CanReach(start, nullptr) && document.MergeVertices(end, start);
    std::uint8_t flag = 0;
    // The dummy gets the point halfway between the two nodes.
    const TPosition2D between = (end->GetPosition() + start->GetPosition()) * 0.5;
    return document.AddWorkBetweenVertices(end, start, DummyRecord(), between, flag) != nullptr;
}

void CAdjGanttbarCmd::FinishLink(TPertHeader &facade, Tpertgra &document, Tedge &workA, Tedge &workB)
{
    // Collected in full before the first deletion, because deleting changes the edges being looked
    // through.
    std::vector<Tedge *> redundant;
    if (const Tvertex *end = workA.GetEndVertex())
        end->CollectRedundantDummies(redundant);
    for (Tedge *dummy : redundant) {
        // Taken out of the selection first, so that it does not keep a pointer to a deleted work.
        document.RemoveFromSelection({dummy});
        document.DeleteWork(dummy);
    }
    // In a sub-plan the parent work takes the new span.
    document.SetParentWorkDuration(document.GetTotalDuration(false));
    facade.Refresh();
    // Switched on so that the new link can be seen.
    facade.SetRelationLinesShown(true);
    // Read before the new layout, which may assign other rows; A's row at the time of the link is
    // the one meant for B.
    const int row = workA.GetRow();
    document.Relayout();
    // Fetched after the layout, as the positions below must be the new ones. B moves into A's row
    // only if nothing but B itself occupies the stretch between its nodes there.
    const Tvertex *start = workB.GetStartVertex();
    const Tvertex *end = workB.GetEndVertex();
    if (start && end && !document.IsRowSpanOccupied(start->GetPosition().x, end->GetPosition().x, row, 1, &workB))
        document.MoveWorkToRow(&workB, row);
}
