/*
 * Assigns works to groups and numbers the groups, in one of two ways chosen by the open tab.
 * FormShow loads the selected works, the group names and the custom information columns; the
 * buttons then edit m_groups or m_values, and a Sync brings each change into its view. Most edits
 * stay in these grids until butOkClick writes the open page's result to the document, but renaming
 * and deleting a group change the works at once. A group name is typed into one line edit laid
 * over the grid cell, with m_editRow telling which row it belongs to.
 */
#include "dialogs/work/Workfenzufm.h"

#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/LcDialogForm.h"
#include "foundation/widgets/StringGridView.h"
#include "model/GanttColumnList.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "network/WorkList.h"
#include "platform/Notify.h"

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
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Stands in column 0 of the group whose name the selected works get in ApplyGroupingBySelection.
// btnSetfenzuClick clears the column before setting it, so at most one row has it.
const QString Mark = QStringLiteral("●");

QPushButton *Button(const char *name, const QString &caption, QWidget *parent, QBoxLayout *column)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumSize(64, 25);
    column->addWidget(button);
    return button;
}

QToolButton *SpeedButton(const char *name, const QString &caption, QWidget *parent, QBoxLayout *column)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setMinimumSize(80, 25);
    column->addWidget(button);
    return button;
}

// Loses-the-focus of the in-place edit, as the form's handler.
class TFocusOutFilter : public QObject
{
public:
    TFocusOutFilter(QObject *parent, std::function<void()> onExit)
        : QObject(parent)
        , m_onExit(std::move(onExit))
    { }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut)
            m_onExit();
        // The callback has already run here. The base class returns false, so the edit still
        // receives the event and does its own focus handling.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onExit;
};

} // namespace

// The controls must exist before the size is fitted to them and before FormShow fills them.
// Without a document FormShow returns early and the lists stay empty.
Tworkfenzufm::Tworkfenzufm(QWidget *owner, Tpertgra *document)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint)
    , m_document(document)
{
    InitDialogForm(*this, QStringLiteral("workfenzufm"), QStringLiteral("工作分组"));
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(13);
    setFont(font);
    BuildControls();
    ResizeToContents(*this, QSize(576, 385));
    CentreOnScreen(*this);
    FormShow();
}

Tworkfenzufm::~Tworkfenzufm() = default;

