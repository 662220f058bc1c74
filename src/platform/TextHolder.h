#pragma once

#include <QString>

// Anything that shows one editable text: the edit fields implement it so that the
// helpers that supply default texts work on a field without knowing its widget.
class TTextHolder
{
public:
    virtual ~TTextHolder() = default;
    virtual QString Text() const = 0;
    virtual void SetText(const QString &text) = 0;
};
