/*
 * Imports the rows of an Excel sheet as new works of a document, and offers a second page that
 * takes the scale step for an export. Choosing a workbook lists its sheets, and choosing a sheet
 * lists its fields as rows of m_grid. The user then gives each row a chart column through a combo
 * box floating over the grid, and the choice is kept as text in two zero-width grid columns. The
 * import reads those cells again for each sheet record, builds a work from them and appends it.
 * While it runs, m_importing blocks closing and a second start, because events are processed
 * between rows.
 */
#include "dialogs/resource/FmImExcel.h"

#include "dialogs/ReportedStep.h"
#include "dialogs/settings/FmProgress.h"
#include "foundation/LcDatabase.h"
#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/LcDialogForm.h"
#include "foundation/widgets/StringGridView.h"
#include "gantt/Gantt.h"
#include "model/GanttColumnList.h"
#include "model/Workdata.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "platform/BusyCursor.h"
#include "platform/Notify.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString Caption = QStringLiteral("提示");

void ShowOutcome(const QString &text)
{
    notify::showTopmost(text, Caption, notify::Icon::Information);
}

// The sheet opened and read, or none when the workbook or the sheet cannot be read.
std::unique_ptr<tables::Table> OpenSheet(const QString &path, const QString &sheet)
{
    // Open reports failure by throwing, which becomes a null result here. Both callers test for
    // it: LoadSheetColumns leaves the grid blank, and btnImportClick shows a message.
    std::unique_ptr<tables::Table> table = OpenExcelSheetTable(path, sheet);
    try {
        table->Open();
    } catch (const tables::Error &) {
        return nullptr;
    }
    return table;
}

// Empty, non-numeric and out-of-range texts all give the fallback: with -1 as fallback, "12" gives
// 12 and "" gives -1.
int IntegerOr(const QString &text, int fallback)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : fallback;
}

// While it lives the dialog's page control is disabled and the dialog refuses to close.
class TImportGuard
{
public:
    TImportGuard(bool &importing, QWidget &controls)
        : m_importing(importing)
        , m_controls(controls)
    {
        m_importing = true;
        m_controls.setEnabled(false);
    }
    // Being a destructor, this also runs when an exception leaves the import, so the dialog cannot
    // stay locked.
    ~TImportGuard()
    {
        m_controls.setEnabled(true);
        m_importing = false;
    }
    // A copy would unlock the dialog at its own destruction while the import was still running.
    TImportGuard(const TImportGuard &) = delete;
    TImportGuard &operator=(const TImportGuard &) = delete;

private:
    bool &m_importing;
    QWidget &m_controls;
};

} // namespace

// Without a document the list of chart columns stays empty and btnImportClick returns at once.
TfmImExcel::TfmImExcel(QWidget *owner)
    : TfmImExcel(owner, nullptr, nullptr)
{ }

