#pragma once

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
struct TIntRect;

// The property settings dialog "属性设置": the drawing settings of one document on
// eight pages. It loads every page when it is made and stores them all, in a fixed
// order, on "确定" once every number box holds a number and every page's ranges
// hold; "取消" stores nothing.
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

private:
    // Made before the pages, which take them.
    Tpertgra *m_document;
    QTabWidget *pertsetpage;
    std::unique_ptr<TPertSetfmCtr> m_controller;

public:
    // The pages, each of which builds, loads, checks and stores itself; made whole
    // before the tabs take them, and owned by the tab widget.
    TPertsetPertPage &NetworkPage;
    TPertsetTimePage &TimePage;
    TPertsetResPage &ResPage;
    TPertsetSlopePage *SlopePage = nullptr;
    TPertsetPrintPage *PrintPage = nullptr;
    TPertsetGanttPage &GanttPage;
    TPertsetColumnsPage &ColumnsPage;
    TPertsetExplainPage &ExplainPage;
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
    // The column page's working list and the steps its callers run.
    std::vector<TGanttShowData> &ColumnList = ColumnsPage.ColumnList;
    void ReadShownColumnsGrid() { ColumnsPage.ReadShownColumnsGrid(); }
    void cbbSeldatacolChange() { ColumnsPage.cbbSeldatacolChange(); }
    void sgGanttShowcolDrawCell(TLcCanvas &canvas, int col, int row, const TIntRect &rect)
    {
        ColumnsPage.sgGanttShowcolDrawCell(canvas, col, row, rect);
    }
    void sgGanttNotshowdataDrawCell(TLcCanvas &canvas, int col, int row, const TIntRect &rect)
    {
        ColumnsPage.sgGanttNotshowdataDrawCell(canvas, col, row, rect);
    }
    void sgGanttShowcolGetEditText(int col, int row) { ColumnsPage.sgGanttShowcolGetEditText(col, row); }
    void mmoGanttShowNameExit() { ColumnsPage.mmoGanttShowNameExit(); }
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
    void InstallFormFilters();
    // The network page's colour scheme and background shown on the Gantt page too,
    // and picked there as well.
    void LinkColorSchemes();
    void RunSteps(std::initializer_list<TStep> steps);
    void ChoosePage(QChar page);

    TStepTrace m_trace;

    std::array<TPertsetPage *, PageCount> m_pages {};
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
