#include "foundation/widgets/LcDigitEdit.h"

#include "foundation/LcNumbers.h"
#include "foundation/LcTexts.h"
#include "platform/Notify.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace {

// A Chinese input method types the decimal point as the ideographic full stop.
QChar NormalisedKey(QChar key)
{
    return key == QChar(0x3002) ? QChar(u'.') : key;
}

// Ctrl and Ctrl+Shift keys are shortcuts (copy, paste, undo); with Alt, Meta or
// AltGr (Ctrl+Alt) a key can still type its character, which the filter must see.
bool IsCommandKey(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers chord
        = event.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    if (chord == Qt::ControlModifier || chord == (Qt::ControlModifier | Qt::ShiftModifier))
        return true;
    const QString text = event.text();
    if (text.isEmpty())
        return true;
    const char16_t first = text.front().unicode();
    return (first < 0x20 && first != 8) || first == 0x7F;
}

} // namespace

TLcDigitEdit::TLcDigitEdit(QWidget *owner, QWidget *parent)
    : QLineEdit(parent ? parent : owner)
{ }

QString TLcDigitEdit::AcceptedText(const QString &typed) const
{
    // Each character is tested whole against the text it would leave, as if typed one
    // after the other, so a wide character never passes for a digit or a sign.
    QString current = text();
    int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int length = hasSelectedText() ? int(selectedText().size()) : 0;
    current.remove(start, length);
    QString accepted;
    for (const QChar raw : typed) {
        const QChar key = NormalisedKey(raw);
        if (!IsSignedNumberKey(current, key, start))
            return {};
        if (key.unicode() == 8) {
            accepted.append(key);
            continue;
        }
        current.insert(start++, key);
        accepted.append(key);
    }
    return accepted;
}

void TLcDigitEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        // Nothing is inserted; the edit's own handling still reports Enter to its owner.
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (IsCommandKey(*event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString accepted = AcceptedText(event->text());
    if (accepted.isEmpty()) {
        event->accept();
        return;
    }
    if (accepted == event->text()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent replaced(
        event->type(), Qt::Key_Period, event->modifiers(), accepted, event->isAutoRepeat(), ushort(event->count()));
    QLineEdit::keyPressEvent(&replaced);
    event->setAccepted(replaced.isAccepted());
}

void TLcDigitEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (event->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // The committed text is filtered as typed keys are; a refused commit still ends the
    // composition, so the preedit text does not linger.
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(
        AcceptedText(event->commitString()), event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
    event->accept();
}

void TLcDigitEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A menu opening over the edit or another window taking over does not leave the field.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        CheckOnExit();
}

void TLcDigitEdit::CheckOnExit()
{
    if (TrimBlanks(text()).isEmpty())
        setText(QStringLiteral("0"));
    if (!IsNumberText(text())) {
        notify::show(QStringLiteral("请输入数字！"), QStringLiteral("警告"), notify::Icon::Warning);
        undo();
    }
}
