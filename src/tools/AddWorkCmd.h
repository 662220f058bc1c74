#pragma once

#include "tools/SelectCmd.h"

#include <cstdint>

class Tedge;
class Tpertgra;
class Tvertex;

// The add tool of the double-code networks. A drag from a node or from empty space
// to another node or further right, a Ctrl click on a start and a click on a second
// node, or a double click on a node, a work or empty space opens the work-properties
// dialog in the add mode the gesture means; the dialog adds the work. A drag from an
// arrow's end third goes to the drag edit and one from its middle third moves the
// work, as in the select tool. The tool itself never changes the document.
class TAddWorkCmd : public TSelectCmd
{
public:
    TAddWorkCmd();

    std::int32_t GetId() override { return TToolId::AddWork; }
    void Reset() override;
    TToolResult OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnMouseDown(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnMouseMove(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnDblClick(Tpertgra *document, TPertDrawMode mode) override;

    // What a finished drag from `start` to `end` means; changed when the document changed.
    // The Gantt add tool decides its drags here too.
    TToolResult AddFromDrag(Tpertgra &document, const TPosition2D &start, const TPosition2D &routeReference,
        const TPosition2D &end, const TPertDrawMode &mode);
    // What a double click at the end point adds; changed when the dialog was confirmed.
    TToolResult AddAtDblClick(Tpertgra &document, const TPertDrawMode &mode);

    // Whether the date box was drawn since the last press.
    bool IsDateBoxShown() const { return dateBoxShown != 0; }
    TPosition2D GetRouteReference() const { return routeReference; }

    // The hint of an empty plan and its text.
    static void DrawEmptyPlanHint(const Tpertgra &document, const TPertDrawMode &mode);
    static const QString EmptyPlanHint;

protected:
    // The hit mode from what lies under the pointer while no button is held.
    void ClassifyHover(const Tpertgra &document, const TPosition2D &point);
    // The first point over a node while the pointer stays on nodes; (0, 0) off them.
    void UpdateRouteReference(const Tvertex *under, const TPosition2D &point);
    void DrawFeedback(const Tpertgra &document, const Tvertex *under, const TPosition2D &point,
        const TPertDrawMode &mode) const;
    void EraseLinkFeedback(const Tpertgra &document, const TPertDrawMode &mode) const;
    // The start and finish dates and the days between the start point and the pointer,
    // in a box of fixed size above the start.
    void DrawDateBox(const Tpertgra &document, const TPosition2D &pointer, const TPertDrawMode &mode);

    std::uint8_t dateBoxShown = 0;

private:
    TToolResult OpenDialog(Tpertgra &document, std::uint8_t addMode, Tedge *work, Tvertex *node,
        const TPosition2D &start, const TPosition2D &routeReference, const TPosition2D &end);

    static inline TRepaintWatch repaintWatch;
};
