#pragma once

#include <QDialog>

#include <cstdint>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QHBoxLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TLcDateTimeEdit;
class TLcDigitEdit;
class TPertHeader;

// The modal dialog "进度显示设置" of the progress line: its check date and whether it
// is shown (the document's), its colours, width and the position of the progress
// bar inside a Gantt bar (the Gantt settings'), and the minutes after which the
// project window moves the check date to the clock (the settings file's).
class Tvanguardlinesetfm : public QDialog
{
public:
    // The facade is not owned, must outlive the dialog and must have a document.
    Tvanguardlinesetfm(QWidget *owner, TPertHeader *header);
    ~Tvanguardlinesetfm() override;

    void FormCreate();
    // Stores everything and closes with OK. A width that is no whole number raises
    // PlatformError, the platform's conversion error, before anything is stored.
    void btnokClick();
    void btncancelClick();
    void prgShowclbutClick();
    void prgPrintclbutClick();
    // A value the date dialog cannot encode raises its PlatformError; nothing changes.
    void btnFreezedtClick();
    void edtTimeExit();
    void chkAutoCurdtmClick();

    TLcDigitEdit *WidthEdit() const { return m_widthEdit; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildControls();
    QFrame *AddColourPanel(
        const char *name, const char *buttonName, const QString &caption, QHBoxLayout &row, QPushButton *&button);
    // The colour dialog starting at `colour`; true when it was closed with OK.
    bool ChooseColour(std::int32_t &colour);
    void ShowColours();

    TPertHeader *m_header;
    std::int32_t m_showColour = 0;
    std::int32_t m_printColour = 0;

    TLcDateTimeEdit *dtpfreezetime = nullptr;
    QPushButton *btnFreezedt = nullptr;
    QCheckBox *chkvline = nullptr;
    QGroupBox *grpPrgcl = nullptr;
    QFrame *prgShowclpnl = nullptr;
    QPushButton *prgShowclbut = nullptr;
    QFrame *prgPrintclpnl = nullptr;
    QPushButton *prgPrintclbut = nullptr;
    QLabel *lblPrgWidth = nullptr;
    TLcDigitEdit *m_widthEdit = nullptr;
    QGroupBox *rgPrggantplace = nullptr;
    QButtonGroup *m_barPlaces = nullptr;
    QGroupBox *grpAotoset = nullptr;
    QCheckBox *chkAutoCurdtm = nullptr;
    QLineEdit *edtTime = nullptr;
    QPushButton *btnok = nullptr;
    QPushButton *btncancel = nullptr;
};
