/*
 * Edits the management curve settings inside the open document through a modal form. The
 * constructor builds the controls, connects them and then fills them from the settings; OK writes
 * them back, while Cancel leaves them alone. The three style buttons take another path: each opens
 * a line style dialog directly on a pen in the document, so its result does not wait for OK. All
 * paths reach the settings through one lookup, which yields null when there is no facade or no
 * document.
 */
#include "dialogs/settings/FmProjectlineSet.h"

#include "dialogs/settings/FmDrawStyleSet.h"
#include "dialogs/settings/PertsetPageControls.h"
#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/DigitKeyFilter.h"
#include "foundation/widgets/LcDialogForm.h"
#include "model/AuxChartSets.h"
#include "model/PertgraSet.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "platform/FloatText.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// Adds a captioned narrow box with the digit key filter to the form rows and returns it, so that
// the caller can keep the pointer for loading and storing.
QLineEdit *AddDistanceBox(QFormLayout *rows, QWidget *parent, const char *name, const QString &caption)
{
    auto *box = Named(new QLineEdit(parent), name);
    box->setMaximumWidth(60);
    TDigitKeyFilter::Install(box);
    AddLabelledRow(rows, caption, box);
    return box;
}

} // namespace

TfmProjectlineSet::TfmProjectlineSet(QWidget *owner, TPertHeader *header)
    : QDialog(owner)
    , m_header(header)
{
    InitDialogForm(*this, QStringLiteral("fmProjectlineSet"), QStringLiteral("工程管理曲线设置"));
    setWindowFlags(DialogFormFlags);
    auto *page = new QWidget;
    auto *columns = new QHBoxLayout(page);
    columns->addLayout(Title.Build(*this, page, QStringLiteral("名称：")));
    auto *right = new QVBoxLayout;
    columns->addLayout(right);

    auto *distances = new QFormLayout;
    QGroupBox *other = Group(page, QStringLiteral("其它属性"), nullptr, distances);
    edtScaleLineHmm = AddDistanceBox(distances, other, "edtScaleLineHmm", QStringLiteral("纵向刻度线高度(mm)："));
    edtScaleNum = AddDistanceBox(distances, other, "edtScaleNum", QStringLiteral("刻度数量："));
    edtTopinv = AddDistanceBox(distances, other, "edtTopinv", QStringLiteral("与顶部标尺距离(mm)："));
    right->addWidget(other);

    // Each curve's flag beside the button of its line style.
    auto *curveRows = new QGridLayout;
    QGroupBox *curves = Group(page, QStringLiteral("工程管理曲线样式设置："), nullptr, curveRows);
    chkShowPlan = AddPageCheck(curves, "chkShowPlan", QStringLiteral("显示计划工程管理曲线"));
    chkShowES = AddPageCheck(curves, "chkShowES", QStringLiteral("显示ES-LS工程管理曲线"));
    chkShowActual = AddPageCheck(curves, "chkShowActual", QStringLiteral("显示实际工程管理曲线"));
    btnPenStylePlan = AddPageButton(curves, "btnPenStylePlan", QStringLiteral("计划"));
    btnESstyleSet = AddPageButton(curves, "btnESstyleSet", QStringLiteral("ES-LS"));
    btnActual = AddPageButton(curves, "btnActual", QStringLiteral("实际"));
    // The row number goes up only after the button is placed, so a flag and its button share a
    // row: plan in 0, ES-LS in 1, actual in 2. The order of the pairs sets the order on screen.
    int row = 0;
    for (const auto &[flag, button] :
        {std::pair {chkShowPlan, btnPenStylePlan}, {chkShowES, btnESstyleSet}, {chkShowActual, btnActual}}) {
        curveRows->addWidget(flag, row, 0);
        curveRows->addWidget(button, row++, 1);
    }
    right->addWidget(curves);
    right->addStretch();

    const TOkCancelButtons buttons = LayOutWithOkCancel(this, page, "btnOk", "btnCancel");
    btnOk = buttons.ok;
    btnCancel = buttons.cancel;
    connect(btnOk, &QPushButton::clicked, this, &TfmProjectlineSet::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfmProjectlineSet::btnCancelClick);
    connect(btnPenStylePlan, &QPushButton::clicked, this, &TfmProjectlineSet::btnPenStylePlanClick);
    connect(btnESstyleSet, &QPushButton::clicked, this, &TfmProjectlineSet::btnESstyleSetClick);
    connect(btnActual, &QPushButton::clicked, this, &TfmProjectlineSet::btnActualClick);
    ResizeToContents(*this, QSize(560, 290));
    // Must come last, because it writes into controls that the lines above create.
    FormCreate();
}

// Looks the settings up anew on each call instead of keeping a pointer, so a handler works on the
// document that the facade holds at that moment. Callers must test for null.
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
    // Without settings the storing is skipped, yet the dialog still closes as accepted.
    if (TProjectLineSet *settings = Settings()) {
        Title.Store(settings->Title);
        // The old value is the fallback for text that is not a whole number. A height of 2.5
        // loaded into the box and left as it is therefore comes back as 2.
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

// The member pointer picks which of the three pens to edit, so the buttons share this one path.
// The style dialog gets the address of the pen inside the document, and a later Cancel in this
// dialog does not take an accepted style back.
void TfmProjectlineSet::EditLineStyle(TLcPenStyle TProjectLineSet::*pen)
{
    TProjectLineSet *settings = Settings();
    if (!settings)
        return;
    // The parentheses are needed: the pen is first selected from the settings, then its address is
    // taken.
    TfmDrawStyleSet dialog(this, &(settings->*pen));
    // The facade cannot be null here, since Settings() found a document through it.
    if (dialog.exec() == QDialog::Accepted)
        m_header->SetModified(true);
}
