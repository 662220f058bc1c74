/*
 * Builds the dialog for one work, fills it when it is first shown, keeps its dates and durations
 * in step while the user edits, and applies the input on OK. The controller supplies the document,
 * the work, the points and the mode, and also loads the form and saves it on closing. Change
 * signals pass through a guard on m_quiet, so a box set by one handler does not start another. The
 * planned and the actual dates share one set of routines through TDateRow, and conversions between
 * clock time and work time go through the document's calendar.
 */
#include "dialogs/work/Worktablefm.h"

#include "dialogs/ContainerControl.h"
#include "dialogs/ReportedStep.h"
#include "dialogs/resource/BudgetTreeWidget.h"
#include "dialogs/resource/ResourceLinesInput.h"
#include "dialogs/settings/UpDown.h"
#include "dialogs/work/BudgetNodeMark.h"
#include "dialogs/work/DurationEditControls.h"
#include "dialogs/work/Fmworkname.h"
#include "dialogs/work/PertWordbook.h"
#include "dialogs/work/WordbookAutoSch.h"
#include "dialogs/work/WorktablefmCtr.h"
#include "foundation/LcGridHelpers.h"
#include "foundation/LcNumbers.h"
#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/LcDateTimeEdit.h"
#include "foundation/widgets/LcDialogForm.h"
#include "foundation/widgets/LcShape.h"
#include "foundation/widgets/StringGridView.h"
#include "model/PrjCalendar.h"
#include "model/UnitWords.h"
#include "network/Pertgra.h"
#include "platform/Notify.h"
#include "platform/SystemColors.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString DurationTimeFormat = QStringLiteral("HH:mm:ss");

QLabel *Caption(const QString &text, QWidget *parent)
{
    return new QLabel(text, parent);
}

// At most seven digits, so the largest entry is 9999999. The pattern also matches an empty text,
// so code that reads the box must expect one.
QLineEdit *DigitEdit(QLineEdit *edit)
{
    edit->setMaxLength(7);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}

QLineEdit *Edit(QWidget *parent, const char *name, const QString &text = {})
{
    return Named(new QLineEdit(text, parent), name);
}

TLcDateTimeEdit *Picker(QWidget *parent, const char *name, const QString &format = {})
{
    auto *picker = Named(new TLcDateTimeEdit(parent), name);
    if (!format.isEmpty())
        picker->SetFormat(format);
    return picker;
}

// A row of the controls in order, with `stretch` at its end when asked.
QHBoxLayout *Row(std::initializer_list<QWidget *> controls, bool stretch = true)
{
    auto *row = new QHBoxLayout;
    for (QWidget *control : controls)
        row->addWidget(control);
    if (stretch)
        row->addStretch();
    return row;
}

// A group holding a day box with its up-down, "天" and a time picker at its left.
void AddDurationRow(QGroupBox *group, QLineEdit *&days, TUpDown *&upDown, const char *daysName,
    const char *upDownName, TLcDateTimeEdit *&time, const char *timeName, const QString &initial)
{
    // The picker has to exist before MakeDurationRow is called, because it is passed in to become
    // part of the row.
    time = Picker(group, timeName, DurationTimeFormat);
    const TDurationRow row = MakeDurationRow(group, daysName, upDownName, initial, time);
    days = row.days;
    upDown = row.upDown;
    group->setLayout(Row({row.row}));
}

// A titled group of one widget.
QGroupBox *GroupOf(QWidget *parent, const QString &caption, const char *name, QWidget *control)
{
    return Group(parent, caption, name, Row({control}));
}

// Each button's id is its position in `items`, so the id of the checked button is the index of the
// choice. The list must not be empty, because button 0 is checked at the end without a test.
QGroupBox *RadioGroup(
    const QString &caption, const QStringList &items, QWidget *parent, const char *name, QButtonGroup *&buttons)
{
    auto *column = new QVBoxLayout;
    auto *group = Group(parent, caption, name, column);
    buttons = new QButtonGroup(group);
    for (int i = 0; i < int(items.size()); ++i) {
        auto *button = new QRadioButton(items[i], group);
        column->addWidget(button);
        buttons->addButton(button, i);
    }
    column->addStretch();
    buttons->button(0)->setChecked(true);
    return group;
}

// The "=" button of a calculation: narrow, for its one sign.
QPushButton *CalculateButton(QWidget *parent, const char *name)
{
    auto *button = Named(new QPushButton(QStringLiteral("="), parent), name);
    button->setMinimumHeight(24);
    button->setMaximumWidth(30);
    // In a dialog a push button is auto-default unless told otherwise, and Enter would then press
    // it while it has the focus.
    button->setAutoDefault(false);
    return button;
}

// A group's row of captions and boxes with "计算" over its "=" button.
QGroupBox *CalculationGroup(QWidget *parent, const QString &caption, const char *name,
    std::initializer_list<QWidget *> before, QPushButton *calculate, std::initializer_list<QWidget *> after)
{
    auto *grid = new QGridLayout;
    int column = 0;
    for (QWidget *control : before)
        grid->addWidget(control, 1, column++);
    // The column is not advanced here, so the caption and the button below it share one. With four
    // controls in `before` they occupy columns 0 to 3, caption and button stand in column 4, and
    // `after` starts in column 5.
    grid->addWidget(Caption(QStringLiteral("计算"), parent), 0, column, Qt::AlignHCenter);
    grid->addWidget(calculate, 1, column++, Qt::AlignHCenter);
    for (QWidget *control : after)
        grid->addWidget(control, 1, column++);
    // After the last control `column` is the first free one; giving it the stretch keeps the
    // controls together at the left.
    grid->setColumnStretch(column, 1);
    return Group(parent, caption, name, grid);
}

} // namespace

