/*
 * Keeps a table widget and a string grid model in step. Sync pushes the model's counts, sizes,
 * texts and current cell into the table, while two signal handlers carry the user's moves and
 * edits back. The flag m_syncing separates the two directions: the table emits the same signals
 * for changes made by code, and the handlers ignore them while it is set. Once a drawing handler
 * is given, a delegate routes cell painting through PaintCell instead of Qt's own item drawing.
 */
#include "foundation/widgets/StringGridView.h"

#include "platform/Dpi.h"
#include "platform/PainterCanvas.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

#include <cmath>
#include <utility>

namespace {

// Hands the painting of every cell to the view's drawing handler.
class TDrawCellDelegate : public QStyledItemDelegate
{
public:
    TDrawCellDelegate(std::function<void(QPainter &, int, int, const QRect &)> paint, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_paint(std::move(paint))
    { }

    // The base class is not called, so text, background and selection marks appear only if the
    // handler draws them. The handler takes the column before the row, the reverse of Qt's order.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        m_paint(*painter, index.column(), index.row(), option.rect);
    }

private:
    std::function<void(QPainter &, int, int, const QRect &)> m_paint;
};

} // namespace

TStringGridView::TStringGridView(TStringGrid &model, QWidget *parent)
    : QTableWidget(parent)
    , m_model(model)
{
    horizontalHeader()->hide();
    // Qt's style-dependent minimum would otherwise widen narrow columns; 0 lets a column take any
    // width the model gives.
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int col) {
        // Qt reports -1 for row and column when no cell is current, which the model must not
        // receive.
        if (m_syncing || row < 0 || col < 0)
            return;
        m_model.SetCurrentCell(col, row);
        if (OnSelectCell)
            OnSelectCell(col, row);
    });
    Sync();
}

void TStringGridView::Sync()
{
    // Stays set until the current cell has been placed, because setting flags, colours and texts
    // emits itemChanged, and setCurrentCell emits currentCellChanged.
    m_syncing = true;
    setColumnCount(m_model.ColCount());
    // The rows below the header commonly share one height: as the header's default it
    // sizes them all in one pass, where each row's own resize would lay out every row
    // again. The rows of other heights are resized after it.
    const int shared = m_model.RowHeight(m_model.RowCount() - 1);
    if (shared >= verticalHeader()->minimumSectionSize() && shared <= verticalHeader()->maximumSectionSize())
        verticalHeader()->setDefaultSectionSize(shared);
    setRowCount(m_model.RowCount());
    for (int col = 0; col < m_model.ColCount(); ++col)
        setColumnWidth(col, m_model.ColWidth(col));
    for (int row = 0; row < m_model.RowCount(); ++row) {
        setRowHeight(row, m_model.RowHeight(row));
        for (int col = 0; col < m_model.ColCount(); ++col) {
            QTableWidgetItem *cell = item(row, col);
            // Items are made once and reused by later syncs; setItem hands ownership to the table.
            if (!cell) {
                cell = new QTableWidgetItem;
                setItem(row, col, cell);
            }
            const bool fixed = m_model.IsFixedCol(col) || m_model.IsFixedRow(row);
            // A fixed cell is neither current nor selected; its text stays black.
            const Qt::ItemFlags editable = m_editable ? Qt::ItemIsEditable : Qt::NoItemFlags;
            cell->setFlags(fixed ? Qt::NoItemFlags : Qt::ItemIsEnabled | Qt::ItemIsSelectable | editable);
            if (fixed) {
                cell->setBackground(palette().button());
                cell->setForeground(palette().buttonText());
            }
            cell->setText(m_model.Cell(col, row));
        }
    }
    const int col = m_model.CurrentCol();
    const int row = m_model.CurrentRow();
    // A model position outside the table leaves the table's current cell as it is.
    if (col >= 0 && col < columnCount() && row >= 0 && row < rowCount())
        setCurrentCell(row, col);
    m_syncing = false;
    viewport()->update();
}

void TStringGridView::SetCellsEditable()
{
    // Set before Sync, which gives the items their editable flag; the edit triggers alone would
    // not open an editor on an item without it.
    m_editable = true;
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
        | QAbstractItemView::AnyKeyPressed);
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *cell) {
        if (!m_syncing)
            m_model.SetCell(cell->column(), cell->row(), cell->text());
    });
    Sync();
}

void TStringGridView::SetDrawCell(TDrawCell draw)
{
    m_draw = std::move(draw);
    // The lambda holds a bare pointer to the view; as the view's child, the delegate is freed with
    // it. setItemDelegate itself takes no ownership.
    setItemDelegate(new TDrawCellDelegate(
        [this](QPainter &painter, int col, int row, const QRect &rect) { PaintCell(painter, col, row, rect); }, this));
}

QRect TStringGridView::CellRect(int col, int row) const
{
    return visualRect(model()->index(row, col));
}

void TStringGridView::PaintCell(QPainter &painter, int col, int row, const QRect &rect) const
{
    // An image of empty size is null in Qt and cannot be painted on.
    if (rect.isEmpty() || !m_draw)
        return;
    // The handler draws through the program's canvas on an image of the cell, which
    // then goes onto the table.
    QImage image(rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    // Gives the image the screen's resolution, so that sizes in points come out as on screen: 96
    // pixels an inch / 0.0254 = 3779.5, rounded to 3780.
    const int dotsPerMeter = int(std::lround(dpi::screenPixelsPerInch() / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    {
        // The inner block ends the canvas's life before the image is drawn onto the table.
        TPainterCanvas canvas(&image);
        m_draw(canvas, col, row, TIntRect {0, 0, rect.width(), rect.height()});
    }
    painter.drawImage(rect.topLeft(), image);
}
