// Timings of the edits a planner makes all day, on generated projects in a project
// window of 1600 x 1000 on the offscreen platform, each from the action to the
// window painted again with the undo snapshot and the modified mark recorded: the
// work dialog's OK with a new duration for the first work (on a chain it moves every
// later work), the delete dialog's OK on a work, the snapshot alone, and undo and redo. The counters split the time:
// the action itself, the window's refresh, the snapshot and the paint.
// The edits after them run in the program's main window, through its menus, buttons,
// tools and dialogs as the planner uses them: a work added with the add tool, a node
// dragged to another row, a Gantt bar moved, an outline level, the property settings'
// OK, "自动排程", "更新计划", "排序筛选", "查找" and a paste of 100 works. Each is timed
// from the command to the window repainted; ok_ms is the part after the dialog's OK.

#include "BenchMain.h"
#include "BenchWindow.h"
#include "GeneratedProject.h"

#include "app/PertMain.h"
#include "app/PertMainfmCtr.h"
#include "app/PertbakListCtr.h"
#include "app/Pertfm.h"
#include "app/PertfmPopup.h"
#include "dialogs/work/FmFindedge.h"
#include "dialogs/work/Fmdelete.h"
#include "dialogs/work/Worktablefm.h"
#include "dialogs/work/WorktablefmCtr.h"
#include "foundation/widgets/LcEditAutoSch.h"
#include "gantt/Gantt.h"
#include "gantt/GanttEdgeRow.h"
#include "model/UnitWords.h"
#include "network/Edge.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"
#include "platform/Notify.h"
#include "tools/ProgramObjects.h"
#include "tools/ToolDialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

using namespace bench;

// Milliseconds of the phases of an edit, summed over the iterations.
struct TPhases
{
    double action = 0.0;
    double refresh = 0.0;
    double snapshot = 0.0;
    double paint = 0.0;

    void Report(benchmark::State &state) const
    {
        const auto average = [](double ms) { return benchmark::Counter(ms, benchmark::Counter::kAvgIterations); };
        state.counters["action_ms"] = average(action);
        state.counters["refresh_ms"] = average(refresh);
        state.counters["snapshot_ms"] = average(snapshot);
        state.counters["paint_ms"] = average(paint);
    }
};

double Lap(QElapsedTimer &clock)
{
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    clock.restart();
    return ms;
}

// A shown project window on a generated project in the network view, its first
// snapshot recorded as opening records it.
class TEditedWindow
{
public:
    TEditedWindow(Shape shape, int works)
    {
        m_window = std::make_unique<Tpertfm>(&m_host, MakeProject(shape, works));
        m_window->resize(1600, 1000);
        m_window->show();
        QApplication::processEvents();
        Document().SetViewMode(TViewMode::TimeScaledLogicNetwork);
        m_window->RecalculateAndRefresh();
        WaitForPaint(PaintCounter - 1);
        m_window->PushSnapshot();
    }

    Tpertfm &Window() const { return *m_window; }
    Tpertgra &Document() const { return *m_window->GetDocument(); }

    // A dialog's OK button pressed, then the edit path after it: the refresh, the
    // snapshot, the repaint; false when no paint came.
    bool ConfirmAndCommit(QDialog &dialog, const QString &okButton, TPhases &phases)
    {
        QElapsedTimer clock;
        clock.start();
        dialog.findChild<QPushButton *>(okButton)->click();
        phases.action += Lap(clock);
        const std::int32_t paints = PaintCounter;
        m_window->Refresh();
        phases.refresh += Lap(clock);
        m_window->PushSnapshot();
        phases.snapshot += Lap(clock);
        m_window->RepaintPaintBox();
        const bool painted = WaitForPaint(paints);
        phases.paint += Lap(clock);
        return painted;
    }

private:
    TBenchHost m_host;
    std::unique_ptr<Tpertfm> m_window;
};

void SetCounters(benchmark::State &state, int works)
{
    state.SetItemsProcessed(state.iterations() * works);
}

