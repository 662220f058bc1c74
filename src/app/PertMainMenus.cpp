/*
 * Builds the main window's menu bar, the list of open windows and two popup menus, and looks up
 * their actions again by caption. BuildMenus and BuildPopupMenus hand tables of captions and
 * handlers to FillMenu, which wires each handler to its action through a runner, so the tables
 * hold no error or history handling. FillWindowMenu works on the menu BuildMenus has stored and
 * rebuilds it at every opening. The lookups compare visible captions, so a caption is also a key,
 * and a change to one must reach the callers that search for it.
 */
#include "app/PertMain.h"

#include <QAction>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include <functional>

namespace {

// One entry of a menu table: a caption ("-" for a separator), its shortcut and handler.
struct MenuItem
{
    QString caption;
    std::function<void()> handler;
    // Rows without field names rely on this member order: `{}, true` after a handler means no
    // shortcut and checkable. An empty key sequence leaves the action without a shortcut.
    QKeySequence shortcut = {};
    bool checkable = false;
    // Opening, saving and closing projects are no edits of a project.
    bool outsideHistory = false;
};

QMenu *AddMenu(QMenuBar *bar, const QString &title, const QString &name)
{
    QMenu *menu = bar->addMenu(title);
    menu->setObjectName(name);
    return menu;
}

// Each handler runs through `run` (or `runOutside` when it is outside the history),
// which shows what it raises in the exception box.
using Runner = std::function<void(const std::function<void()> &)>;

// Appends to whatever the menu already holds, so one menu can be filled in several calls with a
// submenu added in between. `context` is the receiver of the connections: once it is destroyed,
// the actions no longer call the handlers.
void FillMenu(QObject *context, const Runner &run, QMenu *menu, const std::vector<MenuItem> &items,
    const Runner &runOutside = {})
{
    for (const MenuItem &item : items) {
        if (item.caption == QLatin1String("-")) {
            menu->addSeparator();
            continue;
        }
        QAction *action = menu->addAction(item.caption);
        action->setShortcut(item.shortcut);
        action->setCheckable(item.checkable);
        // Without a `runOutside` the flag has no effect and the entry goes through `run`.
        const Runner &runner = item.outsideHistory && runOutside ? runOutside : run;
        // The connection keeps copies of the runner and the handler, because the caller's runners
        // and table are locals that are gone when the user clicks. The action's checked state is
        // not passed on to the handler.
        if (item.handler)
            QObject::connect(action, &QAction::triggered, context, [runner, handler = item.handler] { runner(handler); });
    }
}

const QString kSeparator = QStringLiteral("-");

} // namespace

