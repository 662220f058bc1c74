/*
 * Converts between 32-bit colour values and QColor, first replacing a system colour by the RGB
 * value that the application's current palette gives its role.
 */
#include "platform/SystemColors.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>
#include <optional>

namespace colors {

namespace {

// Palette roles standing in for the system colour indexes 0 to 30.
std::optional<QPalette::ColorRole> roleOf(int index)
{
    using R = QPalette::ColorRole;
    // Held as int so that -1 can mark an index without a role, as index 25 is.
    static constexpr std::array<int, 31> roles = {
        R::Button,
        R::Dark,
        R::Highlight,
        R::Mid,
        R::Window,
        R::Base,
        R::WindowText,
        R::WindowText,
        R::Text,
        R::HighlightedText,
        R::Button,
        R::Button,
        R::Dark,
        R::Highlight,
        R::HighlightedText,
        R::Button,
        R::Dark,
        R::PlaceholderText,
        R::ButtonText,
        R::Text,
        R::Light,
        R::Shadow,
        R::Midlight,
        R::ToolTipText,
        R::ToolTipBase,
        -1,
        R::Link,
        R::Highlight,
        R::Mid,
        R::Highlight,
        R::Window,
    };
    if (index < 0 || index >= int(roles.size()) || roles[size_t(index)] < 0)
        return std::nullopt;
    return QPalette::ColorRole(roles[size_t(index)]);
}

} // namespace

std::int32_t toRgb(std::int32_t color)
{
    if (!isSystemColor(color))
        return color;
    // The low byte is the index: 0x80000005 gives 5, the Base role.
    const std::optional<QPalette::ColorRole> role = roleOf(color & 0xFF);
    // An index without a role comes out as black.
    if (!role)
        return 0;
    // Without an application object a default palette stands in.
    const QPalette palette = qGuiApp ? QGuiApplication::palette() : QPalette();
    return fromQColor(palette.color(QPalette::Active, *role));
}

QColor toQColor(std::int32_t color)
{
    const std::int32_t rgb = toRgb(color);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

std::int32_t fromQColor(const QColor &color)
{
    // Red is the lowest byte, so pure blue is 0x00FF0000; alpha is dropped.
    return std::int32_t(color.red() | (color.green() << 8) | (color.blue() << 16));
}

} // namespace colors
