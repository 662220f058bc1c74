// The work-properties dialog's custom information page: one row per custom column
// of the Gantt table, the work's value beside its title, picked from the values the
// other works hold or typed.

#include "dialogs/work/Worktablefm.h"

#include "dialogs/work/FmCusworkinf.h"
#include "dialogs/work/WorktablefmCtr.h"
#include "foundation/LcNumbers.h"
#include "foundation/widgets/StringGridView.h"
#include "model/GanttColumnList.h"
#include "model/Workdata.h"
#include "network/Pertgra.h"
#include "platform/Notify.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <utility>

namespace {

// The columns this page reads: the custom column's index and the work's value
// (column 1 shows the column's title).
constexpr int IndexCol = 0;
// The only column a user edits: the two columns to its left are fixed, and BeginCustomInfoEdit
// opens the editor for no other.
constexpr int ValueCol = 2;

} // namespace

QWidget *Tworktablefm::BuildCustomInfoPage()
{
    // The page has two layers: m_infGrid holds the texts and sgWorkinf shows them. Code that fills
    // m_infGrid must call Sync on the view afterwards, or write the view's item itself as
    // cbbCusworkinfChange does.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tabCusWorkinf"));
    auto *group = new QGroupBox(QStringLiteral("自定义信息："), page);
    group->setObjectName(QStringLiteral("Workinfgrp1"));
    m_infGrid.SetColCount(3);
    m_infGrid.SetFixedCols(2);
    m_infGrid.SetFixedRows(1);
    // A header and one blank row, the smallest size the grid takes; FillCustomInfoGrid keeps the
    // same minimum.
    m_infGrid.SetRowCount(2);
    for (int row = 0; row < m_infGrid.RowCount(); ++row)
        m_infGrid.SetRowHeight(row, 21);
    sgWorkinf = new TStringGridView(m_infGrid, group);
    sgWorkinf->setObjectName(QStringLiteral("sgWorkinf"));
    sgWorkinf->setMinimumSize(480, 310);
    sgWorkinf->SetCellsEditable();
    sgWorkinf->OnSelectCell = [this](int col, int row) { sgWorkinfSelectCell(col, row); };
    // Qt reports the row first while the handlers here take the column first, so the two are
    // swapped.
    connect(sgWorkinf, &QTableWidget::cellDoubleClicked, this,
        [this](int row, int col) { sgWorkinfGetEditText(col, row); });
    // The combo box is placed once, when an edit begins, and does not follow its cell. Scrolling
    // either way therefore hides it, or it would lie over a different cell.
    for (QScrollBar *bar : {sgWorkinf->horizontalScrollBar(), sgWorkinf->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] { sgWorkinfTopLeftChanged(); });
    butCusworkinf = new QPushButton(QStringLiteral("自定义信息"), group);
    butCusworkinf->setObjectName(QStringLiteral("butCusworkinf"));
    butCusworkinf->setMinimumSize(88, 26);
    butCusworkinf->setAutoDefault(false);
    connect(butCusworkinf, &QPushButton::clicked, this, [this] { butCusworkinfClick(); });
    auto *side = new QVBoxLayout;
    side->addWidget(butCusworkinf);
    side->addStretch();
    auto *row = new QHBoxLayout(group);
    row->addWidget(sgWorkinf, 1);
    row->addLayout(side);
    auto *fill = new QVBoxLayout(page);
    fill->setContentsMargins(6, 4, 6, 6);
    fill->addWidget(group);
    // Over the cell being edited; it belongs to the grid's viewport, so it lies inside the grid.
    cbbCusworkinf = new QComboBox(sgWorkinf->viewport());
    cbbCusworkinf->setObjectName(QStringLiteral("cbbCusworkinf"));
    cbbCusworkinf->setEditable(true);
    // The default completer of an editable combo box fills in a listed value while the user types,
    // and that completed text would go straight into the cell.
    cbbCusworkinf->setCompleter(nullptr);
    // Pressing Enter must not add the typed text to the list, which holds only the values
    // collected from the document.
    cbbCusworkinf->setInsertPolicy(QComboBox::NoInsert);
    cbbCusworkinf->hide();
    connect(cbbCusworkinf, &QComboBox::editTextChanged, this, [this] { cbbCusworkinfChange(); });
    return page;
}

void Tworktablefm::FillCustomInfoGrid()
{
    std::vector<TGanttShowData> columns;
    if (Tpertgra *facadeDocument = m_controller->facadeDocument)
        // The columns only: the rows a network view left out of date stay so.
        columns = GetCustomInfoColumns(std::as_const(*facadeDocument).GetGantt().GetColumns());
    // The rows are about to be rebuilt, so an editor left open would write into a row that may now
    // stand for another column.
    cbbCusworkinf->hide();
    // One row for each column plus the header, but at least two: three columns give 4 rows, none
    // gives 2 with row 1 blank.
    m_infGrid.SetRowCount(std::max(int(columns.size()) + 1, 2));
    const int widths[] = {15, 150, 200};
    for (int col = 0; col < 3; ++col)
        m_infGrid.SetColWidth(col, widths[col]);
    for (int row = 0; row < m_infGrid.RowCount(); ++row)
        m_infGrid.SetRowHeight(row, 21);
    m_infGrid.SetRow(0, {QString(), QStringLiteral("标题"), QStringLiteral("内容")});
    // Without custom columns the loop below writes nothing, and an index left in row 1 would be
    // taken for a real column by LoadCustomInfo and StoreCustomInfo.
    m_infGrid.ClearRow(1);
    for (int row = 1; row <= int(columns.size()); ++row) {
        const TGanttShowData &column = columns[std::size_t(row - 1)];
        m_infGrid.SetRow(row, {QString::number(column.index), column.GetText(), QString()});
    }
    sgWorkinf->Sync();
}

