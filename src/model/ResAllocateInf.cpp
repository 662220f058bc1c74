/*
 * Orders the library's resources for the conflict grid and fills that grid, and supplies rows for
 * the library dialog and the resource use table. RebuildList sets the order that FillStates and
 * GetRowResource then share, so a grid row stands for the right resource only until the list is
 * rebuilt; FillStates must then run again. FillGrid comes first, as it sets the columns.
 */
#include "model/ResAllocateInf.h"

#include "foundation/LcGridHelpers.h"
#include "model/PertReslist.h"
#include "model/ResourceUsageSource.h"
#include "platform/FloatText.h"
#include "platform/StringGrid.h"

#include <algorithm>

namespace {

// Moves the candidates whose names the list holds to the end of `to`, in their order.
void moveNamedIn(std::vector<TRecSource> &candidates, const std::vector<TRecSource> &names, std::vector<TRecSource> &to)
{
    // The stable form keeps library order both in the matched front part and in the remainder,
    // which later calls search again.
    auto rest = std::stable_partition(
        candidates.begin(), candidates.end(), [&names](const TRecSource &r) { return ContainsResourceName(names, r); });
    std::move(candidates.begin(), rest, std::back_inserter(to));
    // The front entries have been moved from, so they must go before the candidates are used
    // again.
    candidates.erase(candidates.begin(), rest);
}

} // namespace

void TResAllocateInf::FillGrid(TStringGrid &grid) const
{
    grid.SetColCount(4);
    grid.SetRowCount(2);
    grid.ClearRow(1);
    grid.SetFixedCols(0);
    grid.SetFixedRows(1);
    SetGridHeader(grid,
        {{QStringLiteral("序号"), 30}, {QStringLiteral("资源"), 200}, {QStringLiteral("分配情况"), 70},
            {QStringLiteral("seqid"), 0}});
    FitGridWidth(grid);
}

void TResAllocateInf::RebuildList(
    const TPertReslist &library, const std::vector<TRecSource> &allocated, const std::vector<TRecSource> &conflicts)
{
    m_resources.clear();
    std::vector<TRecSource> candidates;
    library.GetRecSources(candidates);
    // Conflicts are taken out first, so a resource in both lists appears once, as a conflict. With
    // library A, B, C, D, conflicts C and allocated A, C, the result is C, A, B, D. Names the
    // library lacks are not listed.
    moveNamedIn(candidates, conflicts, m_resources);
    moveNamedIn(candidates, allocated, m_resources);
    std::move(candidates.begin(), candidates.end(), std::back_inserter(m_resources));
}

void TResAllocateInf::FillStates(
    const std::vector<TRecSource> &allocated, const std::vector<TRecSource> &conflicts, TStringGrid &grid) const
{
    grid.SetRowCount(int(m_resources.size()) + 1);
    const int lastCol = grid.ColCount() - 1;
    for (std::size_t i = 0; i < m_resources.size(); ++i) {
        const TRecSource &resource = m_resources[i];
        const int row = int(i) + 1;
        QString state = QStringLiteral("未分配");
        // Conflict is tested before allocation, matching the order of the groups in RebuildList.
        if (ContainsResourceName(conflicts, resource))
            state = QStringLiteral("冲突");
        else if (ContainsResourceName(allocated, resource))
            state = QStringLiteral("已分配");
        grid.SetCell(0, row, QString::number(row));
        grid.SetCell(1, row, resource.name);
        grid.SetCell(2, row, state);
        // The index is zero-based, one less than the row: the current resource in row 3 gets "2",
        // other rows "-1".
        grid.SetCell(lastCol, row, resource.SameName(currentResource) ? QString::number(i) : QStringLiteral("-1"));
    }
}

TRecSource TResAllocateInf::GetRowResource(int row) const
{
    // Row 0 must be refused here, since the unsigned subtraction below would wrap around.
    if (row < 1 || std::size_t(row) > m_resources.size())
        return TRecSource();
    return m_resources[std::size_t(row) - 1];
}

std::vector<QStringList> TPertReslistCtr::GetGridRows() const
{
    std::vector<QStringList> rows;
    if (!m_library)
        return rows;
    for (const TPertRes &entry : m_library->Entries()) {
        const TRecSource &resource = entry.resource;
        rows.push_back({resource.category, resource.name, resource.unit, FloatToStr(entry.maxAvailable)});
    }
    return rows;
}

void GetResUseTable(const TResourceUsageSource &document, std::vector<TLastUseRow> &rows)
{
    std::vector<TResListdt> lists;
    document.BuildResourceUsageLists(lists);
    InsertLastUseRows(lists, rows);
}
