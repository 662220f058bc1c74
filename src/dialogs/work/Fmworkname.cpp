/*
 * Lets the user rename and delete their own dictionary entries in a grid and choose how new names
 * are added. FormCreate opens the work-name dictionary and fills the grid; after that, renames and
 * deletions go straight to the database, while the add mode waits for the OK button. Editing uses
 * one hidden line edit shared by the whole grid: the delegate lays it over a cell instead of
 * making an editor, and its loss of focus stores the new name. So whatever moves the focus off
 * that edit also ends the editing.
 */
#include "dialogs/work/Fmworkname.h"

#include "foundation/PertInifile.h"
#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/LcDialogForm.h"
#include "platform/ExceptionBox.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The grid never makes an editor of its own: the dialog lays its edit over the cell.
class CellEditDelegate : public QStyledItemDelegate
{
public:
    CellEditDelegate(Tfmworkname *form, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_form(form)
    { }

    QWidget *createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        // The dialog takes the column first, then the row. The null result tells the view that it
        // has no editor of its own to place or commit.
        m_form->sgCusWorknameGetEditText(index.column(), index.row());
        return nullptr;
    }

private:
    Tfmworkname *m_form;
};

// Runs a button's step; what it raises goes to the application's message box.
template <typename Step> void RunStep(Step step)
{
    // Qt does not support exceptions that leave a slot, so nothing may escape from here.
    // std::current_exception yields the error only while the handler is running.
    try {
        step();
    } catch (...) {
        ShowApplicationException(std::current_exception());
    }
}

} // namespace

Tfmworkname::Tfmworkname(QWidget *owner)
    : QDialog(owner, DialogFormFlags)
{
    InitDialogForm(*this, QStringLiteral("fmworkname"), QStringLiteral("常用工作名称"));
    // The controls come first: FormCreate ticks a radio button and fills the grid made here.
    BuildControls();
    ResizeToContents(*this, QSize(475, 389));
    CentreOnScreen(*this);
    FormCreate();
}

Tfmworkname::~Tfmworkname() = default;

void Tfmworkname::BuildControls()
{
    pgcWorkname = new QTabWidget(this);
    pgcWorkname->setObjectName(QStringLiteral("pgcWorkname"));
    ts1 = new QWidget;
    ts1->setObjectName(QStringLiteral("ts1"));
    pgcWorkname->addTab(ts1, QStringLiteral("自定义常用工作名称"));

    sgCusWorkname = new QTableWidget(ts1);
    sgCusWorkname->setObjectName(QStringLiteral("sgCusWorkname"));
    sgCusWorkname->horizontalHeader()->hide();
    // Column 0 is set to 5 pixels in FillGrid; a larger minimum section size would widen it.
    sgCusWorkname->horizontalHeader()->setMinimumSectionSize(1);
    sgCusWorkname->verticalHeader()->hide();
    sgCusWorkname->verticalHeader()->setDefaultSectionSize(24);
    sgCusWorkname->setSelectionMode(QAbstractItemView::SingleSelection);
    sgCusWorkname->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    sgCusWorkname->setEditTriggers(
        QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    sgCusWorkname->setTabKeyNavigation(true);
    sgCusWorkname->setItemDelegate(new CellEditDelegate(this, sgCusWorkname));

    // As a child of the viewport the edit shares the coordinates of visualRect, so cell rectangles
    // need no conversion.
    edttmp = new QLineEdit(sgCusWorkname->viewport());
    edttmp->setObjectName(QStringLiteral("edttmp"));
    edttmp->setFrame(false);
    edttmp->hide();
    edttmp->installEventFilter(this);
    // Enter stores nothing itself: the focus moves to the grid, the edit loses it, and eventFilter
    // calls EndCellEdit.
    connect(edttmp, &QLineEdit::returnPressed, sgCusWorkname, [this] { sgCusWorkname->setFocus(); });

    pnlCus = new QWidget(ts1);
    pnlCus->setObjectName(QStringLiteral("pnlCus"));
    btnDelCus = new QPushButton(QStringLiteral("删除"), pnlCus);
    btnDelCus->setObjectName(QStringLiteral("btnDelCus"));
    btnEdit = new QPushButton(QStringLiteral("修改"), pnlCus);
    btnEdit->setObjectName(QStringLiteral("btnEdit"));
    KeepFromEnter({btnDelCus});
    auto *cusLayout = new QVBoxLayout(pnlCus);
    cusLayout->addWidget(btnDelCus);
    cusLayout->addWidget(btnEdit);
    cusLayout->addStretch();
    auto *pageLayout = new QHBoxLayout(ts1);
    pageLayout->addWidget(sgCusWorkname, 1);
    pageLayout->addWidget(pnlCus);

    pnlbottom = new QWidget(this);
    pnlbottom->setObjectName(QStringLiteral("pnlbottom"));
    rgWordbookset = new QGroupBox(QStringLiteral("工作字典设置"), pnlbottom);
    rgWordbookset->setObjectName(QStringLiteral("rgWordbookset"));
    wordbookSetButtons = new QButtonGroup(rgWordbookset);
    auto *setLayout = new QVBoxLayout(rgWordbookset);
    const QString items[] = {QStringLiteral("自动添加"), QStringLiteral("手动添加(编辑工作时，按Shift并单击旁边按键)")};
    for (int i = 0; i < 2; ++i) {
        auto *radio = new QRadioButton(items[i], rgWordbookset);
        // The ids 0 and 1 are the stored add modes, so the order of the captions must not change.
        wordbookSetButtons->addButton(radio, i);
        setLayout->addWidget(radio);
    }
    btnExit = new QPushButton(QStringLiteral("确定"), pnlbottom);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    auto *bottomLayout = new QHBoxLayout(pnlbottom);
    bottomLayout->addWidget(rgWordbookset, 1);
    bottomLayout->addWidget(btnExit, 0, Qt::AlignBottom);

    auto *formLayout = new QVBoxLayout(this);
    formLayout->addWidget(pgcWorkname, 1);
    formLayout->addWidget(pnlbottom);

    connect(btnExit, &QPushButton::clicked, this, [this] { RunStep([this] { btnExitClick(); }); });
    connect(btnDelCus, &QPushButton::clicked, this, [this] { RunStep([this] { btnDelCusClick(); }); });
    connect(btnEdit, &QPushButton::clicked, this, [this] { btnEditClick(); });
}

void Tfmworkname::FormCreate()
{
    Init();
}

void Tfmworkname::Init()
{
    OpenWorkNameWordbook(m_wordbook);
    int addMode = 0;
    TPertInifile::ReadWordbookAddMode(addMode);
    // The clamp makes sure that a button exists for the stored number: 5 ticks button 1, -1 ticks
    // button 0.
    if (QAbstractButton *chosen = wordbookSetButtons->button(std::clamp(addMode, 0, 1)))
        chosen->setChecked(true);
    pgcWorkname->setCurrentIndex(0);
    FillGrid();
}

// Makes the item on first use and afterwards changes just its text, so flags and background are
// set once.
void Tfmworkname::SetCell(int col, int row, const QString &text)
{
    QTableWidgetItem *item = sgCusWorkname->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        // The first row and column are the grid's fixed header cells.
        if (col == 0 || row == 0) {
            // Without the editable flag sgCusWorknameGetEditText refuses the cell.
            item->setFlags(Qt::ItemIsEnabled);
            item->setBackground(palette().button());
        }
        sgCusWorkname->setItem(row, col, item);
    }
    item->setText(text);
}

