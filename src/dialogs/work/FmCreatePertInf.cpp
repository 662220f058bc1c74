#include "dialogs/work/FmCreatePertInf.h"

#include "dialogs/IntegerText.h"
#include "dialogs/ReportedStep.h"
#include "dialogs/settings/FmDtpSet.h"
#include "foundation/PertInifile.h"
#include "foundation/ProgramFolders.h"
#include "foundation/widgets/DateTimeEditPicker.h"
#include "foundation/widgets/LcDialogForm.h"
#include "model/PrjCalendar.h"
#include "model/UnitWords.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "platform/DateTime.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

constexpr int NetworkMode = 0;
constexpr int GanttMode = 1;

QLabel *AddLabel(QWidget *parent, const QString &caption, int left, int top)
{
    auto *label = new QLabel(caption, parent);
    label->move(left, top + 4);
    label->adjustSize();
    return label;
}

QComboBox *AddList(QWidget *parent, const char *name, const QStringList &items, int left, int top, int width)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    list->addItems(items);
    list->setEditable(false);
    list->setGeometry(left, top, width, 21);
    return list;
}

} // namespace

TfmCreatePertInf::TfmCreatePertInf(QWidget *owner, Tpertgra *document)
    : QDialog(owner, DialogFormFlags)
    , m_document(document)
{
    InitDialogForm(*this, QStringLiteral("fmCreatePertInf"), QStringLiteral("工作项目信息"));
    QFont formFont = font();
    formFont.setPixelSize(13);
    setFont(formFont);
    BuildControls();
    setFixedSize(476, 310);
    CentreOnScreen(*this);
    FormCreate();
}

TfmCreatePertInf::~TfmCreatePertInf() = default;

void TfmCreatePertInf::BuildControls()
{
    auto *main = new QGroupBox(QStringLiteral("主要信息"), this);
    main->setGeometry(8, 6, 460, 252);
    AddLabel(main, QStringLiteral("标题："), 14, 24);
    edtPrjname = new QLineEdit(main);
    edtPrjname->setObjectName(QStringLiteral("edtPrjname"));
    edtPrjname->setGeometry(70, 24, 376, 22);

    auto *time = new QGroupBox(QStringLiteral("时间设置"), main);
    time->setGeometry(10, 56, 440, 116);
    AddLabel(time, QStringLiteral("开始时间："), 10, 22);
    dtpPrjStart = new QDateTimeEdit(time);
    dtpPrjStart->setObjectName(QStringLiteral("dtpPrjStart"));
    dtpPrjStart->setGeometry(84, 22, 210, 22);
    btnPrjStart = new QPushButton(QStringLiteral("…"), time);
    btnPrjStart->setObjectName(QStringLiteral("btnPrjStart"));
    btnPrjStart->setGeometry(298, 22, 26, 22);
    AddLabel(time, QStringLiteral("时间精度"), 10, 52);
    cbbTimePrs = AddList(time, "cbbTimePrs", GetTimeUnitNames(), 84, 52, 80);
    AddLabel(time, QStringLiteral("每日按"), 200, 52);
    QStringList hours;
    for (const std::int32_t choice : GetHoursPerDayChoices())
        hours << QString::number(choice);
    cbbHoursofday = AddList(time, "cbbHoursofday", hours, 250, 52, 60);
    AddLabel(time, QStringLiteral("时"), 314, 52);
    AddLabel(time, QStringLiteral("时间样式:"), 10, 82);
    cbbDateStyle = AddList(time, "cbbDateStyle", GetDateStyleNames(), 84, 82, 240);

    auto *drawMode = new QGroupBox(QStringLiteral("绘图模式："), main);
    drawMode->setObjectName(QStringLiteral("rdgDrawMode"));
    drawMode->setGeometry(10, 182, 440, 56);
    rdgDrawMode = new QButtonGroup(this);
    auto *network = new QRadioButton(QStringLiteral("网络图"), drawMode);
    network->setGeometry(20, 24, 120, 20);
    auto *gantt = new QRadioButton(QStringLiteral("横道图"), drawMode);
    gantt->setGeometry(230, 24, 120, 20);
    rdgDrawMode->addButton(network, NetworkMode);
    rdgDrawMode->addButton(gantt, GanttMode);

    auto *hint = new QLabel(QStringLiteral("提示：文件自动保存位置为安装位置"), this);
    hint->setGeometry(12, 274, 260, 18);
    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setGeometry(300, 270, 75, 26);
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(388, 270, 75, 26);

    connect(btnPrjStart, &QPushButton::clicked, this, &TfmCreatePertInf::btnPrjStartClick);
    connect(btnOk, &QPushButton::clicked, this, &TfmCreatePertInf::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfmCreatePertInf::btnCancelClick);
}

