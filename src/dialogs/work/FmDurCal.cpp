/*
 * Builds and runs a dialog that turns one work's output into quantities and durations for the
 * works of its sub-plan. The constructor builds the controls, then FormCreate loads the work and
 * fills the grid. A change of row goes through ShowWork, which copies stored values into the
 * right-hand fields. The two parameter buttons write those fields back to the current row's work
 * and end in btngclTodurClick, which recomputes the sub-plan and refills m_rows and m_grid. The
 * start and end pickers move each other through SyncDatePickers, with m_syncingDates stopping the
 * echo.
 */
#include "dialogs/work/FmDurCal.h"

#include "dialogs/IntegerText.h"
#include "dialogs/settings/UpDown.h"
#include "dialogs/work/WorkGrid.h"
#include "dialogs/work/WorkRowsPanel.h"
#include "foundation/LcGridHelpers.h"
#include "foundation/LcNumbers.h"
#include "foundation/LcTime.h"
#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/LcDateTimeEdit.h"
#include "foundation/widgets/LcDialogForm.h"
#include "foundation/widgets/StringGridView.h"
#include "model/GanttSet.h"
#include "model/GanttShowData.h"
#include "model/UnitWords.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "platform/ExceptionBox.h"
#include "platform/FloatText.h"
#include "platform/TextHolder.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

const QString DurationTimeFormat = QStringLiteral("HH時mm分ss秒");

// The edits and groups as the duration helpers see them.
class EditText : public TTextHolder
{
public:
    explicit EditText(QLineEdit &edit)
        : m_edit(edit)
    { }
    QString Text() const override { return m_edit.text(); }
    void SetText(const QString &text) override { m_edit.setText(text); }

private:
    QLineEdit &m_edit;
};

class WidgetWidth : public TContainerControl
{
public:
    explicit WidgetWidth(QWidget &widget)
        : m_widget(widget)
    { }
    int Width() const override { return m_widget.width(); }
    // The group's layout already ends it where its last shown control ends.
    void SetWidth(int) override { }

private:
    QWidget &m_widget;
};

// Runs a button's step; what it raises goes to the application's message box.
template <typename Step> void RunStep(Step step)
{
    // Qt does not support exceptions leaving a slot, so whatever the step throws is caught here.
    // Nothing is rolled back, so a step should read its fields before it writes to the document.
    try {
        step();
    } catch (...) {
        ShowApplicationException(std::current_exception());
    }
}

// Number, name, quantity, daily productivity and planned duration.
std::vector<TGanttShowData> GridColumns()
{
    return {WorkGridColumn(2, QStringLiteral("编号"), 12, 0), WorkGridColumn(3, QStringLiteral("工作名称"), 60, 0),
        WorkGridColumn(4, QStringLiteral("工作量"), 20, 1), WorkGridColumn(24, QStringLiteral("日产能"), 20, 1),
        WorkGridColumn(5, QStringLiteral("计划工期"), 20, 1)};
}

// An edit for whole days. The pattern also accepts an empty text, so readers must cope with no
// digits; seven characters limit the value to 9999999. The validator checks typing, not setText
// from code.
QLineEdit *DigitEdit(const char *name, const QString &text, QWidget *parent)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(7);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}

QLineEdit *Edit(const char *name, const QString &text, QWidget *parent)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

TLcDateTimeEdit *Picker(const char *name, const QString &format, QWidget *parent)
{
    auto *picker = new TLcDateTimeEdit(parent);
    picker->setObjectName(QLatin1String(name));
    picker->SetFormat(format);
    return picker;
}

// A QToolButton takes focus by Tab but not by a mouse click, so clicking one leaves the focus in
// the edit. That edit's ExitWatcher check has then not run when the click handler starts.
QToolButton *SpeedButton(const char *name, const QString &caption, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setAutoRaise(true);
    return button;
}

