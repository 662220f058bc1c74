/*
 * Implements a wrapping row layout for Qt. Arrange holds the one wrapping rule and serves both
 * heightForWidth, which only measures, and setGeometry, which places, so the height promised for a
 * width matches the rows then laid out. The layout owns the items in its list until takeAt gives
 * one away.
 */
#include "foundation/widgets/FlowLayout.h"

#include <QWidget>

#include <algorithm>

TFlowLayout::TFlowLayout(QWidget *parent)
    : QLayout(parent)
{ }

TFlowLayout::~TFlowLayout()
{
    // QLayout leaves its items to the subclass to delete. takeAt returns null once the list is
    // empty, which ends the loop.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void TFlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

int TFlowLayout::count() const
{
    return int(m_items.size());
}

// An index out of range must give null, as Qt walks a layout's items until it meets one.
QLayoutItem *TFlowLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem *TFlowLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

Qt::Orientations TFlowLayout::expandingDirections() const
{
    return {};
}

bool TFlowLayout::hasHeightForWidth() const
{
    return true;
}

int TFlowLayout::heightForWidth(int width) const
{
    // The height of the rectangle may be zero because wrapping looks at the width alone.
    return Arrange(QRect(0, 0, width, 0), true);
}

QSize TFlowLayout::minimumSize() const
{
    // As narrow as the widest item: the others go to rows of their own.
    QSize least;
    for (const QLayoutItem *item : m_items)
        least = least.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return least + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize TFlowLayout::sizeHint() const
{
    // All in one row.
    QSize hint;
    for (const QLayoutItem *item : m_items) {
        const QSize size = item->sizeHint();
        hint.setWidth(hint.width() + size.width() + (hint.width() > 0 ? spacing() : 0));
        hint.setHeight(std::max(hint.height(), size.height()));
    }
    const QMargins margins = contentsMargins();
    return hint + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

void TFlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    Arrange(rect, false);
}

int TFlowLayout::Arrange(const QRect &rect, bool measureOnly) const
{
    const QRect room = rect.marginsRemoved(contentsMargins());
    // spacing() can be -1 when the style gives no single value; the items would then overlap by a
    // pixel.
    const int gap = std::max(spacing(), 0);
    int x = room.x();
    int y = room.y();
    int rowHeight = 0;
    for (QLayoutItem *item : m_items) {
        // Items of hidden widgets are empty; skipping them leaves no gap in the row.
        if (item->isEmpty())
            continue;
        const QSize size = item->sizeHint();
        // QRect::right() is the last column inside, hence the + 1. In a room 100 wide with a gap
        // of 5, items 40 wide start at 0 and 45; the third would reach 130 and wraps. The first
        // test keeps an item wider than the room from wrapping again at the start of a row.
        if (x > room.x() && x + size.width() > room.right() + 1) {
            x = room.x();
            y += rowHeight + gap;
            rowHeight = 0;
        }
        if (!measureOnly)
            item->setGeometry(QRect(QPoint(x, y), size));
        x += size.width() + gap;
        rowHeight = std::max(rowHeight, size.height());
    }
    const QMargins margins = contentsMargins();
    // The top margin is already in `y`, which started at the room's top; only the bottom one is
    // added.
    return y + rowHeight - rect.y() + margins.bottom();
}
