/*
 * Fires the main window's commands through menu entries, buttons and the view combo, and checks
 * what they do to the open project, to dialogs and to messages. Effects are counted: the project
 * window's recalculations, refreshes and snapshots are compared with their numbers before the
 * command. Dialogs are handled in two ways. An onDialog hook merely returns an answer for a dialog
 * name, while an onModal hook receives a function that shows the real dialog and queues a timer
 * beforehand to fill it in and close it. Many tests loop over a table of cases within one window,
 * so what one row leaves behind is the starting state of the next unless the loop resets it.
 */
#include "PertMainTestFixture.h"

#include "app/PertMainfmCtr.h"
#include "dialogs/resource/FmImExcel.h"
#include "network/Edge.h"
#include "network/NetworkBuilder.h"
#include "network/NetworkFixture.h"
#include "network/PertHeader.h"
#include "platform/ProgramTitle.h"
#include "platform/WorkbookWriter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <limits>
#include <set>

using PertMainCommands = PertMainFixture;

namespace {

// Every main-menu entry that is a command (no submenu, no separator), with its caption.
std::vector<QAction *> CommandItems(const TfmPertMain &window)
{
    std::vector<QAction *> items;
    // A std::function held by name lets the lambda call itself for submenus. The walk is depth
    // first, so the items come out in menu order.
    std::function<void(const QMenu *)> collect = [&](const QMenu *menu) {
        for (QAction *action : menu->actions()) {
            if (action->menu())
                collect(action->menu());
            else if (!action->isSeparator())
                items.push_back(action);
        }
    };
    // Top-level entries without a menu are passed over, as the walk starts from menus.
    for (const QAction *top : window.menuBar()->actions())
        if (top->menu())
            collect(top->menu());
    return items;
}

} // namespace

TEST_F(PertMainCommands, WithoutProjectOnlyTheFreeCommandsDoAnything)
{
    // These need no project; every other entry must ask nothing and show nothing.
    const std::set<QString> free = {"常用工作名称", "关于", "帮助", "清除默认模板", "新建", "打开", "打开示例文件",
        "打开自动保存的文件", "退出", "层叠", "水平", "垂直", "最小化"};
    for (QAction *item : CommandItems(*window)) {
        if (free.count(item->text()))
            continue;
        // Kept to show that a command with nothing to act on does not flip its own check mark
        // either.
        const bool checked = item->isChecked();
        item->trigger();
        EXPECT_TRUE(dialogs.empty()) << item->text().toStdString() << " opened a dialog";
        EXPECT_TRUE(fileDialogs.empty()) << item->text().toStdString();
        EXPECT_TRUE(messages.empty()) << item->text().toStdString();
        // This entry's mark flips with the click itself, whatever comes of its dialog, so it is
        // left out of the comparison.
        if (item->text() != QStringLiteral("时间设置")) {
            EXPECT_EQ(item->isChecked(), checked) << item->text().toStdString();
        }
        // Emptied so that a dialog opened by one entry is not reported again for the entries after
        // it.
        dialogs.clear();
        fileDialogs.clear();
    }
    EXPECT_EQ(window->GetMdiArea()->subWindowList().size(), 0);
}

TEST_F(PertMainCommands, WithoutProjectTheFreeCommandsWork)
{
    Trigger(QStringLiteral("常用工作名称"));
    Trigger(QStringLiteral("关于"));
    Trigger(QStringLiteral("新建"));
    // The names are recorded in the order of the triggers, so this also shows that one command
    // opened one dialog.
    EXPECT_EQ(dialogs, (std::vector<QString>{"Tfmworkname", "TAboutBoxfm", "TfmCreatePertInf"}));
    Trigger(QStringLiteral("帮助"));
    EXPECT_EQ(shell.opened.size(), 1);
    Trigger(QStringLiteral("打开"));
    Trigger(QStringLiteral("打开示例文件"));
    Trigger(QStringLiteral("打开自动保存的文件"));
    // Three commands, three requests for a file: the free open commands get as far as asking for a
    // name without a project.
    EXPECT_EQ(fileDialogs.size(), 3u);
}

