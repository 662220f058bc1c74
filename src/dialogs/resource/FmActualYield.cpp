/*
 * Shows the project's works beside the dated completed quantities of the selected one, and lets
 * the user add, edit and delete these entries. Selecting a work goes back to its first segment and
 * runs ShowCurrentWork, which fills the entry grid from the record and closes the input. Add and
 * Edit open the input, and Save tells the two apart by which button is still enabled. Saving and
 * deleting change a copy of the entries and pass it to StoreEntries, which writes it to the
 * record, refills the grid and marks the project modified.
 */
#include "dialogs/resource/FmActualYield.h"

#include "dialogs/IntegerText.h"
#include "dialogs/work/WorkGrid.h"
#include "dialogs/work/WorkRowsPanel.h"
#include "foundation/LcGridHelpers.h"
#include "foundation/LcNumbers.h"
#include "foundation/widgets/LcDateTimeEdit.h"
#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/LcDialogForm.h"
#include "foundation/widgets/StringGridView.h"
#include "gantt/Gantt.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "platform/DateTime.h"
#include "platform/DateTimeText.h"
#include "platform/FloatText.h"
#include "platform/Notify.h"
#include "platform/SystemColors.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Marks both the open input group and the entry under edit in the grid.
constexpr std::int32_t MoneyGreen = 0xC0DCC0;
// The entry grid's last column has width 0 and holds each entry's index, counted from 0, so grid
// row 1 holds 0.
constexpr int SeqIdCol = 3;
const QString Caption = QStringLiteral("提示");

// Number, name, planned quantity and the completed quantity.
std::vector<TGanttShowData> WorkColumns()
{
    // The order matters: FillEntryGrid writes the completed quantity to the column at index 3, the
    // last one here.
    return {WorkGridColumn(2, QStringLiteral("编号"), 12, 0), WorkGridColumn(3, QStringLiteral("工作名称"), 60, 0),
        WorkGridColumn(4, QStringLiteral("计划产量"), 20, 1), WorkGridColumn(22, QStringLiteral("完成量"), 20, 1)};
}

// The entry at the index, in ascending date order; the end when there is none.
TgclCal::ProgressItems::const_iterator EntryAt(const TgclCal::ProgressItems &items, int index)
{
    // An index of -1, which stands for no entry, ends here as well. The iterator points into the
    // caller's container, which must outlive it.
    if (index < 0 || index >= int(items.size()))
        return items.end();
    return std::next(items.begin(), index);
}

// Today's date without a time of day.
double Today()
{
    // SaveEntry compares dates exactly, so a time of day would let two entries of one day pass as
    // different. 45000.75 becomes 45000.
    return std::floor(datetime::now());
}

QPushButton *Button(const char *name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

void SetBackground(QWidget &widget, const QColor &color)
{
    // A child widget paints the Window colour of its palette only with auto fill switched on.
    widget.setAutoFillBackground(true);
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, color);
    widget.setPalette(palette);
}

} // namespace

TfmActualYield::TfmActualYield(QWidget *owner, TPertHeader *facade)
    : QDialog(owner, DialogFormFlags | Qt::WindowMaximizeButtonHint)
    , m_facade(facade)
{
    InitDialogForm(*this, QStringLiteral("fmActualYield"), QStringLiteral("实际完成量"));
    // Set before the controls are built, because BuildEntrySide derives the work name panel's font
    // from the form's.
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(14);
    setFont(font);
    // The splitter gives the work side its width out of the form's.
    ResizeToContents(*this, QSize(1128, 541));
    BuildControls();
    CentreOnScreen(*this);
    // Comes after BuildControls, because filling and selecting rows needs the work rows panel to
    // exist.
    FormCreate();
}

TfmActualYield::~TfmActualYield() = default;

void TfmActualYield::BuildControls()
{
    TWorkRowsPanel *workSide = BuildWorkSide();
    splDur = SplitBesideWorkRows(*this, workSide, BuildEntrySide());
}

