/*
 * Sets up a real project window on a small known project, with the settings store and the main
 * window replaced by in-memory fakes that record what the window tells them. A test opens a
 * project, sends mouse or wheel events to the paint box or scroll box, and then reads the
 * counters, the fake host's fields or the document. FakeTool can be put into the host as the
 * current tool to see which events reach it and to choose its answers. The fixture's members are
 * destroyed in reverse order, so the window goes before the host and settings it uses.
 */
#pragma once

#include "app/Pertfm.h"
#include "app/PertfmHost.h"
#include "model/PrjCalendar.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"
#include "platform/DateTime.h"
#include "platform/Dpi.h"
#include "platform/IniFile.h"
#include "tools/PertCommand.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// The settings the window reads, kept in memory.
class FakeIni : public ini::TIniBackend
{
public:
    // The first argument is ignored, so all files share one map under "section/key". A missing key
    // gives nullopt, which is not the same as a stored empty text.
    std::optional<QString> readValue(const QString &, const QString &section, const QString &key) override
    {
        const auto it = values.find(section + QLatin1Char('/') + key);
        if (it == values.end())
            return std::nullopt;
        return it->second;
    }
    bool writeValue(const QString &, const QString &section, const QString &key, const QString &value) override
    {
        values[section + QLatin1Char('/') + key] = value;
        return true;
    }
    // Shortcut for the PertConfig section: "ShowTopScale" is stored as "PertConfig/ShowTopScale",
    // the form readValue looks up.
    void set(const QString &key, const QString &value) { values[QStringLiteral("PertConfig/") + key] = value; }

    std::map<QString, QString> values;
};

// The main window as the project window sees it.
class FakeHost : public TPertfmHost
{
public:
    CPertCommand *GetCurrentTool() const override { return currentTool; }
    void SetStatusPanel(int panel, int width, const QString &text) override
    {
        // The last text and width of a panel replace the earlier ones; no history is kept.
        panels[panel] = text;
        widths[panel] = width;
    }
    void SetZoomButtonDown(bool down) override { zoomButtonDown = down; }
    void SetViewComboIndex(int index) override { viewCombo = index; }
    bool SaveDocument(TPertHeader facade) override
    {
        // The attempt is recorded even when `saveSucceeds` is false, so a test can tell a failed
        // save from one that was not tried.
        savedDocuments.push_back(facade.GetDocument());
        return saveSucceeds;
    }
    // One button at most counts as down. With the default `downButton` of 0 that is id 0.
    bool IsToolButtonDown(int toolId) const override { return toolId == downButton; }
    void PressToolButton(int toolId) override { pressedButtons.push_back(toolId); }
    Tpertgra *GetClipboardDocument() const override { return clipboard; }
    void CopySelectionToClipboard(Tpertgra *document) override { copiedFrom.push_back(document); }
    void SwitchView(Tpertgra *document, TViewMode viewMode) override { switchedViews.emplace_back(document, viewMode); }
    void ForgetProjectWindow() override
    {
        // The mark is cleared before the callback runs, so `onForget` already sees a null node.
        markedBudgetNode = nullptr;
        if (onForget)
            onForget();
    }
    QTreeWidgetItem *GetMarkedBudgetNode() const override { return markedBudgetNode; }
    void SetMarkedBudgetNode(QTreeWidgetItem *node) override { markedBudgetNode = node; }
    std::unique_ptr<TImportProgress> MakeImportProgress() override
    {
        // Without a factory set by the test the window gets a null progress object.
        return makeImportProgress ? makeImportProgress() : nullptr;
    }

    CPertCommand *currentTool = nullptr;
    std::vector<Tpertgra *> savedDocuments;
    bool saveSucceeds = true;
    std::map<int, QString> panels;
    std::map<int, int> widths;
    // Empty until the window first sets the button, so "never told" differs from "told up".
    std::optional<bool> zoomButtonDown;
    int viewCombo = -1;
    int downButton = 0;
    std::vector<int> pressedButtons;
    Tpertgra *clipboard = nullptr;
    std::vector<Tpertgra *> copiedFrom;
    std::vector<std::pair<Tpertgra *, TViewMode>> switchedViews;
    std::function<void()> onForget;
    QTreeWidgetItem *markedBudgetNode = nullptr;
    std::function<std::unique_ptr<TImportProgress>()> makeImportProgress;
};