TEST_F(PertMainCommands, ClearingTheTemplateAsksAndDeletesOnlyOnYes)
{
    QTemporaryDir folder;
    // Has to stand before the template path is asked for, so that the path lies in the temporary
    // folder and a real template is not touched.
    const ScopedProgramFolder programFolderOverride(folder.path());
    const QString path = TPertMainfmCtr::DefaultTemplatePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        // The inner block closes the file before the command runs; the content is then on disk,
        // and Windows does not refuse to delete it as a file still open.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("template");
    }
    messages.answerWith(notify::Answer::No);
    Trigger(QStringLiteral("清除默认模板"));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("是否清除当前默认模板？"));
    EXPECT_EQ(messages.last().caption, QStringLiteral("提示"));
    EXPECT_EQ(messages.last().icon, notify::Icon::Question);
    EXPECT_EQ(messages.last().buttons, notify::Buttons::YesNo);
    // The answer No must leave the file in place, otherwise the deletion checked further down
    // would prove nothing.
    EXPECT_TRUE(QFile::exists(path));

    messages.answerWith(notify::Answer::Yes);
    Trigger(QStringLiteral("清除默认模板"));
    EXPECT_FALSE(QFile::exists(path));

    // A missing template is not reported.
    messages.answerWith(notify::Answer::Yes);
    Trigger(QStringLiteral("清除默认模板"));
    // The three messages are the three questions, answered No, Yes and Yes. A complaint about the
    // missing file would have made a fourth.
    EXPECT_EQ(messages.messages().size(), 3u);
}

TEST_F(PertMainCommands, ViewComboSetsTheModeDirectlyAndScrollsHome)
{
    CountingProjectWindow *project = OpenProject(1);
    const struct
    {
        // Index in the combo; -1 means nothing is chosen. That row follows the SingleCodeNetwork
        // row and expects the same mode, so the view must stay as it was.
        int entry;
        TViewMode mode;
    } cases[] = {{0, TViewMode::TimeScaledLogicNetwork}, {1, TViewMode::TimeScaledNetwork},
        {2, TViewMode::LogicNetwork}, {3, TViewMode::SingleCodeNetwork}, {-1, TViewMode::SingleCodeNetwork}};
    for (const auto &c : cases) {
        // Cleared for each row so that the flag tells about this choice alone.
        project->GetDocument()->SetModified(false);
        // A scroll bar clamps its value to its range, and an empty document may leave no range.
        // Without this the values 120 and 80 might not stick and the return to 0 would go
        // unproved.
        project->GetHorizontalScrollBar()->setRange(0, 500);
        project->GetVerticalScrollBar()->setRange(0, 500);
        project->GetHorizontalScrollBar()->setValue(120);
        project->GetVerticalScrollBar()->setValue(80);
        const int before = project->recalculations;
        const TViewMode modeBefore = project->GetDocument()->GetViewMode();
        window->GetViewCombo()->setCurrentIndex(c.entry);
        // QComboBox emits activated() for a user's choice and not for setCurrentIndex(), so the
        // test emits it.
        emit window->GetViewCombo()->activated(c.entry);
        EXPECT_EQ(project->GetDocument()->GetViewMode(), c.mode) << c.entry;
        // The view is saved with the project: only another view is a change.
        EXPECT_EQ(project->GetDocument()->IsModified(), c.mode != modeBefore) << c.entry;
        EXPECT_EQ(project->GetHorizontalScrollBar()->value(), 0) << c.entry;
        EXPECT_EQ(project->GetVerticalScrollBar()->value(), 0) << c.entry;
        // One recalculation is expected even where the mode does not change, as in the first and
        // last rows.
        EXPECT_EQ(project->recalculations, before + 1) << c.entry;
    }
}

