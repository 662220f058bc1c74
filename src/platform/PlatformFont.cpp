#include "platform/PlatformFont.h"

#include "platform/Dpi.h"
#include "platform/SystemColors.h"

#include <QFontMetricsF>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const long long product = (long long)a * b;
    const long long half = std::llabs((long long)c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const long long magnitude = (std::llabs(product) + half) / std::llabs((long long)c);
    return int(negative ? -magnitude : magnitude);
}

TPlatformFont::TPlatformFont()
    : m_name(QStringLiteral("宋体"))
    , m_pixelsPerInch(dpi::screenPixelsPerInch())
    , m_color(colors::WindowText)
{
    setSize(9);
}

int TPlatformFont::size() const
{
    // In 64 bits: negating a result of INT_MIN would overflow.
    const long long points = -(long long)MulDiv(m_height, 72, m_pixelsPerInch);
    return int(std::clamp<long long>(points, INT_MIN + 1LL, INT_MAX));
}

void TPlatformFont::setSize(int points)
{
    if (points == 0) {
        m_height = 0; // the font's default height
        return;
    }
    // In 64 bits, and held to a height a device can draw: a stored size from a
    // damaged file may be anything.
    const long long pixels = ((long long)std::llabs((long long)points) * m_pixelsPerInch + 36) / 72;
    const int height = int(std::clamp<long long>(pixels, 1, MaxPixelHeight));
    m_height = points > 0 ? -height : height;
}

void TPlatformFont::makeLogical(int height, int escapement, int width)
{
    m_logical = true;
    m_height = height;
    m_escapement = escapement;
    m_width = width;
    m_orientation = 0;
}

namespace {

// Cell height of a font per pixel of em height, to turn a positive (cell) height into an em height.
double cellPerEm(QFont font)
{
    font.setPixelSize(1000);
    const double cell = QFontMetricsF(font).height();
    return cell > 0 ? cell / 1000.0 : 1.0;
}

} // namespace

double TPlatformFont::pixelHeightOn(int deviceDpi) const
{
    double height = m_height;
    if (!m_logical && m_pixelsPerInch > 0 && deviceDpi > 0)
        height = height * deviceDpi / m_pixelsPerInch;
    if (height < 0)
        return -height;
    if (height == 0)
        return 12.0 * std::max(deviceDpi, 1) / 96.0;
    QFont probe(m_name);
    return height / cellPerEm(probe);
}

bool TPlatformFont::measuresLike(const TPlatformFont &other) const
{
    // Copies of one font share their name's text: comparing it is then needless.
    const bool sameName = (m_name.constData() == other.m_name.constData() && m_name.size() == other.m_name.size())
        || m_name == other.m_name;
    return sameName && m_height == other.m_height && m_pixelsPerInch == other.m_pixelsPerInch
        && m_charset == other.m_charset && m_pitch == other.m_pitch && m_orientation == other.m_orientation
        && m_quality == other.m_quality && m_style == other.m_style && m_logical == other.m_logical
        && m_escapement == other.m_escapement && m_width == other.m_width;
}

QFont TPlatformFont::toQFont(int deviceDpi) const
{
    QFont font(m_name);
    font.setPixelSize(std::max(1, int(std::lround(pixelHeightOn(deviceDpi)))));
    font.setBold(hasStyle(Bold));
    font.setItalic(hasStyle(Italic));
    font.setUnderline(hasStyle(Underline));
    font.setStrikeOut(hasStyle(StrikeOut));
    if (m_pitch == 2)
        font.setFixedPitch(true);
    // Qt then shapes only the scripts that need it: the charts' CJK names and
    // numbers are drawn as they were, and shaping cost a third of every label.
    QFont::StyleStrategy strategy = QFont::PreferNoShaping;
    if (m_quality == 3)
        strategy = QFont::StyleStrategy(strategy | QFont::NoAntialias);
    else if (m_quality >= 4)
        strategy = QFont::StyleStrategy(strategy | QFont::PreferAntialias);
    font.setStyleStrategy(strategy);
    return font;
}
