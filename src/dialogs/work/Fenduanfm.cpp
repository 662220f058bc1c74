/*
 * Chooses the point that cuts a work into two segments; for a work already split it moves that
 * point, joins the segments or unlinks them. The front segment's duration, held by the day edit
 * and the time picker, leads: the scroll bar and the day edit update each other, and
 * fenduanscbChange derives the cut time and the second duration. Mode 'a' starts from a date
 * within a work, mode 'e' from the first of two segments. The document is changed only through
 * okbtnClick, after its checks on the front duration.
 */
#include "dialogs/work/Fenduanfm.h"

#include "dialogs/IntegerText.h"
#include "dialogs/ReportedStep.h"
#include "dialogs/settings/UpDown.h"
#include "dialogs/work/DurationEditControls.h"
#include "foundation/LcNumbers.h"
#include "foundation/widgets/DateTimeEditPicker.h"
#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/LcDialogForm.h"
#include "model/PrjCalendar.h"
#include "network/Edge.h"
#include "network/NetworkEditServices.h"
#include "network/Pertgra.h"
#include "platform/Notify.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

const QColor LightGreen(0xCC, 0xFF, 0xCC);

// Whole days for the scroll bar, which holds an int.
int WholeDays(double days)
{
    // Fractions are dropped and the result is held to the day edit's seven digits: 12.75 gives 12,
    // and a negative value gives 0. The clamp must precede the cast, because converting a double
    // that int cannot hold is undefined.
    return int(std::clamp(std::trunc(days), 0.0, 9999999.0));
}

void Refuse(const QString &text)
{
    notify::show(text, QStringLiteral("警告"), notify::Icon::Warning);
}

} // namespace

// Mode 'a': `date` places the first proposal for the cut.
Tfenduanfm::Tfenduanfm(QWidget *owner, double date, Tedge *work, Tpertgra *document)
    : Tfenduanfm(owner, 'a', date, work, document)
{ }

// Mode 'e': the cut comes from the two segments, so the date is left at 0.0.
Tfenduanfm::Tfenduanfm(QWidget *owner, Tedge *firstSegment, Tpertgra *document)
    : Tfenduanfm(owner, 'e', 0.0, firstSegment, document)
{ }

// The controls are filled here and not on a show event, so FormShow has to come after
// BuildControls. `document` must not be null, because BuildControls already asks its calendar for
// the date format.
Tfenduanfm::Tfenduanfm(QWidget *owner, char mode, double date, Tedge *work, Tpertgra *document)
    : QDialog(owner, DialogFormFlags)
    , m_mode(mode)
    , m_date(date)
    , m_work(work)
    , m_document(document)
{
    InitDialogForm(*this, QStringLiteral("fenduanfm"), QStringLiteral("工作分段"));
    BuildControls();
    ResizeToContents(*this, QSize(448, m_mode == 'e' ? 356 : 316));
    CentreOnScreen(*this);
    FormShow();
}

Tfenduanfm::~Tfenduanfm() = default;

// Each logical column takes two grid columns, label and picker: column 1 uses grid columns 2 and
// 3.
QDateTimeEdit *Tfenduanfm::AddTimePicker(
    QGridLayout *grid, const char *name, const QString &caption, int row, int column)
{
    auto *label = new QLabel(caption, this);
    auto *picker = new QDateTimeEdit(this);
    picker->setObjectName(QLatin1String(name));
    label->setBuddy(picker);
    grid->addWidget(label, row, column * 2);
    grid->addWidget(picker, row, column * 2 + 1);
    picker->setButtonSymbols(QAbstractSpinBox::NoButtons);
    picker->setDisplayFormat(m_document->GetCalendar().GetDateTimeFormat());
    return picker;
}

