/*
 * Filters key presses on a line edit before the edit sees them. Install attaches a filter object,
 * and eventFilter returns true to swallow a key or false to let the edit handle it.
 */
#include "foundation/widgets/DigitKeyFilter.h"

#include <QKeyEvent>
#include <QLineEdit>

// The edit is the filter's parent and so frees it.
TDigitKeyFilter::TDigitKeyFilter(QLineEdit *edit, int maxLength)
    : QObject(edit)
    , m_maxLength(maxLength)
{ }

void TDigitKeyFilter::Install(QLineEdit *edit, int maxLength)
{
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    edit->installEventFilter(new TDigitKeyFilter(edit, maxLength));
}

bool TDigitKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const QString typed = key->text();
    // Editing and shortcut keys (backspace, delete, arrows, Ctrl+C) pass.
    if (typed.isEmpty() || typed.front().unicode() < 0x20 || typed.front().unicode() == 0x7F
        || key->modifiers().testFlag(Qt::ControlModifier))
        return false;
    // isDigit also accepts digits of other scripts, such as the full-width U+FF11, hence the ASCII
    // bound.
    for (const QChar c : typed)
        if (!c.isDigit() || c.unicode() > 0x7F)
            return true;
    const auto *edit = static_cast<QLineEdit *>(watched);
    // Typing replaces the selection, so it does not count: "1234" with "23" selected leaves 2, and
    // a further digit makes 3, within a limit of 4.
    const qsizetype remaining = edit->text().size() - edit->selectedText().size();
    return m_maxLength > 0 && remaining + typed.size() > m_maxLength;
}