void Tworkfenzufm::BuildControls()
{
    pageFenzun = new QTabWidget(this);
    pageFenzun->setObjectName(QStringLiteral("pageFenzun"));
    // Both pages are created without a parent; addTab gives them to the tab widget, which then
    // owns them.
    tabSelFenzu = BuildSelectionPage();
    pageFenzun->addTab(tabSelFenzu, QStringLiteral("根据选择内容分组"));
    tabCusinfFenzu = BuildCustomInfoPage();
    pageFenzun->addTab(tabCusinfFenzu, QStringLiteral("按自定义信息"));

    const TDialogButtons buttons = DialogButtons(this, "butOk", "butCancel");
    butOk = buttons.ok;
    butCancel = buttons.cancel;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 13, 8);
    column->addWidget(pageFenzun, 1);
    column->addWidget(buttons.box);
    connect(butOk, &QPushButton::clicked, this, &Tworkfenzufm::butOkClick);
    connect(butCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget *Tworkfenzufm::BuildSelectionPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tabSelFenzu"));
    workfenzulist = new QTreeWidget(page);
    workfenzulist->setObjectName(QStringLiteral("workfenzulist"));
    workfenzulist->setMinimumSize(260, 260);
    workfenzulist->setColumnCount(2);
    workfenzulist->setHeaderLabels({QString(), QStringLiteral("工作名称")});
    workfenzulist->setColumnWidth(0, 1);
    workfenzulist->setColumnWidth(1, 250);
    workfenzulist->setRootIsDecorated(false);
    workfenzulist->setSelectionMode(QAbstractItemView::ExtendedSelection);
    workfenzulist->setStyleSheet(QStringLiteral("QTreeWidget { background: #C0DCC0; }"));
    QFont listFont(QStringLiteral("宋体"));
    listFont.setPixelSize(15);
    workfenzulist->setFont(listFont);
    chkFenzupaixu = new QCheckBox(QStringLiteral("按分组排序"), page);
    chkFenzupaixu->setObjectName(QStringLiteral("chkFenzupaixu"));
    chkFenzupaixu->setChecked(true);
    chkShowgroupname = new QCheckBox(QStringLiteral("显示分组名称"), page);
    chkShowgroupname->setObjectName(QStringLiteral("chkShowgroupname"));
    chkShowgroupname->setChecked(true);

    auto *group = new QGroupBox(QStringLiteral("分组列表"), page);
    m_groups.SetColCount(2);
    m_groups.SetRowCount(1);
    m_groups.SetFixedCols(1);
    m_groups.SetFixedRows(1);
    m_groups.SetColWidth(0, 25);
    m_groups.SetColWidth(1, 200);
    m_groups.SetRowHeight(0, 22);
    m_groups.SetCell(1, 0, QStringLiteral("分组名称"));
    sgWorkgroup = new TStringGridView(m_groups, group);
    sgWorkgroup->setObjectName(QStringLiteral("sgWorkgroup"));
    sgWorkgroup->setMinimumSize(206, 276);
    sgWorkgroup->setToolTip(QStringLiteral("双击可选中分组"));
    sgWorkgroup->setStyleSheet(QStringLiteral("QTableWidget { background: #F0FBFF; }"));
    // A child of the viewport, so OpenGroupEdit can use the view's cell rectangle as its geometry
    // without mapping it.
    edtGroupname = new QLineEdit(sgWorkgroup->viewport());
    edtGroupname->setObjectName(QStringLiteral("edtGroupname"));
    edtGroupname->hide();
    // The filter is a child of the edit it watches and goes with it.
    edtGroupname->installEventFilter(new TFocusOutFilter(edtGroupname, [this] { edtGroupnameExit(); }));
    // Enter only moves the focus away. The focus-out filter then runs edtGroupnameExit, so Enter
    // and a click elsewhere end the edit by the same path.
    connect(edtGroupname, &QLineEdit::returnPressed, this, [this] { sgWorkgroup->setFocus(); });

    auto *groupButtons = new QVBoxLayout;
    butNewgroup = Button("butNewgroup", QStringLiteral("新分组"), group, groupButtons);
    btnEditgroup = Button("btnEditgroup", QStringLiteral("编辑"), group, groupButtons);
    butDel = Button("butDel", QStringLiteral("删除"), group, groupButtons);
    groupButtons->addSpacing(10);
    butMoveup = Button("butMoveup", QStringLiteral("上移"), group, groupButtons);
    butMovedown = Button("butMovedown", QStringLiteral("下移"), group, groupButtons);
    KeepFromEnter({butDel, butMoveup, butMovedown});
    groupButtons->addSpacing(10);
    btnSetfenzu = Button("btnSetfenzu", QStringLiteral("选中分组"), group, groupButtons);
    groupButtons->addStretch();
    auto *groupRow = new QHBoxLayout(group);
    groupRow->addWidget(sgWorkgroup, 1);
    groupRow->addLayout(groupButtons);

    auto *checks = new QHBoxLayout;
    checks->addWidget(chkFenzupaixu);
    checks->addWidget(chkShowgroupname);
    checks->addStretch();
    auto *works = new QVBoxLayout;
    works->addWidget(workfenzulist, 1);
    works->addLayout(checks);
    auto *sides = new QHBoxLayout(page);
    sides->setContentsMargins(8, 8, 8, 8);
    sides->addLayout(works, 1);
    sides->addWidget(group, 1);
    connect(butNewgroup, &QPushButton::clicked, this, &Tworkfenzufm::butNewgroupClick);
    connect(btnEditgroup, &QPushButton::clicked, this, &Tworkfenzufm::btnEditgroupClick);
    connect(butDel, &QPushButton::clicked, this, &Tworkfenzufm::butDelClick);
    connect(butMoveup, &QPushButton::clicked, this, &Tworkfenzufm::butMoveupClick);
    connect(butMovedown, &QPushButton::clicked, this, &Tworkfenzufm::butMovedownClick);
    connect(btnSetfenzu, &QPushButton::clicked, this, &Tworkfenzufm::btnSetfenzuClick);
    // The clicked row and column of the signal are dropped: btnSetfenzuClick works on the current
    // row of m_groups, as for the button.
    connect(sgWorkgroup, &QTableWidget::cellDoubleClicked, this, &Tworkfenzufm::btnSetfenzuClick);
    return page;
}

