// Every command of the main window's menus and tool strips and every item of the
// project window's popup, read from the running program, run on the sample project:
// when the project's file image changed, the project is marked modified, one "撤消"
// gives the image before and one "恢复" the image after; when it did not change, the
// project is not marked. An enabled command answers the planner: it shows a dialog, a
// message or a menu, or changes the project or what is seen of the program.

#include "app/PertMain.h"
#include "app/PertMainfmCtr.h"
#include "app/Pertfm.h"
#include "app/PertfmPopup.h"
#include "foundation/Rectdb.h"
#include "gantt/Gantt.h"
#include "gantt/GanttEdgeRow.h"
#include "gantt/ListGanttEdgeRow.h"
#include "network/Edge.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "network/PertgraFile.h"
#include "network/Vertex.h"
#include "platform/Notify.h"
#include "support/NotifyRecorder.h"
#include "support/SampleMainWindow.h"
#include "support/ScopedSettingsFolder.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCryptographicHash>
#include <QLabel>
#include <QMimeData>
#include <QScrollBar>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <typeinfo>
#include <vector>

namespace {

// Where the commands are read from, and the view they run in.
enum class Source { Menus, ToolStrips, Popup };

struct EditPathCase
{
    Source source;
    int viewMode;
};

std::string CaseName(const ::testing::TestParamInfo<EditPathCase> &info)
{
    const char *source = info.param.source == Source::Menus ? "Menus"
        : info.param.source == Source::ToolStrips          ? "ToolStrips"
                                                           : "Popup";
    return std::string(source) + "InView" + std::to_string(info.param.viewMode);
}

// How the dialogs a command opens are answered: confirmed as they open, or confirmed
// after one value was changed (the first check box, else spin box, else list).
enum class Answering { Defaults, OneChange };

bool IsUnder(const QObject *object, const QObject *ancestor)
{
    for (; object; object = object->parent())
        if (object == ancestor)
            return true;
    return false;
}

template <typename T>
T *FirstShown(QWidget *dialog)
{
    for (T *control : dialog->findChildren<T *>())
        if (control->isVisible() && control->isEnabled())
            return control;
    return nullptr;
}

void ChangeOneValue(QWidget *dialog)
{
    if (QCheckBox *box = FirstShown<QCheckBox>(dialog)) {
        box->click();
        return;
    }
    if (QAbstractSpinBox *spin = FirstShown<QAbstractSpinBox>(dialog)) {
        spin->stepUp();
        return;
    }
    if (QComboBox *list = FirstShown<QComboBox>(dialog); list && list->count() > 1)
        list->setCurrentIndex((list->currentIndex() + 1) % list->count());
}

void Confirm(QWidget *dialog)
{
    for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
        const QString text = button->text().remove(QLatin1Char('&')).remove(QLatin1Char(' '));
        if (button->isVisible() && button->isEnabled()
            && (text == QStringLiteral("确定") || text == QStringLiteral("确认"))) {
            button->click();
            break;
        }
    }
    // A dialog that keeps itself open (a value it refuses) is accepted as it stands.
    if (dialog->isVisible()) {
        if (auto *box = qobject_cast<QDialog *>(dialog))
            box->accept();
        else
            dialog->close();
    }
}

void ClosePopups()
{
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
}

// A command found in a running program by where it sits, so that each run finds it
// again in a program of its own.
struct Command
{
    QString name;
    // Runs it; false when it was disabled or opened a menu of its own.
    std::function<bool(TfmPertMain &window, Tpertfm &project)> run;
};

// The action at the captions' path under the menu bar, or under the main window's
// own popup of that name.
QAction *FindAction(TfmPertMain &window, const QString &popupName, const QStringList &path)
{
    QList<QAction *> actions = window.menuBar()->actions();
    if (!popupName.isEmpty())
        if (const QMenu *popup = window.findChild<QMenu *>(popupName, Qt::FindDirectChildrenOnly))
            actions = popup->actions();
    for (qsizetype i = 0; i < path.size(); ++i) {
        QAction *found = nullptr;
        for (QAction *action : actions)
            if (action->text() == path[i])
                found = action;
        if (!found)
            return nullptr;
        if (i + 1 == path.size())
            return found;
        if (!found->menu())
            return nullptr;
        actions = found->menu()->actions();
    }
    return nullptr;
}