// Leaving an edit runs `exit`.
class ExitWatcher : public QObject
{
public:
    // The watcher is a child of its edit, which deletes it, so BuildControls can create watchers
    // without keeping a pointer.
    ExitWatcher(QLineEdit *edit, std::function<void()> exit)
        : QObject(edit)
        , m_exit(std::move(exit))
    {
        edit->installEventFilter(this);
    }

protected:
    // Runs the callback before the edit handles the event, then lets the event through. Focus also
    // leaves when the user switches to another window, so the callback can run in the middle of an
    // entry.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut)
            m_exit();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_exit;
};

} // namespace

// Either pointer may be null; FormCreate then shows no rows. The font is set before
// ResizeToContents so that it applies to the sizing, and FormCreate comes last because it fills
// the controls and divides the final width.
TfmDurCal::TfmDurCal(QWidget *owner, Tedge *work, TPertHeader *facade)
    : QDialog(owner, DialogFormFlags | Qt::WindowMaximizeButtonHint)
    , m_work(work)
    , m_facade(facade)
{
    InitDialogForm(*this, QStringLiteral("fmDurCal"), QStringLiteral("产量与工期计算"));
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(14);
    setFont(font);
    BuildControls();
    ResizeToContents(*this, QSize(1184, 761));
    CentreOnScreen(*this);
    FormCreate();
}

TfmDurCal::~TfmDurCal() = default;

