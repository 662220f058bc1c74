/*
 * Builds the main window in code and joins its widgets to the controller. The constructor makes
 * panels, menus and timers, connects the buttons and only then lets the controller set up the
 * form. Widgets are found again by object name, so a name must be the same where it is built and
 * where it is looked up. Commands from the buttons go through Run or RunOutsideHistory to a
 * handler, apart from two buttons that open menus. Closing asks the project windows first and then
 * closes them; the destructor deletes the MDI area while the rest of the window still stands.
 */
#include "app/PertMain.h"

#include "app/LcPrjThd.h"
#include "app/PertbakListCtr.h"
#include "app/Pertfm.h"
#include "app/ProgramToolDialogs.h"
#include "dialogs/resource/BudgetTreeWidget.h"
#include "network/Pertgra.h"
#include "platform/Notify.h"
#include "tools/PertCommand.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QSizePolicy>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// The screen cursor of the program is the application's override cursor.
void SetDefaultScreenCursor()
{
    // Only a cursor already in force is changed. Setting one here would push another entry on Qt's
    // stack with every mouse move, and nothing would take them off again.
    if (QApplication::overrideCursor())
        QApplication::changeOverrideCursor(Qt::ArrowCursor);
}

// The same 60 as the fixed width of pnlRightTool, which would cut off a wider button.
constexpr int kStripButtonWidth = 60;
constexpr int kStripButtonHeight = 32;

// A panel of the status line: it takes its width where the window has room and
// gives way, clipping its text, where it has not, so that a long text or a wide
// panel never makes the window wider than the screen.
class TStatusPanel : public QLabel
{
public:
    explicit TStatusPanel(QWidget *parent)
        : QLabel(parent)
    {
        // The size rules work together: with a panel width of 250 the hint and the maximum are
        // both 250, so the panel never grows beyond that, while the minimum hint of 0 lets the
        // layout shrink it down to nothing.
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    }
    void SetPanelWidth(int width)
    {
        m_width = width;
        setMaximumWidth(width);
        // Tells the layout that sizeHint, which is built on m_width, has changed.
        updateGeometry();
    }
    QSize sizeHint() const override { return {m_width, QLabel::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

private:
    int m_width = 0;
};

QLabel *AddStatusPanel(QStatusBar *bar, int width)
{
    // Being made as a child of the bar gives the panel its index: GetStatusPanel finds the labels
    // in child order, which is the order of these calls.
    auto *panel = new TStatusPanel(bar);
    panel->SetPanelWidth(width);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    bar->addWidget(panel);
    return panel;
}

QWidget *MakePanel(QWidget *parent, const QString &name)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(name);
    return panel;
}

} // namespace