void ReadMenu(const QMenu &menu, const QString &popupName, const QStringList &path, std::vector<Command> &commands)
{
    for (QAction *action : menu.actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        const QStringList here = path + QStringList {action->text()};
        if (action->menu()) {
            ReadMenu(*action->menu(), popupName, here, commands);
            continue;
        }
        if (action->text() == QStringLiteral("撤消") || action->text() == QStringLiteral("恢复"))
            continue;
        commands.push_back({popupName + QLatin1Char('/') + here.join(QLatin1Char('/')),
            [here, popupName](TfmPertMain &window, Tpertfm &) {
                QAction *found = FindAction(window, popupName, here);
                EXPECT_NE(found, nullptr) << here.join(QLatin1Char('/')).toStdString();
                if (!found || !found->isEnabled())
                    return false;
                found->trigger();
                return true;
            }});
    }
}

// Left to their own tests: the commands that hand the project to or from outside the
// program or end windows (the file menu; the basic tool bar's groups before its second
// separator: new, open, save, preview, print, picture), the window menu, the help menu
// (the browser), and the two history commands the check itself uses.
void ReadMenus(TfmPertMain &window, std::vector<Command> &commands)
{
    const std::set<QString> leftOut {
        QStringLiteral("MenuFile"), QStringLiteral("MenuWindow"), QStringLiteral("MenuHelp")};
    for (QAction *top : window.menuBar()->actions())
        if (QMenu *menu = top->menu(); menu && !leftOut.count(menu->objectName()))
            ReadMenu(*menu, QString(), {top->text()}, commands);
    // The main window's own popups, which the resource and slope buttons open.
    for (QMenu *popup : window.findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly))
        if (!popup->objectName().isEmpty())
            ReadMenu(*popup, popup->objectName(), {}, commands);
}

void ReadToolStrips(TfmPertMain &window, std::vector<Command> &commands)
{
    std::set<QWidget *> fileButtons;
    if (auto *bar = window.findChild<QToolBar *>(QStringLiteral("tlbBasetool"))) {
        int separators = 0;
        for (QAction *action : bar->actions()) {
            if (action->isSeparator())
                ++separators;
            else if (separators < 2)
                fileButtons.insert(bar->widgetForAction(action));
        }
    }
    const QWidget *projects = window.GetMdiArea();
    for (QToolButton *button : window.findChildren<QToolButton *>()) {
        const QString name = button->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || IsUnder(button, projects)
            || fileButtons.count(button) || !button->isVisible() || name == QLatin1String("undobut")
            || name == QLatin1String("redobut"))
            continue;
        commands.push_back({name, [name](TfmPertMain &window, Tpertfm &) {
                                QToolButton *found = window.findChild<QToolButton *>(name);
                                EXPECT_NE(found, nullptr) << name.toStdString();
                                if (!found || !found->isEnabled())
                                    return false;
                                QTest::mouseClick(found, Qt::LeftButton);
                                // A button that opens a menu has answered.
                                const bool opened = QApplication::activePopupWidget() != nullptr;
                                ClosePopups();
                                return !opened;
                            }});
    }
    for (QComboBox *combo : window.findChildren<QComboBox *>()) {
        const QString name = combo->objectName();
        if (name.isEmpty() || IsUnder(combo, projects) || !combo->isVisible())
            continue;
        for (int index = 0; index < combo->count(); ++index)
            commands.push_back({name + QLatin1Char(':') + combo->itemText(index),
                [name, index](TfmPertMain &window, Tpertfm &) {
                    QComboBox *found = window.findChild<QComboBox *>(name);
                    EXPECT_NE(found, nullptr) << name.toStdString();
                    if (!found || !found->isEnabled())
                        return false;
                    found->setCurrentIndex(index);
                    emit found->activated(index);
                    return true;
                }});
    }
}

void ReadPopupMenu(const QMenu &menu, std::vector<Command> &commands)
{
    for (QAction *action : menu.actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        if (action->menu()) {
            ReadPopupMenu(*action->menu(), commands);
            continue;
        }
        const QString name = action->objectName();
        commands.push_back({name + QLatin1Char(' ') + action->text(), [name](TfmPertMain &, Tpertfm &project) {
                                project.GetPopup().pertppmenuPopup();
                                QAction *found = project.GetPopup().GetItem(name);
                                EXPECT_NE(found, nullptr) << name.toStdString();
                                if (!found || !found->isEnabled())
                                    return false;
                                found->trigger();
                                return true;
                            }});
    }
}

