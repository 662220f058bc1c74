// The main window controller's view commands: time scale, chart height, ruler
// step, outline moves, resource dialogs and the web information panes.

#include "app/PertMainfmCtr.h"

#include "app/PertMain.h"
#include "app/Pertfm.h"
#include "dialogs/resource/Resyongliangfm.h"
#include "dialogs/resource/WorkReseditfm.h"
#include "foundation/ProgramFolders.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "platform/Http.h"
#include "platform/Notify.h"
#include "tools/GanttCmd.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <algorithm>

namespace {

// Changes how the active project is shown and fills the two web panes. Time-scale and chart-height
// commands run pending events midway, during which the window may close or a button may be pressed
// again: QPointers with repeated document checks cover the first, the two busy flags the second.
// Outline moves and resource assignment change the works and then go through
// RecalculateActiveWindow(). Each pane's page is downloaded on its own thread and comes back to
// the window thread as a queued call.
void processPendingMessages()
{
    QCoreApplication::processEvents();
}

// A pane whose page cannot be shown takes no room.
void collapsePane(QTextBrowser *pane, bool top)
{
    if (top)
        pane->setFixedHeight(0);
    else
        pane->setFixedWidth(0);
}

} // namespace

QString TPertMainfmCtr::TopPaneAddress()
{
    return QStringLiteral("https://www.lcskd.cn/skdinfo/top.htm");
}

QString TPertMainfmCtr::RightPaneAddress()
{
    return QStringLiteral("https://www.lcskd.cn/skdinfo/right.htm");
}

void TPertMainfmCtr::SetWebPaneAddresses(const QString &top, const QString &right)
{
    m_topPaneAddress = top;
    m_rightPaneAddress = right;
}

void TPertMainfmCtr::WaitForWebPanes()
{
    for (TWebPaneLoad &load : m_webLoads) {
        // A finished thread stays joinable until it is joined, so this also clears up after
        // completed loads. It waits for the download only; showing the page is queued and needs
        // the event loop.
        if (load.worker.joinable())
            load.worker.join();
    }
}

int TPertMainfmCtr::GetWebPaneLoadCount() const
{
    // Counts threads not yet joined, including those that have finished, so the result can stay
    // above zero after the pages arrived.
    return int(std::count_if(
        m_webLoads.begin(), m_webLoads.end(), [](const TWebPaneLoad &load) { return load.worker.joinable(); }));
}

void TPertMainfmCtr::LoadWebPanes(QTextBrowser *topPane, QTextBrowser *rightPane)
{
    if (brandingFileExists()) {
        if (topPane)
            collapsePane(topPane, true);
        if (rightPane)
            collapsePane(rightPane, false);
        return;
    }
    const auto load = [](TWebPaneLoad &slot, QTextBrowser *pane, const QString &address, bool top) {
        // A page still on its way is not asked for a second time.
        if (!pane || slot.running)
            return;
        // The previous thread is done but still has to be joined: assigning over a joinable
        // std::thread ends the program.
        if (slot.worker.joinable())
            slot.worker.join();
        pane->setVisible(true);
        if (top) {
            // Shifts the pane 15 pixels past its parent's top edge, where they are cut off; the
            // right pane does the same at the left edge.
            pane->move(0, -15);
        } else {
            pane->move(-15, 0);
            pane->resize(800, pane->height());
        }
        // The page is fetched off the window thread and shown on it; a pane that
        // went away meanwhile is left alone.
        QPointer<QTextBrowser> target(pane);
        // Set before the thread starts. Set afterwards, it could overwrite the false of a thread
        // that finished quickly, and the pane would never load again.
        slot.running = true;
        // The flag is captured by reference, which holds because the slot is a member and the
        // thread is joined before the controller goes. Everything else is copied.
        slot.worker = std::thread([&running = slot.running, target, address, top] {
            QTemporaryDir folder;
            const QString file = folder.filePath(QStringLiteral("page.htm"));
            QByteArray page;
            bool loaded = false;
            // An invalid temporary folder or a failed download leaves `loaded` false, which
            // collapses the pane.
            if (folder.isValid() && http::downloadToFile(address, file, MaxWebPageBytes) == http::Result::Ok) {
                QFile in(file);
                if (in.open(QIODevice::ReadOnly)) {
                    page = in.readAll();
                    loaded = true;
                }
            }
            // Widgets may be touched only on the window thread. The application object is the
            // context, and the pane is checked when the call runs, since it may be deleted while
            // the call is queued.
            QMetaObject::invokeMethod(
                qApp,
                [target, page, loaded, top] {
                    if (!target)
                        return;
                    if (loaded)
                        target->setHtml(QString::fromUtf8(page));
                    else
                        collapsePane(target, top);
                },
                Qt::QueuedConnection);
            // The last step of the thread, so a later load that sees false joins it with
            // practically no wait.
            running = false;
        });
    };
    load(m_webLoads[0], topPane, m_topPaneAddress, true);
    load(m_webLoads[1], rightPane, m_rightPaneAddress, false);
}

