#pragma once

#include "platform/StringGrid.h"

#include <QDialog>

#include <optional>
#include <vector>

class QPlainTextEdit;
class QPushButton;
class TGanttShowData;
class TStringGridView;
class Tpertgra;

// The modal dialog "自定义工作信息": the custom information columns of the
// document's Gantt chart, added, retitled in place and deleted with their values in
// every work. Every change goes to the document at once; there is no Cancel.
class TfmCusworkinf : public QDialog
{
public:
    // The document is not owned and must outlive the dialog.
    TfmCusworkinf(QWidget *owner, Tpertgra *document);
    ~TfmCusworkinf() override;

    void FillGrid();
    void butAddClick();
    void butDelClick();
    void butOkClick();
    // The user made the cell current: a title cell opens the in-place editor.
    void sgWorkinfSelectCell(int col, int row);
    void edtNameChange();
    void edtNameExit();

    const TStringGrid &Grid() const { return m_grid; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildControls();
    // The field number of a data row; none when its number cell is empty.
    std::optional<int> RowNumber(int row) const;
    // The memo's lines as the title's text lines: a final empty line is no line.
    std::vector<QString> EditorLines() const;
    void PlaceEditor();
    void ReplaceColumns(const std::vector<TGanttShowData> &columns);

    Tpertgra *m_document;
    TStringGrid m_grid;

    TStringGridView *sgWorkinf = nullptr;
    QPlainTextEdit *edtName = nullptr;
    QPushButton *butAdd = nullptr;
    QPushButton *butDel = nullptr;
    QPushButton *butOk = nullptr;
};
