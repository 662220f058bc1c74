/*
 * Edits how the document draws the time parameters of works and the dates at nodes. The
 * constructor builds the controls and loads the document's values into them; OK gathers the
 * controls into a new mode, compares it with the stored one, writes everything back and marks the
 * document modified only on a difference. The main switch enables or disables the whole group of
 * display options. The order of the six parameter boxes and the ids of the node buttons link the
 * controls to the stored values.
 */
#include "dialogs/settings/FmTimedataDrawSet.h"

#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/LcDialogForm.h"
#include "model/WorkTimeData.h"
#include "network/Pertgra.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>

TfmTimedataDrawSet::TfmTimedataDrawSet(QWidget *owner, Tpertgra *document)
    : QDialog(owner, DialogFormFlags)
    , m_document(document)
{
    InitDialogForm(*this, QStringLiteral("fmTimedataDrawSet"), QStringLiteral("时间参数设置"));
    BuildControls();
    ResizeToContents(*this, QSize(440, 330));
    CentreOnScreen(*this);
    FormCreate();
}

TfmTimedataDrawSet::~TfmTimedataDrawSet() = default;

QCheckBox *TfmTimedataDrawSet::AddCheck(QWidget *parent, const char *name, const QString &caption)
{
    return Named(new QCheckBox(caption, parent), name);
}

void TfmTimedataDrawSet::BuildControls()
{
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    blshowchk = AddCheck(content, "blshowchk", QStringLiteral("显示工作时间参数"));
    column->addWidget(blshowchk);

    // Encloses both option groups, so enabling or disabling this one box covers all the options
    // inside it.
    grpshowmode = Named(new QGroupBox(content), "grpshowmode");
    auto *groups = new QHBoxLayout(grpshowmode);
    Timedatasetgrp = Named(new QGroupBox(QStringLiteral("显示内容"), grpshowmode), "Timedatasetgrp");
    // Light green cells divided by teal lines.
    Timedatasetgrp->setStyleSheet(QStringLiteral(
        "QGroupBox#Timedatasetgrp { background: #CCFFCC; } "
        "QGroupBox#Timedatasetgrp QCheckBox { border-bottom: 1px solid #008080; padding: 2px; }"));
    auto *contents = new QVBoxLayout(Timedatasetgrp);
    contents->setSpacing(0);
    ESchk = AddCheck(Timedatasetgrp, "ESchk", QStringLiteral("最早开始时间（ES）"));
    EFchk = AddCheck(Timedatasetgrp, "EFchk", QStringLiteral("最早完成时间（EF）"));
    LSchk = AddCheck(Timedatasetgrp, "LSchk", QStringLiteral("最迟开始时间（LS）"));
    LFchk = AddCheck(Timedatasetgrp, "LFchk", QStringLiteral("最迟完成时间（LF）"));
    TFchk = AddCheck(Timedatasetgrp, "TFchk", QStringLiteral("总时差（TF）"));
    FFchk = AddCheck(Timedatasetgrp, "FFchk", QStringLiteral("自由时差（FF）"));
    for (QCheckBox *box : {ESchk, EFchk, LSchk, LFchk, TFchk, FFchk})
        contents->addWidget(box);
    groups->addWidget(Timedatasetgrp);

    Timedatamodegrp = Named(new QGroupBox(QStringLiteral("显示方式"), grpshowmode), "Timedatamodegrp");
    auto *modes = new QVBoxLayout(Timedatamodegrp);
    Connectlinechk = AddCheck(Timedatamodegrp, "Connectlinechk", QStringLiteral("显示工作与参数的连线"));
    NotCriticalshowchk = AddCheck(Timedatamodegrp, "NotCriticalshowchk", QStringLiteral("只显示非关键线路时间参数"));
    chkShowdate = AddCheck(Timedatamodegrp, "chkShowdate", QStringLiteral("仅显示月日"));
    chkPrjdayshow = AddCheck(Timedatamodegrp, "chkPrjdayshow", QStringLiteral("按工程日显示"));
    for (QCheckBox *box : {Connectlinechk, NotCriticalshowchk, chkShowdate, chkPrjdayshow})
        modes->addWidget(box);
    modes->addStretch();
    groups->addWidget(Timedatamodegrp);
    column->addWidget(grpshowmode, 1);

    rgNodedtm = Named(new QGroupBox(QStringLiteral("节点显示时间"), content), "rgNodedtm");
    auto *nodeRow = new QHBoxLayout(rgNodedtm);
    m_nodeModes = new QButtonGroup(this);
    for (const QString &caption : {QStringLiteral("不显示"), QStringLiteral("按自然日显示"), QStringLiteral("按工程日显示")}) {
        auto *item = new QRadioButton(caption, rgNodedtm);
        // The id is the number of buttons already in the group, so the three get 0, 1 and 2. These
        // ids are stored as the document's node date mode, so reordering the captions would change
        // what a stored value means.
        m_nodeModes->addButton(item, int(m_nodeModes->buttons().size()));
        nodeRow->addWidget(item, 1);
    }
    column->addWidget(rgNodedtm);

    const TOkCancelButtons buttons = LayOutWithOkCancel(this, content, "btnok", "btncancel");
    btnok = buttons.ok;
    btncancel = buttons.cancel;
    // Reacts to clicked, which setChecked does not send, so loading the switch in code does not
    // run this handler.
    connect(blshowchk, &QCheckBox::clicked, this, [this] { blshowchkClick(); });
    connect(btnok, &QPushButton::clicked, this, [this] { btnokClick(); });
    connect(btncancel, &QPushButton::clicked, this, [this] { btncancelClick(); });
}

