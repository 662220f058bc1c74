#pragma once

#include "foundation/PertPosition.h"

class Tedge;
class Tpertgra;

// The document's answers about the spot under the mouse that the project window
// needs for its status line and its double clicks.
namespace pertfmhits {

// The work under the point in the current view; none off any work.
Tedge *GetWorkAtPoint(Tpertgra &document, const TPosition2D &point);
// The document whose work lies under the point: a sub-plan for a child row of the
// Gantt chart, none in the single-code view, else the document itself.
Tpertgra *GetDocumentAtPoint(Tpertgra &document, const TPosition2D &point);

} // namespace pertfmhits
