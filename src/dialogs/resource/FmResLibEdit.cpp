/*
 * Edits the project's resource library through a grid of entries and one input area below it. The
 * buttons set the input mode, saving turns the input into a resource definition, and the
 * document's EditResourceLibrary applies it. When that succeeds, the document is marked modified,
 * the grid is refilled and the saved definition goes on to the material dictionary. The grid is a
 * copy in which row 1 shows entry 0, so it has to be rebuilt after each change.
 * WaitForGeometryPass comes before every library write, and the hidden edtSeqid carries the row
 * under edit, or -1.
 */
#include "dialogs/resource/FmResLibEdit.h"

#include "dialogs/work/PertWordbook.h"
#include "foundation/LcGridHelpers.h"
#include "foundation/LcNumbers.h"
#include "foundation/LcTexts.h"
#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/LcDialogForm.h"
#include "foundation/widgets/StringGridView.h"
#include "gantt/Gantt.h"
#include "model/ResAllocateInf.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "platform/Notify.h"
#include "platform/PlatformError.h"
#include "platform/SystemColors.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Background of the input area while it accepts input and of the grid row being edited, so the two
// can be matched by eye.
constexpr std::int32_t MoneyGreen = 0xC0DCC0;
// Column of the zero-width row number that btnEditClick reads and gridPertResDrawCell compares
// with edtSeqid.
constexpr int SeqIdCol = 4;
// The name box with its drop button.
constexpr int NameBoxWidth = 450;
const QString Caption = QStringLiteral("提示");
const QString NoLimit = QStringLiteral("不限量");

// A negative maximum (-1: no limit) sorts before "0" as text.
bool IsNoLimitText(const QString &text)
{
    // The minus sign precedes the digits in character order, so "-1" passes while "0" and "12.5"
    // do not. An empty cell passes too, because an empty string sorts before any other.
    return QString::compare(text, QStringLiteral("0"), Qt::CaseSensitive) < 0;
}

// Surrounding blanks are dropped first; empty text, letters, a fraction such as "2.5" or a value
// too big for int give the default.
int IntOrDefault(const QString &text, int defaultValue)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : defaultValue;
}

// The items are only suggestions: the box is editable, so the dialog reads currentText() and
// writes setEditText() instead of working with indexes.
QComboBox *AddComboBox(QWidget *parent, const char *name, const QStringList &items)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    box->addItems(items);
    return box;
}