// Makes the strip for the planned work itself. The texts given here last until FormCreate loads
// the work. No handler is connected to edtWorkdur or dtpDurTime; TotalDuration reads them when a
// date picker changes.
QWidget *TfmDurCal::BuildTopStrip()
{
    pnlTop = new QWidget(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    edtCurWorkname = Edit("edtCurWorkname", QString(), pnlTop);
    edtZcanliang = Edit("edtZcanliang", QStringLiteral("0"), pnlTop);
    btngclTodur = SpeedButton("btngclTodur", QStringLiteral("计算工期"), pnlTop);

    grpWorkdur = new QGroupBox(QStringLiteral("总工期"), pnlTop);
    grpWorkdur->setObjectName(QStringLiteral("grpWorkdur"));
    edtWorkdur = DigitEdit("edtWorkdur", QStringLiteral("0"), grpWorkdur);
    dtpDurTime = Picker("dtpDurTime", DurationTimeFormat, grpWorkdur);
    auto *durLayout = new QHBoxLayout(grpWorkdur);
    durLayout->addWidget(edtWorkdur);
    durLayout->addWidget(new QLabel(QStringLiteral("天"), grpWorkdur));
    durLayout->addWidget(dtpDurTime);

    auto *grpDates = new QGroupBox(QStringLiteral("时间设置"), pnlTop);
    grpDates->setObjectName(QStringLiteral("grpDates"));
    dtpStart = Picker("dtpStart", QString(), grpDates);
    dtpEnd = Picker("dtpEnd", QString(), grpDates);
    btnSavedtp = SpeedButton("btnSavedtp", QStringLiteral("保存"), grpDates);
    auto *datesLayout = new QHBoxLayout(grpDates);
    datesLayout->addWidget(new QLabel(QStringLiteral("开始时间"), grpDates));
    datesLayout->addWidget(dtpStart);
    datesLayout->addWidget(new QLabel(QStringLiteral("结束时间"), grpDates));
    datesLayout->addWidget(dtpEnd);
    datesLayout->addWidget(btnSavedtp);

    auto *topLayout = new QHBoxLayout(pnlTop);
    topLayout->addWidget(new QLabel(QStringLiteral("名称："), pnlTop));
    topLayout->addWidget(edtCurWorkname, 2);
    topLayout->addWidget(new QLabel(QStringLiteral("产量："), pnlTop));
    topLayout->addWidget(edtZcanliang, 1);
    topLayout->addWidget(btngclTodur);
    topLayout->addWidget(grpWorkdur);
    topLayout->addWidget(grpDates);
    return pnlTop;
}

QWidget *TfmDurCal::BuildWorkPages()
{
    auto *right = new QWidget(this);
    auto *pnlWorkname = new QWidget(right);
    pnlWorkname->setObjectName(QStringLiteral("pnlWorkname"));
    pnlWorkname->setAutoFillBackground(true);
    QPalette skyBlue = pnlWorkname->palette();
    skyBlue.setColor(QPalette::Window, QColor(0xA6, 0xCA, 0xF0));
    pnlWorkname->setPalette(skyBlue);
    edtWorkname = Edit("edtWorkname", QString(), pnlWorkname);
    edtWorkname->setReadOnly(true);
    btnPrevwork = SpeedButton("btnPrevwork", QStringLiteral("上一个"), pnlWorkname);
    btnNextwork = SpeedButton("btnNextwork", QStringLiteral("下一个"), pnlWorkname);
    auto *nameLayout = new QHBoxLayout(pnlWorkname);
    nameLayout->addWidget(new QLabel(QStringLiteral("工作名称："), pnlWorkname));
    nameLayout->addWidget(edtWorkname, 1);
    nameLayout->addWidget(btnPrevwork);
    nameLayout->addWidget(btnNextwork);

    pgcWorkdata = new QTabWidget(right);
    pgcWorkdata->setObjectName(QStringLiteral("pgcWorkdata"));
    // Both pages are made without a parent; addTab gives them to the tab widget, which then owns
    // them.
    ts1 = new QWidget;
    ts1->setObjectName(QStringLiteral("ts1"));
    pgcWorkdata->addTab(ts1, QStringLiteral("产能与工期"));
    ts2 = new QWidget;
    ts2->setObjectName(QStringLiteral("ts2"));
    pgcWorkdata->addTab(ts2, QStringLiteral("工作量设置"));

    auto *grpCapacity = new QGroupBox(QStringLiteral("产能设置（数量/时间）"), ts1);
    edtCapacityCount = Edit("edtCapacityCount", QStringLiteral("1"), grpCapacity);
    grpCapacityTime = new QGroupBox(grpCapacity);
    grpCapacityTime->setObjectName(QStringLiteral("grpCapacityTime"));
    edtCapacityTimeday = DigitEdit("edtCapacityTimeday", QStringLiteral("1"), grpCapacityTime);
    ud3 = new TUpDown(edtCapacityTimeday, 0, 2147483647, grpCapacityTime);
    ud3->setObjectName(QStringLiteral("ud3"));
    dtpCapacityTime = Picker("dtpCapacityTime", DurationTimeFormat, grpCapacityTime);
    auto *timeLayout = new QHBoxLayout(grpCapacityTime);
    timeLayout->addWidget(edtCapacityTimeday);
    timeLayout->addWidget(ud3);
    timeLayout->addWidget(new QLabel(QStringLiteral("天"), grpCapacityTime));
    timeLayout->addWidget(dtpCapacityTime);
    btnSaveCapacity = SpeedButton("btnSaveCapacity", QStringLiteral("保存"), grpCapacity);
    auto *capacityLayout = new QGridLayout(grpCapacity);
    capacityLayout->addWidget(new QLabel(QStringLiteral("数量"), grpCapacity), 0, 0);
    capacityLayout->addWidget(edtCapacityCount, 0, 1);
    capacityLayout->addWidget(new QLabel(QStringLiteral("（单位时间产量）"), grpCapacity), 0, 2);
    capacityLayout->addWidget(grpCapacityTime, 1, 0, 1, 3);
    capacityLayout->addWidget(btnSaveCapacity, 2, 2, Qt::AlignRight);

    auto *grpMethod = new QGroupBox(QStringLiteral("工期计算方法"), ts1);
    auto *methodLayout = new QHBoxLayout(grpMethod);
    // The words are narrow literals, so fromUtf8 needs them stored as UTF-8. The row spells out
    // the page's rule: a quantity of 100 at a productivity of 20 a day takes 5 days.
    for (const char *word : {"工作量", "÷", "产能", "=", "工期"})
        methodLayout->addWidget(new QLabel(QString::fromUtf8(word), grpMethod));
    methodLayout->addStretch();
    auto *page1Layout = new QVBoxLayout(ts1);
    page1Layout->addWidget(grpCapacity);
    page1Layout->addWidget(grpMethod);
    page1Layout->addStretch();

    auto *grpFormula = new QGroupBox(QStringLiteral("当前工作产量根据如下计算公式自动计算："), ts2);
    edtgclChengshu = Edit("edtgclChengshu", QStringLiteral("0"), grpFormula);
    edtgclJiashu = Edit("edtgclJiashu", QStringLiteral("0"), grpFormula);
    btnSavegclcal = SpeedButton("btnSavegclcal", QStringLiteral("保存参数"), grpFormula);
    auto *formulaLayout = new QGridLayout(grpFormula);
    formulaLayout->addWidget(new QLabel(QStringLiteral("订单产量"), grpFormula), 0, 0);
    formulaLayout->addWidget(new QLabel(QStringLiteral("×"), grpFormula), 0, 1);
    formulaLayout->addWidget(new QLabel(QStringLiteral("乘数"), grpFormula), 0, 2);
    formulaLayout->addWidget(edtgclChengshu, 0, 3);
    formulaLayout->addWidget(new QLabel(QStringLiteral("＋"), grpFormula), 0, 4);
    formulaLayout->addWidget(new QLabel(QStringLiteral("加数"), grpFormula), 0, 5);
    formulaLayout->addWidget(edtgclJiashu, 0, 6);
    formulaLayout->addWidget(new QLabel(QStringLiteral("="), grpFormula), 0, 7);
    formulaLayout->addWidget(new QLabel(QStringLiteral("当前工作产量"), grpFormula), 0, 8);
    formulaLayout->addWidget(btnSavegclcal, 1, 8, Qt::AlignRight);
    auto *page2Layout = new QVBoxLayout(ts2);
    page2Layout->addWidget(grpFormula);
    page2Layout->addStretch();

    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(pnlWorkname);
    rightLayout->addWidget(pgcWorkdata, 1);
    return right;
}

void TfmDurCal::BuildControls()
{
    splDur = new QSplitter(Qt::Horizontal, this);
    splDur->setObjectName(QStringLiteral("splDur"));
    pnlLeft = new QWidget(splDur);
    pnlLeft->setObjectName(QStringLiteral("pnlLeft"));
    GridWorktbl = new TStringGridView(m_grid, pnlLeft);
    GridWorktbl->setObjectName(QStringLiteral("GridWorktbl"));
    GridWorktbl->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto *leftLayout = new QHBoxLayout(pnlLeft);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    leftLayout->addWidget(GridWorktbl, 1);
    pnlGridright = RowMarkerStrip(btnArrow, pnlLeft);
    leftLayout->addWidget(pnlGridright);
    splDur->addWidget(pnlLeft);
    splDur->addWidget(BuildWorkPages());
    // Index 1 is the right side, as pnlLeft was added first; extra width goes there rather than to
    // the grid.
    splDur->setStretchFactor(1, 1);

    auto *pnlBottom = new QWidget(this);
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    btnCancel = new QPushButton(QStringLiteral("退出"), pnlBottom);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto *bottomLayout = new QHBoxLayout(pnlBottom);
    bottomLayout->addStretch();
    bottomLayout->addWidget(btnCancel);

    auto *formLayout = new QVBoxLayout(this);
    formLayout->addWidget(BuildTopStrip());
    formLayout->addWidget(splDur, 1);
    formLayout->addWidget(pnlBottom);

    connect(btngclTodur, &QToolButton::clicked, this, [this] { RunStep([this] { btngclTodurClick(); }); });
    connect(btnSavedtp, &QToolButton::clicked, this, [this] { RunStep([this] { btnSavedtpClick(); }); });
    connect(btnSaveCapacity, &QToolButton::clicked, this, [this] { RunStep([this] { btnSaveCapacityClick(); }); });
    connect(btnSavegclcal, &QToolButton::clicked, this, [this] { RunStep([this] { btnSavegclcalClick(); }); });
    connect(btnPrevwork, &QToolButton::clicked, this, [this] { btnPrevworkClick(); });
    connect(btnNextwork, &QToolButton::clicked, this, [this] { btnNextworkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    new ExitWatcher(edtCapacityCount, [this] { edtCapacityCountExit(); });
    new ExitWatcher(edtgclChengshu, [this] { edtgclChengshuExit(); });
    new ExitWatcher(edtgclJiashu, [this] { edtgclJiashuExit(); });
    // These signals also fire when code sets a picker, which is why FormCreate and SyncDatePickers
    // raise m_syncingDates first.
    connect(dtpCapacityTime, &QDateTimeEdit::dateTimeChanged, this, [this] { dtpCapacityTimeChange(); });
    connect(dtpStart, &QDateTimeEdit::dateTimeChanged, this, [this] { dtpStartChange(); });
    connect(dtpEnd, &QDateTimeEdit::dateTimeChanged, this, [this] { dtpEndChange(); });
}

const TPrjCalendar &TfmDurCal::Calendar() const
{
    // The calendar of the project, also for the rows of a sub-plan. It needs m_facade, so callers
    // test that pointer or start from a row's work, which exists only if the pointer was set.
    return m_facade->GetDocument()->GetCalendar();
}

void TfmDurCal::FormCreate()
{
    pgcWorkdata->setCurrentWidget(ts1);
    if (m_work && m_facade) {
        edtCurWorkname->setText(m_work->GetWorkName());
        edtZcanliang->setText(FloatToStr(m_work->GetWorkData()->GetQuantity()));
        ShowTotalDuration();
        const double start = m_work->GetStartDate(Calendar());
        // The handlers are already connected. Without the flag, setting the start would shift the
        // end picker, and setting the end would shift the start again.
        m_syncingDates = true;
        Calendar().ShowStartInPicker(start, *dtpStart);
        Calendar().ShowFinishInPicker(start, m_work->GetSubplanDuration(), *dtpEnd);
        m_syncingDates = false;
        FillGrid();
    } else {
        SetGridHeader(m_grid, {});
        GridWorktbl->Sync();
    }
    SelectRow(1);
    PlaceArrow(1);
    // The left side gets the width of frame, columns and grid lines, plus the marker strip, the
    // handle and 20 pixels. In a dialog 1184 wide, a left side of 700 leaves 484 for the right;
    // max stops at zero when the columns need more than the dialog has.
    int gridWidth = GridWorktbl->frameWidth() * 2;
    for (int col = 0; col < m_grid.ColCount(); ++col)
        gridWidth += m_grid.ColWidth(col) + m_grid.GridLineWidth();
    const int leftWidth = gridWidth + pnlGridright->width() + splDur->handleWidth() + 20;
    splDur->setSizes({leftWidth, std::max(0, width() - leftWidth)});
}

// Rebuilds m_rows, then the grid. Clearing comes first, so a work without a sub-plan leaves no
// rows from an earlier fill. m_facade is used untested, so callers must have checked it.
void TfmDurCal::FillGrid()
{
    m_rows.Clear();
    if (Tpertgra *plan = m_work ? m_work->GetSubplan() : nullptr) {
        const std::vector<Tedge *> works
            = plan->CollectOrderedWorks(*plan, m_facade->GetGanttSet().GetWorkClassNames());
        m_facade->FillGanttRows(works, 0, -1, false, true, m_rows);
    }
    WriteGridRows(GridColumns());
}

void TfmDurCal::WriteGridRows(const std::vector<TGanttShowData> &columns)
{
    // The grid's selection handler stays away while the rows are written.
    GridWorktbl->OnSelectCell = nullptr;
    WriteWorkGrid(m_grid, columns, m_rows, Calendar());
    GridWorktbl->Sync();
    GridWorktbl->OnSelectCell = [this](int col, int row) { GridWorktblSelectCell(col, row); };
}

// Moves the current row from code and fills the fields itself, as the grid's handler is off
// meanwhile. Rows outside 1 to RowCount - 1 are ignored, which covers the header. The marker is
// not moved here; callers follow with PlaceArrow.
void TfmDurCal::SelectRow(int row)
{
    if (row < 1 || row >= m_grid.RowCount())
        return;
    GridWorktbl->OnSelectCell = nullptr;
    m_grid.SetCurrentCell(std::max(m_grid.CurrentCol(), 0), row);
    GridWorktbl->Sync();
    GridWorktbl->OnSelectCell = [this](int col, int row) { GridWorktblSelectCell(col, row); };
    ShowWork(RowWork(row));
}

void TfmDurCal::PlaceArrow(int row)
{
    PlaceRowMarker(*btnArrow, *GridWorktbl, row);
}

// The header takes grid row 0, so the list index is one less: grid row 3 is row 2 of m_rows. Null
// tells callers that there is nothing to show or store.
Tedge *TfmDurCal::RowWork(int row) const
{
    const TGanttEdgeRow *ganttRow = m_rows.GetRow(row - 1);
    return ganttRow ? ganttRow->work : nullptr;
}

void TfmDurCal::GridWorktblSelectCell(int, int row)
{
    PlaceArrow(row);
    ShowWork(RowWork(row));
}

// Replaces what was typed in the right-hand fields with the stored values. Without a work it
// returns early and the previous values stay visible. Setting the time can fire
// dtpCapacityTimeChange, which clamps it.
void TfmDurCal::ShowWork(const Tedge *work)
{
    if (!work || !m_facade)
        return;
    const Tworkdata &record = *work->GetWorkData();
    edtWorkname->setText(work->GetWorkName());
    // A capacity is a quantity and the days it takes: 50 in 0.5 days is 100 a day.
    const TCapacity capacity = record.GetLaodongLiang().GetCapacity();
    EditText days(*edtCapacityTimeday);
    WidgetWidth group(*grpCapacityTime);
    ShowDurationControls(&days, *dtpCapacityTime, group, capacity.days, Calendar());
    edtCapacityCount->setText(FloatToStr(capacity.quantity));
    const TgclCal formula = record.GetGclCal();
    edtgclChengshu->setText(FloatToStr(formula.multiplier));
    edtgclJiashu->setText(FloatToStr(formula.addend));
}

void TfmDurCal::ShowTotalDuration()
{
    EditText days(*edtWorkdur);
    WidgetWidth group(*grpWorkdur);
    ShowDurationControls(&days, *dtpDurTime, group, m_work->GetSubplanDuration(), Calendar());
}

// Reads the fields as they stand, including a value typed over the sub-plan's span. When no value
// comes back, SyncDatePickers moves neither picker.
std::optional<double> TfmDurCal::TotalDuration() const
{
    EditText days(*edtWorkdur);
    return ReadDurationControls(&days, *dtpDurTime, Calendar());
}

void TfmDurCal::btnPrevworkClick()
{
    if (m_grid.CurrentRow() > 1)
        SelectRow(m_grid.CurrentRow() - 1);
    PlaceArrow(m_grid.CurrentRow());
}

// The last data row is RowCount - 1: with 6 rows, header included, a click on row 5 changes no row
// and just places the marker again.
void TfmDurCal::btnNextworkClick()
{
    if (m_grid.CurrentRow() < m_grid.RowCount() - 1)
        SelectRow(m_grid.CurrentRow() + 1);
    PlaceArrow(m_grid.CurrentRow());
}

// Both fields are read before anything is written, so a missing time, or an exception while
// reading the quantity, leaves the work unchanged. The closing btngclTodurClick recomputes the
// sub-plan and reloads the fields from the model.
void TfmDurCal::btnSaveCapacityClick()
{
    Tedge *work = RowWork(m_grid.CurrentRow());
    if (!work)
        return;
    EditText days(*edtCapacityTimeday);
    const std::optional<double> time = ReadDurationControls(&days, *dtpCapacityTime, Calendar());
    if (!time)
        return;
    const double quantity = FloatOfText(edtCapacityCount->text());
    // A copy is changed and set back, so the other parts of the record keep their values.
    TLaodongLiang labour = work->GetWorkData()->GetLaodongLiang();
    labour.SetCapacity(TCapacity(quantity, *time));
    work->GetWorkData()->SetLaodongLiang(labour);
    MarkModified();
    btngclTodurClick();
}

void TfmDurCal::btnSavegclcalClick()
{
    Tedge *work = RowWork(m_grid.CurrentRow());
    if (!work)
        return;
    // Both numbers are read before the record is touched, so a failure on the addend cannot leave
    // a new multiplier beside an old addend.
    const double multiplier = FloatOfText(edtgclChengshu->text());
    const double addend = FloatOfText(edtgclJiashu->text());
    TgclCal formula = work->GetWorkData()->GetGclCal();
    formula.multiplier = multiplier;
    formula.addend = addend;
    work->GetWorkData()->SetGclCal(formula);
    MarkModified();
    btngclTodurClick();
}

// Carries the output down to the sub-plan. The order matters: the output is stored, quantities are
// derived from it, then durations from the quantities. By the rules in the captions, output 100
// with multiplier 2 and addend 5 gives 205, which at 50 a day takes 4.1 days.
void TfmDurCal::btngclTodurClick()
{
    if (!m_work || !m_facade)
        return;
    const double output = FloatOfText(edtZcanliang->text());
    m_work->GetWorkData()->SetQuantity(output);
    m_work->UpdateSubplanQuantities();
    if (Tpertgra *plan = m_work->GetSubplan())
        plan->ComputeDurationsFromQuantities();
    MarkModified();
    // Taken before FillGrid rewrites the grid, so that the user returns to the same row. SelectRow
    // also reloads the right-hand fields.
    const int current = m_grid.CurrentRow();
    FillGrid();
    ShowTotalDuration();
    SelectRow(current);
    PlaceArrow(m_grid.CurrentRow());
}

void TfmDurCal::btnSavedtpClick()
{
    if (!m_work || !m_facade)
        return;
    // A work of a sub-plan belongs to its owner's sub-plan, any other to the project.
    Tpertgra *document = m_work->GetOwner() ? m_work->GetOwner()->GetSubplan() : m_facade->GetDocument();
    if (!document)
        return;
    // Just the start is stored; the end picker is not read. The clock time is converted with the
    // calendar of the document that holds the work, which need not be the one Calendar() returns.
    m_work->SetStartDate(TLcTime(document->GetCalendar().StartClockToWorkTime(dtpStart->DateTime())), *document);
    MarkModified();
}

void TfmDurCal::edtCapacityCountExit()
{
    EditText text(*edtCapacityCount);
    EnsureNumberText(text, 1.0);
}

// The formula's fallbacks are neutral: with multiplier 1 here and addend 0 below, an output of 100
// gives a quantity of 100.
void TfmDurCal::edtgclChengshuExit()
{
    EditText text(*edtgclChengshu);
    EnsureNumberText(text, 1.0);
}

void TfmDurCal::edtgclJiashuExit()
{
    EditText text(*edtgclJiashu);
    EnsureNumberText(text, 0.0);
}

void TfmDurCal::dtpCapacityTimeChange()
{
    if (m_facade)
        ClampTimeToWorkday(*dtpCapacityTime, Calendar());
}

void TfmDurCal::dtpStartChange()
{
    SyncDatePickers(true);
}

void TfmDurCal::dtpEndChange()
{
    SyncDatePickers(false);
}

// The flag tells which picker moves: the end after a change of start, the start after a change of
// end. Both calendar methods take their arguments in the same order, so the method's name decides
// which picker is written.
void TfmDurCal::SyncDatePickers(bool finishFollowsStart)
{
    // Each picker moves the other, which must not move it back.
    if (m_syncingDates || !m_facade)
        return;
    // The moved picker's signal arrives while the Sync call is still running, so the flag must go
    // up before that call and come down after it.
    m_syncingDates = true;
    if (const std::optional<double> duration = TotalDuration()) {
        if (finishFollowsStart)
            Calendar().SyncFinishPicker(*dtpStart, *duration, *dtpEnd);
        else
            Calendar().SyncStartPicker(*dtpStart, *duration, *dtpEnd);
    }
    m_syncingDates = false;
}

void TfmDurCal::btnCancelClick()
{
    close();
}

// Marks the project's document, also when the changed work lies in a sub-plan. m_facade must be
// set; the callers have checked it or hold a row's work.
void TfmDurCal::MarkModified()
{
    m_facade->GetDocument()->SetModified(true);
}
