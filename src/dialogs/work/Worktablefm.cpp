#include "dialogs/work/Worktablefm.h"

#include "dialogs/ContainerControl.h"
#include "dialogs/ReportedStep.h"
#include "dialogs/resource/BudgetTreeWidget.h"
#include "dialogs/resource/ResourceLinesInput.h"
#include "foundation/widgets/StringGridView.h"
#include "dialogs/settings/DialogControls.h"
#include "dialogs/settings/UpDown.h"
#include "dialogs/work/BudgetNodeMark.h"
#include "dialogs/work/Fmworkname.h"
#include "dialogs/work/PertWordbook.h"
#include "dialogs/work/WordbookAutoSch.h"
#include "dialogs/work/WorktablefmCtr.h"
#include "foundation/LcNumbers.h"
#include "foundation/LcGridHelpers.h"
#include "foundation/widgets/LcDateTimeEdit.h"
#include "foundation/widgets/LcDialogForm.h"
#include "foundation/widgets/LcShape.h"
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
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

namespace {

const QString DurationTimeFormat = QStringLiteral("HH:mm:ss");

template <class Widget> Widget *Place(Widget *widget, const char *name, int left, int top, int width, int height)
{
    if (name)
        widget->setObjectName(QLatin1String(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

QLabel *Caption(const QString &text, QWidget *parent, int left, int top)
{
    auto *label = new QLabel(text, parent);
    // Room for every character at the dialog's 13-pixel font, whichever font stands in for it.
    label->setGeometry(left, top + 3, int(text.size()) * 14 + 6, 18);
    return label;
}

QLineEdit *DigitEdit(QLineEdit *edit)
{
    edit->setMaxLength(7);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}

TLcDateTimeEdit *Picker(QWidget *parent, const char *name, int left, int top, int width, const QString &format = {})
{
    auto *picker = Place(new TLcDateTimeEdit(parent), name, left, top, width, 22);
    if (!format.isEmpty())
        picker->SetFormat(format);
    return picker;
}

// A group holding a day box with its up-down, "天" and a time picker at its top left.
void AddDurationRow(QGroupBox *group, QLineEdit *&days, TUpDown *&upDown, const char *daysName,
    const char *upDownName, TLcDateTimeEdit *&time, const char *timeName, const QString &initial)
{
    days = DigitEdit(Place(new QLineEdit(initial, group), daysName, 8, 20, 60, 22));
    upDown = Place(new TUpDown(days, 0, 2147483647, group), upDownName, 68, 20, 16, 22);
    Caption(QStringLiteral("天"), group, 88, 20);
    time = Picker(group, timeName, 106, 20, 90, DurationTimeFormat);
}

QGroupBox *RadioGroup(const QString &caption, const QStringList &items, QWidget *parent, const char *name,
    QButtonGroup *&buttons, int left, int top, int width)
{
    auto *group = Place(new QGroupBox(caption, parent), name, left, top, width, 24 + 20 * int(items.size()));
    buttons = new QButtonGroup(group);
    for (int i = 0; i < int(items.size()); ++i) {
        auto *button = Place(new QRadioButton(items[i], group), nullptr, 10, 20 + 20 * i, width - 20, 20);
        buttons->addButton(button, i);
    }
    buttons->button(0)->setChecked(true);
    return group;
}

} // namespace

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
    resize(617, 424);
    CentreOnScreen(*this);
    ConnectHandlers();
}

Tworktablefm::~Tworktablefm()
{
    // A name box still open goes with the form; the controller must not reach it afterwards.
    if (m_controller->nameBox) {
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
    tabWorkres = Place(new QWidget, "tabWorkres", 0, 0, 605, 350);
    Caption(QStringLiteral("工作名称："), tabWorkres, 8, 8);
    lblWorkname = Place(new QLabel(tabWorkres), "lblWorkname", 80, 12, 500, 16);
    QFont marked = lblWorkname->font();
    marked.setBold(true);
    marked.setUnderline(true);
    lblWorkname->setFont(marked);
    lblWorkname->setStyleSheet(QStringLiteral("color: red"));
    BuildResourcePage(tabWorkres);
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
    Workinfgrp = Place(new QGroupBox(QStringLiteral("基本信息："), page), "Workinfgrp", 6, 4, 593, 340);

    lbWorkname = Caption(QStringLiteral("工作名称："), Workinfgrp, 12, 22);
    lbWorkname->setObjectName(QStringLiteral("lbWorkname"));
    btnworkname = Place(new QToolButton(Workinfgrp), "btnworkname", 552, 22, 28, 24);
    btnworkname->setText(QStringLiteral("…"));
    btnworkname->setToolTip(QStringLiteral("工作字典(按Shif单击按键加入字典)"));
    btnworkname->setAutoRaise(true);

    grpDur = Place(new QGroupBox(QStringLiteral("持续时间："), Workinfgrp), "grpDur", 12, 54, 280, 52);
    AddDurationRow(grpDur, edtWorkdur, ud1, "edtWorkdur", "ud1", dtpDurTime, "dtpDurTime", QStringLiteral("0"));
    grpStartdt = Place(new QGroupBox(QStringLiteral("开始时间："), Workinfgrp), "grpStartdt", 300, 54, 280, 52);
    dtpWorkSdt = Picker(grpStartdt, "dtpWorkSdt", 8, 20, 220);
    grpEnddt = Place(new QGroupBox(QStringLiteral("完成时间："), Workinfgrp), "grpEnddt", 300, 112, 280, 52);
    dtpWorkEndDtm = Picker(grpEnddt, "dtpWorkEndDtm", 8, 20, 220);
    grpWoktype = Place(new QGroupBox(QStringLiteral("工作类型："), Workinfgrp), "grpWoktype", 12, 112, 280, 52);
    typecob = Place(new QComboBox(grpWoktype), "typecob", 8, 20, 180, 22);

    grpGcl = Place(new QGroupBox(QStringLiteral("计划工作量(工程量)："), Workinfgrp), "grpGcl", 12, 170, 568, 52);
    Caption(QStringLiteral("数量："), grpGcl, 8, 20);
    gcledit = Place(new QLineEdit(QStringLiteral("0"), grpGcl), "gcledit", 50, 20, 150, 22);
    gcledit->setAttribute(Qt::WA_InputMethodEnabled, false);
    Caption(QStringLiteral("单位："), grpGcl, 220, 20);
    gcldwcob = Place(new QComboBox(grpGcl), "gcldwcob", 262, 20, 120, 22);
    gcldwcob->setEditable(true);
    gcldwcob->addItems({QStringLiteral("m³"), QStringLiteral("㎡"), QStringLiteral("t"), QStringLiteral("kg"),
        QStringLiteral("m"), QStringLiteral("套"), QStringLiteral("座"), QStringLiteral("个"), QStringLiteral("台次"),
        QStringLiteral("台"), QStringLiteral("站")});
    gcldwcob->setCurrentIndex(-1);
    gcldwcob->setEditText(QString());

    grpCapacity
        = Place(new QGroupBox(QStringLiteral("产能设置（数量/时间）"), Workinfgrp), "grpCapacity", 12, 228, 568, 52);
    edtCapacityCount = Place(new QLineEdit(QStringLiteral("1"), grpCapacity), "edtCapacityCount", 8, 20, 80, 22);
    Caption(QStringLiteral("单位时间产量"), grpCapacity, 94, 20);
    grpTimeDE = Place(new QGroupBox(grpCapacity), "grpTimeDE", 200, 0, 220, 48);
    AddDurationRow(grpTimeDE, edtCapacityTimeday, ud3, "edtCapacityTimeday", "ud3", dtpCapacityTime,
        "dtpCapacityTime", QStringLiteral("1"));
    ud3->SetPosition(1);

    grpDelivery = Place(new QGroupBox(QStringLiteral("交货时间："), Workinfgrp), "grpDelivery", 12, 286, 280, 52);
    dtpDelivery = Picker(grpDelivery, "dtpDelivery", 8, 20, 220);
    return page;
}

QWidget *Tworktablefm::BuildLabourPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tabLaodongliang"));
    // "计算" stands over each "=" button.
    const auto calculateButton = [](QWidget *group, const char *name, int left) {
        Caption(QStringLiteral("计算"), group, left - 2, 14);
        auto *button = Place(new QPushButton(QStringLiteral("="), group), name, left, 36, 30, 24);
        button->setAutoDefault(false);
        return button;
    };
    auto *fromQuantity = Place(new QGroupBox(QStringLiteral("产量计算劳动量"), page), "grpGclToLal", 6, 4, 593, 74);
    Caption(QStringLiteral("产量(工程量)"), fromQuantity, 8, 36);
    edtGclSetLdl = Place(new QLineEdit(QStringLiteral("0"), fromQuantity), "edtGclSetLdl", 96, 36, 80, 22);
    edtGclSetLdl->setReadOnly(true);
    edtGclSetLdl->setEnabled(false);
    Caption(QStringLiteral("÷"), fromQuantity, 180, 36);
    Caption(QStringLiteral("产能"), fromQuantity, 198, 36);
    btnGclToLdl = calculateButton(fromQuantity, "btnGclToLdl", 236);
    Caption(QStringLiteral("劳动量"), fromQuantity, 272, 36);
    edtLaodongliangOfgcl = Place(new QLineEdit(fromQuantity), "edtLaodongliangOfgcl", 320, 36, 80, 22);
    edtLaodongliangOfgcl->setEnabled(false);
    Caption(QStringLiteral("劳动量单位"), fromQuantity, 408, 36);
    edtLaodongLdw = Place(new QLineEdit(fromQuantity), "edtLaodongLdw", 490, 36, 90, 22);

    auto *toDuration = Place(new QGroupBox(QStringLiteral("劳动量计算持续时间"), page), "grpLdlSet", 6, 84, 593, 74);
    Caption(QStringLiteral("劳动量"), toDuration, 8, 36);
    edtLaodongliang = Place(new QLineEdit(toDuration), "edtLaodongliang", 56, 36, 70, 22);
    Caption(QStringLiteral("每班数量"), toDuration, 132, 36);
    edtDanweilaodongsl = Place(new QLineEdit(toDuration), "edtDanweilaodongsl", 196, 36, 60, 22);
    Caption(QStringLiteral("×"), toDuration, 260, 36);
    Caption(QStringLiteral("班制"), toDuration, 278, 36);
    edtBanshu = Place(new QLineEdit(toDuration), "edtBanshu", 314, 36, 60, 22);
    btnLdlToDur = calculateButton(toDuration, "btnLdlToDur", 382);
    Caption(QStringLiteral("持续时间"), toDuration, 420, 36);
    edtLaodongdur = Place(new QLineEdit(toDuration), "edtLaodongdur", 490, 36, 90, 22);
    edtLaodongdur->setEnabled(false);
    return page;
}

QWidget *Tworktablefm::BuildWorkSettingsPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tabWorkset"));
    auto *names = Place(new QGroupBox(QStringLiteral("网络图工作名称设置"), page), nullptr, 6, 4, 290, 210);
    nameptrgp = RadioGroup(QStringLiteral("名称位置"),
        {QStringLiteral("自动"), QStringLiteral("按线长居中"), QStringLiteral("按线长居左"),
            QStringLiteral("按线长居右"), QStringLiteral("按节点居中"), QStringLiteral("按节点居左"),
            QStringLiteral("按节点居右"), QStringLiteral("自由移动")},
        names, "nameptrgp", nameptrButtons, 8, 18, 140);
    placemodergp = RadioGroup(QStringLiteral("放置方式"), {QStringLiteral("自动竖起"), QStringLiteral("始终平行")},
        names, "placemodergp", placemodeButtons, 156, 18, 124);

    auto *style = Place(new QGroupBox(QStringLiteral("自定义网络图工作样式"), page), nullptr, 302, 4, 297, 210);
    worklinewidthckb = Place(new QCheckBox(QStringLiteral("工作线宽度"), style), "worklinewidthckb", 8, 20, 110, 22);
    worklinewidthcob = Place(new QComboBox(style), "worklinewidthcob", 120, 20, 80, 22);
    for (int width = 1; width <= 9; ++width)
        worklinewidthcob->addItem(QString::number(width));
    worklinestyleckb = Place(new QCheckBox(QStringLiteral("工作线样式"), style), "worklinestyleckb", 8, 48, 110, 22);
    worklinestylecob = Place(new QComboBox(style), "worklinestylecob", 120, 48, 160, 22);
    for (const TLineStyleEntry &entry : LineStyleEntries())
        worklinestylecob->addItem(entry.text);
    worklineclckb = Place(new QCheckBox(style), "worklineclckb", 8, 76, 20, 22);
    btnLineColor = Place(new QPushButton(QStringLiteral("工作线颜色"), style), "btnLineColor", 28, 76, 88, 22);
    btnLineColor->setAutoDefault(false);
    pnlworkpencl = Place(new QWidget(style), "pnlworkpencl", 120, 76, 160, 22);
    pnlworkpencl->setAutoFillBackground(true);
    workpensp = Place(new TLcShape(TLcShape::Kind::Line, pnlworkpencl), "workpensp", 4, 2, 152, 18);
    chkCustomNameWidth = Place(new QCheckBox(QStringLiteral("里程碑宽度"), style), "chkCustomNameWidth", 8, 104, 110, 22);
    edtCustomNameWidth = Place(new QLineEdit(style), "edtCustomNameWidth", 120, 104, 80, 22);
    customckb = Place(new QCheckBox(style), "customckb", 8, 132, 20, 22);
    fontsetbtn = Place(new QPushButton(QStringLiteral("自定义工作字体"), style), "fontsetbtn", 28, 132, 120, 22);
    fontsetbtn->setAutoDefault(false);

    chkGanttStyle = Place(new QCheckBox(page), "chkGanttStyle", 12, 254, 20, 24);
    butGanttStyle = Place(new QPushButton(QStringLiteral("自定义横道图工作样式"), page), "butGanttStyle", 32, 254, 160, 24);
    butGanttStyle->setAutoDefault(false);
    btnXielvgraStyle = Place(new QPushButton(QStringLiteral("斜率图线条样式"), page), "btnXielvgraStyle", 210, 254, 130, 24);
    btnXielvgraStyle->setAutoDefault(false);
    Caption(QStringLiteral("横道图行高："), page, 12, 224);
    edtGanttRowHeight = DigitEdit(Place(new QLineEdit(page), "edtGanttRowHeight", 100, 224, 80, 22));
    chkIsTimeout = Place(new QCheckBox(QStringLiteral("该工作没有休息日"), page), "chkIsTimeout", 210, 224, 160, 22);
    return page;
}

QWidget *Tworktablefm::BuildActualPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tabActualData"));
    grpFinish = Place(new QGroupBox(QStringLiteral("完成情况："), page), "grpFinish", 6, 4, 593, 56);
    Caption(QStringLiteral("还剩"), grpFinish, 8, 22);
    edtShengyuTime = Place(new QLineEdit(QStringLiteral("-1"), grpFinish), "edtShengyuTime", 42, 22, 80, 22);
    Place(new TUpDown(edtShengyuTime, -1, 2147483647, grpFinish), "udShengyuTime", 122, 22, 16, 22);
    Caption(QStringLiteral("天完成"), grpFinish, 142, 22);
    Caption(QStringLiteral("完成率"), grpFinish, 240, 22);
    edtfinishbili = Place(new QLineEdit(QStringLiteral("-1"), grpFinish), "edtfinishbili", 288, 22, 80, 22);
    edtfinishbili->setAttribute(Qt::WA_InputMethodEnabled, false);
    Place(new TUpDown(edtfinishbili, -1, 100, grpFinish), "udfinishbili", 368, 22, 16, 22);
    Caption(QStringLiteral("%"), grpFinish, 388, 22);

