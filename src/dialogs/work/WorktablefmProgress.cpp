// The work-properties dialog's actual progress page: the finish ratio and the
// remaining days follow each other; the actual dates follow the main page's rules.

#include "dialogs/work/Worktablefm.h"

#include "dialogs/IntegerText.h"
#include "foundation/LcNumbers.h"
#include "foundation/widgets/LcDateTimeEdit.h"
#include "model/PrjCalendar.h"
#include "model/Workdata.h"
#include "platform/FloatText.h"
#include "platform/Notify.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>

void Tworktablefm::ShowFinishRatio(const Tworkdata &record)
{
    // The record holds a fraction and the box a percentage. A duration of 10 with a ratio of 0.25
    // shows 25 and 7.5 days left; a negative ratio counts as nothing done, so all 10 remain.
    const double ratio = record.GetFinishRatio();
    const QSignalBlocker quiet(edtfinishbili);
    edtfinishbili->setText(FloatToStr(ratio * 100.0));
    ShowRemaining(record.GetDuration() * (1.0 - std::max(ratio, 0.0)));
}

void Tworktablefm::ShowRemaining(double days)
{
    // Blocked so that the remaining days do not set the ratio again while they are being derived
    // from it.
    const QSignalBlocker quiet(edtShengyuTime);
    edtShengyuTime->setText(FloatToStr(days));
}

double Tworktablefm::ReadRemaining() const
{
    return FloatOfText(edtShengyuTime->text());
}

void Tworktablefm::edtfinishbiliChange()
{
    const QString text = edtfinishbili->text().trimmed();
    // A minus sign being typed.
    if (text == QStringLiteral("-"))
        return;
    // A kind without duration has no progress to enter: the box goes back to 0 and the remaining
    // days are left alone.
    if (IsZeroDurationKind()) {
        edtfinishbili->setText(QStringLiteral("0"));
        return;
    }
    // Text that is no number counts as -1 here, so it passes this test without the message about
    // exceeding 100.
    if (TextToDoubleDef(text, -1.0) > 100.0) {
        notify::show(QStringLiteral("完成率不能大于100！"), QStringLiteral("提示"), notify::Icon::Warning);
        edtfinishbili->setText(QStringLiteral("-1"));
        return;
    }
    const double percent = FloatOfText(text);
    const std::optional<double> duration = WorkdurOfControls(Calendar());
    if (duration)
        ShowRemaining(*duration * (1.0 - std::max(percent / 100.0, 0.0)));
}

void Tworktablefm::edtShengyuTimeChange()
{
    const double remaining = ReadRemaining();
    const std::optional<double> duration = WorkdurOfControls(Calendar());
    if (!duration)
        return;
    // With a duration of 10, 4 days left give 0.6 and the box shows 60. With all 10 left the ratio
    // is 0, which becomes -0.01 and shows as -1; a negative remainder is capped at 100.
    double ratio = *duration > 0.0 ? (*duration - remaining) / *duration : -0.01;
    ratio = std::min(ratio, 1.0);
    if (ratio <= 0.0)
        ratio = -0.01;
    const QSignalBlocker quiet(edtfinishbili);
    edtfinishbili->setText(FloatToStr(ratio * 100.0));
}

void Tworktablefm::edtActualDurChange()
{
    // The three handlers below pass the row of actual controls to helpers that take the row as a
    // parameter.
    SyncFinishFromDuration(ActualRow());
}

void Tworktablefm::dtpActualStartChange()
{
    FinishFromStart(ActualRow());
}

void Tworktablefm::dtpActualEndChange()
{
    DurationFromFinish(ActualRow());
}
