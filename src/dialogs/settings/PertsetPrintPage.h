#pragma once

class QCheckBox;
class QLineEdit;
class QPushButton;

// The controls of the page "打印设置"; the form owns them.
struct TPertsetPrintPage
{
    QLineEdit *edtPrtleftinv = nullptr;
    QLineEdit *edtPrttopinv = nullptr;
    QLineEdit *edtPrtrightinv = nullptr;
    QLineEdit *edtPrtbotinv = nullptr;
    QCheckBox *chkScalePage = nullptr;
    QCheckBox *chkExplainPage = nullptr;
    QLineEdit *topintervaledit = nullptr;
    QLineEdit *leftintervaledit = nullptr;
    QLineEdit *gantttopintervaledit = nullptr;
    QLineEdit *ganttleftintervaledit = nullptr;
    QLineEdit *printbilixedit = nullptr;
    QLineEdit *printbiliyedit = nullptr;
    QCheckBox *printbilix_yckb = nullptr;
    QPushButton *btnPrtSetup = nullptr;
};