    auto *actual = Place(new QGroupBox(QStringLiteral("实际工作时间"), page), "grpActual", 6, 66, 593, 180);
    grpActualDur = Place(new QGroupBox(QStringLiteral("实际持续时间："), actual), "grpActualDur", 8, 20, 280, 52);
    TUpDown *upDown = nullptr;
    AddDurationRow(grpActualDur, edtActualDur, upDown, "edtActualDur", "udActualDur", dtpActualTime, "dtpActualTime",
        QStringLiteral("0"));
    auto *start = Place(new QGroupBox(QStringLiteral("实际开始时间："), actual), "grpActualStart", 8, 78, 280, 52);
    dtpActualStart = Picker(start, "dtpActualStart", 8, 20, 220);
    auto *end = Place(new QGroupBox(QStringLiteral("实际结束时间:"), actual), "grpActualEnd", 300, 78, 280, 52);
    dtpActualEnd = Picker(end, "dtpActualEnd", 8, 20, 220);
    return page;
}

void Tworktablefm::ConnectHandlers()
{
    // Values the program sets are no changes by the user: every handler runs only
    // outside another handler and outside the filling of the form.
    const auto guarded = [this](void (Tworktablefm::*handler)()) {
        return [this, handler] {
            if (m_quiet)
                return;
            m_quiet = true;
            // Boxes read strictly: a text that is no number is reported and the dialog stays.
            RunReportedStep([&] { (this->*handler)(); });
            m_quiet = false;
        };
    };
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
    connect(okbtn, &QPushButton::clicked, this, [this] { okbtnClick(); });
    connect(btncancel, &QPushButton::clicked, this, [this] { btncancelClick(); });
    connect(btnGclToLdl, &QPushButton::clicked, this, [this] { RunReportedStep([this] { btnGclToLdlClick(); }); });
    connect(btnLdlToDur, &QPushButton::clicked, this, [this] { RunReportedStep([this] { btnLdlToDurClick(); }); });
    connect(btnLineColor, &QPushButton::clicked, this, [this] { btnLineColorClick(); });
    connect(fontsetbtn, &QPushButton::clicked, this, [this] { fontsetbtnClick(); });
    connect(butGanttStyle, &QPushButton::clicked, this, [this] { butGanttStyleClick(); });
    connect(btnXielvgraStyle, &QPushButton::clicked, this, [this] { btnXielvgraStyleClick(); });
    for (QObject *watched : {static_cast<QObject *>(gcledit), static_cast<QObject *>(edtGclSetLdl),
             static_cast<QObject *>(edtCapacityCount), static_cast<QObject *>(btnworkname)})
        watched->installEventFilter(this);
    for (const TNumberBoxDefault &box : NumberBoxDefaults())
        box.edit->installEventFilter(this);
    edtGanttRowHeight->installEventFilter(this);
}