// Neither the document nor the facade is deleted here, and either may be null. The facade serves
// to mark the project modified after an import.
TfmImExcel::TfmImExcel(QWidget *owner, Tpertgra *document, TPertHeader *facade)
    : QDialog(owner, DialogFormFlags | Qt::WindowMaximizeButtonHint)
    , m_document(document)
    , m_facade(facade)
{
    InitDialogForm(*this, QStringLiteral("fmImExcel"), QStringLiteral("EXCEL操作"));
    pgcExcel = new QTabWidget(this);
    pgcExcel->setObjectName(QStringLiteral("pgcExcel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(pgcExcel);
    // Both pages come before FormCreate, which resets the grid and fills the floating combo box.
    BuildImportPage();
    BuildExportPage();
    ResizeToContents(*this, QSize(618, 478));
    FormCreate();
    CentreOnScreen(*this);
}

TfmImExcel::~TfmImExcel() = default;

void TfmImExcel::ShowOnly(QWidget *page)
{
    // A page that is not in the tab control gives -1, which would hide every tab.
    const int shown = pgcExcel->indexOf(page);
    for (int index = 0; index < pgcExcel->count(); ++index)
        pgcExcel->setTabVisible(index, index == shown);
    pgcExcel->setCurrentIndex(shown);
}

void TfmImExcel::BuildImportPage()
{
    tabImExcel = new QWidget;
    tabImExcel->setObjectName(QStringLiteral("tabImExcel"));
    pgcExcel->addTab(tabImExcel, QStringLiteral("导入EXCEL"));

    edtExcelInput = new QLineEdit(tabImExcel);
    edtExcelInput->setObjectName(QStringLiteral("edtExcelInput"));
    btnOpenExcel = new QPushButton(QStringLiteral("打开"), tabImExcel);
    btnOpenExcel->setObjectName(QStringLiteral("btnOpenExcel"));
    connect(btnOpenExcel, &QPushButton::clicked, this, [this] { btnOpenExcelClick(); });
    cbbExceltbl = new QComboBox(tabImExcel);
    cbbExceltbl->setObjectName(QStringLiteral("cbbExceltbl"));
    cbbExceltbl->setMinimumWidth(200);
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so
    // btnOpenExcelClick has to load the first sheet's columns itself.
    connect(cbbExceltbl, &QComboBox::activated, this, [this] { cbbExceltblChange(); });

    gridImExcel = new TStringGridView(m_grid, tabImExcel);
    gridImExcel->setObjectName(QStringLiteral("gridImExcel"));
    gridImExcel->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridImExcel->OnSelectCell = [this](int col, int row) { gridImExcelSelectCell(col, row); };
    // The signal passes row before column, the handler takes column before row. This connection
    // also covers a click on the cell that is already current, which brings the box back after
    // scrolling has hidden it.
    connect(gridImExcel, &QTableWidget::cellClicked, this, [this](int row, int col) { gridImExcelSelectCell(col, row); });
    connect(gridImExcel->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { gridImExcelTopLeftChanged(); });
    connect(gridImExcel->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { gridImExcelTopLeftChanged(); });

    // Floats over the grid's "数据列" cell of the row being mapped.
    cbbGanttCol = new QComboBox(tabImExcel);
    cbbGanttCol->setObjectName(QStringLiteral("cbbGanttCol"));
    cbbGanttCol->setEditable(true);
    // Enter in an editable combo box would otherwise append the typed text as an item, and item
    // numbers would no longer match the indexes of m_columns.
    cbbGanttCol->setInsertPolicy(QComboBox::NoInsert);
    cbbGanttCol->hide();
    connect(cbbGanttCol, &QComboBox::activated, this, [this] { cbbGanttColChange(); });
    // The textEdited signal comes from typing, not from setEditText, so gridImExcelSelectCell can
    // load a row's text into the box without changing its mapping.
    connect(cbbGanttCol->lineEdit(), &QLineEdit::textEdited, this, [this] { cbbGanttColChange(); });

    btnImport = new QPushButton(QStringLiteral("导入"), tabImExcel);
    btnImport->setObjectName(QStringLiteral("btnImport"));
    connect(btnImport, &QPushButton::clicked, this, [this] { btnImportClick(); });
    btnExit = new QPushButton(QStringLiteral("退出"), tabImExcel);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    connect(btnExit, &QPushButton::clicked, this, [this] { btnExitClick(); });

    // The wheel would scroll the grid away from the floating box.
    for (QWidget *watched : {static_cast<QWidget *>(gridImExcel->viewport()), static_cast<QWidget *>(cbbGanttCol),
             static_cast<QWidget *>(cbbExceltbl)})
        watched->installEventFilter(this);

    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(QStringLiteral("EXCEL文件："), tabImExcel));
    fileRow->addWidget(edtExcelInput, 1);
    fileRow->addWidget(btnOpenExcel);
    auto *sheetRow = new QHBoxLayout;
    sheetRow->addWidget(new QLabel(QStringLiteral("选择表："), tabImExcel));
    sheetRow->addWidget(cbbExceltbl);
    sheetRow->addStretch();
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(btnImport);
    buttonRow->addWidget(btnExit);
    auto *page = new QVBoxLayout(tabImExcel);
    page->addLayout(fileRow);
    page->addLayout(sheetRow);
    // The floating combo box is in no layout, since gridImExcelSelectCell sets its geometry by
    // hand.
    page->addWidget(gridImExcel, 1);
    page->addLayout(buttonRow);
}

void TfmImExcel::BuildExportPage()
{
    tabSaveToExcel = new QWidget;
    tabSaveToExcel->setObjectName(QStringLiteral("tabSaveToExcel"));
    pgcExcel->addTab(tabSaveToExcel, QStringLiteral("导出到EXCEL"));

    auto *page = new QVBoxLayout(tabSaveToExcel);
    page->setContentsMargins(24, 24, 24, 24);
    page->setSpacing(24);
    auto *step = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("导出标尺步长："), tabSaveToExcel);
    step->addWidget(label);
    edtScaleStep = new QLineEdit(QStringLiteral("1"), tabSaveToExcel);
    edtScaleStep->setObjectName(QStringLiteral("edtScaleStep"));
    // Accepts digits, but also an empty text and 0, so a reader of the step must handle both.
    edtScaleStep->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtScaleStep));
    edtScaleStep->setMinimumWidth(80);
    label->setBuddy(edtScaleStep);
    step->addWidget(edtScaleStep);
    step->addWidget(new QLabel(QStringLiteral("天/格"), tabSaveToExcel));
    step->addStretch();
    page->addLayout(step);

    btnExitSaveExcel = new QPushButton(QStringLiteral("确定"), tabSaveToExcel);
    btnExitSaveExcel->setObjectName(QStringLiteral("btnExitSaveExcel"));
    btnExitSaveExcel->setMinimumSize(75, 25);
    auto *close = new QHBoxLayout;
    close->addStretch();
    close->addWidget(btnExitSaveExcel);
    close->addStretch();
    page->addLayout(close);
    page->addStretch();
    // Closes with Accepted as the answer and writes no workbook itself.
    connect(btnExitSaveExcel, &QPushButton::clicked, this, &QDialog::accept);
}

