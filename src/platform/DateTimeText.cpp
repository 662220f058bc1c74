/*
 * Writes and reads date-times by a display pattern. Both directions walk the pattern with tokenAt,
 * which tells the field at a position and how many characters it takes, so format and parse agree
 * on what is a field and what is a literal. format decodes the value once and appends field after
 * field; parse fills a set of parts as it moves through the text, and leaves the check of the
 * finished date to datetime::tryEncode. platformText chooses one of three fixed patterns by the
 * value.
 */
#include "platform/DateTimeText.h"

#include "platform/DateTime.h"

#include <cmath>

namespace datetimetext {

namespace {

enum class Field { Year4, Year2, Month, Day, Hour, Minute, Second, Msec, None };

struct Token
{
    Field field;
    int length; // pattern characters taken
};

// The pattern field starting at `pos`, longest match first.
Token tokenAt(const QString &pattern, qsizetype pos)
{
    const QStringView rest = QStringView(pattern).mid(pos);
    // yyyy must be tried before yy, or a four-digit year would be taken as two short ones. Case
    // tells MM, the month, from mm, the minute; a lone M or d is a literal.
    if (rest.startsWith(u"yyyy"))
        return {Field::Year4, 4};
    if (rest.startsWith(u"yy"))
        return {Field::Year2, 2};
    if (rest.startsWith(u"MM"))
        return {Field::Month, 2};
    if (rest.startsWith(u"dd"))
        return {Field::Day, 2};
    if (rest.startsWith(u"HH"))
        return {Field::Hour, 2};
    if (rest.startsWith(u"mm"))
        return {Field::Minute, 2};
    if (rest.startsWith(u"ss"))
        return {Field::Second, 2};
    if (rest.startsWith(u"zzz"))
        return {Field::Msec, 3};
    return {Field::None, 1};
}

// Appends the value in at least `width` digits, zeros first. A negative value (a
// year before the era) keeps its sign where padding leaves it.
void appendPadded(QString &text, int value, int width)
{
    if (value < 0) {
        text += QString::number(value).rightJustified(width, u'0');
        return;
    }
    char16_t digits[12];
    int count = 0;
    unsigned rest = unsigned(value);
    do {
        // Digits come out lowest first and are written back from the end: 7 in width 2 gives 07.
        digits[count++] = char16_t(u'0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    for (int i = count; i < width; ++i)
        text += u'0';
    while (count > 0)
        text += QChar(digits[--count]);
}

// Reads between `minDigits` and `maxDigits` digits at `pos`.
bool readNumber(const QString &text, qsizetype &pos, int minDigits, int maxDigits, int &value)
{
    int digits = 0;
    value = 0;
    // isDigit also accepts digits of other scripts, for which subtracting '0' gives no digit
    // value, hence the ASCII test. Stopping at maxDigits lets fields stand without separators:
    // 20240131 in yyyyMMdd splits into 2024, 01 and 31.
    while (pos < text.size() && digits < maxDigits && text[pos].isDigit() && text[pos].unicode() < 128) {
        value = value * 10 + (text[pos].unicode() - u'0');
        ++pos;
        ++digits;
    }
    return digits >= minDigits;
}

int currentYear()
{
    return datetime::decode(datetime::now()).year;
}

// Two-digit years fall in the fifty years either side of the current year.
int windowedYear(int twoDigits)
{
    // With 2025 as the current year the window is 1975 to 2074: 75 stays 1975, while 74 first
    // gives 1974 and moves on to 2074.
    const int pivot = currentYear() - 50;
    int year = pivot / 100 * 100 + twoDigits;
    if (year < pivot)
        year += 100;
    return year;
}

} // namespace

QString format(double value, const QString &pattern)
{
    const datetime::Parts parts = datetime::decode(value);
    QString text;
    text.reserve(pattern.size() + 4);
    for (qsizetype pos = 0; pos < pattern.size();) {
        const Token token = tokenAt(pattern, pos);
        switch (token.field) {
        case Field::Year4:
            appendPadded(text, parts.year, 4);
            break;
        case Field::Year2:
            appendPadded(text, parts.year % 100, 2);
            break;
        case Field::Month:
            appendPadded(text, parts.month, 2);
            break;
        case Field::Day:
            appendPadded(text, parts.day, 2);
            break;
        case Field::Hour:
            appendPadded(text, parts.hour, 2);
            break;
        case Field::Minute:
            appendPadded(text, parts.minute, 2);
            break;
        case Field::Second:
            appendPadded(text, parts.second, 2);
            break;
        case Field::Msec:
            appendPadded(text, parts.msec, 3);
            break;
        case Field::None:
            text += pattern[pos];
            break;
        }
        pos += token.length;
    }
    return text;
}

bool parse(const QString &input, const QString &pattern, double &out)
{
    const QString text = input.trimmed();
    datetime::Parts parts;
    // -1 marks that no year was read, which digits cannot produce. Month and day start at 1 in
    // place of the defaults of Parts, so a pattern with only a time gives that time on 1 January
    // of the current year.
    parts.year = -1;
    parts.month = 1;
    parts.day = 1;
    qsizetype at = 0;
    for (qsizetype pos = 0; pos < pattern.size();) {
        const Token token = tokenAt(pattern, pos);
        bool ok = true;
        switch (token.field) {
        case Field::Year4:
            ok = readNumber(text, at, 4, 4, parts.year);
            break;
        case Field::Year2:
            ok = readNumber(text, at, 2, 2, parts.year);
            if (ok)
                parts.year = windowedYear(parts.year);
            break;
        case Field::Month:
            ok = readNumber(text, at, 1, 2, parts.month);
            break;
        case Field::Day:
            ok = readNumber(text, at, 1, 2, parts.day);
            break;
        case Field::Hour:
            ok = readNumber(text, at, 1, 2, parts.hour);
            break;
        case Field::Minute:
            ok = readNumber(text, at, 1, 2, parts.minute);
            break;
        case Field::Second:
            ok = readNumber(text, at, 1, 2, parts.second);
            break;
        case Field::Msec:
            ok = readNumber(text, at, 1, 3, parts.msec);
            break;
        case Field::None:
            if (pattern[pos].isSpace()) {
                // At least one blank is required, and the whole run is taken.
                ok = at < text.size() && text[at].isSpace();
                while (at < text.size() && text[at].isSpace())
                    ++at;
            } else {
                ok = at < text.size() && text[at] == pattern[pos];
                ++at;
            }
            break;
        }
        if (!ok)
            return false;
        pos += token.length;
    }
    if (at != text.size())
        return false;
    // Filled in before the encoding, so 29 February without a year is accepted only when the
    // current year is a leap year.
    if (parts.year < 0)
        parts.year = currentYear();
    return datetime::tryEncode(parts, out);
}

} // namespace datetimetext

namespace datetimetext {

QString platformText(double value)
{
    // Tested before the whole-day case, as 0.0 is whole too but prints as 00:00:00. Negative
    // values go on to the tests below: -2.5 prints with its date, as 1899-12-28 12:00:00.
    if (value < 1.0 && value >= 0.0)
        return format(value, QStringLiteral("HH:mm:ss"));
    if (value == std::floor(value))
        return format(value, QStringLiteral("yyyy-MM-dd"));
    return format(value, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace datetimetext
