/*
 * Builds the context menu of a project window and carries out its commands. Handlers given to
 * AddItem run inside the window's RunEdit, so a command makes its change and refreshes, and the
 * change is recorded when the item ends. Each opening of the menu first runs pertppmenuPopup,
 * which fits visibility, enabling and check marks to the current view and tools. Commands on a
 * single object look up what lies under the window's stored popup point and pass the change to a
 * tool object or to the document. Items are found again by object name, so the names used in the
 * different methods must agree.
 */
#include "app/PertfmPopup.h"

#include "app/Pertfm.h"
#include "app/PertfmHost.h"
#include "app/ProgramToolDialogs.h"
#include "dialogs/settings/FmTimedataDrawSet.h"
#include "gantt/Gantt.h"
#include "network/Fenzu.h"
#include "network/Pertgra.h"
#include "platform/Notify.h"
#include "tools/DeleteCmd.h"
#include "tools/EditCmd.h"
#include "tools/GanttEditTools.h"
#include "tools/ImportCmd.h"
#include "tools/MoveBiaoZhu.h"
#include "tools/ToolId.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include <cmath>


TPertfmPopup::TPertfmPopup(Tpertfm &window, QMenu &menu)
    : m_window(window)
    , m_menu(menu)
{
    // The items must exist before the menu first opens, because pertppmenuPopup looks some of them
    // up and uses the result directly.
    BuildItems();
    // The menu is the context of the connection, so the link ends with the menu. This object has
    // to live for as long as the menu can still open.
    QObject::connect(&m_menu, &QMenu::aboutToShow, &m_menu, [this] { pertppmenuPopup(); });
}

QAction *TPertfmPopup::AddItem(QMenu &menu, const char *name, const QString &caption, std::function<void()> handler)
{
    auto *item = new QAction(caption, &menu);
    // The object name is the key GetItem searches by, so it has to be unique across the menu and
    // its submenus.
    item->setObjectName(QLatin1String(name));
    menu.addAction(item);
    // Every item is an edit of the window: what it changed becomes one step.
    if (handler)
        QObject::connect(item, &QAction::triggered, &menu,
            [this, handler = std::move(handler)] { m_window.RunEdit(handler); });
    return item;
}

QMenu *TPertfmPopup::AddSubmenu(const char *name, const QString &caption)
{
    auto *submenu = new QMenu(caption, &m_menu);
    submenu->setObjectName(QLatin1String(name));
    // Menu and menu action share one name, but GetItem asks for a QAction and so gets the entry in
    // the parent menu. Hiding that entry hides the whole submenu.
    submenu->menuAction()->setObjectName(QLatin1String(name));
    m_menu.addMenu(submenu);
    return submenu;
}