// Copies what the form needs from the controller and keeps a pointer to it. The controller must
// outlive the form, because the destructor still uses it. The font is set before the controls are
// built and the size is computed, so the contents are measured with the font they are shown in.
Tworktablefm::Tworktablefm(TWorktablefmCtr *controller)
    : QDialog(nullptr, DialogFormFlags)
    , m_modeLetter(controller->GetModeChar())
    , m_document(controller->document)
    , m_work(controller->work)
    , m_startX(std::int32_t(controller->startPoint.x))
    , m_startY(std::int32_t(controller->startPoint.y))
    , m_middleX(std::int32_t(controller->middlePoint.x))
    , m_middleY(std::int32_t(controller->middlePoint.y))
    , m_endX(std::int32_t(controller->endPoint.x))
    , m_endY(std::int32_t(controller->endPoint.y))
    , m_controller(controller)
    , m_node(controller->node)
{
    InitDialogForm(*this, QStringLiteral("worktablefm"), QStringLiteral("工作信息"));
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(13);
    setFont(font);
    BuildControls();
    ResizeToContents(*this, QSize(617, 424));
    CentreOnScreen(*this);
    // Connected last: the widgets must exist by now, and the texts and dates set while building
    // them start no handler.
    ConnectHandlers();
}

Tworktablefm::~Tworktablefm()
{
    // A name box still open goes with the form; the controller must not reach it afterwards.
    if (m_controller->nameBox) {
        // The callback is cleared before the pointer is dropped, so the box cannot call it while
        // it is being destroyed.
        m_controller->nameBox->OnExit = {};
        m_controller->nameBox = nullptr;
    }
}

void Tworktablefm::BuildControls()
{
    workpage = new QTabWidget(this);
    workpage->setObjectName(QStringLiteral("workpage"));
    tabWorkinf = BuildMainPage();
    tabCusWorkinf = BuildCustomInfoPage();
    // Like the other pages, this one is created without a parent; addTab hands it to the tab
    // widget, which owns it from then on.
    tabWorkres = Named(new QWidget, "tabWorkres");
    auto *resourceName = Caption(QStringLiteral("工作名称："), tabWorkres);
    lblWorkname = Named(new QLabel(tabWorkres), "lblWorkname");
    QFont marked = lblWorkname->font();
    marked.setBold(true);
    marked.setUnderline(true);
    lblWorkname->setFont(marked);
    lblWorkname->setStyleSheet(QStringLiteral("color: red"));
    lblWorkname->setMinimumWidth(500);
    BuildResourcePage(tabWorkres, Row({resourceName, lblWorkname}));
    tabLaodongliang = BuildLabourPage();
    tabWorkset = BuildWorkSettingsPage();
    tabActualData = BuildActualPage();
    workpage->addTab(tabWorkinf, QStringLiteral("主要信息"));
    workpage->addTab(tabCusWorkinf, QStringLiteral("自定义信息"));
    workpage->addTab(tabWorkres, QStringLiteral("分配资源"));
    workpage->addTab(tabLaodongliang, QStringLiteral("劳动量"));
    workpage->addTab(tabWorkset, QStringLiteral("工作设置"));
    workpage->addTab(tabActualData, QStringLiteral("实际工作情况"));
    const TOkCancelButtons buttons = LayOutWithOkCancel(this, workpage, "okbtn", "btncancel");
    okbtn = buttons.ok;
    btncancel = buttons.cancel;
}

