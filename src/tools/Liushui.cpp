/*
 * Extends the select tool's release: once a drag has selected at least two works that form a
 * simple chain, the flow dialog opens.
 */
#include "tools/Liushui.h"

#include "network/NetworkInsertServices.h"
#include "network/Pertgra.h"
#include "platform/Notify.h"
#include "tools/ToolDialogs.h"

#include <vector>

TToolResult Cliushui::OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode)
{
    if (!TPCStateCmd::IsLeftButtonDown(state)) {
        EndGesture();
        return TToolResult::Unchanged;
    }
    // The base release runs first because the selection is read below; a change it reports itself
    // ends the handling without a dialog.
    if (TSelectCmd::OnMouseUp(document, state, point, mode) == TToolResult::Changed)
        return TToolResult::Changed;
    // Equal points mean a plain click, which never opens the dialog.
    if (!document || startPoint.IsSamePoint(endPoint))
        return TToolResult::Unchanged;
    const std::vector<Tedge *> works = Tpertgra::SortWorksByStart(document->GetSelectedWorks());
    if (works.size() < 2)
        return TToolResult::Unchanged;
    // The chain is judged on a copy of the selected works alone.
    if (!Tpertgra(works).IsSimpleWorkChain()) {
        notify::show(QStringLiteral("不能生成流水！"), QStringLiteral("警告"), notify::Icon::Warning);
        return TToolResult::Unchanged;
    }
    // Only Ok reports a change.
    TPertgraInsertServices inserts;
    return Dialogs().BuildFlow(*document, inserts) == notify::Answer::Ok ? TToolResult::Changed
                                                                         : TToolResult::Unchanged;
}
