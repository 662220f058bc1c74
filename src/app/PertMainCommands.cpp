/*
 * Carries out the main frame's commands: tool buttons, files, editing, zoom and paging, views,
 * settings and dialogs. A typical handler takes the active project window, returns when there is
 * none, forwards the work to the controller, the window or a modal dialog, and then has the window
 * recalculate and redraw. Dialogs live only inside the callback given to `notify::runModal`, so a
 * result needed later is copied into a local variable before the callback returns. Copying
 * replaces `m_clipboard`, which the insert tool and the plan dialog read, and each tool button
 * replaces `m_currentTool`. The handlers catch no exceptions themselves; `Run` and
 * `RunOutsideHistory` are the wrappers that do.
 */
#include "app/PertMain.h"

#include "app/AboutBoxfm.h"
#include "app/LcprjStart.h"
#include "app/Pertfm.h"
#include "app/Previewfm.h"
#include "dialogs/IntegerText.h"
#include "dialogs/resource/FmActualYield.h"
#include "dialogs/resource/FmExceRelated.h"
#include "dialogs/resource/FmImExcel.h"
#include "dialogs/resource/FmResLibEdit.h"
#include "dialogs/resource/RenewPlanfm.h"
#include "dialogs/resource/Vanguardlinesetfm.h"
#include "dialogs/settings/FmProjectlineSet.h"
#include "dialogs/settings/FmScalebiliset.h"
#include "dialogs/settings/FmSystemSet.h"
#include "dialogs/settings/FmTimeset.h"
#include "dialogs/settings/Pertsetfm.h"
#include "dialogs/settings/SetDateRangefm.h"
#include "dialogs/work/FmCusworkinf.h"
#include "dialogs/work/FmDurCal.h"
#include "dialogs/work/FmFindedge.h"
#include "dialogs/work/FmNewOrder.h"
#include "dialogs/work/FmPrioritySet.h"
#include "dialogs/work/Fmworkname.h"
#include "dialogs/work/Paixufm.h"
#include "foundation/ProgramFolders.h"
#include "gantt/Gantt.h"
#include "network/Edge.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "platform/Notify.h"
#include "platform/PlatformError.h"
#include "platform/ProgramTitle.h"
#include "tools/ImportCmd.h"
#include "tools/ToolId.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>

namespace {

// Page buttons at the end of the pages: a top-most box owned by no window.
void ShowPageLimit(const QString &text)
{
    notify::showTopmost(text, QStringLiteral("提示"), notify::Icon::Information);
}

// A timer takes whole milliseconds in an int: longer intervals are held to the
// longest it can run.
int TimerIntervalOfSeconds(int seconds)
{
    // The product is formed in 64 bits, because an int could overflow before the clamp saw it. 30
    // seconds give 30000 ms; 3000000 seconds would be 3000000000 ms and are held to the largest
    // int, 2147483647 where int has 32 bits; a negative count becomes 0.
    return int(std::clamp<std::int64_t>(std::int64_t(seconds) * 1000, 0, std::numeric_limits<int>::max()));
}

// Opens an address through the shell; false when nothing opened it.
bool OpenAddress(const QString &address)
{
    // The result tells only that the desktop accepted the address, not that a page was loaded.
    return QDesktopServices::openUrl(QUrl(address));
}

// The buttons of the tool ids that commands press; none for another id.
const char *ToolButtonName(int toolId)
{
    // `PressToolButton` and `IsToolButtonDown` both look buttons up through this table, so an id
    // added here works for both. They rely on null for an id without a button. The names are
    // string literals, so the returned pointer stays valid.
    switch (toolId) {
    case TToolId::AddWork:
        return "addbut";
    case TToolId::Edit:
        return "editbut";
    case TToolId::Delete:
        return "delbut";
    case TToolId::Insert:
        return "inbut";
    default:
        return nullptr;
    }
}

} // namespace

// The window is looked up inside the guarded callback, so an exception from the lookup or from
// `RunEdit` is caught just like one from the command. Without a project there is no edit path to
// record into and the command runs directly.
void TfmPertMain::Run(const std::function<void()> &command)
{
    RunOutsideHistory([this, &command] {
        if (Tpertfm *window = GetActiveProjectWindow())
            window->RunEdit(command);
        else
            command();
    });
}

