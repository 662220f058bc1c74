#pragma once

#include "gantt/ExcelImport.h"
#include "model/GanttShowData.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class Tpertgra;

// "关联Excel": edits the spreadsheet link of the document's Gantt chart and imports
// once. The caller reads and sets the timer fields `edtIntver` and `chkAutoInput`.
class TfmExceRelated : public QDialog
{
public:
    TfmExceRelated(QWidget *owner, Tpertgra &document);
    ~TfmExceRelated() override;

    QLineEdit *IntervalEdit() const { return edtIntver; }
    QCheckBox *AutoImportBox() const { return chkAutoInput; }

    // Stores the settings, imports, and closes with OK.
    void btnOKClick();
    // Stores the settings and imports; "导入完成！" only when the import ran.
    void btnInputClick();

private:
    void BuildControls();
    void FormCreate();
    void btnFilePathClick();
    // Writes the edited link into the chart unless a sheet column is empty or both
    // combos name the same column; a stored link marks the document modified.
    void StoreSettings();
    // With the link as it stands; an import that ran marks the document modified.
    bool RunImport();

    Tpertgra &m_document;
    TExcelImport m_link;
    std::vector<TGanttShowData> m_keyColumns;
    std::vector<TGanttShowData> m_targetColumns;

    QLineEdit *edtFile = nullptr;
    QPushButton *btnFilePath = nullptr;
    QLineEdit *edtSheetname = nullptr;
    QGroupBox *grpImport = nullptr;
    QComboBox *cbbRelateworkinf = nullptr;
    QLineEdit *edtExcelRelatedCol = nullptr;
    QComboBox *cbbInWorkInf = nullptr;
    QLineEdit *edtInputExcelcol = nullptr;
    QPushButton *btnInput = nullptr;
    QGroupBox *grpInputMode = nullptr;
    QCheckBox *chkAutoInput = nullptr;
    QLineEdit *edtIntver = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
};
