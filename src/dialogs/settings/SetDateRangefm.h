#pragma once

#include <QDialog>

class QPushButton;
class QShowEvent;
class TLcDateTimeEdit;
class TPertHeader;

// "按时间范围显示": the part of the time axis the charts show, as the project
// calendar's display date range.
class TfmSetDateRange : public QDialog
{
public:
    // The facade is a link; the dialog owns nothing of its document.
    TfmSetDateRange(QWidget *owner, TPertHeader *header);
    ~TfmSetDateRange() override;

    void btnShowallClick();
    // Pickers left on the project's start and finish unset the range, so the whole
    // project stays shown when its length changes.
    void btnSetdtRangeClick();
    void btnExitClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Changes the document's own calendar; modified only when the range changed.
    void SetRange(double start, double end);

    TPertHeader *m_header;

    TLcDateTimeEdit *dtpStartpk = nullptr;
    TLcDateTimeEdit *dtpEndpk = nullptr;
    QPushButton *btnShowall = nullptr;
    QPushButton *btnSetdtRange = nullptr;
    QPushButton *btnExit = nullptr;
};
