/*
 * Lets the user choose a day in a calendar and a time in four edits, converting from working-day
 * form on the way in and back on the way out. The constructor builds the controls, places an
 * opaque panel over the time edits the level does not use, and then shows the value. The covered
 * edits still exist and still receive their parts of the value, but GetDateTime reads them as
 * zero. All four edits share one change handler, which keeps texts from being empty and the hour
 * below the working day's length.
 */
#include "dialogs/settings/FmDtpSet.h"

#include "dialogs/IntegerText.h"
#include "dialogs/settings/UpDown.h"
#include "foundation/LcTime.h"
#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/LcDialogForm.h"
#include "platform/DateTime.h"
#include "platform/PlatformError.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <cmath>

TfmDtpSet::TfmDtpSet(QWidget *owner, std::uint16_t hoursPerDay, int level, double value)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_hoursPerDay(hoursPerDay)
    , m_level(level)
{
    InitDialogForm(*this, QStringLiteral("fmDtpSet"), QStringLiteral("日期"));
    // The controls must exist before the resize, because resizeEvent calls PlaceCoverPanel, which
    // reads the edits and moves the panel.
    BuildControls();
    ResizeToContents(*this, QSize(318, 266));
    CentreOnScreen(*this);
    PlaceCoverPanel();
    ShowValue(value);
}

TfmDtpSet::~TfmDtpSet() = default;

void TfmDtpSet::BuildControls()
{
    cal1 = new QCalendarWidget(this);
    cal1->setObjectName(QStringLiteral("cal1"));
    cal1->setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
    cal1->setMinimumSize(302, 188);
    auto *column = new QVBoxLayout(this);
    column->addWidget(cal1, 1);
    auto *time = new QHBoxLayout;
    time->setSpacing(2);
    column->addLayout(time);

    // The up-down gets a fixed limit of 100; the real limit depends on the hours per day and is
    // applied in edtHourChange.
    edtHour = AddTimeEdit(*time, "edtHour", "udHour", QStringLiteral("时"), 100, udHour, lblHour);
    edtMin = AddTimeEdit(*time, "edtMin", "udMin", QStringLiteral("分"), 59, udMin, lblMin);
    edtSec = AddTimeEdit(*time, "edtSec", "udSec", QStringLiteral("秒"), 59, udSec, lblSec);
    edtMsec = AddTimeEdit(*time, "edtMsec", "udMsec", QStringLiteral("毫秒"), 999, udMsec, lblMsec);
    time->addStretch();

    pnlTime = new QWidget(this);
    pnlTime->setObjectName(QStringLiteral("pnlTime"));
    // The panel must paint its own background, or the edits under it would show through. It
    // belongs to no layout and is positioned by hand.
    pnlTime->setAutoFillBackground(true);

    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setMinimumSize(75, 25);
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &TfmDtpSet::btnOkClick);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setMinimumSize(75, 25);
    connect(btnCancel, &QPushButton::clicked, this, &TfmDtpSet::btnCancelClick);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    column->addLayout(buttons);
}

QLineEdit *TfmDtpSet::AddTimeEdit(QHBoxLayout &row, const char *name, const char *upDownName, const QString &unit,
    int maximum, TUpDown *&upDown, QLabel *&label)
{
    auto *edit = new QLineEdit(QStringLiteral("0"), this);
    edit->setObjectName(QLatin1String(name));
    // Digits only, and few enough that every text stays a number.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edit));
    // The largest possible text, 99999, fits an int.
    edit->setMaxLength(5);
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 8);
    upDown = new TUpDown(edit, 0, maximum, this);
    upDown->setObjectName(QLatin1String(upDownName));
    label = new QLabel(unit, this);
    row.addWidget(edit);
    row.addWidget(upDown);
    row.addWidget(label);
    row.addSpacing(8);
    connect(edit, &QLineEdit::textChanged, this, [this, edit] { edtHourChange(edit); });
    return edit;
}

void TfmDtpSet::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    PlaceCoverPanel();
}

void TfmDtpSet::PlaceCoverPanel()
{
    // Borderless, from the first edit the level does not use to the end of the row.
    QLineEdit *from = edtHour;
    // The panel starts one edit after the last one in use: at level 4, hours and minutes stay
    // visible and it covers seconds and milliseconds. An unlisted level covers the whole row.
    switch (m_level) {
    case 3:
        from = edtMin;
        break;
    case 4:
        from = edtSec;
        break;
    case 5:
        from = edtMsec;
        break;
    case 6:
        pnlTime->hide();
        return;
    default:
        break;
    }
    // The panel lies over the laid-out row, so it takes the row's pixels.
    const int left = from->x();
    // QRect::right is the last pixel inside, hence the 1: from left 100 to right 299 the panel is
    // 200 wide.
    pnlTime->setGeometry(left, edtHour->y(), lblMsec->geometry().right() + 1 - left, edtHour->height());
    pnlTime->raise();
}

void TfmDtpSet::ShowValue(double value)
{
    // The value must become clock time before decoding, since its fraction counts parts of a
    // working day, not of 24 hours.
    const datetime::Parts clock = datetime::decode(WorkdayFractionToClock(value, m_hoursPerDay));
    cal1->setSelectedDate(QDate(clock.year, clock.month, clock.day));
    udHour->SetPosition(clock.hour);
    udMin->SetPosition(clock.minute);
    udSec->SetPosition(clock.second);
    udMsec->SetPosition(clock.msec);
}

double TfmDtpSet::GetDateTime() const
{
    const QDate date = cal1->selectedDate();
    // Rounding down leaves the bare day number, to which the time is added as a fraction.
    const double day = std::floor(datetime::encodeDate(date.year(), date.month(), date.day()));
    QString hourText = edtHour->text().trimmed();
    if (hourText.isEmpty())
        hourText = QStringLiteral("0");
    int hour = 0, minute = 0, second = 0, msec = 0;
    // Parts finer than the level stay 0: at level 4, a hidden 45 in the seconds edit does not
    // reach the result.
    if (m_level >= 3 && m_level <= 6)
        hour = IntegerOfText(hourText);
    if (m_level >= 4 && m_level <= 6)
        minute = IntegerOfText(edtMin->text());
    if (m_level >= 5 && m_level <= 6)
        second = IntegerOfText(edtSec->text());
    if (m_level == 6)
        msec = IntegerOfText(edtMsec->text());
    double time = 0.0;
    // The edits accept numbers such as 75 minutes, so the range is only checked here, after the
    // dialog has already closed.
    if (!datetime::tryEncodeTime(hour, minute, second, msec, time))
        throw PlatformError(QStringLiteral("Invalid argument to time encode"));
    return ClockToWorkdayFraction(day + time, m_hoursPerDay);
}

void TfmDtpSet::edtHourChange(QLineEdit *edit)
{
    // Setting a text here changes it again; the second change has nothing to do.
    if (m_changing)
        return;
    m_changing = true;
    if (edit->text().isEmpty()) {
        edit->setText(QStringLiteral("0"));
        // With the zero selected, the next digit typed replaces it.
        edit->selectAll();
    }
    bool ok = false;
    const int hour = edtHour->text().trimmed().toInt(&ok);
    // The hour is checked after a change in whichever edit. With 8 hours per day, 7 stays and 8
    // becomes 0.
    if (ok && hour >= int(m_hoursPerDay))
        edtHour->setText(QStringLiteral("0"));
    m_changing = false;
}

void TfmDtpSet::btnOkClick()
{
    accept();
}

void TfmDtpSet::btnCancelClick()
{
    reject();
}
