#pragma once

#include "tools/FenduanCmd.h"

#include <functional>

class TPertHeader;
class Tedge;
class Tpertgra;

// The insert tool: a double click on empty space brings a network from a project
// file or the main window's clipboard into the plan at the date under the pointer; a
// double click on a work inserts one new work into it, between two pieces of it.
// The project window's paste and sub-plan import and the create-plan dialog read and
// insert networks through it too.
class TimportCmd : public TFenduanCmd
{
public:
    static constexpr int FromFile = 0;
    static constexpr int FromClipboard = 1;

    std::int32_t GetId() override { return TToolId::Insert; }
    // Selects Gantt rows at most; the insert tool never splits a work on release.
    TToolResult OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnDblClick(Tpertgra *document, TPertDrawMode mode) override;

    // Where the main window's clipboard document is asked for when the user picks it
    // as the source; without it the clipboard holds nothing.
    void SetClipboard(std::function<const Tpertgra *()> clipboard) { m_clipboard = std::move(clipboard); }

    // A network read from the source and inserted at the point; changed when one was read.
    TToolResult PasteAtPoint(Tpertgra &document, const TPosition2D &point, int source);
    // A network read from a file into the work's sub-plan, created in
    // `pointDocument` (the document that holds the work) when missing; changed when one was read.
    TToolResult ImportSubPlan(Tpertgra &document, Tedge &work, Tpertgra *pointDocument);
    // The import dialog proposing the date at x of the document's view (the project
    // start for x <= 0); true when a network was read into `network`, `date` then
    // being the chosen import date.
    bool ReadNetwork(Tpertgra &document, double x, int source, double &date, Tpertgra &network);
    // A copy of the network in the target: in place of the work after a question, at
    // the date and the point's row, or in the Gantt order after the work under the
    // point of the window's document. A sub-plan's work then takes its span. Always 1.
    TToolResult InsertNetworkAt(Tpertgra &target, Tedge *work, double date, const TPosition2D &point,
        Tpertgra &windowDocument, const Tpertgra &network);
    // "真的要替换“name”吗?"; true on Yes.
    static bool ConfirmReplaceWork(const Tedge &work);
    // The work dialog adds a work at the point to the document holding `work`, which is
    // cut at the new work's start with the new work between the two pieces; the
    // dialog's own work goes again. Changed when the dialog added a work.
    TToolResult InsertWorkIntoWork(Tedge &work, const TPosition2D &point, TPertHeader &facade);
    // Splits `work` at the start of `added` and puts a copy of `added`'s record between
    // the pieces; false, with a warning, when that start is not inside the work.
    static bool SplitAndInsert(Tedge &work, const Tedge &added, Tpertgra &document);

private:
    std::function<const Tpertgra *()> m_clipboard;
};
