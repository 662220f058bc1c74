/*
 * Turns a double into its display text in two stages. The number is first reduced to bare
 * significant digits and a decimal exponent, then laid out as scientific, small fractional, whole
 * or mixed notation according to that exponent. Sign, zero, infinities and NaN are dealt with
 * outside the digit search, which therefore sees only positive finite values.
 */
#include "platform/FloatText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int MaxDigits = 15;

// Digits (without the point) and decimal exponent of the shortest form of `value`
// that reads back the same, else of its 15-digit form.
void shortestDigits(double value, QByteArray &digits, int &exponent)
{
    char buffer[64];
    for (int precision = 1; precision <= MaxDigits; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, value);
        if (std::strtod(buffer, nullptr) == value || precision == MaxDigits)
            break;
    }
    // buffer: "d.ddde+XX" or "de+XX"
    const char *e = std::strchr(buffer, 'e');
    // For 1200 the buffer ends up as "1.2e+03", giving the digits "12" and the exponent 3.
    exponent = std::atoi(e + 1);
    digits.clear();
    // Keeping only digit characters also skips the separator, whichever one the C locale prints.
    for (const char *p = buffer; p < e; ++p) {
        if (*p >= '0' && *p <= '9')
            digits.append(*p);
    }
    // Zeros at the end arise when no shorter form matched: 0.1 + 0.2 prints as
    // 3.00000000000000e-01 and is cut to "3".
    while (digits.size() > 1 && digits.endsWith('0'))
        digits.chop(1);
}

} // namespace

QString FloatToStr(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (value == 0.0)
        return QStringLiteral("0");

    QByteArray digits;
    int exponent = 0;
    shortestDigits(std::fabs(value), digits, exponent);

    QByteArray text;
    if (value < 0)
        text.append('-');
    if (exponent < -4 || exponent >= MaxDigits) {
        text.append(digits[0]);
        if (digits.size() > 1)
            text.append('.').append(digits.mid(1));
        // 0.05 has the digit "5" and exponent -2, so the next branch puts one zero after the
        // point.
        text.append('E').append(QByteArray::number(exponent));
    } else if (exponent < 0) {
        text.append("0.").append(QByteArray(-exponent - 1, '0')).append(digits);
    } else if (digits.size() <= exponent + 1) {
        text.append(digits).append(QByteArray(exponent + 1 - digits.size(), '0'));
    } else {
        text.append(digits.left(exponent + 1)).append('.').append(digits.mid(exponent + 1));
    }
    return QString::fromLatin1(text);
}
