#pragma once

#include "platform/StringGrid.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QPushButton;
class QTabWidget;
class TPertHeader;
class TStringGridView;

// "排序与筛选": new order numbers for the works by start, custom information, group
// or network logic, and the work kinds the Gantt chart shows.
class Tpaixufm : public QDialog
{
public:
    enum SortMode { Default = 0, ByStart = 1, ByCustomInfo = 2, ByGroup = 3, ByLogic = 4 };

    // The facade is not owned and must outlive the dialog.
    explicit Tpaixufm(TPertHeader *header);
    ~Tpaixufm() override;

    void FormShow();
    // Row and column of the kind grid.
    void gridWorkTypeSelectCell(int col, int row);
    void cbbWorkTypeChange();
    void gridWorkTypeTopLeftChanged();
    void paixumodeClick(int item);
    void okbutClick();

    TStringGrid &KindGrid() { return m_kinds; }
    QComboBox *KindBox() const { return cbbWorkType; }

private:
    void BuildControls();
    // The grouping dialog for sorting by custom information (true) or by group.
    void OpenGrouping(bool byCustomInfo);
    void Renumber(int mode);

    TPertHeader *m_header;
    TStringGrid m_kinds;

    QTabWidget *pagePaixu = nullptr;
    QButtonGroup *paixumode = nullptr;
    TStringGridView *gridWorkType = nullptr;
    QComboBox *cbbWorkType = nullptr;
    QPushButton *okbut = nullptr;
    QPushButton *cancelbut = nullptr;
};
