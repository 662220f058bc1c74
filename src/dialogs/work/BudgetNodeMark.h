#pragma once

class QTreeWidgetItem;

// The budget tree node a double click in any project window marked: the work
// table takes a new work's record from it and clears the mark when it closes. The
// main window keeps it.
class TBudgetNodeMark
{
public:
    virtual ~TBudgetNodeMark() = default;

    // None while nothing is marked; not owned.
    virtual QTreeWidgetItem *GetMarkedBudgetNode() const = 0;
    virtual void SetMarkedBudgetNode(QTreeWidgetItem *node) = 0;
};
