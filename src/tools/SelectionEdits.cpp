/*
 * Passes the tools' selection and drag edits straight to the document, adding no checks or state
 * of its own.
 */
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
    bool ApplyDrag(Tpertgra &document, Tedge *work, const TPosition2D &start, const TPosition2D &end) override
    {
        return document.ApplyDrag(work, start, end);
    }
    std::vector<Tedge *> GetSelectedWorks(const Tpertgra &document) override { return document.GetSelectedWorks(); }
};

} // namespace

TSelectionEdits &TSelectionEdits::Program()
{
    // Made at the first call and shared by all callers; it has no fields, so tools can't disturb
    // each other through it.
    static TProgramSelectionEdits edits;
    return edits;
}
