#pragma once

#include "dialogs/resource/CrtResbookAutoSch.h"
#include "platform/LcCanvas.h"
#include "platform/StringGrid.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TPertHeader;
class TPertReslist;
class TRecSource;
class TStringGridView;
class TWordbookAutoSch;
class Tpertgra;

// The modal editor "资源库" of the project's resource library: entries are added,
// edited, deleted and reordered, each change going into the document at once (no
// Cancel undoes it), marking it modified and feeding the material dictionary. The
// input is browsing, adding or editing, as the enabled buttons show.
class TfmResLibEdit : public QDialog
{
public:
    enum class TInputMode { Browsing, Adding, Editing };

    // The facade is not owned and must outlive the dialog.
    TfmResLibEdit(QWidget *owner, TPertHeader *header);
    ~TfmResLibEdit() override;

    void FormCreate();
    void LoadLibrary();
    // Five columns, row i showing entry i - 1 and its row number in the hidden "SeqId".
    void FillGrid();
    void ResetInput();

    void btnAddClick();
    void btnEditClick();
    void btnSaveClick();
    void btnCancelClick();
    void btnDelClick();
    void btnMoveUpClick();
    void btn1Click();
    void btnCloseClick();
    void gridPertResDrawCell(TLcCanvas &canvas, int col, int row, const TIntRect &rect) const;

    TInputMode InputMode() const;
    const TStringGrid &Grid() const { return m_grid; }
    // The grid's current row, as the user would select it.
    void SelectRow(int row);
    TWordbookAutoSch *NameBox() const { return m_nameBox.Box(); }

private:
    void BuildControls();
    void SetInputMode(TInputMode mode);
    // Adds the works' resources the library lacks, refills the table and clears the input.
    void ReloadLibrary();
    const TPertReslist &Library() const;
    // The definition the input describes.
    TRecSource InputResource() const;
    void SaveNew(const TRecSource &resource, double maxAvailable);
    void SaveEdited(const TRecSource &resource, double maxAvailable);
    // The library's entry of the current row one place up or down; its row stays current.
    void MoveCurrentEntry(bool (TPertReslist::*move)(int), int step);
    void Changed();
    static void AddToDictionary(const TRecSource &resource);

    Tpertgra *m_document;
    TStringGrid m_grid;
    TCrtResbookAutoSch m_nameBox;

    TStringGridView *gridPertRes = nullptr;
    QWidget *pnlEdit = nullptr;
    QGroupBox *grpInput = nullptr;
    QLabel *lblResName = nullptr;
    QComboBox *cbbResLeibie = nullptr;
    QComboBox *cbbResUnit = nullptr;
    QLineEdit *edtReslimit = nullptr;
    QLineEdit *edtSeqid = nullptr;
    QWidget *pnlTools = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnEdit = nullptr;
    QPushButton *btnSave = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnDel = nullptr;
    QPushButton *btnClose = nullptr;
    QWidget *pnlRight = nullptr;
    QPushButton *btnMoveUp = nullptr;
    QPushButton *btn1 = nullptr;
};
