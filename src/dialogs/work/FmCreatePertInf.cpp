/*
 * Collects the title, start, time settings and first view of a project and applies them to the
 * document. FormCreate fills the controls from the settings file, today's date and fixed defaults.
 * The start button opens a second picker that works in work time, so ChosenCalendar supplies the
 * conversion both ways. OK does its work in a strict order: template, title, start, view,
 * calendar, and at last the settings that the next opening reads back.
 */
#include "dialogs/work/FmCreatePertInf.h"

#include "dialogs/IntegerText.h"
#include "dialogs/ReportedStep.h"
#include "dialogs/settings/FmDtpSet.h"
#include "foundation/PertInifile.h"
#include "foundation/ProgramFolders.h"
#include "foundation/widgets/DateTimeEditPicker.h"
#include "foundation/widgets/DialogControls.h"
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
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Button ids within rdgDrawMode. OK compares the checked id with NetworkMode alone, so anything
// else gives the Gantt view.
constexpr int NetworkMode = 0;
constexpr int GanttMode = 1;

// A caption that labels `control`.
QLabel *Buddy(const QString &caption, QWidget *control, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    label->setBuddy(control);
    return label;
}

// The list accepts no typed text, so its current text is one of the items, or empty when nothing
// is selected.
QComboBox *AddList(QWidget *parent, const char *name, const QStringList &items)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    list->addItems(items);
    list->setEditable(false);
    return list;
}

} // namespace

TfmCreatePertInf::TfmCreatePertInf(QWidget *owner, Tpertgra *document)
    : QDialog(owner, DialogFormFlags)
    , m_document(document)
{
    InitDialogForm(*this, QStringLiteral("fmCreatePertInf"), QStringLiteral("工作项目信息"));
    // The font is set before the controls are built and the dialog is sized, so the contents are
    // measured with 13-pixel text.
    QFont formFont = font();
    formFont.setPixelSize(13);
    setFont(formFont);
    BuildControls();
    ResizeToContents(*this, QSize(476, 310));
    CentreOnScreen(*this);
    FormCreate();
}

TfmCreatePertInf::~TfmCreatePertInf() = default;

void TfmCreatePertInf::BuildControls()
{
    edtPrjname = new QLineEdit(this);
    edtPrjname->setObjectName(QStringLiteral("edtPrjname"));
    auto *title = new QHBoxLayout;
    title->addWidget(Buddy(QStringLiteral("标题："), edtPrjname, this));
    title->addWidget(edtPrjname, 1);

    auto *times = new QGridLayout;
    dtpPrjStart = new QDateTimeEdit(this);
    dtpPrjStart->setObjectName(QStringLiteral("dtpPrjStart"));
    btnPrjStart = new QPushButton(QStringLiteral("…"), this);
    btnPrjStart->setObjectName(QStringLiteral("btnPrjStart"));
    // Narrow, for its one sign, as high as the date beside it.
    btnPrjStart->setMaximumWidth(30);
    auto *start = new QHBoxLayout;
    start->setSpacing(4);
    start->addWidget(dtpPrjStart, 1);
    start->addWidget(btnPrjStart);
    times->addWidget(Buddy(QStringLiteral("开始时间："), dtpPrjStart, this), 0, 0);
    times->addLayout(start, 0, 1);
    // The index in this list is what the settings file stores, so reordering the names changes the
    // meaning of saved settings. The same holds for cbbDateStyle.
    cbbTimePrs = AddList(this, "cbbTimePrs", GetTimeUnitNames());
    // The hours are saved as the number itself and found again by their text, so this list may be
    // reordered freely.
    QStringList hours;
    for (const std::int32_t choice : GetHoursPerDayChoices())
        hours << QString::number(choice);
    cbbHoursofday = AddList(this, "cbbHoursofday", hours);
    auto *precision = new QHBoxLayout;
    precision->addWidget(cbbTimePrs, 1);
    precision->addSpacing(24);
    precision->addWidget(Buddy(QStringLiteral("每日按"), cbbHoursofday, this));
    precision->addWidget(cbbHoursofday, 1);
    precision->addWidget(new QLabel(QStringLiteral("时"), this));
    times->addWidget(Buddy(QStringLiteral("时间精度"), cbbTimePrs, this), 1, 0);
    times->addLayout(precision, 1, 1);
    cbbDateStyle = AddList(this, "cbbDateStyle", GetDateStyleNames());
    times->addWidget(Buddy(QStringLiteral("时间样式:"), cbbDateStyle, this), 2, 0);
    times->addWidget(cbbDateStyle, 2, 1);
    times->setColumnStretch(1, 1);

    rdgDrawMode = new QButtonGroup(this);
    auto *network = new QRadioButton(QStringLiteral("网络图"), this);
    auto *gantt = new QRadioButton(QStringLiteral("横道图"), this);
    rdgDrawMode->addButton(network, NetworkMode);
    rdgDrawMode->addButton(gantt, GanttMode);
    auto *modes = new QHBoxLayout;
    modes->setContentsMargins(20, 4, 20, 4);
    modes->addWidget(network, 1);
    modes->addWidget(gantt, 1);

    auto *mainRows = new QVBoxLayout;
    mainRows->addLayout(title);
    mainRows->addWidget(Group(this, QStringLiteral("时间设置"), nullptr, times));
    mainRows->addWidget(Group(this, QStringLiteral("绘图模式："), "rdgDrawMode", modes));

    auto *hint = new QLabel(QStringLiteral("提示：文件自动保存位置为安装位置"), this);
    const TDialogButtons buttons = DialogButtons(this, "btnOk", "btnCancel");
    btnOk = buttons.ok;
    btnCancel = buttons.cancel;
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(hint);
    bottom->addStretch();
    bottom->addWidget(buttons.box);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 6, 8, 10);
    column->addWidget(Group(this, QStringLiteral("主要信息"), nullptr, mainRows), 1);
    column->addLayout(bottom);

    connect(btnPrjStart, &QPushButton::clicked, this, &TfmCreatePertInf::btnPrjStartClick);
    connect(btnOk, &QPushButton::clicked, this, &TfmCreatePertInf::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfmCreatePertInf::btnCancelClick);
}