void TfmPertMain::RunOutsideHistory(const std::function<void()> &command)
{
    try {
        command();
    } catch (...) {
        // `std::current_exception` has to be called inside the handler; once it is left, there is
        // no current exception to show.
        ShowApplicationException(std::current_exception());
    }
}

// Null means that no project window is active, so callers test the result before using it.
Tpertgra *TfmPertMain::ActiveDocument() const
{
    Tpertfm *window = GetActiveProjectWindow();
    return window ? window->GetDocument() : nullptr;
}

// The window is fixed before the dialog runs, so the refresh goes to the project the dialog was
// opened for. With `onlyOnOk` false the refresh also follows a cancelled dialog, for dialogs whose
// answer does not decide whether the view has to be redrawn.
void TfmPertMain::RunDialogThenRefresh(const QString &dialogName, bool onlyOnOk, const TWindowDialog &show)
{
    Tpertfm *window = GetActiveProjectWindow();
    if (!window)
        return;
    // An empty `show` leaves `run` empty, and `runModal` then gets only the dialog name. The
    // callback may hold `show` by reference because it is needed only until `runModal` returns its
    // answer.
    notify::ModalShow run;
    if (show)
        run = [&show, window] { return show(*window); };
    const notify::Answer answer = notify::runModal(dialogName, run);
    if (!onlyOnOk || answer == notify::Answer::Ok)
        window->RecalculateAndRefresh();
}

// ---- tool buttons ----

void TfmPertMain::OnToolButton(QToolButton *button)
{
    // The old tool is destroyed before anything else happens. While the new one is built, and
    // after the early return below, `GetCurrentTool` gives null.
    m_currentTool.reset();
    const QString name = button->objectName();
    Tpertgra *document = ActiveDocument();
    // Buttons that depend on the view get a tool only when a project is open and its view mode has
    // chooser tools. Other buttons pass on, even with a null document.
    if (IsViewDependentToolButton(name) && (!document || !ViewHasChooserTools(document->GetViewMode())))
        return;
    // The insert tool gets a callback below rather than a stored pointer, because every copy
    // destroys the clipboard document and may put another in its place.
    m_currentTool = CreateStripTool(name, document);
    // The insert tool reads the clipboard as it is when the user picks it.
    if (auto *insert = dynamic_cast<TimportCmd *>(m_currentTool.get()))
        insert->SetClipboard([this] { return GetClipboardDocument(); });
}

// `button` must not be null. The frame has to outlive the click only through its handlers, which
// run before this method returns, so a caller finds the new tool in place afterwards.
void TfmPertMain::PressAndClick(QToolButton *button)
{
    // A tool button with a default action mirrors that action's checked state, so the mark is set
    // on the action; `IsToolButtonDown` reads it from the same place.
    if (QAction *action = button->defaultAction())
        action->setChecked(true);
    else
        button->setChecked(true);
    button->click();
}

void TfmPertMain::PressToolButton(int toolId)
{
    if (const char *name = ToolButtonName(toolId))
        PressAndClick(GetButton(QLatin1String(name)));
}

bool TfmPertMain::IsToolButtonDown(int toolId) const
{
    const char *name = ToolButtonName(toolId);
    const QToolButton *button = name ? GetButton(QLatin1String(name)) : nullptr;
    // Both an id without a name and a name without a button end here and count as not down.
    if (!button)
        return false;
    return button->defaultAction() ? button->defaultAction()->isChecked() : button->isChecked();
}

// ---- file commands ----

void TfmPertMain::OnNew()
{
    m_controller.NewProject();
}

void TfmPertMain::OnOpen()
{
    m_controller.OpenWithDialog();
}

// Without an active window nothing is saved and nothing is said.
void TfmPertMain::OnSave()
{
    if (Tpertfm *window = GetActiveProjectWindow())
        m_controller.Save(*window->GetHeader());
}

void TfmPertMain::OnSaveAs()
{
    Tpertfm *window = GetActiveProjectWindow();
    if (!window)
        return;
    // The title is taken from the document after a successful save, when its file name is the one
    // to show; a save that returns false leaves the title alone.
    if (m_controller.SaveAs(*window->GetHeader()))
        window->setWindowTitle(window->GetDocument()->GetFileName());
}

