#pragma once

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;
class TPrjCalendar;
class Tpertgra;

// The modal dialog "工作项目信息" of a new project: its title, start, time settings
// and first view. OK fills the document from the default template, applies the
// answers and remembers the time settings for the next new project; Cancel leaves
// the document as it was.
class TfmCreatePertInf : public QDialog
{
public:
    // The document is not owned and must outlive the dialog.
    TfmCreatePertInf(QWidget *owner, Tpertgra *document);
    ~TfmCreatePertInf() override;

    void FormCreate();
    void btnPrjStartClick();
    void btnOkClick();
    void btnCancelClick();

private:
    void BuildControls();
    // The document's calendar with the time unit of the chosen word and the chosen
    // hours per day; no hours chosen raises the conversion error.
    TPrjCalendar ChosenCalendar() const;
    int ChosenHoursPerDay() const;
    int ChosenTimeUnit() const;

    Tpertgra *m_document;

    QLineEdit *edtPrjname = nullptr;
    QDateTimeEdit *dtpPrjStart = nullptr;
    QPushButton *btnPrjStart = nullptr;
    QComboBox *cbbTimePrs = nullptr;
    QComboBox *cbbHoursofday = nullptr;
    QComboBox *cbbDateStyle = nullptr;
    QButtonGroup *rdgDrawMode = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
};