void TPertfmPopup::BuildItems()
{
    // The lambdas below keep this reference and the window pointer, so both objects must still
    // exist whenever an item is triggered.
    TpertfmCtr &controller = m_window.GetController();
    Tpertfm *window = &m_window;
    m_editGroup = new QActionGroup(&m_menu);
    // At most one of the grouped items is checked, and none may be: that is the state when no
    // matching tool button is down. A plain exclusive group would not let the last mark be
    // cleared.
    m_editGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    const auto radio = [this](QAction *item) {
        item->setCheckable(true);
        m_editGroup->addAction(item);
    };

    radio(AddItem(m_menu, "addpopmenu", QStringLiteral("添加"), [this] { addpopmenuClick(); }));
    radio(AddItem(m_menu, "editpopmenu", QStringLiteral("编辑"), [this] { editpopmenuClick(); }));
    AddItem(m_menu, "AddChildpopm", QStringLiteral("添加子工作"), [this] { AddChildpopmClick(); });
    AddItem(m_menu, "mniImportChild", QStringLiteral("插入子计划"), [this] { mniImportChildClick(); });
    m_menu.addSeparator();
    radio(AddItem(m_menu, "delpopmenu", QStringLiteral("删除"), [this] { delpopmenuClick(); }));
    AddItem(m_menu, "CopyPopmenu", QStringLiteral("复制"), [this] {
        if (TPertfmHost *host = m_window.GetMainWindow())
            host->CopySelectionToClipboard(m_window.GetDocument());
    });
    radio(AddItem(m_menu, "inpopmenu", QStringLiteral("粘贴"), [this] { inpopmenuClick(); }));
    AddItem(m_menu, "khpopmenu", QStringLiteral("空行"), [this] { khpopmenuClick(); });
    AddItem(m_menu, "popMoveNodetime", QStringLiteral("平移选中的工作"), [this] { popMoveNodetimeClick(); });
    m_menu.addSeparator();

    QMenu *checks = AddSubmenu("checkpopmenu", QStringLiteral("检查"));
    AddItem(*checks, "chkStartpopm", QStringLiteral("多起点检查"), [this] { chkStartpopmClick(); });
    AddItem(*checks, "chkEndpopm", QStringLiteral("多终点检查"), [this] { chkEndpopmClick(); });
    AddItem(*checks, "chkWorklinepopm", QStringLiteral("工作线重叠检查"), [this] { chkWorklinepopmClick(); });
    AddItem(*checks, "chkLogpopm", QStringLiteral("多余逻辑关系检查"), [this] { chkLogpopmClick(); });
    AddItem(m_menu, "pertcanshupopm", QStringLiteral("时间参数"), [this] { pertcanshupopmClick(); });
    QMenu *rowsAndColumns = AddSubmenu("pmGanttRowCol", QStringLiteral("横道图行与列"));
    AddItem(*rowsAndColumns, "pmGanttRow", QStringLiteral("横道图行高"),
        [&controller, window] { controller.SetSelectedRowHeight(window); });
    AddItem(*rowsAndColumns, "pmGanttCol", QStringLiteral("横道图列设置"),
        [&controller, window] { controller.OpenSettingsDialog(window, QLatin1Char('c')); });
    AddItem(m_menu, "popmCusWorkStyle", QStringLiteral("自定义工作样式"),
        [&controller, window] { controller.EditSelectedWorksStyle(window); });
    m_menu.addSeparator();

    AddItem(m_menu, "ShowLogpopm", QStringLiteral("显示关系连线"), [this] { ShowLogpopmClick(); });
    QMenu *placing = AddSubmenu("workplacepopm", QStringLiteral("工作参数位置"));
    AddItem(*placing, "leftpopm", QStringLiteral("居左"), [this] { SetColumnsAlignment(0); });
    AddItem(*placing, "centerpopm", QStringLiteral("居中"), [this] { SetColumnsAlignment(1); });
    AddItem(*placing, "rightpopm", QStringLiteral("居右"), [this] { SetColumnsAlignment(2); });
    QMenu *collapse = AddSubmenu("popNoExpand", QStringLiteral("闭合"));
    AddItem(*collapse, "mniN2", QStringLiteral("全部闭合"), [this] { SetAllWorksExpanded(0); });
    AddItem(*collapse, "mniN3", QStringLiteral("闭合选择工作"),
        [&controller, window] { controller.SetSelectedExpanded(window, 0); });
    QMenu *expand = AddSubmenu("popExpand", QStringLiteral("展开"));
    AddItem(*expand, "mniN4", QStringLiteral("全部展开"), [this] { SetAllWorksExpanded(1); });
    AddItem(*expand, "mniN5", QStringLiteral("展开选择工作"),
        [&controller, window] { controller.SetSelectedExpanded(window, 1); });
    AddItem(m_menu, "Shuxinpopmenu", QStringLiteral("刷新"), [window] { window->RecalculateAndRefresh(); });
    AddItem(m_menu, "Pertsetmenu", QStringLiteral("设置"), [this] { PertsetmenuClick(); });
}

QAction *TPertfmPopup::GetItem(const QString &name) const
{
    // findChild searches recursively by default, so items inside submenus are found from the top
    // menu too.
    return m_menu.findChild<QAction *>(name);
}

void TPertfmPopup::ShowItems(std::initializer_list<const char *> names, bool shown) const
{
    // A name that matches no item is skipped, so a misspelt one leaves its item as it was and
    // reports nothing.
    for (const char *name : names)
        if (QAction *item = GetItem(QLatin1String(name)))
            item->setVisible(shown);
}