// The Build methods for the top, right and bottom leave their panels as children of this window,
// and the layouts here then take them over. Each must run before the line that fetches its panel
// by name or member, since findChild would give null.
void TfmPertMain::BuildControls()
{
    setObjectName(QStringLiteral("fmPertMain"));
    QFont formFont(QStringLiteral("宋体"));
    formFont.setPointSize(9);
    setFont(formFont);

    auto *client = new QWidget(this);
    auto *clientLayout = new QVBoxLayout(client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->setSpacing(0);
    setCentralWidget(client);

    BuildTopPanel();
    clientLayout->addWidget(findChild<QWidget *>(QStringLiteral("pnlTop")));

    auto *middle = new QWidget(client);
    auto *middleLayout = new QHBoxLayout(middle);
    middleLayout->setContentsMargins(0, 0, 0, 0);
    middleLayout->setSpacing(0);
    m_mdiArea = new QMdiArea(middle);
    m_mdiArea->setObjectName(QStringLiteral("mdiArea"));
    // Stretch 1 gives the MDI area all the width beyond the fixed 60 pixels of the right strip.
    middleLayout->addWidget(m_mdiArea, 1);
    BuildRightPanel();
    middleLayout->addWidget(findChild<QWidget *>(QStringLiteral("pnlRightTool")));
    clientLayout->addWidget(middle, 1);

    BuildBottomPanel();
    clientLayout->addWidget(m_paneljindu);
    clientLayout->addWidget(findChild<QWidget *>(QStringLiteral("pnlBottom")));

    BuildMenus();
    BuildPopupMenus();
    BuildTimers();
}

void TfmPertMain::BuildTopPanel()
{
    QWidget *pnlTop = MakePanel(this, QStringLiteral("pnlTop"));
    pnlTop->setFixedHeight(40);
    auto *topLayout = new QHBoxLayout(pnlTop);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(0);

    m_coolbrTop = MakePanel(pnlTop, QStringLiteral("coolbrTop"));
    m_coolbrTop->setAutoFillBackground(true);
    // Without tracking, mouse moves arrive only while a button is held. eventFilter needs the
    // others too, to bring the arrow cursor back over this bar.
    m_coolbrTop->setMouseTracking(true);
    m_coolbrTop->installEventFilter(this);
    auto *bands = new QHBoxLayout(m_coolbrTop);
    bands->setContentsMargins(0, 0, 0, 0);
    bands->setSpacing(2);
    topLayout->addWidget(m_coolbrTop);

    // Band 1: the basic tool bar; the texts are hints.
    QWidget *pnlBasetool = MakePanel(m_coolbrTop, QStringLiteral("pnlBasetool"));
    auto *baseLayout = new QHBoxLayout(pnlBasetool);
    baseLayout->setContentsMargins(0, 0, 0, 0);
    auto *tlbBasetool = new QToolBar(pnlBasetool);
    tlbBasetool->setObjectName(QStringLiteral("tlbBasetool"));
    baseLayout->addWidget(tlbBasetool);
    // Without a caption the hint is also the button's text. Only zoomtbut passes its own, so it
    // reads "1：1" and its hint says "正常".
    auto addBaseButton = [&](const QString &name, const QString &hint, const QString &caption = QString()) {
        auto *button = new QToolButton(tlbBasetool);
        button->setObjectName(name);
        button->setToolTip(hint);
        button->setStatusTip(hint);
        button->setText(caption.isEmpty() ? hint : caption);
        button->setAutoRaise(true);
        tlbBasetool->addWidget(button);
        return button;
    };
    addBaseButton(QStringLiteral("newbut"), QStringLiteral("新建"));
    addBaseButton(QStringLiteral("openbut"), QStringLiteral("打开"));
    addBaseButton(QStringLiteral("savebut"), QStringLiteral("保存"));
    tlbBasetool->addSeparator();
    addBaseButton(QStringLiteral("previewbut"), QStringLiteral("预览"));
    addBaseButton(QStringLiteral("printbut"), QStringLiteral("打印"));
    addBaseButton(QStringLiteral("btnSavePic"), QStringLiteral("导出图片"));
    tlbBasetool->addSeparator();
    addBaseButton(QStringLiteral("undobut"), QStringLiteral("撤消"));
    addBaseButton(QStringLiteral("redobut"), QStringLiteral("恢复"));
    addBaseButton(QStringLiteral("copytoolbut"), QStringLiteral("复制"));
    addBaseButton(QStringLiteral("btnFindedge"), QStringLiteral("查找"));
    tlbBasetool->addSeparator();
    addBaseButton(QStringLiteral("zoomoutbut"), QStringLiteral("缩小"));
    m_zoomtbut = addBaseButton(QStringLiteral("zoomtbut"), QStringLiteral("正常"), QStringLiteral("1：1"));
    // Checkable so that SetZoomButtonDown can show it pressed. A click toggles the state as well,
    // before OnZoom(0) runs.
    m_zoomtbut->setCheckable(true);
    addBaseButton(QStringLiteral("zoominbut"), QStringLiteral("放大"));
    bands->addWidget(pnlBasetool);

    // Band 2: ruler step and the scale buttons (they act on mouse-up).
    QWidget *pnlScaletool = MakePanel(m_coolbrTop, QStringLiteral("pnlScaletool"));
    auto *scaleLayout = new QHBoxLayout(pnlScaletool);
    scaleLayout->setContentsMargins(0, 0, 0, 0);
    scaleLayout->setSpacing(0);
    m_cbbaddxmode = new QComboBox(pnlScaletool);
    m_cbbaddxmode->setObjectName(QStringLiteral("cbbaddxmode"));
    m_cbbaddxmode->setMaxVisibleItems(9);
    scaleLayout->addWidget(m_cbbaddxmode);
    // Names, hints and captions are matched by index: a new button needs an entry in all three
    // lists and a higher loop bound.
    const QString scaleNames[] = {QStringLiteral("addx"), QStringLiteral("lessx"), QStringLiteral("addy"),
        QStringLiteral("lessy")};
    const QString scaleHints[] = {QStringLiteral("标尺横向伸长(按Shift键粗调)"),
        QStringLiteral("标尺横向压缩(按Shift键粗调)"), QStringLiteral("纵向伸长(按Shift键粗调)"),
        QStringLiteral("纵向压缩(按Shift键时粗调)")};
    const QString scaleCaptions[] = {QStringLiteral("←→"), QStringLiteral("→←"), QStringLiteral("↕"),
        QStringLiteral("⇕")};
    for (int i = 0; i < 4; ++i) {
        auto *button = new QToolButton(pnlScaletool);
        button->setObjectName(scaleNames[i]);
        button->setToolTip(scaleHints[i]);
        button->setStatusTip(scaleHints[i]);
        button->setText(scaleCaptions[i]);
        button->setAutoRaise(true);
        // These four have no clicked connection. The filter takes the mouse release instead,
        // because it carries the Shift state and the position, which clicked does not.
        button->installEventFilter(this);
        scaleLayout->addWidget(button);
    }
    bands->addWidget(pnlScaletool);

    // Band 3: view buttons in two rows.
    QWidget *pnlGraShowMode = MakePanel(m_coolbrTop, QStringLiteral("pnlGraShowMode"));
    // Placed by hand without a layout: the last column ends at 124 + 60 = 184 of 190 and the lower
    // row at 20 + 19 = 39 of 40. A wider caption or another button needs new numbers here.
    pnlGraShowMode->setFixedSize(190, 40);
    auto addViewButton = [&](const QString &name, const QString &caption, int left, int top) {
        auto *button = new QToolButton(pnlGraShowMode);
        button->setObjectName(name);
        button->setText(caption);
        button->setAutoRaise(true);
        button->setGeometry(left, top, 60, 19);
        return button;
    };
    addViewButton(QStringLiteral("btnPertSw"), QStringLiteral("网络图"), 0, 0);
    m_cbbPertMode = new QComboBox(pnlGraShowMode);
    m_cbbPertMode->setObjectName(QStringLiteral("cbbPertMode"));
    m_cbbPertMode->setGeometry(62, 0, 126, 19);
    addViewButton(QStringLiteral("btnGanttSw"), QStringLiteral("横道图"), 0, 20);
    addViewButton(QStringLiteral("btnXielvGraSw"), QStringLiteral("斜率图"), 62, 20);
    addViewButton(QStringLiteral("btnResGraSw"), QStringLiteral("资源图"), 124, 20);
    bands->addWidget(pnlGraShowMode);

    // Band 4: work list and settings.
    QWidget *pnlShowSet = MakePanel(m_coolbrTop, QStringLiteral("pnlShowSet"));
    auto *showLayout = new QHBoxLayout(pnlShowSet);
    showLayout->setContentsMargins(0, 0, 0, 0);
    showLayout->setSpacing(0);
    const QString showNames[] = {QStringLiteral("worktablebut"), QStringLiteral("Pertsetbut"),
        QStringLiteral("gridswitchbtn"), QStringLiteral("jindubut")};
    const QString showCaptions[] = {QStringLiteral("工作列表"), QStringLiteral("设置"), QStringLiteral("时间设置"),
        QStringLiteral("进度")};
    for (int i = 0; i < 4; ++i) {
        auto *button = new QToolButton(pnlShowSet);
        button->setObjectName(showNames[i]);
        button->setText(showCaptions[i]);
        button->setAutoRaise(true);
        showLayout->addWidget(button);
    }
    bands->addWidget(pnlShowSet);

    // Band 5: the outline commands of the Gantt view.
    QWidget *pnlGantt = MakePanel(m_coolbrTop, QStringLiteral("pnlGantt"));
    auto *ganttLayout = new QHBoxLayout(pnlGantt);
    ganttLayout->setContentsMargins(0, 0, 0, 0);
    m_pnlGantt1 = MakePanel(pnlGantt, QStringLiteral("pnlGantt1"));
    ganttLayout->addWidget(m_pnlGantt1);
    auto *outlineLayout = new QHBoxLayout(m_pnlGantt1);
    outlineLayout->setContentsMargins(0, 0, 0, 0);
    outlineLayout->setSpacing(0);
    const QString outlineNames[] = {QStringLiteral("btnMoveup"), QStringLiteral("btnMoveDown"),
        QStringLiteral("btnUplevel"), QStringLiteral("btnDownlevel"), QStringLiteral("paixubut")};
    const QString outlineCaptions[] = {QStringLiteral("上移"), QStringLiteral("下移"), QStringLiteral("升级"),
        QStringLiteral("降级"), QStringLiteral("排序筛选")};
    for (int i = 0; i < 5; ++i) {
        auto *button = new QToolButton(m_pnlGantt1);
        button->setObjectName(outlineNames[i]);
        button->setText(outlineCaptions[i]);
        button->setAutoRaise(true);
        outlineLayout->addWidget(button);
    }
    bands->addWidget(pnlGantt);

    QWidget *pnlMainGg = MakePanel(pnlTop, QStringLiteral("pnlMainGg"));
    auto *webLayout = new QVBoxLayout(pnlMainGg);
    webLayout->setContentsMargins(0, 0, 0, 0);
    m_webMainGg = new QTextBrowser(pnlMainGg);
    m_webMainGg->setObjectName(QStringLiteral("webMainGg"));
    webLayout->addWidget(m_webMainGg);
    topLayout->addWidget(pnlMainGg, 1);
    // The bands keep their full width; the web pane takes what is left.
    m_coolbrTop->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // Ignored sets aside the browser's own size hint, which would otherwise claim room next to the
    // fixed bands and widen the window.
    pnlMainGg->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

// The button comes back without a place: the callers for pertPanel move it by hand, those for
// pnlSkdtool put it into a layout.
QToolButton *TfmPertMain::AddStripButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setAutoRaise(true);
    button->setFixedSize(kStripButtonWidth, kStripButtonHeight);
    return button;
}

void TfmPertMain::BuildRightPanel()
{
    QWidget *pnlRightTool = MakePanel(this, QStringLiteral("pnlRightTool"));
    pnlRightTool->setFixedWidth(60);
    auto *rightLayout = new QVBoxLayout(pnlRightTool);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);

    m_coolbarCmd = MakePanel(pnlRightTool, QStringLiteral("coolbarCmd"));
    m_coolbarCmd->setAutoFillBackground(true);
    m_coolbarCmd->setMouseTracking(true);
    m_coolbarCmd->installEventFilter(this);
    auto *cmdLayout = new QVBoxLayout(m_coolbarCmd);
    cmdLayout->setContentsMargins(0, 0, 0, 0);
    QWidget *pnlCmdtool = MakePanel(m_coolbarCmd, QStringLiteral("pnlCmdtool"));
    cmdLayout->addWidget(pnlCmdtool);
    auto *toolLayout = new QVBoxLayout(pnlCmdtool);
    toolLayout->setContentsMargins(0, 0, 0, 0);
    toolLayout->setSpacing(0);

    // The strip is placed by hand: the controller shows and stacks the buttons of a view.
    m_pertPanel = MakePanel(pnlCmdtool, QStringLiteral("pertPanel"));
    m_pertPanel->setFixedWidth(kStripButtonWidth);
    toolLayout->addWidget(m_pertPanel);
    m_toolGroup = new QActionGroup(this);
    // Checking one tool unchecks the one before, so one tool at a time is shown as chosen.
    m_toolGroup->setExclusive(true);
    const QString toolNames[] = {QStringLiteral("selectbut"), QStringLiteral("addbut"), QStringLiteral("editbut"),
        QStringLiteral("delbut"), QStringLiteral("timedicbut"), QStringLiteral("jhbut"), QStringLiteral("inbut"),
        QStringLiteral("fenduanbut"), QStringLiteral("liushuibut"), QStringLiteral("fenzubut"),
        QStringLiteral("resbut"), QStringLiteral("biaozhubut"), QStringLiteral("btnPicture"),
        QStringLiteral("ChildWorkbut"), QStringLiteral("khbut")};
    const QString toolCaptions[] = {QString(), QStringLiteral("添加"), QStringLiteral("编辑"), QStringLiteral("删除"),
        QStringLiteral("时差"), QStringLiteral("交换"), QStringLiteral("插入"), QStringLiteral("分段"),
        QStringLiteral("流水"), QStringLiteral("分组"), QStringLiteral("资源"), QStringLiteral("标注"),
        QStringLiteral("图片"), QStringLiteral("子工作"), QStringLiteral("空行")};
    int top = 0;
    for (int i = 0; i < 15; ++i) {
        QToolButton *button = AddStripButton(m_pertPanel, toolNames[i], toolCaptions[i]);
        auto *action = new QAction(toolCaptions[i], m_toolGroup);
        action->setCheckable(true);
        action->setIconText(toolCaptions[i]);
        // The button takes its text and its checked state from the action and triggers it when
        // pressed. From here on, change the action rather than the button.
        button->setDefaultAction(action);
        button->move(0, top);
        top += kStripButtonHeight;
        // The button itself is passed on, so that one handler serves all the tools and can tell
        // them apart.
        connect(action, &QAction::triggered, this, [this, button] { Run([this, button] { OnToolButton(button); }); });
    }
    // setChecked emits toggled but not triggered, so the first tool appears chosen without
    // OnToolButton running on a half-built form.
    findChild<QToolButton *>(QStringLiteral("selectbut"))->defaultAction()->setChecked(true);
    // The page buttons are plain commands outside the action group: pressing one leaves the chosen
    // tool as it is.
    for (const auto &[name, caption] : {std::pair{QStringLiteral("btnNextPage"), QStringLiteral("下页")},
             std::pair{QStringLiteral("btnPrePage"), QStringLiteral("上页")}}) {
        QToolButton *button = AddStripButton(m_pertPanel, name, caption);
        button->move(0, top);
        top += kStripButtonHeight;
    }
    // Nothing lays out this panel, so its height is set from the sum: 15 tools and 2 page buttons
    // of 32 pixels make 544.
    m_pertPanel->setFixedHeight(top);

    m_pnlSkdtool = MakePanel(pnlCmdtool, QStringLiteral("pnlSkdtool"));
    auto *skdLayout = new QVBoxLayout(m_pnlSkdtool);
    skdLayout->setContentsMargins(0, 0, 0, 0);
    skdLayout->setSpacing(0);
    skdLayout->addWidget(AddStripButton(m_pnlSkdtool, QStringLiteral("btnYieldInput"), QStringLiteral("产量")));
    // A divider drawn as a button: nothing to press.
    QToolButton *divider = AddStripButton(m_pnlSkdtool, QStringLiteral("btnSpl"), QStringLiteral("-------------"));
    divider->setEnabled(false);
    skdLayout->addWidget(divider);
    skdLayout->addWidget(AddStripButton(m_pnlSkdtool, QStringLiteral("btnResedit"), QStringLiteral("分配\n资源")));
    toolLayout->addWidget(m_pnlSkdtool);
    rightLayout->addWidget(m_coolbarCmd);

    m_pnlRightGg = MakePanel(pnlRightTool, QStringLiteral("pnlRightGg"));
    auto *webLayout = new QVBoxLayout(m_pnlRightGg);
    webLayout->setContentsMargins(0, 0, 0, 0);
    m_webRightGg = new QTextBrowser(m_pnlRightGg);
    m_webRightGg->setObjectName(QStringLiteral("webRightGg"));
    webLayout->addWidget(m_webRightGg);
    rightLayout->addWidget(m_pnlRightGg, 1);
}