TEST_F(PertMainCommands, ExportToExcelUsesTheStepFieldHoweverTheDialogClosed)
{
    OpenProject(0);
    const struct
    {
        QString text;
        bool ok;
    } cases[] = {{"", true}, {"abc", true}, {"3", true}, {"7", false}};
    for (const auto &c : cases) {
        // Emptied so that opened[0] below is the workbook of this case.
        shell.opened.clear();
        QString shownStep;
        onModal = [&](const QString &name, const notify::ModalShow &show) {
            EXPECT_EQ(name, QStringLiteral("TfmImExcel"));
            // show() blocks until the dialog closes, so the work on the dialog must be queued
            // before it. The zero-delay timer fires inside the dialog's own event loop, when it is
            // the active modal widget. The captured locals stay valid because show() returns after
            // that.
            QTimer::singleShot(0, [&] {
                auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                ASSERT_NE(dialog, nullptr);
                auto *step = dialog->findChild<QLineEdit *>(QStringLiteral("edtScaleStep"));
                ASSERT_NE(step, nullptr);
                shownStep = step->text();
                EXPECT_TRUE(step->isVisibleTo(dialog));
                step->setText(c.text);
                if (c.ok)
                    dialog->findChild<QPushButton *>(QStringLiteral("btnExitSaveExcel"))->click();
                else
                    dialog->reject();
            });
            return show();
        };
        Trigger(QStringLiteral("导出为EXCEL"));
        // The field starts at 1 at each opening: the "3" typed in the third case is gone when the
        // fourth opens the dialog.
        EXPECT_EQ(shownStep, QStringLiteral("1"));
        // However the dialog closed, one workbook is written and opened.
        ASSERT_EQ(shell.opened.size(), 1) << c.text.toStdString();
        const QString path = QUrl(shell.opened[0]).toLocalFile();
        EXPECT_TRUE(path.endsWith(QLatin1String(".xlsx")));
        EXPECT_TRUE(QFile::exists(path));
        // The command chooses the path, not the test, so no temporary folder cleans this file up.
        QFile::remove(path);
    }
    // The hook refers to locals of the loop that no longer exist, so it must not stay installed.
    onModal = {};
}

TEST_F(PertMainCommands, ImportExcelRefreshesOnlyWhenItImported)
{
    CountingProjectWindow *project = OpenProject(0);
    QTemporaryDir folder;
    const QString book = folder.filePath(QStringLiteral("works.xlsx"));
    workbook::Sheet sheet;
    // A heading and one row of data below it, so a successful import adds exactly one work.
    sheet.ranges = {{1, 1, 1, "名称", {}}, {2, 1, 1, "挖土", {}}};
    workbook::write(book, sheet);
    // Replaces the fixture's file sink so that the dialog's open button gets this workbook.
    notify::setFileSink([&](const notify::FileRequest &) { return std::optional<QString>(book); });
    // The first round opens the dialog and leaves it, the second imports. Both close it with the
    // same exit button, so the difference in the counts can come from the import alone.
    for (bool import : {false, true}) {
        const int before = project->recalculations;
        const int worksBefore = project->GetDocument()->GetWorkCount();
        onModal = [&](const QString &name, const notify::ModalShow &show) {
            EXPECT_EQ(name, QStringLiteral("TfmImExcel"));
            QTimer::singleShot(0, [&] {
                auto *dialog = dynamic_cast<TfmImExcel *>(QApplication::activeModalWidget());
                ASSERT_NE(dialog, nullptr);
                EXPECT_TRUE(dialog->ImportPage()->isVisibleTo(dialog));
                EXPECT_FALSE(dialog->ExportPage()->isVisibleTo(dialog));
                if (import) {
                    dialog->btnOpenExcelClick();
                    // Row and column count from 0, so this is the second grid row and the first
                    // column. The cell is made current before the field is chosen in the combo.
                    dialog->findChild<QTableWidget *>(QStringLiteral("gridImExcel"))->setCurrentCell(1, 0);
                    auto *box = dialog->findChild<QComboBox *>(QStringLiteral("cbbGanttCol"));
                    box->setCurrentIndex(box->findText(QStringLiteral("工作名称")));
                    ASSERT_GE(box->currentIndex(), 0);
                    // Setting the index from code does not emit activated(), so the choice is
                    // announced by hand.
                    emit box->activated(box->currentIndex());
                    dialog->btnImportClick();
                }
                dialog->btnExitClick();
            });
            return show();
        };
        Trigger(QStringLiteral("导入EXCEL"));
        EXPECT_EQ(project->recalculations, before + (import ? 1 : 0));
        // The count rises by one and not two: the heading row does not become a work.
        EXPECT_EQ(project->GetDocument()->GetWorkCount(), worksBefore + (import ? 1 : 0));
    }
    onModal = {};
}

