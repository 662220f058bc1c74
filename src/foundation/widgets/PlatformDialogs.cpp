/*
 * Carries fonts and colours between the program's own values and Qt's dialogs. A form either
 * creates a dialog once and runs it again through the Exec functions, or asks for a one-off font
 * dialog with PickWithFontDialog. Both font paths convert through ToDialogFont on the way in and
 * TakeDialogFont on the way out, and the caller's value is written only after the dialog is
 * accepted.
 */
#include "foundation/widgets/PlatformDialogs.h"

#include "platform/Dpi.h"
#include "platform/SystemColors.h"

#include <QColorDialog>
#include <QFontDialog>

QFont ToDialogFont(const TPlatformFont &font)
{
    return font.toQFont(dpi::screenPixelsPerInch());
}

void TakeDialogFont(const QFont &picked, TPlatformFont &font)
{
    font.setName(picked.family());
    // Qt reports -1 for a font whose size was set in pixels; the old size then stays.
    if (picked.pointSize() > 0)
        font.setSize(picked.pointSize());
    // Built from zero, so a style switched off in the dialog is also cleared in the font.
    std::uint8_t style = 0;
    if (picked.bold())
        style |= TPlatformFont::Bold;
    if (picked.italic())
        style |= TPlatformFont::Italic;
    if (picked.underline())
        style |= TPlatformFont::Underline;
    if (picked.strikeOut())
        style |= TPlatformFont::StrikeOut;
    font.setStyle(style);
}

QFontDialog *CreateFontDialog(QWidget *parent, const char *name)
{
    auto *dialog = new QFontDialog(parent);
    dialog->setObjectName(QLatin1String(name));
    dialog->setOption(QFontDialog::DontUseNativeDialog);
    return dialog;
}

bool ExecFontDialog(QFontDialog &dialog, TPlatformFont &font)
{
    dialog.setCurrentFont(ToDialogFont(font));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    TakeDialogFont(dialog.selectedFont(), font);
    return true;
}

QColorDialog *CreateColorDialog(QWidget *parent, const char *name)
{
    auto *dialog = new QColorDialog(parent);
    dialog->setObjectName(QLatin1String(name));
    dialog->setOption(QColorDialog::DontUseNativeDialog);
    return dialog;
}

bool ExecColorDialog(QColorDialog &dialog, std::int32_t &color)
{
    dialog.setCurrentColor(colors::toQColor(color));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    color = colors::fromQColor(dialog.selectedColor());
    return true;
}

bool PickWithFontDialog(QWidget *parent, TPlatformFont &font)
{
    bool ok = false;
    const QFont picked = QFontDialog::getFont(&ok, ToDialogFont(font), parent);
    if (ok)
        TakeDialogFont(picked, font);
    return ok;
}
