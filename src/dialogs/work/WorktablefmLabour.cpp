// The work-properties dialog's labour page and the productivity of its main page:
// labour from the quantity, the duration from the labour and the crew.

#include "dialogs/work/Worktablefm.h"

#include "dialogs/ContainerControl.h"
#include "dialogs/IntegerText.h"
#include "foundation/widgets/DialogControls.h"
#include "foundation/LcNumbers.h"
#include "foundation/widgets/LcDateTimeEdit.h"
#include "model/PrjCalendar.h"
#include "model/UnitWords.h"
#include "model/Workdata.h"
#include "platform/FloatText.h"
#include "platform/Notify.h"

#include <QGroupBox>
#include <QLineEdit>

namespace {

const QString Warning = QStringLiteral("警告");
const QString NotPositive = QStringLiteral("输入值必须大于0！");

} // namespace

void Tworktablefm::ShowCapacity(const TLaodongLiang &labour)
{
    TLineEditText days(edtCapacityTimeday);
    TWidgetContainer group(grpTimeDE);
    // The days go through the same kind of edit and time pair as the work's duration, so
    // ReadCapacity must read them with the same calendar to get the value back.
    ShowDurationControls(&days, *dtpCapacityTime, group, labour.GetCapacity().days, Calendar());
    edtCapacityCount->setText(FloatToStr(labour.GetCapacity().quantity));
}

TCapacity Tworktablefm::ReadCapacity() const
{
    TLineEditText days(edtCapacityTimeday);
    const std::optional<double> time = ReadDurationControls(&days, *dtpCapacityTime, Calendar());
    // Days that cannot be read raise an error quoting the typed text, so no capacity is ever built
    // from them.
    if (!time)
        throw PlatformError(QStringLiteral("'%1' is not a valid integer value").arg(edtCapacityTimeday->text()));
    return TCapacity(FloatOfText(edtCapacityCount->text()), *time);
}

void Tworktablefm::LoadLabour(const Tworkdata &record)
{
    edtGclSetLdl->setText(FormatNumber(record.GetQuantity(), 20, 2, false));
    const TLaodongLiang labour = record.GetLaodongLiang();
    ShowCapacity(labour);
    // Both labour boxes show the stored value on loading; nothing is recalculated from the
    // quantity. Only edtLaodongliang is read back by StoreLabour.
    edtLaodongliangOfgcl->setText(FloatToStr(labour.labourQuantity));
    edtLaodongliang->setText(FloatToStr(labour.labourQuantity));
    edtDanweilaodongsl->setText(FloatToStr(labour.unitsPerShift));
    edtBanshu->setText(FloatToStr(labour.shifts));
    edtLaodongLdw->setText(labour.labourUnit);
    edtLaodongdur->setText(FloatToStr(record.GetDuration()));
}

void Tworktablefm::StoreLabour(Tworkdata &record) const
{
    // Starting from the record's own labour keeps whatever it holds that has no box on the page.
    TLaodongLiang labour = record.GetLaodongLiang();
    labour.labourQuantity = FloatOfText(edtLaodongliang->text());
    labour.unitsPerShift = FloatOfText(edtDanweilaodongsl->text());
    labour.shifts = FloatOfText(edtBanshu->text());
    // ReadCapacity may throw. Everything is gathered in the local copy until SetLaodongLiang, so
    // the record's labour is then still unchanged.
    const TCapacity capacity = ReadCapacity();
    labour.SetCapacityValues(capacity.quantity, capacity.days);
    labour.labourUnit = edtLaodongLdw->text();
    record.SetLaodongLiang(labour);
}

void Tworktablefm::btnGclToLdlClick()
{
    // The text is checked before it is converted, so a wrong entry gets its own message and both
    // labour boxes stay as they are.
    if (!IsNumberText(edtGclSetLdl->text().trimmed())) {
        notify::show(QStringLiteral("工程量请输入数字！"), Warning, notify::Icon::Warning);
        return;
    }
    const double quantity = FloatOfText(edtGclSetLdl->text());
    // Labour is the quantity times the days one unit takes: 200 units at 0.05 days each give 10. A
    // quantity or rate of zero or less is refused below.
    const double daysPerUnit = ReadCapacity().GetDaysPerUnit();
    if (quantity > 0.0 && daysPerUnit > 0.0) {
        const QString labour = FloatToStr(quantity * daysPerUnit);
        edtLaodongliangOfgcl->setText(labour);
        edtLaodongliang->setText(labour);
    } else {
        notify::showTopmost(NotPositive, QStringLiteral("提示"), notify::Icon::Information);
    }
}

void Tworktablefm::btnLdlToDurClick()
{
    const std::pair<QLineEdit *, QString> numbers[] = {{edtLaodongliang, QStringLiteral("劳动量请输入数字！")},
        {edtDanweilaodongsl, QStringLiteral("每班人数请输入数字！")}, {edtBanshu, QStringLiteral("班制请输入数字！")}};
    // The boxes are checked in order and the first that is no number ends the step, so the user
    // sees one message at a time.
    for (const auto &[edit, message] : numbers)
        if (!IsNumberText(edit->text().trimmed())) {
            notify::show(message, Warning, notify::Icon::Warning);
            return;
        }
    const double labour = FloatOfText(edtLaodongliang->text());
    // The crew is the people per shift times the shifts: 5 people in 2 shifts count as 10, and
    // labour of 40 then lasts 4 days. The test below also keeps a zero crew out of the division.
    const double crew = FloatOfText(edtDanweilaodongsl->text()) * FloatOfText(edtBanshu->text());
    if (crew > 0.0 && labour > 0.0) {
        const double duration = labour / crew;
        // The result is shown twice: in the dialog's duration controls, converted with its
        // calendar, and as a plain number on this page.
        ShowDuration(duration, Calendar());
        edtLaodongdur->setText(FloatToStr(duration));
    } else {
        notify::show(NotPositive, Warning, notify::Icon::Warning);
    }
}
