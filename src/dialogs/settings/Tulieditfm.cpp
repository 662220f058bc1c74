/*
 * Edits a copy of a legend on two pages and hands the result back in Tuli. On the Gantt page the
 * commands change the list m_items; FillItemGrid then rebuilds the string grid m_itemGrid from it,
 * and SyncItemGrid copies that grid to the visible table. The current row is kept in m_itemGrid,
 * so a selection in the table is passed back there and the commands read it from there. The
 * network page has no model of its own: its controls are filled during construction and read back
 * on OK. Until btnOkClick runs, the commands leave Tuli as it was loaded.
 */
#include "dialogs/settings/Tulieditfm.h"

#include "dialogs/IntegerText.h"
#include "dialogs/settings/FmGanttStyleSet.h"
#include "foundation/LcGridHelpers.h"
#include "foundation/LcPenStyle.h"
#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/DigitKeyFilter.h"
#include "foundation/widgets/LcColorBox.h"
#include "foundation/widgets/PlatformDialogs.h"
#include "model/GanttSet.h"
#include "model/GanttgraStyle.h"
#include "platform/ExceptionBox.h"
#include "platform/Notify.h"
#include "platform/PlatformError.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// Number, name, kind and the kind in words. The table has one column fewer, because the number
// becomes its row header.
constexpr int ItemGridColCount = 4;

// A flat-looking button at least `size`.
QToolButton *MakeSpeedButton(QWidget *parent, const char *name, const QString &caption, QSize size)
{
    auto *button = Named(new QToolButton(parent), name);
    button->setText(caption);
    button->setMinimumSize(size);
    return button;
}

} // namespace

// Without a Gantt set the combo of default entries stays empty and btnSelDefTuliClick returns at
// once.
TfmTuliedit::TfmTuliedit(QWidget *owner)
    : QDialog(owner)
{
    BuildControls();
}

TfmTuliedit::TfmTuliedit(QWidget *owner, const TPertTuli &legend, const TGanttSet *ganttSet)
    : QDialog(owner)
    , m_ganttSet(ganttSet)
{
    // The copy comes first because m_items and the network page are both read from it.
    // LoadNetworkPage must follow BuildControls, which makes the controls it fills.
    Tuli.Assign(legend);
    m_items = Tuli.GetGanttItems();
    BuildControls();
    LoadNetworkPage();
}

// The edits are children and are deleted later, by the base class, when m_customRows is already
// gone. Taking the filter off here keeps a late focus event from reaching a half-destroyed dialog.
TfmTuliedit::~TfmTuliedit()
{
    // The width edits report their focus loss while they go.
    for (const TCustomRow &row : m_customRows)
        row.width->removeEventFilter(this);
}

void TfmTuliedit::BuildControls()
{
    setObjectName(QStringLiteral("fmTuliedit"));
    setWindowTitle(QStringLiteral("图例编辑"));
    TPlatformFont font;
    font.setName(QStringLiteral("Tahoma"));
    font.setHeight(-11);
    setFont(ToDialogFont(font));

    pageTuliedit = Named(new QTabWidget(this), QStringLiteral("pageTuliedit"));
    auto *ganttPage = Named(new QWidget, QStringLiteral("tabGanttTuliedit"));
    auto *networkPage = Named(new QWidget, QStringLiteral("tabPertTuli"));
    // The tabs are added in the order of the Page enum, so its values serve as tab indexes.
    pageTuliedit->addTab(ganttPage, QStringLiteral("条形图图例"));
    pageTuliedit->addTab(networkPage, QStringLiteral("网络图图例"));
    BuildGanttPage(ganttPage);
    BuildNetworkPage(networkPage);

    const TOkCancelButtons buttons = LayOutWithOkCancel(this, pageTuliedit, "btnOk", "btnCancel");
    btnOk = buttons.ok;
    btnCancel = buttons.cancel;
    connect(btnOk, &QPushButton::clicked, this, &TfmTuliedit::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfmTuliedit::btnCancelClick);
    ResizeToContents(*this, QSize(496, 394));
}

