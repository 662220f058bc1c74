#pragma once

#include "tools/SelectCmd.h"
#include "tools/ToolDialogs.h"

#include <QString>

#include <vector>

class TGanttEdgeRow;
class Tedge;
class Tpertgra;

// The re-timing of the plans whose works a Gantt row selection deleted: each
// listed row's sub-plan (none: the document) starts again at day 0, and each row's
// work takes its sub-plan's span.
class TSubplanRetiming
{
public:
    virtual ~TSubplanRetiming() = default;
    virtual void RecalculateSubplans(Tpertgra &document, const std::vector<TGanttEdgeRow *> &rows) = 0;
    virtual void UpdateParentSpans(Tpertgra &document, const std::vector<TGanttEdgeRow *> &rows) = 0;

    // The program's: the first node of each plan at day 0 and each work the span of its sub-plan.
    static TSubplanRetiming &Program();
};

// The delete tool of the double-code networks: a band deletes the works it
// selects after a question, a double click on a work or on one of its end lines
// opens the delete dialog; drags act as in the select tool.
class TDeleteCmd : public TSelectCmd
{
public:
    TDeleteCmd();

    std::int32_t GetId() override { return TToolId::Delete; }
    TToolResult OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnMouseMove(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnDblClick(Tpertgra *document, TPertDrawMode mode) override;

    // The delete dialog for the work, its box chosen by the token ("front", "back" or
    // none); true when it was confirmed, and so its choice carried out.
    bool ConfirmDeleteWork(Tpertgra *document, Tedge *work, const QString &token);
    // One work through the dialog, several after "真的要删除吗?"; changed when something was deleted.
    TToolResult DeleteWorks(Tpertgra &document, const std::vector<Tedge *> &works);
    // The row's work and the following pieces of its chain leave the plan that holds them.
    static void DeleteRowChain(Tpertgra &document, TGanttEdgeRow &row);
    // What the dialog's OK does with its boxes.
    static void ApplyDeleteChoice(Tpertgra &document, Tedge *work, const TDeleteChoice &choice);

    // The re-timing; the program's by default.
    void SetSubplanRetiming(TSubplanRetiming &retiming) { m_retiming = &retiming; }

private:
    TSubplanRetiming *m_retiming;
};