TWorkRowsPanel *TfmActualYield::BuildWorkSide()
{
    m_workRows = new TWorkRowsPanel(m_facade, WorkColumns(), this);
    // The link between the two sides: a row selected among the works brings up its entries.
    m_workRows->OnSelectRow = [this](int row) { GridWorktblSelectCell(0, row); };
    return m_workRows;
}

QWidget *TfmActualYield::BuildEntrySide()
{
    auto *right = new QWidget(this);
    pnlWorkname = new QWidget(right);
    pnlWorkname->setObjectName(QStringLiteral("pnlWorkname"));
    SetBackground(*pnlWorkname, colors::toQColor(gridcolors::SkyBlue));
    QFont nameFont = font();
    nameFont.setPixelSize(16);
    pnlWorkname->setFont(nameFont);
    auto *lbl2 = new QLabel(QStringLiteral("工作名称："), pnlWorkname);
    lbl2->setObjectName(QStringLiteral("lbl2"));
    edtWorkname = new QLineEdit(pnlWorkname);
    edtWorkname->setObjectName(QStringLiteral("edtWorkname"));
    edtWorkname->setReadOnly(true);
    SetBackground(*edtWorkname, Qt::white);
    btnPrevwork = FlatButton("btnPrevwork", QStringLiteral("上一个"), pnlWorkname);
    btnNextwork = FlatButton("btnNextwork", QStringLiteral("下一个"), pnlWorkname);
    btnFirstSect = FlatButton("btnFirstSect", QStringLiteral("第一段"), pnlWorkname);
    btnNextSect = FlatButton("btnNextSect", QStringLiteral("下一段"), pnlWorkname);
    auto *nameLayout = new QHBoxLayout(pnlWorkname);
    nameLayout->addWidget(lbl2);
    nameLayout->addWidget(edtWorkname, 1);
    for (QToolButton *button : {btnPrevwork, btnNextwork, btnFirstSect, btnNextSect})
        nameLayout->addWidget(button);

    pgcCenter = new QTabWidget(right);
    pgcCenter->setObjectName(QStringLiteral("pgcCenter"));
    tabYield = new QWidget;
    tabYield->setObjectName(QStringLiteral("tabYield"));
    pgcCenter->addTab(tabYield, QStringLiteral("实际产量"));
    // The view shows m_entries, which the dialog fills itself; after a change to its rows or
    // current cell, Sync has to be called.
    gridBrowse = new TStringGridView(m_entries, tabYield);
    gridBrowse->setObjectName(QStringLiteral("gridBrowse"));
    gridBrowse->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridBrowse->SetDrawCell([this](TLcCanvas &canvas, int col, int row, const TIntRect &rect) {
        gridBrowseDrawCell(canvas, col, row, rect);
    });
    // The whole grid is painted again, since the row left behind must lose its highlight as well
    // as the new one gain it.
    gridBrowse->OnSelectCell = [this](int, int) { gridBrowse->viewport()->update(); };

    pnlEdit = new QWidget(tabYield);
    pnlEdit->setObjectName(QStringLiteral("pnlEdit"));
    pnlTools = new QWidget(pnlEdit);
    pnlTools->setObjectName(QStringLiteral("pnlTools"));
    btnAdd = Button("btnAdd", QStringLiteral("添加"), pnlTools);
    btnEdit = Button("btnEdit", QStringLiteral("编辑"), pnlTools);
    btnSave = Button("btnSave", QStringLiteral("保存(&S)"), pnlTools);
    btnCancelYield = Button("btnCancelYield", QStringLiteral("取消"), pnlTools);
    btnDel = Button("btnDel", QStringLiteral("删除"), pnlTools);
    KeepFromEnter({btnDel});
    btnExit = Button("btnExit", QStringLiteral("退出"), pnlTools);
    auto *tools = new QHBoxLayout(pnlTools);
    for (QPushButton *button : {btnAdd, btnEdit, btnSave, btnCancelYield, btnDel})
        tools->addWidget(button);
    tools->addStretch();
    tools->addWidget(btnExit);
    auto *edit = new QVBoxLayout(pnlEdit);
    edit->addWidget(BuildInput(pnlEdit));
    edit->addWidget(pnlTools);

    auto *page = new QVBoxLayout(tabYield);
    page->addWidget(gridBrowse, 1);
    page->addWidget(pnlEdit);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(pnlWorkname);
    rightLayout->addWidget(pgcCenter, 1);

    connect(btnPrevwork, &QToolButton::clicked, this, [this] { btnPrevworkClick(); });
    connect(btnNextwork, &QToolButton::clicked, this, [this] { btnNextworkClick(); });
    connect(btnFirstSect, &QToolButton::clicked, this, [this] { btnFirstSectClick(); });
    connect(btnNextSect, &QToolButton::clicked, this, [this] { btnNextSectClick(); });
    connect(btnAdd, &QPushButton::clicked, this, [this] { btnAddClick(); });
    connect(btnEdit, &QPushButton::clicked, this, [this] { btnEditClick(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnCancelYield, &QPushButton::clicked, this, [this] { btnCancelYieldClick(); });
    connect(btnDel, &QPushButton::clicked, this, [this] { btnDelClick(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { btnExitClick(); });
    return right;
}

QWidget *TfmActualYield::BuildInput(QWidget *parent)
{
    grpInput = new QGroupBox(parent);
    grpInput->setObjectName(QStringLiteral("grpInput"));
    grpInput->setAutoFillBackground(true);
    QFont inputFont(QStringLiteral("Tahoma"));
    inputFont.setPixelSize(16);
    grpInput->setFont(inputFont);
    auto *lbl1 = new QLabel(QStringLiteral("日期："), grpInput);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    dtpYield = new TLcDateTimeEdit(grpInput);
    dtpYield->setObjectName(QStringLiteral("dtpYield"));
    dtpYield->SetFormat(QStringLiteral("yyyy-MM-dd"));
    dtpYield->setCalendarPopup(true);
    dtpYield->SetDateTime(Today());
    edtCurYield = new QLineEdit(grpInput);
    edtCurYield->setObjectName(QStringLiteral("edtCurYield"));
    // The index of the entry under edit, which the entry grid's painting compares.
    edtSeqid = new QLineEdit(QStringLiteral("-1"), grpInput);
    edtSeqid->setObjectName(QStringLiteral("edtSeqid"));
    edtSeqid->hide();
    auto *layout = new QHBoxLayout(grpInput);
    layout->addWidget(lbl1);
    layout->addWidget(dtpYield);
    layout->addSpacing(24);
    layout->addWidget(new QLabel(QStringLiteral("实际产量"), grpInput));
    layout->addWidget(edtCurYield);
    layout->addStretch();
    return grpInput;
}

void TfmActualYield::FormCreate()
{
    InitView();
}

void TfmActualYield::InitView()
{
    int row = 1;
    if (m_facade && m_facade->GetDocument()) {
        // Gantt rows count from 0 and grid rows from 1, so Gantt row 4 becomes grid row 5. Of
        // several selected rows the first in the list is taken; without a document or a selection
        // it stays at row 1.
        const std::vector<int> selected = m_facade->GetGantt().GetSelectedRowIndexes();
        if (!selected.empty())
            row = selected.front() + 1;
    }
    FillWorkGrid();
    m_workRows->SelectRow(row);
}

void TfmActualYield::FillWorkGrid()
{
    m_workRows->FillRows(true);
}

void TfmActualYield::GridWorktblSelectCell(int, int)
{
    // Must be set before ShowCurrentWork, which finds the record by this number; otherwise the new
    // work would open at the segment last viewed in the old one.
    m_currentSegment = 1;
    ShowCurrentWork();
}

// Finds the record of the segment on show by walking the work's chain of segments. It also shows
// or hides the two segment buttons, so a call is more than a lookup. Null when no work is current.
Tworkdata *TfmActualYield::GetCurrentWorkData()
{
    // Hidden first, so that both early returns leave them hidden: no work, or a work of one
    // segment.
    btnFirstSect->hide();
    btnNextSect->hide();
    Tedge *work = m_workRows->CurrentWork();
    if (!work)
        return nullptr;
    if (!work->GetNextSegment())
        return work->GetWorkData();
    btnFirstSect->show();
    btnNextSect->show();
    // Takes m_currentSegment - 1 steps but stops at the last segment. With m_currentSegment at 3
    // and a chain of two, it takes one step and gives the second segment.
    for (int segment = 1; segment < m_currentSegment && work->GetNextSegment(); ++segment)
        work = work->GetNextSegment();
    return work->GetWorkData();
}

void TfmActualYield::ShowCurrentWork()
{
    const Tworkdata *record = GetCurrentWorkData();
    if (!record)
        return;
    edtWorkname->setText(record->GetName());
    FillEntryGrid(*record);
    // Drops the index kept from an earlier edit, which would otherwise mark a row of the newly
    // shown entries.
    ResetEntryInput();
}

void TfmActualYield::SetUpEntryGrid()
{
    SetGridHeader(m_entries, {{QStringLiteral("序号"), 40}, {QStringLiteral("时间"), 200},
                                 {QStringLiteral("当前完成量"), 200}, {QStringLiteral("SeqId"), 0}});
    m_entries.SetFixedCols(0);
    // Row 0 is the header, so the entries begin at row 1; gridBrowseDrawCell tells the two apart
    // with IsFixedRow.
    m_entries.SetFixedRows(1);
    FitGridWidth(m_entries);
}

// Rebuilds the entry grid from the record and brings the work's completed quantity in the other
// grid up to date. Used both when a work is shown and after its entries were stored.
void TfmActualYield::FillEntryGrid(const Tworkdata &record)
{
    // Read before the grid is set up again, so that the selection can be put back at the end.
    const int current = m_entries.CurrentRow();
    SetUpEntryGrid();
    const TgclCal quantities = record.GetGclCal();
    // One row for the header and one for each entry, but at least 2, so that the clamp of the
    // current row below has a valid range even without entries.
    m_entries.SetRowCount(std::max(2, int(quantities.progressItems.size()) + 1));
    int row = 0;
    for (const auto &[date, quantity] : quantities.progressItems) {
        ++row;
        // The first cell counts from 1 and the hidden last one from 0: the third entry shows 3 and
        // keeps index 2. The date is shown without its time of day.
        m_entries.SetRow(row,
            {QString::number(row), datetimetext::platformText(std::floor(date)), FloatToStr(quantity),
                QString::number(row - 1)});
    }
    // Deleting the last of five entries leaves 5 rows, so a current row of 5 moves to 4, the new
    // last entry.
    m_entries.SetCurrentCell(0, std::clamp(current, 1, m_entries.RowCount() - 1));
    gridBrowse->Sync();
    // Only this cell of the work rows is rewritten, so a save or deletion shows there without
    // filling all rows again.
    m_workRows->Grid().SetCell(3, m_workRows->CurrentRow(), FloatToStr(quantities.GetCompletedQuantity()));
    m_workRows->SyncGrid();
}

void TfmActualYield::OpenInput(bool editing)
{
    // These two states are also the mode of the input: btnSaveClick adds when Add is enabled and
    // edits when only Edit is. Changing them elsewhere changes what Save does.
    btnAdd->setEnabled(!editing);
    btnEdit->setEnabled(editing);
    btnSave->setEnabled(true);
    // No deletion while the input is open, since removing an entry would shift the index kept in
    // edtSeqid.
    btnDel->setEnabled(false);
    grpInput->setEnabled(true);
    QPalette colours = grpInput->palette();
    colours.setColor(QPalette::Window, colors::toQColor(MoneyGreen));
    grpInput->setPalette(colours);
    // Works only after the group has been enabled, because a control inside a disabled group
    // cannot take the focus.
    dtpYield->setFocus();
}

void TfmActualYield::ResetEntryInput()
{
    btnAdd->setEnabled(true);
    btnEdit->setEnabled(true);
    // Save has to be off while Add and Edit are both enabled, because btnSaveClick would take that
    // state for an addition.
    btnSave->setEnabled(false);
    btnDel->setEnabled(true);
    grpInput->setEnabled(false);
    QPalette colours = grpInput->palette();
    // The closed input takes the colour of the panel around it, which undoes the one set by
    // OpenInput.
    colours.setColor(QPalette::Window, pnlEdit->palette().color(QPalette::Window));
    grpInput->setPalette(colours);
    dtpYield->SetDateTime(Today());
    edtCurYield->clear();
    // No entry has the index -1, so after the repaint no row is marked as under edit.
    edtSeqid->setText(QStringLiteral("-1"));
    gridBrowse->viewport()->update();
}

void TfmActualYield::btnAddClick()
{
    OpenInput(false);
    edtCurYield->setText(QStringLiteral("0"));
    edtSeqid->setText(QStringLiteral("-1"));
    gridBrowse->viewport()->update();
}

int TfmActualYield::CurrentEntryIndex() const
{
    // A cell that holds no integer, such as an empty one, gives -1.
    return IntegerOfTextOr(m_entries.Cell(SeqIdCol, m_entries.CurrentRow()), -1);
}

void TfmActualYield::btnEditClick()
{
    OpenInput(true);
    const int index = CurrentEntryIndex();
    if (const Tworkdata *record = GetCurrentWorkData()) {
        // The entries are kept in a local container, so the iterator found below stays valid while
        // the fields are filled.
        const TgclCal::ProgressItems items = record->GetGclCal().GetProgressItems();
        const auto entry = EntryAt(items, index);
        if (entry != items.end()) {
            dtpYield->SetDateTime(entry->first);
            edtCurYield->setText(FloatToStr(entry->second));
            // This index tells SaveEditedEntry which entry to replace, and the grid which row to
            // mark.
            edtSeqid->setText(QString::number(index));
        }
    }
    gridBrowse->viewport()->update();
}

void TfmActualYield::btnSaveClick()
{
    if (btnAdd->isEnabled())
        SaveNewEntry();
    else if (btnEdit->isEnabled())
        SaveEditedEntry();
}

void TfmActualYield::SaveNewEntry()
{
    // With -1 no entry is replaced, so any entry on the same date counts as a duplicate.
    SaveEntry(-1, QStringLiteral("日期重复！"));
}

void TfmActualYield::SaveEditedEntry()
{
    SaveEntry(IntegerOfTextOr(edtSeqid->text(), -1), QStringLiteral("修改日期重复！"));
}

// Adds an entry, or replaces the one at index `replaced`. All changes are made on a copy, so a
// refused date leaves the record untouched.
void TfmActualYield::SaveEntry(int replaced, const QString &duplicateMessage)
{
    Tworkdata *record = GetCurrentWorkData();
    if (!record)
        return;
    const double date = dtpYield->DateTime();
    TgclCal::ProgressItems items = record->GetGclCal().GetProgressItems();
    const auto edited = EntryAt(items, replaced);
    const auto sameDate = items.find(date);
    // The edited entry may keep its own date. With entries on days 10 and 12 and index 1 under
    // edit, day 10 is refused, while 12 and 11 are accepted.
    if (sameDate != items.end() && sameDate != edited) {
        notify::show(duplicateMessage, Caption, notify::Icon::Warning);
        return;
    }
    // The old entry goes first: with an unchanged date, emplace would find the key taken and keep
    // the old quantity.
    if (edited != items.end())
        items.erase(edited);
    // A text that is no number is stored as 0.
    items.emplace(date, TextToDoubleDef(edtCurYield->text(), 0.0));
    StoreEntries(*record, items, date);
}

void TfmActualYield::btnDelClick()
{
    Tworkdata *record = GetCurrentWorkData();
    if (!record)
        return;
    const int index = CurrentEntryIndex();
    // Checked before the question, so that the user is not asked about a row without an entry.
    if (index == -1)
        return;
    if (notify::show(QStringLiteral("是否删除当前记录?"), Caption, notify::Icon::Question, notify::Buttons::YesNo)
        != notify::Answer::Yes)
        return;
    TgclCal::ProgressItems items = record->GetGclCal().GetProgressItems();
    const auto entry = EntryAt(items, index);
    if (entry != items.end())
        items.erase(entry);
    // After a deletion there is no saved entry to follow, so edtSeqid keeps its value.
    StoreEntries(*record, items, std::nullopt);
}

// The one place where entries reach the record. `saved` is the date of an entry just saved and
// must be a key of `items`, since its position is looked up there.
void TfmActualYield::StoreEntries(Tworkdata &record, const TgclCal::ProgressItems &items, std::optional<double> saved)
{
    // The wait must stay ahead of the first write to the record.
    if (Tpertgra *document = m_facade->GetDocument())
        document->WaitForGeometryPass();
    TgclCal withEntries;
    withEntries.progressItems = items;
    // The entries are set on a copy of the record's present quantities, not on an empty value, so
    // what else the record holds there is the starting point.
    TgclCal quantities = record.GetGclCal();
    quantities.SetProgressItems(withEntries);
    record.SetGclCal(quantities);
    // Reads the record again, so it has to follow SetGclCal.
    FillEntryGrid(record);
    // A deletion is a change of the project as much as a save.
    m_facade->SetModified(true);
    // The saved entry's place after the new order, so that a further save edits it again.
    if (saved)
        edtSeqid->setText(QString::number(std::distance(items.begin(), items.find(*saved))));
    gridBrowse->viewport()->update();
}

void TfmActualYield::btnCancelYieldClick()
{
    // Nothing typed reaches the record before a save, so showing the work again is enough to
    // discard the input.
    ShowCurrentWork();
}

void TfmActualYield::GridWorktblDblClick()
{
    m_workRows->ToggleCurrentRow();
}

void TfmActualYield::btnExpandClick()
{
    m_workRows->ExpandAll();
}

void TfmActualYield::btnNoExpandClick()
{
    m_workRows->CollapseAll();
}

void TfmActualYield::btnPrevworkClick()
{
    m_workRows->SelectPreviousRow();
}

void TfmActualYield::btnNextworkClick()
{
    m_workRows->SelectNextRow();
}

void TfmActualYield::btnFirstSectClick()
{
    m_currentSegment = 1;
    ShowCurrentWork();
}

void TfmActualYield::btnNextSectClick()
{
    // The number may run past the last segment; GetCurrentWorkData then stays on the last one
    // until the first segment or another work is chosen.
    ++m_currentSegment;
    ShowCurrentWork();
}

void TfmActualYield::btnExitClick()
{
    // Saved and deleted entries are already in the record, so closing this way takes none of them
    // back.
    reject();
}

void TfmActualYield::SelectEntryRow(int row)
{
    m_entries.SetCurrentCell(0, row);
    gridBrowse->Sync();
}

void TfmActualYield::gridBrowseDrawCell(TLcCanvas &canvas, int col, int row, const TIntRect &rect) const
{
    if (m_entries.IsFixedRow(row)) {
        DrawGridFixedCell(canvas, m_entries, col, row, rect, colors::BtnFace);
        return;
    }
    // The entry under edit is coloured across its whole row and wins over the current row, which
    // is marked in its first column only. With edtSeqid at 2, row 3 is the marked one.
    std::int32_t colour = gridcolors::White;
    if (m_entries.Cell(SeqIdCol, row) == edtSeqid->text())
        colour = MoneyGreen;
    else if (col == 0 && row == m_entries.CurrentRow())
        colour = gridcolors::SkyBlue;
    DrawGridCell(canvas, m_entries, col, row, rect, colour);
}