void TfmPertMain::OnPreview()
{
    if (Tpertfm *window = GetActiveProjectWindow())
        ShowPreview(window);
}

void TfmPertMain::OnPrint()
{
    m_controller.Output(9);
}

void TfmPertMain::OnExportPicture()
{
    // The window is fetched before the output starts, and it is refreshed whatever the output did,
    // since `Output` returns nothing that is looked at here.
    Tpertfm *window = GetActiveProjectWindow();
    if (!window)
        return;
    m_controller.Output(7);
    window->RecalculateAndRefresh();
}

void TfmPertMain::OnExportExcel()
{
    Tpertfm *window = GetActiveProjectWindow();
    if (!window)
        return;
    QString stepText;
    // The step text is read after `exec` and before the dialog goes out of scope, so it survives
    // into the export below.
    notify::runModal(QStringLiteral("TfmImExcel"), [this, window, &stepText] {
        TfmImExcel dialog(this, window->GetDocument(), window->GetHeader());
        dialog.ShowOnly(dialog.ExportPage());
        const notify::Answer answer = dialog.exec() == QDialog::Accepted ? notify::Answer::Ok : notify::Answer::Cancel;
        stepText = dialog.ScaleStepEdit()->text();
        return answer;
    });
    // However the dialog was closed, the chart is exported with the step it shows.
    Tpertgra &document = *window->GetDocument();
    // `OpenAddress` is handed over as a function, which leaves it to the export whether and when
    // something is opened through the shell.
    document.GetGantt().ExportToExcel(ExportStepOfText(stepText), document, OpenAddress);
}

void TfmPertMain::OnImportExcel()
{
    Tpertfm *window = GetActiveProjectWindow();
    if (!window)
        return;
    // The refresh hangs on this flag and not on the dialog's answer: a dialog that imported
    // something and was then cancelled still leads to a refresh.
    bool imported = false;
    notify::runModal(QStringLiteral("TfmImExcel"), [this, window, &imported] {
        TfmImExcel dialog(this, window->GetDocument(), window->GetHeader());
        dialog.ShowOnly(dialog.ImportPage());
        const notify::Answer answer = dialog.exec() == QDialog::Accepted ? notify::Answer::Ok : notify::Answer::Cancel;
        imported = dialog.Imported();
        return answer;
    });
    if (imported)
        window->RecalculateAndRefresh();
}

void TfmPertMain::OnOpenSamples()
{
    // The samples are looked for in the program folder itself, unlike the auto-saved files below,
    // which are found through `findBesideProgram`.
    m_controller.OpenFromFolder(programFolder() + QStringLiteral("/Sample"));
}

void TfmPertMain::OnOpenAutoSaved()
{
    // The auto-save files are written by the program, so they may lie in its write folder.
    m_controller.OpenFromFolder(findBesideProgram(QStringLiteral("自动保存文件")));
}

void TfmPertMain::OnSaveAsTemplate()
{
    m_controller.SaveAsDefaultTemplate();
}

void TfmPertMain::OnClearTemplate()
{
    const notify::Answer answer = notify::show(QStringLiteral("是否清除当前默认模板？"), QStringLiteral("提示"),
        notify::Icon::Question, notify::Buttons::YesNo);
    if (answer == notify::Answer::Yes)
        QFile::remove(TPertMainfmCtr::DefaultTemplatePath()); // a failure is not reported
}

void TfmPertMain::OnCloseProject()
{
    // `close` sends the sub-window a close event instead of deleting it outright, so the window
    // can still refuse to go.
    if (QMdiSubWindow *window = m_mdiArea->currentSubWindow())
        window->close();
}

// ---- edit, zoom and page commands ----

void TfmPertMain::OnUndo()
{
    if (Tpertfm *window = GetActiveProjectWindow())
        window->Undo();
}

void TfmPertMain::OnRedo()
{
    if (Tpertfm *window = GetActiveProjectWindow())
        window->Redo();
}

void TfmPertMain::OnCopy()
{
    if (Tpertgra *document = ActiveDocument())
        CopySelectionToClipboard(document);
}

