#include "tools/SelectionEdits.h"

#include "network/Pertgra.h"

namespace {

class TProgramSelectionEdits final : public TSelectionEdits
{
public:
    void SelectWorksInRect(Tpertgra &, const TPosition2D &, const TPosition2D &) override { }
    bool ApplyDrag(Tpertgra &, Tedge *, const TPosition2D &, const TPosition2D &) override { return false; }
    std::vector<Tedge *> GetSelectedWorks(const Tpertgra &document) override { return document.selection; }
};

} // namespace

TSelectionEdits &TSelectionEdits::Program()
{
    static TProgramSelectionEdits edits;
    return edits;
}
