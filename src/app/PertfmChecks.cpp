// The popup's checks of the network and the move of the selected works to a date.

#include "app/PertfmPopup.h"

#include "app/Pertfm.h"
#include "dialogs/settings/FmDtpSet.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"
#include "network/WorkList.h"
#include "platform/Notify.h"

#include <QScrollBar>

#include <cmath>
#include <list>

namespace {

void ShowCheckDone(const QString &text, bool topmost = false)
{
    notify::Message message;
    message.text = text;
    message.caption = QStringLiteral("警告");
    message.icon = notify::Icon::Warning;
    message.topmost = topmost;
    notify::show(message);
}

notify::Answer AskRepair(const QString &text, notify::Buttons buttons, bool topmost = false)
{
    notify::Message message;
    message.text = text;
    message.caption = QStringLiteral("警告");
    message.icon = notify::Icon::Question;
    message.buttons = buttons;
    message.topmost = topmost;
    return notify::show(message);
}

// y of the work's row line in world pixels, truncated.
int RowLineY(const Tpertgra &document, const Tedge &work)
{
    // Row 3 with a row height of 40 and a top origin of 100 gives 220.
    return int(std::trunc(work.GetRow() * document.GetRowHeight() + document.GetTopOrigin()));
}

} // namespace

void TPertfmPopup::ScrollTo(double x, double y, bool centreX)
{
    const QWidget *box = m_window.GetScrollBox();
    // Half the box's height is taken off so that y lands in the middle: 900 in a box 600 high sets
    // the bar to 600. Near the page's edges QScrollBar clamps the value to its range, so the point
    // may end up off centre.
    m_window.GetVerticalScrollBar()->setValue(int(std::trunc(y)) - box->height() / 2);
    m_window.GetHorizontalScrollBar()->setValue(int(std::trunc(x)) - (centreX ? box->width() / 2 : 0));
}

// Serves both terminal checks. The flag picks the collecting call, the texts, the node shown and
// the merge, so the two checks can't drift apart.
void TPertfmPopup::CheckTerminalNodes(bool starts)
{
    if (!m_window.GetDocument() || Document().IsEmpty())
        return;
    const std::vector<Tvertex *> nodes = starts ? Document().CollectStartVertices() : Document().CollectEndVertices();
    const int count = int(nodes.size());
    // With fewer than two nodes there is nothing to merge, and nodes.back() and nodes.front()
    // below need a list that isn't empty.
    if (count < 2) {
        ShowCheckDone(starts ? QStringLiteral("检查已完成，该网络图为单起点!") : QStringLiteral("检查已完成，该网络图为单终点!"));
        return;
    }
    // The start check shows the last start node, the end check the first end node.
    const TPosition2D at = (starts ? nodes.back() : nodes.front())->GetPosition();
    // Scrolled before the question, so that the user sees the node in doubt while answering.
    ScrollTo(at.x, at.y, true);
    const QString question = starts
        ? QStringLiteral("该网络图有%1个起点,是否合为单起点？").arg(count)
        : QStringLiteral("该网络图有%1个终点,是否合为单终点？").arg(count);
    if (AskRepair(question, notify::Buttons::YesNo) != notify::Answer::Yes)
        return;
    if (starts)
        Document().MergeStartVertices();
    else
        Document().MergeEndVertices();
    m_window.RecalculateAndRefresh();
}

void TPertfmPopup::chkStartpopmClick()
{
    CheckTerminalNodes(true);
}

void TPertfmPopup::chkEndpopmClick()
{
    CheckTerminalNodes(false);
}

// Repairs overlaps one at a time: each round looks for an overlap afresh, shows it and asks. The
// loop ends when none is found, when the user declines or when a repair moves nothing.
void TPertfmPopup::chkWorklinepopmClick()
{
    if (!m_window.GetDocument())
        return;
    Tpertgra &document = Document();
    for (;;) {
        // Waited for in each round, because the recalculation at the end of the previous round may
        // have started the geometry anew.
        document.WaitForGeometryPass();
        Tedge *work = document.FindOverlappingWork();
        if (!work) {
            ShowCheckDone(QStringLiteral("检查已完成，工作线无重叠!"), true);
            return;
        }
        const int y = RowLineY(document, *work);
        // Middle of the work's two end nodes: x of 200 and 500 centre the view on 350.
        const int x = int(std::trunc((work->GetStartVertex()->GetPosition().x + work->GetEndVertex()->GetPosition().x) / 2.0));
        ScrollTo(x, y, true);
        if (AskRepair(QStringLiteral("工作线有重叠，是否修复！"), notify::Buttons::YesNo, true) != notify::Answer::Yes)
            return;
        // A repair that moves nothing would find the same overlap again.
        const bool moved = document.DragWorkToRow(work, y + document.GetRowHeight() * 2.0 / 3.0);
        // Runs before the next search, which must see the new layout, and also when the work did
        // not move.
        m_window.RecalculateAndRefresh();
        if (!moved)
            return;
    }
}

