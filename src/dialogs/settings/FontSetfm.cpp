/*
 * Lets the user change a font and its two colours directly in storage that the caller owns. Each
 * button opens a platform dialog on one of the three targets, and a confirmed choice is written at
 * once, with no later step to undo it.
 */
#include "dialogs/settings/FontSetfm.h"

#include "foundation/LcFont.h"
#include "foundation/widgets/PlatformDialogs.h"

#include <QHBoxLayout>
#include <QPushButton>

// With no targets the window still opens, but its three buttons do nothing.
TFontSetfm::TFontSetfm(QWidget *owner)
    : TFontSetfm(owner, nullptr, nullptr, nullptr)
{ }

// The pointers are kept, not the values, so what they point to must outlive the window.
TFontSetfm::TFontSetfm(QWidget *owner, std::int32_t *screenColor, std::int32_t *printColor, TLcFont *font)
    : QDialog(owner)
    , m_screenColor(screenColor)
    , m_printColor(printColor)
    , m_font(font)
{
    setObjectName(QStringLiteral("FontSetfm"));
    setWindowTitle(QStringLiteral("字体设置"));
    // CustomizeWindowHint switches off the default title bar set, so the title and close button
    // are asked for by name.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    TPlatformFont formFont;
    formFont.setName(QStringLiteral("宋体"));
    formFont.setHeight(-12);
    setFont(ToDialogFont(formFont));

    Fontbut = new QPushButton(QStringLiteral("字体"), this);
    Fontbut->setObjectName(QStringLiteral("Fontbut"));
    clScreenbut = new QPushButton(QStringLiteral("显示色"), this);
    clScreenbut->setObjectName(QStringLiteral("clScreenbut"));
    clPrintbut = new QPushButton(QStringLiteral("打印色"), this);
    clPrintbut->setObjectName(QStringLiteral("clPrintbut"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(10);
    for (QPushButton *button : {Fontbut, clScreenbut, clPrintbut}) {
        button->setMinimumSize(75, 25);
        row->addWidget(button);
    }
    // Ties the window to the size its layout asks for, so the user cannot resize it.
    row->setSizeConstraint(QLayout::SetFixedSize);
    Fontdlg = CreateFontDialog(this, "Fontdlg");
    Colordlg = CreateColorDialog(this, "Colordlg");

    connect(Fontbut, &QPushButton::clicked, this, &TFontSetfm::FontbutClick);
    connect(clScreenbut, &QPushButton::clicked, this, &TFontSetfm::clScreenbutClick);
    connect(clPrintbut, &QPushButton::clicked, this, &TFontSetfm::clPrintbutClick);
}

void TFontSetfm::FontbutClick()
{
    if (!m_font)
        return;
    // The dialog works on a copy, so cancelling leaves the caller's font as it was.
    TPlatformFont font = m_font->Font();
    if (ExecFontDialog(*Fontdlg, font))
        m_font->Assign(font);
}

void TFontSetfm::clScreenbutClick()
{
    PickColor(m_screenColor);
}

void TFontSetfm::clPrintbutClick()
{
    PickColor(m_printColor);
}

void TFontSetfm::PickColor(std::int32_t *color)
{
    if (color)
        ExecColorDialog(*Colordlg, *color);
}
