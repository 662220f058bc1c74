#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class TLcDateTimeEdit;
class TPertHeader;

// The modal dialog "更新计划": shows the status date at which the plan is cut and
// refuses while no work is in progress. It changes nothing itself; the caller
// updates the plan after OK, always at the document's vanguard date.
class TRenewPlanfm : public QDialog
{
public:
    // The facade is not owned and must outlive the dialog.
    TRenewPlanfm(QWidget *owner, TPertHeader *header);
    ~TRenewPlanfm() override;

    void FormShow();
    void btnOkClick();
    void btnCancelClick();

    const TLcDateTimeEdit &DatePicker() const { return *dtpfreezetime; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void BuildControls();

    TPertHeader *m_header;

    QLabel *lbl1 = nullptr;
    TLcDateTimeEdit *dtpfreezetime = nullptr;
    QLabel *lbl2 = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
};
