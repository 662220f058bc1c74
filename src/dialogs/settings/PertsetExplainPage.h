#pragma once

#include "dialogs/settings/PertsetPage.h"
#include "platform/PlatformFont.h"
#include "platform/StringGrid.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class TPertSetfmCtr;
class TStringGridView;
class Tpertgrid;

// The explanation block page "图注说明": the block's placement, size, notes, title
// fields and tables, fonts and legend.
class TPertsetExplainPage : public TPertsetPage
{
public:
    // Runs one named step of loading or storing a frame.
    using TRunStep = std::function<void(const QString &name, const std::function<void()> &step)>;

    // The custom title grid and the legend are edited in `working`'s explanation
    // block; "图例编辑" reads `document`'s Gantt settings, none for a dialog without one.
    TPertsetExplainPage(TPertSetfmCtr &working, Tpertgra *document, TRunStep runStep);

    // The current view's frame into the page and into the working block.
    void Load(Tpertgra &document) override;
    // The working block, then the page, into the frames of the network and the Gantt chart.
    void Store(Tpertgra &document) override;

    // The two font buttons open nothing until a frame has been loaded.
    void ShuomingFontSetButClick();
    void TitleFontSetbutClick();

    QButtonGroup *rgpshowmode = nullptr;
    QLineEdit *editexplainwidth = nullptr;
    QLineEdit *editexplainheight = nullptr;
    QLineEdit *editexplainleft = nullptr;
    QLineEdit *editexplainright = nullptr;
    QPlainTextEdit *shuomingmemo = nullptr;
    QTabWidget *Pagetitlebarstyle = nullptr;
    // The title text boxes by the index of the text they edit.
    std::array<QLineEdit *, 19> titleTexts {};
    QPlainTextEdit *tilanmemo = nullptr;
    QCheckBox *chkstarttime = nullptr;
    QCheckBox *chkendtime = nullptr;
    QCheckBox *chkgongqi = nullptr;
    TStringGrid SGridTitlebar1;
    TStringGrid SGridTitlebar;
    TStringGridView *SGridTitlebar1View = nullptr;
    TStringGridView *SGridTitlebarView = nullptr;
    QCheckBox *chkleftTitlebarShow = nullptr;
    QLineEdit *edtTitlebarwidth1 = nullptr;
    QCheckBox *chkTitlebarright = nullptr;
    QLineEdit *edtTitlebarwidth = nullptr;
    QWidget *pbTilanGrid = nullptr;
    QLineEdit *edtTuliwidth = nullptr;
    QLineEdit *edtTuliheight = nullptr;
    QCheckBox *chkShowTuli = nullptr;

    // Notes screen, notes print, title screen, title print colour; empty until loaded.
    std::vector<std::int32_t> ExplainFontColors;
    TPlatformFont ShuomingFont;
    TPlatformFont TilanFont;

protected:
    // Down on the lower title grid's last row adds a row.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildLayout();
    void LoadFrame(const Tpertgrid &grid);
    void StoreFrame(Tpertgrid &grid);
    void LoadTitleTablesAndLegend(const Tpertgrid &grid);
    void StoreTitleTablesAndLegend(Tpertgrid &grid);
    void ShowTitleGridFonts();

    TPertSetfmCtr &m_working;
    Tpertgra *m_document;
    TRunStep m_runStep;
};
