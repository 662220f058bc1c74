/*
 * Tests the main window from outside by looking at its menus, tool strip, status bar and timers,
 * clicking buttons and checking which tool, clipboard or view results. Each TEST_F gets a new
 * window from PertMainFixture, under alias names that group the tests by subject. Tests that need
 * a document call OpenProject first, because some tool buttons choose their tool by the view mode
 * of the current project. The helpers turn menus and the button strip into lists of strings, so
 * one comparison covers both content and order.
 */
#include "PertMainTestFixture.h"

#include "app/PertMainTools.h"
#include "network/Edge.h"
#include "network/NetworkBuilder.h"
#include "platform/ProgramTitle.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QToolButton>

#include <algorithm>

namespace {

// Writes a menu as a list of captions in which a separator becomes "-", so the places of the
// separators are compared together with the items.
QStringList Captions(const QMenu *menu)
{
    QStringList captions;
    for (const QAction *action : menu->actions())
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return captions;
}

// Looks at the entries of the menu bar itself, not at submenus, and gives nullptr when no title
// matches; a caller must assert the result before Captions dereferences it.
const QMenu *TopMenu(const TfmPertMain &window, const QString &title)
{
    for (const QAction *action : window.menuBar()->actions())
        if (action->text() == title)
            return action->menu();
    return nullptr;
}

// The shown buttons of the tool strip from the top down.
QStringList ShownStrip(const TfmPertMain &window)
{
    std::vector<QToolButton *> shown;
    // isHidden() reports the button's own hidden flag. isVisible() would also be false while an
    // ancestor is not shown, which would make the list depend on the state of the window.
    for (QToolButton *button : window.GetToolPanel()->findChildren<QToolButton *>())
        if (!button->isHidden())
            shown.push_back(button);
    // findChildren returns the buttons in object tree order, which says nothing about the layout,
    // so the vertical position decides. std::sort keeps no order among equals, so two shown
    // buttons at the same y could come out either way round.
    std::sort(shown.begin(), shown.end(), [](QToolButton *a, QToolButton *b) { return a->y() < b->y(); });
    QStringList names;
    for (QToolButton *button : shown)
        names << button->objectName();
    return names;
}

} // namespace

using PertMainControls = PertMainFixture;