TEST_F(PertMainCommands, LinkedExcelDialogSetsTheImportTimer)
{
    CountingProjectWindow *project = OpenProject(0);
    QTimer *timer = project->findChild<QTimer *>(QStringLiteral("tmrExcelImport"));
    ASSERT_NE(timer, nullptr);
    struct Case
    {
        const char *name;
        // Also the state the dialog's check box must show on opening.
        bool runningBefore;
        notify::Answer answer;
        // Text typed into the seconds field; the timer itself counts milliseconds, so "7" becomes
        // 7000.
        QString interval;
        bool ticked;
        int expectedInterval;
        bool runningAfter;
        bool errorShown;
    };
    // Rows differ in where the value stops fitting. 99999999999 is too big for an int even as
    // seconds, so an error appears and the old 5000 stays. 9999999 fits, but times 1000 it is
    // 9999999000, above the int limit of 2147483647, so the interval is capped there and the timer
    // runs. Cancel leaves the interval alone, yet the timer that ran before ends up stopped.
    const Case cases[] = {
        {"cancel keeps it stopped", true, notify::Answer::Cancel, "9", true, 5000, false, false},
        {"ok and ticked runs it", false, notify::Answer::Ok, "7", true, 7000, true, false},
        {"ok unticked leaves it stopped", true, notify::Answer::Ok, "8", false, 8000, false, false},
        {"empty field keeps the interval", false, notify::Answer::Ok, "", true, 5000, true, false},
        {"zero seconds never runs", false, notify::Answer::Ok, "0", true, 0, false, false},
        {"too many digits", true, notify::Answer::Ok, "99999999999", true, 5000, false, true},
        // Beyond about 24 days the milliseconds no longer fit a timer.
        {"longer than a timer runs", false, notify::Answer::Ok, "9999999", true, std::numeric_limits<int>::max(),
            true, false},
    };
    for (const Case &c : cases) {
        // Stopped first, since changing the interval of a running QTimer restarts it. All rows
        // then start from 5000, which the dialog must show as 5.
        timer->stop();
        timer->setInterval(5000);
        if (c.runningBefore)
            timer->start();
        // Messages pile up over the rows, so a new one is recognised by the growing count.
        const size_t messagesBefore = messages.messages().size();
        onModal = [&](const QString &name, const notify::ModalShow &show) {
            EXPECT_EQ(name, QStringLiteral("TfmExceRelated"));
            // The hook runs before the dialog is shown, so this proves the command stops the timer
            // first and no import ticks while the settings are being edited.
            EXPECT_FALSE(timer->isActive()) << c.name;
            QTimer::singleShot(0, [&] {
                auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                ASSERT_NE(dialog, nullptr);
                auto *interval = dialog->findChild<QLineEdit *>(QStringLiteral("edtIntver"));
                auto *ticked = dialog->findChild<QCheckBox *>(QStringLiteral("chkAutoInput"));
                EXPECT_EQ(interval->text(), QStringLiteral("5")) << c.name;
                // The timer is already stopped here, so the command has to note whether it ran
                // before stopping it.
                EXPECT_EQ(ticked->isChecked(), c.runningBefore) << c.name;
                interval->setText(c.interval);
                ticked->setChecked(c.ticked);
                if (c.answer == notify::Answer::Ok)
                    dialog->accept();
                else
                    dialog->reject();
            });
            return show();
        };
        Trigger(QStringLiteral("导入关联EXCEL"));
        EXPECT_EQ(timer->interval(), c.expectedInterval) << c.name;
        EXPECT_EQ(timer->isActive(), c.runningAfter) << c.name;
        EXPECT_EQ(messages.messages().size() > messagesBefore, c.errorShown) << c.name;
        if (c.errorShown && !messages.empty()) {
            EXPECT_EQ(messages.last().icon, notify::Icon::Error);
            // The error must quote the rejected input.
            EXPECT_TRUE(messages.last().text.contains(c.interval));
        }
    }
    // The last row leaves the timer running.
    timer->stop();
    onModal = {};
}

