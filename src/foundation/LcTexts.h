#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

class TLcCanvas;

// Splitting and filtering texts, and the bridge between the program's wide
// strings and the narrow strings of the ANSI code page (GBK).

// Trims as names are trimmed everywhere in the program: blanks and control characters at both ends.
QString TrimBlanks(const QString &text);
bool IsBlank(const QString &text);

void AppendStrings(QStringList &target, const std::vector<QString> &texts);
// The first item equal to the key alone, else every item containing it (case-sensitive).
std::vector<QString> FilterStringsByKey(const std::vector<QString> &items, const QString &key);
// Appends the parts between delimiters, last part first: texts are drawn from the bottom line up.
void SplitText(const QString &text, std::vector<QString> &list, const QString &delimiter);
// SplitText, then the number of texts in the list times the canvas's height of the whole text.
double SplitTextHeightPixels(const QString &text, std::vector<QString> &list, const QString &delimiter,
                             const TLcCanvas &canvas);

QByteArray ToStdString(const QString &text);
QString ToUnicodeString(const QByteArray &text);
std::vector<QString> ToUnicodeStringList(const std::vector<QByteArray> &list);
// As ToUnicodeString, the result ending at the first zero character.
QString MultiByteToWideString(const QByteArray &text);
