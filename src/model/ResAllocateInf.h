#pragma once

#include "model/RecSource.h"
#include "model/ResListdt.h"

#include <QStringList>

#include <vector>

class TPertReslist;
class TResourceUsageSource;
class TStringGrid;

// The resource allocation view of a project: the resource the resource chart shows,
// with its usage, and the library's resources in the order of the conflict grid
// (conflicts first, then allocated ones, then the rest, each group in library order).
class TResAllocateInf
{
public:
    // Four columns "序号", "资源", "分配情况" and the hidden "seqid", one header row.
    void FillGrid(TStringGrid &grid) const;
    void RebuildList(const TPertReslist &library, const std::vector<TRecSource> &allocated,
        const std::vector<TRecSource> &conflicts);
    // One row per listed resource with its number, name and state ("冲突", "已分配",
    // "未分配"); the last column marks the current resource's row by its index.
    void FillStates(
        const std::vector<TRecSource> &allocated, const std::vector<TRecSource> &conflicts, TStringGrid &grid) const;
    // The resource of a data row (row r shows entry r - 1); the default definition
    // for the header row and rows beyond the list.
    TRecSource GetRowResource(int row) const;

    const std::vector<TRecSource> &GetResourceList() const { return m_resources; }

    TResListdt usageSeries; // drawn by the resource chart
    TRecSource currentResource; // the default definition while none is chosen

private:
    std::vector<TRecSource> m_resources;
};

// Rows of the resource library dialog; the library is borrowed, never owned.
class TPertReslistCtr
{
public:
    explicit TPertReslistCtr(const TPertReslist *library)
        : m_library(library)
    { }

    // Per entry, in library order: category, name, unit and the maximum available
    // quantity as general number text ("-1": no limit).
    std::vector<QStringList> GetGridRows() const;

private:
    const TPertReslist *m_library;
};

// The rows of the resource use table: per named library resource an empty text, its
// name and the text of its last use date, ordered by that date. `rows` keeps its
// rows; the new ones go in among them by date.
void GetResUseTable(const TResourceUsageSource &document, std::vector<TLastUseRow> &rows);
