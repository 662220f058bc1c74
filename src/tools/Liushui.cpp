#include "tools/Liushui.h"

#include "network/NetworkInsertServices.h"
#include "network/Pertgra.h"
#include "platform/Notify.h"
#include "tools/ToolDialogs.h"

#include <vector>

std::int32_t Cliushui::OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode)
{
    if (!TPCStateCmd::IsLeftButtonDown(state)) {
        EndGesture();
        return 0;
    }
    if (TSelectCmd::OnMouseUp(document, state, point, mode) == 1)
        return 1;
    if (!document || startPoint.IsSamePoint(endPoint))
        return 0;
    const std::vector<Tedge *> works = Tpertgra::SortWorksByStart(document->GetSelectedWorks());
    if (works.size() < 2)
        return 0;
    // The chain is judged on a copy of the selected works alone.
    if (!Tpertgra(works).IsSimpleWorkChain()) {
        notify::show(QStringLiteral("不能生成流水！"), QStringLiteral("警告"), notify::Icon::Warning);
        return 0;
    }
    TPertgraInsertServices inserts;
    return Dialogs().BuildFlow(*document, inserts) == notify::Answer::Ok ? 1 : 0;
}