QWidget *Tworktablefm::BuildMainPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tabWorkinf"));
    auto *rows = new QGridLayout;
    rows->setVerticalSpacing(6);
    rows->setHorizontalSpacing(8);
    Workinfgrp = Group(page, QStringLiteral("基本信息："), "Workinfgrp", rows);

    lbWorkname = Named(Caption(QStringLiteral("工作名称："), Workinfgrp), "lbWorkname");
    btnworkname = Named(new QToolButton(Workinfgrp), "btnworkname");
    btnworkname->setText(QStringLiteral("…"));
    btnworkname->setToolTip(QStringLiteral("工作字典(按Shif单击按键加入字典)"));
    btnworkname->setAutoRaise(true);
    btnworkname->setMinimumSize(28, 24);
    // The controller puts the name box between the caption and the dictionary button.
    nameRow = Row({lbWorkname, btnworkname}, false);
    // The row is built without a stretch at its end, so a name box inserted later does not have to
    // share the free width with it.
    rows->addLayout(nameRow, 0, 0, 1, 2);

    grpDur = Named(new QGroupBox(QStringLiteral("持续时间："), Workinfgrp), "grpDur");
    AddDurationRow(grpDur, edtWorkdur, ud1, "edtWorkdur", "ud1", dtpDurTime, "dtpDurTime", QStringLiteral("0"));
    rows->addWidget(grpDur, 1, 0);
    dtpWorkSdt = Picker(Workinfgrp, "dtpWorkSdt");
    dtpWorkSdt->setMinimumWidth(220);
    grpStartdt = GroupOf(Workinfgrp, QStringLiteral("开始时间："), "grpStartdt", dtpWorkSdt);
    rows->addWidget(grpStartdt, 1, 1);
    dtpWorkEndDtm = Picker(Workinfgrp, "dtpWorkEndDtm");
    dtpWorkEndDtm->setMinimumWidth(220);
    grpEnddt = GroupOf(Workinfgrp, QStringLiteral("完成时间："), "grpEnddt", dtpWorkEndDtm);
    rows->addWidget(grpEnddt, 2, 1);
    typecob = Named(new QComboBox(Workinfgrp), "typecob");
    typecob->setMinimumWidth(180);
    grpWoktype = GroupOf(Workinfgrp, QStringLiteral("工作类型："), "grpWoktype", typecob);
    rows->addWidget(grpWoktype, 2, 0);

    gcledit = Edit(Workinfgrp, "gcledit", QStringLiteral("0"));
    // The box is for a number, so no input method should compose characters in it.
    gcledit->setAttribute(Qt::WA_InputMethodEnabled, false);
    gcldwcob = Named(new QComboBox(Workinfgrp), "gcldwcob");
    gcldwcob->setEditable(true);
    gcldwcob->addItems({QStringLiteral("m³"), QStringLiteral("㎡"), QStringLiteral("t"), QStringLiteral("kg"),
        QStringLiteral("m"), QStringLiteral("套"), QStringLiteral("座"), QStringLiteral("个"), QStringLiteral("台次"),
        QStringLiteral("台"), QStringLiteral("站")});
    // Adding items to an empty combo box selects the first one. Without this line and the next, a
    // new form would already show m³ as the unit.
    gcldwcob->setCurrentIndex(-1);
    gcldwcob->setEditText(QString());
    gcldwcob->setMinimumWidth(120);
    gcledit->setMinimumWidth(150);
    grpGcl = Group(Workinfgrp, QStringLiteral("计划工作量(工程量)："), "grpGcl",
        Row({Caption(QStringLiteral("数量："), Workinfgrp), gcledit, Caption(QStringLiteral("单位："), Workinfgrp),
            gcldwcob}));
    rows->addWidget(grpGcl, 3, 0, 1, 2);

    edtCapacityCount = Edit(Workinfgrp, "edtCapacityCount", QStringLiteral("1"));
    auto *perTime = Caption(QStringLiteral("单位时间产量"), Workinfgrp);
    grpTimeDE = Named(new QGroupBox(Workinfgrp), "grpTimeDE");
    AddDurationRow(grpTimeDE, edtCapacityTimeday, ud3, "edtCapacityTimeday", "ud3", dtpCapacityTime,
        "dtpCapacityTime", QStringLiteral("1"));
    ud3->SetPosition(1);
    grpCapacity = Group(Workinfgrp, QStringLiteral("产能设置（数量/时间）"), "grpCapacity",
        Row({edtCapacityCount, perTime, grpTimeDE}));
    rows->addWidget(grpCapacity, 4, 0, 1, 2);

    dtpDelivery = Picker(Workinfgrp, "dtpDelivery");
    dtpDelivery->setMinimumWidth(220);
    grpDelivery = GroupOf(Workinfgrp, QStringLiteral("交货时间："), "grpDelivery", dtpDelivery);
    rows->addWidget(grpDelivery, 5, 0);
    // The spare height goes to the row below the last group, so the groups stay together at the
    // top.
    rows->setRowStretch(6, 1);
    rows->setColumnStretch(0, 1);
    rows->setColumnStretch(1, 1);

    auto *fill = new QVBoxLayout(page);
    fill->setContentsMargins(6, 4, 6, 6);
    fill->addWidget(Workinfgrp);
    return page;
}

QWidget *Tworktablefm::BuildLabourPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tabLaodongliang"));
    edtGclSetLdl = Edit(page, "edtGclSetLdl", QStringLiteral("0"));
    // This box repeats the quantity of the main page and is not typed in; gcleditExit writes the
    // same text to both.
    edtGclSetLdl->setReadOnly(true);
    edtGclSetLdl->setEnabled(false);
    btnGclToLdl = CalculateButton(page, "btnGclToLdl");
    edtLaodongliangOfgcl = Edit(page, "edtLaodongliangOfgcl");
    edtLaodongliangOfgcl->setEnabled(false);
    edtLaodongLdw = Edit(page, "edtLaodongLdw");
    auto *fromQuantity = CalculationGroup(page, QStringLiteral("产量计算劳动量"), "grpGclToLal",
        {Caption(QStringLiteral("产量(工程量)"), page), edtGclSetLdl, Caption(QStringLiteral("÷"), page),
            Caption(QStringLiteral("产能"), page)},
        btnGclToLdl,
        {Caption(QStringLiteral("劳动量"), page), edtLaodongliangOfgcl, Caption(QStringLiteral("劳动量单位"), page),
            edtLaodongLdw});

    edtLaodongliang = Edit(page, "edtLaodongliang");
    edtDanweilaodongsl = Edit(page, "edtDanweilaodongsl");
    edtBanshu = Edit(page, "edtBanshu");
    btnLdlToDur = CalculateButton(page, "btnLdlToDur");
    edtLaodongdur = Edit(page, "edtLaodongdur");
    edtLaodongdur->setEnabled(false);
    auto *toDuration = CalculationGroup(page, QStringLiteral("劳动量计算持续时间"), "grpLdlSet",
        {Caption(QStringLiteral("劳动量"), page), edtLaodongliang, Caption(QStringLiteral("每班数量"), page),
            edtDanweilaodongsl, Caption(QStringLiteral("×"), page), Caption(QStringLiteral("班制"), page), edtBanshu},
        btnLdlToDur, {Caption(QStringLiteral("持续时间"), page), edtLaodongdur});
    for (QLineEdit *edit : {edtGclSetLdl, edtLaodongliangOfgcl, edtLaodongLdw, edtLaodongliang, edtDanweilaodongsl,
             edtBanshu, edtLaodongdur})
        edit->setMaximumWidth(90);

    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(6, 4, 6, 6);
    column->addWidget(fromQuantity);
    column->addWidget(toDuration);
    column->addStretch();
    return page;
}

