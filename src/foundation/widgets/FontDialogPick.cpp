/*
 * Converts between the program's font type and QFont around Qt's font dialog. PickWithFontDialog
 * shows the converted font and writes the result back only after OK.
 */
#include "foundation/widgets/FontDialogPick.h"

#include "platform/Dpi.h"

#include <QFontDialog>

QFont ScreenQFont(const TPlatformFont &font)
{
    return font.toQFont(dpi::screenPixelsPerInch());
}

void TakeQFont(const QFont &picked, TPlatformFont &font)
{
    font.setName(picked.family());
    // pointSize() is -1 for a font sized in pixels; the old size then stays.
    if (picked.pointSize() > 0)
        font.setSize(picked.pointSize());
    // Built up from zero, so a style the user switched off is cleared too.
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

bool PickWithFontDialog(QWidget *parent, TPlatformFont &font)
{
    bool ok = false;
    const QFont picked = QFontDialog::getFont(&ok, ScreenQFont(font), parent);
    if (ok)
        TakeQFont(picked, font);
    return ok;
}
