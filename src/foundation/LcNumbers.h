#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

// Tolerant comparison, rounding and the number texts of tables and chart axes,
// and the tests and key filters behind every numeric input field.

// True when |a - b| < 10^-n.
bool SameDouble(double a, double b, int n);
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
