#include "dialogs/work/Fenduanfm.h"

#include "dialogs/IntegerText.h"
#include "dialogs/ReportedStep.h"
#include "dialogs/settings/UpDown.h"
#include "dialogs/work/DurationEditControls.h"
#include "foundation/LcNumbers.h"
#include "foundation/widgets/DateTimeEditPicker.h"
#include "foundation/widgets/LcDialogForm.h"
#include "model/PrjCalendar.h"
#include "network/Edge.h"
#include "network/NetworkEditServices.h"
#include "network/Pertgra.h"
#include "platform/Notify.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace {

const QColor LightGreen(0xCC, 0xFF, 0xCC);

QLabel *AddLabel(QWidget *parent, const QString &caption, int left, int top)
{
    auto *label = new QLabel(caption, parent);
    label->move(left, top + 3);
    return label;
}

// Whole days for the scroll bar, which holds an int.
int WholeDays(double days)
{
    return int(std::clamp(std::trunc(days), 0.0, 9999999.0));
}

void Refuse(const QString &text)
{
    notify::show(text, QStringLiteral("警告"), notify::Icon::Warning);
}

} // namespace

Tfenduanfm::Tfenduanfm(QWidget *owner, double date, Tedge *work, Tpertgra *document)
    : Tfenduanfm(owner, 'a', date, work, document)
{ }

Tfenduanfm::Tfenduanfm(QWidget *owner, Tedge *firstSegment, Tpertgra *document)
    : Tfenduanfm(owner, 'e', 0.0, firstSegment, document)
{ }

Tfenduanfm::Tfenduanfm(QWidget *owner, char mode, double date, Tedge *work, Tpertgra *document)
    : QDialog(owner, DialogFormFlags)
    , m_mode(mode)
    , m_date(date)
    , m_work(work)
    , m_document(document)
{
    InitDialogForm(*this, QStringLiteral("fenduanfm"), QStringLiteral("工作分段"));
    BuildControls();
    setFixedSize(448, m_mode == 'e' ? 356 : 316);
    CentreOnScreen(*this);
    FormShow();
}

Tfenduanfm::~Tfenduanfm() = default;

QDateTimeEdit *Tfenduanfm::AddTimePicker(QWidget *parent, const char *name, const QString &caption, int left, int top)
{
    AddLabel(parent, caption, left, top);
    auto *picker = new QDateTimeEdit(parent);
    picker->setObjectName(QLatin1String(name));
    picker->setGeometry(left + 84, top, 124, 21);
    picker->setButtonSymbols(QAbstractSpinBox::NoButtons);
    picker->setDisplayFormat(m_document->GetCalendar().GetDateTimeFormat());
    return picker;
}

