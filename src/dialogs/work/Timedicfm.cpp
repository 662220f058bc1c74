#include "dialogs/work/Timedicfm.h"

#include "dialogs/IntegerText.h"
#include "dialogs/ReportedStep.h"
#include "dialogs/settings/UpDown.h"
#include "dialogs/work/DurationEditControls.h"
#include "foundation/LcNumbers.h"
#include "foundation/LcTime.h"
#include "foundation/widgets/DateTimeEditPicker.h"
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
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSignalBlocker>

#include <cmath>

namespace {

const QColor LightGreen(0xCC, 0xFF, 0xCC);

QLabel *AddLabel(QWidget *parent, const QString &caption, int left, int top)
{
    auto *label = new QLabel(caption, parent);
    label->move(left, top + 3);
    label->adjustSize();
    return label;
}

} // namespace

Ttimedicfm::Ttimedicfm(QWidget *owner, Tedge *work, Tpertgra *document)
    : QDialog(owner, DialogFormFlags)
    , m_work(work)
    , m_document(document)
{
    InitDialogForm(*this, QStringLiteral("timedicfm"), QStringLiteral("时差调整"));
    BuildControls();
    setFixedSize(448, 322);
    CentreOnScreen(*this);
    FormShow();
}

Ttimedicfm::~Ttimedicfm() = default;

void Ttimedicfm::BuildControls()
{
    AddLabel(this, QStringLiteral("工作名称："), 12, 12);
    worknameedit = new QLineEdit(this);
    worknameedit->setObjectName(QStringLiteral("worknameedit"));
    worknameedit->setGeometry(84, 12, 352, 21);
    worknameedit->setReadOnly(true);
    worknameedit->setEnabled(false);

    delayGroup = new QGroupBox(QStringLiteral("开始时间推迟："), this);
    delayGroup->setGeometry(12, 42, 424, 76);
    // The row of the day edit and the time picker; it ends where the picker begins
    // when the picker is hidden.
    delayRow = new QWidget(delayGroup);
    delayRow->setGeometry(12, 20, 240, 21);
    edtWorkdur = new QLineEdit(QStringLiteral("0"), delayRow);
    edtWorkdur->setObjectName(QStringLiteral("edtWorkdur"));
    edtWorkdur->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edtWorkdur));
    edtWorkdur->setMaxLength(7);
    edtWorkdur->setGeometry(0, 0, 80, 21);
    udWorkdur = new TUpDown(edtWorkdur, 0, 9999999, delayRow);
    udWorkdur->setObjectName(QStringLiteral("udWorkdur"));
    udWorkdur->setGeometry(80, 0, 16, 21);
    AddLabel(delayRow, QStringLiteral("天"), 100, 0);
    dtpDurTime = new QDateTimeEdit(delayRow);
    dtpDurTime->setObjectName(QStringLiteral("dtpDurTime"));
    dtpDurTime->setGeometry(120, 0, 120, 21);
    m_durTime = std::make_unique<TDateTimeEditPicker>(dtpDurTime);
    diceditscb = new QScrollBar(Qt::Horizontal, delayGroup);
    diceditscb->setObjectName(QStringLiteral("diceditscb"));
    diceditscb->setGeometry(12, 48, 400, 17);
    diceditscb->setRange(0, 0);

    auto *times = new QGroupBox(QStringLiteral("工作时间"), this);
    times->setGeometry(12, 124, 424, 156);
    times->setEnabled(false);
    workstarttimedt = AddTimePicker(times, "workstarttimedt", QStringLiteral("计划开始时间："), 8, 20);
    workendtimedt = AddTimePicker(times, "workendtimedt", QStringLiteral("计划完成时间："), 216, 20);
    workesdt = AddTimePicker(times, "workesdt", QStringLiteral("最早开始时间："), 8, 50);
    worklsdt = AddTimePicker(times, "worklsdt", QStringLiteral("最迟开始时间："), 216, 50);
    workefdt = AddTimePicker(times, "workefdt", QStringLiteral("最早完成时间："), 8, 80);
    worklfdt = AddTimePicker(times, "worklfdt", QStringLiteral("最迟完成时间："), 216, 80);
    AddLabel(times, QStringLiteral("持续时间："), 8, 116);
    workduredit = new QLineEdit(times);
    workduredit->setObjectName(QStringLiteral("workduredit"));
    workduredit->setGeometry(92, 116, 110, 21);
    QPalette green = workduredit->palette();
    green.setColor(QPalette::Base, LightGreen);
    workduredit->setPalette(green);
    AddLabel(times, QStringLiteral("天"), 206, 116);

    okbtn = new QPushButton(QStringLiteral("确定"), this);
    okbtn->setObjectName(QStringLiteral("okbtn"));
    okbtn->setGeometry(276, 288, 75, 25);
    okbtn->setDefault(true);
    cancalbtn = new QPushButton(QStringLiteral("取消"), this);
    cancalbtn->setObjectName(QStringLiteral("cancalbtn"));
    cancalbtn->setGeometry(361, 288, 75, 25);

    connect(diceditscb, &QScrollBar::valueChanged, this, &Ttimedicfm::diceditscbChange);
    connect(dtpDurTime, &QDateTimeEdit::dateTimeChanged, this, &Ttimedicfm::dtpDurTimeChange);
    connect(edtWorkdur, &QLineEdit::textChanged, this, &Ttimedicfm::edtWorkdurChange);
    connect(okbtn, &QPushButton::clicked, this, &Ttimedicfm::okbtnClick);
    connect(cancalbtn, &QPushButton::clicked, this, &Ttimedicfm::cancalbtnClick);
}

