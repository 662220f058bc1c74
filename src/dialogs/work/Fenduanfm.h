#pragma once

#include <QDialog>

#include <memory>
#include <optional>

class QCheckBox;
class QDateTimeEdit;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QWidget;
class TDateTimeEditPicker;
class TUpDown;
class Tedge;
class Tpertgra;

// "工作分段": where a work is cut in two segments, given as the front segment's
// duration. Mode 'a' cuts a work at a clicked time; mode 'e' moves the cut of a
// split work, joins its two segments ("合并") or separates them ("拆分").
class Tfenduanfm : public QDialog
{
public:
    // Mode 'a' at the date (a day number). The document holds the work; neither is owned.
    Tfenduanfm(QWidget *owner, double date, Tedge *work, Tpertgra *document);
    // Mode 'e' on the first segment of a split work.
    Tfenduanfm(QWidget *owner, Tedge *firstSegment, Tpertgra *document);
    ~Tfenduanfm() override;

    char Mode() const { return m_mode; }

    void FormShow();
    void fenduanscbChange();
    void edtWorkdurChange();
    void okbtnClick();

private:
    Tfenduanfm(QWidget *owner, char mode, double date, Tedge *work, Tpertgra *document);
    void BuildControls();
    // A caption and its read-only time picker at (row, column) of the times' grid.
    QDateTimeEdit *AddTimePicker(QGridLayout *grid, const char *name, const QString &caption, int row, int column);
    void ShowFrontDuration(double duration);
    // The front duration of the controls; none after the controls' own warning.
    std::optional<double> FrontDuration() const;
    // Both segments in mode 'e', the work in mode 'a'.
    double TotalDuration() const;
    bool ApplyAdd(double front);
    void ApplyEdit(double front);
    void SetSegmentFlagOfChain();

    char m_mode;
    double m_date;
    Tedge *m_work;
    Tpertgra *m_document;
    std::unique_ptr<TDateTimeEditPicker> m_frontTime;

    QLineEdit *worknameedit = nullptr;
    QWidget *frontRow = nullptr;
    QLineEdit *edtWorkdur = nullptr;
    TUpDown *udWorkdur = nullptr;
    QDateTimeEdit *dtpFrontDurTime = nullptr;
    QScrollBar *fenduanscb = nullptr;
    QDateTimeEdit *dtpfenduantime = nullptr;
    QLineEdit *secondedgeduredit = nullptr;
    QDateTimeEdit *workstarttimedt = nullptr;
    QDateTimeEdit *workendtimedt = nullptr;
    QLineEdit *workduredit = nullptr;
    QCheckBox *chkInfenduantime = nullptr;
    QGroupBox *editselectbox = nullptr;
    QRadioButton *Fenduanrdb = nullptr;
    QRadioButton *hebinrbtn = nullptr;
    QRadioButton *chaifenrbtn = nullptr;
    QPushButton *okbtn = nullptr;
    QPushButton *cancalbtn = nullptr;
};
