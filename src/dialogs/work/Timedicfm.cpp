/*
 * Pushes back the start of one work from the time of its start node and shows the resulting times
 * at once. The day text hands its number to the scroll bar, the bar writes its position back into
 * the text, and both the bar and the time picker end in ApplyDelay. That method reads the
 * controls, moves the work in the document, renumbers the vertices and shows the times again.
 * Since the document changes while the dialog is open, done puts the saved start back unless OK
 * was pressed.
 */
#include "dialogs/work/Timedicfm.h"

#include "dialogs/IntegerText.h"
#include "dialogs/ReportedStep.h"
#include "dialogs/settings/UpDown.h"
#include "dialogs/work/DurationEditControls.h"
#include "foundation/LcNumbers.h"
#include "foundation/LcTime.h"
#include "foundation/widgets/DateTimeEditPicker.h"
#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/LcDialogForm.h"
#include "model/PrjCalendar.h"
#include "model/UnitWords.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"
#include "platform/Notify.h"
#include "platform/TextHolder.h"

#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QColor LightGreen(0xCC, 0xFF, 0xCC);

} // namespace

Ttimedicfm::Ttimedicfm(QWidget *owner, Tedge *work, Tpertgra *document)
    : QDialog(owner, DialogFormFlags)
    , m_work(work)
    , m_document(document)
{
    InitDialogForm(*this, QStringLiteral("timedicfm"), QStringLiteral("时差调整"));
    // The controls must exist before the form is sized to them and before FormShow fills them.
    // FormShow runs here, so the start that a cancel puts back is the one the work had at
    // construction.
    BuildControls();
    ResizeToContents(*this, QSize(448, 322));
    CentreOnScreen(*this);
    FormShow();
}

Ttimedicfm::~Ttimedicfm() = default;

void Ttimedicfm::BuildControls()
{
    auto *nameLabel = new QLabel(QStringLiteral("工作名称："), this);
    worknameedit = new QLineEdit(this);
    worknameedit->setObjectName(QStringLiteral("worknameedit"));
    worknameedit->setReadOnly(true);
    worknameedit->setEnabled(false);
    nameLabel->setBuddy(worknameedit);

    // The picker is made first because MakeDurationRow places it in the row beside the day edit;
    // m_durTime then wraps the same widget for reading and writing.
    dtpDurTime = new QDateTimeEdit(this);
    dtpDurTime->setObjectName(QStringLiteral("dtpDurTime"));
    const TDurationRow delay = MakeDurationRow(this, "edtWorkdur", "udWorkdur", QStringLiteral("0"), dtpDurTime);
    delayRow = delay.row;
    edtWorkdur = delay.days;
    udWorkdur = delay.upDown;
    m_durTime = std::make_unique<TDateTimeEditPicker>(dtpDurTime);
    diceditscb = new QScrollBar(Qt::Horizontal, this);
    diceditscb->setObjectName(QStringLiteral("diceditscb"));
    // No delay can be chosen until FormShow sets the maximum from the work's float.
    diceditscb->setRange(0, 0);
    auto *delayRows = new QVBoxLayout;
    auto *delayLine = new QHBoxLayout;
    delayLine->addWidget(delayRow);
    delayLine->addStretch();
    delayRows->addLayout(delayLine);
    delayRows->addWidget(diceditscb);
    delayGroup = Group(this, QStringLiteral("开始时间推迟："), nullptr, delayRows);

    auto *timeGrid = new QGridLayout;
    timeGrid->setHorizontalSpacing(8);
    workstarttimedt = AddTimePicker(timeGrid, "workstarttimedt", QStringLiteral("计划开始时间："), 0, 0);
    workendtimedt = AddTimePicker(timeGrid, "workendtimedt", QStringLiteral("计划完成时间："), 0, 1);
    workesdt = AddTimePicker(timeGrid, "workesdt", QStringLiteral("最早开始时间："), 1, 0);
    worklsdt = AddTimePicker(timeGrid, "worklsdt", QStringLiteral("最迟开始时间："), 1, 1);
    workefdt = AddTimePicker(timeGrid, "workefdt", QStringLiteral("最早完成时间："), 2, 0);
    worklfdt = AddTimePicker(timeGrid, "worklfdt", QStringLiteral("最迟完成时间："), 2, 1);
    auto *durationLabel = new QLabel(QStringLiteral("持续时间："), this);
    workduredit = new QLineEdit(this);
    workduredit->setObjectName(QStringLiteral("workduredit"));
    QPalette green = workduredit->palette();
    green.setColor(QPalette::Base, LightGreen);
    workduredit->setPalette(green);
    durationLabel->setBuddy(workduredit);
    auto *durationRow = new QHBoxLayout;
    durationRow->addWidget(workduredit, 1);
    durationRow->addWidget(new QLabel(QStringLiteral("天"), this));
    timeGrid->addWidget(durationLabel, 3, 0);
    timeGrid->addLayout(durationRow, 3, 1);
    auto *times = Group(this, QStringLiteral("工作时间"), nullptr, timeGrid);
    // Qt disables a widget's children along with it, so the pickers and the duration in this group
    // only display values.
    times->setEnabled(false);

    const TDialogButtons buttons = DialogButtons(this, "okbtn", "cancalbtn");
    okbtn = buttons.ok;
    cancalbtn = buttons.cancel;

    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(worknameedit, 1);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 9);
    column->addLayout(nameRow);
    column->addWidget(delayGroup);
    column->addWidget(times, 1);
    column->addWidget(buttons.box);

    // Connected last, so that nothing set while building reaches the handlers, which would move
    // the work.
    connect(diceditscb, &QScrollBar::valueChanged, this, &Ttimedicfm::diceditscbChange);
    connect(dtpDurTime, &QDateTimeEdit::dateTimeChanged, this, &Ttimedicfm::dtpDurTimeChange);
    connect(edtWorkdur, &QLineEdit::textChanged, this, &Ttimedicfm::edtWorkdurChange);
    connect(okbtn, &QPushButton::clicked, this, &Ttimedicfm::okbtnClick);
    connect(cancalbtn, &QPushButton::clicked, this, &Ttimedicfm::cancalbtnClick);
}