void TPertMainfmCtr::Output(int kind)
{
    if (kind == 9)
        Print();
    else if (kind == 7)
        ExportPicture();
}

void TPertMainfmCtr::StretchTimeScale(QWidget *sender, Qt::KeyboardModifiers shift, int x, int y)
{
    ScaleTimeAxis(sender, shift, x, y, true);
}

void TPertMainfmCtr::CompressTimeScale(QWidget *sender, Qt::KeyboardModifiers shift, int x, int y)
{
    ScaleTimeAxis(sender, shift, x, y, false);
}

void TPertMainfmCtr::ScaleTimeAxis(QWidget *sender, Qt::KeyboardModifiers shift, int x, int y, bool stretch)
{
    // A release off the button does nothing. The edges count as inside: on a button 24 pixels
    // wide, x from 0 to 24 is accepted and 25 is not.
    if (!sender || x < 0 || x > sender->width() || y < 0 || y > sender->height())
        return;
    QPointer<Tpertfm> window(GetActiveProjectWindow());
    Tpertgra *document = window ? window->GetDocument() : nullptr;
    // The event processing below can deliver another click on these buttons; the flag keeps it
    // from starting a second scaling inside the first.
    if (!document || m_horizontalScaleBusy)
        return;
    m_horizontalScaleBusy = true;
    document->SetModified(true);
    // Shift makes the step fifteen times as large.
    const double amount = shift.testFlag(Qt::ShiftModifier) ? 300.0 : 20.0;
    if (stretch)
        document->ZoomIn(-1.0, -1.0, amount);
    else
        document->ZoomOut(-1.0, -1.0, amount);
    if (!stretch)
        processPendingMessages();
    // The window may have closed while messages were processed.
    if (window && window->GetDocument() == document) {
        // The nodes' shifts apart are measured on the scaled axis, in the Gantt chart
        // too: placed again here, they are what any later refresh (an undo step's)
        // places.
        const TViewMode mode = document->GetViewMode();
        if (mode == TViewMode::Gantt || IsNetworkView(mode) || mode == TViewMode::SlopeChart)
            TPertHeader(document).Relayout();
        processPendingMessages();
    }
    // Checked once more, because the second round of events may also have closed the window.
    if (window && window->GetDocument()) {
        window->Refresh();
        window->RepaintPaintBox();
    }
    m_horizontalScaleBusy = false;
}

void TPertMainfmCtr::GrowChartHeight(Qt::KeyboardModifiers shift)
{
    StepChartHeight(shift, true);
}

void TPertMainfmCtr::ShrinkChartHeight(Qt::KeyboardModifiers shift)
{
    // The active window is looked up only after these events, so the step goes to whichever window
    // is active by then.
    processPendingMessages();
    StepChartHeight(shift, false);
}

void TPertMainfmCtr::StepChartHeight(Qt::KeyboardModifiers shift, bool grow)
{
    // The QPointer turns null when the window is deleted, which is what the checks after each
    // round of events rely on.
    QPointer<Tpertfm> window(GetActiveProjectWindow());
    if (!window || !window->GetDocument() || m_verticalScaleBusy)
        return;
    // Raised before the first round of events, so that a click delivered there returns at the
    // check above.
    m_verticalScaleBusy = true;
    processPendingMessages();
    const double step = shift.testFlag(Qt::ShiftModifier) ? 5.0 : 1.0;
    if (window && window->GetDocument()) {
        if (grow)
            window->GetHeader()->IncreaseChartHeight(step);
        else
            window->GetHeader()->DecreaseChartHeight(step);
        processPendingMessages();
    }
    if (window && window->GetDocument()) {
        window->Refresh();
        window->RepaintPaintBox();
    }
    m_verticalScaleBusy = false;
}