QWidget *Tworkfenzufm::BuildCustomInfoPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tabCusinfFenzu"));
    lblCusinf = new QLabel(QStringLiteral("自定义信息："), page);
    lblCusinf->setObjectName(QStringLiteral("lblCusinf"));
    cobCusworkinf = new QComboBox(page);
    cobCusworkinf->setObjectName(QStringLiteral("cobCusworkinf"));
    cobCusworkinf->setMinimumWidth(220);
    lblCusinf->setBuddy(cobCusworkinf);
    m_values.SetColCount(2);
    m_values.SetRowCount(1);
    m_values.SetFixedCols(1);
    m_values.SetFixedRows(1);
    gridCusinf = new TStringGridView(m_values, page);
    gridCusinf->setObjectName(QStringLiteral("gridCusinf"));
    // Stays hidden until cobCusworkinfChange has values to show.
    gridCusinf->hide();
    auto *sortButtons = new QVBoxLayout;
    btnMoveup = SpeedButton("btnMoveup", QStringLiteral("上移"), page, sortButtons);
    btnMovedown = SpeedButton("btnMovedown", QStringLiteral("下移"), page, sortButtons);
    sortButtons->addSpacing(20);
    btnSaveSort = SpeedButton("btnSaveSort", QStringLiteral("保存排序"), page, sortButtons);
    btnRead = SpeedButton("btnRead", QStringLiteral("读入排序"), page, sortButtons);
    sortButtons->addStretch();
    // The values' grid below the choice of information, the sort buttons at its right.
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->addWidget(lblCusinf, 0, 0);
    grid->addWidget(cobCusworkinf, 0, 1);
    grid->addWidget(gridCusinf, 1, 0, 1, 2, Qt::AlignLeft | Qt::AlignTop);
    grid->addLayout(sortButtons, 1, 2);
    // The empty fourth column takes the spare width, which keeps the values and the sort buttons
    // together at the left.
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(1, 1);
    connect(cobCusworkinf, &QComboBox::currentIndexChanged, this, &Tworkfenzufm::cobCusworkinfChange);
    // Moving a value changes only m_values. The document gets the order from StoreValueOrder when
    // the dialog is accepted with this page open.
    connect(btnMoveup, &QToolButton::clicked, this, [this] {
        TWorkfenzufmCtr::MoveValueUp(m_values);
        gridCusinf->Sync();
    });
    connect(btnMovedown, &QToolButton::clicked, this, [this] {
        TWorkfenzufmCtr::MoveValueDown(m_values);
        gridCusinf->Sync();
    });
    connect(btnSaveSort, &QToolButton::clicked, this, &Tworkfenzufm::btnSaveSortClick);
    connect(btnRead, &QToolButton::clicked, this, &Tworkfenzufm::btnReadClick);
    return page;
}

// The tab is hidden and not removed, so the page stays in the tab widget and the members pointing
// to it remain valid.
void Tworkfenzufm::HidePage(QWidget *page)
{
    pageFenzun->setTabVisible(pageFenzun->indexOf(page), false);
}

