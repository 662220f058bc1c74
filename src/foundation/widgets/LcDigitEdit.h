#pragma once

#include <QLineEdit>

class QFocusEvent;
class QInputMethodEvent;
class QKeyEvent;

// A single-line edit for a signed decimal number: typed keys are filtered against the
// text they would leave, and the text is checked when the focus leaves the edit.
// Pasted text is not filtered; the exit check catches it.
class TLcDigitEdit : public QLineEdit
{
public:
    // The edit lies on `parent` (or on `owner` when there is no parent), which frees it.
    TLcDigitEdit(QWidget *owner, QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // The typed text as it would be inserted, or an empty text when it is refused.
    QString AcceptedText(const QString &typed) const;
    void CheckOnExit();
};
