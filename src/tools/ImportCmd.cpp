/*
 * Inserts a whole network into a plan, or one new work into the middle of an existing work. A
 * double click picks the path by whether the press hit a work. Networks pass through two steps:
 * ReadNetwork fills a temporary document and a date from the dialog's choice, then InsertNetworkAt
 * puts a copy into the target in the way its view mode needs. The window's document and the plan
 * being changed are passed separately, because the plan may be a sub-plan, and both then need
 * updating.
 */
#include "tools/ImportCmd.h"

#include "network/Edge.h"
#include "network/NetworkEditServices.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "platform/Notify.h"
#include "tools/ToolDialogs.h"

#include <vector>

namespace {

// The order matters: event times are computed along the sorted network, and the redraw shows the
// result.
void Recalculate(Tpertgra &document)
{
    document.SortTopologically();
    document.ComputeEventTimes();
    document.Refresh();
}

} // namespace

TToolResult TimportCmd::OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode)
{
    if (!document)
        return TToolResult::Unchanged;
    switch (document->GetViewMode()) {
    case TViewMode::Gantt:
    case TViewMode::TimeScaledLogicNetwork:
    case TViewMode::LogicNetwork:
    case TViewMode::TimeScaledNetwork:
        return TSelectGanttCmd::OnMouseUp(document, state, point, mode);
    // The remaining views do not reach the base handler, so a release there selects nothing.
    default:
        return TToolResult::Unchanged;
    }
}

TToolResult TimportCmd::OnDblClick(Tpertgra *document, TPertDrawMode)
{
    TToolResult result = TToolResult::Unchanged;
    // The press's work must still be there (see TFenduanCmd::OnDblClick).
    if (document && IsGestureAlive(*document)) {
        TPertHeader facade(document);
        // The work comes from the press and the position from endPoint; the test above has to come
        // first because hitWork is dereferenced here.
        result = hitWork ? InsertWorkIntoWork(*hitWork, endPoint, facade) : PasteAtPoint(*document, endPoint, FromFile);
    }
    swallow = true;
    EndGesture();
    return result;
}

TToolResult TimportCmd::PasteAtPoint(Tpertgra &document, const TPosition2D &point, int source)
{
    // The single-code view has no document to insert into; the dialog is not shown.
    document.WaitForGeometryPass();
    Tpertgra *target = document.GetDocumentAtPoint(point);
    if (!target)
        return TToolResult::Unchanged;
    // Lives only for this call, so the insertion must take copies and keep no pointer into it.
    Tpertgra network;
    double date = 0.0;
    if (!ReadNetwork(document, point.x, source, date, network))
        return TToolResult::Unchanged;
    document.WaitForGeometryPass();
    Tedge *work = document.GetWorkAtPoint(point);
    return InsertNetworkAt(*target, work, date, point, document, network);
}

TToolResult TimportCmd::ImportSubPlan(Tpertgra &document, Tedge &work, Tpertgra *pointDocument)
{
    Tpertgra network;
    double date = 0.0;
    // An x of 0 makes the dialog propose the project start, as no pointer position is involved.
    if (!ReadNetwork(document, 0.0, FromFile, date, network))
        return TToolResult::Unchanged;
    // The sub-plan is created only after a successful read, so cancelling leaves no empty sub-plan
    // on the work.
    Tpertgra *plan = work.GetOrCreateSubplan(pointDocument ? *pointDocument : document);
    return InsertNetworkAt(*plan, nullptr, date, TPosition2D(0.0, 0.0), document, network);
}

bool TimportCmd::ReadNetwork(Tpertgra &document, double x, int source, double &date, Tpertgra &network)
{
    const TPrjCalendar &calendar = document.GetCalendar();
    TImportDialogRequest request;
    request.calendar = &calendar;
    request.source = source;
    double offset = 0.0;
    request.date = x > 0.0 ? TPertHeader(&document).XToDate(x, offset) : calendar.GetStartDate();
    const TImportDialogResult chosen = Dialogs().ChooseImportSource(request);
    if (chosen.answer != notify::Answer::Ok)
        return false;
    // Written as soon as the dialog is confirmed, even if reading then fails, so callers may use
    // the date only on true.
    date = chosen.date;
    // The user's choice decides here; the source passed in was only the dialog's proposal.
    if (chosen.source == FromClipboard) {
        const Tpertgra *clipboard = m_clipboard ? m_clipboard() : nullptr;
        if (!clipboard)
            return false;
        network.CopyFrom(*clipboard);
        return true;
    }
    const QString fileName = chosen.fileName.trimmed();
    // A name of nothing but spaces is empty after trimming and fails without a load attempt.
    return !fileName.isEmpty() && TPertHeader(&network).LoadFromFile(fileName, true);
}

