#include "tools/SelectionEdits.h"

#include "network/Pertgra.h"

namespace {

class TProgramSelectionEdits final : public TSelectionEdits
{
public:
    void SelectWorksInRect(Tpertgra &document, const TPosition2D &corner, const TPosition2D &opposite) override
    {
        document.SelectWorksInRect(corner, opposite);
    }
    bool ApplyDrag(Tpertgra &, Tedge *, const TPosition2D &, const TPosition2D &) override { return false; }
    std::vector<Tedge *> GetSelectedWorks(const Tpertgra &document) override { return document.GetSelectedWorks(); }
};

} // namespace

TSelectionEdits &TSelectionEdits::Program()
{
    static TProgramSelectionEdits edits;
    return edits;
}
