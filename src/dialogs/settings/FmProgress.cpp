#include "dialogs/settings/FmProgress.h"

#include "foundation/widgets/LcDialogForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>

TfmProgress::TfmProgress(QWidget *owner)
    : QDialog(owner,
          Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
              | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
{
    InitDialogForm(*this, QStringLiteral("fmProgress"), QStringLiteral("运行中......"));
    BuildControls();
    setFixedSize(368, 112);
    CentreOnScreen(*this);
}

TfmProgress::~TfmProgress() = default;

void TfmProgress::BuildControls()
{
    imgIcon = new QLabel(this);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    imgIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    imgIcon->setGeometry(12, 10, 32, 32);

    lbHint = new QLabel(QStringLiteral("请稍后..."), this);
    lbHint->setObjectName(QStringLiteral("lbHint"));
    QFont bold = lbHint->font();
    bold.setBold(true);
    lbHint->setFont(bold);
    lbHint->setGeometry(56, 18, 300, 18);

    ProBar = new QProgressBar(this);
    ProBar->setObjectName(QStringLiteral("ProBar"));
    ProBar->setRange(0, 20);
    ProBar->setValue(0);
    ProBar->setTextVisible(false);
    ProBar->setGeometry(12, 48, 344, 18);

    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(281, 78, 75, 25);
    connect(btnCancel, &QPushButton::clicked, this, &QWidget::close);
}

void TfmProgress::StepBy(int steps)
{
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
    QApplication::processEvents();
}

void TfmProgress::FormClose()
{
    Cancelled = true;
}

void TfmProgress::closeEvent(QCloseEvent *event)
{
    FormClose();
    QDialog::closeEvent(event);
}

void TfmProgress::reject()
{
    FormClose();
    QDialog::reject();
}
