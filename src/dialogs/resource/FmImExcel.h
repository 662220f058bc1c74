#pragma once

#include "model/GanttShowData.h"
#include "platform/StringGrid.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class TPertHeader;
class TStringGridView;
class Tpertgra;
class Tworkdata;
namespace tables {
class DataSet;
}

// The spreadsheet dialog "EXCEL操作"; the caller shows one of its two pages.
// "导入EXCEL" maps the columns of a workbook's sheet onto work columns and adds one
// work per sheet row, each on a new row below the rows in use; the dialog stays open
// and tells the caller through Imported() that the document changed.
// "导出到EXCEL" asks for the step of the exported day scale; "确定" closes the dialog.
class TfmImExcel : public QDialog
{
public:
    // Without a document the import page lists no work columns and imports nothing.
    explicit TfmImExcel(QWidget *owner);
    // The document and its facade stay the caller's and must outlive the dialog.
    TfmImExcel(QWidget *owner, Tpertgra *document, TPertHeader *facade);
    ~TfmImExcel() override;

    // Hides every other page and makes this one current.
    void ShowOnly(QWidget *page);
    QTabWidget *Pages() const { return pgcExcel; }
    QWidget *ImportPage() const { return tabImExcel; }
    QWidget *ExportPage() const { return tabSaveToExcel; }
    QLineEdit *ScaleStepEdit() const { return edtScaleStep; }

    // Set once an import added works; the caller recalculates and refreshes then.
    bool Imported() const { return m_imported; }
    const TStringGrid &Grid() const { return m_grid; }
    // The work columns cbbGanttCol offers, in its order.
    const std::vector<TGanttShowData> &OfferedColumns() const { return m_columns; }

    void btnOpenExcelClick();
    void cbbExceltblChange();
    // Places the work-column box over the row's "数据列" cell.
    void gridImExcelSelectCell(int col, int row);
    void gridImExcelTopLeftChanged();
    // Maps the current row onto the box's chosen column, or unmaps it.
    void cbbGanttColChange();
    void btnImportClick();
    void btnExitClick();
    // Refused while an import runs.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    static constexpr int IdCol = 3;
    static constexpr int TypeCol = 4;

    void BuildImportPage();
    void BuildExportPage();
    void FormCreate();
    void ResetGrid();
    void SetGridRowCount(int count);
    void LoadSheetColumns(const QString &path, const QString &sheet);
    TGanttColIden RowIdentity(int row) const;
    // The list item the box shows: its current item when the text is that item's,
    // else the item with exactly that text; -1 for none.
    int ChosenItem() const;
    bool HasMappedRow() const;
    void FillRecord(const tables::DataSet &sheet, Tworkdata &record) const;
    void ImportRows(tables::DataSet &sheet);

    Tpertgra *m_document = nullptr;
    TPertHeader *m_facade = nullptr;
    bool m_imported = false;
    bool m_importing = false;
    TStringGrid m_grid;
    std::vector<TGanttShowData> m_columns;

    QTabWidget *pgcExcel = nullptr;
    QWidget *tabImExcel = nullptr;
    QLineEdit *edtExcelInput = nullptr;
    QPushButton *btnOpenExcel = nullptr;
    QComboBox *cbbExceltbl = nullptr;
    TStringGridView *gridImExcel = nullptr;
    QComboBox *cbbGanttCol = nullptr;
    QPushButton *btnImport = nullptr;
    QPushButton *btnExit = nullptr;

    QWidget *tabSaveToExcel = nullptr;
    QLineEdit *edtScaleStep = nullptr;
    QPushButton *btnExitSaveExcel = nullptr;
};