QPushButton *AddButton(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

// The header and its document must exist, as both are used unchecked. BuildControls makes the
// label and layout that FormCreate needs to place the name box, and the form gets its starting
// size before that box is laid over it.
TfmResLibEdit::TfmResLibEdit(QWidget *owner, TPertHeader *header)
    : QDialog(owner, DialogFormFlags | Qt::WindowMaximizeButtonHint)
    , m_document(header->GetDocument())
{
    InitDialogForm(*this, QStringLiteral("fmResLibEdit"), QStringLiteral("资源库"));
    BuildControls();
    ResizeToContents(*this, QSize(778, 516));
    CentreOnScreen(*this);
    FormCreate();
}

TfmResLibEdit::~TfmResLibEdit() = default;

void TfmResLibEdit::BuildControls()
{
    gridPertRes = new TStringGridView(m_grid, this);
    gridPertRes->setObjectName(QStringLiteral("gridPertRes"));
    gridPertRes->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridPertRes->SetDrawCell([this](TLcCanvas &canvas, int col, int row, const TIntRect &rect) {
        gridPertResDrawCell(canvas, col, row, rect);
    });

    pnlRight = new QWidget(this);
    pnlRight->setObjectName(QStringLiteral("pnlRight"));
    btnMoveUp = AddButton(pnlRight, "btnMoveUp", QStringLiteral("上移"));
    btn1 = AddButton(pnlRight, "btn1", QStringLiteral("下移"));
    KeepFromEnter({btnMoveUp, btn1});
    auto *right = new QVBoxLayout(pnlRight);
    right->addStretch();
    right->addWidget(btnMoveUp);
    right->addWidget(btn1);
    right->addStretch();

    pnlEdit = new QWidget(this);
    pnlEdit->setObjectName(QStringLiteral("pnlEdit"));
    grpInput = new QGroupBox(pnlEdit);
    grpInput->setObjectName(QStringLiteral("grpInput"));
    // Without this the group box would not fill itself with the window colour that SetInputMode
    // puts in its palette, and the mode would not show.
    grpInput->setAutoFillBackground(true);
    auto *rows = new QGridLayout(grpInput);
    rows->setHorizontalSpacing(8);
    lblResName = new QLabel(QStringLiteral("资源名称："), grpInput);
    lblResName->setObjectName(QStringLiteral("lblResName"));
    rows->addWidget(lblResName, 0, 0, Qt::AlignVCenter);
    // The room the name box is laid over, right of its label, when the form is built.
    rows->addItem(new QSpacerItem(NameBoxWidth + 4, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 1, 1, 5);
    // The spacer has no height, so the row gets that of a line edit plus 4 pixels; otherwise the
    // label alone would decide it and the name box might not fit.
    rows->setRowMinimumHeight(0, QLineEdit().sizeHint().height() + 4);
    rows->addWidget(new QLabel(QStringLiteral("类别"), grpInput), 1, 0);
    cbbResLeibie = AddComboBox(grpInput, "cbbResLeibie",
        {QStringLiteral("设备"), QStringLiteral("机具"), QStringLiteral("人力"), QStringLiteral("材料")});
    cbbResLeibie->setMinimumWidth(120);
    rows->addWidget(cbbResLeibie, 1, 1);
    rows->addWidget(new QLabel(QStringLiteral("单位"), grpInput), 1, 2);
    cbbResUnit = AddComboBox(grpInput, "cbbResUnit",
        {QStringLiteral("套"), QStringLiteral("座"), QStringLiteral("个"), QStringLiteral("台"), QStringLiteral("台次"),
            QStringLiteral("站"), QStringLiteral("米"), QStringLiteral("克"), QStringLiteral("千克"),
            QStringLiteral("斤"), QStringLiteral("公斤"), QStringLiteral("t"), QStringLiteral("g"),
            QStringLiteral("kg"), QStringLiteral("m"), QStringLiteral("㎡"), QStringLiteral("m³")});
    cbbResUnit->setMinimumWidth(100);
    rows->addWidget(cbbResUnit, 1, 3);
    rows->addWidget(new QLabel(QStringLiteral("最大可用量"), grpInput), 1, 4);
    edtReslimit = new QLineEdit(grpInput);
    edtReslimit->setObjectName(QStringLiteral("edtReslimit"));
    edtReslimit->setMinimumWidth(132);
    rows->addWidget(edtReslimit, 1, 5);
    rows->setColumnStretch(6, 1);
    // Hidden and in no layout: it only stores, as text, the grid row under edit, or "-1" for none.
    edtSeqid = new QLineEdit(grpInput);
    edtSeqid->setObjectName(QStringLiteral("edtSeqid"));
    edtSeqid->hide();

    pnlTools = new QWidget(pnlEdit);
    pnlTools->setObjectName(QStringLiteral("pnlTools"));
    btnAdd = AddButton(pnlTools, "btnAdd", QStringLiteral("添加"));
    btnEdit = AddButton(pnlTools, "btnEdit", QStringLiteral("编辑"));
    btnSave = AddButton(pnlTools, "btnSave", QStringLiteral("保存(&S)"));
    btnCancel = AddButton(pnlTools, "btnCancel", QStringLiteral("退出"));
    btnDel = AddButton(pnlTools, "btnDel", QStringLiteral("删除"));
    KeepFromEnter({btnDel});
    btnClose = AddButton(pnlTools, "btnClose", QStringLiteral("关闭"));
    auto *tools = new QHBoxLayout(pnlTools);
    for (QPushButton *button : {btnAdd, btnEdit, btnSave, btnCancel, btnDel})
        tools->addWidget(button);
    tools->addStretch();
    tools->addWidget(btnClose);
    auto *edit = new QVBoxLayout(pnlEdit);
    edit->addWidget(grpInput);
    edit->addWidget(pnlTools);

    auto *top = new QHBoxLayout;
    top->addWidget(gridPertRes, 1);
    top->addWidget(pnlRight);
    auto *form = new QVBoxLayout(this);
    form->addLayout(top, 1);
    form->addWidget(pnlEdit);

    connect(btnAdd, &QPushButton::clicked, this, [this] { btnAddClick(); });
    connect(btnEdit, &QPushButton::clicked, this, [this] { btnEditClick(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    connect(btnDel, &QPushButton::clicked, this, [this] { btnDelClick(); });
    connect(btnMoveUp, &QPushButton::clicked, this, [this] { btnMoveUpClick(); });
    connect(btn1, &QPushButton::clicked, this, [this] { btn1Click(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
}

void TfmResLibEdit::FormCreate()
{
    LoadLibrary();
}

const TPertReslist &TfmResLibEdit::Library() const
{
    return m_document->GetResourceLibrary();
}

// The name box is made before ReloadLibrary so that the reset at its end can clear it as well. The
// methods that fill or read the box still check Box() for null.
void TfmResLibEdit::LoadLibrary()
{
    // The label stands where its row puts it before the box is laid beside it.
    grpInput->layout()->activate();
    m_nameBox.CreateBeside(this, lblResName, NameBoxWidth);
    ReloadLibrary();
}

// Serves both the opening of the dialog and btnCancelClick. The merge has to come before FillGrid,
// or the resources just added would be missing from the table.
void TfmResLibEdit::ReloadLibrary()
{
    std::vector<TRecSource> used;
    m_document->CollectWorkResources(used);
    m_document->WaitForGeometryPass();
    // Filling in what the works already use is no change of the project.
    m_document->AddLibraryResources(used);
    FillGrid();
    ResetInput();
}

// GetGridRows supplies the four visible columns, and the row number appended as the fifth lands in
// SeqIdCol. Another number of cells per row would break that and the use of cells[3]. An empty
// library leaves just the header row.
void TfmResLibEdit::FillGrid()
{
    const std::vector<QStringList> rows = TPertReslistCtr(&Library()).GetGridRows();
    m_grid.SetColCount(5);
    m_grid.SetRowCount(int(rows.size()) + 1);
    m_grid.SetFixedCols(0);
    m_grid.SetFixedRows(1);
    const std::pair<QString, int> header[] = {{QStringLiteral("类别"), 100}, {QStringLiteral("资源名称及规格"), 300},
        {QStringLiteral("单位"), 100}, {QStringLiteral("最大可用量"), 120}, {QStringLiteral("SeqId"), 0}};
    for (int col = 0; col < 5; ++col) {
        m_grid.SetCell(col, 0, header[col].first);
        m_grid.SetColWidth(col, header[col].second);
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const int row = int(i) + 1;
        QStringList cells = rows[i];
        // Shown and read back for editing as the words, which save as no limit again.
        if (IsNoLimitText(cells[3]))
            cells[3] = NoLimit;
        cells.append(QString::number(row));
        m_grid.SetRow(row, cells);
    }
    // Keeps the current row if it still exists, else takes the last one: with three entries and
    // row 3 current, deleting that entry leaves a row count of 3, and 3 is clamped to 2. With no
    // entries the header row 0 becomes current, which btnEditClick and btnDelClick test for.
    const int current = m_grid.RowCount() > 1 ? std::clamp(m_grid.CurrentRow(), 1, m_grid.RowCount() - 1) : 0;
    m_grid.SetCurrentCell(0, current);
    gridPertRes->Sync();
}

// These enabled states are the mode itself, since InputMode() reads it back from btnSave and
// btnAdd; switching either button elsewhere would change the mode. btnAdd stays usable while
// adding and btnEdit while editing, but deleting is possible only while browsing.
void TfmResLibEdit::SetInputMode(TInputMode mode)
{
    btnAdd->setEnabled(mode != TInputMode::Editing);
    btnEdit->setEnabled(mode != TInputMode::Adding);
    btnSave->setEnabled(mode != TInputMode::Browsing);
    btnDel->setEnabled(mode == TInputMode::Browsing);
    btnCancel->setEnabled(true);
    grpInput->setEnabled(mode != TInputMode::Browsing);
    QPalette colours = grpInput->palette();
    colours.setColor(QPalette::Window,
        mode == TInputMode::Browsing ? pnlEdit->palette().color(QPalette::Window) : colors::toQColor(MoneyGreen));
    grpInput->setPalette(colours);
}

// With btnSave off the mode is browsing; with it on, btnAdd tells adding from editing. Qt reports
// a child of a disabled widget as disabled, so a disabled dialog reads as browsing.
TfmResLibEdit::TInputMode TfmResLibEdit::InputMode() const
{
    if (!btnSave->isEnabled())
        return TInputMode::Browsing;
    return btnAdd->isEnabled() ? TInputMode::Adding : TInputMode::Editing;
}

// Returns to browsing with no row under edit. The grid is repainted because its row colours depend
// on edtSeqid, and a change of that text does not redraw it.
void TfmResLibEdit::ResetInput()
{
    SetInputMode(TInputMode::Browsing);
    if (TWordbookAutoSch *box = m_nameBox.Box())
        box->SetHostText(QString());
    cbbResLeibie->setEditText(QString());
    cbbResUnit->setEditText(QString());
    edtReslimit->clear();
    edtSeqid->setText(QStringLiteral("-1"));
    gridPertRes->viewport()->update();
}

void TfmResLibEdit::SelectRow(int row)
{
    m_grid.SetCurrentCell(0, row);
    gridPertRes->Sync();
}

// The fields are not cleared here, so pressing the button again while adding keeps what was typed.
// The -1 matches no grid row, which leaves none marked as being edited.
void TfmResLibEdit::btnAddClick()
{
    SetInputMode(TInputMode::Adding);
    if (TWordbookAutoSch *box = m_nameBox.Box())
        box->setFocus();
    edtSeqid->setText(QStringLiteral("-1"));
    gridPertRes->viewport()->update();
}

// Can be pressed again while editing to load another row; input not yet saved is then overwritten.
void TfmResLibEdit::btnEditClick()
{
    const int row = m_grid.CurrentRow();
    // Only the header is left when the library is empty: there is nothing to edit.
    if (row < 1)
        return;
    // Comes first because the input group is disabled while browsing, and a disabled edtReslimit
    // would ignore the setFocus() below.
    SetInputMode(TInputMode::Editing);
    edtSeqid->setText(QString::number(IntOrDefault(m_grid.Cell(SeqIdCol, row), -1)));
    cbbResLeibie->setEditText(m_grid.Cell(0, row));
    if (TWordbookAutoSch *box = m_nameBox.Box())
        box->SetHostText(m_grid.Cell(1, row));
    cbbResUnit->setEditText(m_grid.Cell(2, row));
    edtReslimit->setText(m_grid.Cell(3, row));
    edtReslimit->setFocus();
    gridPertRes->viewport()->update();
}

// The texts are taken as they stand in the controls, untrimmed. The maximum is not set here;
// btnSaveClick passes it on as a separate argument.
TRecSource TfmResLibEdit::InputResource() const
{
    TRecSource resource;
    if (const TWordbookAutoSch *box = m_nameBox.Box())
        resource.name = box->text();
    resource.category = cbbResLeibie->currentText();
    resource.unit = cbbResUnit->currentText();
    return resource;
}

// The category must hold more than blanks. The words "不限量" that btnEditClick loads are not a
// number, so an unlimited entry left untouched is saved with -1 again, while "50" is saved as 50.
void TfmResLibEdit::btnSaveClick()
{
    if (InputMode() == TInputMode::Browsing)
        return;
    if (TrimBlanks(cbbResLeibie->currentText()).isEmpty()) {
        notify::showTopmost(QStringLiteral("请选择资源的类别!"), Caption, notify::Icon::Information);
        return;
    }
    const TRecSource resource = InputResource();
    // An empty or non-numeric maximum means no limit.
    const double maxAvailable = TextToDoubleDef(edtReslimit->text(), -1.0);
    if (InputMode() == TInputMode::Adding)
        SaveNew(resource, maxAvailable);
    else
        SaveEdited(resource, maxAvailable);
}

// When AddEntry returns false, the grid and the modified flag stay as they are and the input keeps
// its text for correction. After a success the form is still in adding mode, ready for the next
// entry.
void TfmResLibEdit::SaveNew(const TRecSource &resource, double maxAvailable)
{
    m_document->WaitForGeometryPass();
    if (!m_document->EditResourceLibrary(
            [&](TPertReslist &library) { return library.AddEntry(resource, maxAvailable); })) {
        notify::show(QStringLiteral("该资源已存在！"), Caption, notify::Icon::Warning);
        return;
    }
    Changed();
    AddToDictionary(resource);
}

// The row comes from edtSeqid and not from the grid's selection, because another row may be
// selected during the edit. With row 2 under edit and row 5 current, the definition shown in row 2
// is replaced and row 5 is selected again afterwards.
void TfmResLibEdit::SaveEdited(const TRecSource &resource, double maxAvailable)
{
    const int row = IntOrDefault(edtSeqid->text(), 0);
    if (row < 1)
        return;
    // The cells still hold the name and unit from before the edit, by which ReplaceByName is to
    // find the entry; after Changed() they would show the new ones.
    TRecSource old(m_grid.Cell(1, row));
    old.unit = m_grid.Cell(2, row);
    const int current = m_grid.CurrentRow();
    m_document->WaitForGeometryPass();
    if (!m_document->EditResourceLibrary(
            [&](TPertReslist &library) { return library.ReplaceByName(old, resource, maxAvailable); })) {
        notify::show(QStringLiteral("资源修改重复！"), Caption, notify::Icon::Warning);
        return;
    }
    // Reached only when the library has taken the new definition, so a refused edit does not touch
    // the Gantt columns.
    m_document->GetGantt().UpdateResourceColumns(resource);
    Changed();
    SelectRow(current);
    AddToDictionary(resource);
}

// Follows each successful library edit. The input and its mode are left alone, unlike in
// ReloadLibrary().
void TfmResLibEdit::Changed()
{
    m_document->SetModified(true);
    FillGrid();
}

// Called last, when the project's own change is complete. Only a PlatformError is swallowed; other
// exceptions reach the caller.
void TfmResLibEdit::AddToDictionary(const TRecSource &resource)
{
    try {
        AddMaterialsToWordbook({resource.ToWordbookField()});
    } catch (const PlatformError &) {
        // A dictionary that cannot be written only loses the suggestion; the library keeps the entry.
    }
}

// Leaves the input, not the dialog: unsaved text is dropped, while changes already saved stay in
// the library.
void TfmResLibEdit::btnCancelClick()
{
    const int current = m_grid.CurrentRow();
    ReloadLibrary();
    SelectRow(current);
}

// The name is read from the grid inside the edit, while the row still shows the entry; the refill
// follows only if the removal succeeded.
void TfmResLibEdit::btnDelClick()
{
    const int row = m_grid.CurrentRow();
    if (row < 1)
        return;
    if (notify::show(QStringLiteral("是否删除当前记录?"), Caption, notify::Icon::Question, notify::Buttons::YesNo)
        != notify::Answer::Yes)
        return;
    m_document->WaitForGeometryPass();
    if (m_document->EditResourceLibrary(
            [&](TPertReslist &library) { return library.RemoveByName(TRecSource(m_grid.Cell(1, row))); }))
        Changed();
}

// Grid row n is library entry n - 1: with row 3 current, MoveUp gets index 2 and row 2 is selected
// afterwards. If the move returns false, nothing is refilled or marked modified. SelectRow has to
// follow Changed(), whose refill keeps the old row number current.
void TfmResLibEdit::MoveCurrentEntry(bool (TPertReslist::*move)(int), int step)
{
    const int row = m_grid.CurrentRow();
    m_document->WaitForGeometryPass();
    if (!m_document->EditResourceLibrary([&](TPertReslist &library) { return (library.*move)(row - 1); }))
        return;
    Changed();
    SelectRow(row + step);
}

void TfmResLibEdit::btnMoveUpClick()
{
    MoveCurrentEntry(&TPertReslist::MoveUp, -1);
}

void TfmResLibEdit::btn1Click()
{
    MoveCurrentEntry(&TPertReslist::MoveDown, 1);
}

void TfmResLibEdit::btnCloseClick()
{
    close();
}

// Later choices override earlier ones: odd rows are InfoBk and even ones white, the first cell of
// the current row turns sky blue, and the whole row under edit turns green. Outside editing
// edtSeqid holds "-1", which matches no row.
void TfmResLibEdit::gridPertResDrawCell(TLcCanvas &canvas, int col, int row, const TIntRect &rect) const
{
    if (m_grid.IsFixedRow(row)) {
        DrawGridFixedCell(canvas, m_grid, col, row, rect, colors::BtnFace);
        return;
    }
    std::int32_t colour = row % 2 != 0 ? colors::InfoBk : gridcolors::White;
    if (col == 0 && row == m_grid.CurrentRow())
        colour = gridcolors::SkyBlue;
    // The entry being edited.
    if (m_grid.Cell(SeqIdCol, row) == edtSeqid->text())
        colour = MoneyGreen;
    DrawGridCell(canvas, m_grid, col, row, rect, colour);
}