// Needs m_mdiArea to exist already, since FillWindowMenu reads its windows during the build. A
// second call would add every menu to the bar again.
void TfmPertMain::BuildMenus()
{
    const Runner run = [this](const std::function<void()> &command) { Run(command); };
    const Runner runOutside = [this](const std::function<void()> &command) { RunOutsideHistory(command); };
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    m_fileMenu = AddMenu(bar, QStringLiteral("文件"), QStringLiteral("MenuFile"));
    // This is the one table filled with both runners, so outsideHistory takes effect only in rows
    // of this menu.
    FillMenu(this, run, m_fileMenu,
        {
            {.caption = QStringLiteral("新建"), .handler = [this] { OnNew(); },
                .shortcut = QKeySequence(QStringLiteral("Ctrl+N")), .outsideHistory = true},
            {.caption = QStringLiteral("打开"), .handler = [this] { OnOpen(); },
                .shortcut = QKeySequence(QStringLiteral("Ctrl+O")), .outsideHistory = true},
            {kSeparator, {}},
            {.caption = QStringLiteral("保存"), .handler = [this] { OnSave(); },
                .shortcut = QKeySequence(QStringLiteral("Ctrl+S")), .outsideHistory = true},
            {.caption = QStringLiteral("另存为"), .handler = [this] { OnSaveAs(); }, .outsideHistory = true},
            {kSeparator, {}},
            {QStringLiteral("打印设置"), [this] { ShowPageSettings(8); }},
            {QStringLiteral("打印预览"), [this] { OnPreview(); }},
            {QStringLiteral("打印"), [this] { OnPrint(); }},
            {QStringLiteral("导出为图片格式"), [this] { OnExportPicture(); }},
            {QStringLiteral("导出为EXCEL"), [this] { OnExportExcel(); }},
            {kSeparator, {}},
            {.caption = QStringLiteral("打开示例文件"), .handler = [this] { OnOpenSamples(); }, .outsideHistory = true},
            {.caption = QStringLiteral("打开自动保存的文件"), .handler = [this] { OnOpenAutoSaved(); },
                .outsideHistory = true},
            {QStringLiteral("导入EXCEL"), [this] { OnImportExcel(); }},
            {kSeparator, {}},
            {.caption = QStringLiteral("存为默认模板"), .handler = [this] { OnSaveAsTemplate(); }, .outsideHistory = true},
            {.caption = QStringLiteral("清除默认模板"), .handler = [this] { OnClearTemplate(); }, .outsideHistory = true},
            {kSeparator, {}},
            {.caption = QStringLiteral("关闭"), .handler = [this] { OnCloseProject(); }, .outsideHistory = true},
        },
        runOutside);
    // The recent files go between "关闭" and "退出", with a separator of their own.
    m_exitAction = m_fileMenu->addAction(QStringLiteral("退出"));
    // Quitting goes straight to the window's close() and passes through neither runner.
    connect(m_exitAction, &QAction::triggered, this, &QWidget::close);

    QMenu *edit = AddMenu(bar, QStringLiteral("编辑"), QStringLiteral("MenuEdit"));
    FillMenu(this, run, edit,
        {
            {QStringLiteral("撤消"), [this] { OnUndo(); }, QKeySequence(QStringLiteral("Ctrl+Z"))},
            {QStringLiteral("恢复"), [this] { OnRedo(); }, QKeySequence(QStringLiteral("Ctrl+Y"))},
            {QStringLiteral("复制"), [this] { OnCopy(); }, QKeySequence(QStringLiteral("Ctrl+C"))},
            {kSeparator, {}},
            {QStringLiteral("查找"), [this] { OnFind(); }, QKeySequence(QStringLiteral("Ctrl+F"))},
        });

    QMenu *show = AddMenu(bar, QStringLiteral("显示"), QStringLiteral("MenuShow"));
    FillMenu(this, run, show,
        {
            {QStringLiteral("显示网络图"), [this] { OnShowNetwork(); }},
            {QStringLiteral("显示横道图"), [this] { OnShowGantt(); }},
            {kSeparator, {}},
            {QStringLiteral("显示斜率图"), [this] { OnShowViewWithNodes(TViewMode::SlopeChart); }},
            {QStringLiteral("只显示资源图"), [this] { OnShowViewWithNodes(TViewMode::ResourceChart); }},
            {kSeparator, {}},
            {QStringLiteral("工作列表"), [this] { OnToggleWorkList(); }},
        });

    QMenu *settings = AddMenu(bar, QStringLiteral("设置"), QStringLiteral("MenuSet"));
    // The settings menu is built in three steps, because a table row cannot describe a submenu:
    // these rows, then the submenu, then the last row. The order of the calls is the order on
    // screen.
    FillMenu(this, run, settings,
        {
            {QStringLiteral("属性设置"), [this] { ShowPageSettings(0); }},
            {QStringLiteral("时间设置"), [this] { OnTimeSettingsMenu(); }, {}, true},
            {QStringLiteral("休息日设置"), [this] { OnRestDays(); }},
            {kSeparator, {}},
            {QStringLiteral("标尺比例设置"), [this] { OnScaleRatio(); }},
            {QStringLiteral("设置时间显示范围"), [this] { OnDateRange(); }},
            {kSeparator, {}},
            {QStringLiteral("设置默认值"), [this] { OnDefaultFonts(); }},
        });
    QMenu *custom = settings->addMenu(QStringLiteral("自定义设置"));
    FillMenu(this, run, custom,
        {
            {QStringLiteral("常用工作名称"), [this] { OnWorkNames(); }},
            {QStringLiteral("自定义信息"), [this] { OnCustomInfo(); }},
        });
    FillMenu(this, run, settings, {{QStringLiteral("系统设置"), [this] { OnSystemSettings(); }}});

    QMenu *plan = AddMenu(bar, QStringLiteral("计划与排程"), QStringLiteral("MenuPlan"));
    FillMenu(this, run, plan,
        {
            {QStringLiteral("创建计划"), [this] { OnCreatePlan(); }},
            {QStringLiteral("分配资源"), [this] { OnAssignResources(); }},
            {QStringLiteral("计划产量与工期"), [this] { OnDurationCalc(); }},
            {kSeparator, {}},
            {QStringLiteral("资源使用状况"), [this] { OnResourceConflicts(); }},
            {QStringLiteral("资源横道图"), [this] { OnShowViewWithNodes(TViewMode::ResourceGantt); }},
            {kSeparator, {}},
            {QStringLiteral("自动排程"), [this] { OnAutoSchedule(); }},
            {kSeparator, {}},
            {QStringLiteral("显示实际产量"), [this] { OnToggleActualYield(); }, {}, true},
        });

    QMenu *resources = AddMenu(bar, QStringLiteral("资源"), QStringLiteral("MenuRes"));
    FillMenu(this, run, resources,
        {
            {QStringLiteral("资源库设置"), [this] { OnResourceLibrary(); }},
            {QStringLiteral("资源计划"), [this] { OnResourcePlan(); }},
            {QStringLiteral("资源图设置"), [this] { OnSettingsPage(QLatin1Char('r')); }},
            {QStringLiteral("显示资源图"), [this] { OnShowViewWithNodes(TViewMode::ResourceChart); }},
        });

    QMenu *progress = AddMenu(bar, QStringLiteral("进度管理"), QStringLiteral("MenuProgress"));
    FillMenu(this, run, progress,
        {
            {QStringLiteral("实际产量录入"), [this] { OnActualYield(); }},
            {QStringLiteral("进度显示设置"), [this] { OnProgressSettings(); }},
            {QStringLiteral("更新计划"), [this] { OnRenewPlan(); }},
        });
    QMenu *curve = progress->addMenu(QStringLiteral("工程管理曲线"));
    FillMenu(this, run, curve,
        {
            {QStringLiteral("工程管理曲线设置"), [this] { OnCurveSettings(); }},
            {QStringLiteral("显示工程管理曲线"), [this] { OnShowViewWithNodes(TViewMode::ManagementCurve); }},
        });

    QMenu *import = AddMenu(bar, QStringLiteral("数据导入"), QStringLiteral("MenuImport"));
    FillMenu(this, run, import, {{QStringLiteral("导入关联EXCEL"), [this] { OnLinkedExcel(); }}});

    m_windowMenu = AddMenu(bar, QStringLiteral("窗口"), QStringLiteral("MenuWindow"));
    connect(m_windowMenu, &QMenu::aboutToShow, this, [this] { FillWindowMenu(); });
    // Filled once now as well, so that its fixed entries can be found by caption before the menu
    // is first opened.
    FillWindowMenu();

    m_helpMenu = AddMenu(bar, QStringLiteral("帮助"), QStringLiteral("MenuHelp"));
    // The first entry and its menu share the caption 帮助; a search for it returns the entry,
    // because FindMenuAction does not compare menu titles.
    FillMenu(this, run, m_helpMenu,
        {
            {QStringLiteral("帮助"), [this] { OnHelp(); }},
            {QStringLiteral("关于"), [this] { OnAbout(); }},
        });
}

