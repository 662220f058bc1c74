#pragma once

#include "dialogs/NumberRange.h"
#include "dialogs/settings/PertsetColumnsPage.h"
#include "dialogs/settings/PertsetGanttPage.h"
#include "dialogs/settings/PertsetPrintPage.h"
#include "dialogs/settings/PertsetSlopePage.h"
#include "dialogs/settings/PertsetPages.h"
#include "model/GanttShowData.h"
#include "model/PertgraSet.h"
#include "platform/StringGrid.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

class QCheckBox;
class QChar;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class QWidget;
class TCusDrawRes;
class TLcCanvas;
class TLcColorBox;
class TLcShape;
class TPertRes;
class TRecSource;
class TStringGridView;
class TPertSetfmCtr;
class Tpertgra;
class Tpertgrid;
class TPrjCalendar;
struct TIntRect;
struct TPertgridSet;
struct TScaleRowSettings;
struct pertgra;

// The property settings dialog "属性设置": the drawing settings of one document on
// eight pages. It loads every page when it is made and stores them all, in a fixed
// order, on "确定" once every number box holds a number; "取消" stores nothing.
class Tpertsetfm : public QDialog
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
    void BuildNumberRanges();
    void okbtnClick();
    void cancalbtnClick();

    // Page steps of the orders; each page's code fills its own.
    void LoadNetworkPage();
    void StoreNetworkPage();
    void StoreGanttTitleAndColumns();
    void LoadExplainPage(Tpertgrid &grid);
    void StoreExplainPage(Tpertgrid &grid);

    // Gantt page: title and columns, and the bar setting mode of "横道条设置".
    void LoadGanttTitleAndColumns();
    void StoreGanttTitle();
    bool IsWholeBarSetting() const;
    void SetWholeBarSetting(bool whole);
    void rgSetGanttModeClick();
    void cbbSelganttlevelSelect(int level);
    void butSetGanttTextClick();
    // The five bar style shapes: a press picks the fill, hovering outlines the shape.
    void CriganttbsshpMouseDown(TLcShape &shape);
    void CriganttbsshpMouseMove(TLcShape &shape);
    void CriganttbsshpMouseLeave(TLcShape &shape);
    void chkShowprtclClick();
    void clboxGanttBackChange();
    void ganttnamefontbtnClick();
    void TextganttfontbtnClick();

    TPertsetGanttPage GanttPage;
    // The pages that load, check and store themselves; links, the tabs own them.
    TPertsetSlopePage *SlopePage = nullptr;
    TPertsetPrintPage *PrintPage = nullptr;
    // A number box of any page by its name.
    QLineEdit *NumberBox(const char *name) const;

    // Time and scale page: the page frame's boxes and the calendar's values.
    void ShowPageFrame(const Tpertgrid &frame, const TPertgridSet &values);
    void StorePageFrame(Tpertgrid &frame);
    void ReadScaleRowValues(TScaleRowSettings &row) const;
    void ShowMinStep(int step);
    void ShowProjectStart(const TPrjCalendar &calendar, double start);
    double StartPickerToProjectTime(const TPrjCalendar &calendar) const;
    void ShowProjectEnd(const TPrjCalendar &calendar);
    void ReadProjectStart(::pertgra &record) const;
    void ShowTotalDuration(const Tpertgra &document);
    // The pickers follow each other by the total duration shown, through the calendar.
    void StartDatedtpChange();
    void dtpPrjendChange();
    void chkinTimeoutClick();

    // Network page: which colour scheme the colour boxes show, and the font buttons.
    void ShowScreenColors();
    void ShowPrintColors();
    void KeepScreenColors();
    void KeepPrintColors();
    void ShowColorScheme();
    void KeepColorScheme();
    void prjnamefontbtnClick();
    void WorknamefontbtnClick();
    void VertexfontbtnClick();
    void printrdbClick();
    void displayrdbClick();
    void clboxPertbackChange();

    TTimePageControls TimePage;
    TNetworkPageControls NetworkPage;

    // The colour schemes and colours the pages edit; the document gets them on OK.
    TPertShowStyle ScreenColorStyle;
    TPertShowStyle PrintColorStyle;
    std::int32_t AuxiliaryScreenColor = 0;
    std::int32_t AuxiliaryPrintColor = 0;
    std::int32_t SuspendedScreenColor = 0;
    std::int32_t SuspendedPrintColor = 0;
    std::int32_t TitleScreenColor = 0;
    std::int32_t TitlePrintColor = 0;
    std::int32_t WorkNameScreenColor = 0;
    std::int32_t WorkNamePrintColor = 0;
    std::array<std::int32_t, 4> FrameScreenColors {};
    std::array<std::int32_t, 4> FramePrintColors {};
    // The Gantt table's columns as the column page edits them, and the two lists of
    // the explanation and column pages.
    std::vector<TGanttShowData> ColumnList;
    std::vector<TGanttShowData> ExplainColumnList;
    std::vector<TGanttShowData> ShownColumnList;

    // Resource chart page "绘制资源图" (PertsetResPage.cpp).
    void FillResourceLists();
    void FillShownResourcesGrid();
    void FillCustomDrawResGrid();
    void ShowShownResourceRow(int row, const TPertRes &entry);
    void ShowCustomDrawResRow(int row, const TCusDrawRes &entry);
    // The grid row from 1 on holding the resource's name, or -1.
    int FindShownResourceRow(const TRecSource &resource) const;
    void AddShownResource(const TRecSource &resource);
    void addresbutClick();
    void delselectresbutClick();
    void delresbutClick();
    void btnResShowbsColorClick();
    void btnResPrtbsColorClick();
    void BrushstylebtnClick();
    // "标题" and "线条样式" edit the document's resource chart at once.
    void btnResTitleClick();
    void btnResDrawStyleClick();
    void sgShowresSelectCell(int col, int row);
    void sgCusDrawresSelectCell(int col, int row);
    void cbbGridShowresChange();
    void cbbCusDrawresChange();
    void sgShowresTopLeftChanged();
    void sgCusDrawresTopLeftChanged();
    // The box offers "√" and "×" over the cell, the cell's text chosen.
    void ShowCheckChoiceBox(TStringGridView &grid, QComboBox &box, int col, int row);
    QCheckBox *respertckb = nullptr;
    QCheckBox *resganttckb = nullptr;
    QCheckBox *chkDrawResvalue = nullptr;
    QLineEdit *resheightedit = nullptr;
    QLineEdit *resnuminvedit = nullptr;
    QComboBox *Drawresmodecob = nullptr;
    QComboBox *cbbDrawresTimeprs = nullptr;
    TLcShape *shpresshowbrushcl = nullptr;
    TLcShape *shpresprintbrushcl = nullptr;
    TLcShape *shpresbrushstyle = nullptr;
    QTreeWidget *listvWorkRes = nullptr;
    TStringGrid sgShowres;
    TStringGrid sgCusDrawres;
    TStringGridView *sgShowresView = nullptr;
    TStringGridView *sgCusDrawresView = nullptr;
    QComboBox *cbbGridShowres = nullptr;
    QComboBox *cbbCusDrawres = nullptr;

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
    // Lays the control over the cell, one pixel inside and two pixels taller than the row.
    void PlaceOverCell(const TStringGridView &grid, QWidget &control, int col, int row);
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

    // Explanation block page "图注说明" (PertsetExplainPage.cpp).
    void ShuomingFontSetButClick();
    void TitleFontSetbutClick();
    void btnAddSGridTitlebar1Click();
    void btnAddSGridTitlebarClick();
    void btnLessSGridTitlebar1Click();
    void btnLessSGridTitlebarClick();
    // The Down key on the lower grid's last row; true when it added a row.
    bool SGridTitlebarKeyDown(int key);
    void btnTuliEditClick();
    void btnEditTlbgridClick();
    TStringGrid SGridTitlebar1;
    TStringGrid SGridTitlebar;
    // Notes screen, notes print, title screen, title print colour; empty until loaded.
    std::vector<std::int32_t> ExplainFontColors;
    TPlatformFont ShuomingFont;
    TPlatformFont TilanFont;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using TControllerStep = std::pair<const char *, void (TPertSetfmCtr::*)(Tpertsetfm &, Tpertgra &)>;

    void BuildControls();
    void BuildResourcePage();
    void BuildExplainPage();
    struct TExplainControls;
    void LoadTitleTablesAndLegend(const Tpertgrid &grid);
    void StoreTitleTablesAndLegend(Tpertgrid &grid);
    void ShowTitleGridFonts();
    void LoadTitleTextMemo(const QStringList &lines);
    void LoadNotesMemo(const QStringList &lines);
    QStringList StoreTitleTextMemo() const;
    QStringList StoreNotesMemo() const;
    void BuildGanttPage();
    void BuildColumnsPage();
    void RefillColumnGrids();
    void MoveShownColumn(int step);
    void InstallFormFilters();
    bool IsBarStyleShape(const TLcShape &shape) const;
    void RunColorDialog(const char *name, TLcShape &shape);
    void EditBrushOf(TLcShape &shape);
    void BuildTimePage();
    void BuildNetworkPage();
    // Runs the named font dialog on `font`, starting from and giving back `schemeColor` when there is one.
    void RunFontDialog(const char *name, TPlatformFont &font, std::int32_t *schemeColor);
    void RunControllerSteps(std::initializer_list<TControllerStep> steps);
    void ChoosePage(QChar page);
    void TakeColourCopies();
    void ShowColourScheme();
    QLineEdit *AddNumberBox(Page page, const char *name, const QString &caption, const QString &designed);
    // The caption AddNumberBox made for the box.
    QLabel *CaptionOf(const QLineEdit *box) const;
    // The box's caption at (row, col) and the box beside it.
    void AddLabelledBox(QGridLayout &grid, QLineEdit *box, int row, int col) const;

    Tpertgra *m_document = nullptr;
    std::unique_ptr<TPertSetfmCtr> m_controller;
    TStepTrace m_trace;
    // Set while the pages are loaded or one picker follows the other: no picker handler runs.
    bool m_pickersQuiet = false;

    QTabWidget *pertsetpage = nullptr;
    std::array<QWidget *, PageCount> m_pages {};
    // The number boxes AddNumberBox made, per page in their order.
    std::array<std::vector<QLineEdit *>, PageCount> m_boxesOnPage {};
    // Boxes that must not be empty, then boxes that must hold a whole number, in check order.
    std::vector<QLineEdit *> m_requiredBoxes;
    std::vector<QLineEdit *> m_wholeNumberBoxes;
    // Boxes that must hold a number, checked last.
    std::vector<QLineEdit *> m_numberBoxes;
    // The values each number box takes, checked after the lists above.
    std::vector<TNumberRange> m_numberRanges;
    // The pages whose own Check runs after the boxes above.
    std::vector<TPertsetPage *> m_checkedPages;
    std::unique_ptr<TExplainControls> m_explain;
    QPlainTextEdit *projectnameedit = nullptr;
    QRadioButton *displayrdb = nullptr;
    QRadioButton *printrdb = nullptr;
    QLabel *lblPertback = nullptr;
    TLcColorBox *clboxPertback = nullptr;
    QPushButton *okbtn = nullptr;
    QPushButton *cancalbtn = nullptr;
};