void Tworkfenzufm::ShowSelectionPageOnly()
{
    HidePage(tabCusinfFenzu);
    chkShowgroupname->setChecked(true);
    pageFenzun->setCurrentWidget(tabSelFenzu);
}

// Can run again on an open dialog, since each list is emptied or resized before it is filled.
void Tworkfenzufm::FormShow()
{
    if (m_document == nullptr)
        return;
    workfenzulist->clear();
    for (const Tedge *work : m_document->GetSelectedWorks()) {
        auto *item = new QTreeWidgetItem(workfenzulist);
        item->setText(1, work->GetWorkName());
    }
    FillGroupGrid();
    // Clearing and filling a combo box changes its current index, which would call
    // cobCusworkinfChange while the list is still being built. The signals stay blocked to the end
    // of the method, so the call below is made by hand, once, and only when there is a column.
    const QSignalBlocker quiet(cobCusworkinf);
    cobCusworkinf->clear();
    cobCusworkinf->addItems(m_controller.LoadCustomInfoColumns(*m_document));
    if (cobCusworkinf->count() > 0) {
        cobCusworkinf->setCurrentIndex(0);
        cobCusworkinfChange();
    }
}

// Blank names get no row and the others are trimmed: "A", " " and "B " give A in row 1, B in row 2
// and a row count of 3. The marks in column 0 are emptied as well.
void Tworkfenzufm::FillGroupGrid()
{
    QStringList names;
    for (const QString &name : m_document->GetGroupNamesInOrder())
        if (!name.trimmed().isEmpty())
            names << name.trimmed();
    m_groups.SetRowCount(int(names.size()) + 1);
    for (int row = 1; row < m_groups.RowCount(); ++row) {
        m_groups.SetCell(0, row, QString());
        m_groups.SetCell(1, row, names[row - 1]);
        m_groups.SetRowHeight(row, 22);
    }
    SyncGroups();
}

void Tworkfenzufm::SyncGroups()
{
    sgWorkgroup->Sync();
}

// Gives -1 for the header or a row outside the grid, which the callers test before they touch a
// cell.
int Tworkfenzufm::CurrentGroupRow() const
{
    const int row = m_groups.CurrentRow();
    return row >= 1 && row < m_groups.RowCount() ? row : -1;
}

void Tworkfenzufm::btnSetfenzuClick()
{
    const int row = CurrentGroupRow();
    if (row < 0)
        return;
    // Read before the loop clears the column, so a second click on a marked group takes its mark
    // away and leaves no group marked.
    const bool marked = m_groups.Cell(0, row) == Mark;
    for (int each = 1; each < m_groups.RowCount(); ++each)
        m_groups.SetCell(0, each, QString());
    if (!marked)
        m_groups.SetCell(0, row, Mark);
    SyncGroups();
}

void Tworkfenzufm::butNewgroupClick()
{
    // The old row count is the index of the added row: with 3 rows, 0 to 2, the new one is row 3.
    const int row = m_groups.RowCount();
    m_groups.SetRowCount(row + 1);
    m_groups.SetRowHeight(row, 22);
    // Has to precede btnSetfenzuClick, which marks the current row. The Sync in turn comes before
    // OpenGroupEdit, which asks the view for the rectangle of the new row.
    m_groups.SetCurrentCell(1, row);
    SyncGroups();
    btnSetfenzuClick();
    OpenGroupEdit(row, false);
}

void Tworkfenzufm::btnEditgroupClick()
{
    if (const int row = CurrentGroupRow(); row >= 0)
        OpenGroupEdit(row, true);
}

// A row number in m_editRow means an edit is open, and edtGroupnameExit sets it back to -1. A
// rename starts from the present name, a new group from an empty text.
void Tworkfenzufm::OpenGroupEdit(int row, bool renaming)
{
    m_editRow = row;
    m_editRenames = renaming;
    const QRect cell = sgWorkgroup->CellRect(1, row);
    edtGroupname->setGeometry(cell.left() + 1, cell.top() + 1, cell.width(), m_groups.RowHeight(row) + 1);
    edtGroupname->setText(renaming ? m_groups.Cell(1, row) : QString());
    edtGroupname->show();
    edtGroupname->setFocus();
}