// Walks the redundant works found at the start. No goes on to the next one, while Yes and Cancel
// both end the run; the list is gathered once, so after a deletion its pointers are not used
// again.
void TPertfmPopup::chkLogpopmClick()
{
    if (!m_window.GetDocument())
        return;
    Tpertgra &document = Document();
    document.WaitForGeometryPass();
    const std::vector<Tedge *> works = document.FindRedundantDummyWorks();
    if (works.empty()) {
        ShowCheckDone(QStringLiteral("检查已完成，无多余逻辑关系!"));
        return;
    }
    for (Tedge *work : works) {
        ScrollTo(work->GetStartVertex()->GetPosition().x, RowLineY(document, *work), false);
        // The selection marks the work in question on screen; whatever the user had selected
        // before is lost.
        document.ClearSelection();
        document.AddToSelection(work);
        document.Refresh();
        m_window.Refresh();
        const notify::Answer answer = AskRepair(QStringLiteral("有多余逻辑关系，是否修复！"), notify::Buttons::YesNoCancel);
        // Cleared before the answer is acted on, so that the selection no longer holds the work
        // when it is deleted.
        document.ClearSelection();
        if (answer == notify::Answer::No)
            continue;
        // One run repairs at most one relation.
        if (answer == notify::Answer::Yes)
            document.DeleteWork(work);
        document.Refresh();
        m_window.Refresh();
        Repaint();
        return;
    }
}

// Narrows the selection to works that can move together, refuses if links lead out of that set,
// asks for a date and moves the works so that the earliest starts there. If they belong to a
// sub-plan, the owning work must accept the new span or the move is taken back.
void TPertfmPopup::popMoveNodetimeClick()
{
    if (!m_window.GetDocument())
        return;
    Tpertgra &document = Document();
    document.WaitForGeometryPass();
    std::vector<Tedge *> selected;
    document.GetSelectedWorksList(selected);
    if (selected.empty()) {
        notify::show(QStringLiteral("没有发现选择的工作！"), QStringLiteral("提示"), notify::Icon::Warning);
        return;
    }
    std::list<Tedge *> sameContainer;
    SelectWorksOfSameContainer(std::list<Tedge *>(selected.begin(), selected.end()), sameContainer);
    std::list<Tedge *> sameOwner;
    // A null owner means the works lie in the document itself; otherwise it is the work whose
    // sub-plan holds them. The link check that follows looks at the narrowed set, not at the whole
    // selection.
    Tedge *owner = SelectWorksOfSameOwner(sameContainer, sameOwner);
    const std::vector<Tedge *> works(sameOwner.begin(), sameOwner.end());
    if (!document.IsWorkSetClosed(works)) {
        notify::show(QStringLiteral("选择的工作与其它工作有链接，不能平移！"), QStringLiteral("提示"), notify::Icon::Warning);
        return;
    }
    // The works of a sub-plan count their days from its own calendar.
    Tpertgra *target = owner ? owner->GetSubplan() : &document;
    if (!target)
        return;
    std::vector<Tvertex *> nodes;
    CollectWorkVertices(works, nodes);
    // Read before the move: it sets the dialog's first date and later gives the size of the shift
    // to undo.
    const double earliest = Tpertgra::GetEarliestStartTime(nodes);
    const TPrjCalendar calendar = target->GetCalendar();
    TfmDtpSet dialog(&m_window, std::uint16_t(calendar.GetHoursPerDay()), calendar.GetTimeUnit(),
        calendar.DayOffsetToDate(earliest));
    const notify::Answer answer = notify::runModal(QStringLiteral("TfmDtpSet"),
        [&dialog] { return dialog.exec() == QDialog::Accepted ? notify::Answer::Ok : notify::Answer::Cancel; });
    if (answer != notify::Answer::Ok)
        return;
    // The chosen date becomes a day offset of the same calendar that turned the earliest start
    // into a date, so both numbers can be subtracted.
    const double day = target->GetCalendar().DateToDayOffset(dialog.GetDateTime());
    target->MoveWorkSetToDate(works, day);
    if (owner) {
        target->RebaseStart();
        // The undo reads the start again because the rebase may have renumbered the days. Moving
        // from day 10 to 14 is a shift of 4; if the works start at day 6 after the rebase, they go
        // back to 6 - 4 = 2.
        if (!target->UpdateParentWork()) {
            // The owner refuses the new span: the works go back by the same shift,
            // which puts every date of the sub-plan back, and the owner takes it again.
            target->MoveWorkSetToDate(works, Tpertgra::GetEarliestStartTime(nodes) - (day - earliest));
            target->UpdateParentWork();
        }
    }
    // The event times are computed for the window's document even when a sub-plan was moved, and
    // also after a refused move, before the drawing is refreshed from them.
    document.ComputeEventTimes();
    document.Refresh();
    m_window.Refresh();
    Repaint();
}