void TfmTuliedit::BuildGanttPage(QWidget *page)
{
    auto *grid = new QGridLayout(page);
    grid->addWidget(Named(new QLabel(QStringLiteral("默认图例样式："), page), QStringLiteral("lbl1")), 0, 0);
    cbbDefTuli = Named(new QComboBox(page), QStringLiteral("cbbDefTuli"));
    cbbDefTuli->setMinimumWidth(160);
    btnSelDefTuli = MakeSpeedButton(page, "btnSelDefTuli", QStringLiteral("选择"), {60, 24});
    auto *defaultRow = new QHBoxLayout;
    defaultRow->addWidget(cbbDefTuli);
    defaultRow->addWidget(btnSelDefTuli);
    defaultRow->addStretch();
    grid->addLayout(defaultRow, 0, 1, 1, 2);
    grid->addWidget(
        Named(new QLabel(QStringLiteral("在图中显示如下图例样式："), page), QStringLiteral("lbl2")), 1, 0, 1, 3);

    gridGanttTuli = Named(new QTableWidget(page), QStringLiteral("gridGanttTuli"));
    gridGanttTuli->setMinimumSize(250, 230);
    // The table only shows and selects. Entries change through the commands, which edit m_items
    // and refill the table.
    gridGanttTuli->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridGanttTuli->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridGanttTuli->setSelectionMode(QAbstractItemView::SingleSelection);
    gridGanttTuli->setCornerButtonEnabled(false);
    gridGanttTuli->verticalHeader()->setSectionsClickable(false);
    gridGanttTuli->horizontalHeader()->setSectionsClickable(false);
    // Qt otherwise holds each section to the style's minimum width, which could override the
    // narrower widths copied from the item grid.
    gridGanttTuli->horizontalHeader()->setMinimumSectionSize(0);
    grid->addWidget(gridGanttTuli, 2, 0, 1, 2);

    btnMoveup = MakeSpeedButton(page, "btnMoveup", QString(), {30, 30});
    btnMoveup->setArrowType(Qt::UpArrow);
    btnMovedown = MakeSpeedButton(page, "btnMovedown", QString(), {30, 30});
    btnMovedown->setArrowType(Qt::DownArrow);
    btnDel = MakeSpeedButton(page, "btnDel", QStringLiteral("除去"), {100, 26});
    btnEditTuli = MakeSpeedButton(page, "btnEditTuli", QStringLiteral("编辑图例"), {100, 26});
    btnAdd = MakeSpeedButton(page, "btnAdd", QStringLiteral("新增图例"), {100, 26});
    // The arrows beside the three commands, below the grid's header.
    auto *commands = new QGridLayout;
    commands->setRowMinimumHeight(0, 8);
    commands->addWidget(btnMoveup, 1, 0);
    commands->addWidget(btnMovedown, 2, 0);
    commands->addWidget(btnDel, 1, 1);
    commands->addWidget(btnEditTuli, 2, 1);
    commands->addWidget(btnAdd, 3, 1);
    commands->setRowStretch(4, 1);
    grid->addLayout(commands, 2, 2);
    // Column 3 is empty and takes the spare width, so the table and the commands keep together on
    // the left.
    grid->setColumnStretch(3, 1);

    connect(btnSelDefTuli, &QToolButton::clicked, this, &TfmTuliedit::btnSelDefTuliClick);
    connect(btnMoveup, &QToolButton::clicked, this, &TfmTuliedit::btnMoveupClick);
    connect(btnMovedown, &QToolButton::clicked, this, &TfmTuliedit::btnMovedownClick);
    connect(btnDel, &QToolButton::clicked, this, &TfmTuliedit::btnDelClick);
    connect(btnEditTuli, &QToolButton::clicked, this, &TfmTuliedit::btnEditTuliClick);
    connect(btnAdd, &QToolButton::clicked, this, &TfmTuliedit::btnAddClick);
    // Table row r is item grid row r + 1, because the table keeps its headings apart. The flag
    // drops the signals that SyncItemGrid itself causes, and the row is -1 when the table has no
    // current cell.
    connect(gridGanttTuli, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!m_syncing && row >= 0)
            m_itemGrid.SetCurrentCell(1, row + 1);
    });
}

