/*
 * Lists the titles of the custom information columns and lets the user add, delete and rename
 * them. Each grid row carries its column's number in cell 0, and that number, not the row,
 * identifies the column in the document. A memo laid over the title cell does the renaming:
 * selecting a cell opens it, and moving the focus to another control stores the text. Changes go
 * into the document at once, after waiting for its geometry pass, and FillGrid then rebuilds the
 * rows; the exit button just closes the dialog.
 */
#include "dialogs/work/FmCusworkinf.h"

#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/LcDialogForm.h"
#include "foundation/widgets/StringGridView.h"
#include "gantt/Gantt.h"
#include "model/GanttColumnList.h"
#include "network/Pertgra.h"
#include "platform/Notify.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace {

const QString Caption = QStringLiteral("警告");

// Focus that moves to a popup of the memo or to another window is no exit.
bool LeavesForAnotherControl(const QFocusEvent &event)
{
    // Opening the memo's context menu or switching to another window therefore keeps the editor
    // open with its unsaved text.
    return event.reason() != Qt::PopupFocusReason && event.reason() != Qt::ActiveWindowFocusReason;
}

} // namespace

TfmCusworkinf::TfmCusworkinf(QWidget *owner, Tpertgra *document)
    : QDialog(owner, DialogFormFlags)
    , m_document(document)
{
    InitDialogForm(*this, QStringLiteral("fmCusworkinf"), QStringLiteral("自定义工作信息"));
    BuildControls();
    ResizeToContents(*this, QSize(360, 280));
    FillGrid();
}

TfmCusworkinf::~TfmCusworkinf() = default;

void TfmCusworkinf::BuildControls()
{
    sgWorkinf = new TStringGridView(m_grid, this);
    sgWorkinf->setObjectName(QStringLiteral("sgWorkinf"));
    sgWorkinf->OnSelectCell = [this](int col, int row) { sgWorkinfSelectCell(col, row); };
    // A second click on the current title opens it again once the editor is closed.
    connect(sgWorkinf, &QTableWidget::cellClicked, this, [this](int row, int col) {
        // cellClicked passes the row first, while the handler takes the column first. An editor
        // that is already open is left alone, so a click does not reload its text over what was
        // typed.
        if (edtName->isHidden())
            sgWorkinfSelectCell(col, row);
    });

    // The editor is a child of the viewport, so cell coordinates serve directly as its geometry.
    edtName = new QPlainTextEdit(sgWorkinf->viewport());
    edtName->setObjectName(QStringLiteral("edtName"));
    edtName->setLineWrapMode(QPlainTextEdit::NoWrap);
    edtName->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edtName->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edtName->hide();
    // QPlainTextEdit has no signal for losing the focus, so the dialog watches its events in
    // eventFilter.
    edtName->installEventFilter(this);
    connect(edtName, &QPlainTextEdit::textChanged, this, [this] { edtNameChange(); });

    butAdd = new QPushButton(QStringLiteral("新增"), this);
    butAdd->setObjectName(QStringLiteral("butAdd"));
    butDel = new QPushButton(QStringLiteral("删除"), this);
    KeepFromEnter({butDel});
    butDel->setObjectName(QStringLiteral("butDel"));
    butOk = new QPushButton(QStringLiteral("退出"), this);
    butOk->setObjectName(QStringLiteral("butOk"));
    connect(butAdd, &QPushButton::clicked, this, [this] { butAddClick(); });
    connect(butDel, &QPushButton::clicked, this, [this] { butDelClick(); });
    connect(butOk, &QPushButton::clicked, this, [this] { butOkClick(); });

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(butAdd);
    buttons->addWidget(butDel);
    buttons->addStretch();
    buttons->addWidget(butOk);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(sgWorkinf, 1);
    layout->addLayout(buttons);
}

void TfmCusworkinf::FillGrid()
{
    const std::vector<TGanttShowData> columns = GetCustomInfoColumns(m_document->GetGantt().GetColumns());
    m_grid.SetColCount(2);
    // One heading row plus at least one body row: three columns give 4 rows, none gives 2. The
    // body row left without a column is blank and has no number.
    m_grid.SetRowCount(std::max(int(columns.size()), 1) + 1);
    m_grid.SetColWidth(0, 15);
    m_grid.SetColWidth(1, 200);
    m_grid.ClearRow(0);
    m_grid.SetCell(1, 0, QStringLiteral("信息标题"));
    m_grid.ClearRow(1);
    for (size_t i = 0; i < columns.size(); ++i) {
        const int row = int(i) + 1;
        m_grid.SetCell(0, row, QString::number(columns[i].index));
        m_grid.SetCell(1, row, columns[i].GetText());
    }
    // Keeps the selection off the heading and inside the grid. If row 3 was current and a deletion
    // leaves 3 rows, the selection moves to row 2.
    m_grid.SetCurrentCell(1, std::clamp(m_grid.CurrentRow(), 1, m_grid.RowCount() - 1));
    sgWorkinf->Sync();
}