TEST_F(PertMainCommands, PageButtonsReportTheEndsOfTheGanttPages)
{
    CountingProjectWindow *project = OpenProject(0);
    // A copy of the settings: changes to it take effect when SetGanttSet() writes them back, here
    // and below.
    TGanttSet settings = project->GetHeader()->GetGanttSet();
    settings.PagedDisplay = true;
    project->GetHeader()->SetGanttSet(settings);

    // The empty project has a single page, so page 1 is both the last and the first, and either
    // button has nowhere to go.
    Button("btnNextPage")->click();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("当前已是最大页！"));
    EXPECT_EQ(messages.last().caption, QStringLiteral("提示"));
    EXPECT_EQ(messages.last().icon, notify::Icon::Information);
    EXPECT_TRUE(messages.last().topmost);
    EXPECT_EQ(project->GetDocument()->GetGantt().page, 1);

    Button("btnPrePage")->click();
    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(messages.last().text, QStringLiteral("当前已是最小页！"));
    EXPECT_TRUE(messages.last().topmost);
    // A button that cannot turn the page must not redraw anything.
    EXPECT_EQ(project->refreshes, 0);

    // Without paging, or outside the Gantt view, both do nothing.
    settings.PagedDisplay = false;
    project->GetHeader()->SetGanttSet(settings);
    Button("btnNextPage")->click();
    Button("btnPrePage")->click();
    // Paging is switched on again so that the view mode is the one remaining reason for the
    // buttons to stay silent.
    settings.PagedDisplay = true;
    project->GetHeader()->SetGanttSet(settings);
    project->GetDocument()->SetViewMode(TViewMode::TimeScaledLogicNetwork);
    Button("btnNextPage")->click();
    Button("btnPrePage")->click();
    // Still the two messages from above, so none of the four later clicks reported anything.
    EXPECT_EQ(messages.messages().size(), 2u);
}

TEST_F(PertMainCommands, CreatePlanRefreshesOnceWhateverTheResultAndRecordsWhatTheDialogChanged)
{
    CountingProjectWindow *project = OpenProject(1);
    // The dialog changes the title, or nothing.
    const struct
    {
        notify::Answer answer;
        // Null means the dialog changes nothing. The rows build on each other: the second sets "A"
        // and gives a snapshot, the third sets "A" again and gives none, the fourth sets "B" and
        // gives one despite Cancel. What counts is whether the document differs, not the answer.
        const char *title;
        int snapshots;
    } cases[] = {
        {notify::Answer::Ok, nullptr, 0},
        {notify::Answer::Ok, "A", 1},
        {notify::Answer::Cancel, "A", 0},
        {notify::Answer::Cancel, "B", 1},
        {notify::Answer::Cancel, nullptr, 0},
    };
    for (const auto &c : cases) {
        project->refreshes = project->snapshots = project->recalculations = 0;
        onDialog = [&](const QString &name) {
            EXPECT_EQ(name, QStringLiteral("TfmNewOrder"));
            // While the dialog is open no snapshot may exist yet, as it is not known whether
            // anything will change.
            EXPECT_EQ(project->snapshots, 0);
            if (c.title)
                project->GetDocument()->SetTitle(QString::fromUtf8(c.title));
            return c.answer;
        };
        Trigger(QStringLiteral("创建计划"));
        EXPECT_EQ(project->refreshes, 1) << c.snapshots;
        EXPECT_EQ(project->snapshots, c.snapshots) << c.snapshots;
        EXPECT_EQ(project->recalculations, 0) << c.snapshots;
    }
}