std::vector<Tworktablefm::TNumberBoxDefault> Tworktablefm::NumberBoxDefaults() const
{
    return {{resInput.edtResSL, 0.0}, {edtLaodongliangOfgcl, 0.0}, {edtLaodongliang, 0.0}, {edtDanweilaodongsl, 1.0}, {edtBanshu, 1.0},
        {edtShengyuTime, 1.0}, {edtfinishbili, -1.0}, {edtCustomNameWidth, 0.0}};
}

bool Tworktablefm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == gcledit || watched == edtGclSetLdl)
            gcleditExit(static_cast<QLineEdit *>(watched));
        else if (watched == edtCapacityCount)
            edtCapacityCountExit();
        else if (watched == edtGanttRowHeight)
            edtGanttRowHeightExit();
        for (const TNumberBoxDefault &box : NumberBoxDefaults())
            if (watched == box.edit) {
                TLineEditText text(box.edit);
                EnsureNumberText(text, box.number);
            }
    } else if (event->type() == QEvent::MouseButtonRelease && watched == btnworkname) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        btnworknameMouseUp(mouse->modifiers().testFlag(Qt::ShiftModifier));
    }
    return QDialog::eventFilter(watched, event);
}

void Tworktablefm::FormShow()
{
    m_shown = true;
    m_quiet = true;
    {
        const QSignalBlocker pages(workpage);
        m_controller->LoadForm(*this);
    }
    InitResourcePage();
    const bool printColours = m_document->IsPrintColorDisplay();
    QPalette background = pnlworkpencl->palette();
    background.setColor(QPalette::Window, colors::toQColor(m_document->GetBackgroundColor(printColours ? 6 : 0)));
    pnlworkpencl->setPalette(background);
    m_startNode = m_document->FindVertexAtPoint(TPosition2D(m_startX, m_startY));
    m_endNode = m_document->FindVertexAtPoint(TPosition2D(m_endX, m_endY));
    const auto paintMainGroup = [this](QColor colour) {
        Workinfgrp->setAutoFillBackground(true);
        QPalette palette = Workinfgrp->palette();
        palette.setColor(QPalette::Window, colour);
        Workinfgrp->setPalette(palette);
    };
    switch (m_modeLetter) {
    case 'a':
        setWindowTitle(windowTitle() + QStringLiteral("(添加工作)"));
        paintMainGroup(QColor(0xFF, 0xFF, 0xE1)); // the information-tip colour
        break;
    case 'c':
        setWindowTitle(windowTitle() + QStringLiteral("(添加子工作)"));
        paintMainGroup(QColor(0xFF, 0xFB, 0xF0)); // cream
        break;
    case 'e':
        setWindowTitle(windowTitle() + QStringLiteral("(修改工作)"));
        LoadWork(m_work);
        break;
    default:
        break;
    }
    if (const Tworkdata *record = MarkedBudgetRecord())
        FillFromBudgetItem(*record);
    m_quiet = false;
}