void TfmPertMain::BuildBottomPanel()
{
    m_paneljindu = MakePanel(this, QStringLiteral("paneljindu"));
    auto *progressLayout = new QHBoxLayout(m_paneljindu);
    progressLayout->setContentsMargins(2, 0, 2, 0);
    progressLayout->addWidget(new QLabel(QStringLiteral("正在读入："), m_paneljindu));
    m_progbarjindu = new QProgressBar(m_paneljindu);
    m_progbarjindu->setObjectName(QStringLiteral("progbarjindu"));
    progressLayout->addWidget(m_progbarjindu, 1);
    // Hidden until needed; MakeImportProgress hands the panel and its bar to the progress object.
    m_paneljindu->hide();

    QWidget *pnlBottom = MakePanel(this, QStringLiteral("pnlBottom"));
    auto *bottomLayout = new QHBoxLayout(pnlBottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->setSpacing(0);
    m_statusBar = new QStatusBar(pnlBottom);
    m_statusBar->setObjectName(QStringLiteral("StatusBar"));
    m_statusBar->setSizeGripEnabled(false);
    AddStatusPanel(m_statusBar, 220);
    AddStatusPanel(m_statusBar, 50);
    bottomLayout->addWidget(m_statusBar);
    m_statusBar1 = new QStatusBar(pnlBottom);
    m_statusBar1->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar1->setSizeGripEnabled(false);
    // These four are the indexes 0 to 3 of GetStatusPanel. ClearStatusBar counts on all four and
    // uses them without a test, so the number here and the loop there must change together.
    for (int width : {250, 10, 260, 100})
        AddStatusPanel(m_statusBar1, width);
    bottomLayout->addWidget(m_statusBar1, 1);
}

void TfmPertMain::BuildTimers()
{
    m_timesave = new QTimer(this);
    m_timesave->setObjectName(QStringLiteral("timesave"));
    m_timesave->setInterval(60000);
    // While it runs (the first minute) no auto-save starts: its tick only switches it off.
    connect(m_timesave, &QTimer::timeout, m_timesave, &QTimer::stop);
    m_timesave->start();

    m_timeGg = new QTimer(this);
    m_timeGg->setObjectName(QStringLiteral("timeGg"));
    // One second for the first load; RefreshWebPanes then restarts the timer with its own, much
    // longer interval.
    m_timeGg->setInterval(1000);
    connect(m_timeGg, &QTimer::timeout, this, [this] { OnWebTimer(); });
    m_timeGg->start();
}

QToolButton *TfmPertMain::GetButton(const QString &objectName) const
{
    // Searches all levels below the window and gives null for an unknown name. ConnectButtons uses
    // the result without a test, so a button must be built before it is connected, and under the
    // very same name.
    return findChild<QToolButton *>(objectName);
}

QLabel *TfmPertMain::GetStatusPanel(int index) const
{
    // Only the bar's own labels count, in the order they were added: index 0 is the panel of width
    // 250, index 3 the one of 100. Any other index gives null.
    const QList<QLabel *> panels = m_statusBar1->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    return index >= 0 && index < panels.size() ? panels[index] : nullptr;
}

void TfmPertMain::ClearStatusBar()
{
    for (int i = 0; i < 4; ++i)
        GetStatusPanel(i)->setText(QString());
}

void TfmPertMain::FillRulerStepCombo(QComboBox *combo)
{
    combo->clear();
    combo->addItems({QStringLiteral("1时/格"), QStringLiteral("1天/格"), QStringLiteral("2天/格"),
        QStringLiteral("3天/格"), QStringLiteral("4天/格"), QStringLiteral("5天/格"), QStringLiteral("10天/格"),
        QStringLiteral("15天/格"), QStringLiteral("标尺步长")});
    combo->setMaxVisibleItems(9);
    // Entry 8 is no step but the caption of the list, so the combo box reads as a label until the
    // user picks a step.
    combo->setCurrentIndex(8);
}

void TfmPertMain::FillViewCombo()
{
    m_cbbPertMode->clear();
    m_cbbPertMode->addItems({QStringLiteral("时标逻辑网络图"), QStringLiteral("时标网络图"),
        QStringLiteral("逻辑网络图"), QStringLiteral("单代号网络图")});
    m_cbbPertMode->setCurrentIndex(0);
}

bool TfmPertMain::event(QEvent *event)
{
    // The first panel of StatusBar shows the hints of menus and buttons.
    if (event->type() == QEvent::StatusTip) {
        const QList<QLabel *> panels = m_statusBar->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
        // An empty tip, which Qt sends when the pointer leaves a button or menu entry, clears the
        // panel the same way.
        if (!panels.isEmpty())
            panels.front()->setText(static_cast<QStatusTipEvent *>(event)->tip());
        // The event ends here. QMainWindow would look for a status bar of its own, while the two
        // bars of this window lie inside the bottom panel.
        return true;
    }
    return QMainWindow::event(event);
}

TfmPertMain::TfmPertMain(QWidget *parent)
    : QMainWindow(parent)
    , m_controller(*this)
{
    // Must come first: ConnectButtons looks the buttons up by name, and the controller's set-up
    // expects the finished form.
    BuildControls();
    ConnectButtons();
    resize(1024, 768);
    setWindowState(windowState() | Qt::WindowMaximized);
    // FormCreate.
    m_controller.SetUpMainForm();
    TProgramToolDialogs::Instance().LinkBudgetNodeMark(this);
}

// The clipboard document and the tool are deleted by the close handler. The
// project windows go while this window is whole, since they call back into it;
// then the controller, then the form.
TfmPertMain::~TfmPertMain()
{
    TProgramToolDialogs::Instance().UnlinkBudgetNodeMark(this);
    // Deleting the area closes its windows one by one, which can still signal an activation;
    // FillWindowMenu must not run on an area being destroyed.
    m_mdiArea->disconnect(this);
    delete m_mdiArea;
    // GetActiveProjectWindow tests this pointer, so a late call during destruction gets null
    // instead of reaching into the deleted area.
    m_mdiArea = nullptr;
}

void TfmPertMain::ConnectButtons()
{
    // The handler is a pointer to a member function and is captured by value, because both lambdas
    // outlive this method's locals.
    const auto onClick = [this](const char *name, auto handler) {
        QToolButton *button = GetButton(QLatin1String(name));
        connect(button, &QToolButton::clicked, this, [this, handler] { Run([this, handler] { (this->*handler)(); }); });
    };
    // Differs from onClick only in the wrapper: new, open and save go through RunOutsideHistory,
    // as closing the window does.
    const auto onFileClick = [this](const char *name, auto handler) {
        QToolButton *button = GetButton(QLatin1String(name));
        connect(button, &QToolButton::clicked, this,
            [this, handler] { RunOutsideHistory([this, handler] { (this->*handler)(); }); });
    };
    onFileClick("newbut", &TfmPertMain::OnNew);
    onFileClick("openbut", &TfmPertMain::OnOpen);
    onFileClick("savebut", &TfmPertMain::OnSave);
    onClick("previewbut", &TfmPertMain::OnPreview);
    onClick("printbut", &TfmPertMain::OnPrint);
    onClick("btnSavePic", &TfmPertMain::OnExportPicture);
    onClick("undobut", &TfmPertMain::OnUndo);
    onClick("redobut", &TfmPertMain::OnRedo);
    onClick("copytoolbut", &TfmPertMain::OnCopy);
    onClick("btnFindedge", &TfmPertMain::OnFind);
    onClick("btnNextPage", &TfmPertMain::OnNextPage);
    onClick("btnPrePage", &TfmPertMain::OnPrevPage);
    onClick("btnPertSw", &TfmPertMain::OnShowNetwork);
    onClick("btnGanttSw", &TfmPertMain::OnShowGantt);
    onClick("worktablebut", &TfmPertMain::OnToggleWorkList);
    onClick("jindubut", &TfmPertMain::OnProgressSettings);
    onClick("btnYieldInput", &TfmPertMain::OnActualYield);
    onClick("btnResedit", &TfmPertMain::OnAssignResources);
    onClick("paixubut", &TfmPertMain::OnSortFilter);
    onClick("btnMoveup", &TfmPertMain::OnMoveWorkUp);
    onClick("btnMoveDown", &TfmPertMain::OnMoveWorkDown);
    onClick("btnUplevel", &TfmPertMain::OnPromoteWork);
    onClick("btnDownlevel", &TfmPertMain::OnDemoteWork);
    // The three zoom buttons share one handler: -1 zooms out, 1 zooms in and 0 goes back to 1：1.
    connect(GetButton(QStringLiteral("zoomoutbut")), &QToolButton::clicked, this, [this] { Run([this] { OnZoom(-1); }); });
    connect(GetButton(QStringLiteral("zoominbut")), &QToolButton::clicked, this, [this] { Run([this] { OnZoom(1); }); });
    connect(m_zoomtbut, &QToolButton::clicked, this, [this] { Run([this] { OnZoom(0); }); });
    connect(GetButton(QStringLiteral("Pertsetbut")), &QToolButton::clicked, this,
        [this] { Run([this] { ShowPageSettings(0); }); });
    connect(GetButton(QStringLiteral("gridswitchbtn")), &QToolButton::clicked, this,
        [this] { Run([this] { OnSettingsPage(QLatin1Char('t')); }); });
    QToolButton *resources = GetButton(QStringLiteral("btnResGraSw"));
    // popup returns at once, and the menu opens at the button's lower left corner. The menu
    // pointer is read at the click, not when the connection is made.
    connect(resources, &QToolButton::clicked, this,
        [this, resources] { m_respopm->popup(resources->mapToGlobal(QPoint(0, resources->height()))); });
    QToolButton *slope = GetButton(QStringLiteral("btnXielvGraSw"));
    connect(slope, &QToolButton::clicked, this,
        [this, slope] { m_pmXielvGra->popup(slope->mapToGlobal(QPoint(0, slope->height()))); });
    // activated comes only from a choice by the user. Setting the index in code, as
    // FillRulerStepCombo, FillViewCombo and SetViewComboIndex do, therefore changes neither the
    // ruler nor the view.
    connect(m_cbbaddxmode, &QComboBox::activated, this, [this] { Run([this] { m_controller.SetRulerStep(m_cbbaddxmode); }); });
    connect(m_cbbPertMode, &QComboBox::activated, this, [this] { Run([this] { OnViewComboClosed(); }); });
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this] { FillWindowMenu(); });
}

