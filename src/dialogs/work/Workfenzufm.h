#pragma once

#include "dialogs/work/WorkfenzufmCtr.h"
#include "platform/StringGrid.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class TStringGridView;
class Tedge;
class Tpertgra;

// "工作分组": the selected works go into a named group of a list whose order numbers
// the groups ("根据选择内容分组"), or the values of a custom information column are
// put in an order that becomes the works' group numbers ("按自定义信息").
class Tworkfenzufm : public QDialog
{
public:
    // The document is not owned and must outlive the dialog.
    Tworkfenzufm(QWidget *owner, Tpertgra *document);
    ~Tworkfenzufm() override;

    // What the openers set before showing it.
    QTabWidget *PageControl() const { return pageFenzun; }
    QWidget *SelectionPage() const { return tabSelFenzu; }
    QWidget *CustomInfoPage() const { return tabCusinfFenzu; }
    QCheckBox *ShowGroupNameBox() const { return chkShowgroupname; }
    // Hides the page; the other stays.
    void HidePage(QWidget *page);
    // The grouping tool's way: the selection page alone with the group names shown.
    void ShowSelectionPageOnly();

    void FormShow();
    void butOkClick();
    void butNewgroupClick();
    void btnEditgroupClick();
    void butDelClick();
    void butMoveupClick();
    void butMovedownClick();
    void btnSetfenzuClick();
    void cobCusworkinfChange();
    void btnSaveSortClick();
    void btnReadClick();
    // The in-place edit lost the focus.
    void edtGroupnameExit();

    TStringGrid &GroupGrid() { return m_groups; }
    TStringGrid &ValueGrid() { return m_values; }

private:
    void BuildControls();
    QWidget *BuildSelectionPage();
    QWidget *BuildCustomInfoPage();
    void FillGroupGrid();
    void SyncGroups();
    // The current row when it holds a group.
    int CurrentGroupRow() const;
    void OpenGroupEdit(int row, bool renaming);
    void ApplyGroupingBySelection();
    std::vector<Tedge *> WorksInGroupOrder() const;

    Tpertgra *m_document;
    TWorkfenzufmCtr m_controller;
    TStringGrid m_groups;
    TStringGrid m_values;
    int m_editRow = -1;
    bool m_editRenames = false;

    QTabWidget *pageFenzun = nullptr;
    QWidget *tabSelFenzu = nullptr;
    QWidget *tabCusinfFenzu = nullptr;
    QTreeWidget *workfenzulist = nullptr;
    QCheckBox *chkFenzupaixu = nullptr;
    QCheckBox *chkShowgroupname = nullptr;
    TStringGridView *sgWorkgroup = nullptr;
    QLineEdit *edtGroupname = nullptr;
    QPushButton *butNewgroup = nullptr;
    QPushButton *btnEditgroup = nullptr;
    QPushButton *butDel = nullptr;
    QPushButton *butMoveup = nullptr;
    QPushButton *butMovedown = nullptr;
    QPushButton *btnSetfenzu = nullptr;
    QLabel *lblCusinf = nullptr;
    QComboBox *cobCusworkinf = nullptr;
    TStringGridView *gridCusinf = nullptr;
    QToolButton *btnMoveup = nullptr;
    QToolButton *btnMovedown = nullptr;
    QToolButton *btnSaveSort = nullptr;
    QToolButton *btnRead = nullptr;
    QPushButton *butOk = nullptr;
    QPushButton *butCancel = nullptr;
};