TToolResult TimportCmd::InsertNetworkAt(Tpertgra &target, Tedge *work, double date, const TPosition2D &point,
    Tpertgra &windowDocument, const Tpertgra &network)
{
    switch (target.GetViewMode()) {
    case TViewMode::TimeScaledLogicNetwork:
    case TViewMode::LogicNetwork:
    case TViewMode::TimeScaledNetwork:
        if (work) {
            // Answering No leaves the work in place, but control still reaches the span update and
            // the Changed result below.
            if (ConfirmReplaceWork(*work))
                target.ReplaceWorkWithNetwork(work, network);
        } else {
            target.SetSelection(target.InsertNetwork(date, nullptr, point.y, network));
            Recalculate(target);
        }
        break;
    case TViewMode::Gantt:
        if (target.InsertNetworkInGantt(date, point, network, &windowDocument) == 1) {
            // Done only when the insertion reports success. If the target is a sub-plan, the
            // window's document is recalculated after it, so that it sees the sub-plan's new
            // times.
            Recalculate(target);
            if (&windowDocument != &target)
                Recalculate(windowDocument);
        }
        break;
    default:
        break;
    }
    // A sub-plan's work lasts as long as the sub-plan.
    target.SetParentWorkDuration(target.GetTotalDuration(false));
    return TToolResult::Changed;
}

bool TimportCmd::ConfirmReplaceWork(const Tedge &work)
{
    return notify::show(QStringLiteral("真的要替换“") + work.GetWorkName() + QStringLiteral("”吗?"),
               QStringLiteral("警告"), notify::Icon::Question, notify::Buttons::YesNo)
        == notify::Answer::Yes;
}

TToolResult TimportCmd::InsertWorkIntoWork(Tedge &work, const TPosition2D &point, TPertHeader &facade)
{
    // Tested before the dialog, so the user is not asked to fill in a work that could not be
    // inserted.
    if (!work.CanSplit())
        return TToolResult::Unchanged;
    Tpertgra *holder = facade.FindWorkDocument(&work);
    if (!holder)
        return TToolResult::Unchanged;
    TWorkDialogRequest request;
    request.mode = TWorkDialogMode::AddAtPoint;
    request.windowDocument = facade.GetDocument();
    request.document = holder;
    request.start = request.middle = request.end = point;
    Tedge *added = Dialogs().EditWorkProperties(request).addedWork;
    // The added work decides, not the dialog's answer; without one there is nothing to split at.
    if (!added)
        return TToolResult::Unchanged;
    // The result is not needed: the dialog's work is removed either way, but only after its record
    // has been used here.
    SplitAndInsert(work, *added, *holder);
    // The dialog's work only carried the new work's record.
    holder->DeleteWorks({added});
    holder->Refresh();
    if (facade.GetDocument() != holder)
        facade.Refresh();
    return TToolResult::Changed;
}

bool TimportCmd::SplitAndInsert(Tedge &work, const Tedge &added, Tpertgra &document)
{
    const double start = document.GetWorkStartDate(work);
    const double finish = document.GetWorkFinishDate(work);
    if (!added.GetWorkData())
        return false;
    const double cut = document.GetWorkStartDate(added);
    // Both ends are excluded, because a cut at the start or the finish would leave a piece of zero
    // length.
    if (cut <= start || cut >= finish) {
        notify::show(QStringLiteral("前段或后段的工作时间不能小于等于0！"), QStringLiteral("警告"), notify::Icon::Warning);
        return false;
    }
    // Days of the plan, the unit of durations, whatever rest days lie between.
    TPertgraEditServices edits;
    // The offset counts from the work's own start: a work starting on day 10 and an added one on
    // day 14 give a split after 4 days.
    if (!work.SplitAt(added.GetStartDay() - work.GetStartDay(), document, edits))
        return false;
    std::uint8_t flag = 0;
    // After the split the work is the front piece, so inserting behind it puts the new work
    // between the two.
    document.InsertWorkAfter(&work, *added.GetWorkData(), flag);
    return true;
}
