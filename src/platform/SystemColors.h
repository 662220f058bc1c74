#pragma once

#include <QColor>

#include <cstdint>

// Colours are 32-bit values 0x00BBGGRR. A value with the top bit set names a
// system colour (0x80000000 | index); its RGB comes from the application palette.
namespace colors {

constexpr std::int32_t SystemColorFlag = std::int32_t(0x80000000u);
constexpr std::int32_t WindowText = SystemColorFlag | 8;
constexpr std::int32_t Window = SystemColorFlag | 5;
constexpr std::int32_t BtnFace = SystemColorFlag | 15;
constexpr std::int32_t Highlight = SystemColorFlag | 13;
constexpr std::int32_t HighlightText = SystemColorFlag | 14;
constexpr std::int32_t InfoBk = SystemColorFlag | 24;
constexpr std::int32_t DkShadow3D = SystemColorFlag | 21;
constexpr std::int32_t HotLight = SystemColorFlag | 26;
constexpr std::int32_t GradientInactiveCaption = SystemColorFlag | 28;

inline bool isSystemColor(std::int32_t color)
{
    return color < 0;
}

// The plain RGB value of a colour: system colours resolved, others unchanged.
std::int32_t toRgb(std::int32_t color);
QColor toQColor(std::int32_t color);
std::int32_t fromQColor(const QColor &color);

} // namespace colors
