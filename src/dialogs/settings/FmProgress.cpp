/*
 * Shows how far a long job has got and lets the user ask for it to end. The job and the window
 * share one thread, so the job has to call refresh between its steps, or the window neither paints
 * nor reacts. The button, the close box and Escape all lead to one flag, which the job reads back
 * through the progress interface. Nothing here lowers that flag, so a second job needs a new
 * window or a reset by its caller.
 */
#include "dialogs/settings/FmProgress.h"

#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/LcDialogForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TfmProgress::TfmProgress(QWidget *owner)
    : QDialog(owner,
          Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
              | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
{
    InitDialogForm(*this, QStringLiteral("fmProgress"), QStringLiteral("运行中......"));
    BuildControls();
    ResizeToContents(*this, QSize(368, 112));
    CentreOnScreen(*this);
}

TfmProgress::~TfmProgress() = default;

void TfmProgress::BuildControls()
{
    imgIcon = new QLabel(this);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    imgIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));

    lbHint = new QLabel(QStringLiteral("请稍后..."), this);
    lbHint->setObjectName(QStringLiteral("lbHint"));
    QFont bold = lbHint->font();
    bold.setBold(true);
    lbHint->setFont(bold);

    ProBar = new QProgressBar(this);
    ProBar->setObjectName(QStringLiteral("ProBar"));
    ProBar->setRange(0, 20);
    ProBar->setValue(0);
    ProBar->setTextVisible(false);

    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setMinimumSize(75, 25);
    connect(btnCancel, &QPushButton::clicked, this, &QWidget::close);

    // The icon beside the hint, the bar below them, the button at the right.
    auto *column = new QVBoxLayout(this);
    auto *hint = new QHBoxLayout;
    hint->addWidget(imgIcon);
    hint->addWidget(lbHint, 1);
    column->addLayout(hint);
    column->addWidget(ProBar);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnCancel);
    column->addLayout(buttons);
}

void TfmProgress::StepBy(int steps)
{
    // QProgressBar ignores a value outside its range: at 18 of 20, a step of 5 leaves the bar at
    // 18.
    ProBar->setValue(ProBar->value() + steps);
}

void TfmProgress::setMaximum(int maximum)
{
    ProBar->setMaximum(maximum);
}

void TfmProgress::setHint(const QString &text)
{
    lbHint->setText(text);
}

void TfmProgress::refresh()
{
    // Handles the pending events of the whole program, not just this window's, so other handlers
    // may run before this returns.
    QApplication::processEvents();
}

void TfmProgress::FormClose()
{
    Cancelled = true;
}

void TfmProgress::closeEvent(QCloseEvent *event)
{
    // The base handler calls reject() while the window is visible, so the flag may be set twice,
    // which does no harm.
    FormClose();
    QDialog::closeEvent(event);
}

void TfmProgress::reject()
{
    FormClose();
    QDialog::reject();
}