void TfmCreatePertInf::FormCreate()
{
    const TPrjCalendar &calendar = m_document->CalendarRef();
    cbbTimePrs->setCurrentIndex(TPertInifile::ReadTimePrecision());
    cbbHoursofday->setCurrentIndex(cbbHoursofday->findText(QString::number(TPertInifile::ReadHoursOfDay())));
    cbbDateStyle->setCurrentIndex(TPertInifile::ReadDateShowStyle());
    TDateTimeEditPicker start(dtpPrjStart);
    start.SetFormat(calendar.GetDateTimeFormat());
    start.SetDateTime(datetime::dateOf(datetime::now()));
    edtPrjname->setText(QStringLiteral("工作项目计划"));
    rdgDrawMode->button(GanttMode)->setChecked(true);
}

int TfmCreatePertInf::ChosenTimeUnit() const
{
    return TimeUnitFromName(cbbTimePrs->currentText());
}

int TfmCreatePertInf::ChosenHoursPerDay() const
{
    return IntegerOfText(cbbHoursofday->currentText());
}

TPrjCalendar TfmCreatePertInf::ChosenCalendar() const
{
    TPrjCalendar calendar;
    calendar.Assign(m_document->CalendarRef());
    calendar.SetTimeUnit(ChosenTimeUnit());
    calendar.SetHoursPerDay(ChosenHoursPerDay());
    return calendar;
}

void TfmCreatePertInf::btnPrjStartClick()
{
    RunReportedStep([this] {
        const TPrjCalendar calendar = ChosenCalendar();
        TDateTimeEditPicker start(dtpPrjStart);
        TfmDtpSet picker(this, std::uint16_t(calendar.GetHoursPerDay()), calendar.GetTimeUnit(),
            calendar.ClockToWorkTime(start.DateTime()));
        if (picker.exec() != QDialog::Accepted)
            return;
        start.SetFormat(calendar.GetDateTimeFormat());
        start.SetDateTime(calendar.WorkTimeToClock(picker.GetDateTime()));
    });
}

void TfmCreatePertInf::btnOkClick()
{
    RunReportedStep([this] {
        const QString templatePath = defaultTemplatePath();
        if (QFileInfo::exists(templatePath)) {
            TPertHeader facade(m_document);
            facade.LoadFromFile(templatePath, false);
        }
        m_document->SetTitle(edtPrjname->text());
        m_document->SetGanttTitle(edtPrjname->text());
        TPrjCalendar startCalendar;
        startCalendar.Assign(m_document->CalendarRef());
        const int hoursPerDay = ChosenHoursPerDay();
        startCalendar.SetHoursPerDay(hoursPerDay);
        m_document->SetStartDate(startCalendar.ClockToWorkTime(TDateTimeEditPicker(dtpPrjStart).DateTime()));
        m_document->SetViewMode(
            rdgDrawMode->checkedId() == NetworkMode ? TViewMode::TimeScaledLogicNetwork : TViewMode::Gantt);

        // A list without a choice counts as its first item.
        const int timePrecision = std::max(0, cbbTimePrs->currentIndex());
        const int dateStyle = std::max(0, cbbDateStyle->currentIndex());
        TPrjCalendar calendar;
        calendar.Assign(m_document->CalendarRef());
        calendar.SetTimeUnit(ChosenTimeUnit());
        calendar.SetDateStyle(dateStyle);
        // Setting the calendar also sets the rest days; the document's own stay.
        const TPertTime_out restDays = m_document->GetRestDays();
        m_document->SetCalendar(calendar);
        m_document->SetRestPeriods(restDays);
        m_document->SetHoursPerDay(hoursPerDay);
        TPertInifile::WriteTimePrecision(timePrecision);
        TPertInifile::WriteHoursOfDay(hoursPerDay);
        TPertInifile::WriteDateShowStyle(dateStyle);
        accept();
    });
}

void TfmCreatePertInf::btnCancelClick()
{
    reject();
}