QWidget *Tworktablefm::BuildWorkSettingsPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tabWorkset"));
    auto *nameSides = new QHBoxLayout;
    auto *names = Group(page, QStringLiteral("网络图工作名称设置"), nullptr, nameSides);
    // The order of the texts decides the button ids: 自动 is 0, 按线长居中 is 1 and so on to 自由移动, which
    // is 7. A text inserted in the middle would shift the ids of those after it.
    nameptrgp = RadioGroup(QStringLiteral("名称位置"),
        {QStringLiteral("自动"), QStringLiteral("按线长居中"), QStringLiteral("按线长居左"),
            QStringLiteral("按线长居右"), QStringLiteral("按节点居中"), QStringLiteral("按节点居左"),
            QStringLiteral("按节点居右"), QStringLiteral("自由移动")},
        names, "nameptrgp", nameptrButtons);
    placemodergp = RadioGroup(QStringLiteral("放置方式"), {QStringLiteral("自动竖起"), QStringLiteral("始终平行")},
        names, "placemodergp", placemodeButtons);
    nameSides->addWidget(nameptrgp, 0, Qt::AlignTop);
    nameSides->addWidget(placemodergp, 0, Qt::AlignTop);

    auto *styleGrid = new QGridLayout;
    auto *style = Group(page, QStringLiteral("自定义网络图工作样式"), nullptr, styleGrid);
    worklinewidthckb = Named(new QCheckBox(QStringLiteral("工作线宽度"), style), "worklinewidthckb");
    worklinewidthcob = Named(new QComboBox(style), "worklinewidthcob");
    // The widths 1 to 9 stand at indexes 0 to 8, so the index is one less than the width shown;
    // width 3 is index 2.
    for (int width = 1; width <= 9; ++width)
        worklinewidthcob->addItem(QString::number(width));
    worklinestyleckb = Named(new QCheckBox(QStringLiteral("工作线样式"), style), "worklinestyleckb");
    worklinestylecob = Named(new QComboBox(style), "worklinestylecob");
    // Items follow the order of LineStyleEntries, so an index in this box is also a position in
    // that table.
    for (const TLineStyleEntry &entry : LineStyleEntries())
        worklinestylecob->addItem(entry.text);
    worklineclckb = Named(new QCheckBox(style), "worklineclckb");
    btnLineColor = Named(new QPushButton(QStringLiteral("工作线颜色"), style), "btnLineColor");
    btnLineColor->setAutoDefault(false);
    pnlworkpencl = Named(new QWidget(style), "pnlworkpencl");
    // Without this the panel would not paint its own Window colour, which FormShow sets to the
    // document's background.
    pnlworkpencl->setAutoFillBackground(true);
    // The sample line is drawn to the pixel in its panel (WorktablefmSettings.cpp).
    pnlworkpencl->setFixedSize(160, 22);
    workpensp = Named(new TLcShape(TLcShape::Kind::Line, pnlworkpencl), "workpensp");
    // Leaves an even margin inside the fixed panel: 4 + 152 + 4 is its width of 160, and 2 + 18 +
    // 2 its height of 22.
    workpensp->setGeometry(4, 2, 152, 18);
    chkCustomNameWidth = Named(new QCheckBox(QStringLiteral("里程碑宽度"), style), "chkCustomNameWidth");
    edtCustomNameWidth = Edit(style, "edtCustomNameWidth");
    customckb = Named(new QCheckBox(style), "customckb");
    fontsetbtn = Named(new QPushButton(QStringLiteral("自定义工作字体"), style), "fontsetbtn");
    fontsetbtn->setAutoDefault(false);
    styleGrid->addWidget(worklinewidthckb, 0, 0);
    styleGrid->addWidget(worklinewidthcob, 0, 1, Qt::AlignLeft);
    styleGrid->addWidget(worklinestyleckb, 1, 0);
    styleGrid->addWidget(worklinestylecob, 1, 1);
    styleGrid->addLayout(Row({worklineclckb, btnLineColor}), 2, 0);
    styleGrid->addWidget(pnlworkpencl, 2, 1);
    styleGrid->addWidget(chkCustomNameWidth, 3, 0);
    styleGrid->addWidget(edtCustomNameWidth, 3, 1, Qt::AlignLeft);
    styleGrid->addLayout(Row({customckb, fontsetbtn}), 4, 0, 1, 2);
    styleGrid->setRowStretch(5, 1);
    worklinewidthcob->setMinimumWidth(80);
    edtCustomNameWidth->setMaximumWidth(80);

    chkGanttStyle = Named(new QCheckBox(page), "chkGanttStyle");
    butGanttStyle = Named(new QPushButton(QStringLiteral("自定义横道图工作样式"), page), "butGanttStyle");
    butGanttStyle->setAutoDefault(false);
    btnXielvgraStyle = Named(new QPushButton(QStringLiteral("斜率图线条样式"), page), "btnXielvgraStyle");
    btnXielvgraStyle->setAutoDefault(false);
    auto *rowHeight = Caption(QStringLiteral("横道图行高："), page);
    edtGanttRowHeight = DigitEdit(Edit(page, "edtGanttRowHeight"));
    edtGanttRowHeight->setMaximumWidth(80);
    rowHeight->setBuddy(edtGanttRowHeight);
    chkIsTimeout = Named(new QCheckBox(QStringLiteral("该工作没有休息日"), page), "chkIsTimeout");

    auto *groups = new QHBoxLayout;
    groups->addWidget(names, 1);
    groups->addWidget(style, 1);
    auto *ganttRow = Row({chkGanttStyle, butGanttStyle});
    // Row has put its two widgets at positions 0 and 1 and a stretch at 2. Inserting the gap at 2
    // and the button at 3 pushes the stretch to the end, so the button stays at the left beside
    // the others. The height row below is extended in the same way.
    ganttRow->insertSpacing(2, 12);
    ganttRow->insertWidget(3, btnXielvgraStyle);
    auto *heightRow = Row({rowHeight, edtGanttRowHeight});
    heightRow->insertSpacing(2, 24);
    heightRow->insertWidget(3, chkIsTimeout);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(6, 4, 6, 6);
    column->addLayout(groups);
    column->addLayout(heightRow);
    column->addLayout(ganttRow);
    column->addStretch();
    return page;
}