void Tfenduanfm::BuildControls()
{
    auto *nameLabel = new QLabel(QStringLiteral("当前工作名称："), this);
    worknameedit = new QLineEdit(this);
    worknameedit->setObjectName(QStringLiteral("worknameedit"));
    worknameedit->setReadOnly(true);
    nameLabel->setBuddy(worknameedit);

    dtpFrontDurTime = new QDateTimeEdit(this);
    dtpFrontDurTime->setObjectName(QStringLiteral("dtpFrontDurTime"));
    const TDurationRow front = MakeDurationRow(this, "edtWorkdur", "udWorkdur", QStringLiteral("0"), dtpFrontDurTime);
    frontRow = front.row;
    edtWorkdur = front.days;
    udWorkdur = front.upDown;
    m_frontTime = std::make_unique<TDateTimeEditPicker>(dtpFrontDurTime);
    auto *frontLine = new QHBoxLayout;
    frontLine->addWidget(frontRow);
    frontLine->addStretch();
    fenduanscb = new QScrollBar(Qt::Horizontal, this);
    fenduanscb->setObjectName(QStringLiteral("fenduanscb"));
    // The bar cannot move until FormShow sets the range from the work's duration.
    fenduanscb->setRange(0, 0);
    auto *cutLabel = new QLabel(QStringLiteral("段点时间："), this);
    dtpfenduantime = new QDateTimeEdit(this);
    dtpfenduantime->setObjectName(QStringLiteral("dtpfenduantime"));
    dtpfenduantime->setButtonSymbols(QAbstractSpinBox::NoButtons);
    dtpfenduantime->setDisplayFormat(m_document->GetCalendar().GetDateTimeFormat());
    // The cut time and the second duration are results, written by FormShow and fenduanscbChange,
    // so both fields are disabled.
    dtpfenduantime->setEnabled(false);
    QFont bold = dtpfenduantime->font();
    bold.setBold(true);
    dtpfenduantime->setFont(bold);
    QPalette green = dtpfenduantime->palette();
    green.setColor(QPalette::Base, LightGreen);
    dtpfenduantime->setPalette(green);
    cutLabel->setBuddy(dtpfenduantime);
    auto *secondLabel = new QLabel(QStringLiteral("后段持续时间："), this);
    secondedgeduredit = new QLineEdit(this);
    secondedgeduredit->setObjectName(QStringLiteral("secondedgeduredit"));
    secondedgeduredit->setEnabled(false);
    secondLabel->setBuddy(secondedgeduredit);
    auto *cutLine = new QHBoxLayout;
    cutLine->addWidget(cutLabel);
    cutLine->addWidget(dtpfenduantime, 1);
    cutLine->addSpacing(8);
    cutLine->addWidget(secondLabel);
    cutLine->addWidget(secondedgeduredit, 1);
    auto *cutRows = new QVBoxLayout;
    cutRows->addWidget(Group(this, QStringLiteral("前段持续时间："), nullptr, frontLine));
    cutRows->addWidget(fenduanscb);
    cutRows->addLayout(cutLine);

    auto *timeGrid = new QGridLayout;
    timeGrid->setHorizontalSpacing(8);
    timeGrid->setVerticalSpacing(2);
    workstarttimedt = AddTimePicker(timeGrid, "workstarttimedt", QStringLiteral("开始时间："), 0, 0);
    workendtimedt = AddTimePicker(timeGrid, "workendtimedt", QStringLiteral("完成时间："), 0, 1);
    auto *durationLabel = new QLabel(QStringLiteral("持续时间："), this);
    workduredit = new QLineEdit(this);
    workduredit->setObjectName(QStringLiteral("workduredit"));
    durationLabel->setBuddy(workduredit);
    timeGrid->addWidget(durationLabel, 1, 0);
    timeGrid->addWidget(workduredit, 1, 1);
    auto *times = Group(this, QStringLiteral("工作时间"), nullptr, timeGrid);
    // Disabling the group also disables the fields in it, which only show the work's times.
    times->setEnabled(false);

    chkInfenduantime = new QCheckBox(QStringLiteral("分段显示网络图时间、横道图信息"), this);
    chkInfenduantime->setObjectName(QStringLiteral("chkInfenduantime"));

    auto *edits = new QHBoxLayout;
    Fenduanrdb = new QRadioButton(QStringLiteral("分段"), this);
    Fenduanrdb->setObjectName(QStringLiteral("Fenduanrdb"));
    // This is the remaining case in ApplyEdit, which tests the other two buttons: neither of them
    // checked means the cut is moved.
    Fenduanrdb->setChecked(true);
    hebinrbtn = new QRadioButton(QStringLiteral("合并"), this);
    hebinrbtn->setObjectName(QStringLiteral("hebinrbtn"));
    chaifenrbtn = new QRadioButton(QStringLiteral("拆分"), this);
    chaifenrbtn->setObjectName(QStringLiteral("chaifenrbtn"));
    for (QRadioButton *edit : {Fenduanrdb, hebinrbtn, chaifenrbtn})
        edits->addWidget(edit, 1);
    editselectbox = Group(this, QString(), "editselectbox", edits);
    editselectbox->setVisible(m_mode == 'e');

    const TDialogButtons buttons = DialogButtons(this, "okbtn", "cancalbtn");
    okbtn = buttons.ok;
    cancalbtn = buttons.cancel;

    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(worknameedit, 1);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 7);
    column->addLayout(nameRow);
    column->addWidget(Group(this, QStringLiteral("调整段点"), nullptr, cutRows));
    column->addWidget(times);
    column->addWidget(chkInfenduantime);
    column->addWidget(editselectbox);
    column->addStretch();
    column->addWidget(buttons.box);

    // Connected only after the controls have their first values, so building them runs no handler.
    // The bar and the time picker share one handler, which reads both again.
    connect(fenduanscb, &QScrollBar::valueChanged, this, &Tfenduanfm::fenduanscbChange);
    connect(dtpFrontDurTime, &QDateTimeEdit::dateTimeChanged, this, &Tfenduanfm::fenduanscbChange);
    connect(edtWorkdur, &QLineEdit::textChanged, this, &Tfenduanfm::edtWorkdurChange);
    connect(okbtn, &QPushButton::clicked, this, &Tfenduanfm::okbtnClick);
    connect(cancalbtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Writes the day edit and the time picker with their signals blocked. Otherwise the first write
// would start the change handlers while the other control still held its old value.
void Tfenduanfm::ShowFrontDuration(double duration)
{
    TQuietLineEditText days(edtWorkdur);
    TWidgetContainer container(frontRow);
    const QSignalBlocker quiet(dtpFrontDurTime);
    ShowDurationControls(&days, *m_frontTime, container, duration, m_document->GetCalendar());
}

std::optional<double> Tfenduanfm::FrontDuration() const
{
    TQuietLineEditText days(edtWorkdur);
    return ReadDurationControls(&days, *m_frontTime, m_document->GetCalendar());
}

// The length that the cut divides: both segments together in edit mode, the work's own duration
// otherwise. With segments of 4 and 6 days it is 10, so a front of 3 leaves 7 for the second.
double Tfenduanfm::TotalDuration() const
{
    const Tedge *second = m_work->GetNextSegment();
    if (m_mode == 'e' && second != nullptr)
        return m_work->GetChainDuration(false, false) + second->GetChainDuration(false, false);
    return m_work->GetDuration();
}

void Tfenduanfm::FormShow()
{
    if (m_work == nullptr || m_document == nullptr)
        return;
    const TPrjCalendar calendar = m_document->GetCalendar();
    const auto show = [](QDateTimeEdit *picker, double value) { TDateTimeEditPicker(picker).SetDateTime(value); };
    worknameedit->setText(m_work->GetWorkName());
    // Setting the range or the value would otherwise run fenduanscbChange on half-filled fields.
    const QSignalBlocker quiet(fenduanscb);
    const Tedge *second = m_work->GetNextSegment();
    if (m_mode == 'e' && second != nullptr) {
        ShowFrontDuration(m_work->GetDuration());
        secondedgeduredit->setText(calendar.FormatDuration(second->GetDuration()));
        show(workstarttimedt, calendar.WorkTimeToClock(m_work->GetStartDate(calendar)));
        show(workendtimedt, calendar.WorkTimeToClock(second->GetFinishDate(calendar, false)));
        show(dtpfenduantime, calendar.WorkTimeToClock(second->GetStartDate(calendar)));
        workduredit->setText(calendar.FormatDuration(TotalDuration()));
        fenduanscb->setRange(0, WholeDays(TotalDuration()));
        // The bar knows whole days only: a front of 3.5 days puts it at 3.
        fenduanscb->setValue(WholeDays(m_work->GetDuration()));
    } else {
        const int whole = WholeDays(m_work->GetDuration());
        const double offset = std::trunc(m_document->DateToDayOffset(m_date) - m_work->GetStartDay());
        // Holds the proposal inside the work. For a work of 5 days starting at day 10, a date at
        // day 12.6 gives trunc(2.6) = 2, one at day 18 gives 8 and is held to 5, and one before
        // the start gives 0.
        const int position = int(std::clamp(offset, 0.0, double(whole)));
        fenduanscb->setRange(0, whole);
        fenduanscb->setValue(position);
        ShowFrontDuration(position);
        show(workstarttimedt, calendar.WorkTimeToClock(m_work->GetStartDate(calendar)));
        show(workendtimedt, calendar.WorkTimeToFinishClock(m_work->GetFinishDate(calendar, true)));
        workduredit->setText(calendar.FormatDuration(m_work->GetDuration()));
        // The blocked bar has run no handler, so the cut time and the second duration are filled
        // by this direct call.
        fenduanscbChange();
    }
    chkInfenduantime->setChecked(m_work->IsSegmentDisplaySeparate());
}

// The order matters: the day edit takes the bar's value and the time is clamped first, because
// FrontDuration then reads both controls. Without a readable duration the former results stay.
void Tfenduanfm::fenduanscbChange()
{
    if (m_work == nullptr)
        return;
    TQuietLineEditText(edtWorkdur).SetText(QString::number(fenduanscb->value()));
    const TPrjCalendar calendar = m_document->GetCalendar();
    {
        // The clamp may change the picker, whose signal would run this method again.
        const QSignalBlocker quiet(dtpFrontDurTime);
        ClampTimeToWorkday(*m_frontTime, calendar);
    }
    const std::optional<double> front = FrontDuration();
    if (!front)
        return;
    const double cut = calendar.OffsetToDate(m_work->GetStartDay(), *front, 2);
    TDateTimeEditPicker(dtpfenduantime).SetDateTime(calendar.WorkTimeToClock(cut));
    secondedgeduredit->setText(calendar.FormatDuration(TotalDuration() - *front));
}

// Typed days move the bar, and the bar's signal updates the results. A number above the bar's
// maximum is cut back: with a maximum of 10, typing 25 leaves 10. The text is replaced quietly, so
// that this handler does not start itself again.
void Tfenduanfm::edtWorkdurChange()
{
    RunReportedStep([this] {
        int days = IntegerOfText(edtWorkdur->text());
        if (days > fenduanscb->maximum()) {
            days = fenduanscb->maximum();
            TQuietLineEditText(edtWorkdur).SetText(QString::number(days));
        }
        fenduanscb->setValue(days);
    });
}

void Tfenduanfm::okbtnClick()
{
    if (m_work == nullptr || m_document == nullptr)
        return;
    const std::optional<double> front = FrontDuration();
    if (!front)
        return;
    // SameDouble also refuses a front that differs from zero only by rounding.
    if (*front <= 0.0 || SameDouble(*front, 0.0, 8)) {
        Refuse(QStringLiteral("前段工作时间不能小于等于0！"));
        return;
    }
    // Edit mode on a work without a second segment goes on to ApplyAdd and splits it, in line with
    // the branch FormShow takes.
    if (m_mode == 'e' && m_work->GetNextSegment() != nullptr) {
        // Moving the cut to the end would leave a second segment of no time.
        const bool movesCut = !hebinrbtn->isChecked() && !chaifenrbtn->isChecked();
        // Joining and unlinking do not place a new cut, so this limit applies to moving only.
        if (movesCut && (*front >= TotalDuration() || SameDouble(*front, TotalDuration(), 8))) {
            Refuse(QStringLiteral("后段工作时间不能小于等于0！"));
            return;
        }
        ApplyEdit(*front);
    } else if (!ApplyAdd(*front)) {
        return;
    }
    // Comes after the edits because they can change which segments are linked. A refused cut has
    // returned before this, leaving the flag alone and the dialog open.
    SetSegmentFlagOfChain();
    accept();
}

bool Tfenduanfm::ApplyAdd(double front)
{
    const double duration = m_work->GetDuration();
    // In a work of 5 days a front of 5 is refused, while a front of 2 leaves 3 for the second
    // segment. The test comes before the split, so false means that the document was not touched.
    if (front >= duration || SameDouble(front, duration, 8)) {
        Refuse(QStringLiteral("后段工作时间不能小于等于0！"));
        return false;
    }
    TPertgraEditServices edits;
    m_work->SplitAt(front, *m_document, edits);
    m_document->Refresh();
    return true;
}

// Needs a second segment, which okbtnClick has checked.
void Tfenduanfm::ApplyEdit(double front)
{
    // Not every edit below goes through the document, which would wait for its pass.
    m_document->WaitForGeometryPass();
    Tedge *second = m_work->GetNextSegment();
    // The lengths and the start are read before the first edit, because the branches below change
    // them and still need the old values.
    const double first = m_work->GetChainDuration(false, false);
    const double rest = second->GetChainDuration(false, false);
    const double start = m_work->GetStartDay();
    if (hebinrbtn->isChecked()) {
        // Joining 4 and 6 days gives the first segment 10 before the second is deleted. The start
        // read above is set last, after the steps that may move it, and `second` must not be used
        // after DeleteWork.
        m_work->SetDuration(first + rest, *m_document, false);
        m_document->ComputeEventTimes();
        m_document->DeleteWork(second);
        m_work->SetStartDay(start, *m_document);
    } else if (chaifenrbtn->isChecked()) {
        // Only the link is removed; no start or duration is set here.
        m_work->UnlinkNextSegment();
        m_document->NumberVertices();
    } else {
        m_work->SetDuration(front, *m_document, false);
        // The second segment starts where the front ends and takes what is left, so the total
        // stays the same. Segments of 4 and 6 days starting at day 20, with a new front of 3, put
        // the second at day 23 with 7 days.
        second->SetStartAndDuration(start + front, first + rest - front, *m_document);
        m_document->NumberVertices();
    }
    m_document->Refresh();
}

void Tfenduanfm::SetSegmentFlagOfChain()
{
    // A segment before m_work receives the flag in its place; m_work keeps it only when there is
    // none.
    Tedge *first = m_document->FindPrecedingSegment(*m_work);
    (first != nullptr ? first : m_work)->SetSegmentDisplaySeparate(chkInfenduantime->isChecked());
}
