#pragma once

#include "model/Workdata.h"

#include <memory>
#include <vector>

// One item of the budget tree: its record and the index of its parent among the
// entries before it (-1: the root "工程分项信息").
struct TBudgetEntry
{
    int parent = -1;
    std::unique_ptr<Tworkdata> record;
};

using TBudgetEntries = std::vector<TBudgetEntry>;

// The tree of bill items a cost-estimate import fills: a tree view in the project
// window, a plain list in tests. An import builds the whole new tree first and hands
// it over at the end, so a failed import leaves the old tree as it was.
class TBudgetTree
{
public:
    virtual ~TBudgetTree() = default;

    // Frees the records of every node and shows only the root "工程分项信息"
    // (without data) holding the entries, each node owning its record; the root
    // is expanded.
    virtual void Replace(TBudgetEntries entries) = 0;

    // An import into the tree is running; a second one is refused meanwhile. A
    // tree whose adapters come and go keeps the mark on the tree itself.
    virtual bool IsImporting() const { return m_importing; }
    // False when an import runs already.
    bool BeginImport()
    {
        if (IsImporting())
            return false;
        SetImporting(true);
        return true;
    }
    void EndImport() { SetImporting(false); }

protected:
    virtual void SetImporting(bool importing) { m_importing = importing; }

private:
    bool m_importing = false;
};

// The progress panel an import reports to.
class TImportProgress
{
public:
    virtual ~TImportProgress() = default;

    // Shows the panel with its bar at 0 of `maximum`.
    virtual void Start(int maximum) = 0;
    // Advances the bar by one and lets pending messages run, so that it repaints.
    virtual void Step() = 0;
    // Sets the bar back to 0 and hides the panel.
    virtual void Finish() = 0;
};
