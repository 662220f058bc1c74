#pragma once

#include <QDialog>

#include <cstdint>
#include <vector>

class QButtonGroup;
class QColorDialog;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class TLcShape;
class TRangeCalendar;
class Tpertgra;

// "休息日设置": the rest days of a project, picked on a calendar or filled in by
// weekday, whether the time axis hides them, and their fill on screen and in print.
// OK replaces the document's rest periods and the fill of its page frames; Cancel
// leaves the document as it was.
class Tfmtimeset : public QDialog
{
public:
    // The document is a link; the dialog owns nothing of it.
    Tfmtimeset(QWidget *owner, Tpertgra *document);
    ~Tfmtimeset() override;

    // The weekday code (1 Sunday .. 7 Saturday) of an entry of the weekday list; 0 for none.
    static int WeekdayCodeOfIndex(int index);
    // "<short date>   星期X".
    static QString LineOfDate(double date);

    const std::vector<double> &RestDays() const { return m_restDays; }

    void btnaddClick();
    void btndelClick();
    void btndelallClick();
    void btnsettimeClick();
    void btndelsetClick();
    void btn1Click();
    void btn3Click();
    void btn2Click();
    void btnOkClick();

private:
    void BuildControls();
    QGroupBox *BuildAutoFill(QWidget *parent);
    QGroupBox *BuildFill(QWidget *parent);
    void FormCreate();
    void FillList();
    bool IsListed(double date) const;
    void AppendDate(double date);
    // The weekday dates the automatic fill names; raises the conversion error for a
    // year that is no whole number or lies outside the dates.
    std::vector<double> WeekdayDates() const;
    void PickShapeColour(TLcShape *shape);

    Tpertgra *m_document;
    // Whole days in the order they were added.
    std::vector<double> m_restDays;

    TRangeCalendar *monthCalDate = nullptr;
    QListWidget *Lstdate = nullptr;
    QPushButton *btnadd = nullptr;
    QPushButton *btndel = nullptr;
    QPushButton *btndelall = nullptr;
    QGroupBox *rgHideTimeout = nullptr;
    QButtonGroup *m_hideChoice = nullptr;
    QLineEdit *edtyear = nullptr;
    QComboBox *cbbmonth = nullptr;
    QComboBox *cbbweek = nullptr;
    QPushButton *btnsettime = nullptr;
    QPushButton *btndelset = nullptr;
    TLcShape *shpshowbrushcl = nullptr;
    TLcShape *shpprintbrushcl = nullptr;
    TLcShape *shpbrushstyle = nullptr;
    QPushButton *btn1 = nullptr;
    QPushButton *btn3 = nullptr;
    QPushButton *btn2 = nullptr;
    QColorDialog *colordlg = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
};
