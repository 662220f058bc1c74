/*
 * Asks the document for the point of the stored anchor and keeps it converted from screen pixels
 * to millimetres.
 */
#include "annotate/AnchoredObject.h"

#include "foundation/LcDrawConvert.h"
#include "network/Pertgra.h"

void TAnchoredObject::UpdatePositionFromAnchor(const Tpertgra &document)
{
    const TPosition2D point = document.GetPointOfAnchor(anchor[0], anchor[1], anchor[2], anchor[3]);
    position = TPosition2D(ScreenPixelsToMm(point.x), ScreenPixelsToMm(point.y));
}