void TfmPertMain::CopySelectionToClipboard(Tpertgra *document)
{
    // The clipboard is emptied before the document is tested, so a call with null clears it too.
    m_clipboard.reset();
    if (!document)
        return;
    std::vector<Tedge *> selected;
    document->GetSelectedWorksList(selected);
    CopyWorksToClipboard(selected);
}

void TfmPertMain::CopyWorksToClipboard(const std::vector<Tedge *> &selected)
{
    // Emptied here as well because this method can be called on its own. The works passed in must
    // stay valid when the old clipboard document is destroyed, since they are read only
    // afterwards.
    m_clipboard.reset();
    const std::vector<Tedge *> works = WorksOfFirstSelectedLevel(selected);
    // An empty clipboard is a null pointer, not a document without works; readers of
    // `GetClipboardDocument` have to expect null.
    if (!works.empty())
        m_clipboard = std::make_unique<Tpertgra>(works);
}

void TfmPertMain::OnFind()
{
    // Modeless: it stays beside the window and frees itself when it closes.
    if (Tpertfm *window = GetActiveProjectWindow())
        (new TfmFindedge(this, window))->show();
}

void TfmPertMain::OnZoom(int direction)
{
    Tpertfm *window = GetActiveProjectWindow();
    if (!window)
        return;
    const QAbstractScrollArea *box = window->GetScrollBox();
    // The middle of the visible part is half the box size plus the scroll offset. A box 800 wide
    // and 600 high, scrolled to 300 and 0, gives the point (700, 300). Dividing by 2.0 keeps the
    // half pixel of an odd size.
    const TPosition2D middle(box->width() / 2.0 + window->GetHorizontalScrollBar()->value(),
        box->height() / 2.0 + window->GetVerticalScrollBar()->value());
    // Converted before zooming, because the conversion has to use the scale at which the point was
    // measured.
    const TPosition2D centre = window->ScreenToWorld(middle);
    // Only the sign counts: negative zooms out, positive zooms in, and 0 goes back to 100 percent
    // around the same point.
    if (direction < 0) {
        window->ZoomOutAt(centre);
    } else if (direction > 0) {
        window->ZoomInAt(centre);
    } else {
        window->ZoomTo100At(centre);
        m_zoomtbut->setChecked(true);
    }
}

void TfmPertMain::OnNextPage()
{
    Tpertfm *window = GetActiveProjectWindow();
    // Paging exists only in the Gantt view with paged display switched on; anywhere else the
    // button does nothing, not even show the limit message. The test for a window comes first
    // because the others use it.
    if (!window || window->GetDocument()->GetViewMode() != TViewMode::Gantt
        || !window->GetHeader()->GetGanttSet().PagedDisplay)
        return;
    // True means the page changed and has to be drawn; false means the last page was already
    // shown.
    if (window->GetHeader()->NextGanttPage()) {
        window->Refresh();
        window->RepaintPaintBox();
    } else {
        ShowPageLimit(QStringLiteral("当前已是最大页！"));
    }
}

void TfmPertMain::OnPrevPage()
{
    Tpertfm *window = GetActiveProjectWindow();
    // The same conditions as in `OnNextPage`, so both buttons become active and inactive together.
    if (!window || window->GetDocument()->GetViewMode() != TViewMode::Gantt
        || !window->GetHeader()->GetGanttSet().PagedDisplay)
        return;
    if (window->GetHeader()->PrevGanttPage()) {
        window->GetHeader()->RebuildGanttRows();
        window->Refresh();
        window->RepaintPaintBox();
    } else {
        ShowPageLimit(QStringLiteral("当前已是最小页！"));
    }
}

void TfmPertMain::OnScaleButtonUp(QToolButton *button, Qt::KeyboardModifiers modifiers, const QPoint &point)
{
    // The object name of the released button selects the action. The two time scale commands also
    // get the button and the release point, the two height commands only the modifier keys; a
    // button of another name does nothing.
    const QString name = button->objectName();
    if (name == QLatin1String("addx"))
        m_controller.StretchTimeScale(button, modifiers, point.x(), point.y());
    else if (name == QLatin1String("lessx"))
        m_controller.CompressTimeScale(button, modifiers, point.x(), point.y());
    else if (name == QLatin1String("addy"))
        m_controller.GrowChartHeight(modifiers);
    else if (name == QLatin1String("lessy"))
        m_controller.ShrinkChartHeight(modifiers);
}