void Tworktablefm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown)
        FormShow();
}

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
    FormClose();
    QDialog::done(result);
}

void Tworktablefm::okbtnClick()
{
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
    okbtn->setDefault(true);
    m_controller->UpdatePage(*this);
}

void Tworktablefm::edtWorkdurChange()
{
    SyncFinishFromDuration();
}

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

void Tworktablefm::SyncFinishFromDuration(const TDateRow &row)
{
    const TPrjCalendar calendar = Calendar();
    if (row.days->text().isEmpty()) {
        row.days->setText(QStringLiteral("0"));
        row.days->selectAll();
    }
    ClampTimeToWorkday(*row.time, calendar);
    if (IsZeroDurationKind())
        ShowDuration(row, 0.0, calendar);
    const std::optional<double> duration = DurationOf(row, calendar);
    if (duration)
        ShowFinish(calendar.ClockToWorkTime(row.start->DateTime()), *duration, row.finish, calendar);
}

void Tworktablefm::dtpWorkSdtChange()
{
    FinishFromStart(PlannedRow());
}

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

void Tworktablefm::DurationFromFinish(const TDateRow &row)
{
    const TPrjCalendar calendar = Calendar();
    ClampTimeToWorkday(*row.finish, calendar);
    const double finish = calendar.PickerToWorkTime(row.finish->DateTime());
    const double start = calendar.ClockToWorkTime(row.start->DateTime());
    if (finish < start) {
        notify::show(QStringLiteral("完成时间不能小于开始时间！"), QStringLiteral("提示"), notify::Icon::Warning);
        return;
    }
    ShowDuration(row, m_document->WorkDaysBetween(start, finish, false), calendar);
    SyncFinishFromDuration(row);
}

