#pragma once

#include "dialogs/work/WordbookAutoSch.h"
#include "gantt/ListGanttEdgeRow.h"
#include "network/Pertgra.h"
#include "platform/StringGrid.h"

#include <QDialog>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;
class TLcDateTimeEdit;
class TStringGridView;

// The modal dialog "创建计划": adds an order to the project as one new work at the end
// of the Gantt rows, with its name, start, delivery date, output and unit. Working
// steps imported from a project file or the clipboard wait in the dialog's own scratch
// document and become the order's sub-plan on OK, their quantities following the
// order's output and their durations their productivity.
class TfmNewOrder : public QDialog
{
public:
    // Without a document OK adds nothing.
    explicit TfmNewOrder(QWidget *owner);
    // The document and the clipboard document (none when empty) stay the caller's.
    TfmNewOrder(QWidget *owner, Tpertgra *document, const Tpertgra *clipboard = nullptr);
    ~TfmNewOrder() override;

    void FormCreate();
    // "导入工序": a project file or the clipboard replaces the scratch document.
    void btnImportClick();
    // Adds the order; a quantity that is no number is reported and the dialog stays.
    void btnOkClick();
    void btnCancelClick();

    const Tpertgra &Scratch() const { return m_scratch; }
    const TStringGrid &Grid() const { return m_grid; }
    TWordbookAutoSch *NameBox() const { return m_nameBox.Box(); }

private:
    void BuildControls();
    const TPrjCalendar &Calendar() const;
    void FillGrid();
    Tworkdata BuildOrderRecord() const;
    void AddOrder(const Tworkdata &record);
    // The scratch document's works become the new, empty sub-plan of the order.
    void InsertSteps(Tedge &order);

    Tpertgra *m_document = nullptr;
    const Tpertgra *m_clipboard = nullptr;
    Tpertgra m_scratch;
    TCrtWordbookAutoSch m_nameBox;
    TListGanttEdgeRow m_rows;
    TStringGrid m_grid;

    QTabWidget *pgcCreateOrder = nullptr;
    QWidget *tabNewOrder = nullptr;
    QLabel *lblWorkname = nullptr;
    QHBoxLayout *m_nameRow = nullptr;
    TLcDateTimeEdit *dtpWorkSdt = nullptr;
    TLcDateTimeEdit *dtpDelivery = nullptr;
    QLineEdit *gcledit = nullptr;
    QComboBox *gcldwcob = nullptr;
    QToolButton *btnImport = nullptr;
    TStringGridView *gridImportWork = nullptr;
    QToolButton *btnOk = nullptr;
    QToolButton *btnCancel = nullptr;
};
