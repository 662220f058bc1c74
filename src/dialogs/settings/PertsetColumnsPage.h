#pragma once

#include "dialogs/settings/PertsetPage.h"
#include "model/GanttShowData.h"
#include "platform/StringGrid.h"

#include <vector>

class QChar;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class TLcCanvas;
class TRecSource;
class TStringGridView;
struct TIntRect;

// The page "横道图列设置": which columns the Gantt table shows, in which order and how.
class TPertsetColumnsPage : public TPertsetPage
{
public:
    // Grid columns of the shown-columns grid.
    enum ShownCol { IndexCol = 0, TitleCol, AlignCol, WidthCol, KindCol, MergeCol, FixedCol, KindTitleCol, ShownColCount };
    // Grid columns of the hidden-columns grid; the work information rows use the first three.
    enum HiddenCol { HiddenIndexCol = 0, HiddenTitleCol, HiddenKindCol, UnitCol, CategoryCol, HiddenColCount };
    // Items of the category box.
    enum Category { WorkInfo = 0, Usage, DailyUsage };

    // The resource rows come from `document`'s library, which learns every resource
    // the works use; none for a dialog without one.
    explicit TPertsetColumnsPage(Tpertgra *document);

    void Load(Tpertgra &document) override;
    void Store(Tpertgra &document) override;

    // The alignment, width, merge and fixed cells of the shown columns into the working list.
    void ReadShownColumnsGrid();
    void cbbSeldatacolChange();
    void sgGanttShowcolDrawCell(TLcCanvas &canvas, int col, int row, const TIntRect &rect);
    void sgGanttNotshowdataDrawCell(TLcCanvas &canvas, int col, int row, const TIntRect &rect);
    void sgGanttShowcolGetEditText(int col, int row);
    void mmoGanttShowNameExit();

    // The Gantt table's columns as the page edits them.
    std::vector<TGanttShowData> ColumnList;
    TStringGrid sgGanttShowcol;
    TStringGrid sgGanttNotshowdata;
    TStringGridView *sgGanttShowcolView = nullptr;
    TStringGridView *sgGanttNotshowdataView = nullptr;
    QComboBox *cbbSeldatacol = nullptr;
    QPlainTextEdit *mmoGanttShowName = nullptr;
    QComboBox *cbbsgGanttShowcol = nullptr;
    QPushButton *AddGanttShowdatabut = nullptr;
    QPushButton *DelGanttshowdatabut = nullptr;
    QPushButton *GanttdataMoveupbut = nullptr;
    QPushButton *GanttdataMovedownbut = nullptr;
    // A key typed into a width cell that just became current replaces its text.
    bool widthCellFresh = true;

protected:
    // Keys typed into the shown-columns grid, and the title editor losing the focus.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildLayout();
    void FillShownColumnsGrid(const std::vector<TGanttShowData> &list);
    // Category 0 work information, 1 resource usage, 2 daily resource usage.
    void FillHiddenColumnsList(const std::vector<TGanttShowData> &list, int category);
    void FillWorkInfoColumnsList(const std::vector<TGanttShowData> &list);
    void FillResourceColumnsList(const std::vector<TRecSource> &resources, int usageKind);
    void RefillColumnGrids();
    void ShowColumnTitleEditor(TStringGridView &grid, int col, int row);
    void PlaceColumnTitleEditor(int col, int row);
    void ShowColumnChoiceBox(TStringGridView &grid, QComboBox &box, int col, int row);
    void AddGanttShowdatabutClick();
    void DelGanttshowdatabutClick();
    void GanttdataMoveupbutClick();
    void GanttdataMovedownbutClick();
    void MoveShownColumn(int step);
    void sgGanttShowcolSelectCell(int col, int row);
    // A key typed into the current cell; true when it was taken (width cells only).
    bool sgGanttShowcolKeyPress(QChar key);
    void cbbsgGanttShowcolChange();
    void sgGanttShowcolTopLeftChanged();

    Tpertgra *m_document;
};