// A real work in the middle of the Gantt rows.
Tedge *ChosenWork(Tpertgra &document)
{
    std::vector<Tedge *> works;
    const int rows = document.GetGantt().GetRowCount();
    for (int i = 0; i < rows; ++i)
        if (Tedge *work = document.GetGantt().GetRow(i)->work; work && !work->IsDummy())
            works.push_back(work);
    if (works.empty()) {
        std::vector<Tedge *> all;
        document.CollectEdges(all);
        for (Tedge *work : all)
            if (!work->IsDummy())
                works.push_back(work);
    }
    return works.empty() ? nullptr : works[works.size() / 2];
}

// The paint-box point over the work's bar or line, scrolled into view.
QPoint PointOn(Tpertfm &project, Tedge &work)
{
    Tpertgra &document = *project.GetDocument();
    project.ScrollWorkIntoView(&work);
    TPosition2D world;
    if (document.GetViewMode() == TViewMode::Gantt) {
        TPertHeader &header = *project.GetHeader();
        const int index = header.GetGanttRows().IndexOfEdge(&work);
        TRectdb row;
        double startX = 0.0, endX = 0.0;
        if (header.GetGanttRowRect(index, row) && header.GetGanttBarRange(index, work, startX, endX))
            world = TPosition2D((startX + endX) / 2.0, (row.top + row.bottom) / 2.0);
    } else {
        const TPosition2D from = work.GetStartVertex()->GetPosition();
        const TPosition2D to = work.GetEndVertex()->GetPosition();
        world = TPosition2D((from.x + to.x) / 2.0, work.GetRowY(document));
    }
    const TPosition2D screen = project.WorldToScreen(world);
    return QPoint(int(screen.x), int(screen.y));
}

void RightClick(Tpertfm &project, const QPoint &point)
{
    QWidget *paintBox = project.GetPaintBox();
    QTest::mouseMove(paintBox, point);
    QTest::mousePress(paintBox, Qt::RightButton, Qt::NoModifier, point);
    QTest::mouseRelease(paintBox, Qt::RightButton, Qt::NoModifier, point);
    ClosePopups();
}

// Commands with nothing to do in the sample as it opens, in the view (-1: any), and why.
bool HasNothingToDo(const QString &command, int view)
{
    const struct
    {
        int view;
        const char *command;
    } idle[] = {
        {-1, "Shuxinpopmenu 刷新"}, // draws again what is drawn
        {-1, "selectbut"}, // the select tool is in hand already
        {-1, "cbbaddxmode:标尺步长"}, // the list's title
        {0, "/显示/显示横道图"}, // the view shown
        {0, "btnGanttSw"},
        {0, "mniN4 全部展开"}, // every sub-plan of the sample is unfolded
        {0, "mniN5 展开选择工作"},
        {0, "btnMoveDown"}, // the chosen work is the last of its level
    };
    for (const auto &entry : idle)
        if ((entry.view == -1 || entry.view == view) && command == QString::fromUtf8(entry.command))
            return true;
    return false;
}

// What a planner can see of the program besides the project itself: the windows and
// panels shown, the view's zoom and scroll, the tool in hand, the checked menu items,
// the status line, the selection and the clipboard.
QString WhatIsSeen(TfmPertMain &window)
{
    QStringList seen;
    for (QWidget *widget : window.findChildren<QWidget *>())
        if (widget->isVisible() && !widget->objectName().isEmpty())
            seen << widget->objectName();
    for (QAction *action : window.findChildren<QAction *>())
        if (action->isCheckable())
            seen << action->text() + QString::number(action->isChecked());
    for (int panel = 0; panel < 3; ++panel)
        if (const QLabel *label = window.GetStatusPanel(panel))
            seen << label->text();
    if (const CPertCommand *tool = window.GetCurrentTool())
        seen << QString::fromLatin1(typeid(*tool).name());
    seen << QString::number(window.GetMdiArea()->subWindowList().size());
    if (Tpertfm *project = window.GetActiveProjectWindow()) {
        seen << QString::number(project->GetZoom())
             << QString::number(project->GetScrollBox()->horizontalScrollBar()->value())
             << QString::number(project->GetScrollBox()->verticalScrollBar()->value());
        for (const Tedge *work : project->GetDocument()->GetNetworkSelection())
            seen << QString::number(reinterpret_cast<quintptr>(work));
    }
    if (const Tpertgra *copied = window.GetClipboardDocument())
        seen << QString::fromLatin1(WriteProjectFile(*copied).toHex());
    if (const QMimeData *clip = QApplication::clipboard()->mimeData())
        for (const QString &format : clip->formats())
            seen << format + QString::fromLatin1(QCryptographicHash::hash(clip->data(format), QCryptographicHash::Md5).toHex());
    return seen.join(QLatin1Char('|'));
}

