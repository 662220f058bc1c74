#include "dialogs/resource/FmImExcel.h"

#include "foundation/widgets/LcDialogForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>

TfmImExcel::TfmImExcel(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    InitDialogForm(*this, QStringLiteral("fmImExcel"), QStringLiteral("EXCEL操作"));
    setFixedSize(360, 160);
    pgcExcel = new QTabWidget(this);
    pgcExcel->setObjectName(QStringLiteral("pgcExcel"));
    pgcExcel->setGeometry(6, 6, 348, 148);
    BuildExportPage();
    CentreOnScreen(*this);
}

TfmImExcel::~TfmImExcel() = default;

void TfmImExcel::BuildExportPage()
{
    tabSaveToExcel = new QWidget;
    tabSaveToExcel->setObjectName(QStringLiteral("tabSaveToExcel"));
    pgcExcel->addTab(tabSaveToExcel, QStringLiteral("导出到EXCEL"));

    auto *label = new QLabel(QStringLiteral("导出标尺步长："), tabSaveToExcel);
    label->setGeometry(24, 28, 96, 20);
    edtScaleStep = new QLineEdit(QStringLiteral("1"), tabSaveToExcel);
    edtScaleStep->setObjectName(QStringLiteral("edtScaleStep"));
    edtScaleStep->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtScaleStep));
    edtScaleStep->setGeometry(122, 26, 80, 22);
    auto *unit = new QLabel(QStringLiteral("天/格"), tabSaveToExcel);
    unit->setGeometry(208, 28, 48, 20);

    btnExitSaveExcel = new QPushButton(QStringLiteral("确定"), tabSaveToExcel);
    btnExitSaveExcel->setObjectName(QStringLiteral("btnExitSaveExcel"));
    btnExitSaveExcel->setGeometry(250, 76, 75, 25);
    connect(btnExitSaveExcel, &QPushButton::clicked, this, &QDialog::accept);
}