// Collects from the document on each call, so the result reflects group changes made just before.
// Needs a document.
std::vector<Tedge *> Tworkfenzufm::WorksInGroupOrder() const
{
    std::vector<Tedge *> works;
    m_document->CollectEdges(works);
    return Tpertgra::OrderWorksByGroup(works);
}

// Ends the edit and takes the name over if it is new. An empty or unchanged text leaves the cell
// as it was, and so does a name that another row already has, after a warning.
void Tworkfenzufm::edtGroupnameExit()
{
    if (m_editRow < 0 || !edtGroupname->isVisible())
        return;
    const int row = m_editRow;
    // Reset before the edit is hidden, because hiding a focused widget takes its focus and brings
    // control back here. The test at the top then ends that second call.
    m_editRow = -1;
    edtGroupname->hide();
    const QString text = edtGroupname->text().trimmed();
    // Kept before the cell is overwritten, since the rename below has to find the works by their
    // old name.
    const QString old = m_groups.Cell(1, row);
    if (text.isEmpty() || text == old)
        return;
    for (int each = 1; each < m_groups.RowCount(); ++each)
        if (each != row && m_groups.Cell(1, each) == text) {
            notify::show(QStringLiteral("分组名不能重复！"), QStringLiteral("提示"), notify::Icon::Warning);
            return;
        }
    // For a new group this is all that happens: no work carries the name until
    // ApplyGroupingBySelection gives it to the selected ones.
    m_groups.SetCell(1, row, text);
    SyncGroups();
    // A rename reaches the works at once, sub-plans too.
    if (m_editRenames)
        RenameGroupInWorks(WorksInGroupOrder(), old, text, true);
}

void Tworkfenzufm::butDelClick()
{
    const int row = CurrentGroupRow();
    if (row < 0)
        return;
    // Deleting means giving the group's works an empty group name. This reaches the works at once,
    // and the grid is then rebuilt from the names the document still has.
    RenameGroupInWorks(WorksInGroupOrder(), m_groups.Cell(1, row), QString(), true);
    FillGroupGrid();
}

void Tworkfenzufm::butMoveupClick()
{
    const int row = CurrentGroupRow();
    // Covers both no group (-1) and the first group, which has only the header above it.
    if (row <= 1)
        return;
    const QString name = m_groups.Cell(1, row);
    m_groups.SetCell(1, row, m_groups.Cell(1, row - 1));
    m_groups.SetCell(1, row - 1, name);
    // The current cell follows the moved name, so repeated clicks carry the same group further.
    // The new order reaches the works as group numbers only in ApplyGroupingBySelection.
    m_groups.SetCurrentCell(1, row - 1);
    SyncGroups();
}

void Tworkfenzufm::butMovedownClick()
{
    const int row = CurrentGroupRow();
    // The test for -1 is needed on its own: -1 + 1 is 0, which would pass the comparison with the
    // row count.
    if (row < 0 || row + 1 >= m_groups.RowCount())
        return;
    const QString name = m_groups.Cell(1, row);
    m_groups.SetCell(1, row, m_groups.Cell(1, row + 1));
    m_groups.SetCell(1, row + 1, name);
    m_groups.SetCurrentCell(1, row + 1);
    SyncGroups();
}

