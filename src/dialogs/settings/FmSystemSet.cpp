/*
 * Edits settings from two places in one form: switches and the dot spacing kept in the settings
 * file, and display values that belong to the open document. The constructor builds the controls
 * and then loads both groups into them. OK writes the file group first and goes on to the document
 * only if that succeeded, so the order of the two steps matters. Cancel writes neither.
 */
#include "dialogs/settings/FmSystemSet.h"

#include "dialogs/ReportedStep.h"
#include "foundation/PertInifile.h"
#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/LcColorBox.h"
#include "foundation/widgets/LcDialogForm.h"
#include "network/Pertgra.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TfmSystemSet::TfmSystemSet(QWidget *owner, Tpertgra *document)
    : QDialog(owner, DialogFormFlags)
    , m_document(document)
{
    InitDialogForm(*this, QStringLiteral("fmSystemSet"), QStringLiteral("系统设置"));
    BuildControls();
    ResizeToContents(*this, QSize(300, 226));
    CentreOnScreen(*this);
    FormCreate();
}

TfmSystemSet::~TfmSystemSet() = default;

void TfmSystemSet::BuildControls()
{
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    chkShowTopScale = Named(new QCheckBox(QStringLiteral("始终显示上标尺"), content), "chkShowTopScale");
    column->addWidget(chkShowTopScale);

    auto *screen = new QGroupBox(QStringLiteral("屏幕显示"), content);
    auto *screenRows = new QVBoxLayout(screen);
    chkScrEmf = Named(new QCheckBox(QStringLiteral("矢量图模式显示"), screen), "chkScrEmf");
    chkShowprtcl = Named(new QCheckBox(QStringLiteral("按打印色显示"), screen), "chkShowprtcl");
    screenRows->addWidget(chkScrEmf);
    screenRows->addWidget(chkShowprtcl);
    auto *backRow = new QHBoxLayout;
    backRow->addWidget(new QLabel(QStringLiteral("屏幕背景色"), screen));
    clboxGanttBack = Named(new TLcColorBox(screen), "clboxGanttBack");
    clboxGanttBack->setMaxVisibleItems(16);
    backRow->addWidget(clboxGanttBack, 1);
    screenRows->addLayout(backRow);
    column->addWidget(screen);

    auto *dotRow = new QHBoxLayout;
    dotRow->addWidget(new QLabel(QStringLiteral("虚线间隔："), content));
    edtDotInv = Named(new QLineEdit(content), "edtDotInv");
    // With the one-character limit below, the box can hold a single digit or nothing.
    edtDotInv->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edtDotInv));
    edtDotInv->setMaxLength(1);
    edtDotInv->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    dotRow->addWidget(edtDotInv);
    dotRow->addStretch();
    column->addLayout(dotRow);
    column->addStretch();

    const TOkCancelButtons buttons = LayOutWithOkCancel(this, content, "btnOk", "btnCancel");
    btnOk = buttons.ok;
    btnCancel = buttons.cancel;
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

void TfmSystemSet::FormCreate()
{
    chkShowTopScale->setChecked(TPertInifile::ReadShowTopScale());
    chkScrEmf->setChecked(TPertInifile::ReadShowScrEmf());
    edtDotInv->setText(QString::number(TPertInifile::ReadDotInv()));
    // These two values come from the document, so they may differ from one project to the next,
    // unlike the three above.
    const TPertgraSet &settings = m_document->PertgraSetRef();
    chkShowprtcl->setChecked(settings.GetShowPrintColors());
    clboxGanttBack->SetSelected(settings.GetBackColor());
}

void TfmSystemSet::btnOkClick()
{
    // A false result leaves the dialog open with the document unchanged, so the user can try again
    // or cancel.
    const bool stored = RunReportedStep([this] {
        TPertInifile::WriteShowTopScale(chkShowTopScale->isChecked());
        TPertInifile::WriteShowScrEmf(chkScrEmf->isChecked());
        bool isNumber = false;
        const int dotSpacing = edtDotInv->text().trimmed().toInt(&isNumber);
        // An empty box is not a number and is stored as 1, while 7 is stored as 7 and 0 as 0.
        TPertInifile::WriteDotInv(isNumber ? dotSpacing : 1);
    });
    if (!stored)
        return;
    TPertgraSet &settings = m_document->PertgraSetRef();
    const bool printColours = chkShowprtcl->isChecked();
    const std::int32_t background = clboxGanttBack->Selected();
    // Compares before writing, because the modified mark must depend on a real difference.
    // Pressing OK without touching the two controls leaves the document as it was.
    if (settings.GetShowPrintColors() != printColours || settings.GetBackColor() != background) {
        settings.SetShowPrintColors(printColours);
        settings.SetBackColor(background);
        m_document->SetModified(true);
    }
    accept();
}

void TfmSystemSet::btnCancelClick()
{
    reject();
}