void TfmPertMain::OnMoveWorkUp()
{
    m_controller.MoveWorkUp();
}

void TfmPertMain::OnMoveWorkDown()
{
    m_controller.MoveWorkDown();
}

void TfmPertMain::OnPromoteWork()
{
    m_controller.PromoteWork();
}

void TfmPertMain::OnDemoteWork()
{
    m_controller.DemoteWork();
}

Tpertfm *TfmPertMain::GetActiveProjectWindow() const
{
    // The current child also while the frame itself is not the active window.
    QMdiSubWindow *child = m_mdiArea ? m_mdiArea->currentSubWindow() : nullptr;
    // Null without a current child and also for a child whose widget is not a project window, so
    // callers have to test the result.
    return child ? qobject_cast<Tpertfm *>(child->widget()) : nullptr;
}

void TfmPertMain::SetStatusPanel(int panel, int width, const QString &text)
{
    // An index outside 0 to 3 is ignored.
    if (QLabel *label = GetStatusPanel(panel)) {
        // TStatusPanel declares no Q_OBJECT, so qobject_cast cannot be used for it and the cast
        // has to be a dynamic_cast.
        if (auto *status = dynamic_cast<TStatusPanel *>(label))
            status->SetPanelWidth(width);
        label->setText(text);
    }
}