// ---- view commands ----

void TfmPertMain::OnShowNetwork()
{
    Tpertfm *window = GetActiveProjectWindow();
    if (!window)
        return;
    // The view is switched first, so that the zoom and the recalculation apply to the new one. The
    // zoom is anchored at the world origin rather than at the visible middle, as `OnZoom` does it.
    m_controller.SwitchView(window->GetDocument(), TViewMode::TimeScaledLogicNetwork);
    window->ZoomTo100At(TPosition2D(0.0, 0.0));
    window->RecalculateAndRefresh();
}

void TfmPertMain::OnShowGantt()
{
    Tpertfm *window = GetActiveProjectWindow();
    if (!window)
        return;
    // The same order as in `OnShowNetwork`: switch, then zoom, then recalculate.
    m_controller.SwitchView(window->GetDocument(), TViewMode::Gantt);
    window->ZoomTo100At(TPosition2D(0.0, 0.0));
    window->RecalculateAndRefresh();
}

void TfmPertMain::OnShowViewWithNodes(TViewMode viewMode)
{
    Tpertfm *window = GetActiveProjectWindow();
    // A document without content keeps its present view. This handler does not ask for a 100
    // percent zoom, as the two above do.
    if (!window || window->GetDocument()->IsEmpty())
        return;
    m_controller.SwitchView(window->GetDocument(), viewMode);
    window->RecalculateAndRefresh();
}

void TfmPertMain::OnResourceConflicts()
{
    Tpertfm *window = GetActiveProjectWindow();
    if (!window)
        return;
    // The Gantt view has to be current before the window is told to show the conflicts; the
    // drawing is left to that call.
    m_controller.SwitchView(window->GetDocument(), TViewMode::Gantt);
    window->ShowResourceConflicts();
}

void TfmPertMain::OnViewComboClosed()
{
    Tpertfm *window = GetActiveProjectWindow();
    if (!window)
        return;
    Tpertgra *document = window->GetDocument();
    document->SetModified(true);
    // The combo's entries in the order of their view modes.
    static constexpr TViewMode kModeOfEntry[] = {TViewMode::TimeScaledLogicNetwork, TViewMode::TimeScaledNetwork,
        TViewMode::LogicNetwork, TViewMode::SingleCodeNetwork};
    const int entry = m_cbbPertMode->currentIndex();
    // An index outside the table, such as the -1 of a combo without a selection, leaves the view
    // mode unchanged. Entry 2 gives `LogicNetwork`. A new combo entry needs both a table entry and
    // a larger bound here.
    if (entry >= 0 && entry < 4)
        document->SetViewMode(kModeOfEntry[entry]);
    QEvent activate(QEvent::WindowActivate);
    // `sendEvent` delivers the event before it returns, which is why an event on the stack will
    // do. The scroll box handles it with the new view mode already set.
    QApplication::sendEvent(window->GetScrollBox(), &activate);
    // The offsets belong to the previous view, so both bars go back to the start before the new
    // view is calculated and drawn.
    window->GetHorizontalScrollBar()->setValue(0);
    window->GetVerticalScrollBar()->setValue(0);
    window->RecalculateAndRefresh();
}

void TfmPertMain::OnToggleWorkList()
{
    m_controller.ToggleWorkList();
}

void TfmPertMain::OnToggleActualYield()
{
    QAction *item = FindMenuAction(QStringLiteral("显示实际产量"));
    Tpertfm *window = GetActiveProjectWindow();
    if (!window) {
        // The check item toggled itself when it was triggered; without a project nothing changes.
        item->setChecked(!item->isChecked());
        return;
    }
    TPertHeader &header = *window->GetHeader();
    // The settings are copied, changed and written back as a whole, so the header takes the new
    // value through its setter.
    TGanttSet settings = header.GetGanttSet();
    settings.ShowActualYield = !settings.ShowActualYield;
    header.SetGanttSet(settings);
    // The mark is set from the stored setting, not flipped, so it agrees with the project even if
    // the item's own toggle had left it different.
    item->setChecked(settings.ShowActualYield);
    // The last argument follows the new state: switching the yield on passes 10.0, switching it
    // off passes 4.0. This comes before the recalculation, which then works with the new scale.
    window->GetDocument()->SetScaleAt(-1.0, -1.0, settings.ShowActualYield ? 10.0 : 4.0);
    window->RecalculateAndRefresh();
}