void TfmPertMain::FillWindowMenu()
{
    const Runner run = [this](const std::function<void()> &command) { Run(command); };
    // Clearing deletes the menu's own actions, so a pointer to one of them, for instance from
    // FindMenuAction, must not be kept across a rebuild.
    m_windowMenu->clear();
    FillMenu(this, run, m_windowMenu,
        {
            {QStringLiteral("层叠"), [this] { m_mdiArea->cascadeSubWindows(); }},
            {QStringLiteral("水平"), [this] { TileSubWindows(Qt::Horizontal); }},
            {QStringLiteral("垂直"), [this] { TileSubWindows(Qt::Vertical); }},
            {QStringLiteral("最小化"), [this] {
                 for (QMdiSubWindow *window : m_mdiArea->subWindowList())
                     window->showMinimized();
             }},
        });
    // Without an argument the list comes in creation order, so a window's number does not change
    // when another one is activated, but closing one moves the later ones up.
    const QList<QMdiSubWindow *> windows = m_mdiArea->subWindowList();
    if (!windows.isEmpty())
        m_windowMenu->addSeparator();
    int number = 1;
    for (QMdiSubWindow *window : windows) {
        // The title is filled in last, so a percent sign followed by a digit within it is not
        // taken for a placeholder. Two windows titled A and B give "1 A" and "2 B".
        QAction *action = m_windowMenu->addAction(QStringLiteral("%1 %2").arg(number++).arg(window->windowTitle()));
        action->setCheckable(true);
        action->setChecked(window == m_mdiArea->activeSubWindow());
        // These entries call the area directly instead of through `run`. They hold the bare window
        // pointer, which the rebuild at each opening renews.
        connect(action, &QAction::triggered, this, [this, window] { m_mdiArea->setActiveSubWindow(window); });
    }
}