void TfmTuliedit::BuildNetworkPage(QWidget *page)
{
    auto *column = new QVBoxLayout(page);
    auto *defaults = Named(new QGroupBox(QStringLiteral("默认图例"), page), QStringLiteral("grpTulidef"));
    auto *defaultGrid = new QGridLayout(defaults);
    // The order must match ShowFlags(), since loading and storing pair box i with flag i. A new
    // row has to be added to both lists, and the size 7 changed here, in m_defaultRows and in
    // ShowFlags().
    const std::array<std::pair<const char *, QString>, 7> rows {{
        {"chkCritical", QStringLiteral("关键工作")},
        {"chkGeneral", QStringLiteral("一般工作")},
        {"chkTimedic", QStringLiteral("时差线")},
        {"chkFlaseWork", QStringLiteral("虚工作")},
        {"chkGuaqiWork", QStringLiteral("挂起工作")},
        {"chkFuzhuWork", QStringLiteral("辅助工作")},
        {"chkWorkTimedata", QStringLiteral("工作时间参数")},
    }};
    for (size_t i = 0; i < rows.size(); ++i) {
        auto *box = Named(new QCheckBox(rows[i].second, defaults), QLatin1String(rows[i].first));
        // Four boxes to a line: i = 5 gives row 5 / 4 = 1 and column 5 % 4 = 1.
        defaultGrid->addWidget(box, int(i / 4), int(i % 4));
        m_defaultRows[i] = box;
    }
    column->addWidget(defaults);

    auto *custom = Named(new QGroupBox(QStringLiteral("自定义图例"), page), QStringLiteral("grpPertTuli"));
    auto *customGrid = new QGridLayout(custom);
    customGrid->addWidget(new QLabel(QStringLiteral("线宽"), custom), 0, 3);
    customGrid->addWidget(new QLabel(QStringLiteral("显示色"), custom), 0, 4);
    customGrid->addWidget(new QLabel(QStringLiteral("打印色"), custom), 0, 5);
    // These captions are data as well as labels: StoreNetworkPage turns the chosen text back into
    // a line style with LineStyleFromName.
    const QStringList lineStyles {QStringLiteral("实线"), QStringLiteral("虚线"), QStringLiteral("破折线"),
        QStringLiteral("破折线+点"), QStringLiteral("破折线+点+点")};
    // n counts from 1, because grid row 0 holds the headings and the object names end in the same
    // digit. The array counts from 0, so row 3 is m_customRows[2].
    for (int n = 1; n <= CustomRowCount; ++n) {
        TCustomRow &row = m_customRows[size_t(n - 1)];
        const QString digit = QString::number(n);
        row.used = Named(new QCheckBox(custom), QStringLiteral("chkCusPertTuli") + digit);
        row.name = Named(new QLineEdit(QStringLiteral("自定义样式") + digit, custom), QStringLiteral("edtCusPertTuli") + digit);
        row.name->setMinimumWidth(90);
        row.lineStyle = Named(new QComboBox(custom), QStringLiteral("cbbCusPertTuli") + digit);
        // LoadNetworkPage shows a stored style through setEditText, which has an effect only on an
        // editable combo box.
        row.lineStyle->setEditable(true);
        row.lineStyle->addItems(lineStyles);
        row.lineStyle->setMinimumWidth(104);
        row.width = Named(new QLineEdit(QStringLiteral("1"), custom), QStringLiteral("edtLineWidth") + digit);
        row.width->setMaximumWidth(44);
        TDigitKeyFilter::Install(row.width);
        // Brings the edit's focus loss to eventFilter, which refills a blank width.
        row.width->installEventFilter(this);
        row.screenColor = Named(new TLcColorBox(custom), QStringLiteral("clboxSLine") + digit);
        // A row without a stored style starts with white for the screen and black for print.
        row.screenColor->SetSelected(0xFFFFFF);
        row.printColor = Named(new TLcColorBox(custom), QStringLiteral("clboxPLine") + digit);
        row.printColor->SetSelected(0x000000);
        int col = 0;
        // The list order gives columns 0 to 5 and must agree with the headings placed above
        // columns 3, 4 and 5.
        for (QWidget *field : std::initializer_list<QWidget *> {
                 row.used, row.name, row.lineStyle, row.width, row.screenColor, row.printColor})
            customGrid->addWidget(field, n, col++);
    }
    customGrid->setColumnStretch(1, 1);
    column->addWidget(custom);
    column->addStretch();
}

// Finds the row whose width edit lost the focus and passes on its number, counted from 1. The
// event then goes to the base class, so the edit still handles its own focus loss.
bool TfmTuliedit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut)
        for (int n = 1; n <= CustomRowCount; ++n)
            if (watched == m_customRows[size_t(n - 1)].width)
                edtLineWidth1Exit(n);
    return QDialog::eventFilter(watched, event);
}