void Tworktablefm::LoadCustomInfo(const Tworkdata &record)
{
    // The rows come first, because the values are looked up by the column index that each row
    // carries.
    FillCustomInfoGrid();
    for (int row = 1; row < m_infGrid.RowCount(); ++row) {
        const QString index = m_infGrid.Cell(IndexCol, row);
        // Only the blank row of a grid without columns has no index, so there is nothing further
        // to load.
        if (!IsIntegerText(index))
            break;
        m_infGrid.SetCell(ValueCol, row, record.GetShowData(index.toInt()).GetText());
    }
    sgWorkinf->Sync();
}

void Tworktablefm::StoreCustomInfo(Tworkdata &record) const
{
    std::vector<TGanttShowData> cells;
    for (int row = 1; row < m_infGrid.RowCount(); ++row) {
        const QString index = m_infGrid.Cell(IndexCol, row);
        // A grid without custom columns leaves the work's cells as they are.
        if (!IsIntegerText(index))
            return;
        // The record's own cell is the starting point: its width, alignment and shown flag are
        // read out and put back, and only the text is replaced by the typed value.
        TGanttShowData cell = record.GetShowData(index.toInt());
        std::vector<QString> lines;
        double width = 0.0;
        int alignment = 0;
        cell.GetHeader(lines, width, alignment);
        const QString value = m_infGrid.Cell(ValueCol, row);
        cell.SetHeader({value}, width, alignment, cell.shown);
        // A value that is empty or only spaces adds no cell, so clearing a text leaves that column
        // out of the list handed to the record.
        if (!value.trimmed().isEmpty())
            cells.push_back(cell);
    }
    record.SetShowDataList(cells);
}

void Tworktablefm::BeginCustomInfoEdit(int col, int row)
{
    if (col != ValueCol || row < 1 || row >= m_infGrid.RowCount()) {
        cbbCusworkinf->hide();
        return;
    }
    // The current cell must be set first: placing the box, filling its list and storing the typed
    // text all read it from m_infGrid instead of taking it as a parameter.
    m_infGrid.SetCurrentCell(col, row);
    PlaceCustomInfoCombo();
    FillCustomInfoChoices();
    {
        // The text is set after the list is filled, since adding items to an empty combo box
        // selects the first one and would replace it. Signals are blocked because the cell already
        // holds this text.
        const QSignalBlocker quiet(cbbCusworkinf);
        cbbCusworkinf->setEditText(m_infGrid.Cell(col, row));
    }
    cbbCusworkinf->show();
    cbbCusworkinf->raise();
    cbbCusworkinf->setFocus();
}

void Tworktablefm::PlaceCustomInfoCombo()
{
    const QRect cell = sgWorkinf->CellRect(m_infGrid.CurrentCol(), m_infGrid.CurrentRow());
    // The editor lies exactly over the cell it edits.
    cbbCusworkinf->setGeometry(
        cell.left() + 1, cell.top() + 1, cell.width(), m_infGrid.RowHeight(m_infGrid.CurrentRow()));
}

void Tworktablefm::FillCustomInfoChoices()
{
    // Clearing the list also empties the edit text. Unblocked, that would reach
    // cbbCusworkinfChange and wipe the value of the cell about to be edited.
    const QSignalBlocker quiet(cbbCusworkinf);
    cbbCusworkinf->clear();
    const QString index = m_infGrid.Cell(IndexCol, m_infGrid.CurrentRow());
    if (!IsIntegerText(index))
        return;
    QStringList values;
    // The choices are the values the document collects for this column; the box is editable, so a
    // text outside them can still be typed.
    m_document->CollectColumnValues(values, index.toInt());
    cbbCusworkinf->addItems(values);
}

void Tworktablefm::butCusworkinfClick()
{
    notify::runModal(QStringLiteral("TfmCusworkinf"), [this] {
        TfmCusworkinf columns(this, m_controller->facadeDocument);
        return columns.exec() == QDialog::Accepted ? notify::Answer::Ok : notify::Answer::Cancel;
    });
    // The columns may have changed: the grid shows them as they are now, with the values typed so far.
    Tworkdata scratch;
    // The scratch record carries the typed values across the rebuild by column index, not by row.
    // A value returns to its column even if the rows have moved, and one whose column is gone
    // finds no row.
    StoreCustomInfo(scratch);
    LoadCustomInfo(scratch);
}

void Tworktablefm::sgWorkinfSelectCell(int col, int row)
{
    BeginCustomInfoEdit(col, row);
}

void Tworktablefm::sgWorkinfGetEditText(int col, int row)
{
    BeginCustomInfoEdit(col, row);
}

void Tworktablefm::sgWorkinfTopLeftChanged()
{
    cbbCusworkinf->hide();
}

void Tworktablefm::cbbCusworkinfChange()
{
    const int col = m_infGrid.CurrentCol();
    const int row = m_infGrid.CurrentRow();
    // The change is ignored unless a value cell is current, so text can never land in the header
    // or the fixed columns.
    if (col != ValueCol || row < 1)
        return;
    // StoreCustomInfo reads this grid, so the value has to be written here; the view's item is
    // then updated alone, without a Sync of the whole table on each keystroke.
    m_infGrid.SetCell(col, row, cbbCusworkinf->currentText());
    if (QTableWidgetItem *cell = sgWorkinf->item(row, col)) {
        const QSignalBlocker quiet(sgWorkinf);
        cell->setText(cbbCusworkinf->currentText());
    }
}
