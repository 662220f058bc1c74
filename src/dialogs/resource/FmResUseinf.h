#pragma once

#include "model/ResListdt.h"
#include "platform/StringGrid.h"

#include <QDialog>

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TPertHeader;
class TStringGridView;

// The modal picker "资源使用情况": every named resource of the project's library
// with the time the works finish using it, earliest first, narrowed by a part of
// the name. The caller takes the name of the current row after OK; the dialog
// changes nothing in the document.
class TfmResUseinf : public QDialog
{
public:
    // The facade is not owned and must outlive the dialog.
    TfmResUseinf(QWidget *owner, TPertHeader *header);
    ~TfmResUseinf() override;

    void FormCreate();
    void FillHeader();
    // Table row firstRow + i takes row i; an empty list leaves the table as it is.
    void ShowRows(const std::vector<TLastUseRow> &rows, int firstRow);
    // Copies of the full list's rows whose name holds the text, exactly.
    std::vector<TLastUseRow> FilterRows(const QString &text) const;
    void FreeRows();

    // The button and every change of the search text.
    void btnResSortClick();
    void btnOkClick();
    void btnCancelClick();

    // Column 1 of the current row: what the caller takes after OK.
    QString SelectedName() const;
    const TStringGrid &Grid() const { return m_grid; }
    const std::vector<TLastUseRow> &Rows() const { return m_rows; }

    void done(int result) override;

private:
    void BuildControls();

    TPertHeader *m_header;
    std::vector<TLastUseRow> m_rows;
    TStringGrid m_grid;

    QTabWidget *pgcMain = nullptr;
    QWidget *tabResEnd = nullptr;
    QLabel *lbl1 = nullptr;
    QLineEdit *edtResFind = nullptr;
    QPushButton *btnResSort = nullptr;
    TStringGridView *gridRes = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
};
