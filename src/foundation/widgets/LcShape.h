#pragma once

#include "foundation/LcPenStyle.h"

#include <QWidget>

#include <cstdint>

class QMouseEvent;
class QPaintEvent;

// A sample shape that shows a fill or a line: a rectangle or rounded rectangle
// outlined with the pen colour and filled with the brush, or a one-pixel line
// across its middle in the pen colour. A mouse press with any button is reported.
class TLcShape : public QWidget
{
    Q_OBJECT

public:
    enum class Kind { Rectangle, RoundRect, Line };

    explicit TLcShape(Kind kind, QWidget *parent = nullptr);

    // The fill; callers change it in place and then call update().
    TLcBrush Brush;
    std::int32_t PenColor = 0;
    int PenWidth = 1;
    // The line kind's pen style.
    std::int32_t PenStyle = penstyle::psSolid;

signals:
    void MousePressed(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    Kind m_kind;
};