void TPertfmPopup::pertppmenuPopup()
{
    // These entries are hidden first and shown again in the Gantt branch, so a menu last opened
    // over a Gantt view carries none of them into a network view.
    ShowItems({"AddChildpopm", "workplacepopm", "ShowLogpopm", "pmGanttRowCol", "mniImportChild", "popExpand"}, false);
    // A window without a document counts as not Gantt and gets the network set of items.
    const bool gantt = m_window.GetDocument() && m_window.GetDocument()->GetViewMode() == TViewMode::Gantt;
    if (!gantt) {
        ShowItems({"inpopmenu", "checkpopmenu", "khpopmenu", "pertcanshupopm", "CopyPopmenu"}, true);
    } else {
        ShowItems({"AddChildpopm", "mniImportChild", "workplacepopm", "ShowLogpopm", "pmGanttRowCol", "popExpand"},
            true);
        ShowItems({"checkpopmenu", "khpopmenu", "pertcanshupopm"}, false);
    }
    // The single-code network has no style of its own for a work.
    const Tpertgra *document = m_window.GetDocument();
    // Enabled in the Gantt view and in the views IsNetworkView accepts; without a document the
    // entry is greyed out.
    GetItem(QStringLiteral("popmCusWorkStyle"))
        ->setEnabled(document && (gantt || IsNetworkView(document->GetViewMode())));
    const TPertfmHost *host = m_window.GetMainWindow();
    const struct
    {
        const char *item;
        int toolId;
    } marks[] = {{"addpopmenu", TToolId::AddWork}, {"editpopmenu", TToolId::Edit}, {"delpopmenu", TToolId::Delete},
        {"inpopmenu", TToolId::Insert}};
    // The marks are taken afresh from the host's tool buttons at each opening, and without a host
    // all of them are cleared. setChecked does not emit triggered, so no command starts here.
    for (const auto &mark : marks)
        GetItem(QLatin1String(mark.item))->setChecked(host && host->IsToolButtonDown(mark.toolId));
}

// ---- shared steps ----

Tpertgra &TPertfmPopup::Document() const
{
    // The caller must have checked that the window has a document; the pointer is dereferenced
    // without a test. WorkAtPopupPoint inherits this precondition.
    return *m_window.GetDocument();
}

TPosition2D TPertfmPopup::PopupPoint() const
{
    const QPoint point = m_window.GetPopupPoint();
    return TPosition2D(point.x(), point.y());
}

Tedge *TPertfmPopup::WorkAtPopupPoint() const
{
    // The lookup by point depends on what the geometry pass produces, so the pass has to end
    // first; otherwise the search could run over unfinished lists.
    Document().WaitForGeometryPass();
    return Document().GetWorkAtPoint(PopupPoint());
}

void TPertfmPopup::RefreshAndRecord()
{
    // The item's edit path records the change when the item ends.
    m_window.Refresh();
}

void TPertfmPopup::Repaint()
{
    m_window.RepaintPaintBox();
}

bool TPertfmPopup::EditHoveredAnnotation()
{
    CPertCommand *hover = m_window.GetHoverTool();
    // The id is compared first, and the cast then rules out a tool with that id but another class.
    // If either test fails, the caller goes on to its other targets.
    auto *annotationTool
        = hover && hover->GetId() == TToolId::Annotation ? dynamic_cast<CMoveBiaoZhu *>(hover) : nullptr;
    if (!annotationTool)
        return false;
    // A confirmed annotation dialog is a change like any other: it is recorded.
    if (annotationTool->EditAnnotationAtPoint(Document()) == TToolResult::Changed) {
        // The annotations are repositioned before the window refresh, so that the refresh already
        // shows them in their new places.
        Document().RepositionAnnotations();
        RefreshAndRecord();
    }
    Repaint();
    // An unchanged annotation also gives true, so the calling command stops here and does not go
    // on to a band, a work or the settings dialog.
    return true;
}

// ---- the items ----

void TPertfmPopup::addpopmenuClick()
{
    if (!m_window.GetDocument())
        return;
    // In the band area the command opens the band dialog and does not switch to the add tool. The
    // recalculation follows whatever the dialog returns.
    if (Document().IsInBandArea(PopupPoint())) {
        m_window.RunBandDialog('a', m_window.GetPopupPoint());
        m_window.RecalculateAndRefresh();
        return;
    }
    // A click toggles a checkable item, so choosing the entry while it was already marked would
    // clear the mark. This sets it again before the tool button is pressed.
    GetItem(QStringLiteral("addpopmenu"))->setChecked(true);
    if (TPertfmHost *host = m_window.GetMainWindow())
        host->PressToolButton(TToolId::AddWork);
}

