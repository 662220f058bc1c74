/*
 * Judges a number as it is typed, refusing text that can no longer become valid and letting
 * unfinished text stand.
 */
#include "dialogs/settings/NumberRangeValidator.h"

TNumberRangeValidator::TNumberRangeValidator(double low, double high, bool whole, QObject *parent, int decimals)
    : QValidator(parent)
    , m_low(low)
    , m_high(high)
    , m_whole(whole)
    , m_decimals(decimals)
{ }

QValidator::State TNumberRangeValidator::validate(QString &input, int &) const
{
    const QString text = input.trimmed();
    if (text.isEmpty())
        return Intermediate;
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    // With two decimals, "1.234" has 5 - 1 - 1 = 3 places and is refused.
    if (point >= 0
        && (m_whole || text.indexOf(QLatin1Char('.'), point + 1) >= 0 || text.size() - point - 1 > m_decimals))
        return Invalid;
    for (const QChar c : text)
        if (!c.isDigit() && c != QLatin1Char('.'))
            return Invalid;
    if (text == QStringLiteral("."))
        return Intermediate;
    const double value = text.toDouble();
    if (value > m_high)
        return Invalid;
    // With a range of 5 to 100, "3" and "5." are both unfinished, while "5" is accepted.
    return value >= m_low && point != text.size() - 1 ? Acceptable : Intermediate;
}