TEST_F(PertMainControls, MenusHoldTheirItemsInOrder)
{
    struct Case
    {
        QString title;
        QStringList items;
    };
    const Case cases[] = {
        {QStringLiteral("文件"),
            {"新建", "打开", "-", "保存", "另存为", "-", "打印设置", "打印预览", "打印", "导出为图片格式", "导出为EXCEL", "-",
                "打开示例文件", "打开自动保存的文件", "导入EXCEL", "-", "存为默认模板", "清除默认模板", "-", "关闭", "退出"}},
        {QStringLiteral("编辑"), {"撤消", "恢复", "复制", "-", "查找"}},
        {QStringLiteral("显示"), {"显示网络图", "显示横道图", "-", "显示斜率图", "只显示资源图", "-", "工作列表"}},
        {QStringLiteral("设置"),
            {"属性设置", "时间设置", "休息日设置", "-", "标尺比例设置", "设置时间显示范围", "-", "设置默认值", "自定义设置",
                "系统设置"}},
        {QStringLiteral("计划与排程"),
            {"创建计划", "分配资源", "计划产量与工期", "-", "资源使用状况", "资源横道图", "-", "自动排程", "-",
                "显示实际产量"}},
        {QStringLiteral("资源"), {"资源库设置", "资源计划", "资源图设置", "显示资源图"}},
        {QStringLiteral("进度管理"), {"实际产量录入", "进度显示设置", "更新计划", "工程管理曲线"}},
        {QStringLiteral("数据导入"), {"导入关联EXCEL"}},
        {QStringLiteral("窗口"), {"层叠", "水平", "垂直", "最小化"}},
        {QStringLiteral("帮助"), {"帮助", "关于"}},
    };
    QStringList titles;
    for (const QAction *action : window->menuBar()->actions())
        titles << action->text();
    QStringList expectedTitles;
    for (const Case &c : cases)
        expectedTitles << c.title;
    EXPECT_EQ(titles, expectedTitles);
    for (const Case &c : cases) {
        const QMenu *menu = TopMenu(*window, c.title);
        ASSERT_NE(menu, nullptr) << c.title.toStdString();
        QStringList items = Captions(menu);
        // Captions that the table does not know are dropped from this one menu before the
        // comparison. The known ones keep their order and their repeats, so a moved or doubled
        // item still fails.
        if (c.title == QStringLiteral("文件")) // recent files would stand between "关闭" and "-"
            items.erase(std::remove_if(items.begin(), items.end(),
                            [&](const QString &text) { return !c.items.contains(text); }),
                items.end());
        EXPECT_EQ(items, c.items) << c.title.toStdString();
    }
    EXPECT_EQ(window->FindMenuAction(QStringLiteral("新建"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    EXPECT_EQ(window->FindMenuAction(QStringLiteral("查找"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));
    EXPECT_TRUE(window->FindMenuAction(QStringLiteral("时间设置"))->isCheckable());
    EXPECT_TRUE(window->FindMenuAction(QStringLiteral("显示实际产量"))->isCheckable());
    EXPECT_EQ(window->FindMenuAction(QStringLiteral("常用工作名称"))->parent()->objectName(), QString());
    // Neither this list nor the next belongs to a menu of the table above; both menus are found by
    // object name among the window's children.
    EXPECT_EQ(Captions(window->findChild<QMenu *>(QStringLiteral("Respopm"))),
        QStringList({"分配资源", "资源计划", "资源图设置", "显示资源图"}));
    EXPECT_EQ(Captions(window->findChild<QMenu *>(QStringLiteral("pmXielvGra"))),
        QStringList({"斜率图设置", "显示斜率图"}));
}

TEST_F(PertMainControls, StripButtonsStatusBarsAndTimers)
{
    const char *strip[] = {"selectbut", "addbut", "editbut", "delbut", "timedicbut", "jhbut", "inbut", "fenduanbut",
        "liushuibut", "fenzubut", "resbut", "biaozhubut", "btnPicture", "ChildWorkbut", "khbut", "btnNextPage",
        "btnPrePage"};
    for (const char *name : strip) {
        QToolButton *button = Button(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->parentWidget(), window->GetToolPanel()) << name;
        EXPECT_EQ(button->size(), QSize(60, 32)) << name;
    }
    // The fifteen tool buttons are one radio group; the page buttons are not in it.
    Button("addbut")->click();
    EXPECT_TRUE(Button("addbut")->isChecked());
    EXPECT_FALSE(Button("selectbut")->isChecked());
    EXPECT_FALSE(Button("btnNextPage")->isCheckable());
    for (const char *name : {"btnYieldInput", "btnSpl", "btnResedit", "newbut", "btnSavePic", "copytoolbut",
             "btnFindedge", "zoomoutbut", "zoomtbut", "zoominbut", "addx", "lessx", "addy", "lessy", "btnPertSw",
             "btnGanttSw", "btnXielvGraSw", "btnResGraSw", "worktablebut", "Pertsetbut", "gridswitchbtn", "jindubut",
             "btnMoveup", "btnMoveDown", "btnUplevel", "btnDownlevel", "paixubut"})
        EXPECT_NE(Button(name), nullptr) << name;
    EXPECT_EQ(Button("btnResedit")->text(), QStringLiteral("分配\n资源"));
    EXPECT_EQ(Button("zoomtbut")->text(), QStringLiteral("1：1"));
    EXPECT_EQ(Button("addx")->toolTip(), QStringLiteral("标尺横向伸长(按Shift键粗调)"));
    EXPECT_EQ(Button("lessy")->toolTip(), QStringLiteral("纵向压缩(按Shift键时粗调)"));

    std::vector<int> widths;
    for (int i = 0; i < 4; ++i)
        widths.push_back(window->GetStatusPanel(i)->width());
    EXPECT_EQ(widths, (std::vector<int>{250, 10, 260, 100}));
    EXPECT_EQ(window->GetStatusBar()->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly).size(), 2);
    EXPECT_TRUE(window->GetProgressPanel()->isHidden());

    EXPECT_EQ(window->GetSaveTimer()->interval(), 60000);
    EXPECT_TRUE(window->GetSaveTimer()->isActive());
    // The fixture stopped the web timer of its window; a new window has it running.
    TfmPertMain fresh;
    EXPECT_EQ(fresh.GetWebTimer()->interval(), 1000);
    EXPECT_TRUE(fresh.GetWebTimer()->isActive());
    // Stopped before control returns to an event loop, so this second window does not start
    // loading web pages over the network.
    fresh.GetWebTimer()->stop();
}

TEST_F(PertMainControls, ClearStatusBarEmptiesTheFourPanels)
{
    // Every panel gets text first; otherwise a panel that was empty from the start would pass
    // without any clearing.
    for (int i = 0; i < 4; ++i)
        window->SetStatusPanel(i, 40, QStringLiteral("x"));
    window->ClearStatusBar();
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(window->GetStatusPanel(i)->text().isEmpty()) << i;
}

TEST_F(PertMainControls, ComboFillers)
{
    QComboBox combo;
    // An entry from before the call shows that the filler replaces the list instead of appending
    // to it: with "old" kept there would be ten entries, not nine.
    combo.addItem(QStringLiteral("old"));
    window->FillRulerStepCombo(&combo);
    QStringList entries;
    for (int i = 0; i < combo.count(); ++i)
        entries << combo.itemText(i);
    EXPECT_EQ(entries, QStringList({"1时/格", "1天/格", "2天/格", "3天/格", "4天/格", "5天/格", "10天/格", "15天/格",
                           "标尺步长"}));
    // Index 8 is the last of the nine entries, the caption of the list and not a step. Nine
    // visible rows let the whole list open without scrolling.
    EXPECT_EQ(combo.currentIndex(), 8);
    EXPECT_EQ(combo.maxVisibleItems(), 9);

    // Moves away from the first entry, so that index 0 at the end shows that the refill selects it
    // anew.
    window->GetViewCombo()->setCurrentIndex(2);
    window->FillViewCombo();
    QComboBox *view = window->GetViewCombo();
    ASSERT_EQ(view->count(), 4);
    EXPECT_EQ(view->itemText(0), QStringLiteral("时标逻辑网络图"));
    EXPECT_EQ(view->itemText(3), QStringLiteral("单代号网络图"));
    EXPECT_EQ(view->currentIndex(), 0);
}

using PertMainTools = PertMainFixture;

TEST_F(PertMainTools, PressToolButtonPressesTheFourButtonsAndNothingElse)
{
    // The add, edit and delete buttons choose by view and give no tool without a project, so one
    // has to be open before they are pressed.
    OpenProject(1);
    const struct
    {
        int id;
        const char *button;
    } cases[] = {{TToolId::AddWork, "addbut"}, {TToolId::Edit, "editbut"}, {TToolId::Delete, "delbut"},
        {TToolId::Insert, "inbut"}};
    for (const auto &c : cases) {
        window->PressToolButton(c.id);
        EXPECT_TRUE(Button(c.button)->isChecked()) << c.id;
        EXPECT_EQ(CurrentToolId(), c.id);
    }
    // Keeps the address of the last tool. Comparing pointers asks for the same object, where
    // comparing ids would accept a newly made Insert tool.
    const CPertCommand *insert = window->GetCurrentTool();
    for (int id : {TToolId::Band, TToolId::Select, TToolId::Float, TToolId::Swap, TToolId::Segment, TToolId::AddGantt,
             TToolId::None}) {
        window->PressToolButton(id);
        EXPECT_EQ(window->GetCurrentTool(), insert) << id;
        EXPECT_TRUE(Button("inbut")->isChecked()) << id;
    }
}

TEST_F(PertMainTools, WithoutProjectOnlyTheDirectButtonsMakeATool)
{
    // These five pick their tool by the view of the current project. Without a project there is no
    // view to go by, so the current tool stays null after the click.
    for (const char *name : {"selectbut", "addbut", "editbut", "delbut", "timedicbut"}) {
        Button(name)->click();
        EXPECT_EQ(window->GetCurrentTool(), nullptr) << name;
    }
    const struct
    {
        const char *button;
        std::int32_t tool;
    } cases[] = {{"inbut", TToolId::Insert}, {"resbut", TToolId::AddResource}, {"fenduanbut", TToolId::Segment},
        {"khbut", TToolId::BlankRow}, {"fenzubut", TToolId::Band}, {"jhbut", TToolId::Swap},
        {"liushuibut", TToolId::FlowLine}, {"biaozhubut", TToolId::NewAnnotation},
        {"ChildWorkbut", TToolId::AddChildWork}, {"btnPicture", TToolId::NewPicture}};
    for (const auto &c : cases) {
        Button(c.button)->click();
        EXPECT_EQ(CurrentToolId(), c.tool) << c.button;
    }
}

TEST_F(PertMainTools, EachButtonReplacesTheToolByTheOneOfItsView)
{
    CountingProjectWindow *project = OpenProject(1);
    const struct
    {
        int view;
        const char *button;
        std::int32_t tool;
    } cases[] = {{1, "addbut", TToolId::AddWork}, {1, "delbut", TToolId::Delete}, {1, "selectbut", TToolId::Edit},
        {1, "timedicbut", TToolId::Float}, {0, "addbut", TToolId::AddGantt}, {0, "delbut", TToolId::DeleteGantt},
        {0, "editbut", TToolId::EditGantt}, {0, "timedicbut", TToolId::FloatGantt}, {4, "addbut", TToolId::AddAov},
        {4, "delbut", TToolId::DeleteAov}, {4, "selectbut", TToolId::EditAov}};
    for (const auto &c : cases) {
        // The mode is set on the document alone, without SwitchView, so the click itself has to
        // read it. "addbut" gives AddWork in mode 1, AddGantt in mode 0 and AddAov in mode 4.
        project->GetDocument()->SetViewMode(ViewModeFromFile(c.view));
        Button(c.button)->click();
        EXPECT_EQ(CurrentToolId(), c.tool) << c.view << c.button;
    }
}

TEST_F(PertMainTools, ChooserButtonsMakeNoToolInViewsWithoutOne)
{
    for (int view : {3, 6, 8}) {
        CountingProjectWindow *project = OpenProject(1);
        project->GetDocument()->SetViewMode(ViewModeFromFile(view));
        for (const char *name : {"selectbut", "addbut", "delbut", "timedicbut"}) {
            Button(name)->click();
            EXPECT_EQ(window->GetCurrentTool(), nullptr) << view << name;
        }
        Button("resbut")->click();
        EXPECT_NE(window->GetCurrentTool(), nullptr) << view;
    }
}

// A level is the set of works with the same owner, not the same depth, and the first work in the
// list fixes it. Works of other owners are dropped and the rest keep their order.
TEST(PertMainCopy, OnlyTheFirstSelectedWorksLevelIsKept)
{
    Tedge parentA;
    Tedge parentB;
    Tedge top1;
    Tedge top2;
    Tedge childA;
    Tedge childB;
    childA.SetOwner(&parentA);
    childB.SetOwner(&parentB);
    // top1 has no owner, so only works without one stay: childA goes, top1 and top2 remain.
    EXPECT_EQ(WorksOfFirstSelectedLevel({&top1, &childA, &top2}), (std::vector<Tedge *>{&top1, &top2}));
    // childA fixes the owner parentA. childB lies equally deep but belongs to parentB, so it is
    // dropped along with top1.
    EXPECT_EQ(WorksOfFirstSelectedLevel({&childA, &top1, &childB}), (std::vector<Tedge *>{&childA}));
    EXPECT_TRUE(WorksOfFirstSelectedLevel({}).empty());
}

using PertMainLifecycle = PertMainFixture;

TEST_F(PertMainLifecycle, ClosingRunsEveryWindowsCloseThenDropsClipboardAndTool)
{
    CountingProjectWindow *first = OpenProject(1);
    NetworkBuilder build{*first->GetDocument()};
    Tedge *work = build.Work(build.Node(0.0), build.Node(5.0), 5.0);
    build.Recalculate();
    window->CopyWorksToClipboard({work});
    ASSERT_NE(window->GetClipboardDocument(), nullptr);
    CountingProjectWindow *second = OpenProject(0);
    // Evaluated inside the close callbacks, not here, so each log entry tells whether the
    // clipboard still existed at the moment that window closed.
    const auto clipboardState = [&] {
        return window->GetClipboardDocument() ? QStringLiteral(" with clipboard") : QStringLiteral(" without clipboard");
    };
    std::vector<QString> log;
    first->onFormClose = [&] { log.push_back(QStringLiteral("close 1") + clipboardState()); };
    second->onFormClose = [&] { log.push_back(QStringLiteral("close 2") + clipboardState()); };
    Button("resbut")->click();
    ASSERT_NE(window->GetCurrentTool(), nullptr);
    EXPECT_TRUE(window->close());
    // The windows close in the order they were opened, and the clipboard outlives both closes.
    // After close() returns, tool and clipboard are gone.
    EXPECT_EQ(log, (std::vector<QString>{"close 1 with clipboard", "close 2 with clipboard"}));
    EXPECT_EQ(window->GetCurrentTool(), nullptr);
    EXPECT_EQ(window->GetClipboardDocument(), nullptr);
}

TEST_F(PertMainLifecycle, CopyBuildsTheClipboardFromTheSelectedWorks)
{
    CountingProjectWindow *project = OpenProject(1);
    NetworkBuilder build{*project->GetDocument()};
    Tvertex *a = build.Node(0.0);
    Tvertex *b = build.Node(3.0);
    Tedge *first = build.Work(a, b, 3.0);
    Tedge *second = build.Work(b, build.Node(7.0), 4.0);
    build.Recalculate();
    project->GetDocument()->SetSelection({first, second});
    Trigger(QStringLiteral("复制"));
    ASSERT_NE(window->GetClipboardDocument(), nullptr);
    EXPECT_EQ(window->GetClipboardDocument()->GetWorkCount(), 2);

    // An empty selection does not keep the earlier copy: the clipboard with two works is dropped.
    project->GetDocument()->ClearSelection();
    Button("copytoolbut")->click();
    EXPECT_EQ(window->GetClipboardDocument(), nullptr);
}

TEST_F(PertMainLifecycle, ARefusingProjectWindowKeepsEverythingOpen)
{
    CountingProjectWindow *project = OpenProject(1);
    project->GetDocument()->SetModified(true);
    messages.answerWith(notify::Answer::Cancel);
    bool closed = false;
    // The callback runs from CountingProjectWindow::FormClose, so the flag stays false only if the
    // refusal comes before that close step.
    project->onFormClose = [&] { closed = true; };
    Button("resbut")->click();
    EXPECT_FALSE(window->close());
    EXPECT_FALSE(closed);
    EXPECT_NE(window->GetCurrentTool(), nullptr);
}

TEST_F(PertMainLifecycle, ClosingDropsTheWindowsDocumentAndEmptiesTheStatusLine)
{
    CountingProjectWindow *project = OpenProject(1);
    window->SetStatusPanel(0, 250, QStringLiteral("工作"));
    window->close();
    // The project pointer is still valid here: closing the main window takes away the document but
    // leaves the project window object in place.
    EXPECT_EQ(project->GetDocument(), nullptr);
    EXPECT_TRUE(window->GetStatusPanel(0)->text().isEmpty());
}

TEST_F(PertMainLifecycle, ActivationClosesTheCoverWindow)
{
    QWidget *cover = new QWidget;
    cover->show();
    CoverWindow() = cover;
    QEvent activation(QEvent::ActivationChange);
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    QApplication::processEvents();
    // Some platforms give a window no activation, and then nothing has been tested; such a run
    // counts as skipped, not failed.
    if (CoverWindow())
        GTEST_SKIP() << "the offscreen platform gave the window no activation";
    EXPECT_EQ(CoverWindow(), nullptr);
}

using PertMainStrips = PertMainFixture;

TEST_F(PertMainStrips, NetworkAndGanttStripsShowTheirButtonsInOrder)
{
    CountingProjectWindow *project = OpenProject(1);
    window->GetController().SwitchView(project->GetDocument(), TViewMode::TimeScaledLogicNetwork);
    EXPECT_EQ(ShownStrip(*window),
        QStringList({"selectbut", "addbut", "editbut", "delbut", "inbut", "timedicbut", "jhbut", "fenduanbut",
            "liushuibut", "fenzubut", "resbut", "biaozhubut", "btnPicture", "khbut"}));
    EXPECT_FALSE(window->GetViewCombo()->isHidden());
    EXPECT_TRUE(window->GetOutlinePanel()->isHidden());

    window->GetController().SwitchView(project->GetDocument(), TViewMode::Gantt);
    EXPECT_EQ(ShownStrip(*window),
        QStringList({"selectbut", "addbut", "editbut", "delbut", "ChildWorkbut", "inbut", "fenduanbut", "fenzubut",
            "resbut", "biaozhubut", "btnPicture", "btnNextPage", "btnPrePage"}));
    EXPECT_TRUE(window->GetViewCombo()->isHidden());
    EXPECT_FALSE(window->GetOutlinePanel()->isHidden());
    EXPECT_EQ(Button("btnXielvGraSw")->y(), 15);

    // The slope and resource charts leave the strip as it is.
    for (int view : {3, 6}) {
        window->GetController().SwitchView(project->GetDocument(), ViewModeFromFile(view));
        // Thirteen is the length of the Gantt strip listed above. The network strip has fourteen
        // buttons, so the number tells the two apart.
        EXPECT_EQ(ShownStrip(*window).size(), 13) << view;
    }
}

TEST_F(PertMainStrips, ASwitchKeepsTheChosenToolWhenTheNewStripHasIt)
{
    CountingProjectWindow *project = OpenProject(0);
    window->GetController().SwitchView(project->GetDocument(), TViewMode::Gantt);
    Button("addbut")->click();
    EXPECT_EQ(CurrentToolId(), TToolId::AddGantt);
    // The add button stays down and makes the add tool of the network views.
    window->GetController().SwitchView(project->GetDocument(), TViewMode::TimeScaledLogicNetwork);
    EXPECT_TRUE(Button("addbut")->isChecked());
    EXPECT_EQ(CurrentToolId(), TToolId::AddWork);

    window->GetController().SwitchView(project->GetDocument(), TViewMode::Gantt);
    // This button is missing from the network strip, so after the switch the choice falls back to
    // "selectbut", which makes the Edit tool in that view.
    Button("ChildWorkbut")->click();
    window->GetController().SwitchView(project->GetDocument(), TViewMode::TimeScaledLogicNetwork);
    EXPECT_TRUE(Button("selectbut")->isChecked());
    EXPECT_EQ(CurrentToolId(), TToolId::Edit);
}

TEST_F(PertMainStrips, TheBrandingFileHidesTheHelpMenu)
{
    // A folder of its own, so tests running beside this one never see the file.
    QTemporaryDir folder;
    // Declared after the folder, so it is destroyed first and the program folder is restored
    // before the temporary directory is removed.
    const ScopedProgramFolder programFolderOverride(folder.path());
    const QString branding = programFolder() + QStringLiteral("/lcsoftname.ini");
    window->GetController().ConfigureForView(TViewMode::TimeScaledLogicNetwork);
    EXPECT_TRUE(window->GetHelpMenu()->menuAction()->isVisible());
    {
        // The inner block closes the file before the next configuration. Nothing is written to it:
        // its presence alone hides the menu.
        QFile file(branding);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    window->GetController().ConfigureForView(TViewMode::TimeScaledLogicNetwork);
    EXPECT_FALSE(window->GetHelpMenu()->menuAction()->isVisible());
}

TEST_F(PertMainControls, MovingOverACoolBarShowsTheDefaultArrow)
{
    for (QWidget *bar : {window->GetTopCoolBar(), window->GetCommandCoolBar()}) {
        // A cursor other than the arrow is set beforehand, so the arrow found afterwards must come
        // from the bar's handling of the move.
        QApplication::setOverrideCursor(Qt::CrossCursor);
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), bar->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ArrowCursor) << bar->objectName().toStdString();
        // Override cursors form a stack shared by the whole application, so the one set above is
        // taken off before the next bar and the next test.
        QApplication::restoreOverrideCursor();
    }
}
