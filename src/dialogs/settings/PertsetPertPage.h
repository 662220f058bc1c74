#pragma once

#include "dialogs/settings/PertsetPage.h"
#include "platform/PlatformFont.h"

#include <cstdint>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class TLcColorBox;
struct TPertsetColorSchemes;

// The page " 网络图属性": title, fonts, the two colour schemes, line widths, nodes,
// arrowheads and the frame distances.
class TPertsetPertPage : public TPertsetPage
{
public:
    // The colour boxes and the font buttons edit `schemes`, which outlives the page.
    explicit TPertsetPertPage(TPertsetColorSchemes &schemes);

    // The network record, the line widths and the current frame's distances; the page
    // shows the document's colour scheme.
    void Load(Tpertgra &document) override;
    void Store(Tpertgra &document) override;
    // The title's frame and underline, the dummy works' float and the arrowheads.
    void LoadDrawOptions(const Tpertgra &document);
    void StoreDrawOptions(Tpertgra &document);

    // A scheme's switch runs when its button becomes checked, by a click or by the program.
    void printrdbClick();
    void displayrdbClick();
    void clboxPertbackChange();
    void prjnamefontbtnClick();
    void WorknamefontbtnClick();
    void VertexfontbtnClick();

    // Told the scheme a switch shows (true for print), and the background colour the
    // background box shows; another page shows both too.
    std::function<void(bool print)> OnSchemeShown;
    std::function<void(std::int32_t color)> OnBackColorShown;

    QLineEdit *arrayfenzuwidthedit = nullptr;
    QLineEdit *pencriticaledit = nullptr;
    QLineEdit *pengeneraledit = nullptr;
    QLineEdit *pentimedicedit = nullptr;
    QLineEdit *penfuzhuedit = nullptr;
    QLineEdit *penguaqiedit = nullptr;
    QLineEdit *topframeedit = nullptr;
    QLineEdit *bottomframeedit = nullptr;
    QLineEdit *rightframeedit = nullptr;
    QLineEdit *nametoscaleinvedit = nullptr;
    QLineEdit *vertex_r_xedit = nullptr;
    QLineEdit *vertex_r_yedit = nullptr;
    // The time scale's name column, shown with the frame distances.
    QLineEdit *scalenamewidthedit = nullptr;
    QLineEdit *edtEdgeArrow_L = nullptr;
    QLineEdit *edtEdgeArrow_H = nullptr;
    QPlainTextEdit *projectnameedit = nullptr;
    QRadioButton *displayrdb = nullptr;
    QRadioButton *printrdb = nullptr;
    QLabel *lblPertback = nullptr;
    TLcColorBox *clboxPertback = nullptr;
    TLcColorBox *clboxCriPertline = nullptr;
    TLcColorBox *clboxGenPertline = nullptr;
    TLcColorBox *clboxtimedicPertline = nullptr;
    TLcColorBox *clboxFuzhuwork = nullptr;
    TLcColorBox *clboxGuaqiwork = nullptr;
    QCheckBox *chkEdgeArrowbsClear = nullptr;
    QCheckBox *blprojectnameckb = nullptr;
    QCheckBox *chkpTitleUnderline = nullptr;
    QCheckBox *chkpTitleFrame = nullptr;
    QCheckBox *chkCrdbline = nullptr;
    QCheckBox *ckbendlabel = nullptr;
    QCheckBox *blworkdurckb = nullptr;
    QCheckBox *chkTimedicfalsework = nullptr;
    // The time scale's start and end lines, which the time page loads and stores.
    QCheckBox *chkShowGridStart_End = nullptr;

    // The fonts the three font buttons hold until OK.
    TPlatformFont titleFont;
    TPlatformFont workFont;
    TPlatformFont nodeFont;

private:
    void BuildLayout();
    void ShowScreenColors();
    void ShowPrintColors();
    void KeepScreenColors();
    void KeepPrintColors();
    void ShowColorScheme();
    void KeepColorScheme();
    // The document's scheme checked; the screen scheme is shown already.
    void ShowDocumentScheme(const Tpertgra &document);
    void ShowBackColor(std::int32_t color) const;

    TPertsetColorSchemes &m_schemes;
};