// Runs in a fixed order: the selected works join the marked group, the groups are numbered by
// their place in the grid, the works are then numbered by group if wanted, and last the name
// column is shown or hidden. Without a mark the first step does nothing and the existing groups
// are still renumbered.
void Tworkfenzufm::ApplyGroupingBySelection()
{
    for (int row = 1; row < m_groups.RowCount(); ++row)
        if (m_groups.Cell(0, row) == Mark)
            for (Tedge *work : m_document->GetSelectedWorks())
                work->SetGroup(row, m_groups.Cell(1, row), false);
    // Collected after the selected works got their group, so that they are ordered and numbered
    // with it.
    const std::vector<Tedge *> works = WorksInGroupOrder();
    std::int32_t number = 0;
    for (int row = 1; row < m_groups.RowCount(); ++row) {
        const QString name = m_groups.Cell(1, row);
        if (name.trimmed().isEmpty())
            continue;
        // Only named rows raise the number, so blank rows leave no gap: with A, a blank row and B,
        // A gets 1, B gets 2 and the works without a group get 3.
        SetGroupIndexInWorks(works, name, ++number, true);
    }
    // The works of no named group come after all of them.
    SetGroupIndexInWorks(works, QString(), number + 1, true);
    if (chkFenzupaixu->isChecked()) {
        std::vector<Tedge *> all;
        m_document->CollectEdges(all);
        // Comes after the group numbers are set, and takes the works sorted by order number rather
        // than in the group order used above.
        Tpertgra::NumberWorksByGroup(SortWorksByOrderNo(all));
    }
    // This is a copy of the Gantt's columns, so the changed visibility takes effect only through
    // SetColumns.
    std::vector<TGanttShowData> columns = m_document->GetGantt().GetColumns();
    SetColumnVisible(0, 1, chkShowgroupname->isChecked(), columns);
    m_document->GetGantt().SetColumns(columns);
}

void Tworkfenzufm::butOkClick()
{
    if (m_document == nullptr)
        return;
    // Only the open page is applied; what was arranged on the other one is not written.
    if (pageFenzun->currentWidget() == tabCusinfFenzu)
        m_controller.StoreValueOrder(*m_document, cobCusworkinf->currentIndex(), m_values);
    else
        ApplyGroupingBySelection();
    m_document->SetModified(true);
    accept();
}

void Tworkfenzufm::cobCusworkinfChange()
{
    // When the controller reports no values, the heading and the view are left as they are.
    if (!m_controller.ShowColumnValues(*m_document, cobCusworkinf->currentIndex(), m_values))
        return;
    m_values.SetCell(1, 0, cobCusworkinf->currentText());
    // The width is taken after the values are filled in, so that it fits the columns as they are
    // now.
    gridCusinf->setMinimumSize(m_values.Width(), 240);
    gridCusinf->Sync();
    gridCusinf->show();
}

void Tworkfenzufm::btnSaveSortClick()
{
    notify::FileRequest request;
    request.kind = notify::FileRequest::Kind::Save;
    request.name = QStringLiteral("SaveDialog1");
    request.filter = QStringLiteral("hst|*.hst");
    request.defaultExtension = QStringLiteral("hst");
    request.overwritePrompt = true;
    const std::optional<QString> path = notify::chooseFile(request);
    // No path means the user cancelled, which passes silently; only a failed write gives the
    // warning.
    if (path && !TWorkfenzufmCtr::SaveValueOrder(m_values, *path))
        notify::show(QStringLiteral("文件保存失败！"), QStringLiteral("警告"), notify::Icon::Warning);
}

void Tworkfenzufm::btnReadClick()
{
    notify::FileRequest request;
    request.kind = notify::FileRequest::Kind::Open;
    request.name = QStringLiteral("OpenDialog1");
    request.filter = QStringLiteral("hst|*.hst");
    request.defaultExtension = QStringLiteral("hst");
    const std::optional<QString> path = notify::chooseFile(request);
    if (!path)
        return;
    if (!TWorkfenzufmCtr::ReadValueOrder(m_values, *path))
        notify::show(QStringLiteral("文件读取失败！"), QStringLiteral("警告"), notify::Icon::Warning);
    // Runs after a failed read too, so the view matches whatever m_values holds by then.
    gridCusinf->Sync();
}