void Tworktablefm::typecobChange()
{
    if (!IsZeroDurationKind())
        return;
    ShowDuration(0.0, Calendar());
    SyncFinishFromDuration();
}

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
    gcledit->setText(text);
    edtGclSetLdl->setText(text);
}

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

void Tworktablefm::ShowDuration(const TDateRow &row, double days, const TPrjCalendar &calendar)
{
    TLineEditText text(row.days);
    TWidgetContainer group(row.group);
    ShowDurationControls(&text, *row.time, group, days, calendar);
}

double Tworktablefm::ReadStart(const TPrjCalendar &calendar) const
{
    return calendar.ClockToWorkTime(dtpWorkSdt->DateTime());
}

TPrjCalendar Tworktablefm::Calendar() const
{
    return m_document->GetCalendar();
}

QString Tworktablefm::KindText() const
{
    return typecob->currentText();
}

bool Tworktablefm::IsZeroDurationKind() const
{
    return KindText() == QStringLiteral("虚工作") || KindText() == QStringLiteral("里程碑");
}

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

std::optional<double> Tworktablefm::DurationOf(const TDateRow &row, const TPrjCalendar &calendar)
{
    TLineEditText text(row.days);
    return ReadDurationControls(&text, *row.time, calendar);
}

const Tworkdata *Tworktablefm::MarkedBudgetRecord() const
{
    const TBudgetNodeMark *mark = m_controller->budgetMark;
    return mark && mark->GetMarkedBudgetNode() ? BudgetRecordOf(mark->GetMarkedBudgetNode()) : nullptr;
}