void TfmPertMain::SetZoomButtonDown(bool down)
{
    // Changes the look only: setChecked does not emit clicked, so OnZoom(0) does not run and the
    // zoom stays as it is.
    m_zoomtbut->setChecked(down);
}

void TfmPertMain::SetViewComboIndex(int index)
{
    m_cbbPertMode->setCurrentIndex(index);
}

bool TfmPertMain::SaveDocument(TPertHeader facade)
{
    return m_controller.Save(facade);
}

bool TfmPertMain::TakeAutoSaveTurn()
{
    // False while the timer of the first minute still runs, true once its tick has stopped it.
    return !m_timesave->isActive();
}

void TfmPertMain::ReportAutoSave(bool written)
{
    // Only a change is reported. The first failure compares false with true and goes on to the
    // warning; the next one compares false with false and returns. The first success after that
    // shows the second message, and later ones stay silent.
    if (written == !m_autoSaveFailing)
        return;
    // Set before the box opens: the box runs its own event loop, and another report arriving
    // meanwhile must find the new state, or a second box would open.
    m_autoSaveFailing = !written;
    if (m_autoSaveFailing)
        notify::show(QStringLiteral("自动保存失败！请检查磁盘空间和自动保存文件夹的写入权限：") + QStringLiteral("\n")
                + AutoSaveFolder(),
            QStringLiteral("警告"), notify::Icon::Warning, notify::Buttons::Ok);
    else
        notify::show(QStringLiteral("自动保存已恢复正常。"), QStringLiteral("提示"), notify::Icon::Information,
            notify::Buttons::Ok);
}

