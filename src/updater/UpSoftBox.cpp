/*
 * Shows the updater's message boxes through one shared hook: while a hook is set it takes the box,
 * otherwise a modal QMessageBox blocks until it is closed.
 */
#include "updater/UpSoftBox.h"

#include <QMessageBox>

#include <utility>

namespace upsoft {

namespace {

BoxHook &currentHook()
{
    // A function-local static is built on first use, whatever the order of static initialisation
    // elsewhere.
    static BoxHook hook;
    return hook;
}

QMessageBox::Icon toBoxIcon(BoxIcon icon)
{
    switch (icon) {
    case BoxIcon::Information: return QMessageBox::Information;
    case BoxIcon::Warning: return QMessageBox::Warning;
    case BoxIcon::Error: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void showBox(const Box &box)
{
    if (const BoxHook &hook = currentHook()) {
        hook(box);
        return;
    }
    QMessageBox message(toBoxIcon(box.icon), box.caption, box.text, QMessageBox::Ok);
    if (box.topmost)
        message.setWindowFlag(Qt::WindowStaysOnTopHint);
    message.exec();
}

BoxHook setBoxHook(BoxHook hook)
{
    return std::exchange(currentHook(), std::move(hook));
}

} // namespace upsoft
