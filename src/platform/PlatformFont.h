#pragma once

#include <QFont>
#include <QString>

#include <cstdint>

// The platform's font object: a plain value holding every attribute the program
// stores and compares, which makes a QFont only when a canvas draws or measures.
//
// Size (points) and height (pixels at the font's own resolution) are one property:
// setting either changes both. A negative height is the character height without
// internal leading, a positive one the whole cell height, 0 the default height.
class TPlatformFont
{
public:
    enum StyleBit : std::uint8_t { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };
    static constexpr std::uint8_t DefaultCharset = 1;

    // The largest pixel height a size gives, either sign.
    static constexpr int MaxPixelHeight = 10000;

    // The default font, at the screen's resolution.
    TPlatformFont();

    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    int size() const;
    // 0 keeps the default height; any other size gives a height of 1 to
    // MaxPixelHeight pixels.
    void setSize(int points);
    int height() const { return m_height; }
    void setHeight(int height) { m_height = height; }
    std::int32_t color() const { return m_color; }
    void setColor(std::int32_t color) { m_color = color; }
    std::uint8_t charset() const { return m_charset; }
    void setCharset(std::uint8_t charset) { m_charset = charset; }
    // 0 default, 1 variable, 2 fixed.
    std::uint8_t pitch() const { return m_pitch; }
    void setPitch(std::uint8_t pitch) { m_pitch = pitch; }
    // Tenths of a degree.
    int orientation() const { return m_orientation; }
    void setOrientation(int orientation) { m_orientation = orientation; }
    // 0 default, 1 draft, 2 proof, 3 non-antialiased, 4 antialiased, 5 and 6 ClearType.
    std::uint8_t quality() const { return m_quality; }
    void setQuality(std::uint8_t quality) { m_quality = quality; }
    // Bits of StyleBit; only the low four bits are kept.
    std::uint8_t style() const { return m_style; }
    void setStyle(std::uint8_t style) { m_style = style & 0x0F; }
    bool hasStyle(StyleBit bit) const { return (m_style & bit) != 0; }

    // The resolution that links size and height; a copy keeps the resolution it came with.
    int pixelsPerInch() const { return m_pixelsPerInch; }

    // A font made from a logical description (CreateRotatedFont): its height is in
    // pixels of whatever device it is drawn on, and its text runs at the escapement
    // (tenths of a degree, counter-clockwise on the screen).
    bool isLogical() const { return m_logical; }
    int escapement() const { return m_escapement; }
    int width() const { return m_width; }
    void makeLogical(int height, int escapement, int width);

    // The em height in pixels on a device of `deviceDpi` pixels per inch.
    double pixelHeightOn(int deviceDpi) const;
    // A QFont for drawing or measuring on a device of `deviceDpi` pixels per inch.
    QFont toQFont(int deviceDpi) const;
    // Whether texts measure the same in both fonts: they differ at most in colour.
    bool measuresLike(const TPlatformFont &other) const;

private:
    QString m_name;
    int m_height;
    int m_pixelsPerInch;
    std::int32_t m_color;
    std::uint8_t m_charset = DefaultCharset;
    std::uint8_t m_pitch = 0;
    int m_orientation = 0;
    std::uint8_t m_quality = 0;
    std::uint8_t m_style = 0;
    bool m_logical = false;
    int m_escapement = 0;
    int m_width = 0;
};

// a * b / c rounded half away from zero, computed in 64 bits; -1 when c is 0.
int MulDiv(int a, int b, int c);
