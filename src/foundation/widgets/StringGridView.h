#pragma once

#include "platform/LcCanvas.h"
#include "platform/StringGrid.h"

#include <QTableWidget>

#include <functional>

// A table that shows a string grid model: its cells, its fixed rows and columns
// (plain header cells the user cannot select), column widths and the current cell.
// The dialog changes the model and calls Sync; the user's moves of the current cell
// go back into the model. The fixed cells are the headers, so the table's own are hidden.
class TStringGridView : public QTableWidget
{
public:
    // Draws one cell on a canvas of the cell's size, as the grid's own drawing handler.
    using TDrawCell = std::function<void(TLcCanvas &canvas, int col, int row, const TIntRect &rect)>;

    // The model must outlive the view.
    TStringGridView(TStringGrid &model, QWidget *parent);

    // Shows the model's counts, widths, texts and current cell.
    void Sync();
    // The user may edit the cells that are not fixed; the texts go into the model.
    void SetCellsEditable();
    // The cells are drawn by `draw` from now on.
    void SetDrawCell(TDrawCell draw);

    TStringGrid &Model() const { return m_model; }
    // The cell's rectangle in the table's viewport.
    QRect CellRect(int col, int row) const;

    // The user made another cell current (after the model took it).
    std::function<void(int col, int row)> OnSelectCell;

private:
    void PaintCell(QPainter &painter, int col, int row, const QRect &rect) const;

    TStringGrid &m_model;
    TDrawCell m_draw;
    bool m_syncing = false;
    bool m_editable = false;
};
