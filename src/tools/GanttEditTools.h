#pragma once

#include "tools/DeleteCmd.h"
#include "tools/SelectGanttCmd.h"

class TPertHeader;
class Tedge;
class Tpertgra;

// The Gantt view's edit tool: it selects rows as the Gantt select tool does and
// edits the work under a double click.
class TEditGanttCmd : public TSelectGanttCmd
{
public:
    std::int32_t GetId() override { return TToolId::EditGantt; }
    TToolResult OnDblClick(Tpertgra *document, TPertDrawMode mode) override;
};

// The Gantt view's delete tool: a click selects, a band deletes what it selects (one
// work through the delete dialog, several after a question), a double click opens
// the delete dialog for the bar under it.
class TDelGanttCmd : public TSelectGanttCmd
{
public:
    std::int32_t GetId() override { return TToolId::DeleteGantt; }
    TToolResult OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnMouseMove(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnDblClick(Tpertgra *document, TPertDrawMode mode) override;

    // The delete dialog for the segment (else the row's work) under the point with
    // its work box checked; changed when it was confirmed and carried out, unchanged off the rows.
    TToolResult DeleteWithDialog(TPertHeader &facade, const TPosition2D &point, const TPertDrawMode &mode);
    // The work (none: the row's work and its following pieces) leaves the plan that
    // holds it; an emptied sub-plan is dropped, else its container takes its span.
    static void DeleteRowWork(TPertHeader &facade, int rowIndex, Tedge *work);

private:
    TToolResult DeleteWithDialogAndRenumber(Tpertgra &document, const TPosition2D &point, const TPertDrawMode &mode);
};

// The child-work tool: a double click on a work adds a child work to it.
class TAddChildWorkCmd : public TSelectGanttCmd
{
public:
    std::int32_t GetId() override { return TToolId::AddChildWork; }
    void Reset() override { }
    TToolResult OnDblClick(Tpertgra *document, TPertDrawMode mode) override;

    // The add-child dialog for the parent work held by `parentDocument`; on OK the
    // parent takes its sub-plan's span. Changed when a child work was added.
    TToolResult AddChildWork(Tpertgra &document, Tedge *parent, Tpertgra &parentDocument);
};

// The resource tool: a drag over at least one day's width opens the custom resource
// dialog for the dragged days; clicks and drag edits select as in the view.
class TAddResCmd : public TSelectGanttCmd
{
public:
    std::int32_t GetId() override { return TToolId::AddResource; }
    TToolResult OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;

    // Changed when the dialog was closed with OK.
    TToolResult OpenResourceInput(Tpertgra &document, TPosition2D start, TPosition2D end);
};
