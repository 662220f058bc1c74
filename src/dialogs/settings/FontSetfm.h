#pragma once

#include <QDialog>

#include <cstdint>

class QColorDialog;
class QFontDialog;
class QPushButton;
class TLcFont;

// The font window "字体设置": a font with its screen and print colours, each
// written to the caller's storage as soon as its platform dialog is confirmed.
// It has no OK: the caller reads the three values back however it closes.
class TFontSetfm : public QDialog
{
    Q_OBJECT

public:
    // Any of the three may be null; its button then changes nothing.
    TFontSetfm(QWidget *owner, std::int32_t *screenColor, std::int32_t *printColor, TLcFont *font);
    explicit TFontSetfm(QWidget *owner);

    void FontbutClick();
    void clScreenbutClick();
    void clPrintbutClick();

private:
    void PickColor(std::int32_t *color);

    std::int32_t *m_screenColor;
    std::int32_t *m_printColor;
    TLcFont *m_font;

    QPushButton *Fontbut = nullptr;
    QPushButton *clScreenbut = nullptr;
    QPushButton *clPrintbut = nullptr;
    QFontDialog *Fontdlg = nullptr;
    QColorDialog *Colordlg = nullptr;
};