class EditPathInTheProgram : public ::testing::TestWithParam<EditPathCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        projectPath = folder.filePath(QStringLiteral("sample_project.prt"));
        notify::setModalSink([this](const QString &name, const notify::ModalShow &show) {
            dialogsShown.push_back(name);
            // A dialog that has no window of its own is confirmed.
            if (!show)
                return notify::Answer::Ok;
            QTimer::singleShot(0, [how = answering] {
                QWidget *dialog = QApplication::activeModalWidget();
                if (!dialog)
                    return;
                if (how == Answering::OneChange)
                    ChangeOneValue(dialog);
                Confirm(dialog);
            });
            return show();
        });
        notify::setFileSink([this](const notify::FileRequest &request) -> std::optional<QString> {
            dialogsShown.push_back(request.name);
            return std::nullopt;
        });
        // A window that is modal past the dialog layer would hold the test: it is
        // closed when it is still there a moment later.
        watchdog.setInterval(1000);
        QObject::connect(&watchdog, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (modal && modal == lastModal) {
                ADD_FAILURE() << "a modal window past the dialog layer: " << modal->metaObject()->className();
                if (auto *box = qobject_cast<QDialog *>(modal))
                    box->reject();
                else
                    modal->close();
            }
            lastModal = modal;
        });
        watchdog.start();
    }

    void TearDown() override
    {
        watchdog.stop();
        program.reset();
        notify::setModalSink({});
        notify::setFileSink({});
    }

    // A program of its own with a copy of the sample open in the view, one work
    // selected (the commands on the selection act on it), the popup point on that
    // work, and the project saved, so that it starts unmarked.
    Tpertfm &OpenProgram()
    {
        program.reset();
        QFile::remove(projectPath);
        EXPECT_TRUE(QFile::copy(TSampleMainWindow::SampleProjectPath(), projectPath));
        QFile::setPermissions(projectPath, QFile::ReadOwner | QFile::WriteOwner);
        program = std::make_unique<TSampleMainWindow>(projectPath);
        TfmPertMain &window = program->Window();
        Tpertfm *project = window.GetActiveProjectWindow();
        const int view = GetParam().viewMode;
        if (view == 0 || view == 1) {
            window.FindMenuAction(view == 0 ? QStringLiteral("显示横道图") : QStringLiteral("显示网络图"))->trigger();
        } else {
            static constexpr int kEntryOfMode[] = {-1, 0, 2, -1, 3, 1};
            window.GetViewCombo()->setCurrentIndex(kEntryOfMode[view]);
            emit window.GetViewCombo()->activated(kEntryOfMode[view]);
        }
        Tpertgra &document = *project->GetDocument();
        document.WaitForGeometryPass();
        EXPECT_EQ(document.GetViewMode(), ViewModeFromFile(view));
        if (Tedge *work = ChosenWork(document)) {
            document.SetSelection({work});
            RightClick(*project, PointOn(*project, *work));
        } else {
            ADD_FAILURE() << "no work to select";
        }
        window.GetController().Save(*project->GetHeader());
        EXPECT_FALSE(document.IsModified());
        return *project;
    }

    std::vector<Command> ReadCommands()
    {
        Tpertfm &project = OpenProgram();
        TfmPertMain &window = program->Window();
        std::vector<Command> commands;
        switch (GetParam().source) {
        case Source::Menus:
            ReadMenus(window, commands);
            break;
        case Source::ToolStrips:
            ReadToolStrips(window, commands);
            break;
        case Source::Popup:
            project.GetPopup().pertppmenuPopup();
            ReadPopupMenu(*project.GetPopupMenu(), commands);
            break;
        }
        return commands;
    }

    Tpertgra &Document() const { return *program->Window().GetActiveProjectWindow()->GetDocument(); }

    QByteArray Bytes() const
    {
        Document().WaitForGeometryPass();
        return WriteProjectFile(Document());
    }

    // Whether two file images hold the same project. The file lists the nodes in the
    // order of the document's list, which a copy (an undo step) takes from the works
    // it meets; that order is no part of the project. Images that differ only so are
    // as long and read back into equal projects.
    static bool SameProject(const QByteArray &a, const QByteArray &b)
    {
        if (a == b)
            return true;
        if (a.size() != b.size())
            return false;
        Tpertgra first;
        Tpertgra second;
        if (!TPertHeader(&first).LoadFromBytes(a, QString(), true) || !TPertHeader(&second).LoadFromBytes(b, QString(), true))
            return false;
        return first.IsEqual(&second);
    }

    void Trigger(const char *caption) const
    {
        program->Window().FindMenuAction(QString::fromUtf8(caption))->trigger();
        ClosePopups();
    }

    // Runs the command in a program of its own and checks what it left; whether it
    // showed a dialog.
    bool RunAndCheck(const Command &command, Answering how)
    {
        answering = how;
        Tpertfm &project = OpenProgram();
        const QPointer<Tpertfm> opened(&project);
        const QByteArray before = Bytes();
        const QString seenBefore = WhatIsSeen(program->Window());
        const std::size_t messagesBefore = messages.messages().size();
        dialogsShown.clear();
        const bool enabled = command.run(program->Window(), project);
        ClosePopups();
        QApplication::processEvents();
        const bool showedDialog = !dialogsShown.empty();
        // An enabled command answers: it shows a dialog or a message, or changes the
        // project or what is seen of the program.
        if (enabled && !showedDialog && messages.messages().size() == messagesBefore && opened
            && WhatIsSeen(program->Window()) == seenBefore && SameProject(Bytes(), before) && how == Answering::Defaults)
            if (!HasNothingToDo(command.name, GetParam().viewMode))
                didNothing.push_back(command.name);
        const std::string what = command.name.toStdString() + (how == Answering::OneChange ? " (one change)" : "");
        if (!opened || program->Window().GetActiveProjectWindow() != opened) {
            ADD_FAILURE() << what << ": the project window went";
            return showedDialog;
        }
        const QByteArray after = Bytes();
        if (SameProject(after, before)) {
            EXPECT_FALSE(Document().IsModified()) << what << ": nothing changed, yet the project is marked";
            return showedDialog;
        }
        ++changes;
        EXPECT_TRUE(Document().IsModified()) << what << ": the project changed and is not marked";
        Trigger("撤消");
        EXPECT_TRUE(SameProject(Bytes(), before)) << what << ": one undo does not give the project before";
        Trigger("恢复");
        EXPECT_TRUE(SameProject(Bytes(), after)) << what << ": one redo does not give the project after";
        return showedDialog;
    }

    ScopedSettingsFolder settingsFolder;
    QTemporaryDir folder;
    QString projectPath;
    NotifyRecorder messages;
    std::unique_ptr<TSampleMainWindow> program;
    Answering answering = Answering::Defaults;
    std::vector<QString> dialogsShown;
    QTimer watchdog;
    QWidget *lastModal = nullptr;
    int changes = 0;
    std::vector<QString> didNothing;
};

} // namespace

TEST_P(EditPathInTheProgram, EveryChangeIsMarkedAndOneUndoAndOneRedoStepOverIt)
{
    const std::vector<Command> commands = ReadCommands();
    ASSERT_FALSE(commands.empty());
    for (const Command &command : commands) {
        if (RunAndCheck(command, Answering::Defaults))
            RunAndCheck(command, Answering::OneChange);
    }
    // The table is no table of commands that change nothing.
    EXPECT_GT(changes, 0);
    for (const QString &name : didNothing)
        ADD_FAILURE() << name.toStdString() << ": enabled, and does nothing one can see";
}

INSTANTIATE_TEST_SUITE_P(EditPath, EditPathInTheProgram,
    ::testing::Values(EditPathCase {Source::Menus, 1}, EditPathCase {Source::Menus, 0},
        EditPathCase {Source::ToolStrips, 1}, EditPathCase {Source::ToolStrips, 0}, EditPathCase {Source::Popup, 1},
        EditPathCase {Source::Popup, 2}, EditPathCase {Source::Popup, 4}, EditPathCase {Source::Popup, 5},
        EditPathCase {Source::Popup, 0}),
    CaseName);
