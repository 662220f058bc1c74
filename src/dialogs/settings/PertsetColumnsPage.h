#pragma once

#include "platform/StringGrid.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TStringGridView;

// The controls of the page "横道图列设置"; the form owns them.
struct TPertsetColumnsPage
{
    // Grid columns of the shown-columns grid.
    enum ShownCol { IndexCol = 0, TitleCol, AlignCol, WidthCol, KindCol, MergeCol, FixedCol, KindTitleCol, ShownColCount };
    // Grid columns of the hidden-columns grid; the work information rows use the first three.
    enum HiddenCol { HiddenIndexCol = 0, HiddenTitleCol, HiddenKindCol, UnitCol, CategoryCol, HiddenColCount };
    // Items of the category box.
    enum Category { WorkInfo = 0, Usage, DailyUsage };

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
};
