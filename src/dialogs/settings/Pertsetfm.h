#pragma once

#include "dialogs/NumberRange.h"
#include "dialogs/settings/PertsetColorSchemes.h"
#include "dialogs/settings/PertsetColumnsPage.h"
#include "dialogs/settings/PertsetExplainPage.h"
#include "dialogs/settings/PertsetGanttPage.h"
#include "dialogs/settings/PertsetPertPage.h"
#include "dialogs/settings/PertsetPrintPage.h"
#include "dialogs/settings/PertsetResPage.h"
#include "dialogs/settings/PertsetSlopePage.h"
#include "dialogs/settings/PertsetTimePage.h"
#include "model/GanttShowData.h"
#include "platform/StringGrid.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

class QChar;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QWidget;
class TLcCanvas;
class TLcShape;
class TRecSource;
class TStringGridView;
class TPertSetfmCtr;
class Tpertgra;
class Tpertgrid;
struct TIntRect;

// The property settings dialog "属性设置": the drawing settings of one document on
// eight pages. It loads every page when it is made and stores them all, in a fixed
// order, on "确定" once every number box holds a number; "取消" stores nothing.
// The colour schemes the network page edits, and the Gantt page shows, are the
// form's own copies.
class Tpertsetfm : public QDialog, public TPertsetColorSchemes
{
    Q_OBJECT

public:
    // The tab sheets in their order.
    enum Page { perttab = 0, hdttab, tabganttcontent, Timetab, XielvgraTab, restab, tuzhutab, printtab, PageCount };
    // Told the name of each load and store step as it runs, before it runs.
    using TStepTrace = std::function<void(const QString &step)>;

    // Only the working lists, cleared.
    explicit Tpertsetfm(QWidget *owner);
    // Opens on the page that suits the letter and the document's view mode.
    Tpertsetfm(QWidget *owner, QChar page, Tpertgra *document, TStepTrace trace = {});
    ~Tpertsetfm() override;

    Tpertgra *GetDocument() const { return m_document; }
    TPertSetfmCtr &Controller() const { return *m_controller; }
    QTabWidget *PageControl() const { return pertsetpage; }

    // Runs one step of an order, telling the trace first.
    void RunStep(const QString &name, const std::function<void()> &step);

    void FormCreate();
    void FormDestroy();
    // Every wheel turn that reaches the form is taken, so no drop-down changes its item.
    bool FormMouseWheel();
    // The first box of the checked ones that is empty or, for the whole-number
    // boxes, not a whole number becomes the active control; true then.
    // Shows the first bad box with its message; false when every box holds.
    bool HasInvalidInput();
    void okbtnClick();
    void cancalbtnClick();

    // Page steps of the orders; each page's code fills its own.
    void StoreGanttTitleAndColumns();

    // The column list of the Gantt page's table.
    void LoadGanttColumns();

private:
    // Made before the pages, which take them.
    Tpertgra *m_document;
    QTabWidget *pertsetpage;
    std::unique_ptr<TPertSetfmCtr> m_controller;

public:
    // The pages that load, check and store themselves. Made whole before their tabs
    // take them, as the other pages are; the tab widget owns them.
    TPertsetPertPage &NetworkPage;
    TPertsetTimePage &TimePage;
    TPertsetResPage &ResPage;
    TPertsetSlopePage *SlopePage = nullptr;
    TPertsetPrintPage *PrintPage = nullptr;
    TPertsetGanttPage &GanttPage;
    // A number box of any page by its name.
    QLineEdit *NumberBox(const char *name) const;

    // The resource page's controls by the names the form's callers know them by.
    QTreeWidget *const listvWorkRes = ResPage.listvWorkRes;
    TStringGrid &sgShowres = ResPage.sgShowres;
    TStringGrid &sgCusDrawres = ResPage.sgCusDrawres;
    TStringGridView *const sgShowresView = ResPage.sgShowresView;
    TStringGridView *const sgCusDrawresView = ResPage.sgCusDrawresView;
    QComboBox *const cbbGridShowres = ResPage.cbbGridShowres;
    QComboBox *const cbbCusDrawres = ResPage.cbbCusDrawres;
    QLineEdit *const resheightedit = ResPage.resheightedit;
    QComboBox *const cbbDrawresTimeprs = ResPage.cbbDrawresTimeprs;
    TLcShape *const shpresshowbrushcl = ResPage.shpresshowbrushcl;
    TLcShape *const shpresprintbrushcl = ResPage.shpresprintbrushcl;
    int FindShownResourceRow(const TRecSource &resource) const { return ResPage.FindShownResourceRow(resource); }
    // The Gantt page's bar setting mode of "横道条设置".
    bool IsWholeBarSetting() const { return GanttPage.IsWholeBarSetting(); }
    void SetWholeBarSetting(bool whole) { GanttPage.SetWholeBarSetting(whole); }

