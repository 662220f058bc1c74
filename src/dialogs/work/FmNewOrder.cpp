/*
 * Turns one filled form into one new work of the project and, when steps were imported, a sub-plan
 * beneath it. An import goes into m_scratch and from there into the grid. OK builds a record from
 * the fields, closes the dialog, adds the work and then inserts the scratch network below it.
 * Dates are converted with the calendar that Calendar picks, the project's own if there is a
 * project.
 */
#include "dialogs/work/FmNewOrder.h"

#include "dialogs/IntegerText.h"
#include "dialogs/ReportedStep.h"
#include "dialogs/work/FmImport.h"
#include "dialogs/work/WorkGrid.h"
#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/LcDateTimeEdit.h"
#include "foundation/widgets/LcDialogForm.h"
#include "foundation/widgets/StringGridView.h"
#include "model/GanttSet.h"
#include "model/Workdata.h"
#include "model/WorkdataExtras.h"
#include "network/Edge.h"
#include "network/PertHeader.h"
#include "platform/DateTime.h"
#include "platform/Notify.h"
#include "tools/EditCmd.h"
#include "tools/ImportCmd.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The duration every new order starts with, whatever its start and delivery dates say. It lasts
// only when no steps were imported; otherwise InsertSteps replaces it with the sub-plan's span.
constexpr double OrderDuration = 10.0;

std::vector<TGanttShowData> GridColumns()
{
    return {WorkGridColumn(2, QStringLiteral("编号"), 12, 0), WorkGridColumn(3, QStringLiteral("工作名称"), 60, 0),
        WorkGridColumn(24, QStringLiteral("日产能"), 20, 1)};
}

QGroupBox *DateGroup(const QString &title, QWidget *control, QWidget *parent)
{
    auto *layout = new QHBoxLayout;
    layout->addWidget(control);
    return Group(parent, title, nullptr, layout);
}

QToolButton *ToolButton(const char *name, const QString &caption, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setMinimumSize(75, 25);
    return button;
}

} // namespace

TfmNewOrder::TfmNewOrder(QWidget *owner)
    : TfmNewOrder(owner, nullptr, nullptr)
{ }

TfmNewOrder::TfmNewOrder(QWidget *owner, Tpertgra *document, const Tpertgra *clipboard)
    : QDialog(owner, DialogFormFlags | Qt::WindowMaximizeButtonHint)
    , m_document(document)
    , m_clipboard(clipboard)
{
    InitDialogForm(*this, QStringLiteral("fmNewOrder"), QStringLiteral("创建计划"));
    // FormCreate relies on this having run: it places the name box beside lblWorkname in
    // m_nameRow, sets both pickers and syncs the grid view.
    BuildControls();
    FormCreate();
    ResizeToContents(*this, QSize(614, 534));
    CentreOnScreen(*this);
}

TfmNewOrder::~TfmNewOrder() = default;

