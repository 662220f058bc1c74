#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

#include <concepts>
#include <limits>

// Tolerant comparison, rounding and the number texts of tables and chart axes,
// and the tests and key filters behind every numeric input field.

// True when |a - b| < 10^-n.
bool SameDouble(double a, double b, int n);
// A real as a whole number of `Int`: truncated toward zero and held to Int's range, a
// NaN as 0. Days, millimetres and pixels that come from a file may lie anywhere, and
// a plain conversion of one beyond the range is undefined: every conversion of such
// a value goes through here.
template <std::signed_integral Int = int> constexpr Int TruncToInt(double value)
{
    // The lowest value of a signed type is a power of two, so it and its negation,
    // one above the highest value, are exact doubles.
    constexpr double low = double(std::numeric_limits<Int>::min());
    if (!(value == value))
        return 0;
    if (value <= low)
        return std::numeric_limits<Int>::min();
    if (value >= -low)
        return std::numeric_limits<Int>::max();
    return Int(value);
}
// Rounds half up at n decimals for non-negative x; negative x is truncated toward zero.
double RoundToDecimals(double x, int n);
// Narrows [start, end] to its overlap with [lo, hi]; false (and nothing changed) when they do not meet.
bool IntersectInterval(double lo, double hi, double &start, double &end);
// Fixed-point text with `digits` decimals, or, unless `fixed`, the whole number that
// the value equals within 10^-precision ("0" for a value that is nearly zero).
QString FormatNumber(double value, int precision, int digits, bool fixed);
// The number the text holds when IsNumberText accepts it and it converts, else the default.
double TextToDoubleDef(const QString &text, double defaultValue);

// Narrow forms take text in the ANSI code page; wide forms convert first.
bool IsIntegerText(const QByteArray &text);
bool IsIntegerText(const QString &text);
bool IsNumberText(const QByteArray &text);
bool IsNumberText(const QString &text);
bool IsDigitOrBackspace(QChar c);
bool HasDecimalPoint(const QByteArray &text);
// `remaining` is the field's text without its current selection.
bool IsNumberKey(const QByteArray &remaining, char key);
bool IsNumberKey(const QString &remaining, QChar key);
bool IsSignedNumberKey(const QByteArray &remaining, char key, int caretPosition);
bool IsSignedNumberKey(const QString &remaining, QChar key, int caretPosition);