TEST_F(PertMainCommands, TimeSettingsItemTogglesItsMarkAtEveryClick)
{
    OpenProject(1);
    QAction *item = window->FindMenuAction(QStringLiteral("时间设置"));
    bool expected = item->isChecked();
    // Two cancelled rounds in a row show that the mark follows the click and not the answer; tied
    // to the answer, it would not flip on both.
    for (notify::Answer answer : {notify::Answer::Ok, notify::Answer::Cancel, notify::Answer::Cancel}) {
        onDialog = [&](const QString &) { return answer; };
        dialogs.clear();
        item->trigger();
        expected = !expected;
        EXPECT_EQ(item->isChecked(), expected);
        EXPECT_EQ(dialogs, std::vector<QString>{"Tpertsetfm:t"});
    }
}

TEST_F(PertMainCommands, ActualYieldTogglesTheGanttFlagAndItsMark)
{
    CountingProjectWindow *project = OpenProject(0);
    QAction *item = window->FindMenuAction(QStringLiteral("显示实际产量"));
    // The flag starts off, so three clicks give on, off, on. The menu mark and the stored setting
    // must move together, with one recalculation per click.
    for (bool expected : {true, false, true}) {
        const int before = project->recalculations;
        item->trigger();
        EXPECT_EQ(project->GetHeader()->GetGanttSet().ShowActualYield, expected);
        EXPECT_EQ(item->isChecked(), expected);
        EXPECT_EQ(project->recalculations, before + 1);
    }
}

TEST_F(PertMainCommands, SettingsDialogsOpenOnTheirPagesAndRefreshOnOk)
{
    CountingProjectWindow *project = OpenProject(1);
    const struct
    {
        // A function, so that menu entries, buttons and a popup entry can share one table.
        std::function<void()> command;
        // The recorded name carries the opening page after the colon, which tells apart commands
        // that share the same dialog.
        QString dialog;
    } cases[] = {
        {[&] { Trigger(QStringLiteral("打印设置")); }, "Tpertsetfm:p"},
        {[&] { Trigger(QStringLiteral("属性设置")); }, "Tpertsetfm:n"},
        {[&] { Button("Pertsetbut")->click(); }, "Tpertsetfm:n"},
        {[&] { Button("gridswitchbtn")->click(); }, "Tpertsetfm:t"},
        {[&] { Trigger(QStringLiteral("资源图设置")); }, "Tpertsetfm:r"},
        {[&] { window->FindPopupAction(QStringLiteral("pmXielvGra"), QStringLiteral("斜率图设置"))->trigger(); },
            "Tpertsetfm:x"},
    };
    for (const auto &c : cases) {
        for (notify::Answer answer : {notify::Answer::Cancel, notify::Answer::Ok}) {
            dialogs.clear();
            const int before = project->refreshes;
            onDialog = [&](const QString &) { return answer; };
            c.command();
            EXPECT_EQ(dialogs, std::vector<QString>{c.dialog});
            EXPECT_EQ(project->refreshes, before + (answer == notify::Answer::Ok ? 1 : 0)) << c.dialog.toStdString();
            // Never reset in this test, so 0 holds for all rows so far: these settings redraw the
            // project without recalculating it.
            EXPECT_EQ(project->recalculations, 0) << c.dialog.toStdString();
        }
    }
}

