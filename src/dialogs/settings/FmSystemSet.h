#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TLcColorBox;
class Tpertgra;

// "系统设置": three program-wide switches of the settings file and the screen
// display values of the open document's network settings.
class TfmSystemSet : public QDialog
{
public:
    // The document is a link; the dialog owns nothing of it.
    TfmSystemSet(QWidget *owner, Tpertgra *document);
    ~TfmSystemSet() override;

    // Stores every value and closes with OK; the document is marked modified when
    // one of its own values changed (the settings-file switches alone do not).
    void btnOkClick();
    void btnCancelClick();

private:
    void BuildControls();
    void FormCreate();

    Tpertgra *m_document;

    QCheckBox *chkShowTopScale = nullptr;
    QCheckBox *chkScrEmf = nullptr;
    QCheckBox *chkShowprtcl = nullptr;
    TLcColorBox *clboxGanttBack = nullptr;
    QLineEdit *edtDotInv = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
};
