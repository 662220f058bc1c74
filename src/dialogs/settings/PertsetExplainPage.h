#pragma once

#include "dialogs/settings/Pertsetfm.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QWidget;
class TStringGridView;

// The controls of the explanation block page "图注说明" of the property settings
// dialog, built and used by its page code.
struct Tpertsetfm::TExplainControls
{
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
    TStringGridView *SGridTitlebar1 = nullptr;
    QCheckBox *chkleftTitlebarShow = nullptr;
    QLineEdit *edtTitlebarwidth1 = nullptr;
    TStringGridView *SGridTitlebar = nullptr;
    QCheckBox *chkTitlebarright = nullptr;
    QLineEdit *edtTitlebarwidth = nullptr;
    QWidget *pbTilanGrid = nullptr;
    QLineEdit *edtTuliwidth = nullptr;
    QLineEdit *edtTuliheight = nullptr;
    QCheckBox *chkShowTuli = nullptr;
};
