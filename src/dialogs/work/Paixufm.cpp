/*
 * Gives the works new order numbers and chooses which work kinds are shown. The choices live in
 * the radio group and in the kind grid until OK, which renumbers the works, hands the marked kinds
 * to the facade and has it calculate and lay out once for both. Choosing custom information or
 * group opens the grouping dialog on the document at once, before OK. In the grid, a single combo
 * box is laid over the selected cell of the second column and writes its mark back.
 */
#include "dialogs/work/Paixufm.h"

#include "dialogs/work/Workfenzufm.h"
#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/LcDialogForm.h"
#include "foundation/widgets/StringGridView.h"
#include "network/Edge.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "network/WorkList.h"
#include "platform/Notify.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The cell text itself is the state: FormShow writes these marks, the combo box offers them, and
// okbutClick compares with Shown. The three must keep using the same constants.
const QString Shown = QStringLiteral("√");
const QString Hidden = QStringLiteral("×");

} // namespace

Tpaixufm::Tpaixufm(TPertHeader *header)
    : QDialog(nullptr, DialogFormFlags)
    , m_header(header)
{
    InitDialogForm(*this, QStringLiteral("paixufm"), QStringLiteral("排序与筛选"));
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(13);
    setFont(font);
    BuildControls();
    ResizeToContents(*this, QSize(423, 294));
    CentreOnScreen(*this);
    // Fills the grid that BuildControls has made, so it has to come after it.
    FormShow();
}

Tpaixufm::~Tpaixufm() = default;

void Tpaixufm::BuildControls()
{
    pagePaixu = new QTabWidget(this);
    pagePaixu->setObjectName(QStringLiteral("pagePaixu"));

    auto *sortPage = new QWidget;
    auto *modeRows = new QVBoxLayout;
    modeRows->setSpacing(12);
    paixumode = new QButtonGroup(this);
    const QString items[] = {QStringLiteral("默认"), QStringLiteral("按开始时间排序"), QStringLiteral("按自定义信息排序"),
        QStringLiteral("按分组排序"), QStringLiteral("按逻辑关系排序")};
    // The button ids are the SortMode values, because Renumber switches on checkedId. The captions
    // must therefore stay in the order of the enum.
    for (int i = 0; i < 5; ++i) {
        auto *item = new QRadioButton(items[i], sortPage);
        item->setObjectName(QStringLiteral("paixumode%1").arg(i));
        modeRows->addWidget(item);
        paixumode->addButton(item, i);
    }
    modeRows->addStretch();
    auto *sortColumn = new QVBoxLayout(sortPage);
    sortColumn->setContentsMargins(12, 8, 12, 8);
    sortColumn->addWidget(Group(sortPage, QStringLiteral("排序方式"), "paixumode", modeRows));
    paixumode->button(Default)->setChecked(true);
    pagePaixu->addTab(sortPage, QStringLiteral("排序"));

    auto *filterPage = new QWidget;
    filterPage->setObjectName(QStringLiteral("tabShaixuan"));
    m_kinds.SetColCount(2);
    m_kinds.SetFixedCols(0);
    m_kinds.SetFixedRows(1);
    m_kinds.SetColWidth(0, 100);
    m_kinds.SetColWidth(1, 50);
    m_kinds.SetCell(0, 0, QStringLiteral("工作类型"));
    m_kinds.SetCell(1, 0, QStringLiteral("显示"));
    gridWorkType = new TStringGridView(m_kinds, filterPage);
    gridWorkType->setObjectName(QStringLiteral("gridWorkType"));
    gridWorkType->setMinimumSize(180, 210);
    auto *filterRow = new QHBoxLayout(filterPage);
    filterRow->setContentsMargins(12, 8, 12, 8);
    filterRow->addWidget(gridWorkType);
    filterRow->addStretch();
    cbbWorkType = new QComboBox(gridWorkType->viewport());
    cbbWorkType->setObjectName(QStringLiteral("cbbWorkType"));
    cbbWorkType->hide();
    pagePaixu->addTab(filterPage, QStringLiteral("筛选"));

    const TDialogButtons buttons = DialogButtons(this, "okbut", "cancelbut");
    okbut = buttons.ok;
    cancelbut = buttons.cancel;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 12, 5);
    column->addWidget(pagePaixu, 1);
    column->addWidget(buttons.box);

    gridWorkType->OnSelectCell = [this](int col, int row) { gridWorkTypeSelectCell(col, row); };
    connect(gridWorkType->verticalScrollBar(), &QScrollBar::valueChanged, this,
        &Tpaixufm::gridWorkTypeTopLeftChanged);
    connect(cbbWorkType, &QComboBox::activated, this, &Tpaixufm::cbbWorkTypeChange);
    // idClicked reports clicks by the user, not setChecked calls. A click on the button already
    // chosen counts too, so the grouping dialog can be opened again.
    connect(paixumode, &QButtonGroup::idClicked, this, &Tpaixufm::paixumodeClick);
    connect(okbut, &QPushButton::clicked, this, &Tpaixufm::okbutClick);
    connect(cancelbut, &QPushButton::clicked, this, &QDialog::reject);
}