void TPertfmPopup::editpopmenuClick()
{
    // The targets are tried in a fixed order: hovered annotation, band, work, and last the Edit
    // tool button. The first match ends the command.
    if (!m_window.GetDocument() || EditHoveredAnnotation())
        return;
    const TPosition2D point = PopupPoint();
    // Band indexes start at 0, and a negative value means there is no band at the point.
    if (Document().GetBandAtPoint(point) >= 0) {
        // Only the result 1 counts as a change; after any other result the window is just
        // repainted.
        if (m_window.RunBandDialog('e', m_window.GetPopupPoint()) == 1)
            RefreshAndRecord();
        Repaint();
        return;
    }
    // The work found serves only as a test, and the lookup also waits for the geometry pass. The
    // edit tool is then given the point, not the work.
    if (WorkAtPopupPoint()) {
        TEditCmd edit;
        edit.SetDialogs(TProgramToolDialogs::Instance());
        if (edit.EditWorkAtPoint(Document(), point, m_window.MakeScreenMode()) == TToolResult::Changed)
            RefreshAndRecord();
        Repaint();
        return;
    }
    if (TPertfmHost *host = m_window.GetMainWindow())
        host->PressToolButton(TToolId::Edit);
}

void TPertfmPopup::delpopmenuClick()
{
    if (!m_window.GetDocument())
        return;
    Tpertgra &document = Document();
    const TPosition2D point = PopupPoint();
    const int band = document.GetBandAtPoint(point);
    if (band >= 0) {
        if (notify::show(QStringLiteral("真的要删除吗?"), QStringLiteral("警告"), notify::Icon::Question,
                notify::Buttons::YesNo)
            == notify::Answer::Yes) {
            // The bands are what a running geometry pass reads the rows against.
            document.WaitForGeometryPass();
            document.RemoveBand(band);
            m_window.RecalculateAndRefresh();
        }
        // Answering no ends the command here as well, so nothing else at the same point is deleted
        // in place of the band.
        return;
    }
    bool deleted = false;
    // Two results come back: the return value tells whether this call dealt with the point, and
    // `deleted` whether something was removed. With true and `deleted` false the command still
    // ends, with only a repaint.
    if (document.DeleteObjectAtPoint(point, deleted)) {
        if (deleted)
            RefreshAndRecord();
        Repaint();
        return;
    }
    Tedge *work = WorkAtPopupPoint();
    if (!work) {
        if (TPertfmHost *host = m_window.GetMainWindow())
            host->PressToolButton(TToolId::Delete);
        return;
    }
    // Outside the Gantt view the tool receives the work already found. In the Gantt view it
    // receives the header document and the point.
    if (m_window.GetHeader()->GetViewMode() != TViewMode::Gantt) {
        TDeleteCmd tool;
        tool.SetDialogs(TProgramToolDialogs::Instance());
        if (tool.DeleteWorks(document, {work}) == TToolResult::Changed)
            RefreshAndRecord();
    } else {
        TDelGanttCmd tool;
        tool.SetDialogs(TProgramToolDialogs::Instance());
        if (tool.DeleteWithDialog(*m_window.GetHeader(), point, m_window.MakeScreenMode()) == TToolResult::Changed) {
            // Recalculation comes before the document's refresh, and the window follows last, so
            // each step works on the finished result of the one before.
            document.RecalculateFromFirstVertex();
            document.Refresh();
            RefreshAndRecord();
        }
    }
    Repaint();
}

void TPertfmPopup::inpopmenuClick()
{
    if (!m_window.GetDocument())
        return;
    const TPertfmHost *host = m_window.GetMainWindow();
    // Without a host or a clipboard document nothing is inserted and the window is only repainted.
    if (host && host->GetClipboardDocument()) {
        TimportCmd insert;
        insert.SetDialogs(TProgramToolDialogs::Instance());
        // The callback keeps the host pointer, but the tool is a local object and ends with this
        // block, so the pointer is not held any longer.
        insert.SetClipboard([host] { return host->GetClipboardDocument(); });
        if (insert.PasteAtPoint(Document(), PopupPoint(), TimportCmd::FromClipboard) == TToolResult::Changed)
            RefreshAndRecord();
    }
    Repaint();
}