// A tool that answers what it is told and counts its calls.
class FakeTool : public CPertCommand
{
public:
    TToolResult OnMouseUp(Tpertgra *, std::int32_t state, TPosition2D point, TPertDrawMode) override
    {
        ++ups;
        lastState = state;
        lastPoint = point;
        return upResult;
    }
    TToolResult OnMouseDown(Tpertgra *, std::int32_t state, TPosition2D point, TPertDrawMode) override
    {
        ++downs;
        // `clickCount` is inherited from CPertCommand, while `downs` belongs to this fake. Reset
        // hands over to the base class and leaves the fake's own counters running.
        ++clickCount;
        lastState = state;
        lastPoint = point;
        return downResult;
    }
    TToolResult OnMouseMove(Tpertgra *, std::int32_t state, TPosition2D point, TPertDrawMode) override
    {
        ++moves;
        lastState = state;
        lastPoint = point;
        return TToolResult::Unchanged;
    }
    TToolResult OnDblClick(Tpertgra *, TPertDrawMode) override
    {
        ++doubleClicks;
        return dblResult;
    }
    void Reset() override
    {
        CPertCommand::Reset();
        ++resets;
    }

    int ups = 0;
    int downs = 0;
    int moves = 0;
    int doubleClicks = 0;
    int resets = 0;
    TToolResult upResult = TToolResult::Unchanged;
    TToolResult downResult = TToolResult::Unchanged;
    TToolResult dblResult = TToolResult::Unchanged;
    // Stays -1 until a down, move or up event arrives; a double click does not change it.
    std::int32_t lastState = -1;
    TPosition2D lastPoint;
};

// The project window with its refresh, history and popup counted.
class CountingPertfm : public Tpertfm
{
public:
    using Tpertfm::Tpertfm;

    // Counts first and then runs the real refresh, so the window behaves as usual. The call is
    // virtual, so refreshes started inside Tpertfm through it are counted too.
    void Refresh() override
    {
        ++refreshes;
        Tpertfm::Refresh();
    }
    // Counted and recorded, so that the next edit compares with what it recorded.
    void PushSnapshot() override
    {
        ++snapshots;
        Tpertfm::PushSnapshot();
    }
    void RecalculateAndRefresh() override
    {
        ++recalculations;
        Tpertfm::RecalculateAndRefresh();
    }

    int refreshes = 0;
    int snapshots = 0;
    int recalculations = 0;
    int popups = 0;

protected:
    // The base class is not called: the request is counted but no menu opens.
    void OpenPopupMenu(const QPoint &) override { ++popups; }
};

// A -> B -> C with a parallel D on row 1, on a calendar that starts on 1 March 2024;
// `chain` more works of 30 days each follow C, so the page outgrows the window, and
// `rows` more works beside D on the rows below it make it taller.
inline std::unique_ptr<Tpertgra> MakeSmallProject(int viewMode = 1, int chain = 0, int rows = 0)
{
    // A runs from day 0 to 3, B from 3 to 5, C from 5 to 9 and D from 3 to 4. D ends in the node
    // at day 9, so it has 5 days to spare and the path A, B, C sets the length.
    auto doc = std::make_unique<Tpertgra>();
    TPrjCalendar calendar;
    calendar.SetStartDate(datetime::encodeDate(2024, 3, 1));
    doc->SetCalendar(calendar);
    std::int32_t number = 0;
    auto node = [&](double time) {
        auto vertex = std::make_unique<Tvertex>();
        vertex->SetTime(time);
        vertex->number = ++number;
        return doc->AddVertex(std::move(vertex));
    };
    auto work = [&](Tvertex *from, Tvertex *to, double start, double duration, const QString &name) {
        auto edge = std::make_unique<Tedge>();
        edge->AssignStartDay(start);
        edge->AssignDuration(duration);
        edge->SetWorkName(name);
        return doc->LinkEdge(from, to, std::move(edge));
    };
    Tvertex *n0 = node(0);
    Tvertex *n1 = node(3);
    Tvertex *n2 = node(5);
    Tvertex *n3 = node(9);
    work(n0, n1, 0, 3, QStringLiteral("A"));
    work(n1, n2, 3, 2, QStringLiteral("B"));
    work(n2, n3, 5, 4, QStringLiteral("C"));
    work(n1, n3, 3, 1, QStringLiteral("D"))->SetRow(1);
    // Durations cycle through 1 to 5 days, so the longest of these works ends on day 8, before the
    // node at 9, and none of them lengthens the project. F0 lies on row 2, F1 on row 3.
    for (int i = 0; i < rows; ++i)
        work(n1, n3, 3, 1 + i % 5, QStringLiteral("F%1").arg(i))->SetRow(2 + i);
    Tvertex *last = n3;
    // The first of these works, E0, spans day 9 to 39, E1 spans 39 to 69, and so on: a chain of 10
    // ends on day 309.
    for (int i = 0; i < chain; ++i) {
        Tvertex *next = node(9 + 30.0 * (i + 1));
        work(last, next, 9 + 30.0 * i, 30, QStringLiteral("E%1").arg(i));
        last = next;
    }
    // Runs once all nodes and links exist. The wait at the end lets the geometry pass finish, so a
    // caller can read positions at once.
    doc->SortTopologically();
    doc->ComputeEventTimes();
    doc->ComputeNodeTimes();
    doc->NumberVertices();
    doc->SetViewMode(ViewModeFromFile(viewMode));
    doc->Refresh();
    doc->WaitForGeometryPass();
    return doc;
}

