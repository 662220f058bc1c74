#pragma once

#include "foundation/PertPosition.h"

#include <vector>

class Tedge;
class Tpertgra;

// The document's selection and drag edits as the select tools reach them.
class TSelectionEdits
{
public:
    virtual ~TSelectionEdits() = default;
    // Replaces the network selection by the works the rectangle meets.
    virtual void SelectWorksInRect(Tpertgra &document, const TPosition2D &corner, const TPosition2D &opposite) = 0;
    // Hands a drag from `start` to `end`, with the work grabbed at the press (or
    // none), to the network; true when the document changed.
    virtual bool ApplyDrag(Tpertgra &document, Tedge *work, const TPosition2D &start, const TPosition2D &end) = 0;
    virtual std::vector<Tedge *> GetSelectedWorks(const Tpertgra &document) = 0;

    // The program's edits: the document's own selection and drag edits.
    static TSelectionEdits &Program();
};
