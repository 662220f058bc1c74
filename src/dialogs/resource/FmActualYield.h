#pragma once

#include "model/GclCal.h"
#include "platform/LcCanvas.h"
#include "platform/StringGrid.h"

#include <QDialog>

#include <optional>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QToolButton;
class TLcDateTimeEdit;
class TPertHeader;
class TStringGridView;
class TWorkRowsPanel;
class Tworkdata;

// The modal dialog "实际完成量": the quantity each work, or each segment of a
// segmented work, completed on each date. Every save or deletion goes into the work
// at once and marks the project modified; "退出" and the close box answer Cancel.
// The input is browsing, adding or editing, as the enabled buttons show.
class TfmActualYield : public QDialog
{
public:
    // The facade is not owned and must outlive the dialog; without one nothing is listed.
    explicit TfmActualYield(QWidget *owner, TPertHeader *facade = nullptr);
    ~TfmActualYield() override;

    void FormCreate();
    void InitView();
    // The works in Gantt row order, those of expanded works included.
    void FillWorkGrid();
    // The record of the current row's work, or of its current segment; none without a work.
    Tworkdata *GetCurrentWorkData();
    void ShowCurrentWork();
    void FillEntryGrid(const Tworkdata &record);
    void ResetEntryInput();
    void SaveNewEntry();
    void SaveEditedEntry();

    void GridWorktblSelectCell(int col, int row);
    void GridWorktblDblClick();
    void btnExpandClick();
    void btnNoExpandClick();
    void btnPrevworkClick();
    void btnNextworkClick();
    void btnFirstSectClick();
    void btnNextSectClick();
    void btnAddClick();
    void btnEditClick();
    void btnSaveClick();
    void btnCancelYieldClick();
    void btnDelClick();
    void btnExitClick();
    void gridBrowseDrawCell(TLcCanvas &canvas, int col, int row, const TIntRect &rect) const;

    const TStringGrid &EntryGrid() const { return m_entries; }
    // The entry grid's current row, as the user would select it.
    void SelectEntryRow(int row);
    TWorkRowsPanel &WorkRows() const { return *m_workRows; }
    int CurrentSegment() const { return m_currentSegment; }

private:
    void BuildControls();
    TWorkRowsPanel *BuildWorkSide();
    QWidget *BuildEntrySide();
    QWidget *BuildInput(QWidget *parent);
    void SetUpEntryGrid();
    // Editing (true) or adding; the group turns money green and takes the focus.
    void OpenInput(bool editing);
    // Saves the input's entry in place of the entry at `replaced` (none: -1); another
    // entry on the same date refuses it with the message.
    void SaveEntry(int replaced, const QString &duplicateMessage);
    // The index in the entry grid's current "SeqId" cell; -1 when it is none.
    int CurrentEntryIndex() const;
    // The entries written back into the record, listed again and the project marked
    // modified; `saved` names the entry the input goes on with (none: -1).
    void StoreEntries(Tworkdata &record, const TgclCal::ProgressItems &items, std::optional<double> saved);

    TPertHeader *m_facade;
    int m_currentSegment = 1;
    TStringGrid m_entries;

    TWorkRowsPanel *m_workRows = nullptr;
    QSplitter *splDur = nullptr;
    QWidget *pnlWorkname = nullptr;
    QLineEdit *edtWorkname = nullptr;
    QToolButton *btnPrevwork = nullptr;
    QToolButton *btnNextwork = nullptr;
    QToolButton *btnFirstSect = nullptr;
    QToolButton *btnNextSect = nullptr;
    QTabWidget *pgcCenter = nullptr;
    QWidget *tabYield = nullptr;
    TStringGridView *gridBrowse = nullptr;
    QWidget *pnlEdit = nullptr;
    QGroupBox *grpInput = nullptr;
    TLcDateTimeEdit *dtpYield = nullptr;
    QLineEdit *edtCurYield = nullptr;
    QLineEdit *edtSeqid = nullptr;
    QWidget *pnlTools = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnEdit = nullptr;
    QPushButton *btnSave = nullptr;
    QPushButton *btnCancelYield = nullptr;
    QPushButton *btnDel = nullptr;
    QPushButton *btnExit = nullptr;
};
