#include "tools/Konghang.h"

#include "network/Pertgra.h"

#include <cmath>

std::int32_t Ckonghang::OnDblClick(Tpertgra *document, TPertDrawMode)
{
    std::int32_t result = 0;
    if (document) {
        const int y = int(std::trunc(startPoint.y));
        result = TPCStateCmd::IsShiftDown(pressState) ? (document->DeleteRowAtY(y) ? 1 : 0)
                                                      : document->InsertRowAtY(y);
    }
    EndGesture();
    swallow = true;
    return result;
}
