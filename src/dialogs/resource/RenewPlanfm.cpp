/*
 * Shows a date and lets the user confirm a plan update, provided some work is in progress. The
 * date is filled in when the dialog appears, and OK asks the document for such works before it
 * accepts. The date in the picker is not read here. The document is fetched from the facade at
 * each use, and a null one is tolerated.
 */
#include "dialogs/resource/RenewPlanfm.h"

#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/LcDateTimeEdit.h"
#include "foundation/widgets/LcDialogForm.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "platform/Notify.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

TRenewPlanfm::TRenewPlanfm(QWidget *owner, TPertHeader *header)
    : QDialog(owner, DialogFormFlags)
    , m_header(header)
{
    InitDialogForm(*this, QStringLiteral("RenewPlanfm"), QStringLiteral("更新计划"));
    BuildControls();
    ResizeToContents(*this, QSize(370, 245));
    CentreOnScreen(*this);
}

TRenewPlanfm::~TRenewPlanfm() = default;

void TRenewPlanfm::BuildControls()
{
    auto *form = new QVBoxLayout(this);
    form->setContentsMargins(16, 16, 16, 16);
    form->addStretch();
    auto *date = new QHBoxLayout;
    date->addStretch();
    lbl1 = new QLabel(QStringLiteral("更新时间："), this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    date->addWidget(lbl1);
    dtpfreezetime = new TLcDateTimeEdit(this);
    dtpfreezetime->setObjectName(QStringLiteral("dtpfreezetime"));
    dtpfreezetime->SetFormat(QStringLiteral("yyyy年M月d日"));
    dtpfreezetime->setCalendarPopup(true);
    dtpfreezetime->setMinimumWidth(180);
    lbl1->setBuddy(dtpfreezetime);
    date->addWidget(dtpfreezetime);
    date->addStretch();
    form->addLayout(date);
    form->addStretch();

    lbl2 = new QLabel(QStringLiteral("更新前，请先输入各工作的完成情况！"), this);
    lbl2->setObjectName(QStringLiteral("lbl2"));
    QFont bold = lbl2->font();
    bold.setBold(true);
    lbl2->setFont(bold);
    lbl2->setAlignment(Qt::AlignCenter);
    form->addWidget(lbl2);
    form->addStretch();

    const TDialogButtons buttons = DialogButtons(this, "btnOk", "btnCancel");
    buttons.box->setCenterButtons(true);
    btnOk = buttons.ok;
    btnCancel = buttons.cancel;
    form->addWidget(buttons.box);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

// A spontaneous show comes from the window system, for example when a minimised window is
// restored; skipping it keeps the date in the picker from being reset.
void TRenewPlanfm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// Takes the later of the two dates, so the initial date is not before the project start: a
// vanguard date of 3 May with a start of 10 May shows 10 May.
void TRenewPlanfm::FormShow()
{
    const Tpertgra *document = m_header->GetDocument();
    if (!document)
        return;
    dtpfreezetime->SetDateTime(std::max(document->GetVanguardDate(), document->GetStartDate()));
}

// The works are collected just to see whether there are any. With none, the dialog stays open
// after the warning; without a document the click does nothing.
void TRenewPlanfm::btnOkClick()
{
    const Tpertgra *document = m_header->GetDocument();
    if (!document)
        return;
    std::vector<Tedge *> inProgress;
    document->CollectWorksInProgress(inProgress);
    if (inProgress.empty()) {
        notify::show(QStringLiteral("没找到进行中的工作，请先输入各工作的完成情况！"), QStringLiteral("提示"),
            notify::Icon::Warning);
        return;
    }
    accept();
}

void TRenewPlanfm::btnCancelClick()
{
    reject();
}
