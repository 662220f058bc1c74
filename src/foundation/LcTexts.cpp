/*
 * Trims, filters and splits texts and converts between QString and code page bytes. AppendStrings
 * and the splitting functions add to the caller's list without clearing it, while filtering and
 * conversion return new values.
 */
#include "foundation/LcTexts.h"

#include "platform/CodePage.h"

#include <algorithm>
#include "platform/LcCanvas.h"

QString TrimBlanks(const QString &text)
{
    // The two positions bound a half-open range: "  a b " ends with 2 and 5, which gives "a b". In
    // an all-blank text they meet and the result is empty. Blanks above 0x20, such as U+3000,
    // stay.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= 0x20)
        ++first;
    while (last > first && text.at(last - 1).unicode() <= 0x20)
        --last;
    return text.mid(first, last - first);
}

bool IsBlank(const QString &text)
{
    // Uses the limit of TrimBlanks; an empty text counts as blank.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0x20; });
}

void AppendStrings(QStringList &target, const std::vector<QString> &texts)
{
    for (const QString &text : texts)
        target.append(text);
}

std::vector<QString> FilterStringsByKey(const std::vector<QString> &items, const QString &key)
{
    for (const QString &item : items) {
        if (item == key)
            return {item};
    }
    std::vector<QString> matches;
    // Every text contains the empty one, so without this an empty key would return all items.
    if (key.isEmpty())
        return matches;
    for (const QString &item : items) {
        if (item.contains(key, Qt::CaseSensitive))
            matches.push_back(item);
    }
    return matches;
}

void SplitText(const QString &text, std::vector<QString> &list, const QString &delimiter)
{
    if (delimiter.isEmpty()) {
        list.push_back(text);
        return;
    }
    // Empty parts are kept as lines of their own: "a,,b" split at "," appends "b", "" and "a".
    const QStringList parts = text.split(delimiter, Qt::KeepEmptyParts);
    for (auto it = parts.crbegin(); it != parts.crend(); ++it)
        list.push_back(*it);
}

double SplitTextHeightPixels(const QString &text, std::vector<QString> &list, const QString &delimiter,
                             const TLcCanvas &canvas)
{
    SplitText(text, list, delimiter);
    // Entries that were in the list before are counted too, so only an empty list gives the height
    // of this text alone.
    return double(list.size()) * canvas.textHeight(text);
}

QByteArray ToStdString(const QString &text)
{
    return codepage::fromUnicode(text);
}

QString ToUnicodeString(const QByteArray &text)
{
    return codepage::toUnicode(text);
}

std::vector<QString> ToUnicodeStringList(const std::vector<QByteArray> &list)
{
    std::vector<QString> result;
    result.reserve(list.size());
    for (const QByteArray &text : list)
        result.push_back(ToUnicodeString(text));
    return result;
}

QString MultiByteToWideString(const QByteArray &text)
{
    QString wide = codepage::toUnicode(text);
    // The cut follows the conversion, so the zero is looked for among characters, not bytes.
    const qsizetype zero = wide.indexOf(QChar(0));
    if (zero >= 0)
        wide.truncate(zero);
    return wide;
}
