/*
 * Builds the controls for a chart title and moves their values to and from a title record, both as
 * a reusable group and as a small dialog with OK and Cancel. Build must run first, since Load and
 * Store use the controls it creates. The dialog's constructor builds the page and then loads the
 * record. Edits stay in the controls and in titleFont until OK calls Store, so Cancel leaves the
 * record as it was.
 */
#include "dialogs/settings/FmPrjtitleSet.h"

#include "dialogs/settings/PertsetPageControls.h"
#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/DigitKeyFilter.h"
#include "foundation/widgets/LcColorBox.h"
#include "foundation/widgets/LcDialogForm.h"
#include "foundation/widgets/PlatformDialogs.h"
#include "model/AuxChartSets.h"
#include "platform/FloatText.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

// Creates the controls as children of the page and returns their grid, which the caller must
// install on that page. The font dialog belongs to the whole dialog instead.
QLayout *TPrjTitleControls::Build(QDialog &dialog, QWidget *page, const QString &nameCaption)
{
    auto *nameRows = new QVBoxLayout;
    QGroupBox *name = Group(page, nameCaption, nullptr, nameRows);
    mmoTitleText = AddPageMemo(name, "mmoTitleText");
    // Four lines as designed; the memo grows with the dialog, not the dialog with it.
    mmoTitleText->setMinimumSize(284, 64);
    mmoTitleText->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    mmoTitleText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmoTitleText->setLineWrapMode(QPlainTextEdit::NoWrap);
    nameRows->addWidget(mmoTitleText);
    btnTitleFont = AddPageButton(page, "btnTitleFont", QStringLiteral("字体"));
    dlgFontTitle = CreateFontDialog(&dialog, "dlgFontTitle");
    clTitleS = AddPageColorBox(page, "clTitleS");
    clTitleP = AddPageColorBox(page, "clTitleP");
    edtTitletofrminv = Named(new QLineEdit(page), "edtTitletofrminv");
    edtTitletofrminv->setMaximumWidth(60);
    TDigitKeyFilter::Install(edtTitletofrminv);
    chkTitleUnderline = AddPageCheck(page, "chkTitleUnderline", QStringLiteral("标题下划线"));
    chkTitleFrame = AddPageCheck(page, "chkTitleFrame", QStringLiteral("标题边框"));
    // The lambda keeps a pointer to this control group, so the group must stay alive and in place
    // for as long as the button can be clicked. The dialog as context ends the connection when it
    // is destroyed.
    QObject::connect(btnTitleFont, &QPushButton::clicked, &dialog, [this] { btnTitleFontClick(); });

    // The name, then the font button beside the two colours, the frame distance and the flags.
    auto *grid = new QGridLayout;
    grid->addWidget(name, 0, 0, 1, 3);
    grid->addWidget(btnTitleFont, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("显示色："), page), 1, 1);
    grid->addWidget(clTitleS, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("打印色："), page), 2, 1);
    grid->addWidget(clTitleP, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("标题与边框间距(mm)："), page), 3, 0, 1, 2);
    grid->addWidget(edtTitletofrminv, 3, 2);
    grid->addWidget(chkTitleUnderline, 4, 0, 1, 2);
    grid->addWidget(chkTitleFrame, 4, 2);
    grid->setRowStretch(5, 1);
    return grid;
}

void TPrjTitleControls::Load(const TPrjTitle &title)
{
    // The lines below are appended, so text from an earlier Load would otherwise stay in front of
    // them.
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
    // Splitting an empty text would give one empty line, so an empty memo is stored as no lines at
    // all. Blank lines inside the text are kept: "A", a blank line and "B" store three entries.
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
    // The dialog works on titleFont, not on the record; Store assigns it there later.
    ExecFontDialog(*dlgFontTitle, titleFont);
}

// Reads the box as a whole number and otherwise falls back to the old value without its fraction.
// "12" gives 12, while an empty box with an old value of 7.8 gives 7. An old 7.5 left untouched
// also becomes 7, because its text is not an integer.
double WholeMmOrTruncated(const QLineEdit *box, double old)
{
    bool whole = false;
    const int value = box->text().trimmed().toInt(&whole);
    return whole ? double(value) : std::trunc(old);
}

// Keeps the caller's pointer, so the record must still exist when OK is clicked. A null title is
// accepted: nothing is loaded, and OK just closes the dialog.
TfmPrjtitleSet::TfmPrjtitleSet(QWidget *owner, TPrjTitle *title)
    : QDialog(owner)
    , m_title(title)
{
    InitDialogForm(*this, QStringLiteral("fmPrjtitleSet"), QStringLiteral("标题设置"));
    setWindowFlags(DialogFormFlags);
    auto *page = new QWidget;
    page->setLayout(Title.Build(*this, page, QStringLiteral("标题名称")));
    const TOkCancelButtons buttons = LayOutWithOkCancel(this, page, "btnOk", "btnCancel");
    btnOk = buttons.ok;
    btnCancel = buttons.cancel;
    connect(btnOk, &QPushButton::clicked, this, &TfmPrjtitleSet::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfmPrjtitleSet::btnCancelClick);
    ResizeToContents(*this, QSize(324, 264));
    // Comes last because Load writes into controls that Build has to create first.
    FormCreate();
}

void TfmPrjtitleSet::FormCreate()
{
    if (m_title)
        Title.Load(*m_title);
}

void TfmPrjtitleSet::btnOkClick()
{
    // The record is written before accept, so whoever reacts to the dialog's acceptance already
    // finds the new values.
    if (m_title)
        Title.Store(*m_title);
    accept();
}

void TfmPrjtitleSet::btnCancelClick()
{
    reject();
}