// Gives pointers into Tuli, so that one list serves both reading and writing the flags. They are
// valid only while the dialog lives.
std::array<bool *, 7> TfmTuliedit::ShowFlags()
{
    return {&Tuli.ShowCritical, &Tuli.ShowGeneral, &Tuli.ShowFloatLine, &Tuli.ShowDummy, &Tuli.ShowSuspended,
        &Tuli.ShowAuxiliary, &Tuli.ShowTimeData};
}

void TfmTuliedit::LoadNetworkPage()
{
    const std::array<bool *, 7> flags = ShowFlags();
    for (size_t i = 0; i < flags.size(); ++i)
        m_defaultRows[i]->setChecked(*flags[i]);
    // Row i shows custom item i, and the loop ends with the shorter list. With two items, rows 3
    // to 5 stay unticked and keep the defaults from BuildNetworkPage.
    for (size_t i = 0; i < m_customRows.size() && i < Tuli.CusItems.size(); ++i) {
        const TCusPertTuli &item = Tuli.CusItems[i];
        const TPertLineStyle style = item.GetLineStyle();
        TCustomRow &row = m_customRows[i];
        row.used->setChecked(true);
        row.name->setText(item.Name);
        row.lineStyle->setEditText(LineStyleName(style.lineStyle));
        row.width->setText(QString::number(style.width));
        row.printColor->SetSelected(style.printColor);
        row.screenColor->SetSelected(style.screenColor);
    }
}

void TfmTuliedit::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

// Runs on each show event, so it has to be repeatable: both calls rebuild their control from
// scratch. The combo goes back to its first entry, while the edited list is kept in m_items.
void TfmTuliedit::FormShow()
{
    FillDefaultItems();
    FillItemGrid();
}

// Combo position i stands for entry i of GanttTuliItems(*m_ganttSet, 0). btnSelDefTuliClick makes
// the same call and indexes it by that position, so the two calls must stay alike and the combo
// must not be sorted.
void TfmTuliedit::FillDefaultItems()
{
    cbbDefTuli->clear();
    if (m_ganttSet)
        for (const TGanttTuli &item : GanttTuliItems(*m_ganttSet, 0))
            cbbDefTuli->addItem(item.GetName());
    cbbDefTuli->setCurrentIndex(cbbDefTuli->count() > 0 ? 0 : -1);
}

// Has to follow each change to m_items, because the table and HasItem read the grid and not the
// list. List entry i stands in grid row i + 1, below the headings in row 0.
void TfmTuliedit::FillItemGrid()
{
    const int count = int(m_items.size());
    m_itemGrid.SetColCount(ItemGridColCount);
    m_itemGrid.SetRowCount(1 + count);
    m_itemGrid.SetWidth(250);
    // Width 0 makes SyncItemGrid hide the column with the numeric kind. It must still be filled,
    // since HasItem compares it.
    const int widths[ItemGridColCount] = {20, 160, 0, 60};
    const QString headers[ItemGridColCount]
        = {QString(), QStringLiteral("图例名称"), QStringLiteral("iTuliType"), QStringLiteral("类型")};
    for (int col = 0; col < ItemGridColCount; ++col) {
        m_itemGrid.SetColWidth(col, widths[col]);
        m_itemGrid.SetCell(col, 0, headers[col]);
    }
    for (int i = 1; i <= count; ++i) {
        const TGanttTuli &item = m_items[size_t(i - 1)];
        m_itemGrid.SetRow(i,
            {QString::number(i), item.Name, QString::number(item.Kind),
                item.Kind >= 0 ? QStringLiteral("默认") : QStringLiteral("自定义")});
    }
    // Deleting the last entry can leave the current row past the end: with row 3 of 3 deleted,
    // count is 2 and row 2 becomes current. For an empty list this asks for row 0, the headings,
    // which the commands take as no entry.
    if (CurrentRow() > count)
        m_itemGrid.SetCurrentCell(1, count);
    SyncItemGrid();
}

