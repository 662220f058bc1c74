#include "dialogs/settings/FmProjectlineSet.h"

#include "foundation/widgets/DialogControls.h"
#include "dialogs/settings/FmDrawStyleSet.h"
#include "dialogs/settings/PertsetPageControls.h"
#include "foundation/widgets/DigitKeyFilter.h"
#include "foundation/widgets/LcDialogForm.h"
#include "model/AuxChartSets.h"
#include "model/PertgraSet.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "platform/FloatText.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

QLineEdit *AddDistanceBox(QWidget *parent, const char *name, const QString &caption, int y)
{
    AddPageLabel(parent, caption, 10, y + 4);
    auto *box = Named(new QLineEdit(parent), name);
    box->setGeometry(150, y, 60, 21);
    TDigitKeyFilter::Install(box);
    return box;
}

} // namespace

TfmProjectlineSet::TfmProjectlineSet(QWidget *owner, TPertHeader *header)
    : QDialog(owner)
    , m_header(header)
{
    InitDialogForm(*this, QStringLiteral("fmProjectlineSet"), QStringLiteral("工程管理曲线设置"));
    setWindowFlags(DialogFormFlags);
    setFixedSize(560, 290);
    auto *page = new QWidget;
    Title.Build(*this, page, QStringLiteral("名称："));

    QGroupBox *other = AddPageGroup(page, QStringLiteral("其它属性"), {320, 6, 230, 110});
    edtScaleLineHmm = AddDistanceBox(other, "edtScaleLineHmm", QStringLiteral("纵向刻度线高度(mm)："), 20);
    edtScaleNum = AddDistanceBox(other, "edtScaleNum", QStringLiteral("刻度数量："), 50);
    edtTopinv = AddDistanceBox(other, "edtTopinv", QStringLiteral("与顶部标尺距离(mm)："), 80);

    QGroupBox *curves = AddPageGroup(page, QStringLiteral("工程管理曲线样式设置："), {320, 122, 230, 110});
    chkShowPlan = AddPageCheck(curves, "chkShowPlan", QStringLiteral("显示计划工程管理曲线"), {10, 20, 150, 20});
    chkShowES = AddPageCheck(curves, "chkShowES", QStringLiteral("显示ES-LS工程管理曲线"), {10, 50, 150, 20});
    chkShowActual = AddPageCheck(curves, "chkShowActual", QStringLiteral("显示实际工程管理曲线"), {10, 80, 150, 20});
    btnPenStylePlan = AddPageButton(curves, "btnPenStylePlan", QStringLiteral("计划"), {165, 18, 55, 24});
    btnESstyleSet = AddPageButton(curves, "btnESstyleSet", QStringLiteral("ES-LS"), {165, 48, 55, 24});
    btnActual = AddPageButton(curves, "btnActual", QStringLiteral("实际"), {165, 78, 55, 24});

    const TOkCancelButtons buttons = LayOutWithOkCancel(this, page, "btnOk", "btnCancel");
    btnOk = buttons.ok;
    btnCancel = buttons.cancel;
    connect(btnOk, &QPushButton::clicked, this, &TfmProjectlineSet::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfmProjectlineSet::btnCancelClick);
    connect(btnPenStylePlan, &QPushButton::clicked, this, &TfmProjectlineSet::btnPenStylePlanClick);
    connect(btnESstyleSet, &QPushButton::clicked, this, &TfmProjectlineSet::btnESstyleSetClick);
    connect(btnActual, &QPushButton::clicked, this, &TfmProjectlineSet::btnActualClick);
    FormCreate();
}

TProjectLineSet *TfmProjectlineSet::Settings() const
{
    Tpertgra *document = m_header ? m_header->GetDocument() : nullptr;
    return document ? &document->PertgraSetRef().ProjectLine : nullptr;
}

void TfmProjectlineSet::FormCreate()
{
    const TProjectLineSet *settings = Settings();
    if (!settings)
        return;
    Title.Load(settings->Title);
    edtScaleLineHmm->setText(FloatToStr(settings->ScaleLineHeight));
    edtScaleNum->setText(QString::number(settings->ScaleCount));
    edtTopinv->setText(FloatToStr(settings->TopDistance));
    chkShowPlan->setChecked(settings->ShowPlan);
    chkShowES->setChecked(settings->ShowEsLs);
    chkShowActual->setChecked(settings->ShowActual);
}

void TfmProjectlineSet::btnOkClick()
{
    if (TProjectLineSet *settings = Settings()) {
        Title.Store(settings->Title);
        settings->ScaleLineHeight = WholeMmOrTruncated(edtScaleLineHmm, settings->ScaleLineHeight);
        settings->TopDistance = WholeMmOrTruncated(edtTopinv, settings->TopDistance);
        settings->ScaleCount = BoxWholeNumber(edtScaleNum, settings->ScaleCount);
        settings->ShowPlan = chkShowPlan->isChecked();
        settings->ShowEsLs = chkShowES->isChecked();
        settings->ShowActual = chkShowActual->isChecked();
    }
    accept();
}

void TfmProjectlineSet::btnCancelClick()
{
    reject();
}

void TfmProjectlineSet::btnPenStylePlanClick()
{
    EditLineStyle(&TProjectLineSet::PlanPen);
}

void TfmProjectlineSet::btnESstyleSetClick()
{
    EditLineStyle(&TProjectLineSet::EsLsPen);
}

void TfmProjectlineSet::btnActualClick()
{
    EditLineStyle(&TProjectLineSet::ActualPen);
}

void TfmProjectlineSet::EditLineStyle(TLcPenStyle TProjectLineSet::*pen)
{
    TProjectLineSet *settings = Settings();
    if (!settings)
        return;
    TfmDrawStyleSet dialog(this, &(settings->*pen));
    if (dialog.exec() == QDialog::Accepted)
        m_header->SetModified(true);
}
