// The work-properties dialog's records: filling the form from a work or a budget
// item, the work record built from every page, and the OK path in its three modes.

#include "dialogs/work/Worktablefm.h"

#include "dialogs/IntegerText.h"
#include "dialogs/NumberRange.h"
#include "dialogs/work/PertWordbook.h"
#include "dialogs/work/WordbookAutoSch.h"
#include "dialogs/work/WorktablefmCtr.h"
#include "foundation/LcNumbers.h"
#include "foundation/LcTime.h"
#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/LcDateTimeEdit.h"
#include "model/PrjCalendar.h"
#include "model/UnitWords.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/NetworkEditServices.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"
#include "platform/FloatText.h"
#include "platform/Notify.h"
#include "platform/PlatformError.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString Milestone = QStringLiteral("里程碑");

// The start rule: a start on the beginning of a rest moves past it.
constexpr int StartRule = 1;

void CheckButton(QButtonGroup *group, int index)
{
    // An index without a button gives null, and the group then keeps its present choice.
    if (QAbstractButton *button = group->button(index))
        button->setChecked(true);
}

} // namespace

void Tworktablefm::LoadWork(const Tedge *work)
{
    // Without a work or its data the form keeps what it shows, as when a work is being added.
    if (!work || !work->GetWorkData())
        return;
    const Tworkdata &record = *work->GetWorkData();
    // The name box may not exist; the label below shows the name in either case.
    if (m_controller->nameBox)
        m_controller->nameBox->SetHostText(record.GetName());
    lblWorkname->setText(record.GetName());
    dtpDelivery->SetDateTime(record.Extras().deliveryDate);
    const QString quantity = FormatNumber(record.GetQuantity(), 20, 2, false);
    gcledit->setText(quantity);
    LoadLabour(record);
    gcldwcob->setEditText(record.GetQuantityUnit());
    m_controller->ApplyWorkKind(*this, record);
    CheckButton(placemodeButtons, record.GetPlaceMode());
    CheckButton(nameptrButtons, record.GetNamePosition());
    LoadWorkSettings(record);
    ShowFinishRatio(record);
    LoadCustomInfo(record);
    LoadResources(record);
    // The styles have no controls of their own on the form. They are kept in the controller, where
    // the style dialogs edit them and StoreWorkSettings picks them up, so the work's own styles do
    // not change before OK.
    m_controller->ganttStyle = record.Extras().ganttStyle;
    m_controller->slopeLineStyle = record.Extras().slopeLineStyle;
    m_controller->customSlopeLine = record.Extras().customSlopeLine;
}

void Tworktablefm::FillFromBudgetItem(const Tworkdata &budgetItem)
{
    // A budget item supplies the name, delivery date, quantity, unit and resources; the other
    // pages keep their contents.
    if (m_controller->nameBox)
        m_controller->nameBox->SetHostText(budgetItem.GetName());
    dtpDelivery->SetDateTime(budgetItem.Extras().deliveryDate);
    gcledit->setText(FloatToStr(budgetItem.GetQuantity()));
    gcldwcob->setEditText(budgetItem.GetQuantityUnit());
    const std::unique_ptr<Tworkdata> copy = budgetItem.Clone();
    LoadResources(*copy);
}

