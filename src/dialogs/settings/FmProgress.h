#pragma once

#include "platform/PrintJob.h"

#include <QDialog>

class QCloseEvent;
class QLabel;
class QProgressBar;
class QPushButton;

// The progress window "运行中......" of a long job on the window thread: a hint, a
// bar and "取消". It never stops a job itself: closing it by any means only sets
// Cancelled and hides it, and the caller tests the flag between its steps.
//
// It is also the progress window of print jobs (printjob::Progress).
class TfmProgress : public QDialog, public printjob::Progress
{
public:
    explicit TfmProgress(QWidget *owner);
    ~TfmProgress() override;

    // Set once the window was closed; stays set.
    bool Cancelled = false;

    // Moves the bar on by `steps`.
    void StepBy(int steps);

    // The controls callers set directly: the hint text and the bar's range and position.
    QLabel *Hint() const { return lbHint; }
    QProgressBar *Bar() const { return ProBar; }

    // printjob::Progress
    void setMaximum(int maximum) override;
    void stepBy(int steps) override { StepBy(steps); }
    void setHint(const QString &text) override;
    // Paints the window and lets its "取消" be pressed.
    void refresh() override;
    bool cancelled() const override { return Cancelled; }

protected:
    void closeEvent(QCloseEvent *event) override;
    // Escape, and the close box through closeEvent, end here: the flag is set and
    // the window hidden.
    void reject() override;

private:
    void BuildControls();
    void FormClose();

    QLabel *imgIcon = nullptr;
    QLabel *lbHint = nullptr;
    QProgressBar *ProBar = nullptr;
    QPushButton *btnCancel = nullptr;
};
