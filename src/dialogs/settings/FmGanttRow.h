#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QShowEvent;
class Tedge;
class Tpertgra;

// "横道图行设置": the Gantt row height of one work.
class TfmGanttRow : public QDialog
{
public:
    // The work and its document are links; a changed height marks the document
    // modified (none given marks nothing).
    TfmGanttRow(QWidget *owner, Tedge *work, Tpertgra *document);
    ~TfmGanttRow() override;

    // A text that is not a whole number is reported and keeps the dialog open.
    void btnOKClick();
    void btnCancelClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Tedge *m_work;
    Tpertgra *m_document;

    QLineEdit *edtRowheight = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
};