void TfmPertMain::EndFromOutside()
{
    // The auto-saves come first, while the project windows still exist and the loop has not ended.
    m_controller.WriteLastAutoSaves();
    // Ends the message loop without a close event, so no project window asks its question.
    // RunEntry then goes on to the exit step.
    QCoreApplication::exit(0);
}

void TfmPertMain::OnWebTimer()
{
    // Replacing the worker of an earlier tick joins it; a refresh of its still
    // waiting is dropped, as this one does the same.
    m_webPaneWorker = std::make_unique<TLcPrjThd>(false, this, QStringLiteral("InitWebgg"));
}

void TfmPertMain::FormActivate()
{
    CloseCoverWindow();
}

void TfmPertMain::changeEvent(QEvent *event)
{
    // Qt sends this event both when the window gains and when it loses activation; the test lets
    // only the gain close the cover.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
    QMainWindow::changeEvent(event);
}

void TfmPertMain::FormClose()
{
    // Every project window by index, then the clipboard document, then the tool.
    const QList<QMdiSubWindow *> children = m_mdiArea->subWindowList();
    // The list was taken by value, so it stays the same even if closing a window changes the area.
    // Children that are not project windows are passed over.
    for (QMdiSubWindow *child : children) {
        auto *window = qobject_cast<Tpertfm *>(child->widget());
        if (!window)
            continue;
        window->FormClose();
    }
    m_clipboard.reset();
    m_currentTool.reset();
}

