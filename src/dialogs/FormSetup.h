#pragma once

#include <QFont>
#include <QScreen>
#include <QString>
#include <QWidget>

// What every form of the program sets first: its name, its caption and the form
// font (宋体 at 12 pixels).
inline void SetUpForm(QWidget &form, const QString &name, const QString &caption)
{
    form.setObjectName(name);
    form.setWindowTitle(caption);
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(12);
    form.setFont(font);
}

// Places the form, at its current size, in the middle of its screen.
inline void CenterOnScreen(QWidget &form)
{
    if (const QScreen *screen = form.screen()) {
        QRect frame(QPoint(), form.size());
        frame.moveCenter(screen->availableGeometry().center());
        form.move(frame.topLeft());
    }
}
