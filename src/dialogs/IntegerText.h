#pragma once

#include "foundation/LcNumbers.h"
#include "platform/PlatformError.h"

#include <QString>

// The integer of a text the way the platform converts it (blanks at the ends
// allowed); anything else raises its conversion error.
inline int IntegerOfText(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw PlatformError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

// The integer of a text as above, `fallback` when it is none.
inline int IntegerOfTextOr(const QString &text, int fallback)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

// The number of a text the way the platform converts it; a text that is no number
// raises its conversion error.
inline double FloatOfText(const QString &text)
{
    if (!IsNumberText(text.trimmed()))
        throw PlatformError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return TextToDoubleDef(text.trimmed(), 0.0);
}