void TfmImExcel::FormCreate()
{
    ResetGrid();
    if (m_document)
        m_columns = GetImportableColumns(m_document->GetGantt().GetColumns());
    // Item i of the combo box stands for m_columns[i]; cbbGanttColChange relies on that order.
    for (const TGanttShowData &column : m_columns)
        cbbGanttCol->addItem(column.GetText());
    // Adding the first item to an empty combo box selects it, so the selection is cleared again.
    cbbGanttCol->setCurrentIndex(-1);
}

void TfmImExcel::SetGridRowCount(int count)
{
    m_grid.SetRowCount(count);
    // Rows take the height of the floating combo box so that it covers a cell exactly.
    const int height = cbbGanttCol->sizeHint().height();
    for (int row = 0; row < count; ++row)
        m_grid.SetRowHeight(row, height);
}

void TfmImExcel::ResetGrid()
{
    // The box belongs to a row that is about to disappear.
    cbbGanttCol->hide();
    m_grid.SetColCount(5);
    m_grid.SetFixedCols(0);
    m_grid.SetFixedRows(1);
    // One heading row and one blank row, the grid's smallest state.
    SetGridRowCount(2);
    // The "id" and "type" columns have no width: they carry each row's mapping out of sight.
    const int widths[] = {200, 50, 200, 0, 0};
    for (int col = 0; col < 5; ++col)
        m_grid.SetColWidth(col, widths[col]);
    m_grid.SetRow(0, {QStringLiteral("Excel列"), QStringLiteral("导入"), QStringLiteral("数据列"), QStringLiteral("id"),
                         QStringLiteral("type")});
    // -1 in both hidden cells marks a row without a chart column; HasMappedRow tests for exactly
    // this pair.
    m_grid.SetRow(1, {QString(), QString(), QString(), QStringLiteral("-1"), QStringLiteral("-1")});
    m_grid.SetCurrentCell(0, 1);
    gridImExcel->Sync();
}

void TfmImExcel::btnOpenExcelClick()
{
    notify::FileRequest request;
    request.name = QStringLiteral("OpenDlg");
    request.filter = QStringLiteral("xls;xlsx|*.xls;*.xlsx");
    const std::optional<QString> chosen = notify::chooseFile(request);
    if (!chosen)
        return;
    TBusyCursor busy;
    edtExcelInput->setText(*chosen);
    RunReportedStep([this, &chosen] {
        cbbExceltbl->clear();
        cbbExceltbl->addItems(GetTableNames(ExcelConnectionString(*chosen, QString())));
        // Without a sheet the grid must not keep the columns of the previous workbook.
        if (cbbExceltbl->count() == 0) {
            ResetGrid();
            return;
        }
        cbbExceltbl->setCurrentIndex(0);
        LoadSheetColumns(edtExcelInput->text().trimmed(), cbbExceltbl->currentText());
    });
}

void TfmImExcel::cbbExceltblChange()
{
    LoadSheetColumns(edtExcelInput->text().trimmed(), cbbExceltbl->currentText());
}

