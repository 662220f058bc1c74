#pragma once

#include "gantt/ListGanttEdgeRow.h"
#include "platform/StringGrid.h"

#include <QDialog>

#include <optional>
#include <vector>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QToolButton;
class QWidget;
class TLcDateTimeEdit;
class TGanttShowData;
class TPertHeader;
class TPrjCalendar;
class TStringGridView;
class TUpDown;
class Tedge;
class Tpertgra;

// The modal dialog "产量与工期计算": plans a work with a sub-plan from its output.
// Each sub-work's quantity follows the output by its formula and its duration its
// quantity by its productivity; the sub-plan's span is the work's total duration.
// Every button changes the document at once and marks it modified; there is no OK.
class TfmDurCal : public QDialog
{
public:
    // `work` and `facade` stay the caller's; without a work the dialog shows nothing.
    TfmDurCal(QWidget *owner, Tedge *work, TPertHeader *facade);
    ~TfmDurCal() override;

    void FormCreate();
    void GridWorktblSelectCell(int col, int row);
    void btnPrevworkClick();
    void btnNextworkClick();
    // Store into the current row's work, then compute the durations.
    void btnSaveCapacityClick();
    void btnSavegclcalClick();
    // The work's output to every sub-work's quantity and duration.
    void btngclTodurClick();
    // The planned work starts at the start picker's date and time.
    void btnSavedtpClick();
    void edtCapacityCountExit();
    void edtgclChengshuExit();
    void edtgclJiashuExit();
    void dtpCapacityTimeChange();
    void dtpStartChange();
    void dtpEndChange();
    void btnCancelClick();

    // The dialog's own rows of the sub-plan's works; grid row i + 1 shows row i.
    const TListGanttEdgeRow &Rows() const { return m_rows; }
    const TStringGrid &Grid() const { return m_grid; }

private:
    void BuildControls();
    QWidget *BuildTopStrip();
    QWidget *BuildWorkPages();
    const TPrjCalendar &Calendar() const;
    void FillGrid();
    void WriteGridRows(const std::vector<TGanttShowData> &columns);
    void SelectRow(int row);
    void PlaceArrow(int row);
    // The work of grid row `row`; none for the header or beyond the rows.
    Tedge *RowWork(int row) const;
    void ShowWork(const Tedge *work);
    void ShowTotalDuration();
    std::optional<double> TotalDuration() const;
    void SyncDatePickers(bool finishFollowsStart);
    void MarkModified();

    Tedge *m_work = nullptr;
    TPertHeader *m_facade = nullptr;
    TListGanttEdgeRow m_rows;
    TStringGrid m_grid;
    bool m_syncingDates = false;

    QWidget *pnlTop = nullptr;
    QLineEdit *edtCurWorkname = nullptr;
    QLineEdit *edtZcanliang = nullptr;
    QToolButton *btngclTodur = nullptr;
    QGroupBox *grpWorkdur = nullptr;
    QLineEdit *edtWorkdur = nullptr;
    TLcDateTimeEdit *dtpDurTime = nullptr;
    TLcDateTimeEdit *dtpStart = nullptr;
    TLcDateTimeEdit *dtpEnd = nullptr;
    QToolButton *btnSavedtp = nullptr;
    QSplitter *splDur = nullptr;
    QWidget *pnlLeft = nullptr;
    TStringGridView *GridWorktbl = nullptr;
    QWidget *pnlGridright = nullptr;
    QToolButton *btnArrow = nullptr;
    QLineEdit *edtWorkname = nullptr;
    QToolButton *btnPrevwork = nullptr;
    QToolButton *btnNextwork = nullptr;
    QTabWidget *pgcWorkdata = nullptr;
    QWidget *ts1 = nullptr;
    QWidget *ts2 = nullptr;
    QLineEdit *edtCapacityCount = nullptr;
    QGroupBox *grpCapacityTime = nullptr;
    QLineEdit *edtCapacityTimeday = nullptr;
    TUpDown *ud3 = nullptr;
    TLcDateTimeEdit *dtpCapacityTime = nullptr;
    QToolButton *btnSaveCapacity = nullptr;
    QLineEdit *edtgclChengshu = nullptr;
    QLineEdit *edtgclJiashu = nullptr;
    QToolButton *btnSavegclcal = nullptr;
    QPushButton *btnCancel = nullptr;
};
