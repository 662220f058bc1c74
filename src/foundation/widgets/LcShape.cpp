/*
 * Paints the sample shape over the whole widget from public fields read afresh at each paint, and
 * passes mouse presses on as a signal.
 */
#include "foundation/widgets/LcShape.h"

#include "platform/PainterCanvas.h"

#include <QMouseEvent>

#include <algorithm>

TLcShape::TLcShape(Kind kind, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
{ }

void TLcShape::paintEvent(QPaintEvent *)
{
    TPainterCanvas canvas(this);
    const TIntRect rect {0, 0, width(), height()};
    if (m_kind == Kind::Line) {
        // The line kind has a fixed width of 1 and leaves PenWidth and Brush unread.
        canvas.setPen({PenColor, 1, PenStyle});
        canvas.moveTo(0, rect.height() / 2);
        canvas.lineTo(rect.right, rect.height() / 2);
        return;
    }
    // Hatch gaps show white, as on a shape of the platform.
    canvas.setBackgroundColor(0xFFFFFF);
    canvas.setBackgroundTransparent(false);
    canvas.setPen({PenColor, PenWidth, penstyle::psSolid});
    canvas.setBrush({Brush.color, Brush.style});
    if (m_kind == Kind::RoundRect) {
        // The corner follows the shorter side: 40 by 20 pixels gives 20 / 4 = 5.
        const int corner = std::min(rect.width(), rect.height()) / 4;
        canvas.roundRect(rect, corner, corner);
    } else {
        canvas.rectangle(rect);
    }
}

void TLcShape::mousePressEvent(QMouseEvent *event)
{
    emit MousePressed(event->button());
}
