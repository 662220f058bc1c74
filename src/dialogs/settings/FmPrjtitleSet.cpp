#include "dialogs/settings/FmPrjtitleSet.h"

#include "foundation/widgets/DialogControls.h"
#include "dialogs/settings/PertsetPageControls.h"
#include "foundation/widgets/DigitKeyFilter.h"
#include "foundation/widgets/LcColorBox.h"
#include "foundation/widgets/LcDialogForm.h"
#include "foundation/widgets/PlatformDialogs.h"
#include "model/AuxChartSets.h"
#include "platform/FloatText.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cmath>

void TPrjTitleControls::Build(QDialog &dialog, QWidget *page, const QString &nameCaption)
{
    QGroupBox *name = AddPageGroup(page, nameCaption, {8, 6, 300, 90});
    mmoTitleText = AddPageMemo(name, "mmoTitleText", {8, 18, 284, 64});
    mmoTitleText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmoTitleText->setLineWrapMode(QPlainTextEdit::NoWrap);
    btnTitleFont = AddPageButton(page, "btnTitleFont", QStringLiteral("字体"), {8, 104, 70, 24});
    dlgFontTitle = CreateFontDialog(&dialog, "dlgFontTitle");
    AddPageLabel(page, QStringLiteral("显示色："), 90, 109);
    clTitleS = AddPageColorBox(page, "clTitleS", {140, 104, 110, 22});
    AddPageLabel(page, QStringLiteral("打印色："), 90, 139);
    clTitleP = AddPageColorBox(page, "clTitleP", {140, 134, 110, 22});
    AddPageLabel(page, QStringLiteral("标题与边框间距(mm)："), 8, 169);
    edtTitletofrminv = Named(new QLineEdit(page), "edtTitletofrminv");
    edtTitletofrminv->setGeometry(140, 164, 60, 21);
    TDigitKeyFilter::Install(edtTitletofrminv);
    chkTitleUnderline = AddPageCheck(page, "chkTitleUnderline", QStringLiteral("标题下划线"), {8, 194, 110, 20});
    chkTitleFrame = AddPageCheck(page, "chkTitleFrame", QStringLiteral("标题边框"), {140, 194, 110, 20});
    QObject::connect(btnTitleFont, &QPushButton::clicked, &dialog, [this] { btnTitleFontClick(); });
}

void TPrjTitleControls::Load(const TPrjTitle &title)
{
    mmoTitleText->clear();
    for (const QString &line : title.Lines)
        mmoTitleText->appendPlainText(line);
    titleFont = title.Font.Font();
    clTitleS->SetSelected(title.ScreenColor);
    clTitleP->SetSelected(title.PrintColor);
    edtTitletofrminv->setText(FloatToStr(title.FrameDistance));
    chkTitleUnderline->setChecked(title.Underline);
    chkTitleFrame->setChecked(title.Frame);
}

void TPrjTitleControls::Store(TPrjTitle &title) const
{
    title.Lines.clear();
    const QString text = mmoTitleText->toPlainText();
    if (!text.isEmpty())
        for (const QString &line : text.split(QLatin1Char('\n')))
            title.Lines.push_back(line);
    title.Font.Assign(titleFont);
    title.ScreenColor = clTitleS->Selected();
    title.PrintColor = clTitleP->Selected();
    title.FrameDistance = WholeMmOrTruncated(edtTitletofrminv, title.FrameDistance);
    title.Frame = chkTitleFrame->isChecked();
    title.Underline = chkTitleUnderline->isChecked();
}

void TPrjTitleControls::btnTitleFontClick()
{
    ExecFontDialog(*dlgFontTitle, titleFont);
}

double WholeMmOrTruncated(const QLineEdit *box, double old)
{
    bool whole = false;
    const int value = box->text().trimmed().toInt(&whole);
    return whole ? double(value) : std::trunc(old);
}

TfmPrjtitleSet::TfmPrjtitleSet(QWidget *owner, TPrjTitle *title)
    : QDialog(owner)
    , m_title(title)
{
    InitDialogForm(*this, QStringLiteral("fmPrjtitleSet"), QStringLiteral("标题设置"));
    setWindowFlags(DialogFormFlags);
    setFixedSize(324, 264);
    auto *page = new QWidget;
    Title.Build(*this, page, QStringLiteral("标题名称"));
    const TOkCancelButtons buttons = LayOutWithOkCancel(this, page, "btnOk", "btnCancel");
    btnOk = buttons.ok;
    btnCancel = buttons.cancel;
    connect(btnOk, &QPushButton::clicked, this, &TfmPrjtitleSet::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfmPrjtitleSet::btnCancelClick);
    FormCreate();
}

void TfmPrjtitleSet::FormCreate()
{
    if (m_title)
        Title.Load(*m_title);
}

void TfmPrjtitleSet::btnOkClick()
{
    if (m_title)
        Title.Store(*m_title);
    accept();
}

void TfmPrjtitleSet::btnCancelClick()
{
    reject();
}
