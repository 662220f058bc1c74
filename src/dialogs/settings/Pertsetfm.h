#pragma once

#include "dialogs/settings/PertsetPages.h"
#include "model/GanttShowData.h"
#include "model/PertgraSet.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;
class TLcColorBox;
class TPertSetfmCtr;
class Tpertgra;
class Tpertgrid;
class TPrjCalendar;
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
    // The first box of the checked ones that is empty or, for the whole-number
    // boxes, not a whole number becomes the active control; true then.
    bool HasInvalidInput();
    void okbtnClick();
    void cancalbtnClick();

    // Page steps of the orders; each page's code fills its own.
    void LoadNetworkPage();
    void StoreNetworkPage();
    void StoreGanttTitleAndColumns();
    void LoadExplainPage(Tpertgrid &grid);
    void StoreExplainPage(Tpertgrid &grid);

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

private:
    using TControllerStep = std::pair<const char *, void (TPertSetfmCtr::*)(Tpertsetfm &, Tpertgra &)>;

    void BuildControls();
    void BuildTimePage();
    void BuildNetworkPage();
    // Runs the named font dialog on `font`, starting from and giving back `schemeColor` when there is one.
    void RunFontDialog(const char *name, TPlatformFont &font, std::int32_t *schemeColor);
    void RunControllerSteps(std::initializer_list<TControllerStep> steps);
    void ChoosePage(QChar page);
    void TakeColourCopies();
    void ShowColourScheme();
    QLineEdit *AddNumberBox(Page page, const char *name, const QString &caption, const QString &designed);

    Tpertgra *m_document = nullptr;
    std::unique_ptr<TPertSetfmCtr> m_controller;
    TStepTrace m_trace;

    QTabWidget *pertsetpage = nullptr;
    std::array<QWidget *, PageCount> m_pages {};
    std::array<int, PageCount> m_rowsOnPage {};
    // Boxes that must not be empty, then boxes that must hold a whole number, in check order.
    std::vector<QLineEdit *> m_requiredBoxes;
    std::vector<QLineEdit *> m_wholeNumberBoxes;
    QPlainTextEdit *projectnameedit = nullptr;
    QRadioButton *displayrdb = nullptr;
    QRadioButton *printrdb = nullptr;
    QLabel *lblPertback = nullptr;
    TLcColorBox *clboxPertback = nullptr;
    QPushButton *okbtn = nullptr;
    QPushButton *cancalbtn = nullptr;
};
