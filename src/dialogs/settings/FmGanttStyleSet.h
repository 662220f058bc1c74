#pragma once

#include "model/GanttShowData.h"
#include "network/ViewMode.h"
#include "platform/PlatformFont.h"
#include "platform/StringGrid.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <vector>

class QCheckBox;
class QColorDialog;
class QComboBox;
class QFontDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QToolButton;
class QWidget;
class TColorPanel;
class TGanttgraStyle;
class TLcColorBox;
class TLcShape;
class TPertLineStyle;
struct TPertWorkStyle;

// The style dialog "样式设置". It edits one record of the caller in place, chosen
// by the constructor: a Gantt bar style with the column texts written around the
// bar (view mode 0), a network work style (any view mode but 0 and 6) or a
// slope-chart line style (view mode 6), and shows only the pages of that use. The
// record is written on "确定"; the text font button writes the bar style's text
// font and colours as soon as its window closes.
class TfmGanttStyleSet : public QDialog
{
    Q_OBJECT

public:
    enum Page { tabGanttstyle = 0, tabGanttText = 1, tabPertWorkStyle = 2, tabXielv = 3 };
    static constexpr int TextGridColCount = 10;
    static constexpr int TextGridRowCount = 6;
    // The bar's text lists, in the bar style's order.
    enum TextList { LeftTexts = 0, TopTexts, RightTexts, BottomTexts, InsideTexts, TextListCount };

    explicit TfmGanttStyleSet(QWidget *owner);
    TfmGanttStyleSet(
        QWidget *owner, TGanttgraStyle *barStyle, const std::vector<TGanttShowData> &columns, TViewMode viewMode);
    TfmGanttStyleSet(QWidget *owner, TPertWorkStyle *workStyle, TViewMode viewMode);
    TfmGanttStyleSet(QWidget *owner, TPertLineStyle *slopeLineStyle, TViewMode viewMode);
    ~TfmGanttStyleSet() override;

    // Controls the callers set before showing the dialog and read afterwards.
    QTabWidget *pgcGanttset = nullptr;
    QCheckBox *chkCusganttstyle = nullptr;
    QToolButton *btnCusfont = nullptr;
    QLabel *lbTuli = nullptr;
    QLineEdit *edtTuliname = nullptr;
    QCheckBox *chkCusXielv = nullptr;
    // A page shown as a tab or left out.
    void SetTabVisible(Page page, bool visible);
    bool IsTabVisible(Page page) const;

    // The grid's texts, sizes and current cell; the table shows them.
    const TStringGrid &TextGrid() const { return m_textGrid; }
    // Makes a text cell the grid's current cell, as a click on it does.
    void SetCurrentTextCell(int col, int row);
    // The dialog's working copy of one bar text list.
    const std::vector<TGanttShowData> &BarTexts(TextList list) const { return m_texts[size_t(list)]; }

    void FormCreate();
    void ShowPages();
    void LoadBarStyle();
    void FillColumnList();
    void FillTextGrid();
    void PlaceColumnList();
    void LoadWorkStyle();
    void SelectLineStyleItem(const QString &name);
    void LoadSlopeLineStyle();
    void StoreBarStyle();
    void StoreWorkStyle();
    void StoreSlopeLineStyle();

    void OkbutClick();
    void CancelbutClick();
    // Both colour buttons: the panel under the button takes the colour.
    void GanttshowclbutClick(QToolButton *button);
    void GanttbsbutClick();
    void btnCusfontClick();
    void sgGanttTextGetEditText(int col, int row);
    void sgGanttTextTopLeftChanged();
    void cbbGanttdataChange();
    void butDelClick();
    void btnLineColorClick();
    void fontsetbtnClick();
    void edtCustomNameWidthExit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TfmGanttStyleSet(QWidget *owner, TViewMode viewMode);
    void BuildControls();
    void BuildBarStylePage(QWidget *page);
    void BuildBarTextPage(QWidget *page);
    void BuildWorkStylePage(QWidget *page);
    void BuildSlopePage(QWidget *page);
    // Shows the grid model in the table.
    void SyncTextGrid();
    // The list that grid row `row` (1 to 5) shows; none for other rows.
    std::vector<TGanttShowData> *RowTexts(int row);

    TViewMode m_viewMode = TViewMode::Gantt;
    TGanttgraStyle *m_barStyle = nullptr;
    TPertWorkStyle *m_workStyle = nullptr;
    TPertLineStyle *m_slopeLineStyle = nullptr;
    std::array<std::vector<TGanttShowData>, TextListCount> m_texts;
    std::vector<TGanttShowData> m_columns;
    TStringGrid m_textGrid;
    // The font dlgFontPertWork holds (family, size, styles and colour).
    TPlatformFont m_pertWorkFont;
    bool m_syncing = false;

    QPushButton *Okbut = nullptr;
    QPushButton *Cancelbut = nullptr;
    // Bar style page.
    TColorPanel *Ganttshowclpnl = nullptr;
    QToolButton *Ganttshowclbut = nullptr;
    TColorPanel *Ganttprintclpnl = nullptr;
    QToolButton *Ganttprintclbut = nullptr;
    QLineEdit *Ganttheightedt = nullptr;
    TLcShape *Ganttbsshp = nullptr;
    QToolButton *Ganttbsbut = nullptr;
    QLabel *lbl2 = nullptr;
    QComboBox *cbbGanttpenStyle = nullptr;
    // Bar text page.
    QTableWidget *sgGanttText = nullptr;
    QComboBox *cbbGanttdata = nullptr;
    QPushButton *butDel = nullptr;
    // Network work style page.
    QCheckBox *worklinewidthckb = nullptr;
    QComboBox *worklinewidthcob = nullptr;
    QCheckBox *worklinestyleckb = nullptr;
    QComboBox *worklinestylecob = nullptr;
    QCheckBox *worklineclckb = nullptr;
    QPushButton *btnLineColor = nullptr;
    TLcShape *shpWorkpencl = nullptr;
    QCheckBox *chkCusFont = nullptr;
    QPushButton *fontsetbtn = nullptr;
    QCheckBox *chkCustomNameWidth = nullptr;
    QLineEdit *edtCustomNameWidth = nullptr;
    // Slope chart page.
    QComboBox *cbbXielvlineStyle = nullptr;
    QComboBox *cbbXlineWidth = nullptr;
    TLcColorBox *clboxS = nullptr;
    TLcColorBox *clboxP = nullptr;
    // The platform dialogs of the form.
    QColorDialog *colordlg = nullptr;
    QColorDialog *worklinecldlg = nullptr;
    QFontDialog *dlgFontPertWork = nullptr;
};