void Arguments(benchmark::internal::Benchmark *b)
{
    for (int shape : {Chain, Fan, Layered})
        for (int works : {1000, 10000, 100000})
            b->Args({shape, works});
    // The fan as a planner draws it, whose two nodes carry every work.
    for (int works : {1000, 5000, 10000, 50000, 100000})
        b->Args({PlannedFan, works});
    b->Unit(benchmark::kMillisecond);
}

// The shapes whose works have float to move in: on a chain every work is critical,
// and the program refuses to start one later.
void ArgumentsWithFloat(benchmark::internal::Benchmark *b)
{
    for (int shape : {Fan, Layered})
        for (int works : {1000, 10000, 100000})
            b->Args({shape, works});
    b->Unit(benchmark::kMillisecond);
}

// The first work of the project takes 3 days more and then 3 days less by turns, in
// the work-properties dialog opened on it in edit mode, confirmed with "确定".
void BM_WorkDialogOk(benchmark::State &state)
{
    TEditedWindow shown(Shape(state.range(0)), int(state.range(1)));
    Tedge *work = shown.Document().GetVertices().front()->GetFirstOutEdge();
    const double duration = work->GetDuration();
    const TPosition2D point(10, 10);
    TPhases phases;
    bool longer = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto controller = std::make_unique<TWorktablefmCtr>(
            7, shown.Window().GetHeader(), &shown.Document(), work, nullptr, point, point, point);
        auto dialog = std::make_unique<Tworktablefm>(controller.get());
        // Shown, it fills its boxes from the work.
        dialog->show();
        QApplication::processEvents();
        const int requested = int(duration) + (longer ? 3 : 0);
        dialog->findChild<QLineEdit *>(QStringLiteral("edtWorkdur"))->setText(QString::number(requested));
        longer = !longer;
        state.ResumeTiming();
        const bool painted = shown.ConfirmAndCommit(*dialog, QStringLiteral("okbtn"), phases);
        state.PauseTiming();
        dialog.reset();
        controller.reset();
        if (!painted || work->GetDuration() != requested) {
            state.SkipWithError(painted ? "the dialog did not change the duration" : "the window did not paint");
            break;
        }
        state.ResumeTiming();
    }
    phases.Report(state);
    SetCounters(state, int(state.range(1)));
}

// A work in the middle of the node list deleted in the delete dialog, confirmed with
// "确定"; the undo that brings it back goes untimed.
void BM_DeleteWork(benchmark::State &state)
{
    TEditedWindow shown(Shape(state.range(0)), int(state.range(1)));
    const std::size_t middle = shown.Document().GetVertices().size() / 2;
    TPhases phases;
    for (auto _ : state) {
        state.PauseTiming();
        Tedge *work = shown.Document().GetVertices()[middle]->GetFirstOutEdge();
        const int works = shown.Document().GetWorkCount();
        auto dialog = std::make_unique<TDeletefm>(&shown.Document(), work);
        TDeleteChoice choice;
        choice.work = true;
        dialog->CheckBoxes(choice);
        dialog->show();
        QApplication::processEvents();
        state.ResumeTiming();
        const bool painted = shown.ConfirmAndCommit(*dialog, QStringLiteral("btnok"), phases);
        state.PauseTiming();
        dialog.reset();
        const bool deleted = shown.Document().GetWorkCount() < works;
        const std::int32_t paints = PaintCounter;
        shown.Window().Undo();
        WaitForPaint(paints);
        if (!painted || !deleted) {
            state.SkipWithError(painted ? "the dialog deleted nothing" : "the window did not paint");
            break;
        }
        state.ResumeTiming();
    }
    phases.Report(state);
    SetCounters(state, int(state.range(1)));
}