void TfmPertMain::TileSubWindows(Qt::Orientation orientation)
{
    // Stacked one above the other (horizontal tiling) or side by side (vertical).
    const QList<QMdiSubWindow *> windows = m_mdiArea->subWindowList();
    if (windows.isEmpty())
        return;
    // Positions are relative to the viewport, the parent of the subwindows, so tiling starts at 0,
    // 0.
    const QRect area = m_mdiArea->viewport()->rect();
    const int count = int(windows.size());
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow *window = windows[i];
        // Brings minimised and maximised windows back to their normal state first, as the geometry
        // set next is meant for that state.
        window->showNormal();
        if (orientation == Qt::Horizontal) {
            // Integer division drops the remainder: a height of 700 with 3 windows gives 233 each
            // at 0, 233 and 466, leaving 1 pixel free at the bottom.
            const int height = area.height() / count;
            window->setGeometry(0, i * height, area.width(), height);
        } else {
            const int width = area.width() / count;
            window->setGeometry(i * width, 0, width, area.height());
        }
    }
}

// The popups are not part of the menu bar, so FindMenuAction does not reach them. FindPopupAction
// needs both, so this has to run before it.
void TfmPertMain::BuildPopupMenus()
{
    const Runner run = [this](const std::function<void()> &command) { Run(command); };
    m_respopm = new QMenu(this);
    m_respopm->setObjectName(QStringLiteral("Respopm"));
    FillMenu(this, run, m_respopm,
        {
            {QStringLiteral("分配资源"), [this] { OnAssignResources(); }},
            {QStringLiteral("资源计划"), [this] { OnResourcePlan(); }},
            {QStringLiteral("资源图设置"), [this] { OnSettingsPage(QLatin1Char('r')); }},
            {QStringLiteral("显示资源图"), [this] { OnShowViewWithNodes(TViewMode::ResourceChart); }},
        });
    m_pmXielvGra = new QMenu(this);
    m_pmXielvGra->setObjectName(QStringLiteral("pmXielvGra"));
    FillMenu(this, run, m_pmXielvGra,
        {
            {QStringLiteral("斜率图设置"), [this] { OnSettingsPage(QLatin1Char('x')); }},
            {QStringLiteral("显示斜率图"), [this] { OnShowViewWithNodes(TViewMode::SlopeChart); }},
        });
}

// Searches depth first in menu order and returns the first entry whose text equals the caption
// exactly, or null when none does.
QAction *TfmPertMain::FindMenuAction(const QString &caption) const
{
    std::function<QAction *(const QMenu *)> search = [&](const QMenu *menu) -> QAction * {
        for (QAction *action : menu->actions()) {
            // An action with a submenu is only a way down and is not compared itself. Separators
            // have an empty text, so only an empty caption would match one.
            if (action->menu()) {
                if (QAction *found = search(action->menu()))
                    return found;
            } else if (action->text() == caption) {
                return action;
            }
        }
        return nullptr;
    };
    for (QAction *top : menuBar()->actions()) {
        if (QMenu *menu = top->menu())
            if (QAction *found = search(menu))
                return found;
    }
    return nullptr;
}

QAction *TfmPertMain::FindPopupAction(const QString &popupName, const QString &caption) const
{
    // Any name other than Respopm selects m_pmXielvGra; null comes back only when the chosen popup
    // lacks the caption.
    const QMenu *popup = popupName == QLatin1String("Respopm") ? m_respopm : m_pmXielvGra;
    for (QAction *action : popup->actions())
        if (action->text() == caption)
            return action;
    return nullptr;
}