void TfmPertMain::SwitchView(Tpertgra *document, TViewMode viewMode)
{
    m_controller.SwitchView(document, viewMode);
}

void TfmPertMain::ForgetProjectWindow()
{
    m_markedBudgetNode = nullptr;
    ClearStatusBar();
}

// The caller owns the progress object; the panel and the bar it works on stay with this window and
// must outlive it.
std::unique_ptr<TImportProgress> TfmPertMain::MakeImportProgress()
{
    return std::make_unique<TPanelProgress>(m_paneljindu, m_progbarjindu);
}

void TfmPertMain::closeEvent(QCloseEvent *event)
{
    // The close question of every project window first; one refusal keeps all open.
    // The window asked is the active one, so that the user sees it and a save under
    // a new name captions it.
    for (QMdiSubWindow *child : m_mdiArea->subWindowList()) {
        auto *window = qobject_cast<Tpertfm *>(child->widget());
        if (!window)
            continue;
        m_mdiArea->setActiveSubWindow(child);
        if (!window->CloseQuery()) {
            event->ignore();
            return;
        }
    }
    // Reached only when no project window has refused, so closing may start here and is not
    // stopped halfway by an answer.
    RunOutsideHistory([this] { FormClose(); });
    // Accepting hides the window. The object itself belongs to RunEntry, which still takes the
    // project windows from its MDI area after the loop.
    event->accept();
}

bool TfmPertMain::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_coolbrTop || watched == m_coolbarCmd) && event->type() == QEvent::MouseMove)
        SetDefaultScreenCursor();
    if (event->type() == QEvent::MouseButtonRelease) {
        if (auto *button = qobject_cast<QToolButton *>(watched)) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // The position is in the button's own coordinates. A pressed button keeps the mouse,
            // so a release outside it arrives here too, with a point beyond its edges.
            const QPoint point = mouse->position().toPoint();
            const Qt::KeyboardModifiers modifiers = mouse->modifiers();
            // The filter sees the release before the button does, so the scaling is done while the
            // button still looks pressed.
            Run([this, button, modifiers, point] { OnScaleButtonUp(button, modifiers, point); });
        }
    }
    // The event is passed on and not swallowed: the button needs the release to come up again.
    return QMainWindow::eventFilter(watched, event);
}