void TfmNewOrder::BuildControls()
{
    pgcCreateOrder = new QTabWidget(this);
    pgcCreateOrder->setObjectName(QStringLiteral("pgcCreateOrder"));
    tabNewOrder = new QWidget;
    tabNewOrder->setObjectName(QStringLiteral("tabNewOrder"));
    pgcCreateOrder->addTab(tabNewOrder, QStringLiteral("新计划"));

    lblWorkname = new QLabel(QStringLiteral("计划名称："), tabNewOrder);
    lblWorkname->setObjectName(QStringLiteral("lblWorkname"));
    // The name box joins the row beside its caption when the form is filled.
    m_nameRow = new QHBoxLayout;
    m_nameRow->addWidget(lblWorkname);

    dtpWorkSdt = new TLcDateTimeEdit;
    dtpWorkSdt->setObjectName(QStringLiteral("dtpWorkSdt"));
    dtpDelivery = new TLcDateTimeEdit;
    dtpDelivery->setObjectName(QStringLiteral("dtpDelivery"));
    auto *dates = new QHBoxLayout;
    dates->setSpacing(8);
    dates->addWidget(DateGroup(QStringLiteral("开始时间："), dtpWorkSdt, tabNewOrder), 1);
    dates->addWidget(DateGroup(QStringLiteral("交货时间："), dtpDelivery, tabNewOrder), 1);

    auto *output = new QGroupBox(QStringLiteral("产量信息(工程量)："), tabNewOrder);
    gcledit = new QLineEdit(QStringLiteral("1"), output);
    gcledit->setObjectName(QStringLiteral("gcledit"));
    gcldwcob = new QComboBox(output);
    gcldwcob->setObjectName(QStringLiteral("gcldwcob"));
    gcldwcob->setEditable(true);
    gcldwcob->addItems({QStringLiteral("m³"), QStringLiteral("㎡"), QStringLiteral("t"), QStringLiteral("kg"),
        QStringLiteral("m"), QStringLiteral("个"), QStringLiteral("套"), QStringLiteral("座"), QStringLiteral("台"),
        QStringLiteral("台次"), QStringLiteral("站")});
    // Adding items to an empty combo box selects the first one. Index -1 takes that back, so an
    // untouched box gives an empty unit and not m³.
    gcldwcob->setCurrentIndex(-1);
    auto *outputLayout = new QHBoxLayout(output);
    outputLayout->addWidget(new QLabel(QStringLiteral("数量："), output));
    outputLayout->addWidget(gcledit, 1);
    outputLayout->addWidget(new QLabel(QStringLiteral("单位："), output));
    outputLayout->addWidget(gcldwcob, 1);

    btnImport = ToolButton("btnImport", QStringLiteral("导入工序"), tabNewOrder);
    btnImport->setMinimumWidth(96);
    connect(btnImport, &QToolButton::clicked, this, [this] { btnImportClick(); });

    // The view is built on m_grid, so new contents are written there first and then shown with
    // Sync, as FillGrid does.
    gridImportWork = new TStringGridView(m_grid, tabNewOrder);
    gridImportWork->setObjectName(QStringLiteral("gridImportWork"));
    gridImportWork->setMinimumSize(568, 230);
    auto *importRow = new QHBoxLayout;
    importRow->addWidget(btnImport);
    importRow->addStretch();
    auto *rows = new QVBoxLayout(tabNewOrder);
    rows->setContentsMargins(16, 16, 10, 10);
    rows->addLayout(m_nameRow);
    rows->addLayout(dates);
    rows->addWidget(output);
    rows->addLayout(importRow);
    rows->addWidget(gridImportWork, 1);

    btnOk = ToolButton("btnOk", QStringLiteral("确定"), this);
    connect(btnOk, &QToolButton::clicked, this, [this] { btnOkClick(); });
    btnCancel = ToolButton("btnCancel", QStringLiteral("取消"), this);
    connect(btnCancel, &QToolButton::clicked, this, [this] { btnCancelClick(); });
    auto *closing = new QHBoxLayout;
    closing->setSpacing(10);
    closing->addStretch();
    closing->addWidget(btnOk);
    closing->addWidget(btnCancel);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 8, 13);
    column->setSpacing(10);
    column->addWidget(pgcCreateOrder, 1);
    column->addLayout(closing);
}

// Asked for again at each use and not kept: without a document the reference leads into the
// scratch document, which an import overwrites.
const TPrjCalendar &TfmNewOrder::Calendar() const
{
    // With the project's rest days: a date becomes a project day the way the charts
    // turn it back.
    return m_document ? m_document->GetCalendar() : m_scratch.GetCalendar();
}

void TfmNewOrder::FormCreate()
{
    m_nameBox.CreateBeside(this, lblWorkname, 448);
    m_nameBox.Box()->AddToRow(*m_nameRow);
    const TPrjCalendar &calendar = Calendar();
    // The floor cuts the time of day before the conversion, so 45000.63 becomes 45000. Both
    // pickers start from this one value, which makes the delivery date equal to the start until
    // the user changes it.
    const double today = calendar.WorkTimeToClock(std::floor(datetime::now()));
    for (TLcDateTimeEdit *picker : {dtpWorkSdt, dtpDelivery}) {
        picker->SetFormat(calendar.GetDateTimeFormat());
        picker->SetDateTime(today);
    }
    FillGrid();
}

namespace {

// Reading the steps asks only where they come from: the import dialog.
class TStepSourceDialogs : public TToolDialogs
{
public:
    TImportDialogResult ChooseImportSource(const TImportDialogRequest &request) override
    {
        return TfmImport::Choose(request);
    }
};

} // namespace