QWidget *Tworktablefm::BuildActualPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tabActualData"));
    edtShengyuTime = Edit(page, "edtShengyuTime", QStringLiteral("-1"));
    // The lower limit is -1, not 0, so that the starting text -1 lies inside the range of the
    // arrows. The same holds for the rate below, which runs from -1 to 100.
    auto *leftUpDown = Named(new TUpDown(edtShengyuTime, -1, 2147483647, page), "udShengyuTime");
    edtfinishbili = Edit(page, "edtfinishbili", QStringLiteral("-1"));
    edtfinishbili->setAttribute(Qt::WA_InputMethodEnabled, false);
    auto *rateUpDown = Named(new TUpDown(edtfinishbili, -1, 100, page), "udfinishbili");
    // The arrows alone, close beside their edits.
    for (TUpDown *upDown : {leftUpDown, rateUpDown})
        upDown->setMaximumWidth(16);
    // Each edit with its arrows close beside it.
    const auto withArrows = [](QLineEdit *edit, TUpDown *upDown) {
        auto *pair = new QHBoxLayout;
        pair->setSpacing(0);
        pair->addWidget(edit);
        pair->addWidget(upDown);
        return pair;
    };
    auto *finishRow = new QHBoxLayout;
    finishRow->addWidget(Caption(QStringLiteral("还剩"), page));
    finishRow->addLayout(withArrows(edtShengyuTime, leftUpDown));
    finishRow->addWidget(Caption(QStringLiteral("天完成"), page));
    finishRow->addSpacing(60);
    finishRow->addWidget(Caption(QStringLiteral("完成率"), page));
    finishRow->addLayout(withArrows(edtfinishbili, rateUpDown));
    finishRow->addWidget(Caption(QStringLiteral("%"), page));
    finishRow->addStretch();
    grpFinish = Group(page, QStringLiteral("完成情况："), "grpFinish", finishRow);

    auto *actualGrid = new QGridLayout;
    auto *actual = Group(page, QStringLiteral("实际工作时间"), "grpActual", actualGrid);
    grpActualDur = Named(new QGroupBox(QStringLiteral("实际持续时间："), actual), "grpActualDur");
    // AddDurationRow needs a place to return the up-down, but the form keeps no pointer to this
    // one; the local variable just receives it.
    TUpDown *upDown = nullptr;
    AddDurationRow(grpActualDur, edtActualDur, upDown, "edtActualDur", "udActualDur", dtpActualTime, "dtpActualTime",
        QStringLiteral("0"));
    dtpActualStart = Picker(actual, "dtpActualStart");
    dtpActualStart->setMinimumWidth(220);
    dtpActualEnd = Picker(actual, "dtpActualEnd");
    dtpActualEnd->setMinimumWidth(220);
    actualGrid->addWidget(grpActualDur, 0, 0);
    actualGrid->addWidget(GroupOf(actual, QStringLiteral("实际开始时间："), "grpActualStart", dtpActualStart), 1, 0);
    actualGrid->addWidget(GroupOf(actual, QStringLiteral("实际结束时间:"), "grpActualEnd", dtpActualEnd), 1, 1);
    actualGrid->setRowStretch(2, 1);

    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(6, 4, 6, 6);
    column->addWidget(grpFinish);
    column->addWidget(actual, 1);
    return page;
}

void Tworktablefm::ConnectHandlers()
{
    // Values the program sets are no changes by the user: every handler runs only
    // outside another handler and outside the filling of the form.
    const auto guarded = [this](void (Tworktablefm::*handler)()) {
        // The handler is captured by value, because the closure is called long after this function
        // has returned. It takes no arguments, so one wrapper fits signals with different
        // parameters.
        return [this, handler] {
            if (m_quiet)
                return;
            // An example of what the flag prevents: a new duration moves the finish picker, whose
            // signal would call dtpWorkEndDtmChange, which would compute the duration again and
            // move the picker once more.
            m_quiet = true;
            // Boxes read strictly: a text that is no number is reported and the dialog stays.
            RunReportedStep([&] { (this->*handler)(); });
            m_quiet = false;
        };
    };
    // The day box and the time picker together make up one duration, so a change in either one
    // leads to the same handler.
    connect(edtWorkdur, &QLineEdit::textChanged, this, guarded(&Tworktablefm::edtWorkdurChange));
    connect(dtpDurTime, &QDateTimeEdit::dateTimeChanged, this, guarded(&Tworktablefm::edtWorkdurChange));
    connect(dtpWorkSdt, &QDateTimeEdit::dateTimeChanged, this, guarded(&Tworktablefm::dtpWorkSdtChange));
    connect(dtpWorkEndDtm, &QDateTimeEdit::dateTimeChanged, this, guarded(&Tworktablefm::dtpWorkEndDtmChange));
    connect(dtpDelivery, &QDateTimeEdit::dateTimeChanged, this, guarded(&Tworktablefm::dtpWorkEndDtmChange));
    connect(typecob, &QComboBox::currentIndexChanged, this, guarded(&Tworktablefm::typecobChange));
    connect(dtpCapacityTime, &QDateTimeEdit::dateTimeChanged, this, guarded(&Tworktablefm::dtpCapacityTimeChange));
    connect(edtfinishbili, &QLineEdit::textChanged, this, guarded(&Tworktablefm::edtfinishbiliChange));
    connect(edtShengyuTime, &QLineEdit::textChanged, this, guarded(&Tworktablefm::edtShengyuTimeChange));
    connect(edtActualDur, &QLineEdit::textChanged, this, guarded(&Tworktablefm::edtActualDurChange));
    connect(dtpActualTime, &QDateTimeEdit::dateTimeChanged, this, guarded(&Tworktablefm::edtActualDurChange));
    connect(dtpActualStart, &QDateTimeEdit::dateTimeChanged, this, guarded(&Tworktablefm::dtpActualStartChange));
    connect(dtpActualEnd, &QDateTimeEdit::dateTimeChanged, this, guarded(&Tworktablefm::dtpActualEndChange));
    connect(workpage, &QTabWidget::currentChanged, this, guarded(&Tworktablefm::workpageChange));
    // The buttons are connected without the m_quiet guard. A value that a click handler sets in a
    // connected box therefore starts that box's change handler, unless the click handler raises
    // the flag itself.
    connect(okbtn, &QPushButton::clicked, this, [this] { okbtnClick(); });
    connect(btncancel, &QPushButton::clicked, this, [this] { btncancelClick(); });
    connect(btnGclToLdl, &QPushButton::clicked, this, [this] { RunReportedStep([this] { btnGclToLdlClick(); }); });
    connect(btnLdlToDur, &QPushButton::clicked, this, [this] { RunReportedStep([this] { btnLdlToDurClick(); }); });
    connect(btnLineColor, &QPushButton::clicked, this, [this] { btnLineColorClick(); });
    connect(fontsetbtn, &QPushButton::clicked, this, [this] { fontsetbtnClick(); });
    connect(butGanttStyle, &QPushButton::clicked, this, [this] { butGanttStyleClick(); });
    connect(btnXielvgraStyle, &QPushButton::clicked, this, [this] { btnXielvgraStyleClick(); });
    // The casts give the list a single element type, which the line edits and the tool button do
    // not share by themselves.
    for (QObject *watched : {static_cast<QObject *>(gcledit), static_cast<QObject *>(edtGclSetLdl),
             static_cast<QObject *>(edtCapacityCount), static_cast<QObject *>(btnworkname)})
        watched->installEventFilter(this);
    // Each box in the table is dereferenced here, so all of them must have been created before
    // ConnectHandlers runs.
    for (const TNumberBoxDefault &box : NumberBoxDefaults())
        box.edit->installEventFilter(this);
    edtGanttRowHeight->installEventFilter(this);
}

