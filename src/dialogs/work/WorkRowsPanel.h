#pragma once

#include "gantt/ListGanttEdgeRow.h"
#include "model/GanttShowData.h"
#include "platform/LcCanvas.h"
#include "platform/StringGrid.h"

#include <QWidget>

#include <functional>
#include <vector>

class QAction;
class QMenu;
class QSplitter;
class QToolButton;
class TPertHeader;
class TStringGridView;
class TWorkRowsPanel;
class Tedge;

// A flat button with a caption, as the planning dialogs' panels hold them.
QToolButton *FlatButton(const char *name, const QString &caption, QWidget *parent);
// The flat arrow "btnArrow" that marks a work grid's current row, at the top of the
// 25-pixel strip "pnlGridright" beside the grid.
QWidget *RowMarkerStrip(QToolButton *&marker, QWidget *parent);
// Row 1 (or none) puts the marker level with the top of row 1; a row below it puts the
// marker's bottom level with the row's bottom, never above the header's.
void PlaceRowMarker(QToolButton &marker, const TStringGridView &grid, int row);
// The form holds the work side and `right` beside it, split by "splDur".
QSplitter *SplitBesideWorkRows(QWidget &form, TWorkRowsPanel *workRows, QWidget *right);

// The work side of the planning dialogs ("pnlLeft"): "展开" and "闭合" above a grid of
// the project's works in Gantt row order, the marker of the current row beside the
// grid, and the popup "展开与闭合当前行" (also the grid's double click). Grid row
// i + 1 shows row i of the panel's own row list. The dialog says what a selected row shows.
class TWorkRowsPanel : public QWidget
{
public:
    // The facade is not owned and must outlive the panel; without one the grid stays empty.
    TWorkRowsPanel(TPertHeader *facade, std::vector<TGanttShowData> columns, QWidget *parent);

    // The document's works, with the works of expanded works below them when `descend`.
    void FillRows(bool descend);
    // The row becomes current as the user would make it (held within the rows), the
    // marker moves to it and OnSelectRow runs.
    void SelectRow(int row);
    int CurrentRow() const { return m_grid.CurrentRow(); }
    // None for the header, an empty row or a row beyond the list.
    Tedge *WorkAtRow(int row) const;
    Tedge *CurrentWork() const { return WorkAtRow(CurrentRow()); }

    // "上一个" / "下一个": one row up or down, not beyond the first or last row.
    void SelectPreviousRow();
    void SelectNextRow();
    // Each sets the works' outline flags, refreshes the document and lists the works
    // again with those of expanded works; "闭合" then selects row 1, the others the current row.
    void ExpandAll();
    void CollapseAll();
    // The current row's work opens when closed and closes when open; nothing without a work.
    void ToggleCurrentRow();

    TStringGrid &Grid() { return m_grid; }
    const TStringGrid &Grid() const { return m_grid; }
    const TListGanttEdgeRow &Rows() const { return m_rows; }
    // Shows the grid's texts after the dialog changed them.
    void SyncGrid();

    // Striped rows, the current row sky blue.
    void GridWorktblDrawCell(TLcCanvas &canvas, int col, int row, const TIntRect &rect) const;

    std::function<void(int row)> OnSelectRow;

private:
    void BuildControls();
    void RowChosen(int row);
    void SetAllExpanded(std::int32_t flag, bool firstRow);
    void RefreshAndRefill(int row);

    TPertHeader *m_facade;
    std::vector<TGanttShowData> m_columns;
    TListGanttEdgeRow m_rows;
    TStringGrid m_grid;

    QWidget *pnlLTop = nullptr;
    QToolButton *btnExpand = nullptr;
    QToolButton *btnNoExpand = nullptr;
    TStringGridView *GridWorktbl = nullptr;
    QToolButton *btnArrow = nullptr;
    QMenu *pmGridWork = nullptr;
    QAction *mniExpand = nullptr;
};
