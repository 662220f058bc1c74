#pragma once

#include "platform/PlatformFont.h"

class QCheckBox;
class QFontDialog;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TLcColorBox;

// The controls of the page "斜率图设置"; the form owns them.
struct TPertsetSlopePage
{
    QPlainTextEdit *mmoXielvTitle = nullptr;
    QPushButton *btnXTitleFont = nullptr;
    QFontDialog *dlgFontXTitle = nullptr;
    TLcColorBox *clXTitleS = nullptr;
    TLcColorBox *clXTitleP = nullptr;
    QLineEdit *edtXTitletofrminv = nullptr;
    QCheckBox *chkXTitleUnderline = nullptr;
    QCheckBox *chkXTitleFrame = nullptr;
    QLineEdit *edtXielvgraHmm = nullptr;
    QLineEdit *edtXieTopinv = nullptr;
    QLineEdit *edtXielvkeduNum = nullptr;
    QCheckBox *chkXShowRes = nullptr;
    QPushButton *btnXWorknameFont = nullptr;
    QFontDialog *dlgFontXWorkname = nullptr;
    TLcColorBox *clXWorknameS = nullptr;
    TLcColorBox *clXWorknameP = nullptr;

    // The fonts the two font dialogs hold; read on OK.
    TPlatformFont titleFont;
    TPlatformFont workNameFont;
};
