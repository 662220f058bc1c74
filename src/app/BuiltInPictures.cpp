/*
 * Paints the start cover, the program icon and the update backdrop in code, so no image files are
 * needed. Positions are mostly fractions of the requested size, which lets the drawings scale with
 * it. The cover and the icon share drawArrow, which draws with the painter's current pen; the
 * caller therefore sets the pen first. In both, arrows are drawn before the circles they join.
 */
#include "app/BuiltInPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>

namespace {

// A node circle with its number, as the network views draw them.
void drawNode(QPainter &painter, QPointF centre, double radius, int number)
{
    // The white fill hides whatever lies beneath the circle, while outline and digits take the
    // caller's pen. The digits are one radius high, so two of them fit inside.
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, radius, radius);
    QFont font = painter.font();
    font.setPixelSize(int(radius));
    painter.setFont(font);
    painter.drawText(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), Qt::AlignCenter,
        QString::number(number));
}

// An arrow between two node circles, ending on the second one's rim.
void drawArrow(QPainter &painter, QPointF from, QPointF to, double radius)
{
    // Dividing by the distance gives a vector of length one, so the two centres must not coincide.
    const QPointF direction = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF start = from + direction * radius;
    const QPointF end = to - direction * radius;
    painter.drawLine(start, end);
    // The direction turned by a quarter, used to spread the head to both sides of the shaft. With
    // a radius of 20 the head is 14 long and reaches 6.3 to either side.
    const QPointF normal(-direction.y(), direction.x());
    const double head = radius * 0.7;
    QPainterPath arrowHead;
    arrowHead.moveTo(end);
    arrowHead.lineTo(end - direction * head + normal * head * 0.45);
    arrowHead.lineTo(end - direction * head - normal * head * 0.45);
    arrowHead.closeSubpath();
    // Filled with the pen's colour, not the brush, so that head and shaft match.
    painter.fillPath(arrowHead, painter.pen().color());
}

} // namespace

QPixmap CoverPicture(QSize size)
{
    QPixmap picture(size);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = size.width();
    const double h = size.height();
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0.0, QColor(0xF4, 0xF9, 0xFF));
    sky.setColorAt(1.0, QColor(0xB9, 0xD7, 0xF0));
    painter.fillRect(picture.rect(), sky);

    // The time scale's day lines.
    painter.setPen(QPen(QColor(0x9C, 0xBD, 0xDB), 1));
    // At a width of 800 the lines start at 440 and follow every 20 pixels up to 780, leaving the
    // left part empty.
    for (double x = w * 0.55; x < w; x += w / 40)
        painter.drawLine(QPointF(x, h * 0.08), QPointF(x, h * 0.92));

    // A small double-code network.
    const double r = h * 0.035;
    const std::array<QPointF, 6> nodes
        = {QPointF(w * 0.60, h * 0.30), QPointF(w * 0.72, h * 0.18), QPointF(w * 0.72, h * 0.42),
            QPointF(w * 0.84, h * 0.30), QPointF(w * 0.84, h * 0.12), QPointF(w * 0.94, h * 0.30)};
    // Pairs of indexes into the node array, not the printed numbers: {0, 1} is the arrow from node
    // 10 to node 20. An index must stay below the six nodes.
    const std::array<std::pair<int, int>, 7> works = {{{0, 1}, {0, 2}, {1, 3}, {2, 3}, {1, 4}, {4, 5}, {3, 5}}};
    painter.setPen(QPen(QColor(0x1F, 0x4E, 0x8C), 2.5));
    for (const auto &[from, to] : works)
        drawArrow(painter, nodes[size_t(from)], nodes[size_t(to)], r);
    painter.setPen(QPen(QColor(0x1F, 0x4E, 0x8C), 2));
    // Index 0 is labelled 10 and index 5 is labelled 60.
    for (size_t i = 0; i < nodes.size(); ++i)
        drawNode(painter, nodes[i], r, int(i + 1) * 10);

    // Schedule bars below it.
    const std::array<std::pair<double, double>, 5> bars
        = {{{0.56, 0.70}, {0.62, 0.80}, {0.70, 0.86}, {0.78, 0.95}, {0.86, 0.97}}};
    // One colour for each bar, taken by the same index, so both arrays must keep the same length.
    const std::array<QColor, 5> colours = {QColor(0xE0, 0x6C, 0x1B), QColor(0x2E, 0x8B, 0x57), QColor(0xE0, 0x6C, 0x1B),
        QColor(0x2E, 0x8B, 0x57), QColor(0xC0, 0x39, 0x2B)};
    painter.setPen(Qt::NoPen);
    for (size_t i = 0; i < bars.size(); ++i) {
        // Each bar starts 0.065 of the height below the one before. The fifth begins at 0.84 and
        // ends at 0.875, still above the lower end of the day lines at 0.92.
        const double top = h * (0.58 + 0.065 * double(i));
        painter.setBrush(colours[i]);
        painter.drawRoundedRect(QRectF(w * bars[i].first, top, w * (bars[i].second - bars[i].first), h * 0.035), 3, 3);
    }
    return picture;
}

QPixmap ProgramIconPicture(int side)
{
    QPixmap icon(side, side);
    // A new pixmap has undefined content; without this the corners outside the rounded tile would
    // show it.
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient tile(0, 0, side, side);
    tile.setColorAt(0.0, QColor(0x3A, 0x7B, 0xD5));
    tile.setColorAt(1.0, QColor(0x1F, 0x4E, 0x8C));
    painter.setBrush(tile);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(1, 1, side - 2, side - 2), side / 6.0, side / 6.0);
    const double r = side * 0.11;
    const QPointF a(side * 0.22, side * 0.50);
    const QPointF b(side * 0.50, side * 0.26);
    const QPointF c(side * 0.50, side * 0.74);
    const QPointF d(side * 0.78, side * 0.50);
    // The line grows with the icon but stays at least one pixel wide: 2 at a side of 48, 1 at 24
    // and below.
    painter.setPen(QPen(Qt::white, std::max(1.0, side / 24.0)));
    for (const auto &[from, to] : {std::pair {a, b}, std::pair {a, c}, std::pair {b, d}, std::pair {c, d}})
        drawArrow(painter, from, to, r);
    // The white pen is still set, so the yellow circles get a white rim.
    painter.setBrush(QColor(0xFF, 0xD3, 0x4D));
    for (const QPointF &node : {a, b, c, d})
        painter.drawEllipse(node, r, r);
    return icon;
}

QPixmap UpdateBackdropPicture(QSize size)
{
    QPixmap picture(size);
    QPainter painter(&picture);
    QLinearGradient night(0, 0, size.width(), size.height());
    night.setColorAt(0.0, QColor(0x0B, 0x1F, 0x4A));
    night.setColorAt(1.0, QColor(0x1B, 0x4F, 0x8F));
    painter.fillRect(picture.rect(), night);
    return picture;
}