// ---- settings and dialog commands ----

bool TfmPertMain::ShowPageSettings(int pageCode)
{
    return OnSettingsPage(pageCode == 8 ? QLatin1Char('p') : QLatin1Char('n'));
}

bool TfmPertMain::OnSettingsPage(QChar page)
{
    Tpertfm *window = GetActiveProjectWindow();
    // False stands both for no project and for a dialog that was not confirmed; without a window
    // the controller is not asked at all.
    return window && window->GetController().OpenSettingsDialog(window, page);
}

// The menu entry goes through the button's click, so both ways run the same handler.
void TfmPertMain::OnTimeSettingsMenu()
{
    // The item is a check item: it has toggled its mark when it was triggered,
    // whatever the dialog's result.
    GetButton(QStringLiteral("gridswitchbtn"))->click();
}

void TfmPertMain::OnRestDays()
{
    Tpertfm *window = GetActiveProjectWindow();
    if (!window)
        return;
    Tpertgra *document = window->GetDocument();
    // The rest periods are expanded for as long as the dialog is open, whatever the calendar says
    // about hiding them.
    document->SetRestPeriodsExpanded(true);
    notify::runModal(QStringLiteral("Tfmtimeset"), [document] {
        Tfmtimeset dialog(nullptr, document);
        return dialog.exec() == QDialog::Accepted ? notify::Answer::Ok : notify::Answer::Cancel;
    });
    // Read after the dialog has closed, so a change made there counts: hidden rest periods are
    // collapsed again, visible ones stay expanded. It has to precede the recalculation, which
    // depends on the state to be shown.
    document->SetRestPeriodsExpanded(!document->GetCalendar().GetRestPeriods().IsHidden());
    window->RecalculateAndRefresh();
}

void TfmPertMain::OnScaleRatio()
{
    Tpertfm *window = GetActiveProjectWindow();
    if (!window)
        return;
    // The dialog gets the window itself besides the document, and no refresh follows here.
    notify::runModal(QStringLiteral("Tfmscalebiliset"), [window] {
        Tfmscalebiliset dialog(nullptr, window, window->GetDocument());
        return dialog.exec() == QDialog::Accepted ? notify::Answer::Ok : notify::Answer::Cancel;
    });
}

void TfmPertMain::OnDateRange()
{
    RunDialogThenRefresh(QStringLiteral("TfmSetDateRange"), false, [](Tpertfm &window) {
        TfmSetDateRange dialog(nullptr, window.GetPertHeader());
        return dialog.exec() == QDialog::Accepted ? notify::Answer::Ok : notify::Answer::Cancel;
    });
}

void TfmPertMain::OnDefaultFonts()
{
    Tpertfm *window = GetActiveProjectWindow();
    if (!window)
        return;
    // The document is marked as modified by hand, since no dialog or controller call does it on
    // this path.
    window->GetDocument()->SetDefaultFonts();
    window->GetDocument()->SetModified(true);
    window->RecalculateAndRefresh();
}

void TfmPertMain::OnWorkNames()
{
    // This is one of the few dialogs that need no project: it gets only the frame as its parent.
    notify::runModal(QStringLiteral("Tfmworkname"), [this] {
        Tfmworkname dialog(this);
        return dialog.exec() == QDialog::Accepted ? notify::Answer::Ok : notify::Answer::Cancel;
    });
}

void TfmPertMain::OnCustomInfo()
{
    RunDialogThenRefresh(QStringLiteral("TfmCusworkinf"), false, [this](Tpertfm &window) {
        TfmCusworkinf dialog(this, window.GetDocument());
        return dialog.exec() == QDialog::Accepted ? notify::Answer::Ok : notify::Answer::Cancel;
    });
}

