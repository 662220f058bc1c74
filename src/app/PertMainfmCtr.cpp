// The main window controller: set-up, view configuration and the tool strips.

#include "app/PertMainfmCtr.h"

#include "app/PertMain.h"
#include "app/Pertfm.h"
#include "foundation/PertInifile.h"
#include "foundation/ProgramFolders.h"
#include "network/Pertgra.h"
#include "platform/ProgramTitle.h"

#include <QAction>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

// Top-to-bottom order of the network views' strip. The strings are the buttons' object names, and
// a name with no button in the panel is skipped.
const std::vector<QString> NetworkStrip = {QStringLiteral("selectbut"), QStringLiteral("addbut"),
    QStringLiteral("editbut"), QStringLiteral("delbut"), QStringLiteral("inbut"), QStringLiteral("timedicbut"),
    QStringLiteral("jhbut"), QStringLiteral("fenduanbut"), QStringLiteral("liushuibut"), QStringLiteral("fenzubut"),
    QStringLiteral("resbut"), QStringLiteral("biaozhubut"), QStringLiteral("btnPicture"), QStringLiteral("khbut")};

// Against the network strip this one adds ChildWorkbut and the two page buttons and leaves out
// timedicbut, jhbut, liushuibut and khbut.
const std::vector<QString> GanttStrip = {QStringLiteral("selectbut"), QStringLiteral("addbut"),
    QStringLiteral("editbut"), QStringLiteral("delbut"), QStringLiteral("ChildWorkbut"), QStringLiteral("inbut"),
    QStringLiteral("fenduanbut"), QStringLiteral("fenzubut"), QStringLiteral("resbut"), QStringLiteral("biaozhubut"),
    QStringLiteral("btnPicture"), QStringLiteral("btnNextPage"), QStringLiteral("btnPrePage")};

} // namespace

TPertMainfmCtr::TPertMainfmCtr(TfmPertMain &mainWindow)
    : m_mainWindow(mainWindow)
    , m_topPaneAddress(TopPaneAddress())
    , m_rightPaneAddress(RightPaneAddress())
{ }

TPertMainfmCtr::~TPertMainfmCtr()
{
    // Waiting in the destructor body keeps the members alive until it returns, as they are
    // destroyed only afterwards.
    WaitForWebPanes();
}

void TPertMainfmCtr::SetUpMainForm()
{
    // No auto-save starts during the first minute.
    if (QTimer *timer = m_mainWindow.GetSaveTimer())
        timer->start();
    QMenu *fileMenu = m_mainWindow.GetFileMenu();
    // Position of the exit action, before which the recent files belong; -1 if there is no file
    // menu or the action is not in it. The menus must therefore be built before this set-up runs.
    const int exitIndex = fileMenu ? int(fileMenu->actions().indexOf(m_mainWindow.GetExitAction())) : -1;
    m_recentFiles.Load(TPertInifile::GetIniFileName(), fileMenu, exitIndex,
        [this](QAction *entry) { OpenRecentFile(entry); });
    m_mainWindow.setWindowTitle(programTitle());
    m_mainWindow.FillRulerStepCombo(m_mainWindow.GetRulerStepCombo());
    m_mainWindow.FillViewCombo();
    if (QToolButton *select = m_mainWindow.GetButton(QStringLiteral("selectbut")))
        m_mainWindow.PressAndClick(select);
    ConfigureForView(TViewMode::TimeScaledLogicNetwork);
}

void TPertMainfmCtr::ConfigureForView(TViewMode viewMode)
{
    switch (viewMode) {
    case TViewMode::TimeScaledLogicNetwork:
    case TViewMode::LogicNetwork:
    case TViewMode::SingleCodeNetwork:
    case TViewMode::TimeScaledNetwork:
        ConfigureNetworkToolStrip();
        break;
    case TViewMode::Gantt:
        ConfigureGanttToolStrip();
        break;
    default:
        // The slope, resource and curve charts keep the strip of the view before.
        break;
    }
    // Nothing in this method shows the help menu again once it is hidden.
    if (brandingFileExists()) {
        if (QMenu *help = m_mainWindow.GetHelpMenu())
            help->menuAction()->setVisible(false);
    }
    SetToolStripColours();
}

// The document gets its new mode first, because ConfigureForView can press tool buttons again and
// their tools may depend on the mode. Without a document just the controls are configured.
void TPertMainfmCtr::SwitchView(Tpertgra *document, TViewMode viewMode)
{
    if (document)
        document->SetViewMode(viewMode);
    ConfigureForView(viewMode);
}

void TPertMainfmCtr::ConfigureNetworkToolStrip()
{
    ConfigureToolStrip(NetworkStrip, true);
}

void TPertMainfmCtr::ConfigureGanttToolStrip()
{
    ConfigureToolStrip(GanttStrip, false);
}