void TPertfmPopup::khpopmenuClick()
{
    if (!m_window.GetDocument())
        return;
    Document().InsertRowAtY(m_window.GetPopupPoint().y());
    m_window.RecalculateAndRefresh();
}

void TPertfmPopup::ChangeWorkAtPopupPoint(const std::function<TToolResult(Tedge &work, Tpertgra *holder)> &change)
{
    // A missing document, an empty `change` or no work at the point ends the command without a
    // repaint. Once `change` has run, the repaint follows whatever it returned.
    if (!m_window.GetDocument() || !change)
        return;
    Tedge *work = WorkAtPopupPoint();
    if (!work)
        return;
    // The holder can be null and is passed on untested, so each callback has to deal with that:
    // AddChildpopmClick returns Unchanged, mniImportChildClick hands it to the import.
    if (change(*work, Document().GetDocumentAtPoint(PopupPoint())) == TToolResult::Changed) {
        Document().Refresh();
        RefreshAndRecord();
    }
    Repaint();
}

void TPertfmPopup::AddChildpopmClick()
{
    const TPosition2D point = PopupPoint();
    // The callback borrows `point` by reference. That holds because ChangeWorkAtPopupPoint calls
    // it before returning and does not store it.
    ChangeWorkAtPopupPoint([this, &point](Tedge &work, Tpertgra *holder) {
        if (!holder)
            return TToolResult::Unchanged;
        TAddChildWorkCmd tool;
        tool.SetDialogs(TProgramToolDialogs::Instance());
        tool.SetEndPoint(point.x, point.y);
        return tool.AddChildWork(Document(), &work, *holder);
    });
}

void TPertfmPopup::mniImportChildClick()
{
    ChangeWorkAtPopupPoint([this](Tedge &work, Tpertgra *holder) {
        TimportCmd insert;
        insert.SetDialogs(TProgramToolDialogs::Instance());
        return insert.ImportSubPlan(Document(), work, holder);
    });
}

void TPertfmPopup::pertcanshupopmClick()
{
    if (!m_window.GetDocument())
        return;
    // The dialog writes what the geometry pass reads.
    Document().WaitForGeometryPass();
    const auto show = [this] {
        TfmTimedataDrawSet dialog(nullptr, &Document());
        return dialog.exec() == QDialog::Accepted ? notify::Answer::Ok : notify::Answer::Cancel;
    };
    const notify::Answer answer = notify::runModal(QStringLiteral("TfmTimedataDrawSet"), show);
    // The recalculation runs after Cancel too. The snapshot is pushed only for Ok, and after the
    // recalculation, so it is taken from the recalculated state.
    m_window.RecalculateAndRefresh();
    if (answer == notify::Answer::Ok)
        m_window.PushSnapshot();
}

void TPertfmPopup::ShowLogpopmClick()
{
    if (!m_window.GetDocument())
        return;
    Document().SetRelationLinesShown(!Document().IsRelationLinesShown());
    m_window.RecalculateAndRefresh();
}

void TPertfmPopup::SetColumnsAlignment(int alignment)
{
    if (!m_window.GetDocument())
        return;
    Document().GetGantt().SetColumnsAlignment(alignment);
    m_window.RecalculateAndRefresh();
}

void TPertfmPopup::SetAllWorksExpanded(std::int32_t flag)
{
    if (!m_window.GetDocument())
        return;
    Document().SetAllWorksExpanded(flag);
    // The document is refreshed before the window, so the window shows the rows as they stand
    // after the flag has changed.
    Document().Refresh();
    m_window.Refresh();
    Repaint();
}

void TPertfmPopup::PertsetmenuClick()
{
    // A hovered annotation takes over the command: its own dialog opens and the settings dialog
    // does not.
    if (!m_window.GetDocument() || EditHoveredAnnotation())
        return;
    Repaint();
    m_window.GetController().OpenSettingsDialog(&m_window, QLatin1Char('n'));
}