// Pairs each number box with the number that goes to EnsureNumberText when the box loses the
// focus. ConnectHandlers uses the same table to install the event filter, so a box added here gets
// both. The list is built from the member pointers on every call and is only useful once the
// controls exist.
std::vector<Tworktablefm::TNumberBoxDefault> Tworktablefm::NumberBoxDefaults() const
{
    return {{resInput.edtResSL, 0.0}, {edtLaodongliangOfgcl, 0.0}, {edtLaodongliang, 0.0}, {edtDanweilaodongsl, 1.0}, {edtBanshu, 1.0},
        {edtShengyuTime, 1.0}, {edtfinishbili, -1.0}, {edtCustomNameWidth, 0.0}};
}

// Handles leaving a box and releasing the mouse on the dictionary button. A watched object gets
// here only if ConnectHandlers installed the filter on it, so a new branch needs an
// installEventFilter call as well.
bool Tworktablefm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == gcledit || watched == edtGclSetLdl)
            gcleditExit(static_cast<QLineEdit *>(watched));
        else if (watched == edtCapacityCount)
            edtCapacityCountExit();
        else if (watched == edtGanttRowHeight)
            edtGanttRowHeightExit();
        // Stands outside the else chain above and runs for every FocusOut. None of the boxes
        // tested above is in the table, so no box is treated twice.
        for (const TNumberBoxDefault &box : NumberBoxDefaults())
            if (watched == box.edit) {
                TLineEditText text(box.edit);
                EnsureNumberText(text, box.number);
            }
    } else if (event->type() == QEvent::MouseButtonRelease && watched == btnworkname) {
        // The release event is used because it carries the modifier keys, which the clicked signal
        // does not pass on.
        const auto *mouse = static_cast<QMouseEvent *>(event);
        btnworknameMouseUp(mouse->modifiers().testFlag(Qt::ShiftModifier));
    }
    // The event is not consumed, so the box or button still does its own work, such as hiding the
    // cursor or popping up again.
    return QDialog::eventFilter(watched, event);
}

// Fills the form once, with m_quiet raised from start to end so that no change handler answers the
// values being set. The controller loads first, then the resource page is set up, then the mode
// decides on title, colour and, for editing, the loading of the work. A marked budget item comes
// last.
void Tworktablefm::FormShow()
{
    m_shown = true;
    m_quiet = true;
    {
        // A page change made while loading sends no currentChanged at all. The block ends with
        // this scope, before the resource page is set up.
        const QSignalBlocker pages(workpage);
        m_controller->LoadForm(*this);
    }
    InitResourcePage();
    const bool printColours = m_document->IsPrintColorDisplay();
    QPalette background = pnlworkpencl->palette();
    // The sample line is shown on the document's own background, taken with number 6 when print
    // colours are displayed and with 0 otherwise.
    background.setColor(QPalette::Window, colors::toQColor(m_document->GetBackgroundColor(printColours ? 6 : 0)));
    pnlworkpencl->setPalette(background);
    m_startNode = m_document->FindVertexAtPoint(TPosition2D(m_startX, m_startY));
    m_endNode = m_document->FindVertexAtPoint(TPosition2D(m_endX, m_endY));
    const auto paintMainGroup = [this](QColor colour) {
        // A widget paints its Window colour only with this switched on; the palette change alone
        // would show nothing.
        Workinfgrp->setAutoFillBackground(true);
        QPalette palette = Workinfgrp->palette();
        palette.setColor(QPalette::Window, colour);
        Workinfgrp->setPalette(palette);
    };
    // The addition to the title is appended to the present one, which is right only because
    // FormShow runs once. Only the edit mode loads m_work; other letters than these three keep the
    // plain title and colour.
    switch (m_modeLetter) {
    case TWorktablefmCtr::AddLetter:
        setWindowTitle(windowTitle() + QStringLiteral("(添加工作)"));
        paintMainGroup(QColor(0xFF, 0xFF, 0xE1)); // the information-tip colour
        break;
    case TWorktablefmCtr::AddChildLetter:
        setWindowTitle(windowTitle() + QStringLiteral("(添加子工作)"));
        paintMainGroup(QColor(0xFF, 0xFB, 0xF0)); // cream
        break;
    case TWorktablefmCtr::EditLetter:
        setWindowTitle(windowTitle() + QStringLiteral("(修改工作)"));
        LoadWork(m_work);
        break;
    default:
        break;
    }
    // Done after the switch, so what the budget item sets comes on top of the values loaded from a
    // work.
    if (const Tworkdata *record = MarkedBudgetRecord())
        FillFromBudgetItem(*record);
    // From here on changes in the boxes are taken as the user's and start their handlers.
    m_quiet = false;
}

