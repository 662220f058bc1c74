#pragma once

#include "tools/ToolFeedback.h"

#include <QWidget>

class QLabel;

// The small stay-on-top window in which a bar drag of the Gantt chart shows the
// bar's start, finish and duration. It never takes the focus from the chart.
class TDrawtimedatafm : public QWidget, public TTimeHintWindow
{
public:
    explicit TDrawtimedatafm(QWidget *owner);

    void SetTexts(const QString &start, const QString &finish, const QString &duration) override;
    void ShowHint() override;
    void HideHint() override;
    // Near the top of the screen it lies partly above the edge, as it is not moved
    // back on screen.
    void PlaceAtPointer(const QPoint &screenPoint) override;

    static constexpr int ClientWidth = 216;
    static constexpr int ClientHeight = 51;

private:
    QLabel *m_lblStartdtp = nullptr;
    QLabel *m_lblEnddtp = nullptr;
    QLabel *m_lblDur = nullptr;
};