void Tworktablefm::ReadWorkData(Tworkdata &record, const TPrjCalendar &calendar)
{
    // The pages are read into the record one after another, and an unreadable duration, capacity
    // or actual duration throws partway. Callers therefore pass a local record and apply it only
    // after this method returns.
    record.SetName(m_controller->nameBox ? m_controller->nameBox->text() : QString());
    const std::optional<double> duration = WorkdurOfControls(calendar);
    if (!duration)
        throw PlatformError(QStringLiteral("'%1' is not a valid integer value").arg(edtWorkdur->text()));
    record.SetDuration(*duration);
    // The start is needed in two forms: the date and time shown in the dialog, and the project day
    // the calendar makes of it, which is what the record stores.
    const double startClock = ReadStart(calendar);
    const double startDay = calendar.DateToProjectDay(startClock);
    // Only a work that already had no rest days keeps the offset of its start within the day.
    if (record.noRestDays)
        record.EditExtras().startOffset = startClock - calendar.ProjectDayToDate(startDay, StartRule);
    record.SetStart(startDay);
    record.EditExtras().deliveryDate = dtpDelivery->DateTime();
    record.SetQuantity(FloatOfText(gcledit->text()));
    record.SetQuantityUnit(gcldwcob->currentText());
    record.SetKindText(KindText());
    StoreLabourAndResources(record);
    // The button ids are the stored values themselves, matching the way CheckButton selects them
    // on loading.
    record.SetPlaceMode(placemodeButtons->checkedId());
    record.SetNamePosition(nameptrButtons->checkedId());
    // The box holds a percentage and the record a fraction: 25 becomes 0.25, and the unset -1
    // becomes -0.01.
    record.SetFinishRatio(FloatOfText(edtfinishbili->text()) / 100.0);
    StoreCustomInfo(record);
    StoreWorkSettings(record);
    ReadActualData(record, calendar);
}

void Tworktablefm::StoreLabourAndResources(Tworkdata &record)
{
    StoreLabour(record);
    // The resources the dialog holds (the work's own, or a budget item's); new ones enter the library.
    if (m_controller->facade)
        m_controller->facade->AssignWorkResources(record, m_resList);
    else
        record.SetResList(m_resList);
}

void Tworktablefm::ReadActualData(Tworkdata &record, const TPrjCalendar &calendar)
{
    TLineEditText days(edtActualDur);
    const std::optional<double> actual = ReadDurationControls(&days, *dtpActualTime, calendar);
    if (!actual)
        throw PlatformError(QStringLiteral("'%1' is not a valid integer value").arg(edtActualDur->text()));
    record.SetActualDuration(*actual);
    // The actual start is stored as a project day of the calendar passed in, so it counts in the
    // same terms as the planned start.
    record.SetActualStart(calendar.DateToProjectDay(dtpActualStart->DateTime()));
}

std::vector<TNumberRange> Tworktablefm::NumberRanges() const
{
    // Quantities and rates are never negative; a ratio of -1 % is the unset one. The
    // durations have checks of their own.
    constexpr double Large = 1e15;
    return {{gcledit, 0, Large}, {edtCapacityCount, 0, Large}, {edtGclSetLdl, 0, Large},
        {edtLaodongliangOfgcl, 0, Large}, {edtLaodongliang, 0, Large}, {edtDanweilaodongsl, 0, Large},
        {edtBanshu, 0, 24}, {resInput.edtResSL, 0, Large}, {edtfinishbili, -1, 100}, {edtShengyuTime, -1, Large},
        {edtCustomNameWidth, 0, 2000}, {edtGanttRowHeight, 1, 500}};
}

bool Tworktablefm::ValidateAndApply()
{
    if (edtWorkdur->text().isEmpty()) {
        notify::show(QStringLiteral("持续时间不能为空！"), QStringLiteral("警告"), notify::Icon::Warning);
        edtWorkdur->setFocus();
        return false;
    }
    // Blank quantity and ratio boxes count as 0. They are filled in before the ranges are checked,
    // so the check and the later conversions see numbers.
    if (gcledit->text().trimmed().isEmpty())
        gcledit->setText(QStringLiteral("0"));
    if (edtfinishbili->text().trimmed().isEmpty())
        edtfinishbili->setText(QStringLiteral("0"));
    const std::vector<TNumberRange> ranges = NumberRanges();
    // The first box outside its range gets the message and the focus, and the dialog stops here,
    // before anything in the document has changed.
    if (const TNumberRange *broken = FirstBrokenRange(ranges)) {
        notify::show(broken->Message(), QStringLiteral("警告"), notify::Icon::Warning);
        FocusNumberBox(broken->box);
        return false;
    }
    Tedge *target = nullptr;
    switch (m_modeLetter) {
    case TWorktablefmCtr::AddLetter:
        // The new work is also left in the controller, where the code that opened the dialog can
        // find it after closing.
        target = m_controller->addedWork = AddWork();
        break;
    case TWorktablefmCtr::AddChildLetter:
        // The ratio the dialog shows belongs to the new child work, as in the add path.
        target = AddChildWork(m_work);
        break;
    case TWorktablefmCtr::EditLetter:
        EditWork();
        target = m_work;
        break;
    default:
        break;
    }
    // There is no target when an addition gave no work or the mode is none of the three; the
    // progress is then not set.
    if (target)
        m_document->SetProgressFrom(target, FloatOfText(edtfinishbili->text()) / 100.0);
    m_document->SetModified(true);
    try {
        AddNameToWordbook(true);
    } catch (...) {
        // The dictionary is a convenience: the work is in place whatever it says.
    }
    return true;
}

