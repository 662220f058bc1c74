#include "foundation/widgets/LcDialogForm.h"

#include <QScreen>

void InitDialogForm(QDialog &form, const QString &name, const QString &caption)
{
    form.setObjectName(name);
    form.setWindowTitle(caption);
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(12);
    form.setFont(font);
}

void CentreOnScreen(QWidget &form)
{
    if (const QScreen *screen = form.screen()) {
        QRect frame(QPoint(), form.size());
        frame.moveCenter(screen->availableGeometry().center());
        form.move(frame.topLeft());
    }
}
