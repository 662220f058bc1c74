/*
 * Shows a document's works in a grid and lets the user walk, open and close them. FillRows takes
 * the rows from the facade into m_rows and writes them into m_grid, which the view GridWorktbl
 * displays after a Sync. Selections by the user and by SelectRow meet in RowChosen, which moves
 * the marker, repaints and tells the dialog through OnSelectRow. Opening or closing works changes
 * their flags in the document, after which RefreshAndRefill rebuilds the rows and selects again.
 */
#include "dialogs/work/WorkRowsPanel.h"

#include "foundation/LcGridHelpers.h"
#include "foundation/widgets/StringGridView.h"
#include "gantt/WorkgridCmd.h"
#include "network/Edge.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "platform/BusyCursor.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

QToolButton *FlatButton(const char *name, const QString &caption, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setAutoRaise(true);
    return button;
}

QWidget *RowMarkerStrip(QToolButton *&marker, QWidget *parent)
{
    auto *strip = new QWidget(parent);
    strip->setObjectName(QStringLiteral("pnlGridright"));
    // The marker points at a grid row to the pixel (PlaceRowMarker), in a strip of its width.
    strip->setFixedWidth(25);
    marker = new QToolButton(strip);
    marker->setObjectName(QStringLiteral("btnArrow"));
    marker->setArrowType(Qt::LeftArrow);
    marker->setAutoRaise(true);
    marker->setGeometry(0, 0, 25, 22);
    return strip;
}

// QRect::bottom() is the last pixel inside the cell, hence the + 1. With a frame of 1, a cell from
// 44 to 65 and a marker 22 high, the top is 1 + 65 + 1 - 22 = 45.
void PlaceRowMarker(QToolButton &marker, const TStringGridView &grid, int row)
{
    const int headerBottom = grid.frameWidth() + grid.Model().RowHeight(0);
    const QRect cell = grid.CellRect(0, row);
    int top = headerBottom;
    if (row > 1 && cell.isValid())
        top = grid.frameWidth() + cell.bottom() + 1 - marker.height();
    // A row whose bottom lies too high, as when it is scrolled up, would otherwise pull the marker
    // over the header's height.
    marker.move(0, std::max(top, headerBottom));
}

QSplitter *SplitBesideWorkRows(QWidget &form, TWorkRowsPanel *workRows, QWidget *right)
{
    auto *splitter = new QSplitter(Qt::Horizontal, &form);
    splitter->setObjectName(QStringLiteral("splDur"));
    splitter->setHandleWidth(6);
    splitter->addWidget(workRows);
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 1);
    // The left side starts at 450 pixels and the right one gets the rest, held at 0 for a form
    // narrower than that. Later growth goes to the right side, the only one with a stretch factor.
    splitter->setSizes({450, std::max(0, form.width() - 450)});
    auto *layout = new QVBoxLayout(&form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    return splitter;
}

TWorkRowsPanel::TWorkRowsPanel(TPertHeader *facade, std::vector<TGanttShowData> columns, QWidget *parent)
    : QWidget(parent)
    , m_facade(facade)
    , m_columns(std::move(columns))
{
    setObjectName(QStringLiteral("pnlLeft"));
    BuildControls();
}

void TWorkRowsPanel::BuildControls()
{
    pnlLTop = new QWidget(this);
    pnlLTop->setObjectName(QStringLiteral("pnlLTop"));
    btnExpand = FlatButton("btnExpand", QStringLiteral("展开"), pnlLTop);
    btnNoExpand = FlatButton("btnNoExpand", QStringLiteral("闭合"), pnlLTop);
    auto *top = new QHBoxLayout(pnlLTop);
    top->setContentsMargins(2, 2, 2, 2);
    top->addWidget(btnExpand);
    top->addWidget(btnNoExpand);
    top->addStretch();

    GridWorktbl = new TStringGridView(m_grid, this);
    GridWorktbl->setObjectName(QStringLiteral("GridWorktbl"));
    GridWorktbl->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridWorktbl->SetDrawCell([this](TLcCanvas &canvas, int col, int row, const TIntRect &rect) {
        GridWorktblDrawCell(canvas, col, row, rect);
    });
    // The user's selection goes straight to RowChosen, while SelectRow first sets the current cell
    // itself and then calls the same method.
    GridWorktbl->OnSelectCell = [this](int, int row) { RowChosen(row); };
    pmGridWork = new QMenu(GridWorktbl);
    pmGridWork->setObjectName(QStringLiteral("pmGridWork"));
    mniExpand = pmGridWork->addAction(QStringLiteral("展开与闭合当前行"));
    mniExpand->setObjectName(QStringLiteral("mniExpand"));
    GridWorktbl->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area Qt gives this position in viewport coordinates, so the viewport has to map
    // it and not the grid view.
    connect(GridWorktbl, &QWidget::customContextMenuRequested, this,
        [this](const QPoint &at) { pmGridWork->popup(GridWorktbl->viewport()->mapToGlobal(at)); });

    auto *body = new QHBoxLayout;
    body->setSpacing(0);
    body->addWidget(GridWorktbl, 1);
    body->addWidget(RowMarkerStrip(btnArrow, this));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnlLTop);
    layout->addLayout(body, 1);

    connect(btnExpand, &QToolButton::clicked, this, [this] { ExpandAll(); });
    connect(btnNoExpand, &QToolButton::clicked, this, [this] { CollapseAll(); });
    connect(GridWorktbl, &QTableWidget::cellDoubleClicked, this, [this] { ToggleCurrentRow(); });
    connect(mniExpand, &QAction::triggered, this, [this] { ToggleCurrentRow(); });
}