Tedge *Tworktablefm::AddWork()
{
    Tworkdata record;
    ReadWorkData(record, Calendar());
    // CanAddMilestone shows its own message, so a refusal just returns null, before the document
    // has been touched.
    if (record.GetKindText() == Milestone && !m_controller->CanAddMilestone(*this))
        return nullptr;
    std::uint8_t outFlag = 0;
    Tedge *added = m_controller->AddWorkByMode(record, m_startNode, m_endNode, outFlag);
    // The start is rebased even when the flag holds back the refresh, and before any refresh, so
    // the views are brought up to date with the final start.
    m_document->RebaseStart();
    if (outFlag == 0) {
        m_document->Refresh();
        // The dialog's document and the facade's may be two different ones, and then both need
        // refreshing; the comparison avoids doing the same one twice.
        if (m_controller->facadeDocument && m_controller->facadeDocument != m_document)
            m_controller->facadeDocument->Refresh();
    }
    return added;
}

Tedge *Tworktablefm::AddChildWork(Tedge *work)
{
    if (!work)
        return nullptr;
    // The subplan has to exist before the form is read, because the child's start and duration are
    // converted with the subplan's calendar and not the dialog's.
    Tpertgra *subplan = work->GetOrCreateSubplan(*m_document);
    Tworkdata record;
    ReadWorkData(record, subplan->GetCalendar());
    TPertgraEditServices edits;
    return work->AddWorkToSubplan(record, *m_document, edits);
}

void Tworktablefm::EditWork()
{
    if (!m_work || !m_document || !m_work->GetWorkData())
        return;
    // A work may become a milestone only if its end node exists and has exactly one incoming work.
    // With a second work arriving there the edit is refused and nothing is applied.
    if (KindText() == Milestone && (!m_work->GetEndVertex() || m_work->GetEndVertex()->GetInDegree() != 1)) {
        notify::show(QStringLiteral("里程碑的后节点需悬空！"), QStringLiteral("警告"), notify::Icon::Warning);
        return;
    }
    // One calendar is held for the whole edit, so the record and the start passed beside it are
    // converted alike.
    const TPrjCalendar calendar = Calendar();
    Tworkdata record;
    // The work's present data is copied first, so that values without a control survive the edit
    // and ReadWorkData can see whether the work already had no rest days.
    record.CopyFrom(*m_work->GetWorkData());
    ReadWorkData(record, calendar);
    // For a work with a subplan a changed duration brings up this notice only; the edit still goes
    // on to ApplyEditedData with the other changes.
    if (m_work->GetSubplan() && CompareDateTimeAtLevel(m_work->GetDuration(), record.GetDuration(), 5) != 0)
        notify::show(QStringLiteral("该工作包含子工作，需修改子工作才能改变持续时间！"), QStringLiteral("提示"),
            notify::Icon::Warning);
    // The start goes in twice: as a project day inside the record, and here as the date and time
    // read from the dialog.
    m_work->ApplyEditedData(record, ReadStart(calendar), record.GetDuration(), *m_document);
    if (m_controller->facadeDocument)
        m_controller->facadeDocument->Refresh();
}