// The rows come from the list of all kinds, the marks from the kinds the facade shows now; without
// a facade each kind is marked as hidden.
void Tpaixufm::FormShow()
{
    pagePaixu->setCurrentIndex(0);
    std::vector<QString> kinds;
    TPertHeader::GetAllWorkClassNames(kinds);
    std::vector<QString> shown;
    if (m_header != nullptr)
        m_header->GetWorkClassNames(shown);
    // One row is the heading, so 5 kinds need 6 rows. The minimum of 2 keeps a row below the fixed
    // heading when there are no kinds.
    m_kinds.SetRowCount(std::max(2, int(kinds.size()) + 1));
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const int row = int(i) + 1;
        m_kinds.SetRowHeight(row, 22);
        m_kinds.SetCell(0, row, kinds[i]);
        const bool on = std::find(shown.begin(), shown.end(), kinds[i]) != shown.end();
        m_kinds.SetCell(1, row, on ? Shown : Hidden);
    }
    gridWorkType->Sync();
}

// Hides the box first, so it cannot stay over the cell that was left. The first column holds the
// kind's name and gets no box.
void Tpaixufm::gridWorkTypeSelectCell(int col, int row)
{
    cbbWorkType->hide();
    if (col != 1) {
        cbbWorkType->clear();
        return;
    }
    // Filling the box changes its index, and that must not pass for a choice by the user.
    const QSignalBlocker quiet(cbbWorkType);
    cbbWorkType->clear();
    cbbWorkType->addItems({Shown, Hidden});
    // findText gives -1 for a cell without one of the two marks, and the box then shows no choice.
    cbbWorkType->setCurrentIndex(cbbWorkType->findText(m_kinds.Cell(col, row)));
    const QRect cell = gridWorkType->CellRect(col, row);
    // The editor lies exactly over the cell it edits.
    cbbWorkType->setGeometry(cell.left() + 1, cell.top() + 1, cell.width(), m_kinds.RowHeight(row) - 1);
    cbbWorkType->show();
}

void Tpaixufm::cbbWorkTypeChange()
{
    // The box carries no position of its own: the mark goes to the grid's current cell, the one it
    // was opened over. The facade learns of it in okbutClick.
    m_kinds.SetCell(m_kinds.CurrentCol(), m_kinds.CurrentRow(), cbbWorkType->currentText());
    gridWorkType->Sync();
}

void Tpaixufm::gridWorkTypeTopLeftChanged()
{
    // The box was placed for one scroll position and would no longer match its cell; selecting a
    // cell places it anew.
    cbbWorkType->hide();
}

void Tpaixufm::paixumodeClick(int item)
{
    // These two modes number the works by group, so the groups can be set up first; the other
    // modes need no more input.
    if (item == ByCustomInfo || item == ByGroup)
        OpenGrouping(item == ByCustomInfo);
}

// Both modes use the same grouping dialog with one of its two pages hidden. Its answer goes to
// runModal and is not used here, so the sort mode stays chosen after a cancel.
void Tpaixufm::OpenGrouping(bool byCustomInfo)
{
    if (m_header == nullptr || m_header->GetDocument() == nullptr)
        return;
    Tpertgra &document = *m_header->GetDocument();
    document.ClearSelection();
    notify::runModal(QStringLiteral("Tworkfenzufm"), [this, &document, byCustomInfo] {
        Tworkfenzufm grouping(this, &document);
        if (byCustomInfo) {
            grouping.setWindowTitle(QStringLiteral("按自定义信息排序"));
            grouping.HidePage(grouping.SelectionPage());
            grouping.PageControl()->setCurrentWidget(grouping.CustomInfoPage());
        } else {
            grouping.HidePage(grouping.CustomInfoPage());
            // The box starts with what the Gantt chart shows at present.
            grouping.ShowGroupNameBox()->setChecked(document.GetGantt().IsColumnKindShown(1));
            grouping.PageControl()->setCurrentWidget(grouping.SelectionPage());
        }
        return grouping.exec() == QDialog::Accepted ? notify::Answer::Ok : notify::Answer::Cancel;
    });
}

// The caller must have checked the facade and its document, which are used here without a test.
// The default mode, or no chosen button (-1), leaves the order numbers as they are.
void Tpaixufm::Renumber(int mode)
{
    Tpertgra &document = *m_header->GetDocument();
    switch (mode) {
    case ByStart:
        document.RenumberWorks();
        break;
    case ByCustomInfo:
    case ByGroup: {
        std::vector<Tedge *> works;
        document.CollectEdges(works);
        // Custom information and group share this step: the works are sorted by their order
        // numbers before they are numbered by group.
        Tpertgra::NumberWorksByGroup(SortWorksByOrderNo(works));
        break;
    }
    case ByLogic:
        document.NumberWorksByLogic();
        break;
    default:
        break;
    }
}

// Numbers and shown kinds are both set before RecalculateAndLayout, so one layout takes in the two
// changes. Without a document nothing happens and the dialog stays open.
void Tpaixufm::okbutClick()
{
    if (m_header == nullptr || m_header->GetDocument() == nullptr)
        return;
    Renumber(paixumode->checkedId());
    std::vector<QString> shown;
    // Row 0 is the heading and is skipped.
    for (int row = 1; row < m_kinds.RowCount(); ++row)
        if (m_kinds.Cell(1, row) == Shown)
            shown.push_back(m_kinds.Cell(0, row));
    m_header->SetWorkClassNames(shown);
    m_header->RecalculateAndLayout();
    accept();
}