void TfmNewOrder::btnImportClick()
{
    // Declared before the command that is given it, so it is destroyed after that command.
    TStepSourceDialogs dialogs;
    TimportCmd import;
    import.SetDialogs(dialogs);
    import.SetClipboard([this] { return m_clipboard; });
    // The network is read into a separate document. If the dialog is cancelled or the reading
    // fails, the function returns before m_scratch is touched, and the steps listed earlier stay.
    Tpertgra loaded;
    // The steps count from the order's start: the date chosen in the dialog is not used.
    double date = 0.0;
    if (!import.ReadNetwork(m_document ? *m_document : m_scratch, 0.0, TimportCmd::FromFile, date, loaded))
        return;
    // A second import replaces the first; steps from two files are not gathered. The grid is
    // filled last, from the refreshed copy.
    m_scratch.CopyFrom(loaded);
    m_scratch.Refresh();
    FillGrid();
}

// Lists the scratch document in stages: a temporary header sorts its works, these become m_rows,
// the rows are written to m_grid, and Sync makes the view follow. m_rows is cleared first because
// it is a member and still holds the previous listing.
void TfmNewOrder::FillGrid()
{
    const std::vector<TGanttShowData> columns = GridColumns();
    m_rows.Clear();
    TPertHeader scratch(&m_scratch);
    std::vector<Tedge *> works;
    scratch.GetSortedWorks(works);
    scratch.FillGanttRows(works, 0, -1, false, true, m_rows);
    WriteWorkGrid(m_grid, columns, m_rows, m_scratch.CalendarRef());
    gridImportWork->Sync();
}

Tworkdata TfmNewOrder::BuildOrderRecord() const
{
    const TPrjCalendar &calendar = Calendar();
    Tworkdata record;
    record.name = NameBox() ? NameBox()->text() : QString();
    record.duration = OrderDuration;
    // Two conversions: the picker's clock time goes to working-day form, then to a day of the
    // project. The delivery date below takes neither and is stored as the picker gives it.
    record.start = calendar.DateToProjectDay(calendar.ClockToWorkTime(dtpWorkSdt->DateTime()));
    record.EditExtras().deliveryDate = dtpDelivery->DateTime();
    // Text that is no number ends the building of the record here, while the dialog is still open.
    record.SetQuantity(FloatOfText(gcledit->text()));
    record.SetQuantityUnit(gcldwcob->currentText());
    return record;
}

void TfmNewOrder::btnOkClick()
{
    // The record is checked before the dialog reports OK, so a bad number adds nothing
    // and the dialog stays open.
    RunReportedStep([this] {
        const Tworkdata record = BuildOrderRecord();
        // accept() closes the dialog but this handler runs on, and exec() returns only after it,
        // so the order is already added when the caller goes on. A failure in AddOrder therefore
        // comes too late to keep the dialog open.
        accept();
        AddOrder(record);
    });
}

void TfmNewOrder::AddOrder(const Tworkdata &record)
{
    if (!m_document)
        return;
    TEditCmd placement;
    std::uint8_t flag = 0;
    // The page bottom as the vertical position puts the work after the existing Gantt rows. A null
    // result means no work was added, and the function leaves without marking the document
    // modified.
    Tedge *order = m_document->AddWorkAtGanttRow(TPosition2D(0.0, m_document->GetPageBottom()), record, flag, placement);
    if (!order)
        return;
    // Without imported steps the order stays a plain work: no sub-plan is created and it keeps
    // OrderDuration.
    if (m_scratch.GetWorkCount() > 0)
        InsertSteps(*order);
    m_document->Refresh();
    // Marked here too, so that closing the window asks to save whether or not the
    // caller's snapshot marks it.
    m_document->SetModified(true);
}

// The order of the calls matters. The steps must be in the plan before the order's output is
// passed down to their quantities, the durations are computed from those quantities, and only then
// is the span right for the order itself. Computing durations earlier would use the quantities as
// imported.
void TfmNewOrder::InsertSteps(Tedge &order)
{
    Tpertgra *plan = order.GetOrCreateSubplan(*m_document);
    TimportCmd().InsertNetworkAt(*plan, nullptr, plan->GetStartDate(), TPosition2D(0.0, 0.0), *m_document, m_scratch);
    order.UpdateSubplanQuantities();
    plan->ComputeDurationsFromQuantities();
    // The durations follow the quantities now, and the order the new span.
    plan->SetParentWorkDuration(order.GetSubplanDuration());
}

void TfmNewOrder::btnCancelClick()
{
    // Needs no clean-up: imported steps are held in m_scratch, which goes with the dialog.
    reject();
}