void TfmCreatePertInf::FormCreate()
{
    const TPrjCalendar &calendar = m_document->CalendarRef();
    cbbTimePrs->setCurrentIndex(TPertInifile::ReadTimePrecision());
    // findText gives -1 for a saved number that is not among the choices; the list then shows no
    // selection, and ChosenHoursPerDay fails until the user picks one.
    cbbHoursofday->setCurrentIndex(cbbHoursofday->findText(QString::number(TPertInifile::ReadHoursOfDay())));
    cbbDateStyle->setCurrentIndex(TPertInifile::ReadDateShowStyle());
    TDateTimeEditPicker start(dtpPrjStart);
    start.SetFormat(calendar.GetDateTimeFormat());
    // dateOf drops the time of day, so the proposed start is today at midnight.
    start.SetDateTime(datetime::dateOf(datetime::now()));
    edtPrjname->setText(QStringLiteral("工作项目计划"));
    rdgDrawMode->button(GanttMode)->setChecked(true);
}

int TfmCreatePertInf::ChosenTimeUnit() const
{
    // The unit comes from the displayed word and not from the index, unlike the precision saved in
    // the settings.
    return TimeUnitFromName(cbbTimePrs->currentText());
}

int TfmCreatePertInf::ChosenHoursPerDay() const
{
    return IntegerOfText(cbbHoursofday->currentText());
}

// Works on a copy of the document's calendar, so trying out units and hours in the dialog changes
// nothing in the document.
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
    // The calendar is built on each click, so the picker follows the unit and hours selected at
    // that moment. An error from a missing hours choice is raised here, before the picker opens.
    RunReportedStep([this] {
        const TPrjCalendar calendar = ChosenCalendar();
        TDateTimeEditPicker start(dtpPrjStart);
        // The field holds clock time and the picker work time. The same calendar converts in both
        // directions; two different ones could shift the start the user picked.
        TfmDtpSet picker(this, std::uint16_t(calendar.GetHoursPerDay()), calendar.GetTimeUnit(),
            calendar.ClockToWorkTime(start.DateTime()));
        // This leaves the step only: the field keeps its time and format.
        if (picker.exec() != QDialog::Accepted)
            return;
        // The format follows the chosen calendar, which may differ from the document's calendar
        // that FormCreate used.
        start.SetFormat(calendar.GetDateTimeFormat());
        start.SetDateTime(calendar.WorkTimeToClock(picker.GetDateTime()));
    });
}

void TfmCreatePertInf::btnOkClick()
{
    RunReportedStep([this] {
        // The template is loaded first because it fills the same document; loaded later, it could
        // replace the answers written below. Without a template file the document is used as it
        // stands.
        const QString templatePath = defaultTemplatePath();
        if (QFileInfo::exists(templatePath)) {
            TPertHeader facade(m_document);
            facade.LoadFromFile(templatePath, false);
        }
        m_document->SetTitle(edtPrjname->text());
        m_document->SetGanttTitle(edtPrjname->text());
        // The calendar is read after the template is loaded, and the chosen hours are put into
        // this copy, because the document itself receives them only further down and the start
        // must be converted with them.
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
        // A second copy, which takes the unit and the date style. It does not carry the chosen
        // hours, so they go to the document by a call of their own after SetCalendar.
        TPrjCalendar calendar;
        calendar.Assign(m_document->CalendarRef());
        calendar.SetTimeUnit(ChosenTimeUnit());
        calendar.SetDateStyle(dateStyle);
        // Setting the calendar also sets the rest days; the document's own stay.
        const TPertTime_out restDays = m_document->GetRestDays();
        // The rest days were copied out above and are put back right after this call; swapping
        // these steps would lose the document's own.
        m_document->SetCalendar(calendar);
        m_document->SetRestPeriods(restDays);
        m_document->SetHoursPerDay(hoursPerDay);
        // Written after all document steps, so an error in one of them leaves the saved settings
        // alone. Precision and style are saved as list indexes and the hours as a number, just as
        // FormCreate reads them.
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
