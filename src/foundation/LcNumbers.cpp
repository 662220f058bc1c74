#include "foundation/LcNumbers.h"

#include "foundation/LcTexts.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// 10^-n as pow gives it, for the small n nearly every comparison uses: the layout
// compares often enough for pow to show.
constexpr int TabledTolerances = 17;

double Tolerance(int n)
{
    static const std::array<double, TabledTolerances> table = [] {
        std::array<double, TabledTolerances> powers {};
        for (int i = 0; i < TabledTolerances; ++i)
            powers[std::size_t(i)] = std::pow(10.0, -i);
        return powers;
    }();
    return n >= 0 && n < TabledTolerances ? table[std::size_t(n)] : std::pow(10.0, -n);
}

} // namespace

bool SameDouble(double a, double b, int n)
{
    const double tolerance = Tolerance(n);
    if (!std::isfinite(tolerance))
        return false;
    return std::fabs(a - b) < tolerance;
}

double RoundToDecimals(double x, int n)
{
    const double scale = std::pow(10.0, n);
    const double digit = std::trunc(std::fmod(x * scale * 10.0, 10.0));
    if (digit > 4)
        x += 1.0 / scale;
    return std::trunc(x * scale) / scale;
}

bool IntersectInterval(double lo, double hi, double &start, double &end)
{
    const double s = std::max(lo, start);
    const double e = std::min(hi, end);
    if (s > e)
        return false;
    start = s;
    end = e;
    return true;
}

namespace {

// Fixed point with `digits` decimals after rounding to `precision` significant
// digits; an integer part longer than `precision` digits goes to scientific form.
QString fixedText(double value, int precision, int digits)
{
    if (!std::isfinite(value))
        return QString::number(value);
    precision = std::clamp(precision, 1, 18);
    digits = std::clamp(digits, 0, 18);
    // The integer digits are counted after rounding to `precision` significant digits,
    // so 9999.7 at precision 4 is 1.000E+04 and not 10000.
    int integerDigits = 1;
    if (value != 0.0) {
        const QString rounded = QString::number(std::fabs(value), 'e', precision - 1);
        integerDigits = rounded.mid(rounded.indexOf(u'e') + 1).toInt() + 1;
    }
    if (integerDigits > precision)
        return QString::number(value, 'E', precision - 1);
    integerDigits = std::max(1, integerDigits);
    // One rounding, at whichever comes first: the last significant digit or the last decimal.
    const int decimals = std::clamp(precision - integerDigits, 0, digits);
    QString text = QString::number(value, 'f', decimals);
    if (decimals < digits)
        text += (decimals == 0 ? QStringLiteral(".") : QString()) + QString(digits - decimals, u'0');
    // A value that rounds to zero prints without a sign.
    if (text.startsWith(u'-') && text.mid(1).toDouble() == 0.0)
        text.remove(0, 1);
    return text;
}

} // namespace

QString FormatNumber(double value, int precision, int digits, bool fixed)
{
    if (fixed)
        return fixedText(value, precision, digits);
    if (SameDouble(value, 0.0, precision))
        return QStringLiteral("0");
    const double down = std::floor(value);
    if (SameDouble(down, value, precision))
        return QString::number(down, 'f', 0);
    const double up = std::ceil(value);
    if (SameDouble(up, value, precision))
        return QString::number(up, 'f', 0);
    return fixedText(value, precision, digits);
}

double TextToDoubleDef(const QString &text, double defaultValue)
{
    if (!IsNumberText(text))
        return defaultValue;
    // "." and "-." pass the text test but hold no number: they give the default.
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : defaultValue;
}

bool IsIntegerText(const QByteArray &text)
{
    if (text.isEmpty())
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

bool IsIntegerText(const QString &text)
{
    return IsIntegerText(ToStdString(text));
}

bool IsNumberText(const QByteArray &text)
{
    if (text.isEmpty())
        return false;
    qsizetype start = 0;
    if (text.front() == '-') {
        if (text.size() == 1)
            return false;
        start = 1;
    }
    int points = 0;
    for (qsizetype i = start; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            if (++points > 1)
                return false;
        } else if ((c == 'E' || c == 'e') && i > start) {
            // The exponent FloatToStr writes for very small and very large numbers.
            qsizetype digits = i + 1;
            if (digits < text.size() && (text[digits] == '-' || text[digits] == '+'))
                ++digits;
            if (digits == text.size())
                return false;
            for (qsizetype j = digits; j < text.size(); ++j)
                if (text[j] < '0' || text[j] > '9')
                    return false;
            return true;
        } else if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

bool IsNumberText(const QString &text)
{
    return IsNumberText(ToStdString(text));
}

bool IsDigitOrBackspace(QChar c)
{
    return (c >= u'0' && c <= u'9') || c.unicode() == 8;
}

bool HasDecimalPoint(const QByteArray &text)
{
    return text.contains('.');
}

bool IsNumberKey(const QByteArray &remaining, char key)
{
    if ((key >= '0' && key <= '9') || key == 8)
        return true;
    return key == '.' && !HasDecimalPoint(remaining);
}

bool IsNumberKey(const QString &remaining, QChar key)
{
    if (IsDigitOrBackspace(key))
        return true;
    return key == u'.' && !HasDecimalPoint(ToStdString(remaining));
}

bool IsSignedNumberKey(const QByteArray &remaining, char key, int caretPosition)
{
    if (key == '-' && caretPosition == 0)
        return true;
    return IsNumberKey(remaining, key);
}

bool IsSignedNumberKey(const QString &remaining, QChar key, int caretPosition)
{
    if (key == u'-' && caretPosition == 0)
        return true;
    return IsNumberKey(remaining, key);
}