bool TPertMainfmCtr::RulerStepOfIndex(int index, int &step)
{
    // Index 0 gives -1, 1 to 5 give themselves, 6 gives 10 and 7 gives 15. Index 8 is the title
    // entry and leaves `step` untouched.
    switch (index) {
    case 0: step = -1; return true;
    case 1:
    case 2:
    case 3:
    case 4:
    case 5: step = index; return true;
    case 6: step = 10; return true;
    case 7: step = 15; return true;
    case 8: return false;
    // Also taken for -1, the index of a combo with nothing selected.
    default: step = 1; return true;
    }
}

void TPertMainfmCtr::SetRulerStep(QComboBox *combo)
{
    if (!combo)
        return;
    int step = 1;
    if (!RulerStepOfIndex(combo->currentIndex(), step))
        return;
    Tpertfm *window = GetActiveProjectWindow();
    Tpertgra *document = window ? window->GetDocument() : nullptr;
    if (!document)
        return;
    TPertHeader(document).ZoomTimeScale(-1.0, -1.0, step);
    const TViewMode mode = document->GetViewMode();
    // The Gantt chart and the single-code network skip this layout; the recalculation at the end
    // still covers them.
    if (mode != TViewMode::Gantt && mode != TViewMode::SingleCodeNetwork)
        document->Relayout();
    // The resource Gantt chart needs its rows rebuilt for the new scale, and annotations and
    // pictures are repositioned only once those rows exist.
    if (document->IsResourceGanttMode()) {
        document->ResetDisplacements();
        document->BuildResourceGanttRows();
        document->RepositionAnnotations();
        document->RepositionPictures();
    }
    window->RecalculateAndRefresh();
}

void TPertMainfmCtr::RecalculateActiveWindow()
{
    if (Tpertfm *window = GetActiveProjectWindow(); window && window->GetDocument())
        window->RecalculateAndRefresh();
}

void TPertMainfmCtr::MoveWorkUp()
{
    // A move that returns false skips the recalculation; the other three outline commands follow
    // the same pattern.
    if (Tpertgra *document = GetActiveDocument(); document && TGanttCmd().MoveUp(*document))
        RecalculateActiveWindow();
}

void TPertMainfmCtr::MoveWorkDown()
{
    if (Tpertgra *document = GetActiveDocument(); document && TGanttCmd().MoveDown(*document))
        RecalculateActiveWindow();
}

void TPertMainfmCtr::PromoteWork()
{
    if (Tpertgra *document = GetActiveDocument(); document && TGanttCmd().LevelUp(*document))
        RecalculateActiveWindow();
}

void TPertMainfmCtr::DemoteWork()
{
    // LevelDown() takes the facade instead of the document, so the null check goes through the
    // facade.
    TPertHeader facade(GetActiveDocument());
    if (facade.GetDocument() && TGanttCmd().LevelDown(facade))
        RecalculateActiveWindow();
}

void TPertMainfmCtr::AssignResources()
{
    Tpertgra *document = GetActiveDocument();
    if (!document)
        return;
    try {
        TPertHeader facade(document);
        notify::runModal(QStringLiteral("TWorkReseditfm"), [&] {
            TWorkReseditfm dialog(nullptr, &facade);
            dialog.exec();
            // The dialog's own result is not passed on: the recalculation below runs however the
            // dialog was closed, and after an exception too.
            return notify::Answer::Ok;
        });
    } catch (...) {
        // The dialog's own failures end the dialog, nothing more.
    }
    // The assignments go into the works at once: the edit path records them as one step.
    RecalculateActiveWindow();
}

void TPertMainfmCtr::ShowResourcePlan()
{
    Tpertgra *document = GetActiveDocument();
    if (!document)
        return;
    try {
        // Unlike the assignment dialog, this one is followed by no recalculation.
        notify::runModal(QStringLiteral("Tresyongliangfm"), [document] {
            Tresyongliangfm dialog(document);
            dialog.exec();
            return notify::Answer::Cancel;
        });
    } catch (...) {
        // As with the assignment dialog.
    }
}
