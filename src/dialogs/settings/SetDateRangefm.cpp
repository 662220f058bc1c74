/*
 * Lets the user limit the display of a document to a span of dates, or lift the limit. Showing the
 * dialog fills the two pickers from the document reached through the header. The show-all and
 * by-date buttons both end in SetRange, which changes the document only if the range differs; exit
 * leaves it alone.
 */
#include "dialogs/settings/SetDateRangefm.h"

#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/LcDateTimeEdit.h"
#include "foundation/widgets/LcDialogForm.h"
#include "model/PrjCalendar.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "platform/DateTime.h"
#include "platform/Notify.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <cmath>

TfmSetDateRange::TfmSetDateRange(QWidget *owner, TPertHeader *header)
    : QDialog(owner, DialogFormFlags)
    , m_header(header)
{
    InitDialogForm(*this, QStringLiteral("fmSetDateRange"), QStringLiteral("按时间范围显示"));
    auto *main = new QVBoxLayout(this);
    auto *pickers = new QGridLayout;
    dtpStartpk = Named(new TLcDateTimeEdit(this), "dtpStartpk");
    dtpEndpk = Named(new TLcDateTimeEdit(this), "dtpEndpk");
    int row = 0;
    for (TLcDateTimeEdit *picker : {dtpStartpk, dtpEndpk}) {
        picker->SetFormat(QStringLiteral("yyyy年M月d日"));
        picker->setCalendarPopup(true);
        picker->setMinimumWidth(180);
        pickers->addWidget(new QLabel(row == 0 ? QStringLiteral("开始时间：") : QStringLiteral("结束时间："), this), row, 0);
        pickers->addWidget(picker, row, 1);
        ++row;
    }
    main->addLayout(pickers);
    auto *buttons = new QHBoxLayout;
    btnShowall = Named(new QPushButton(QStringLiteral("全部显示"), this), "btnShowall");
    btnSetdtRange = Named(new QPushButton(QStringLiteral("按时间显示"), this), "btnSetdtRange");
    btnExit = Named(new QPushButton(QStringLiteral("退出"), this), "btnExit");
    for (QPushButton *button : {btnShowall, btnSetdtRange, btnExit}) {
        button->setMinimumSize(75, 25);
        buttons->addWidget(button);
    }
    main->addLayout(buttons);
    // Ties the window to the size its layout asks for, so the user cannot resize it.
    main->setSizeConstraint(QLayout::SetFixedSize);
    CentreOnScreen(*this);
    connect(btnShowall, &QPushButton::clicked, this, [this] { btnShowallClick(); });
    connect(btnSetdtRange, &QPushButton::clicked, this, [this] { btnSetdtRangeClick(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { btnExitClick(); });
}

TfmSetDateRange::~TfmSetDateRange() = default;

void TfmSetDateRange::showEvent(QShowEvent *event)
{
    // Read at show time, not in the constructor, so a dialog that is shown again starts from the
    // document's current dates.
    const Tpertgra &document = *m_header->GetDocument();
    const TPrjCalendar &calendar = document.CalendarRef();
    double start = document.GetStartDate();
    double end = document.GetFinishDate();
    // With no range set, the pickers keep the project's own start and finish.
    if (!calendar.IsDateRangeUnset())
        calendar.GetDateRange(start, end);
    dtpStartpk->SetDateTime(start);
    dtpEndpk->SetDateTime(end);
    QDialog::showEvent(event);
}

void TfmSetDateRange::SetRange(double start, double end)
{
    Tpertgra &document = *m_header->GetDocument();
    // An unchanged range must not mark the document as modified.
    if (document.CalendarRef().IsSameDateRange(start, end))
        return;
    document.SetDisplayDateRange(start, end);
    document.SetModified(true);
}

void TfmSetDateRange::btnShowallClick()
{
    // A pair of -1 stands for no limit at either end.
    SetRange(-1.0, -1.0);
    accept();
}

void TfmSetDateRange::btnSetdtRangeClick()
{
    const Tpertgra &document = *m_header->GetDocument();
    const double projectStart = document.GetStartDate();
    const double projectFinish = document.GetFinishDate();
    const double picked = dtpStartpk->DateTime();
    const double pickedEnd = dtpEndpk->DateTime();
    // Picking the whole project counts as showing all. The test uses the picked values as they
    // are, before the rounding below would move them.
    if (datetime::same(picked, projectStart) && datetime::same(pickedEnd, projectFinish)) {
        btnShowallClick();
        return;
    }
    const TPrjCalendar &calendar = document.CalendarRef();
    // Whole numbers are days: a pick of 45000.6 becomes 45000.0, and with a project start of
    // 45000.33 the range starts at 45000.33.
    const double start = std::max(std::floor(picked), projectStart);
    // The end day counts in full: its date is combined with the calendar's hours per day, then
    // capped at the project finish.
    const double end
        = std::min(calendar.DayHourToWorkTime(std::floor(pickedEnd), calendar.GetHoursPerDay()), projectFinish);
    // Also catches picks in the right order that lie outside the project: with a start of 100.33,
    // picking days 95 to 98 raises the range start to 100.33, past its end. The dialog then stays
    // open.
    if (start > end) {
        notify::show(QStringLiteral("结束时间要大于开始时间！"), QStringLiteral("警告"), notify::Icon::Warning);
        return;
    }
    SetRange(start, end);
    accept();
}

void TfmSetDateRange::btnExitClick()
{
    reject();
}