// Hides the panel's controls, then shows and stacks only the listed buttons and chooses a tool
// again. Without a tool panel nothing happens; the switches and the outline are left alone too.
void TPertMainfmCtr::ConfigureToolStrip(const std::vector<QString> &shown, bool networkView)
{
    QWidget *panel = m_mainWindow.GetToolPanel();
    if (!panel)
        return;
    // The tool buttons are one radio group: at most one is down.
    QToolButton *wasDown = nullptr;
    for (QWidget *control : panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (auto *button = qobject_cast<QToolButton *>(control); button && button->isChecked())
            wasDown = button;
        control->hide();
    }
    int top = 0;
    bool wasDownShown = false;
    for (const QString &name : shown) {
        QToolButton *button = panel->findChild<QToolButton *>(name);
        if (!button)
            continue;
        // Buttons 30 high land at 0, 30, 60 and so on; the final `top`, 420 for 14 of them,
        // becomes the panel's minimum height.
        button->move(0, top);
        button->show();
        top += button->height();
        wasDownShown = wasDownShown || button == wasDown;
    }
    // Pressed first so that a tool remains when the former one is missing from the new strip: with
    // khbut down, a change to the Gantt chart ends on selectbut.
    if (QToolButton *select = m_mainWindow.GetButton(QStringLiteral("selectbut")))
        m_mainWindow.PressAndClick(select);
    // The tool the user had chosen is made anew for the view, where the view has it.
    if (wasDown && wasDownShown)
        m_mainWindow.PressAndClick(wasDown);
    panel->setMinimumHeight(top);

    if (QComboBox *viewCombo = m_mainWindow.GetViewCombo())
        viewCombo->setVisible(networkView);
    QToolButton *ganttSwitch = m_mainWindow.GetButton(QStringLiteral("btnGanttSw"));
    // The two chart switches line up with btnGanttSw in network views and sit at 15 in the Gantt
    // chart; their x stays as it is.
    const int switchTop = networkView ? (ganttSwitch ? ganttSwitch->y() : 0) : 15;
    for (const char *name : {"btnXielvGraSw", "btnResGraSw"}) {
        if (QToolButton *button = m_mainWindow.GetButton(QString::fromLatin1(name)))
            button->move(button->x(), switchTop);
    }
    if (QWidget *outline = m_mainWindow.GetOutlinePanel())
        outline->setVisible(!networkView);
    if (QWidget *rightPanel = m_mainWindow.GetRightWebPanel()) {
        QWidget *parent = rightPanel->parentWidget();
        // A parent with a layout sizes the panel itself, so the geometry is set only when there is
        // none.
        if (!rightPanel->isHidden() && parent && !parent->layout())
            rightPanel->setGeometry(parent->rect());
    }
    RefreshWorkList();
}

void TPertMainfmCtr::SetToolStripColours()
{
    // Red is the lowest byte: a value of 0x112233 would give red 0x33, green 0x22 and blue 0x11.
    const QColor colour(int(ToolStripColour & 0xFF), int((ToolStripColour >> 8) & 0xFF),
        int((ToolStripColour >> 16) & 0xFF));
    for (QWidget *bar : {m_mainWindow.GetTopCoolBar(), m_mainWindow.GetCommandCoolBar()}) {
        if (!bar)
            continue;
        QPalette palette = bar->palette();
        palette.setColor(QPalette::Window, colour);
        bar->setPalette(palette);
        bar->setAutoFillBackground(true);
    }
}

Tpertfm *TPertMainfmCtr::GetActiveProjectWindow() const
{
    return m_mainWindow.GetActiveProjectWindow();
}

Tpertgra *TPertMainfmCtr::GetActiveDocument() const
{
    Tpertfm *window = GetActiveProjectWindow();
    return window ? window->GetDocument() : nullptr;
}

// A hidden panel is kept hidden, and a shown one is refilled only while the work table is active
// and a document is set. Otherwise the window is just repainted.
void TPertMainfmCtr::RefreshWorkList()
{
    Tpertfm *window = GetActiveProjectWindow();
    if (!window)
        return;
    if (!window->IsWorkPanelShown()) {
        window->HideWorkPanel();
    } else if (window->IsWorkTableActive() && window->GetDocument()) {
        window->ShowWorkPanel();
        window->FillWorkGrid();
    }
    window->update();
}

void TPertMainfmCtr::ToggleWorkList()
{
    Tpertfm *window = GetActiveProjectWindow();
    if (!window)
        return;
    if (window->IsWorkPanelShown())
        window->HideWorkPanel();
    else
        window->ShowWorkPanel();
    // Runs after the switch, so it sees the new state and fills the grid if the panel has just
    // been opened on the work table.
    RefreshWorkList();
}