// Copies one way, from the item grid to the table, shifted by one both ways: Cell(2, 3) goes to
// table row 2, column 1. Column 0 and row 0 become the table's headers.
void TfmTuliedit::SyncItemGrid()
{
    // Changing the row count or the selection can move the table's current cell. The flag keeps
    // the connected handler from writing that back to m_itemGrid, so it must be cleared on each
    // way out of this method.
    m_syncing = true;
    const int rows = m_itemGrid.RowCount();
    gridGanttTuli->setColumnCount(ItemGridColCount - 1);
    gridGanttTuli->setRowCount(rows - 1);
    gridGanttTuli->setHorizontalHeaderLabels(
        {m_itemGrid.Cell(1, 0), m_itemGrid.Cell(2, 0), m_itemGrid.Cell(3, 0)});
    // The header is the item grid's first column, as wide as the grid holds it, so that
    // the cell editors lie over the cells they edit.
    gridGanttTuli->verticalHeader()->setFixedWidth(m_itemGrid.ColWidth(0));
    QStringList numbers;
    for (int row = 1; row < rows; ++row) {
        numbers << m_itemGrid.Cell(0, row);
        // The table owns the items and deletes the one that setItem replaces, so a refill needs no
        // clearing first.
        for (int col = 1; col < ItemGridColCount; ++col)
            gridGanttTuli->setItem(row - 1, col - 1, new QTableWidgetItem(m_itemGrid.Cell(col, row)));
    }
    gridGanttTuli->setVerticalHeaderLabels(numbers);
    for (int col = 1; col < ItemGridColCount; ++col) {
        gridGanttTuli->setColumnWidth(col - 1, m_itemGrid.ColWidth(col));
        gridGanttTuli->setColumnHidden(col - 1, m_itemGrid.ColWidth(col) == 0);
    }
    // Row 0 is the heading row, so nothing is selected while it is current.
    if (CurrentRow() >= 1)
        gridGanttTuli->selectRow(CurrentRow() - 1);
    m_syncing = false;
}

void TfmTuliedit::SetCurrentItemRow(int row)
{
    m_itemGrid.SetCurrentCell(1, row);
    SyncItemGrid();
}

// Reads the texts in the grid, so it knows the list as of the last FillItemGrid. Name and kind
// must both match: a user entry of kind -1 does not block a default entry of the same name.
bool TfmTuliedit::HasItem(const QString &name, std::int32_t kind) const
{
    for (int row = 1; row < m_itemGrid.RowCount(); ++row)
        if (m_itemGrid.Cell(1, row) == name && m_itemGrid.Cell(2, row) == QString::number(kind))
            return true;
    return false;
}

void TfmTuliedit::btnSelDefTuliClick()
{
    const int position = cbbDefTuli->currentIndex();
    if (position < 0 || !m_ganttSet)
        return;
    // The entries are fetched again and not kept from FillDefaultItems, hence the check of the
    // position against the present size.
    const std::vector<TGanttTuli> defaults = GanttTuliItems(*m_ganttSet, 0);
    if (position >= int(defaults.size()))
        return;
    const TGanttTuli &entry = defaults[size_t(position)];
    if (HasItem(entry.Name, entry.Kind)) {
        notify::show(QStringLiteral("该图例已存在！"), QStringLiteral("提示"), notify::Icon::Warning);
        return;
    }
    m_items.push_back(entry);
    FillItemGrid();
}

// The dialog gets the address of `style`, so callers pass a scratch object and use it only when a
// name comes back. An empty name accepted with OK is still a value; only leaving the dialog
// without OK gives none.
std::optional<QString> TfmTuliedit::EditEntryStyle(TGanttgraStyle &style, const QString &name)
{
    TfmGanttStyleSet dialog(this, &style, {}, TViewMode::Gantt);
    dialog.SetTabVisible(TfmGanttStyleSet::tabGanttText, false);
    dialog.SetTabVisible(TfmGanttStyleSet::tabGanttstyle, true);
    dialog.pgcGanttset->setCurrentIndex(TfmGanttStyleSet::tabGanttstyle);
    dialog.chkCusganttstyle->hide();
    dialog.btnCusfont->hide();
    dialog.lbTuli->show();
    dialog.edtTuliname->show();
    dialog.edtTuliname->setText(name);
    // The name comes first in the tab order.
    dialog.edtTuliname->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.edtTuliname->text();
}

void TfmTuliedit::btnAddClick()
{
    // The number is the list's length before adding: with four entries the proposal is 新图例4.
    const QString proposed = QStringLiteral("新图例") + QString::number(m_items.size());
    TGanttgraStyle style;
    const std::optional<QString> name = EditEntryStyle(style, proposed);
    if (!name)
        return;
    // The entry joins the list only after OK. UserKind is what lets btnEditTuliClick open it again
    // later.
    TGanttTuli entry;
    entry.Set(*name, UserKind, style);
    m_items.push_back(entry);
    FillItemGrid();
}