void TfmTimedataDrawSet::FormCreate()
{
    blshowchk->setChecked(m_document->GetTimeParameterSwitch() != 0);
    // Set by hand here, since the click handler does not run during loading.
    grpshowmode->setEnabled(blshowchk->isChecked());
    const TTimeDataShowMode mode = m_document->GetTimeDataShowMode();
    const std::array<bool, 6> shown = mode.GetParameterFlags();
    // This order has to match GetParameterFlags and the list that btnokClick passes to
    // SetParameterFlags; otherwise a tick would land on another parameter.
    const std::array<QCheckBox *, 6> boxes {ESchk, EFchk, LSchk, LFchk, TFchk, FFchk};
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked(shown[i]);
    bool connectingLine = false, nonCriticalOnly = false;
    mode.GetLineOptions(connectingLine, nonCriticalOnly);
    Connectlinechk->setChecked(connectingLine);
    NotCriticalshowchk->setChecked(nonCriticalOnly);
    chkShowdate->setChecked(mode.IsMonthDayOnly());
    chkPrjdayshow->setChecked(mode.flags[TTimeDataShowMode::ProjectDayNumbers] != 0);
    // An id without a button gives null, and then no node button is checked.
    if (QAbstractButton *item = m_nodeModes->button(m_document->GetPertgraSet().NodeDateMode))
        item->setChecked(true);
}

void TfmTimedataDrawSet::blshowchkClick()
{
    // Disabled boxes keep their ticks, and OK still stores them, so the choices are there again
    // when the switch is turned back on.
    grpshowmode->setEnabled(blshowchk->isChecked());
}

void TfmTimedataDrawSet::btnokClick()
{
    const std::int32_t timeParameters = blshowchk->isChecked() ? 1 : 0;
    // Starts from the document's present mode, so anything in it that no control here covers keeps
    // its value.
    TTimeDataShowMode mode = m_document->GetTimeDataShowMode();
    mode.SetParameterFlags({ESchk->isChecked(), EFchk->isChecked(), LSchk->isChecked(), LFchk->isChecked(),
        TFchk->isChecked(), FFchk->isChecked()});
    mode.SetLineOptions(Connectlinechk->isChecked(), NotCriticalshowchk->isChecked());
    mode.SetMonthDayOnly(chkShowdate->isChecked());
    mode.flags[TTimeDataShowMode::ProjectDayNumbers] = chkPrjdayshow->isChecked() ? 1 : 0;
    // checkedId is -1 when no button is checked, and that is stored as 0, the first button.
    const std::int32_t nodeMode = m_nodeModes->checkedId() < 0 ? 0 : m_nodeModes->checkedId();

    TPertgraSet &settings = m_document->PertgraSetRef();
    // Must be worked out before the setters below, which overwrite the values it compares. The
    // switch is compared as on or off, so a stored 2 and a new 1 count as equal.
    const bool changed = (m_document->GetTimeParameterSwitch() != 0) != (timeParameters != 0)
        || !m_document->GetTimeDataShowMode().IsEqual(mode) || settings.NodeDateMode != nodeMode;
    m_document->SetTimeParameterSwitch(timeParameters);
    m_document->SetTimeDataShowMode(mode);
    // Follows the setter, so that it works with the mode just stored. It runs even when nothing
    // has changed.
    m_document->ApplyTimeDataShowMode();
    settings.NodeDateMode = nodeMode;
    // Leaves the modified state alone when OK merely confirms the old values.
    if (changed)
        m_document->SetModified(true);
    accept();
}

void TfmTimedataDrawSet::btncancelClick()
{
    reject();
}
