/*
 * Runs the modal dialogs and commands that change the selected works of a project window. A
 * command checks the window and its document, fetches the selection (warning when it is empty),
 * lets the user edit values taken from the first work and, once confirmed, writes them to the
 * selected works. Cancelling leaves before the command writes to the other works or redraws. Style
 * and expansion changes end in a refresh and repaint, while a new row height needs a full
 * recalculation and a snapshot.
 */
#include "app/PertfmCtr.h"

#include "app/Pertfm.h"
#include "dialogs/settings/FmGanttRow.h"
#include "dialogs/settings/FmGanttStyleSet.h"
#include "dialogs/settings/Pertsetfm.h"
#include "gantt/GanttEdgeRow.h"
#include "model/GanttgraStyle.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/NetworkEditServices.h"
#include "network/Pertgra.h"
#include "platform/Notify.h"

#include <QCheckBox>

namespace {

// Closing the dialog counts as Cancel, like any result other than Accepted, so callers need to
// test only for Ok.
notify::Answer ExecDialog(QDialog &dialog)
{
    return dialog.exec() == QDialog::Accepted ? notify::Answer::Ok : notify::Answer::Cancel;
}

} // namespace

bool TpertfmCtr::OpenSettingsDialog(Tpertfm *window, QChar page) const
{
    if (!window || !window->GetDocument())
        return false;
    // The dialog is built inside the callback, so it lives no longer than the modal run.
    const auto show = [&] {
        Tpertsetfm dialog(nullptr, page, window->GetDocument());
        return ExecDialog(dialog);
    };
    if (notify::runModal(QStringLiteral("Tpertsetfm:") + page, show) != notify::Answer::Ok)
        return false;
    window->GetDocument()->Refresh();
    window->Refresh();
    window->RepaintPaintBox();
    return true;
}

// Returns the empty list after warning; callers must stop on it before they use front().
std::vector<Tedge *> TpertfmCtr::SelectedWorksOrWarn(Tpertfm &window)
{
    std::vector<Tedge *> works = window.GetDocument()->GetSelectedWorks();
    if (works.empty())
        notify::show(QStringLiteral("没有发现选择的工作！"), QStringLiteral("提示"), notify::Icon::Warning);
    return works;
}

void TpertfmCtr::RefreshAndRepaint(Tpertfm &window)
{
    window.GetDocument()->Refresh();
    window.Refresh();
    window.RepaintPaintBox();
}

void TpertfmCtr::SetSelectedExpanded(Tpertfm *window, std::int32_t flag) const
{
    if (!window || !window->GetDocument())
        return;
    const std::vector<Tedge *> works = SelectedWorksOrWarn(*window);
    if (works.empty())
        return;
    TPertgraEditServices edits;
    // Further selected works are ignored; the first alone carries the flag into its sub-plan.
    works.front()->SetExpanded(flag, edits);
    RefreshAndRepaint(*window);
}

void TpertfmCtr::EditSelectedWorksStyle(Tpertfm *window) const
{
    if (!window || !window->GetDocument())
        return;
    Tpertgra &document = *window->GetDocument();
    const std::vector<Tedge *> works = SelectedWorksOrWarn(*window);
    if (works.empty())
        return;
    const Tedge &first = *works.front();
    const TViewMode viewMode = document.GetViewMode();
    if (viewMode == TViewMode::Gantt) {
        // The row gives the outline level for the bar style; a work without a row is treated as
        // level 0.
        const TGanttEdgeRow *row = window->GetHeader()->FindRowOfWork(&first);
        TGanttgraStyle style;
        first.GetGanttBarStyle(document.GetGanttSet(), row ? row->level : 0, style);
        std::vector<TGanttShowData> columns = document.GetGantt().columns;
        document.AddResourceUsageColumns(columns);
        bool ownStyle = true;
        const auto show = [&] {
            TfmGanttStyleSet dialog(nullptr, &style, columns, viewMode);
            dialog.chkCusganttstyle->setChecked(true);
            dialog.chkCusganttstyle->show();
            const notify::Answer answer = ExecDialog(dialog);
            // Read here because the dialog is gone once the callback returns.
            ownStyle = dialog.chkCusganttstyle->isChecked();
            return answer;
        };
        if (notify::runModal(QStringLiteral("TfmGanttStyleSet"), show) != notify::Answer::Ok)
            return;
        // The edited style goes to each selected work that has a record, together with the choice
        // whether it applies as the work's own.
        for (Tedge *work : works)
            if (Tworkdata *record = work->GetWorkData())
                record->SetGanttStyle(ownStyle, style);
    } else if (IsNetworkView(viewMode)) {
        TPertWorkStyle style;
        // Without a record the dialog starts from a default style.
        if (const Tworkdata *record = first.GetWorkData())
            record->GetWorkStyle(style);
        const auto show = [&] {
            TfmGanttStyleSet dialog(nullptr, &style, viewMode);
            return ExecDialog(dialog);
        };
        if (notify::runModal(QStringLiteral("TfmGanttStyleSet"), show) != notify::Answer::Ok)
            return;
        for (Tedge *work : works)
            if (Tworkdata *record = work->GetWorkData())
                record->SetWorkStyle(style);
    } else {
        // The other views draw no work style of their own.
        return;
    }
    RefreshAndRepaint(*window);
}

void TpertfmCtr::SetSelectedRowHeight(Tpertfm *window) const
{
    if (!window || !window->GetDocument())
        return;
    const std::vector<Tedge *> works = SelectedWorksOrWarn(*window);
    if (works.empty())
        return;
    // The row height dialog writes the height into the first work's record.
    Tpertgra &document = *window->GetDocument();
    document.WaitForGeometryPass();
    const auto show = [&] {
        TfmGanttRow dialog(nullptr, works.front(), &document);
        return ExecDialog(dialog);
    };
    if (notify::runModal(QStringLiteral("TfmGanttRow"), show) != notify::Answer::Ok)
        return;
    // Read back from the first work, where the dialog left it, and then given to the whole
    // selection.
    const double height = works.front()->GetGanttRowHeight();
    for (Tedge *work : works)
        work->SetGanttRowHeight(height);
    window->RecalculateAndRefresh();
    window->PushSnapshot();
}