TEST_F(PertMainCommands, DialogsRefreshAsTheirCommandsSay)
{
    CountingProjectWindow *project = OpenProject(1);
    const struct
    {
        QString caption;
        QString dialog;
        // Expected recalculations for each answer. 1 and 1 means the command recalculates even
        // after Cancel, 0 and 1 just after Ok, 0 and 0 not at all.
        int afterCancel;
        int afterOk;
    } cases[] = {
        {"设置时间显示范围", "TfmSetDateRange", 1, 1},
        {"自定义信息", "TfmCusworkinf", 1, 1},
        {"系统设置", "TfmSystemSet", 0, 1},
        {"自动排程", "TfmPrioritySet", 1, 1},
        {"资源库设置", "TfmResLibEdit", 1, 1},
        {"实际产量录入", "TfmActualYield", 1, 1},
        {"更新计划", "TRenewPlanfm", 0, 1},
        {"工程管理曲线设置", "TfmProjectlineSet", 0, 1},
        {"标尺比例设置", "Tfmscalebiliset", 0, 0},
        {"休息日设置", "Tfmtimeset", 1, 1},
    };
    for (const auto &c : cases) {
        for (notify::Answer answer : {notify::Answer::Cancel, notify::Answer::Ok}) {
            dialogs.clear();
            const int before = project->recalculations;
            onDialog = [&](const QString &) { return answer; };
            Trigger(c.caption);
            EXPECT_EQ(dialogs, std::vector<QString>{c.dialog}) << c.caption.toStdString();
            EXPECT_EQ(project->recalculations - before, answer == notify::Answer::Ok ? c.afterOk : c.afterCancel)
                << c.caption.toStdString();
        }
    }
}

// The plan update drops the finished works and cuts those in progress to what is
// left of them, only once the dialog was confirmed.
TEST_F(PertMainCommands, RenewPlanUpdatesThePlanOnlyOnOk)
{
    CountingProjectWindow *project = OpenProject(1);
    NetworkBuilder build {*project->GetDocument()};
    Tvertex *b = build.Node(2.0);
    // The finished work spans 0 to 2 and the one in progress 2 to 6, sharing node `b`, so removing
    // the first takes away the start of the chain.
    Tedge *done = build.Work(build.Node(0.0), b, 2.0);
    Tedge *going = build.Work(b, build.Node(6.0), 4.0);
    done->GetWorkData()->SetFinishRatio(1.0);
    going->GetWorkData()->SetFinishRatio(0.5);
    build.Recalculate();
    onDialog = [](const QString &) { return notify::Answer::Cancel; };
    Trigger(QStringLiteral("更新计划"));
    // Cancel must leave both works and the full duration untouched, although the finish ratios are
    // already set.
    EXPECT_EQ(project->GetDocument()->GetWorkCount(), 2);
    EXPECT_DOUBLE_EQ(going->GetDuration(), 4.0);
    onDialog = [](const QString &) { return notify::Answer::Ok; };
    Trigger(QStringLiteral("更新计划"));
    EXPECT_EQ(project->GetDocument()->GetWorkCount(), 1);
    // Half of 4 is done, so 2 remains. `going` is still the same object after the update; `done`
    // has left the plan and must not be used any more.
    EXPECT_DOUBLE_EQ(going->GetDuration(), 2.0);
}

TEST_F(PertMainCommands, ViewsNeedingNodesStayOnAnEmptyDocument)
{
    CountingProjectWindow *project = OpenProject(1);
    // The document has no nodes, so these four commands must leave the starting view in place and
    // not recalculate.
    for (const QString caption : {"显示斜率图", "只显示资源图", "资源横道图", "显示工程管理曲线"}) {
        Trigger(caption);
        EXPECT_EQ(project->GetDocument()->GetViewMode(), TViewMode::TimeScaledLogicNetwork) << caption.toStdString();
    }
    EXPECT_EQ(project->recalculations, 0);
    Trigger(QStringLiteral("显示横道图"));
    EXPECT_EQ(project->GetDocument()->GetViewMode(), TViewMode::Gantt);
    Trigger(QStringLiteral("显示网络图"));
    EXPECT_EQ(project->GetDocument()->GetViewMode(), TViewMode::TimeScaledLogicNetwork);
    EXPECT_EQ(project->GetZoom(), 100.0);
    // One for the change to the Gantt view and one for the change back; the four refused commands
    // add nothing.
    EXPECT_EQ(project->recalculations, 2);
}