// Qt sends a show event again whenever a hidden dialog reappears. m_shown limits the filling to
// the first one, so later ones do not overwrite what the user has entered.
void Tworktablefm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown)
        FormShow();
}

// Saves through the controller once per form, however the form is closed. Closing the window
// arrives twice: closeEvent calls this, and QDialog::closeEvent then rejects the dialog, which
// leads to done and here again. The flag is set before saving, so a close started from within the
// saving returns at once.
void Tworktablefm::FormClose()
{
    if (m_closed)
        return;
    m_closed = true;
    m_controller->SaveOnClose(*this);
}

void Tworktablefm::closeEvent(QCloseEvent *event)
{
    FormClose();
    QDialog::closeEvent(event);
}

void Tworktablefm::done(int result)
{
    // accept and reject both end in done, so the controller saves on OK and on cancel, while the
    // form still holds its values.
    FormClose();
    QDialog::done(result);
}

void Tworktablefm::okbtnClick()
{
    // Stays false when the step fails before it has a result, so the dialog is accepted only after
    // ValidateAndApply has returned true.
    bool close = false;
    RunReportedStep([&] { close = ValidateAndApply(); });
    if (close)
        accept();
}

void Tworktablefm::btncancelClick()
{
    reject();
}

void Tworktablefm::workpageChange()
{
    // Makes OK the button for Enter again, as another button may have become the default on the
    // page just left.
    okbtn->setDefault(true);
    m_controller->UpdatePage(*this);
}

void Tworktablefm::edtWorkdurChange()
{
    SyncFinishFromDuration();
}

// Bundles pointers to the form's own widgets, so writing through the row changes what the user
// sees. ActualRow does the same for the actual dates, and the routines taking a TDateRow work on
// either without knowing which.
Tworktablefm::TDateRow Tworktablefm::PlannedRow() const
{
    return {edtWorkdur, dtpDurTime, grpDur, dtpWorkSdt, dtpWorkEndDtm};
}

Tworktablefm::TDateRow Tworktablefm::ActualRow() const
{
    return {edtActualDur, dtpActualTime, grpActualDur, dtpActualStart, dtpActualEnd};
}

void Tworktablefm::SyncFinishFromDuration()
{
    SyncFinishFromDuration(PlannedRow());
}

// Keeps the start and moves the finish to fit the duration. It writes to the boxes it reads, so a
// caller outside a guarded handler would have it started again by their signals.
void Tworktablefm::SyncFinishFromDuration(const TDateRow &row)
{
    const TPrjCalendar calendar = Calendar();
    if (row.days->text().isEmpty()) {
        row.days->setText(QStringLiteral("0"));
        // The 0 is selected so that the next digit replaces it: clearing 5 and typing 3 gives 3,
        // not 03.
        row.days->selectAll();
    }
    ClampTimeToWorkday(*row.time, calendar);
    // The kind comes from the type box of the main page and counts for both rows, so the actual
    // duration of a 虚工作 or 里程碑 is also set to 0.
    if (IsZeroDurationKind())
        ShowDuration(row, 0.0, calendar);
    // Read back from the controls after the steps above, so the finish matches what is shown.
    // Without a readable duration the finish keeps its value.
    const std::optional<double> duration = DurationOf(row, calendar);
    if (duration)
        ShowFinish(calendar.ClockToWorkTime(row.start->DateTime()), *duration, row.finish, calendar);
}

void Tworktablefm::dtpWorkSdtChange()
{
    FinishFromStart(PlannedRow());
}

// Used when the start moves: the duration is kept and the finish follows. Neither the day box nor
// its time is corrected here, and without a readable duration nothing changes.
void Tworktablefm::FinishFromStart(const TDateRow &row)
{
    const TPrjCalendar calendar = Calendar();
    const std::optional<double> duration = DurationOf(row, calendar);
    if (duration)
        calendar.SyncFinishPicker(*row.start, *duration, *row.finish);
}

void Tworktablefm::dtpWorkEndDtmChange()
{
    DurationFromFinish(PlannedRow());
}

// The opposite direction: the start is kept and the duration is worked out from the new finish.
// Both ends are turned into work time first, because only then can they be compared and counted in
// work days.
void Tworktablefm::DurationFromFinish(const TDateRow &row)
{
    const TPrjCalendar calendar = Calendar();
    ClampTimeToWorkday(*row.finish, calendar);
    const double finish = calendar.PickerToWorkTime(row.finish->DateTime());
    const double start = calendar.ClockToWorkTime(row.start->DateTime());
    // A finish equal to the start is accepted. An earlier one is reported, and the duration keeps
    // its old value.
    if (finish < start) {
        notify::show(QStringLiteral("完成时间不能小于开始时间！"), QStringLiteral("提示"), notify::Icon::Warning);
        return;
    }
    ShowDuration(row, m_document->WorkDaysBetween(start, finish, false), calendar);
    // Writes the finish again from the duration just shown, so the two agree. For 虚工作 and 里程碑 this
    // also puts the duration back to 0 and the finish to match, whatever date was chosen.
    SyncFinishFromDuration(row);
}