void TfmImExcel::LoadSheetColumns(const QString &path, const QString &sheet)
{
    // Resetting before the open means that a sheet that cannot be read leaves a blank grid instead
    // of the previous sheet's fields.
    ResetGrid();
    const std::unique_ptr<tables::Table> table = OpenSheet(path, sheet);
    if (!table)
        return;
    const int columns = table->FieldCount();
    // One row per field plus the heading: 5 fields give 6 rows. A sheet without fields gives 2,
    // which keeps the blank row from ResetGrid.
    SetGridRowCount(std::max(2, columns + 1));
    for (int i = 0; i < columns; ++i)
        m_grid.SetRow(i + 1, {table->FieldName(i), QStringLiteral("→"), QString(), QStringLiteral("-1"),
                                 QStringLiteral("-1")});
    gridImExcel->Sync();
}

// The column is ignored, so a click anywhere in a row opens the box over that row's "数据列" cell.
void TfmImExcel::gridImExcelSelectCell(int, int row)
{
    // Hidden first, so that the heading row or a row out of range leaves no box behind.
    cbbGanttCol->hide();
    if (row < 1 || row >= m_grid.RowCount())
        return;
    const QRect cell = gridImExcel->CellRect(2, row);
    // The box is a child of the page, so the cell's position is shifted by the viewport's offset
    // in the grid and the grid's offset in the page. With the grid at (6, 70), the viewport at (1,
    // 25) and the cell at (250, 30), the extra pixel each way gives (258, 126).
    const QPoint corner = gridImExcel->geometry().topLeft() + gridImExcel->viewport()->geometry().topLeft()
        + cell.topLeft() + QPoint(1, 1);
    // The box is the cell's editor, so it lies exactly over the cell.
    cbbGanttCol->setGeometry(corner.x(), corner.y(), m_grid.ColWidth(2), cbbGanttCol->sizeHint().height());
    const QString text = m_grid.Cell(2, row);
    const int item = cbbGanttCol->findText(text, Qt::MatchExactly);
    cbbGanttCol->setCurrentIndex(text.isEmpty() ? -1 : item);
    // Set after the index, because changing the index also replaces the text in the edit field.
    cbbGanttCol->setEditText(text);
    cbbGanttCol->show();
    cbbGanttCol->raise();
}

void TfmImExcel::gridImExcelTopLeftChanged()
{
    cbbGanttCol->hide();
}

int TfmImExcel::ChosenItem() const
{
    const QString text = cbbGanttCol->currentText();
    const int current = cbbGanttCol->currentIndex();
    // The current index is used while it agrees with the text, because two chart columns may carry
    // the same caption. If items 3 and 8 read alike and 8 was picked, this gives 8, where findText
    // would give 3. After typing, the index may no longer fit the text, so the text is looked up,
    // and -1 means no item has exactly that caption.
    if (current >= 0 && cbbGanttCol->itemText(current) == text)
        return current;
    return cbbGanttCol->findText(text, Qt::MatchExactly);
}

TGanttColIden TfmImExcel::RowIdentity(int row) const
{
    TGanttColIden identity;
    // Cells that hold no number read as -1, the same as an unmapped row.
    identity.kind = IntegerOr(m_grid.Cell(TypeCol, row), -1);
    identity.index = IntegerOr(m_grid.Cell(IdCol, row), -1);
    return identity;
}

void TfmImExcel::cbbGanttColChange()
{
    const int row = m_grid.CurrentRow();
    if (row < 1 || row >= m_grid.RowCount())
        return;
    const int item = ChosenItem();
    // This runs on every keystroke, so a half-typed caption clears the row's mapping until the
    // text matches an item in full. The typed text itself stays in the box.
    if (item < 0 || item >= int(m_columns.size())) {
        m_grid.SetCell(IdCol, row, QStringLiteral("-1"));
        m_grid.SetCell(TypeCol, row, QStringLiteral("-1"));
        m_grid.SetCell(2, row, QString());
        gridImExcel->Sync();
        return;
    }
    const TGanttShowData &column = m_columns[size_t(item)];
    // A chart column may be fed by one sheet column at most. A refused choice returns before any
    // cell is written, so the row keeps the mapping it had.
    for (int other = 1; other < m_grid.RowCount(); ++other) {
        const TGanttColIden held = RowIdentity(other);
        if (held.kind == column.kind && held.index == column.index) {
            ShowOutcome(QStringLiteral("‘") + column.GetText() + QStringLiteral("’列已存在！"));
            return;
        }
    }
    m_grid.SetCell(IdCol, row, QString::number(column.index));
    m_grid.SetCell(TypeCol, row, QString::number(column.kind));
    m_grid.SetCell(2, row, column.GetText());
    gridImExcel->Sync();
}