// Rebuilds the grid from the database. Row 0 is the heading and entry i goes to row i + 1, so
// three entries give four rows. An empty dictionary still leaves two rows, with a blank cell under
// the heading.
void Tfmworkname::FillGrid()
{
    sgCusWorkname->clearContents();
    sgCusWorkname->setColumnCount(2);
    sgCusWorkname->setRowCount(2);
    sgCusWorkname->setColumnWidth(0, 5);
    sgCusWorkname->setColumnWidth(1, 350);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col)
            SetCell(col, row, QString());
    SetCell(1, 0, QStringLiteral("常用工作名称"));
    std::vector<QString> entries;
    m_wordbook.GetCustomEntries(entries);
    for (size_t i = 0; i < entries.size(); ++i) {
        const int row = int(i) + 1;
        sgCusWorkname->setRowCount(row + 1);
        SetCell(0, row, QString());
        SetCell(1, row, entries[i]);
    }
    // Deleting and editing act on the current cell, so one is chosen right after filling.
    sgCusWorkname->setCurrentCell(1, 1);
    // The name column is wider than the grid: its start stays in view.
    sgCusWorkname->horizontalScrollBar()->setValue(0);
}

QString Tfmworkname::CurrentCellText() const
{
    const QTableWidgetItem *item = sgCusWorkname->currentItem();
    return item ? item->text() : QString();
}

void Tfmworkname::btnDelCusClick()
{
    // The reload shows what the database now holds, and the current cell returns to the first
    // entry.
    m_wordbook.DeleteCustomEntry(CurrentCellText());
    FillGrid();
}

void Tfmworkname::btnEditClick()
{
    // The grid takes the focus first. Taken after edit(), it would pull the focus from the line
    // edit just opened and end the editing at once.
    sgCusWorkname->setFocus();
    sgCusWorkname->edit(sgCusWorkname->currentIndex());
}

void Tfmworkname::sgCusWorknameGetEditText(int col, int row)
{
    const QTableWidgetItem *item = sgCusWorkname->item(row, col);
    if (!item || !(item->flags() & Qt::ItemIsEditable))
        return;
    const QRect cell = sgCusWorkname->visualRect(sgCusWorkname->model()->index(row, col));
    // The editor lies exactly over the cell it edits.
    edttmp->setGeometry(cell.left() + 1, cell.top() + 1, cell.width(), cell.height());
    edttmp->setText(item->text());
    edttmp->setFont(sgCusWorkname->font());
    edttmp->show();
    // The focus has to arrive here, since losing it is what ends the edit.
    edttmp->setFocus();
}

void Tfmworkname::EndCellEdit()
{
    // With no edit open, the text left in the hidden field must not reach the current cell.
    if (!edttmp->isVisible())
        return;
    // The old name is read before the cell is overwritten, because RenameCustomEntry finds the
    // rows by it.
    const QString oldName = CurrentCellText();
    const QString newName = edttmp->text();
    if (newName != oldName)
        m_wordbook.RenameCustomEntry(oldName, newName);
    if (QTableWidgetItem *item = sgCusWorkname->currentItem())
        item->setText(newName);
    edttmp->hide();
}

void Tfmworkname::btnExitClick()
{
    // Closing the dialog by another way skips this write, so the stored add mode stays as it was.
    TPertInifile::WriteWordbookAddMode(AddMode());
    accept();
}

int Tfmworkname::AddMode() const
{
    // checkedId would be -1 with no button ticked; Init ticks one, so the result is 0 or 1.
    return wordbookSetButtons->checkedId();
}

bool Tfmworkname::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edttmp && event->type() == QEvent::FocusOut)
        EndCellEdit();
    // The event is passed on, so the line edit still handles its loss of focus.
    return QDialog::eventFilter(watched, event);
}
