/*
 * Lets the user select works and then opens the grouping dialog on them. Each mouse event goes to
 * the network or the Gantt selecting code according to the document's view, and the dialog follows
 * when a drag ends or on a double click. The pending flag, set by a press and cleared when the
 * dialog has been opened, keeps the release after a double click from opening it a second time.
 */
#include "tools/FenLeiCmd.h"

#include "network/Pertgra.h"
#include "tools/ToolDialogs.h"

namespace {

// The selecting tool a view lends this one: none without a document.
enum class TSelector { None, Network, Gantt };

// The document is asked anew on each event, so the choice follows a change of view without any
// stored state.
TSelector SelectorOf(const Tpertgra *document)
{
    if (!document)
        return TSelector::None;
    switch (document->GetViewMode()) {
    case TViewMode::TimeScaledLogicNetwork:
        return TSelector::Network;
    case TViewMode::Gantt:
        return TSelector::Gantt;
    default:
        return TSelector::None;
    }
}

} // namespace

TFenLeiCmd::TFenLeiCmd()
{
    TFenLeiCmd::Reset();
}

void TFenLeiCmd::Reset()
{
    TSelectGanttCmd::Reset();
    pending = 0;
}

// Only the time-scaled network and the Gantt chart select through this tool; in the
// other views the dialog lists what was selected before.
TToolResult TFenLeiCmd::OnMouseDown(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode)
{
    startPoint = point;
    endPoint = point;
    // The press that follows a double click belongs to it, and the dialog was open.
    pending = swallow ? 0 : 1;
    switch (SelectorOf(document)) {
    case TSelector::Network:
        return TSelectCmd::OnMouseDown(document, state, point, mode);
    case TSelector::Gantt:
        return TSelectGanttCmd::OnMouseDown(document, state, point, mode);
    default:
        return TToolResult::Unchanged;
    }
}

TToolResult TFenLeiCmd::OnMouseMove(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode)
{
    switch (SelectorOf(document)) {
    case TSelector::Network:
        TSelectCmd::OnMouseMove(document, state, point, mode);
        break;
    case TSelector::Gantt:
        TSelectGanttCmd::OnMouseMove(document, state, point, mode);
        break;
    default:
        break;
    }
    // Stored after the lent code has run, which until then still finds the previous end point.
    endPoint = point;
    return TToolResult::Unchanged;
}

TToolResult TFenLeiCmd::OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode)
{
    TToolResult result = TToolResult::Unchanged;
    if (swallow) {
        swallow = false;
    } else if (clickCount < TooManyPresses && TPCStateCmd::IsLeftButtonDown(state)) {
        switch (SelectorOf(document)) {
        case TSelector::Network:
            result = TSelectCmd::OnMouseUp(document, state, point, mode);
            break;
        case TSelector::Gantt:
            result = TSelectGanttCmd::OnMouseUp(document, state, point, mode);
            break;
        default:
            break;
        }
        // A click only selects.
        if (startPoint.IsSamePoint(endPoint))
            return TToolResult::Unchanged;
        // A change reported by the selecting code takes the place of the dialog. In views without
        // a selector the result is still unchanged here, so a drag opens the dialog there as well.
        if (result == TToolResult::Unchanged && pending) {
            result = OpenGrouping(document);
            pending = 0;
        }
    }
    EndGesture();
    return result;
}

TToolResult TFenLeiCmd::OnDblClick(Tpertgra *document, TPertDrawMode)
{
    const TToolResult result = OpenGrouping(document);
    // Cleared even when the dialog was cancelled, so one press does not bring it up twice.
    pending = 0;
    swallow = true;
    return result;
}

TToolResult TFenLeiCmd::OpenGrouping(Tpertgra *document)
{
    if (!document)
        return TToolResult::Unchanged;
    if (Dialogs().GroupWorks(*document) != notify::Answer::Ok)
        return TToolResult::Unchanged;
    document->Refresh();
    return TToolResult::Changed;
}
