#pragma once

#include "dialogs/resource/ResPlanPeriods.h"
#include "model/RecSource.h"
#include "platform/WorkbookWriter.h"

#include <QDialog>

#include <utility>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QPrinter;
class QPushButton;
class QShowEvent;
class QTableWidget;
class TLcDateTimeEdit;
class Tpertgra;

// The dialog "资源用量": a table of how much of each resource the works use per day,
// month, year or in one given stretch of time, with the use over the whole project
// and over the range. It changes nothing in the document.
class Tresyongliangfm : public QDialog
{
public:
    explicit Tresyongliangfm(Tpertgra *document);
    ~Tresyongliangfm() override;

    void LoadForm();
    // Rebuilds the table over start..end (working-day dates); a start after the end
    // is refused with a message and the table stays.
    void BuildTable(TResPlanMode mode, double start, double end);

    void btnMadeClick();
    void rgpTjfwClick();
    void btnSaveExcelClick();
    void btnPrintClick();
    // Draws the table without its fixed row and column, one page wide, over as many
    // pages as its rows need, the header rows at the top of each.
    void PrintTable(QPrinter &printer) const;
    // The data rows of each printed page, [first, end), for pages `pageHeight` high
    // in the table's pixels.
    std::vector<std::pair<int, int>> PrintPageRows(double pageHeight) const;

    // The table without its fixed row and column, as a sheet: texts, merges over
    // rows and columns, and the column widths.
    workbook::Sheet TableSheet() const;

    QTableWidget &Grid() const { return *grid; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void CreateGrid();
    void BuildControls();
    void PrepareGrid();
    void BuildHeader(double start, double end, TResPlanMode mode);
    int AddLeadingColumns();
    void AddPeriodColumns(int firstColumn, TResPlanMode mode, const TResPlanColumns &columns);
    void FillRows(int firstRow, double start, double end);
    void SetCell(int row, int column, const QString &text);
    void MergeCells(int firstRow, int firstColumn, int lastRow, int lastColumn);
    TResPlanMode Mode() const;

    Tpertgra *m_document = nullptr;
    std::vector<TRecSource> m_resources;
    // The working-day periods of the columns after the leading ones, in column order.
    std::vector<TResPlanPeriod> m_periods;
    bool m_showTotal = true;
    bool m_showSum = false;

    QButtonGroup *rgpTjfw = nullptr;
    TLcDateTimeEdit *dtpickStart = nullptr;
    TLcDateTimeEdit *dtpickEnd = nullptr;
    QButtonGroup *rgpTjmode = nullptr;
    QCheckBox *chkShowzl = nullptr;
    QCheckBox *chkShowhj = nullptr;
    QPushButton *btnMade = nullptr;
    QPushButton *btnPrint = nullptr;
    QPushButton *btnSaveExcel = nullptr;
    QPushButton *btnExit = nullptr;
    QTableWidget *grid = nullptr;
};
