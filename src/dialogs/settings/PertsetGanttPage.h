#pragma once

#include "dialogs/settings/PertsetPage.h"
#include "platform/PlatformFont.h"

#include <array>
#include <cstdint>
#include <functional>

class QCheckBox;
class QComboBox;
class QFontDialog;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TLcColorBox;
class TLcShape;
class TPertSetfmCtr;

// One bar style row of the Gantt page: height, screen and print colour, fill style.
struct TGanttBarControls
{
    QLineEdit *height = nullptr;
    TLcColorBox *screenColor = nullptr;
    TLcColorBox *printColor = nullptr;
    TLcShape *fill = nullptr;
};

// The page "横道图属性": the Gantt chart's title, bar styles by outline level, bar
// texts, paging, and the colour scheme it shares with the network page.
class TPertsetGanttPage : public TPertsetPage
{
public:
    // The bar rows for critical, normal, milestone and suspended work.
    static constexpr int ShownBarStyles = 4;

    // `dialog` owns the font dialogs; the row styles the bars edit are `working`'s.
    // "设置" edits the bar texts against `document`'s resources; none for a dialog
    // without one.
    TPertsetGanttPage(QWidget *dialog, TPertSetfmCtr &working, Tpertgra *document);

    // The title, its gap and the distance to the right frame.
    void LoadTitle(const Tpertgra &document);
    void StoreTitle(Tpertgra &document);
    // The rest of the page: title style, bar styles, texts and paging.
    void Load(Tpertgra &document) override;
    void Store(Tpertgra &document) override;

    // "横道条设置": set as a whole ("整体设置") or by level ("按层设置").
    bool IsWholeBarSetting() const;
    void SetWholeBarSetting(bool whole);
    // The row style of `level` (level 0 when outside the list) on the page.
    void ShowRowStyle(int level);
    // The page into the shown level's row style, or into every level's when the
    // bars are set as a whole.
    void ReadRowStyle();

    // Told when the planner picks the scheme or the background here.
    std::function<void(bool print)> OnSchemeChosen;
    std::function<void(std::int32_t color)> OnBackColorChosen;

    QPlainTextEdit *ganttnameedit = nullptr;
    QLineEdit *ganttnametoscaleinvedit = nullptr;
    QLineEdit *ganttrightframeedit = nullptr;
    QCheckBox *chkgTitleUnderline = nullptr;
    QCheckBox *chkgTitleFrame = nullptr;
    QPushButton *ganttnamefontbtn = nullptr;
    QFontDialog *ganttnamefontdlg = nullptr;
    TLcColorBox *clboxTitleganttShow = nullptr;
    TLcColorBox *clboxTitleganttPrint = nullptr;
    // "横道条设置": item 0 "整体设置", item 1 "按层设置".
    std::array<QRadioButton *, 2> rgSetGanttMode {};
    QComboBox *cbbSelganttlevel = nullptr;
    std::array<TGanttBarControls, ShownBarStyles> bars {};
    TGanttBarControls actual;
    QPushButton *Textganttfontbtn = nullptr;
    QFontDialog *ganttworkfontdlg = nullptr;
    TLcColorBox *clboxTextganttShow = nullptr;
    TLcColorBox *clboxTextganttPrint = nullptr;
    QPushButton *butSetGanttText = nullptr;
    QCheckBox *chkShowGanttBarFrm = nullptr;
    QCheckBox *chkGanttPaging = nullptr;
    QLineEdit *edtmaxShowRows = nullptr;
    QCheckBox *chkShowChildFrm = nullptr;
    QCheckBox *chkActualGantt = nullptr;
    QCheckBox *chkWorknamePrtFix = nullptr;
    // The colour scheme of the network page, shown here as well.
    TLcColorBox *clboxGanttBack = nullptr;
    QCheckBox *chkShowprtcl = nullptr;

    // The fonts the two font dialogs hold; read on OK.
    TPlatformFont titleFont;
    TPlatformFont workFont;

protected:
    // Hovering a bar's fill sample outlines it.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildLayout(QWidget *dialog);
    void cbbSelganttlevelSelect(int level);
    void butSetGanttTextClick();
    bool IsBarStyleShape(const QObject *watched) const;

    TPertSetfmCtr &m_working;
    Tpertgra *m_document;
};
