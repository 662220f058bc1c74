/*
 * Turns a double click into a row insertion or deletion at the height of the press.
 */
#include "tools/Konghang.h"

#include "network/Pertgra.h"

#include <cmath>

TToolResult Ckonghang::OnDblClick(Tpertgra *document, TPertDrawMode)
{
    TToolResult result = TToolResult::Unchanged;
    if (document) {
        const int y = int(std::trunc(startPoint.y));
        // The comparison with 1 belongs to the insertion alone.
        const bool changed
            = TPCStateCmd::IsShiftDown(pressState) ? document->DeleteRowAtY(y) : document->InsertRowAtY(y) == 1;
        result = changed ? TToolResult::Changed : TToolResult::Unchanged;
    }
    EndGesture();
    swallow = true;
    return result;
}