void TfmPertMain::OnSystemSettings()
{
    RunDialogThenRefresh(QStringLiteral("TfmSystemSet"), true, [this](Tpertfm &window) {
        TfmSystemSet dialog(this, window.GetDocument());
        return dialog.exec() == QDialog::Accepted ? notify::Answer::Ok : notify::Answer::Cancel;
    });
}

void TfmPertMain::OnCreatePlan()
{
    Tpertfm *window = GetActiveProjectWindow();
    if (!window)
        return;
    notify::runModal(QStringLiteral("TfmNewOrder"), [this, window] {
        // The clipboard document is lent to the dialog and stays owned by the frame; it is null
        // when nothing was copied.
        TfmNewOrder dialog(this, window->GetDocument(), m_clipboard.get());
        return dialog.exec() == QDialog::Accepted ? notify::Answer::Ok : notify::Answer::Cancel;
    });
    // Whatever the result; the edit path records what the dialog changed.
    window->Refresh();
    window->RepaintPaintBox();
}

void TfmPertMain::OnAssignResources()
{
    m_controller.AssignResources();
}

void TfmPertMain::OnResourcePlan()
{
    m_controller.ShowResourcePlan();
}

void TfmPertMain::OnDurationCalc()
{
    Tpertfm *window = GetActiveProjectWindow();
    // Both a missing window and a window without a current summary work give null, so one test
    // covers the two cases.
    Tedge *work = window ? window->GetDocument()->GetCurrentSummaryWork() : nullptr;
    if (!work)
        return;
    notify::runModal(QStringLiteral("TfmDurCal"), [this, work, window] {
        TfmDurCal dialog(this, work, window->GetPertHeader());
        dialog.exec();
        // The answer is fixed because nobody reads it: the recalculation follows however the
        // dialog was closed.
        return notify::Answer::Ok;
    });
    window->RecalculateAndRefresh();
}

void TfmPertMain::OnAutoSchedule()
{
    RunDialogThenRefresh(QStringLiteral("TfmPrioritySet"), false, [this](Tpertfm &window) {
        TfmPrioritySet dialog(this, window.GetPertHeader());
        return dialog.exec() == QDialog::Accepted ? notify::Answer::Ok : notify::Answer::Cancel;
    });
}

void TfmPertMain::OnResourceLibrary()
{
    RunDialogThenRefresh(QStringLiteral("TfmResLibEdit"), false, [this](Tpertfm &window) {
        TfmResLibEdit dialog(this, window.GetPertHeader());
        return dialog.exec() == QDialog::Accepted ? notify::Answer::Ok : notify::Answer::Cancel;
    });
}

void TfmPertMain::OnActualYield()
{
    RunDialogThenRefresh(QStringLiteral("TfmActualYield"), false, [this](Tpertfm &window) {
        TfmActualYield dialog(this, window.GetPertHeader());
        return dialog.exec() == QDialog::Accepted ? notify::Answer::Ok : notify::Answer::Cancel;
    });
}

void TfmPertMain::OnProgressSettings()
{
    Tpertfm *window = GetActiveProjectWindow();
    if (!window)
        return;
    const notify::Answer answer = notify::runModal(QStringLiteral("Tvanguardlinesetfm"), [window] {
        Tvanguardlinesetfm dialog(nullptr, window->GetPertHeader());
        return dialog.exec() == QDialog::Accepted ? notify::Answer::Ok : notify::Answer::Cancel;
    });
    if (answer != notify::Answer::Ok)
        return;
    // Reached only after Ok, so a cancelled dialog neither starts the timer nor causes a
    // recalculation.
    window->StartProgressTimer();
    window->RecalculateAndRefresh();
}

void TfmPertMain::OnRenewPlan()
{
    Tpertfm *window = GetActiveProjectWindow();
    if (!window)
        return;
    const notify::Answer answer = notify::runModal(QStringLiteral("TRenewPlanfm"), [this, window] {
        TRenewPlanfm dialog(this, window->GetPertHeader());
        return dialog.exec() == QDialog::Accepted ? notify::Answer::Ok : notify::Answer::Cancel;
    });
    if (answer != notify::Answer::Ok)
        return;
    // The plan is renewed only once the dialog has been confirmed, and before the recalculation,
    // so that the window shows the renewed plan.
    window->GetDocument()->RenewPlan();
    window->RecalculateAndRefresh();
}

