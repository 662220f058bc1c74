/*
 * Exchanges the data of two works picked by successive double clicks. Mouse moves record the work
 * under the pointer, and a double click fixes what the last move recorded: pickState tells which
 * of the two slots is still being written. While it is 0, presses, releases and moves also go on
 * to the select tool; afterwards they are withheld, so no selection gesture starts between the
 * picks. The second double click checks both picks, asks, swaps and returns to state 0 whatever
 * the outcome.
 */
#include "tools/JiaohuanCmd.h"

#include "network/Edge.h"
#include "network/Pertgra.h"
#include "platform/Notify.h"
#include "tools/PertCurSor.h"

#include <algorithm>
#include <vector>

namespace {

// The carriage return puts the second name on a line of its own. Any answer other than Yes counts
// as a refusal.
bool AsksToSwap(const Tedge &first, const Tedge &second)
{
    const QString text = QStringLiteral("真的要交换“") + first.GetWorkName() + QStringLiteral("”") + QChar(13)
        + QStringLiteral("与“") + second.GetWorkName() + QStringLiteral("”吗?");
    return notify::show(text, QStringLiteral("警告"), notify::Icon::Question, notify::Buttons::YesNo)
        == notify::Answer::Yes;
}

} // namespace

TJiaohuanCmd::TJiaohuanCmd()
{
    TJiaohuanCmd::Reset();
}

void TJiaohuanCmd::Reset()
{
    TSelectCmd::Reset();
    ClearPicks();
}

void TJiaohuanCmd::ClearPicks()
{
    pickState = 0;
    firstWork = nullptr;
    secondWork = nullptr;
    firstDocument = nullptr;
    secondDocument = nullptr;
}

TToolResult TJiaohuanCmd::OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode)
{
    return pickState == 0 ? TSelectCmd::OnMouseUp(document, state, point, mode) : TToolResult::Unchanged;
}

TToolResult TJiaohuanCmd::OnMouseDown(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode)
{
    return pickState == 0 ? TSelectCmd::OnMouseDown(document, state, point, mode) : TToolResult::Unchanged;
}

TToolResult TJiaohuanCmd::OnMouseMove(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode)
{
    // A double click brings no position, so the pick is whatever the last move stored here. Empty
    // ground or a null document stores null and so drops an earlier hover.
    Tedge *under = document ? document->GetWorkAtPoint(point) : nullptr;
    if (pickState == 0) {
        firstWork = under;
        firstDocument = document;
        return TSelectCmd::OnMouseMove(document, state, point, mode);
    }
    secondWork = under;
    secondDocument = document;
    if (firstWork) {
        if (under)
            TPertCurSor::SetMoveWorkCursor();
        else
            TPertCurSor::SetDragCursor();
    }
    return TToolResult::Unchanged;
}

TToolResult TJiaohuanCmd::OnDblClick(Tpertgra *document, TPertDrawMode)
{
    TToolResult result = TToolResult::Unchanged;
    // The test sees the value before the increment: 0 on the first double click, which leaves 1
    // behind, and 1 on the second, after which ClearPicks goes back to 0.
    if (pickState++ == 0) {
        if (firstWork)
            TPertCurSor::SetDragCursor();
    } else {
        result = SwapPickedWorks(document);
        TPertCurSor::SetDefaultCursor();
        clickCount = NoPress;
        ClearPicks();
    }
    swallow = true;
    return result;
}

TToolResult TJiaohuanCmd::SwapPickedWorks(Tpertgra *document)
{
    // ArePicksIn has to come first: the tests after it dereference the picks, which may no longer
    // exist.
    if (!ArePicksIn(document) || firstWork == secondWork || firstWork->IsMilestone() != secondWork->IsMilestone())
        return TToolResult::Unchanged;
    if (!AsksToSwap(*firstWork, *secondWork))
        return TToolResult::Unchanged;
    // The new durations move nodes that a running layout pass reads.
    document->WaitForGeometryPass();
    // Only a return of 1 counts as an exchange; otherwise the refresh is skipped as well.
    const TToolResult result
        = firstWork->SwapWorkData(*secondWork, *document) == 1 ? TToolResult::Changed : TToolResult::Unchanged;
    if (result == TToolResult::Changed)
        document->Refresh();
    return result;
}

bool TJiaohuanCmd::ArePicksIn(const Tpertgra *document) const
{
    if (!document || !firstWork || !secondWork || firstDocument != document || secondDocument != document)
        return false;
    std::vector<Tedge *> works;
    document->CollectAllEdges(works);
    // Compares addresses only, so a pick that was deleted meanwhile is looked up without being
    // dereferenced.
    const auto holds = [&works](const Tedge *work) { return std::find(works.begin(), works.end(), work) != works.end(); };
    return holds(firstWork) && holds(secondWork);
}