QDateTimeEdit *Ttimedicfm::AddTimePicker(
    QGridLayout *grid, const char *name, const QString &caption, int row, int column)
{
    auto *label = new QLabel(caption, this);
    auto *picker = new QDateTimeEdit(this);
    picker->setObjectName(QLatin1String(name));
    label->setBuddy(picker);
    // Each caption and picker pair takes two grid columns: column 0 uses grid columns 0 and 1,
    // column 1 uses 2 and 3.
    grid->addWidget(label, row, column * 2);
    grid->addWidget(picker, row, column * 2 + 1);
    picker->setButtonSymbols(QAbstractSpinBox::NoButtons);
    picker->setDisplayFormat(m_document->GetCalendar().GetDateTimeFormat());
    QPalette green = picker->palette();
    green.setColor(QPalette::Base, LightGreen);
    picker->setPalette(green);
    return picker;
}

// The zero point of the delay, in project days; 0 when the work has no start vertex.
double Ttimedicfm::StartNodeTime() const
{
    const Tvertex *start = m_work->GetStartVertex();
    return start ? start->GetTime() : 0.0;
}

void Ttimedicfm::ShowTimes()
{
    const TPrjCalendar &calendar = m_document->GetCalendar();
    const auto show = [](QDateTimeEdit *picker, double value) { TDateTimeEditPicker(picker).SetDateTime(value); };
    // None of these pickers is connected to a handler, so filling them cannot start another
    // ApplyDelay. Starts go through WorkTimeToClock and finishes through WorkTimeToFinishClock; a
    // new field has to use the one that fits its kind.
    show(workstarttimedt, calendar.WorkTimeToClock(m_work->GetStartDate(calendar)));
    show(workesdt, calendar.WorkTimeToClock(m_work->GetEarliestStartDate(calendar)));
    show(worklsdt, calendar.WorkTimeToClock(m_work->GetLatestStartDate(calendar)));
    show(workendtimedt, calendar.WorkTimeToFinishClock(m_work->GetFinishDate(calendar, true)));
    show(workefdt, calendar.WorkTimeToFinishClock(m_work->GetEarliestFinishDate(calendar)));
    show(worklfdt, calendar.WorkTimeToFinishClock(m_work->GetLatestFinishDate(calendar)));
    workduredit->setText(FormatNumber(m_work->GetDuration(), 8, 2, false));
    worknameedit->setText(m_work->GetWorkName());
}