// Leaves the marker where it is and does not run OnSelectRow, so a caller who wants a row selected
// calls SelectRow afterwards, as RefreshAndRefill does.
void TWorkRowsPanel::FillRows(bool descend)
{
    const TWorkgridCmd command;
    // Emptied first, so that without a facade or document the grid is written from an empty list
    // and not from the previous works.
    m_rows.Clear();
    if (m_facade && m_facade->GetDocument()) {
        std::vector<Tedge *> works;
        m_facade->GetSortedWorks(works);
        m_facade->FillGanttRows(works, -1, -1, false, descend, m_columns, m_rows);
    }
    // The view's Sync runs no selection handler while the rows are written.
    command.FillHeader(&m_grid, m_columns);
    command.FillRows(&m_grid, m_rows, m_columns);
    GridWorktbl->Sync();
}

void TWorkRowsPanel::SelectRow(int row)
{
    // With 5 grid rows, header included, row 9 becomes 4 and row 0 becomes 1. The inner max keeps
    // the upper bound at 1 when only the header exists, since std::clamp needs a lower bound that
    // is not above the upper one.
    row = std::clamp(row, 1, std::max(1, m_grid.RowCount() - 1));
    m_grid.SetCurrentCell(std::max(0, m_grid.CurrentCol()), row);
    GridWorktbl->Sync();
    // Called directly because Sync runs no selection handler.
    RowChosen(row);
}

void TWorkRowsPanel::RowChosen(int row)
{
    PlaceRowMarker(*btnArrow, *GridWorktbl, row);
    // The whole viewport is repainted because the blue of GridWorktblDrawCell depends on the
    // current row: the row left behind must lose it as the new one gains it.
    GridWorktbl->viewport()->update();
    if (OnSelectRow)
        OnSelectRow(row);
}

Tedge *TWorkRowsPanel::WorkAtRow(int row) const
{
    return TWorkgridCmd().GetWorkAtRow(row - 1, m_rows);
}

void TWorkRowsPanel::SelectPreviousRow()
{
    if (CurrentRow() > 1)
        SelectRow(CurrentRow() - 1);
}

void TWorkRowsPanel::SelectNextRow()
{
    if (CurrentRow() < m_grid.RowCount() - 1)
        SelectRow(CurrentRow() + 1);
}

void TWorkRowsPanel::ExpandAll()
{
    SetAllExpanded(1, false);
}

void TWorkRowsPanel::CollapseAll()
{
    SetAllExpanded(0, true);
}

// The row to return to is read before the refill. It is a row number and not a work, so after an
// expansion the same number can show another work.
void TWorkRowsPanel::SetAllExpanded(std::int32_t flag, bool firstRow)
{
    if (!m_facade || !m_facade->GetDocument())
        return;
    const TBusyCursor busy;
    m_facade->GetDocument()->SetAllWorksExpanded(flag);
    RefreshAndRefill(firstRow ? 1 : CurrentRow());
}

void TWorkRowsPanel::ToggleCurrentRow()
{
    Tedge *work = CurrentWork();
    if (!work)
        return;
    const TBusyCursor busy;
    // Any value other than 1 counts as closed and becomes 1.
    work->AssignExpanded(work->GetExpanded() == 1 ? 0 : 1);
    RefreshAndRefill(CurrentRow());
}

// Does not test the facade or document, so callers must have made sure of both. The order matters:
// the rows are listed from the refreshed document, and SelectRow limits the row to the new row
// count, which may be smaller than before.
void TWorkRowsPanel::RefreshAndRefill(int row)
{
    m_facade->GetDocument()->Refresh();
    FillRows(true);
    SelectRow(row);
}

void TWorkRowsPanel::SyncGrid()
{
    GridWorktbl->Sync();
}

void TWorkRowsPanel::GridWorktblDrawCell(TLcCanvas &canvas, int col, int row, const TIntRect &rect) const
{
    DrawStripedGridCell(canvas, m_grid, col, row, rect);
    // Draws over the striped cell, so it has to come second. The header keeps its own look even
    // when it is the current row.
    if (row == m_grid.CurrentRow() && !m_grid.IsFixedRow(row))
        DrawGridCell(canvas, m_grid, col, row, rect, gridcolors::SkyBlue);
}
