#pragma once

#include "platform/LcCanvas.h"

#include <QDialog>

class QLineEdit;
class QSplitter;
class QToolButton;
class TPertHeader;
class TWorkRowsPanel;

// The modal dialog "排程设置": the project's works in Gantt row order, the sort
// dialog to change that order, and the scheduling by row order, which delays works
// from the last row up until no resource is used beyond its maximum. Changes go into
// the document at once; there is no OK or Cancel.
class TfmPrioritySet : public QDialog
{
public:
    // The facade is not owned and must outlive the dialog; without one nothing is listed.
    explicit TfmPrioritySet(QWidget *owner, TPertHeader *facade = nullptr);
    ~TfmPrioritySet() override;

    void FormCreate();
    void GridWorktblSelectCell(int col, int row);
    void GridWorktblDblClick();
    void btnExpandClick();
    void btnNoExpandClick();
    void btnPaixuClick();
    void btnSkdClick();
    void btnSaveClick();
    void btnPrevworkClick();
    void btnNextworkClick();

    TWorkRowsPanel &WorkRows() const { return *m_workRows; }

private:
    void BuildControls();
    QWidget *BuildCentre();

    TPertHeader *m_facade;

    TWorkRowsPanel *m_workRows = nullptr;
    QSplitter *splDur = nullptr;
    QWidget *pnlCenter = nullptr;
    QToolButton *btnPaixu = nullptr;
    QToolButton *btnSkd = nullptr;
    QWidget *pnlWorkname = nullptr;
    QLineEdit *edtWorkname = nullptr;
    QLineEdit *edtPriority = nullptr;
    QToolButton *btnSave = nullptr;
    QToolButton *btnPrevwork = nullptr;
    QToolButton *btnNextwork = nullptr;
};
