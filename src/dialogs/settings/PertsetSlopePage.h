#pragma once

#include "dialogs/settings/PertsetPage.h"
#include "platform/PlatformFont.h"

class QCheckBox;
class QFontDialog;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TLcColorBox;

// The page "斜率图设置": the slope chart's title, size, scale and work names.
class TPertsetSlopePage : public TPertsetPage
{
public:
    // `dialog` owns the page's font dialogs.
    explicit TPertsetSlopePage(QWidget *dialog);

    void Load(Tpertgra &document) override;
    void Store(Tpertgra &document) override;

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
