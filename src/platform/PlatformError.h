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
