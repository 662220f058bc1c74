#pragma once

#include <QDialog>

#include <memory>

class QDateTimeEdit;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QWidget;
class TDateTimeEditPicker;
class TUpDown;
class Tedge;
class Tpertgra;

// The modal dialog "时差调整": delays the start of one work within its float. Every
// change goes to the document at once; OK keeps it, any other close puts the start
// the work had when the dialog was shown back.
class Ttimedicfm : public QDialog
{
public:
    // The work and the document are not owned and must outlive the dialog.
    Ttimedicfm(QWidget *owner, Tedge *work, Tpertgra *document);
    ~Ttimedicfm() override;

    void FormShow();
    void ShowTimes();
    void diceditscbChange(int position);
    void dtpDurTimeChange();
    void edtWorkdurChange();
    void okbtnClick();
    void cancalbtnClick();

    void done(int result) override;

private:
    void BuildControls();
    // A caption and its read-only time picker at (row, column) of the times' grid.
    QDateTimeEdit *AddTimePicker(QGridLayout *grid, const char *name, const QString &caption, int row, int column);
    // Moves the work to the start node's time plus the delay the controls show.
    void ApplyDelay();
    double StartNodeTime() const;

    Tedge *m_work;
    Tpertgra *m_document;
    double m_savedStart = 0.0;
    bool m_ok = false;

    QLineEdit *worknameedit = nullptr;
    QGroupBox *delayGroup = nullptr;
    QWidget *delayRow = nullptr;
    QLineEdit *edtWorkdur = nullptr;
    TUpDown *udWorkdur = nullptr;
    QDateTimeEdit *dtpDurTime = nullptr;
    std::unique_ptr<TDateTimeEditPicker> m_durTime;
    QScrollBar *diceditscb = nullptr;
    QDateTimeEdit *workstarttimedt = nullptr;
    QDateTimeEdit *workendtimedt = nullptr;
    QDateTimeEdit *workesdt = nullptr;
    QDateTimeEdit *worklsdt = nullptr;
    QDateTimeEdit *workefdt = nullptr;
    QDateTimeEdit *worklfdt = nullptr;
    QLineEdit *workduredit = nullptr;
    QPushButton *okbtn = nullptr;
    QPushButton *cancalbtn = nullptr;
};
