#pragma once

#include "platform/PlatformFont.h"

#include <QDialog>

class QCheckBox;
class QFontDialog;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class TLcColorBox;
class TPrjTitle;

// The title controls of the chart title dialogs: the text lines, the font, the two
// colours, the distance to the frame and the underline and frame flags. Links; the
// dialog owns the controls.
struct TPrjTitleControls
{
    // Builds the controls on `page`; `nameCaption` heads the text lines. Returns
    // their layout for the caller to place.
    QLayout *Build(QDialog &dialog, QWidget *page, const QString &nameCaption);
    void Load(const TPrjTitle &title);
    // Lines as typed (empty ones kept), the held font, the colours, the distance as
    // a whole number (the old one cut to a whole number when the text is none) and the flags.
    void Store(TPrjTitle &title) const;
    void btnTitleFontClick();

    QPlainTextEdit *mmoTitleText = nullptr;
    QPushButton *btnTitleFont = nullptr;
    QFontDialog *dlgFontTitle = nullptr;
    TLcColorBox *clTitleS = nullptr;
    TLcColorBox *clTitleP = nullptr;
    QLineEdit *edtTitletofrminv = nullptr;
    QCheckBox *chkTitleUnderline = nullptr;
    QCheckBox *chkTitleFrame = nullptr;
    // The font the font button holds until OK.
    TPlatformFont titleFont;
};

// The millimetres of a box holding a whole number, or `old` cut to a whole number.
double WholeMmOrTruncated(const QLineEdit *box, double old);

// The modal dialog "标题设置" that edits one chart title in place on OK; Cancel and
// the close box store nothing.
class TfmPrjtitleSet : public QDialog
{
    Q_OBJECT

public:
    // Without a title the controls stay empty and OK stores nothing.
    explicit TfmPrjtitleSet(QWidget *owner, TPrjTitle *title = nullptr);

    void FormCreate();
    void btnOkClick();
    void btnCancelClick();

    TPrjTitleControls Title;

private:
    TPrjTitle *m_title;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
};
