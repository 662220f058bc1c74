#pragma once

#include "dialogs/resource/ResourceLinesInput.h"
#include "dialogs/resource/WorkReseditfmCtr.h"
#include "platform/StringGrid.h"

#include <QDialog>

#include <memory>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QSplitter;
class QToolButton;
class QWidget;
class TPertHeader;
class TStringGridView;

// "分配资源": assigns resources to the works of a project one work at a time. The
// left side lists the works as the Gantt table's rows, the right side edits the
// resource lines of the current work (or segment). Every accepted change goes into
// the work at once and marks the document modified; nothing is undone on close.
class TWorkReseditfm : public QDialog
{
public:
    TWorkReseditfm(QWidget *owner, TPertHeader *facade);
    ~TWorkReseditfm() override;

    void FormCreate();
    void GridWorktblSelectCell(int col, int row);
    void GridWorktblDrawCell(TLcCanvas &canvas, int col, int row, const TIntRect &rect) const;
    void gridWorkResDrawCell(TLcCanvas &canvas, int col, int row, const TIntRect &rect) const;
    void btnPrevworkClick();
    void btnNextworkClick();
    void btnFirstSectClick();
    void btnNextSectClick();
    void btnAddClick();
    void btnEditClick();
    void btnSaveClick();
    void btnCancelResEditClick();
    void btnDelClick();
    void btnSelresClick();
    void btnCloseClick();

    void SetupResourceInput();
    void ResetInput();
    // The Gantt row's work, or its n-th segment (the last when the chain is shorter).
    void SelectWorkSegment(int rowIndex, int segment);
    void ShowWorkResources();
    void NameBoxExit();

    // True once a save, a deletion or a new library entry changed the document.
    bool ChangedDocument() const { return m_changed; }
    const TWorkReseditfmCtr &Controller() const { return m_controller; }

private:
    friend class TWorkReseditfmCtr;

    void BuildControls();
    // The work of the list's row becomes current, from its first segment.
    void SelectRow(int row);
    void MoveArrowTo(int row);
    void MoveToRow(int row);
    void NoteChange();

    TWorkReseditfmCtr m_controller;
    int m_segment = 1;
    int m_shownRow = -1;
    bool m_changed = false;

    TStringGrid m_workGrid;
    TStringGrid m_resGrid;
    QSplitter *spl1 = nullptr;
    QWidget *pnlLeft = nullptr;
    TStringGridView *GridWorktbl = nullptr;
    QWidget *pnlArrow = nullptr;
    QToolButton *btnArrow = nullptr;
    QGroupBox *grpResedit = nullptr;
    QWidget *pnlWorkname = nullptr;
    QLineEdit *edtWorkname = nullptr;
    QPushButton *btnPrevwork = nullptr;
    QPushButton *btnNextwork = nullptr;
    QPushButton *btnFirstSect = nullptr;
    QPushButton *btnNextSect = nullptr;
    TStringGridView *gridWorkRes = nullptr;
    QWidget *pnlResEdit = nullptr;
    TResourceInputControls m_input;
    QPushButton *btnClose = nullptr;
    std::unique_ptr<TResourceLinesInput> m_lines;
};