bool TfmImExcel::HasMappedRow() const
{
    for (int row = 1; row < m_grid.RowCount(); ++row) {
        const TGanttColIden identity = RowIdentity(row);
        if (identity.kind != -1 || identity.index != -1)
            return true;
    }
    return false;
}

// Needs a document for its calendar; btnImportClick has checked for one before any record is
// built.
void TfmImExcel::FillRecord(const tables::DataSet &sheet, Tworkdata &record) const
{
    // Start, finish and duration depend on one another and can turn up in any row order, so they
    // are collected here and applied together after the loop.
    QString startText;
    QString finishText;
    QString durationText;
    for (int row = 1; row < m_grid.RowCount(); ++row) {
        const TGanttColIden identity = RowIdentity(row);
        const QString field = m_grid.Cell(0, row);
        // A sheet changed since its columns were listed reads as empty in a lost column.
        const QString text = sheet.FieldIndex(field) >= 0 ? sheet.FieldText(field) : QString();
        switch (identity.kind) {
        case 6:
            startText = text;
            break;
        case 7:
            finishText = text;
            break;
        case 5:
            durationText = text;
            break;
        // Rows without a mapping come this way too, with -1 as both kind and index.
        default:
            record.SetColumnText(text, identity);
            break;
        }
    }
    // Called even when none of the three columns is mapped, in which case all three texts are
    // empty.
    record.SetScheduleFromTexts(startText, finishText, durationText, m_document->CalendarRef());
}

void TfmImExcel::btnImportClick()
{
    // A click can arrive while ImportRows is processing events, so a running import is checked as
    // well as the document.
    if (m_importing || !m_document)
        return;
    // The sheet is opened afresh from the path and sheet name now in the controls, and an
    // unreadable file is reported before a missing mapping.
    const std::unique_ptr<tables::Table> sheet = OpenSheet(edtExcelInput->text().trimmed(), cbbExceltbl->currentText());
    if (!sheet) {
        ShowOutcome(QStringLiteral("不能打开该Excel文件！"));
        return;
    }
    if (!HasMappedRow()) {
        ShowOutcome(QStringLiteral("没有设置对应的数据列！"));
        return;
    }
    ImportRows(*sheet);
    // Run once after the last row, when all the new works are in the document.
    m_document->RebaseStart();
    if (m_facade)
        m_facade->SetModified(true);
    else
        m_document->SetModified(true);
    m_imported = true;
    ShowOutcome(QStringLiteral("导入Excel完成！"));
}

void TfmImExcel::ImportRows(tables::DataSet &sheet)
{
    // Pending events run after each row so that the progress window's "取消" works;
    // meanwhile nothing of this dialog may start a second import or close it.
    TImportGuard guard(m_importing, *pgcExcel);
    m_document->WaitForGeometryPass();
    sheet.First();
    // Declared after the guard and so destroyed before it: the progress window is gone by the time
    // the controls are enabled again.
    TfmProgress progress(this);
    progress.setMaximum(sheet.RecordCount());
    progress.show();
    // New works go below the existing ones: if the highest row is 12, the first record lands on
    // row 13.
    int row = m_document->GetMaxRow();
    while (!sheet.Eof()) {
        Tworkdata record;
        FillRecord(sheet, record);
        m_document->AddWorkOnRow(++row, record);
        sheet.Next();
        QApplication::processEvents();
        progress.StepBy(1);
        // Tested after the record has been added, so cancelling stops before the next one, and the
        // works added so far stay in the document.
        if (progress.Cancelled)
            break;
    }
}

void TfmImExcel::btnExitClick()
{
    close();
}

bool TfmImExcel::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true swallows the event. For the two combo boxes this also keeps the wheel from
    // changing the selected item.
    if (event->type() == QEvent::Wheel)
        return true;
    return QDialog::eventFilter(watched, event);
}

void TfmImExcel::closeEvent(QCloseEvent *event)
{
    // The close button ends up here, and so does the "退出" button through close().
    if (m_importing) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TfmImExcel::reject()
{
    // Escape reaches reject without a close event, so the check in closeEvent alone would let it
    // end the dialog during an import.
    if (!m_importing)
        QDialog::reject();
}