// Acts only when the new kind has no duration. Changing back to another kind leaves the 0 in
// place; the earlier duration is not remembered.
void Tworktablefm::typecobChange()
{
    if (!IsZeroDurationKind())
        return;
    ShowDuration(0.0, Calendar());
    SyncFinishFromDuration();
}

// Serves the quantity box and its copy on the labour page. The order matters: a text that is no
// number is undone first, then a kind without duration forces 0, then an empty box becomes 0, and
// only the result is copied to both boxes. Leaving the first box with 12 puts 12 in the other.
void Tworktablefm::gcleditExit(QLineEdit *edit)
{
    if (!edit->text().isEmpty() && !IsNumberText(edit->text())) {
        notify::show(QStringLiteral("工程量请输入数字！"), QStringLiteral("警告"), notify::Icon::Warning);
        edit->undo();
    }
    if (IsZeroDurationKind())
        edit->setText(QStringLiteral("0"));
    if (edit->text().isEmpty()) {
        edit->setText(QStringLiteral("0"));
        edit->selectAll();
    }
    const QString text = edit->text();
    // setText clears the undo history, so a later undo in either box cannot go back beyond this
    // text.
    gcledit->setText(text);
    edtGclSetLdl->setText(text);
}

// With Shift the current name is added to the dictionary, without its unit; otherwise the
// dictionary opens as a modal child of this form. The answer is passed to runModal and not used
// here.
void Tworktablefm::btnworknameMouseUp(bool shift)
{
    if (shift) {
        AddNameToWordbook(false);
        return;
    }
    notify::runModal(QStringLiteral("Tfmworkname"), [this] {
        Tfmworkname dictionary(this);
        return dictionary.exec() == QDialog::Accepted ? notify::Answer::Ok : notify::Answer::Cancel;
    });
}

void Tworktablefm::edtCapacityCountExit()
{
    TLineEditText text(edtCapacityCount);
    // Hands over 1, not 0, the same number the box starts with.
    EnsureNumberText(text, 1.0);
}

void Tworktablefm::dtpCapacityTimeChange()
{
    ClampTimeToWorkday(*dtpCapacityTime, Calendar());
}

void Tworktablefm::ShowStart(double date, const TPrjCalendar &calendar)
{
    calendar.ShowStartInPicker(date, *dtpWorkSdt);
}

void Tworktablefm::ShowFinish(double start, double duration, TLcDateTimeEdit *picker, const TPrjCalendar &calendar)
{
    calendar.ShowFinishInPicker(start, duration, *picker);
}

void Tworktablefm::ShowDuration(double days, const TPrjCalendar &calendar)
{
    ShowDuration(PlannedRow(), days, calendar);
}

// The two adapters let the shared duration code work on plain widgets and live only for this call.
// The change signals of the day box and the picker still go out, so callers rely on m_quiet to
// keep edtWorkdurChange or edtActualDurChange from running.
void Tworktablefm::ShowDuration(const TDateRow &row, double days, const TPrjCalendar &calendar)
{
    TLineEditText text(row.days);
    TWidgetContainer group(row.group);
    ShowDurationControls(&text, *row.time, group, days, calendar);
}

// Uses the same conversion as the finish calculation, so the start read here and the one used
// there agree.
double Tworktablefm::ReadStart(const TPrjCalendar &calendar) const
{
    return calendar.ClockToWorkTime(dtpWorkSdt->DateTime());
}

// Asked from the document on every call and not kept, so each calculation uses the calendar the
// document has at that moment.
TPrjCalendar Tworktablefm::Calendar() const
{
    return m_document->GetCalendar();
}

QString Tworktablefm::KindText() const
{
    return typecob->currentText();
}

// Decided by the text shown in the type box, so its items must be spelled exactly like these two.
// A changed wording would turn the forced zero duration off without any message.
bool Tworktablefm::IsZeroDurationKind() const
{
    return KindText() == QStringLiteral("虚工作") || KindText() == QStringLiteral("里程碑");
}

// Without an open name box the entry goes out with an empty name. The unit is added only in the
// automatic case; the Shift click on the dictionary button passes false and stores the name
// without it.
void Tworktablefm::AddNameToWordbook(bool automatic) const
{
    TWordbookField entry;
    entry.name = m_controller->nameBox ? m_controller->nameBox->text() : QString();
    if (automatic)
        entry.unit = gcldwcob->currentText();
    AddWorkNameToWordbook(entry, automatic);
}

std::optional<double> Tworktablefm::WorkdurOfControls(const TPrjCalendar &calendar)
{
    return DurationOf(PlannedRow(), calendar);
}

// The result is empty when the controls give no duration. Callers must test it, as the finish
// routines do by leaving the finish picker alone.
std::optional<double> Tworktablefm::DurationOf(const TDateRow &row, const TPrjCalendar &calendar)
{
    TLineEditText text(row.days);
    return ReadDurationControls(&text, *row.time, calendar);
}

// Null when the controller has no budget mark or no node is marked. The pointer leads to an
// existing record that the form does not own.
const Tworkdata *Tworktablefm::MarkedBudgetRecord() const
{
    const TBudgetNodeMark *mark = m_controller->budgetMark;
    return mark && mark->GetMarkedBudgetNode() ? BudgetRecordOf(mark->GetMarkedBudgetNode()) : nullptr;
}