void Tfenduanfm::BuildControls()
{
    AddLabel(this, QStringLiteral("当前工作名称："), 12, 12);
    worknameedit = new QLineEdit(this);
    worknameedit->setObjectName(QStringLiteral("worknameedit"));
    worknameedit->setGeometry(104, 12, 332, 21);
    worknameedit->setReadOnly(true);

    auto *cutGroup = new QGroupBox(QStringLiteral("调整段点"), this);
    cutGroup->setGeometry(12, 42, 424, 140);
    auto *frontGroup = new QGroupBox(QStringLiteral("前段持续时间："), cutGroup);
    frontGroup->setGeometry(8, 18, 408, 50);
    frontRow = new QWidget(frontGroup);
    frontRow->setGeometry(8, 20, 260, 21);
    edtWorkdur = new QLineEdit(QStringLiteral("0"), frontRow);
    edtWorkdur->setObjectName(QStringLiteral("edtWorkdur"));
    edtWorkdur->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edtWorkdur));
    edtWorkdur->setMaxLength(7);
    edtWorkdur->setGeometry(0, 0, 80, 21);
    udWorkdur = new TUpDown(edtWorkdur, 0, 9999999, frontRow);
    udWorkdur->setObjectName(QStringLiteral("udWorkdur"));
    udWorkdur->setGeometry(80, 0, 16, 21);
    AddLabel(frontRow, QStringLiteral("天"), 100, 0);
    dtpFrontDurTime = new QDateTimeEdit(frontRow);
    dtpFrontDurTime->setObjectName(QStringLiteral("dtpFrontDurTime"));
    dtpFrontDurTime->setGeometry(120, 0, 120, 21);
    m_frontTime = std::make_unique<TDateTimeEditPicker>(dtpFrontDurTime);
    fenduanscb = new QScrollBar(Qt::Horizontal, cutGroup);
    fenduanscb->setObjectName(QStringLiteral("fenduanscb"));
    fenduanscb->setGeometry(8, 74, 408, 17);
    fenduanscb->setRange(0, 0);
    AddLabel(cutGroup, QStringLiteral("段点时间："), 8, 104);
    dtpfenduantime = new QDateTimeEdit(cutGroup);
    dtpfenduantime->setObjectName(QStringLiteral("dtpfenduantime"));
    dtpfenduantime->setGeometry(76, 104, 132, 21);
    dtpfenduantime->setButtonSymbols(QAbstractSpinBox::NoButtons);
    dtpfenduantime->setDisplayFormat(m_document->GetCalendar().GetDateTimeFormat());
    dtpfenduantime->setEnabled(false);
    QFont bold = dtpfenduantime->font();
    bold.setBold(true);
    dtpfenduantime->setFont(bold);
    QPalette green = dtpfenduantime->palette();
    green.setColor(QPalette::Base, LightGreen);
    dtpfenduantime->setPalette(green);
    AddLabel(cutGroup, QStringLiteral("后段持续时间："), 216, 104);
    secondedgeduredit = new QLineEdit(cutGroup);
    secondedgeduredit->setObjectName(QStringLiteral("secondedgeduredit"));
    secondedgeduredit->setGeometry(306, 104, 110, 21);
    secondedgeduredit->setEnabled(false);

    auto *times = new QGroupBox(QStringLiteral("工作时间"), this);
    times->setGeometry(12, 188, 424, 60);
    times->setEnabled(false);
    workstarttimedt = AddTimePicker(times, "workstarttimedt", QStringLiteral("开始时间："), 8, 16);
    workendtimedt = AddTimePicker(times, "workendtimedt", QStringLiteral("完成时间："), 216, 16);
    AddLabel(times, QStringLiteral("持续时间："), 8, 38);
    workduredit = new QLineEdit(times);
    workduredit->setObjectName(QStringLiteral("workduredit"));
    workduredit->setGeometry(92, 38, 124, 19);

    chkInfenduantime = new QCheckBox(QStringLiteral("分段显示网络图时间、横道图信息"), this);
    chkInfenduantime->setObjectName(QStringLiteral("chkInfenduantime"));
    chkInfenduantime->setGeometry(12, 254, 300, 20);

    editselectbox = new QGroupBox(this);
    editselectbox->setObjectName(QStringLiteral("editselectbox"));
    editselectbox->setGeometry(12, 278, 424, 36);
    Fenduanrdb = new QRadioButton(QStringLiteral("分段"), editselectbox);
    Fenduanrdb->setObjectName(QStringLiteral("Fenduanrdb"));
    Fenduanrdb->setGeometry(12, 10, 80, 20);
    Fenduanrdb->setChecked(true);
    hebinrbtn = new QRadioButton(QStringLiteral("合并"), editselectbox);
    hebinrbtn->setObjectName(QStringLiteral("hebinrbtn"));
    hebinrbtn->setGeometry(152, 10, 80, 20);
    chaifenrbtn = new QRadioButton(QStringLiteral("拆分"), editselectbox);
    chaifenrbtn->setObjectName(QStringLiteral("chaifenrbtn"));
    chaifenrbtn->setGeometry(292, 10, 80, 20);
    editselectbox->setVisible(m_mode == 'e');

    const int buttonsTop = m_mode == 'e' ? 324 : 284;
    okbtn = new QPushButton(QStringLiteral("确定"), this);
    okbtn->setObjectName(QStringLiteral("okbtn"));
    okbtn->setGeometry(276, buttonsTop, 75, 25);
    okbtn->setDefault(true);
    cancalbtn = new QPushButton(QStringLiteral("取消"), this);
    cancalbtn->setObjectName(QStringLiteral("cancalbtn"));
    cancalbtn->setGeometry(361, buttonsTop, 75, 25);

    connect(fenduanscb, &QScrollBar::valueChanged, this, &Tfenduanfm::fenduanscbChange);
    connect(dtpFrontDurTime, &QDateTimeEdit::dateTimeChanged, this, &Tfenduanfm::fenduanscbChange);
    connect(edtWorkdur, &QLineEdit::textChanged, this, &Tfenduanfm::edtWorkdurChange);
    connect(okbtn, &QPushButton::clicked, this, &Tfenduanfm::okbtnClick);
    connect(cancalbtn, &QPushButton::clicked, this, &QDialog::reject);
}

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
        fenduanscb->setValue(WholeDays(m_work->GetDuration()));
    } else {
        const int whole = WholeDays(m_work->GetDuration());
        const double offset = std::trunc(m_document->DateToDayOffset(m_date) - m_work->GetStartDay());
        const int position = int(std::clamp(offset, 0.0, double(whole)));
        fenduanscb->setRange(0, whole);
        fenduanscb->setValue(position);
        ShowFrontDuration(position);
        show(workstarttimedt, calendar.WorkTimeToClock(m_work->GetStartDate(calendar)));
        show(workendtimedt, calendar.WorkTimeToFinishClock(m_work->GetFinishDate(calendar, true)));
        workduredit->setText(calendar.FormatDuration(m_work->GetDuration()));
        fenduanscbChange();
    }
    chkInfenduantime->setChecked(m_work->IsSegmentDisplaySeparate());
}