void TfmTuliedit::btnEditTuliClick()
{
    const int row = CurrentRow();
    if (row < 1 || row > int(m_items.size()))
        return;
    TGanttTuli &entry = m_items[size_t(row - 1)];
    // Default entries, of kind 0 and up, can be moved and removed but not edited.
    if (entry.Kind >= 0) {
        notify::show(QStringLiteral("该图例为系统默认样式，不能编辑！"), QStringLiteral("提示"), notify::Icon::Warning);
        return;
    }
    // The dialog works on a copy, so Cancel leaves the entry as it was. `entry` refers into
    // m_items and stays valid because the modal dialog keeps the commands that resize the list out
    // of reach.
    TGanttgraStyle style = entry.Style;
    const std::optional<QString> name = EditEntryStyle(style, entry.Name);
    if (!name)
        return;
    TGanttTuli edited;
    edited.Set(*name, UserKind, style);
    entry.Assign(edited);
    FillItemGrid();
}

void TfmTuliedit::btnDelClick()
{
    const int row = CurrentRow();
    if (row < 1 || row > int(m_items.size()))
        return;
    // The row number is not changed here, so the entry after the deleted one takes its place as
    // the current one.
    m_items.erase(m_items.begin() + (row - 1));
    FillItemGrid();
}

void TfmTuliedit::btnMoveupClick()
{
    MoveCurrentItem(-1);
}

void TfmTuliedit::btnMovedownClick()
{
    MoveCurrentItem(+1);
}

// Swaps the current entry with its neighbour and lets the current row follow it. Row 2 with step
// -1 gives target 1 and swaps m_items[1] with m_items[0]; from row 1 the target would be 0, so
// nothing happens.
void TfmTuliedit::MoveCurrentItem(int step)
{
    const int row = CurrentRow();
    const int target = row + step;
    const int count = int(m_items.size());
    if (row < 1 || row > count || target < 1 || target > count)
        return;
    std::swap(m_items[size_t(row - 1)], m_items[size_t(target - 1)]);
    // Set before the refill, because SyncItemGrid selects whatever row is current then.
    m_itemGrid.SetCurrentCell(1, target);
    FillItemGrid();
}

// `row` counts from 1, as in eventFilter; other numbers are ignored.
void TfmTuliedit::edtLineWidth1Exit(int row)
{
    if (row < 1 || row > CustomRowCount)
        return;
    TLineEditText text(m_customRows[size_t(row - 1)].width);
    SetTextIfBlank(text, QStringLiteral("1"));
}

// The flags go straight into Tuli, but the custom styles are collected in a local list and
// assigned only after the last row. If IntegerOfText throws on a width, CusItems keeps its former
// content.
void TfmTuliedit::StoreNetworkPage()
{
    const std::array<bool *, 7> flags = ShowFlags();
    for (size_t i = 0; i < flags.size(); ++i)
        *flags[i] = m_defaultRows[i]->isChecked();
    std::vector<TCusPertTuli> styles;
    for (const TCustomRow &row : m_customRows) {
        // Unticked rows are left out and the others close up: with rows 1 and 4 ticked, CusItems
        // has two items, which load into rows 1 and 2 next time.
        if (!row.used->isChecked())
            continue;
        TCusPertTuli item;
        item.Name = row.name->text();
        TPertLineStyle style;
        style.lineStyle = LineStyleFromName(row.lineStyle->currentText());
        style.width = IntegerOfText(row.width->text());
        style.printColor = row.printColor->Selected();
        style.screenColor = row.screenColor->Selected();
        item.SetLineStyle(style);
        styles.push_back(item);
    }
    Tuli.CusItems = styles;
}

void TfmTuliedit::btnOkClick()
{
    Tuli.SetGanttItems(m_items);
    // Qt does not support exceptions that leave a slot, so the error has to be handled here.
    try {
        StoreNetworkPage();
    } catch (...) {
        // The conversion error ends the click: no result, the dialog stays open.
        ShowApplicationException(std::current_exception());
        return;
    }
    done(QDialog::Accepted);
}

// Tuli is not put back, since an OK that failed may have stored part of the edits. Callers may
// take it only after an accepted close.
void TfmTuliedit::btnCancelClick()
{
    reject();
}