void TfmPertMain::OnCurveSettings()
{
    Tpertfm *window = GetActiveProjectWindow();
    if (!window)
        return;
    const notify::Answer answer = notify::runModal(QStringLiteral("TfmProjectlineSet"), [this, window] {
        TfmProjectlineSet dialog(this, window->GetHeader());
        return dialog.exec() == QDialog::Accepted ? notify::Answer::Ok : notify::Answer::Cancel;
    });
    if (answer != notify::Answer::Ok)
        return;
    // Confirming counts as a change of the project, even when the values in the dialog are the
    // same as before.
    window->GetHeader()->SetModified(true);
    window->RecalculateAndRefresh();
}

void TfmPertMain::OnLinkedExcel()
{
    Tpertfm *window = GetActiveProjectWindow();
    if (!window)
        return;
    // The import timer belongs to the project window and is found by its object name, so renaming
    // the timer object would make this command end here without a message.
    QTimer *timer = window->findChild<QTimer *>(QStringLiteral("tmrExcelImport"));
    if (!timer)
        return;
    // The dialog works in whole seconds and the division drops the rest: 90000 ms are shown as 90,
    // 1500 ms as 1.
    QString interval = QString::number(unsigned(timer->interval()) / 1000u);
    // Has to be read before `stop`, after which the timer would report itself inactive and the box
    // would come up unchecked.
    bool autoImport = timer->isActive();
    timer->stop();
    const notify::Answer answer
        = notify::runModal(QStringLiteral("TfmExceRelated"), [this, window, &interval, &autoImport] {
              TfmExceRelated dialog(this, *window->GetDocument());
              dialog.IntervalEdit()->setText(interval);
              dialog.AutoImportBox()->setChecked(autoImport);
              const bool accepted = dialog.exec() == QDialog::Accepted;
              // The edited values are copied back into the captured locals because the dialog no
              // longer exists when the answer is evaluated.
              interval = dialog.IntervalEdit()->text();
              autoImport = dialog.AutoImportBox()->isChecked();
              return accepted ? notify::Answer::Ok : notify::Answer::Cancel;
          });
    if (answer == notify::Answer::Ok) {
        // An emptied field keeps the timer's former interval. Otherwise the number counts as
        // seconds, so 30 sets 30000 ms.
        if (!interval.isEmpty())
            timer->setInterval(TimerIntervalOfSeconds(IntegerOfText(interval)));
        // A timer of 0 ms would fire at every pass of the event loop and re-import
        // the sheet without end: an interval of 0 leaves it stopped.
        if (autoImport && timer->interval() > 0)
            timer->start();
    }
    window->RecalculateAndRefresh();
}

void TfmPertMain::OnSortFilter()
{
    Tpertfm *window = GetActiveProjectWindow();
    if (!window)
        return;
    const notify::Answer answer = notify::runModal(QStringLiteral("Tpaixufm"), [window] {
        Tpaixufm dialog(window->GetPertHeader());
        return dialog.exec() == QDialog::Accepted ? notify::Answer::Ok : notify::Answer::Cancel;
    });
    if (answer != notify::Answer::Ok)
        return;
    // The focus goes to the project window before it is redrawn, so that keys reach the project
    // again after the dialog.
    window->setFocus();
    window->RecalculateAndRefresh();
}

void TfmPertMain::OnAbout()
{
    notify::runModal(QStringLiteral("TAboutBoxfm"), [this] {
        TAboutBoxfm box(this);
        box.exec();
        return notify::Answer::Ok;
    });
}

void TfmPertMain::OnHelp()
{
    // The result is not used: when nothing opens the address, no message appears.
    OpenAddress(HelpPageAddress());
}

void TfmPertMain::ShowPreview(Tpertfm *window)
{
    // Null is accepted for the window, so a caller may pass on what `GetActiveProjectWindow`
    // returned.
    if (!window || !window->GetDocument())
        return;
    Tpertgra &document = *window->GetDocument();
    // The document may be captured by reference because the preview is modal and gone before this
    // method returns.
    notify::runModal(QStringLiteral("Tpreviewfm"), [this, &document] {
        Tpreviewfm preview(*this, document);
        preview.exec();
        return notify::Answer::Ok;
    });
}
