/*
 * Fills the resource dialog's work list from the Gantt rows and picks the row to start on.
 * LoadAndSelectWork refills the grid through FillWorkGrid, sets the current cell in the grid data
 * and then syncs the view, which would otherwise still show the old state.
 */
#include "dialogs/resource/WorkReseditfmCtr.h"

#include "dialogs/resource/WorkReseditfm.h"
#include "foundation/widgets/StringGridView.h"
#include "gantt/Gantt.h"
#include "gantt/WorkgridCmd.h"
#include "network/PertHeader.h"

#include <QLineEdit>

#include <algorithm>
#include <utility>

void TWorkReseditfmCtr::Init(TPertHeader *documentFacade)
{
    facade = documentFacade;
    currentWork = nullptr;
}

Tpertgra *TWorkReseditfmCtr::GetDocument() const
{
    return facade ? facade->GetDocument() : nullptr;
}

void TWorkReseditfmCtr::FillWorkGrid(TWorkReseditfm &form) const
{
    if (!GetDocument())
        return;
    form.edtWorkname->clear();
    std::vector<TGanttShowData> columns;
    facade->GetGanttColumns(columns);
    // Filling is no choice of the user's: the select handler waits until the rows stand.
    auto selectHandler = std::exchange(form.GridWorktbl->OnSelectCell, {});
    const TWorkgridCmd command;
    command.FillHeader(&form.m_workGrid, columns);
    command.FillRows(&form.m_workGrid, facade->GetGanttRows(), columns);
    form.GridWorktbl->Sync();
    form.GridWorktbl->OnSelectCell = std::move(selectHandler);
}

int TWorkReseditfmCtr::LoadAndSelectWork(TWorkReseditfm &form) const
{
    FillWorkGrid(form);
    int row = 1;
    if (GetDocument()) {
        const std::vector<int> selected = facade->GetGantt().GetSelectedRowIndexes();
        if (!selected.empty())
            row = selected.front() + 1;
    }
    // Row 0 is the header, so Gantt row 4 is list row 5. The inner max keeps the upper bound at 1
    // when there are no rows, since clamp needs its bounds in order.
    form.m_workGrid.SetCurrentCell(1, std::clamp(row, 1, std::max(1, form.m_workGrid.RowCount() - 1)));
    form.GridWorktbl->Sync();
    return form.m_workGrid.CurrentRow();
}