    // The Gantt table's columns as the column page edits them, and the two lists of
    // the explanation and column pages.
    std::vector<TGanttShowData> ColumnList;
    std::vector<TGanttShowData> ExplainColumnList;
    std::vector<TGanttShowData> ShownColumnList;

    // Gantt table columns page "横道图列设置" (PertsetColumnsPage.cpp).
    void FillShownColumnsGrid(const std::vector<TGanttShowData> &list);
    // Category 0 work information, 1 resource usage, 2 daily resource usage.
    void FillHiddenColumnsList(const std::vector<TGanttShowData> &list, int category);
    void FillWorkInfoColumnsList(const std::vector<TGanttShowData> &list);
    void FillResourceColumnsList(const std::vector<TRecSource> &resources, int usageKind);
    // The alignment, width, merge and fixed cells of the shown columns into the working list.
    void ReadShownColumnsGrid();
    void ShowColumnTitleEditor(TStringGridView &grid, int col, int row);
    void PlaceColumnTitleEditor(int col, int row);
    void ShowColumnChoiceBox(TStringGridView &grid, QComboBox &box, int col, int row);
    void cbbSeldatacolChange();
    void AddGanttShowdatabutClick();
    void DelGanttshowdatabutClick();
    void GanttdataMoveupbutClick();
    void GanttdataMovedownbutClick();
    void sgGanttShowcolDrawCell(TLcCanvas &canvas, int col, int row, const TIntRect &rect);
    void sgGanttNotshowdataDrawCell(TLcCanvas &canvas, int col, int row, const TIntRect &rect);
    void sgGanttShowcolGetEditText(int col, int row);
    void sgGanttShowcolSelectCell(int col, int row);
    // A key typed into the current cell; true when it was taken (width cells only).
    bool sgGanttShowcolKeyPress(QChar key);
    void cbbsgGanttShowcolChange();
    void sgGanttShowcolTopLeftChanged();
    void mmoGanttShowNameExit();
    TPertsetColumnsPage ColumnsPage;

    TPertsetExplainPage &ExplainPage;
    // The explanation page's title tables, font colours and font buttons.
    TStringGrid &SGridTitlebar1 = ExplainPage.SGridTitlebar1;
    TStringGrid &SGridTitlebar = ExplainPage.SGridTitlebar;
    std::vector<std::int32_t> &ExplainFontColors = ExplainPage.ExplainFontColors;
    void ShuomingFontSetButClick() { ExplainPage.ShuomingFontSetButClick(); }
    void TitleFontSetbutClick() { ExplainPage.TitleFontSetbutClick(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A named step of an order.
    using TStep = std::pair<const char *, std::function<void()>>;

    void BuildControls();
    void BuildColumnsPage();
    void RefillColumnGrids();
    void MoveShownColumn(int step);
    void InstallFormFilters();
    // The network page's colour scheme and background shown on the Gantt page too,
    // and picked there as well.
    void LinkColorSchemes();
    void RunSteps(std::initializer_list<TStep> steps);
    void ChoosePage(QChar page);

    TStepTrace m_trace;

    std::array<QWidget *, PageCount> m_pages {};
    // Boxes that must not be empty, then boxes that must hold a whole number, in check order.
    std::vector<QLineEdit *> m_requiredBoxes;
    std::vector<QLineEdit *> m_wholeNumberBoxes;
    // Boxes that must hold a number, checked last.
    std::vector<QLineEdit *> m_numberBoxes;
    QPushButton *okbtn = nullptr;
    QPushButton *cancalbtn = nullptr;
};

// The names the dialog's callers know two of the pages' controls by.
using TTimePageControls = TPertsetTimePage;
using TNetworkPageControls = TPertsetPertPage;