// A shown project window of 800 x 600 on the small project, refreshed once.
class PertfmTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The settings are stored before the first window is built, so it finds them whenever it
        // reads them.
        ini.set(QStringLiteral("ShowScrEmf"), QStringLiteral("0"));
        ini.set(QStringLiteral("ShowTopScale"), QStringLiteral("1"));
        open(1);
    }

    // The tests' tools are gone before the window.
    void TearDown() override { host.currentTool = nullptr; }

    void open(int viewMode, int chain = 0, int rows = 0) { openDocument(MakeSmallProject(viewMode, chain, rows)); }

    // A shown window of 800 x 600 on the document, refreshed once.
    void openDocument(std::unique_ptr<Tpertgra> document)
    {
        // The old window is destroyed first; assigning straight away would build the new one while
        // the old one still used the same host. Pointers into the previous document must not be
        // used after this.
        window.reset();
        window = std::make_unique<CountingPertfm>(&host, std::move(document));
        window->resize(800, 600);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // The qualified call bypasses the counting override. The counter is set to zero afterwards
        // as well, since showing the window may already have refreshed it.
        window->Tpertfm::Refresh();
        window->RepaintPaintBox();
        window->refreshes = 0;
    }

    QWidget *paintbox() const { return window->GetPaintBox(); }
    QScrollBar *hbar() const { return window->GetHorizontalScrollBar(); }
    QScrollBar *vbar() const { return window->GetVerticalScrollBar(); }

    void send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPoint pos,
        Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Positions are in paint box coordinates and the global point is derived from them.
        // sendEvent delivers at once, so the effects can be checked as soon as the call returns.
        QMouseEvent event(type, QPointF(pos), paintbox()->mapToGlobal(QPointF(pos)), button, buttons, modifiers);
        QApplication::sendEvent(paintbox(), &event);
    }
    void press(Qt::MouseButton button, QPoint pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        send(QEvent::MouseButtonPress, button, button, pos, modifiers);
    }
    void release(Qt::MouseButton button, QPoint pos)
    {
        // As in Qt's own release events, the released button is no longer among the held ones; a
        // press has it in both places.
        send(QEvent::MouseButtonRelease, button, Qt::NoButton, pos);
    }
    void move(QPoint pos, Qt::MouseButtons buttons = Qt::NoButton)
    {
        send(QEvent::MouseMove, Qt::NoButton, buttons, pos);
    }
    void wheel(int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Goes to the scroll box's viewport, not the paint box. `delta` is the vertical angle in
        // eighths of a degree, so one notch of a common wheel is 120.
        const QPointF pos(100, 100);
        QWheelEvent event(pos, window->GetScrollBox()->viewport()->mapToGlobal(pos), QPoint(), QPoint(0, delta),
            Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(window->GetScrollBox()->viewport(), &event);
    }

    // A fixed 96 dpi keeps pixel sizes independent of the screen the tests run on.
    dpi::ScopedScreenDpi screenDpi {96};
    FakeIni ini;
    // Declared after `ini` and before `window`: the backend is in place while a window lives and
    // is withdrawn before the map is destroyed.
    ini::ScopedIniBackend iniBackend {&ini};
    FakeHost host;
    std::unique_ptr<CountingPertfm> window;
};