QDateTimeEdit *Ttimedicfm::AddTimePicker(QWidget *parent, const char *name, const QString &caption, int left, int top)
{
    AddLabel(parent, caption, left, top);
    auto *picker = new QDateTimeEdit(parent);
    picker->setObjectName(QLatin1String(name));
    picker->setGeometry(left + 84, top, 116, 21);
    picker->setButtonSymbols(QAbstractSpinBox::NoButtons);
    picker->setDisplayFormat(m_document->GetCalendar().GetDateTimeFormat());
    QPalette green = picker->palette();
    green.setColor(QPalette::Base, LightGreen);
    picker->setPalette(green);
    return picker;
}

double Ttimedicfm::StartNodeTime() const
{
    const Tvertex *start = m_work->GetStartVertex();
    return start ? start->GetTime() : 0.0;
}

void Ttimedicfm::ShowTimes()
{
    const TPrjCalendar &calendar = m_document->GetCalendar();
    const auto show = [](QDateTimeEdit *picker, double value) { TDateTimeEditPicker(picker).SetDateTime(value); };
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
    if (const Tworkdata *data = m_work->GetWorkData())
        m_savedStart = data->GetStart();
    ShowTimes();
    const double floatDays = std::trunc(m_work->GetLatestStart() - StartNodeTime());
    {
        const QSignalBlocker quiet(diceditscb);
        diceditscb->setRange(0, std::max(0, int(std::min(floatDays, 9999999.0))));
    }
    TQuietLineEditText days(edtWorkdur);
    TWidgetContainer container(delayRow);
    ShowDurationControls(
        &days, *m_durTime, container, m_work->GetStartDay() - StartNodeTime(), m_document->GetCalendar());
}

void Ttimedicfm::ApplyDelay()
{
    const TPrjCalendar &calendar = m_document->GetCalendar();
    TQuietLineEditText days(edtWorkdur);
    const std::optional<double> delay = ReadDurationControls(&days, *m_durTime, calendar);
    if (!delay)
        return;
    const double start = calendar.ProjectDayToDate(StartNodeTime() + *delay, 1);
    QString message;
    m_work->SetStartDateChecked(start, *m_document, message);
    if (!message.isEmpty())
        notify::showTopmost(message, QStringLiteral("提示"), notify::Icon::Information);
    m_document->NumberVertices();
    ShowTimes();
}

void Ttimedicfm::diceditscbChange(int position)
{
    TQuietLineEditText(edtWorkdur).SetText(QString::number(position));
    ApplyDelay();
}

void Ttimedicfm::dtpDurTimeChange()
{
    ClampTimeToWorkday(*m_durTime, m_document->GetCalendar());
    ApplyDelay();
}

void Ttimedicfm::edtWorkdurChange()
{
    RunReportedStep([this] {
        int days = IntegerOfText(edtWorkdur->text());
        if (days >= diceditscb->maximum()) {
            days = diceditscb->maximum();
            TQuietLineEditText(edtWorkdur).SetText(QString::number(days));
        }
        diceditscb->setValue(days);
    });
}

void Ttimedicfm::okbtnClick()
{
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
    if (!m_ok) {
        const TLcTime saved(m_document->GetCalendar().ProjectDayToDate(m_savedStart, 1));
        m_work->SetStartDate(saved, *m_document);
        m_document->NumberVertices();
        m_document->Refresh();
    }
    QDialog::done(result);
}
