#pragma once

#include "dialogs/settings/PertsetPage.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

struct TPertShowStyle;

// The page "打印设置": page margins, the frames' distances from the page edge, the
// print scale and the Gantt chart's print rulers.
class TPertsetPrintPage : public TPertsetPage
{
public:
    // `document` gets the paper of "纸张设置" at once; none for a dialog without one.
    explicit TPertsetPrintPage(Tpertgra *document);

    // The print scale goes with the network record's general style block.
    void Load(Tpertgra &document) override;
    void Store(Tpertgra &document) override;
    // "纸张设置": the printer's page set-up into the document's print settings at once.
    void btnPrtSetupClick();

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

private:
    void LoadPrintScale(const TPertShowStyle &style);
    void StorePrintScale(TPertShowStyle &style) const;

    Tpertgra *m_document;
};