// The snapshot of a modified document, as the edit path records it.
void BM_Snapshot(benchmark::State &state)
{
    TEditedWindow shown(Shape(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        shown.Document().SetModified(true);
        shown.Window().PushSnapshot();
    }
    SetCounters(state, int(state.range(1)));
}

// Undo and redo by turns between the project and the project with the first work
// 3 days longer, each until the window has painted the other one.
void BM_UndoRedo(benchmark::State &state)
{
    TEditedWindow shown(Shape(state.range(0)), int(state.range(1)));
    Tedge *work = shown.Document().GetVertices().front()->GetFirstOutEdge();
    work->SetDuration(work->GetDuration() + 3, shown.Document(), true);
    shown.Document().SetModified(true);
    shown.Window().PushSnapshot();
    bool undo = true;
    for (auto _ : state) {
        const std::int32_t paints = PaintCounter;
        if (undo)
            shown.Window().Undo();
        else
            shown.Window().Redo();
        undo = !undo;
        if (!WaitForPaint(paints)) {
            state.SkipWithError("the window did not paint");
            break;
        }
    }
    SetCounters(state, int(state.range(1)));
}

// The program's main window with a generated project open in a project window, in
// the view given, the select tool chosen. Questions are answered Yes; a modal dialog
// shows and is answered by the step set with AnswerNextDialog (one not answered so,
// as the paste's import dialog, takes its defaults and OK without showing).
class TProgramWindow
{
public:
    using TAnswer = std::function<void(QWidget &dialog)>;

    TProgramWindow(Shape shape, int works, TViewMode view, const std::function<void(Tpertgra &)> &change = {})
    {
        CreateProgramObjects();
        m_messages = notify::setSink([](const notify::Message &message) {
            const bool question = message.buttons == notify::Buttons::YesNo
                || message.buttons == notify::Buttons::YesNoCancel;
            return question ? notify::Answer::Yes : notify::Answer::Ok;
        });
        notify::setModalSink([this](const QString &, const notify::ModalShow &show) {
            if (!m_answer)
                return notify::Answer::Ok;
            QTimer::singleShot(0, [answer = std::exchange(m_answer, {})] {
                QWidget *modal = QApplication::activeModalWidget();
                if (!modal)
                    return;
                answer(*modal);
                if (modal->isVisible())
                    modal->close();
            });
            return show();
        });
        m_main = std::make_unique<TfmPertMain>();
        m_main->GetWebTimer()->stop();
        m_main->resize(1600, 1000);
        m_main->show();
        std::unique_ptr<Tpertgra> project = MakeProject(shape, works);
        if (change)
            change(*project);
        m_main->GetController().OpenProjectWindow(std::move(project), QStringLiteral("bench"));
        QApplication::processEvents();
        m_window = m_main->GetActiveProjectWindow();
        Trigger(view == TViewMode::Gantt ? QStringLiteral("显示横道图") : QStringLiteral("显示网络图"));
        Button("selectbut")->click();
        Document().WaitForGeometryPass();
        QApplication::processEvents();
    }
    ~TProgramWindow()
    {
        m_main.reset();
        notify::setModalSink({});
        notify::setSink(m_messages);
        DestroyProgramObjects();
    }
    TProgramWindow(const TProgramWindow &) = delete;
    TProgramWindow &operator=(const TProgramWindow &) = delete;

    TfmPertMain &Main() const { return *m_main; }
    Tpertfm &Window() const { return *m_main->GetActiveProjectWindow(); }
    Tpertgra &Document() const { return *Window().GetDocument(); }
    QToolButton *Button(const QString &name) const { return m_main->GetButton(name); }
    void Trigger(const QString &caption) const { m_main->FindMenuAction(caption)->trigger(); }

    // The next modal dialog is answered by `answer`, which calls Confirm on its OK.
    void AnswerNextDialog(TAnswer answer) { m_answer = std::move(answer); }
    void Confirm(QWidget &dialog, const QString &okButton)
    {
        m_okAt = double(m_clock.nsecsElapsed()) / 1e6;
        dialog.findChild<QAbstractButton *>(okButton)->click();
    }

    // The command run and the window's repaint waited for, timed into the counters;
    // false when no paint came. `stepped` tells whether the history took a step.
    bool Time(const std::function<void()> &command, bool &stepped)
    {
        const Tpertgra *step = Window().GetHistory().GetSnapshot(0);
        const int position = Window().GetHistory().GetPosition();
        const std::int32_t paints = PaintCounter;
        m_okAt = -1.0;
        m_clock.start();
        command();
        const bool painted = WaitForPaint(paints);
        const double ms = double(m_clock.nsecsElapsed()) / 1e6;
        m_total += ms;
        if (m_okAt >= 0.0)
            m_afterOk += ms - m_okAt;
        // A step taken after an undo may reuse the place of the step it drops.
        stepped = (Window().GetHistory().GetSnapshot(0) != step || Window().GetHistory().GetPosition() != position)
            && Document().IsModified();
        return painted;
    }

    // A point of the paint box as the mouse gives it.
    QPoint OnScreen(const TPosition2D &world) const
    {
        const TPosition2D point = Window().WorldToScreen(world);
        return QPoint(int(point.x), int(point.y));
    }
    // Hover, press, move halfway and on, release: as a hand drags.
    void Drag(const TPosition2D &from, const TPosition2D &to, Qt::MouseButton button = Qt::LeftButton) const
    {
        QWidget *box = Window().GetPaintBox();
        const auto send = [box, button](QEvent::Type type, const QPoint &at, Qt::MouseButtons held) {
            QMouseEvent event(type, QPointF(at), box->mapToGlobal(QPointF(at)),
                type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
            QApplication::sendEvent(box, &event);
        };
        const QPoint start = OnScreen(from);
        const QPoint end = OnScreen(to);
        send(QEvent::MouseMove, start, Qt::NoButton);
        send(QEvent::MouseButtonPress, start, button);
        send(QEvent::MouseMove, (start + end) / 2, button);
        send(QEvent::MouseMove, end, button);
        send(QEvent::MouseButtonRelease, end, Qt::NoButton);
    }
    void Undo() const
    {
        const std::int32_t paints = PaintCounter;
        Window().Undo();
        WaitForPaint(paints);
    }

    void Report(benchmark::State &state, int works) const
    {
        const auto average = [](double ms) { return benchmark::Counter(ms, benchmark::Counter::kAvgIterations); };
        state.counters["edit_ms"] = average(m_total);
        state.counters["ok_ms"] = average(m_afterOk);
        SetCounters(state, works);
    }

private:
    notify::Sink m_messages;
    TAnswer m_answer;
    std::unique_ptr<TfmPertMain> m_main;
    Tpertfm *m_window = nullptr;
    QElapsedTimer m_clock;
    double m_okAt = -1.0;
    double m_total = 0.0;
    double m_afterOk = 0.0;
};

// One edit of the program's window per iteration: `prepare` untimed, `edit` timed to
// the repaint, `check` untimed (it undoes what has to go again); an edit that paints
// nothing or whose check fails ends the run with the check's text.
void RunEdits(benchmark::State &state, TProgramWindow &shown, const std::function<void(int round)> &prepare,
    const std::function<void(int round)> &edit, const std::function<const char *(bool stepped)> &check)
{
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (prepare)
            prepare(round);
        state.ResumeTiming();
        bool stepped = false;
        const bool painted = shown.Time([&] { edit(round); }, stepped);
        state.PauseTiming();
        const char *fault = painted ? check(stepped) : "the window did not paint";
        ++round;
        if (fault) {
            state.SkipWithError(fault);
            break;
        }
        state.ResumeTiming();
    }
    shown.Report(state, int(state.range(1)));
}

// A work added with the add tool: dragged from the first node to a free place two
// rows below it, in view, the work dialog confirmed with "确定"; undone untimed.
void BM_AddWorkTool(benchmark::State &state)
{
    TProgramWindow shown(Shape(state.range(0)), int(state.range(1)), TViewMode::TimeScaledLogicNetwork);
    shown.Main().PressAndClick(shown.Button(QStringLiteral("addbut")));
    Tpertgra &doc = shown.Document();
    const TPosition2D from = doc.GetVertices().front()->GetPosition();
    const TPosition2D to(from.x + 60.0, from.y + 2.0 * doc.GetRowHeight());
    int works = 0;
    RunEdits(
        state, shown, [&](int) { works = shown.Document().GetWorkCount(); },
        [&](int) {
            shown.AnswerNextDialog([&](QWidget &dialog) { shown.Confirm(dialog, QStringLiteral("okbtn")); });
            shown.Drag(from, to);
        },
        [&](bool stepped) -> const char * {
            if (shown.Document().GetWorkCount() != works + 1 || !stepped)
                return "the add tool added no work";
            shown.Undo();
            return nullptr;
        });
}

// A node in the middle dragged one row down with the select tool; undone untimed.
void BM_DragNode(benchmark::State &state)
{
    TProgramWindow shown(Shape(state.range(0)), int(state.range(1)), TViewMode::TimeScaledLogicNetwork);
    const std::size_t middle = shown.Document().GetVertices().size() / 2;
    Tvertex *node = nullptr;
    std::int32_t row = 0;
    RunEdits(
        state, shown,
        [&](int) {
            node = shown.Document().GetVertices()[middle].get();
            row = node->GetRow();
        },
        [&](int) {
            const TPosition2D at = node->GetPosition();
            shown.Drag(at, at + TPosition2D(0.0, shown.Document().GetRowHeight()));
        },
        [&](bool stepped) -> const char * {
            if (node->GetRow() != row + 1 || !stepped)
                return "the node did not move";
            shown.Undo();
            return nullptr;
        });
}

// The bar of the Gantt row in the middle dragged three days later with the select
// tool, at zoom 50 % and scrolled to as the planner sees it; undone untimed.
void BM_GanttBarMove(benchmark::State &state)
{
    TProgramWindow shown(Shape(state.range(0)), int(state.range(1)), TViewMode::Gantt);
    const int row = shown.Document().GetGanttRows().GetCount() / 2;
    shown.Window().SetZoom(50.0);
    Tedge *work = nullptr;
    double before = 0.0;
    TPosition2D from;
    double day = 0.0;
    RunEdits(
        state, shown,
        [&](int) {
            Tpertgra &doc = shown.Document();
            work = doc.GetGanttRows().GetRow(row)->work;
            before = work->GetStartDay();
            const double origin = doc.GetScaleOriginX();
            const double start = doc.GetCalendar().GetStartDate();
            day = doc.DateToXAtDate(origin, start + 1.0) - doc.DateToXAtDate(origin, start);
            TRectdb rect;
            TPertHeader(&doc).GetGanttRowRect(row, rect);
            const double x = (rect.left + rect.right) / 2.0;
            const TPertDrawMode mode = shown.Window().MakeScreenMode();
            from = TPosition2D(-1.0, -1.0);
            for (double y = rect.top; y <= rect.bottom && from.x < 0.0; y += 0.5) {
                int hit = -1;
                if (doc.GetGantt().GetWorkAtPoint(doc, TPosition2D(x, y), hit, mode) && hit == row)
                    from = TPosition2D(x, y + 1.0);
            }
            const QPoint at = shown.OnScreen(from);
            shown.Window().GetHorizontalScrollBar()->setValue(std::max(0, at.x() - 200));
            shown.Window().GetVerticalScrollBar()->setValue(std::max(0, at.y() - 50));
            QApplication::processEvents();
        },
        [&](int) { shown.Drag(from, from + TPosition2D(3.4 * day, 0.0)); },
        [&](bool stepped) -> const char * {
            if (work->GetStartDay() == before || !stepped)
                return "the bar did not move";
            shown.Undo();
            return nullptr;
        });
}

// The Gantt row in the middle moved down ("下移") and up again ("上移") by turns.
void BM_OutlineMove(benchmark::State &state)
{
    TProgramWindow shown(Shape(state.range(0)), int(state.range(1)), TViewMode::Gantt);
    Tedge *work = shown.Document().GetGanttRows().GetRow(shown.Document().GetGanttRows().GetCount() / 2)->work;
    RunEdits(
        state, shown,
        [&](int) {
            Tgantt &chart = shown.Document().GetGantt();
            chart.SelectRowsByIndex({chart.GetRowIndexOfEdge(work)}, work);
        },
        [&](int round) {
            shown.Button(round % 2 == 0 ? QStringLiteral("btnMoveDown") : QStringLiteral("btnMoveup"))->click();
        },
        [&](bool stepped) -> const char * { return stepped ? nullptr : "the outline did not change"; });
}

// "属性设置" confirmed with the time scale's row height changed.
void BM_SettingsOk(benchmark::State &state)
{
    TProgramWindow shown(Shape(state.range(0)), int(state.range(1)), TViewMode::TimeScaledLogicNetwork);
    RunEdits(
        state, shown, {},
        [&](int round) {
            shown.AnswerNextDialog([&shown, round](QWidget &dialog) {
                dialog.findChild<QLineEdit *>(QStringLiteral("scaleheightedit"))
                    ->setText(round % 2 == 0 ? QStringLiteral("30") : QStringLiteral("25"));
                shown.Confirm(dialog, QStringLiteral("okbtn"));
            });
            shown.Trigger(QStringLiteral("属性设置"));
        },
        [&](bool stepped) -> const char * { return stepped ? nullptr : "the settings did not change"; });
}

// A menu command whose dialog is confirmed with the button named, timed whether or
// not it changes the generated project.
void RunMenuDialog(benchmark::State &state, TViewMode view, const QString &caption, const QString &okButton)
{
    TProgramWindow shown(Shape(state.range(0)), int(state.range(1)), view);
    RunEdits(
        state, shown, {},
        [&](int) {
            shown.AnswerNextDialog([&](QWidget &dialog) { shown.Confirm(dialog, okButton); });
            shown.Trigger(caption);
        },
        [](bool) -> const char * { return nullptr; });
}

// "自动排程" scheduled by the rows' order.
void BM_AutoSchedule(benchmark::State &state)
{
    RunMenuDialog(state, TViewMode::TimeScaledLogicNetwork, QStringLiteral("自动排程"), QStringLiteral("btnSkd"));
}

// "更新计划" confirmed on a project whose first tenth of works is half done; undone
// untimed.
void BM_RenewPlan(benchmark::State &state)
{
    TProgramWindow shown(Shape(state.range(0)), int(state.range(1)), TViewMode::TimeScaledLogicNetwork, [](Tpertgra &doc) {
        std::vector<Tedge *> works;
        doc.CollectEdges(works);
        for (std::size_t i = 0; i < works.size() / 10; ++i)
            works[i]->GetWorkData()->SetFinishRatio(0.5);
    });
    RunEdits(
        state, shown, {},
        [&](int) {
            shown.AnswerNextDialog([&](QWidget &dialog) { shown.Confirm(dialog, QStringLiteral("btnOk")); });
            shown.Trigger(QStringLiteral("更新计划"));
        },
        [&](bool stepped) -> const char * {
            if (!stepped)
                return "the plan did not change";
            shown.Undo();
            return nullptr;
        });
}

// "排序筛选" in the Gantt view, sorting by start time and by the logic by turns.
void BM_SortFilter(benchmark::State &state)
{
    TProgramWindow shown(Shape(state.range(0)), int(state.range(1)), TViewMode::Gantt);
    RunEdits(
        state, shown, {},
        [&](int round) {
            shown.AnswerNextDialog([&shown, round](QWidget &dialog) {
                dialog.findChild<QAbstractButton *>(round % 2 == 0 ? QStringLiteral("paixumode1")
                                                                   : QStringLiteral("paixumode4"))
                    ->click();
                shown.Confirm(dialog, QStringLiteral("okbut"));
            });
            shown.Button(QStringLiteral("paixubut"))->click();
        },
        [](bool) -> const char * { return nullptr; });
}

// "查找": the name of the last named work found in the find window, which selects it
// and scrolls to it; the window opened afresh untimed.
void BM_Find(benchmark::State &state)
{
    TProgramWindow shown(Shape(state.range(0)), int(state.range(1)), TViewMode::TimeScaledLogicNetwork);
    // Of the works the rows show (one page of them), the last of the longest name: no
    // row before it holds its name.
    Tedge *wanted = nullptr;
    const TListGanttEdgeRow &rows = shown.Document().GetGanttRows();
    for (int i = 0; i < rows.GetCount(); ++i) {
        Tedge *work = rows.GetRow(i)->work;
        if (work && !work->IsDummy() && (!wanted || work->GetWorkName().size() >= wanted->GetWorkName().size()))
            wanted = work;
    }
    TfmFindedge *find = nullptr;
    RunEdits(
        state, shown,
        [&](int) {
            shown.Document().ClearSelection();
            shown.Window().GetVerticalScrollBar()->setValue(0);
            shown.Window().GetHorizontalScrollBar()->setValue(0);
            delete find;
            shown.Button(QStringLiteral("btnFindedge"))->click();
            find = shown.Main().findChild<TfmFindedge *>();
            find->GetNameBox()->setText(wanted->GetWorkName());
            QApplication::processEvents();
        },
        [&](int) { find->findChild<QPushButton *>(QStringLiteral("btnFind"))->click(); },
        [&](bool) -> const char * {
            return shown.Document().GetSelectedWorks() == std::vector<Tedge *> {wanted} ? nullptr
                                                                                        : "the work was not found";
        });
    delete find;
}

// 100 works copied, pasted with the popup's "粘贴" on a free place below the rows;
// undone untimed.
void BM_Paste100(benchmark::State &state)
{
    TProgramWindow shown(Shape(state.range(0)), int(state.range(1)), TViewMode::TimeScaledLogicNetwork);
    Tpertgra &doc = shown.Document();
    std::vector<Tedge *> works;
    doc.CollectEdges(works);
    works.resize(std::min<std::size_t>(works.size(), 100));
    shown.Main().CopyWorksToClipboard(works);
    const TPosition2D first = doc.GetVertices().front()->GetPosition();
    const TPosition2D free(first.x + 40.0, first.y + (RowCount + 2) * doc.GetRowHeight());
    int count = 0;
    RunEdits(
        state, shown,
        [&](int) {
            count = shown.Document().GetWorkCount();
            shown.Drag(free, free, Qt::RightButton);
            shown.Window().GetPopupMenu()->hide();
        },
        [&](int) { shown.Window().GetPopup().GetItem(QStringLiteral("inpopmenu"))->trigger(); },
        [&](bool stepped) -> const char * {
            if (shown.Document().GetWorkCount() != count + int(works.size()) || !stepped)
                return "the paste added no works";
            shown.Undo();
            return nullptr;
        });
}

// A longer chain as well: every later work moves.
BENCHMARK(BM_WorkDialogOk)->Apply(Arguments)->Args({Chain, 300000});
BENCHMARK(BM_DeleteWork)->Apply(Arguments);
BENCHMARK(BM_Snapshot)->Apply(Arguments);
BENCHMARK(BM_UndoRedo)->Apply(Arguments);
BENCHMARK(BM_AddWorkTool)->Apply(Arguments);
BENCHMARK(BM_DragNode)->Apply(Arguments);
BENCHMARK(BM_GanttBarMove)->Apply(ArgumentsWithFloat);
BENCHMARK(BM_OutlineMove)->Apply(Arguments);
BENCHMARK(BM_SettingsOk)->Apply(Arguments);
BENCHMARK(BM_AutoSchedule)->Apply(Arguments);
BENCHMARK(BM_RenewPlan)->Apply(Arguments);
BENCHMARK(BM_SortFilter)->Apply(Arguments);
BENCHMARK(BM_Find)->Apply(Arguments);
BENCHMARK(BM_Paste100)->Apply(Arguments);

} // namespace

int main(int argc, char **argv)
{
    bench::QuietSizeHints();
    // A message the dialog would show is answered at once.
    notify::setSink([](const notify::Message &) { return notify::Answer::Ok; });
    return bench::RunOffscreen<QApplication>(argc, argv);
}
