#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

// The spreadsheet dialog "EXCEL操作". Its page "导出到EXCEL" asks for the step of
// the exported day scale; "确定" closes the dialog.
class TfmImExcel : public QDialog
{
public:
    explicit TfmImExcel(QWidget *owner);
    ~TfmImExcel() override;

    QTabWidget *Pages() const { return pgcExcel; }
    QWidget *ExportPage() const { return tabSaveToExcel; }
    QLineEdit *ScaleStepEdit() const { return edtScaleStep; }

private:
    void BuildExportPage();

    QTabWidget *pgcExcel = nullptr;
    QWidget *tabSaveToExcel = nullptr;
    QLineEdit *edtScaleStep = nullptr;
    QPushButton *btnExitSaveExcel = nullptr;
};