void Ttimedicfm::FormShow()
{
    // Kept as a project day and taken before any handler can move the work; done converts it to a
    // date again.
    if (const Tworkdata *data = m_work->GetWorkData())
        m_savedStart = data->GetStart();
    ShowTimes();
    // Whole days between the start node and the latest start: with the node at 4 and a latest
    // start of 12.5, the float is 8.5 and the bar runs from 0 to 8. A negative float gives a
    // maximum of 0, and the upper cap is applied before the cast so that a huge float still fits
    // an int.
    const double floatDays = std::trunc(m_work->GetLatestStart() - StartNodeTime());
    {
        // A range that shrinks below the current position changes the bar's value, and the signal
        // would move the work through diceditscbChange.
        const QSignalBlocker quiet(diceditscb);
        diceditscb->setRange(0, std::max(0, int(std::min(floatDays, 9999999.0))));
    }
    TQuietLineEditText days(edtWorkdur);
    TWidgetContainer container(delayRow);
    // Shows the delay the work already has: a start day of 6.5 with the node at 4 gives 2.5.
    ShowDurationControls(
        &days, *m_durTime, container, m_work->GetStartDay() - StartNodeTime(), m_document->GetCalendar());
}

void Ttimedicfm::ApplyDelay()
{
    const TPrjCalendar &calendar = m_document->GetCalendar();
    TQuietLineEditText days(edtWorkdur);
    // Without a readable delay the work keeps its start and the shown times stay as they are.
    const std::optional<double> delay = ReadDurationControls(&days, *m_durTime, calendar);
    if (!delay)
        return;
    // The controls hold a distance from the start node, while the work takes a date: node time 4
    // and delay 2.5 give project day 6.5, which the calendar converts.
    const double start = calendar.ProjectDayToDate(StartNodeTime() + *delay, 1);
    QString message;
    m_work->SetStartDateChecked(start, *m_document, message);
    // A message does not end the step: the vertices are renumbered and the times read back from
    // the work, so the fields show what it really holds afterwards. Refreshing the document is
    // left to okbtnClick and done.
    if (!message.isEmpty())
        notify::showTopmost(message, QStringLiteral("提示"), notify::Icon::Information);
    m_document->NumberVertices();
    ShowTimes();
}

void Ttimedicfm::diceditscbChange(int position)
{
    // The text has to be written first, because ApplyDelay reads the edit and not the position.
    // The time picker is left alone, so its part of the delay stays.
    TQuietLineEditText(edtWorkdur).SetText(QString::number(position));
    ApplyDelay();
}

void Ttimedicfm::dtpDurTimeChange()
{
    // Must come before ApplyDelay, which reads the delay from this same picker.
    ClampTimeToWorkday(*m_durTime, m_document->GetCalendar());
    ApplyDelay();
}

void Ttimedicfm::edtWorkdurChange()
{
    RunReportedStep([this] {
        int days = IntegerOfText(edtWorkdur->text());
        // Typing 12 with a maximum of 8 turns the text into 8, so the edit cannot ask for more
        // than the float.
        if (days >= diceditscb->maximum()) {
            days = diceditscb->maximum();
            TQuietLineEditText(edtWorkdur).SetText(QString::number(days));
        }
        // A new value runs diceditscbChange, which applies the delay. Setting the value the bar
        // already has emits nothing, so the text and the bar cannot call each other endlessly.
        diceditscb->setValue(days);
    });
}

void Ttimedicfm::okbtnClick()
{
    // Must be set before accept, which calls done, where a false m_ok undoes the change.
    m_ok = true;
    m_document->Refresh();
    accept();
}

void Ttimedicfm::cancalbtnClick()
{
    m_ok = false;
    reject();
}

void Ttimedicfm::done(int result)
{
    // Accept and reject both arrive here, and so does closing by Escape or the window's button. As
    // m_ok starts out false, each way but OK restores the start, and this happens before the base
    // class closes the dialog.
    if (!m_ok) {
        const TLcTime saved(m_document->GetCalendar().ProjectDayToDate(m_savedStart, 1));
        m_work->SetStartDate(saved, *m_document);
        m_document->NumberVertices();
        m_document->Refresh();
    }
    QDialog::done(result);
}
