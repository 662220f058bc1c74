#pragma once

#include <QString>

#include <stdexcept>

// The failure of a platform service; its text is what the user is shown.
class PlatformError : public std::runtime_error
{
public:
    explicit PlatformError(const QString &text)
        : std::runtime_error(text.toStdString())
        , m_text(text)
    { }
    const QString &text() const { return m_text; }

private:
    QString m_text;
};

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
