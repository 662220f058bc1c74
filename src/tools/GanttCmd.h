#pragma once

#include <vector>

class TGanttEdgeRow;
class TPertHeader;
class Tedge;
class Tpertgra;

// The outline commands of the Gantt view on the selected rows: move up and down
// within their level, one level up and one level down. A work changes level by a
// copy in the other plan and the deletion of the original; the row list is stale
// afterwards, so the caller rebuilds the chart when a command answers true.
class TGanttCmd
{
public:
    bool MoveUp(Tpertgra &document) const;
    bool MoveDown(Tpertgra &document) const;
    bool LevelUp(Tpertgra &document) const;
    bool LevelDown(TPertHeader &facade) const;

    // The plan that holds the row's work: its parent work's sub-plan, else the document.
    Tpertgra &GetRowDocument(Tpertgra &document, const TGanttEdgeRow &row) const;
    // The questions before a level change; true to go on.
    bool ConfirmTopLevel(const std::vector<TGanttEdgeRow *> &rows) const;
    bool ConfirmLinks(const std::vector<TGanttEdgeRow *> &rows) const;
    // The row's later siblings become children of the work before each of them, so
    // they follow the row into its new level inside its sub-plan.
    void AdoptFollowingSiblings(Tpertgra &document, const TGanttEdgeRow &row) const;
    // The rows that moved, in the order given.
    std::vector<TGanttEdgeRow *> PromoteRows(Tpertgra &document, const std::vector<TGanttEdgeRow *> &rows) const;
    std::vector<TGanttEdgeRow *> DemoteRows(Tpertgra &document, const std::vector<TGanttEdgeRow *> &rows) const;
    // The row, now showing the moved copy; none when it stays.
    TGanttEdgeRow *PromoteRow(Tpertgra &document, TGanttEdgeRow &row) const;
    TGanttEdgeRow *DemoteRow(Tpertgra &document, TGanttEdgeRow &row) const;

private:
    // The top rows of the selection of a shown outline; none in other views.
    std::vector<TGanttEdgeRow *> GetTopRows(Tpertgra &document) const;
    // The plan's works in the order the chart shows them, renumbered 1 to n.
    std::vector<Tedge *> GetOrderedWorks(Tpertgra &document, Tpertgra &plan) const;
    // The levels of the rows and of their parents start again from their first nodes.
    void RetimeAround(
        Tpertgra &document, std::vector<TGanttEdgeRow *> touched, const std::vector<TGanttEdgeRow *> &moved) const;
};
