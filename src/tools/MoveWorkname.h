#pragma once

#include "tools/PertCommand.h"

struct TIntRect;
class Tedge;

// Hover tool over the name label of a selected work in the double-code network
// views: a drag moves the label freely, a drag of its left or right edge widens or
// narrows it. Either stores the label in the work, relative to its start node and
// row, in the free name position.
class CMoveWorkname : public CPertCommand
{
public:
    CMoveWorkname();
    ~CMoveWorkname() override;

    std::int32_t GetId() override { return TToolId::NameLabel; }
    void Reset() override;
    TToolResult OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnMouseDown(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnMouseMove(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;

    // A red dotted frame round the label with a grip at the middle of either side.
    void DrawLabelHighlight(const Tpertgra &document, const TPertDrawMode &mode) const;
    // The label's outline at the top-left, after erasing the one at the previous top-left.
    void DrawMoveFeedback(const Tpertgra &document, const TPosition2D &previousTopLeft, bool erase,
        const TPertDrawMode &mode) const;
    // The label's outline with its left (edge 1) or right (edge 2) side at x.
    void DrawResizeFeedback(const Tpertgra &document, int edge, double previousX, double x, bool erase,
        const TPertDrawMode &mode) const;
    void CommitMove(Tpertgra &document, Tedge &target) const;
    void CommitResize(Tpertgra &document, Tedge &target, int edge) const;

    Tedge *GetWork() const { return work; }

private:
    // Stores the label rectangle in the work in the free name position.
    static void StoreLabel(Tpertgra &document, Tedge &target, const TPosition2D &topLeft, const TPosition2D &bottomRight);
    // The work under the point whose label may be dragged: a selected one.
    static Tedge *LabelWorkAt(const Tpertgra &document, const TPosition2D &point, const TPertDrawMode &mode);
    void EndGesture()
    {
        Reset();
        idle = true;
    }

    Tedge *work = nullptr;
    TPosition2D labelTopLeft;
    static inline TRepaintWatch repaintWatch;
};