void Tfenduanfm::fenduanscbChange()
{
    if (m_work == nullptr)
        return;
    TQuietLineEditText(edtWorkdur).SetText(QString::number(fenduanscb->value()));
    const TPrjCalendar calendar = m_document->GetCalendar();
    {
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
    if (*front <= 0.0 || SameDouble(*front, 0.0, 8)) {
        Refuse(QStringLiteral("前段工作时间不能小于等于0！"));
        return;
    }
    if (m_mode == 'e' && m_work->GetNextSegment() != nullptr) {
        // Moving the cut to the end would leave a second segment of no time.
        const bool movesCut = !hebinrbtn->isChecked() && !chaifenrbtn->isChecked();
        if (movesCut && (*front >= TotalDuration() || SameDouble(*front, TotalDuration(), 8))) {
            Refuse(QStringLiteral("后段工作时间不能小于等于0！"));
            return;
        }
        ApplyEdit(*front);
    } else if (!ApplyAdd(*front)) {
        return;
    }
    SetSegmentFlagOfChain();
    accept();
}

bool Tfenduanfm::ApplyAdd(double front)
{
    const double duration = m_work->GetDuration();
    if (front >= duration || SameDouble(front, duration, 8)) {
        Refuse(QStringLiteral("后段工作时间不能小于等于0！"));
        return false;
    }
    TPertgraEditServices edits;
    m_work->SplitAt(front, *m_document, edits);
    m_document->Refresh();
    return true;
}

void Tfenduanfm::ApplyEdit(double front)
{
    // Not every edit below goes through the document, which would wait for its pass.
    m_document->WaitForGeometryPass();
    Tedge *second = m_work->GetNextSegment();
    const double first = m_work->GetChainDuration(false, false);
    const double rest = second->GetChainDuration(false, false);
    const double start = m_work->GetStartDay();
    if (hebinrbtn->isChecked()) {
        m_work->SetDuration(first + rest, *m_document, false);
        m_document->ComputeEventTimes();
        m_document->DeleteWork(second);
        m_work->SetStartDay(start, *m_document);
    } else if (chaifenrbtn->isChecked()) {
        m_work->UnlinkNextSegment();
        m_document->NumberVertices();
    } else {
        m_work->SetDuration(front, *m_document, false);
        second->SetStartAndDuration(start + front, first + rest - front, *m_document);
        m_document->NumberVertices();
    }
    m_document->Refresh();
}

void Tfenduanfm::SetSegmentFlagOfChain()
{
    Tedge *first = m_document->FindPrecedingSegment(*m_work);
    (first != nullptr ? first : m_work)->SetSegmentDisplaySeparate(chkInfenduantime->isChecked());
}