// Gives nothing for the heading and for the blank row of an empty list, whose cell 0 does not
// convert; the callers use this to ignore such rows.
std::optional<int> TfmCusworkinf::RowNumber(int row) const
{
    if (row < 1)
        return std::nullopt;
    bool ok = false;
    const int number = m_grid.Cell(0, row).toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

// The wait comes first so that the column list is not exchanged while a geometry pass is still
// running.
void TfmCusworkinf::ReplaceColumns(const std::vector<TGanttShowData> &columns)
{
    m_document->WaitForGeometryPass();
    m_document->GetGantt().SetColumns(columns);
    m_document->SetModified(true);
}

void TfmCusworkinf::butAddClick()
{
    // A copy is extended and then handed back whole through ReplaceColumns.
    std::vector<TGanttShowData> columns = m_document->GetGantt().GetColumns();
    AddCustomInfoColumn(columns);
    ReplaceColumns(columns);
    FillGrid();
}

void TfmCusworkinf::butDelClick()
{
    const int row = m_grid.CurrentRow();
    // The number is taken before the question is shown; with no column in the current row there is
    // nothing to ask.
    const std::optional<int> number = RowNumber(row);
    if (!number)
        return;
    const QString question
        = QStringLiteral("真的要删除“") + m_grid.Cell(1, row) + QStringLiteral("”吗？所有工作中该信息都会被删除！");
    if (notify::show(question, Caption, notify::Icon::Question, notify::Buttons::YesNo) != notify::Answer::Yes)
        return;
    // Deletion does not go through ReplaceColumns, so it has to wait and mark the document itself.
    m_document->WaitForGeometryPass();
    m_document->DeleteCustomField(*number);
    m_document->SetModified(true);
    FillGrid();
}

void TfmCusworkinf::butOkClick()
{
    accept();
}

void TfmCusworkinf::sgWorkinfSelectCell(int col, int row)
{
    // Hidden first, so the early returns below leave no editor over a cell that cannot be edited.
    edtName->hide();
    const std::optional<int> number = RowNumber(row);
    if (col != 1 || !number)
        return;
    TGanttShowData column;
    if (!FindColumn(*number, -1, column, m_document->GetGantt().GetColumns()))
        return;
    std::vector<QString> lines;
    // GetHeader also fills a width and an alignment, which are not needed here.
    double width = 0.0;
    int alignment = 0;
    column.GetHeader(lines, width, alignment);
    edtName->clear();
    edtName->setPlainText(QStringList(lines.begin(), lines.end()).join(QLatin1Char('\n')));
    // The text was set while the editor was hidden, and edtNameChange ignores that, so the editor
    // is placed explicitly before it is shown.
    PlaceEditor();
    edtName->show();
    edtName->raise();
    edtName->setFocus();
    QTextCursor caret(edtName->document()->firstBlock());
    caret.movePosition(QTextCursor::EndOfBlock);
    edtName->setTextCursor(caret);
}

std::vector<QString> TfmCusworkinf::EditorLines() const
{
    // Splitting gives at least one item even for empty text, so back() is valid. One empty last
    // line is dropped: "A", "B" and a final line break give two lines, and an empty memo gives
    // none.
    QStringList lines = edtName->toPlainText().split(QLatin1Char('\n'));
    if (lines.back().isEmpty())
        lines.removeLast();
    return std::vector<QString>(lines.begin(), lines.end());
}

void TfmCusworkinf::PlaceEditor()
{
    const int row = m_grid.CurrentRow();
    const QRect cell = sgWorkinf->CellRect(1, row);
    const int fontHeight = std::abs(QFontInfo(edtName->font()).pixelSize());
    // Leaves room for one line more than the text has. With a 12-pixel font and two lines this is
    // 13 * 3 + 2 = 41, which wins over a row height of 24.
    const int linesHeight = (fontHeight + 1) * (int(EditorLines().size()) + 1) + 2;
    // The editor lies exactly over the cell it edits.
    edtName->setGeometry(
        cell.left() + 2, cell.top() + 2, cell.width(), std::max(sgWorkinf->rowHeight(row), linesHeight));
}

void TfmCusworkinf::edtNameChange()
{
    if (edtName->isVisible())
        PlaceEditor();
}

// Stores the edited title. The grid's current row must still be the edited one, since the column
// number is read from it.
void TfmCusworkinf::edtNameExit()
{
    const std::optional<int> number = RowNumber(m_grid.CurrentRow());
    if (!number)
        return;
    const std::vector<QString> lines = EditorLines();
    // A temporary column carries the new lines into the duplicate check, so the list is not
    // touched until they pass. On a duplicate the editor stays open with the text.
    TGanttShowData edited(*number, -1);
    edited.SetTextLines(lines);
    std::vector<TGanttShowData> columns = m_document->GetGantt().GetColumns();
    if (HasDuplicateColumnText(columns, edited)) {
        notify::show(QStringLiteral("显示标题重复！"), Caption, notify::Icon::Warning);
        return;
    }
    const std::vector<TGanttShowData> before = columns;
    SetColumnTextLines(columns, *number, -1, lines);
    // A title left as it was changes nothing in the document.
    if (!ColumnListsEqual(columns, before))
        ReplaceColumns(columns);
    FillGrid();
    edtName->hide();
}

bool TfmCusworkinf::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtName && event->type() == QEvent::FocusOut && edtName->isVisible()
        && LeavesForAnotherControl(*static_cast<QFocusEvent *>(event)))
        edtNameExit();
    // The event is passed on in every case, so the memo still does its own handling of the lost
    // focus.
    return QDialog::eventFilter(watched, event);
}
