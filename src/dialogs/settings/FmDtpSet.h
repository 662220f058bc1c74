#pragma once

#include <QDialog>

#include <cstdint>

class QCalendarWidget;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QResizeEvent;
class QWidget;
class TUpDown;

// The modal picker "日期" of one date and time of day. Values come in and go out in
// working-day form (the fraction is the part of a working day of `hoursPerDay`
// hours that has passed) and are shown as clock times. The precision level (the
// calendar's time unit plus 6) decides which time edits are shown and read: 3 the
// hours, 4 also minutes, 5 also seconds, 6 also milliseconds; other levels none.
class TfmDtpSet : public QDialog
{
public:
    TfmDtpSet(QWidget *owner, std::uint16_t hoursPerDay, int level, double value);
    ~TfmDtpSet() override;

    // The chosen value in working-day form; call it after OK. A minute or second
    // above 59 or a millisecond above 999 raises PlatformError, the platform's
    // conversion error.
    double GetDateTime() const;

    // Shared by the four time edits: an emptied edit shows "0", selected; an hour
    // of the hours per day or more becomes "0".
    void edtHourChange(QLineEdit *edit);
    void btnOkClick();
    void btnCancelClick();

protected:
    // The cover panel follows the laid-out row.
    void resizeEvent(QResizeEvent *event) override;

private:
    void BuildControls();
    // An edit with its up-down and unit at the end of `row`.
    QLineEdit *AddTimeEdit(QHBoxLayout &row, const char *name, const char *upDownName, const QString &unit, int maximum,
        TUpDown *&upDown, QLabel *&label);
    void PlaceCoverPanel();
    void ShowValue(double value);

    std::uint16_t m_hoursPerDay;
    int m_level;
    bool m_changing = false;

    QCalendarWidget *cal1 = nullptr;
    QLineEdit *edtHour = nullptr;
    QLineEdit *edtMin = nullptr;
    QLineEdit *edtSec = nullptr;
    QLineEdit *edtMsec = nullptr;
    TUpDown *udHour = nullptr;
    TUpDown *udMin = nullptr;
    TUpDown *udSec = nullptr;
    TUpDown *udMsec = nullptr;
    QLabel *lblHour = nullptr;
    QLabel *lblMin = nullptr;
    QLabel *lblSec = nullptr;
    QLabel *lblMsec = nullptr;
    QWidget *pnlTime = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
};