TEST_F(PertMainCommands, ZoomButtonsActAroundTheMiddleOfTheVisibleArea)
{
    CountingProjectWindow *project = OpenProject(1);
    Button("zoominbut")->click();
    EXPECT_GT(project->GetZoom(), 100.0);
    window->SetZoomButtonDown(false);
    Button("zoomtbut")->click();
    // Compared exactly, since this button sets the zoom to 100 and does not step back by a factor.
    EXPECT_EQ(project->GetZoom(), 100.0);
    EXPECT_TRUE(Button("zoomtbut")->isChecked());
    Button("zoomoutbut")->click();
    EXPECT_LT(project->GetZoom(), 100.0);
}

TEST_F(PertMainCommands, DurationDialogNeedsACurrentWork)
{
    CountingProjectWindow *project = OpenProject(1);
    Tpertgra &document = *project->GetDocument();
    Trigger(QStringLiteral("计划产量与工期"));
    // With nothing selected the command must stop before the dialog and before any recalculation.
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(project->recalculations, 0);
    // The selected work plans its sub-plan's works.
    NetworkBuilder build {document};
    Tedge *work = build.Work(build.Node(0.0), build.Node(3.0), 3.0);
    // The sub-plan is created on demand and gets a work of its own, so that the dialog has
    // something to plan.
    NetworkBuilder inside {*work->GetOrCreateSubplan(document)};
    inside.Work(inside.Node(0.0), inside.Node(3.0), 3.0);
    // The selection is what makes the work the current one for the command.
    document.SetSelection({work});
    Trigger(QStringLiteral("计划产量与工期"));
    EXPECT_EQ(dialogs, std::vector<QString>{"TfmDurCal"});
    EXPECT_EQ(project->recalculations, 1);
}

TEST_F(PertMainCommands, PictureExportRefreshesAlsoAfterACancelledDialog)
{
    CountingProjectWindow *project = OpenProject(1);
    Button("btnSavePic")->click();
    EXPECT_EQ(fileDialogs.size(), 1u);
    // The file request ended without a name, yet the project is recalculated once all the same.
    EXPECT_EQ(project->recalculations, 1);
}

TEST_F(PertMainCommands, WindowMenuListsTheOpenProjectWindows)
{
    CountingProjectWindow *first = OpenProject(1);
    first->setWindowTitle(QStringLiteral("甲.prt"));
    CountingProjectWindow *second = OpenProject(0);
    second->setWindowTitle(QStringLiteral("乙.prt"));
    // The menu is not really popped up here, so the signal that brings its window entries up to
    // date is emitted by hand.
    emit window->GetWindowMenu()->aboutToShow();
    QStringList entries;
    for (const QAction *action : window->GetWindowMenu()->actions())
        if (!action->isSeparator())
            entries << action->text();
    EXPECT_EQ(entries, QStringList({"层叠", "水平", "垂直", "最小化", "1 甲.prt", "2 乙.prt"}));
    // An entry makes its window the active one.
    window->GetWindowMenu()->actions().at(5)->trigger();
    EXPECT_EQ(window->GetActiveProjectWindow(), first);
}

TEST_F(PertMainCommands, TimeScaleButtonsActOnAMouseUpInsideThem)
{
    CountingProjectWindow *project = OpenProject(1);
    QToolButton *stretch = Button("addx");
    // A hand-made release can lie outside the button, as when the mouse is pressed on it and
    // dragged off. No button is held once the release has happened, hence NoButton for the state.
    const auto release = [&](const QPoint &point) {
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(point), stretch->mapToGlobal(QPointF(point)),
            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(stretch, &up);
    };
    project->GetDocument()->SetModified(false);
    // Five pixels left of the button: letting go there must have no effect.
    release(QPoint(-5, 2));
    EXPECT_FALSE(project->GetDocument()->IsModified());
    EXPECT_EQ(project->refreshes, 0);
    release(QPoint(2, 2));
    // A release inside runs the command and redraws once, even though the empty project stays
    // unmodified.
    EXPECT_EQ(project->refreshes, 1);
    // An empty project has no scale to stretch: nothing changed, nothing is marked.
    EXPECT_FALSE(project->GetDocument()->IsModified());
}
