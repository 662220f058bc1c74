#pragma once

#include "platform/PlatformFont.h"

#include <array>

class QCheckBox;
class QComboBox;
class QFontDialog;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TLcColorBox;
class TLcShape;

// One bar style row of the Gantt page: height, screen and print colour, fill style.
struct TGanttBarControls
{
    QLineEdit *height = nullptr;
    TLcColorBox *screenColor = nullptr;
    TLcColorBox *printColor = nullptr;
    TLcShape *fill = nullptr;
};

// The controls of the page "横道图属性"; the form owns them.
struct TPertsetGanttPage
{
    // The bar rows for critical, normal, milestone and suspended work.
    static constexpr int ShownBarStyles = 4;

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
};
