/*
 * Drives the digit edit with key events, input-method commits and focus changes, and compares the
 * text, caret and selection that remain. The fixture puts the edit beside a plain line edit in an
 * active window, because leaving the field means moving the focus to that neighbour. Typed text is
 * filtered as it arrives, while text set by the program skips the filter and so reaches the check
 * made on leaving. A NotifyRecorder collects the warnings of that check.
 */
#include "foundation/widgets/LcDigitEdit.h"

#include "support/NotifyRecorder.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class DigitEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_window.resize(200, 80);
        m_edit = new TLcDigitEdit(&m_window, &m_window);
        m_other = new QLineEdit(&m_window);
        m_other->move(0, 40);
        m_window.show();
        m_window.activateWindow();
        // Focus moves only inside an active window, so without this wait Leave() might never reach
        // the exit check.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
        m_edit->setFocus();
    }

    void Type(const QString &text)
    {
        // The key code is left unknown so that the text alone decides, which also lets characters
        // such as "。" be sent.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QCoreApplication::sendEvent(m_edit, &press);
    }

    void Commit(const QString &text)
    {
        QInputMethodEvent event;
        // The whole commit arrives as one event and is judged as one: "3a" is refused entirely,
        // not cut down to "3".
        event.setCommitString(text);
        QCoreApplication::sendEvent(m_edit, &event);
    }

    // The reason counts: a focus loss for a popup is not taken as leaving.
    void Leave() { m_other->setFocus(Qt::TabFocusReason); }

    QWidget m_window;
    TLcDigitEdit *m_edit = nullptr;
    QLineEdit *m_other = nullptr;
};

struct KeyCase
{
    const char *text;
    // Without a selection length this is the caret position; with one, the caret ends up behind
    // the selection.
    int selectionStart;
    int selectionLength;
    QString typed;
    bool throughInputMethod;
    const char *expected;
    int expectedCaret;
};

TEST_F(DigitEditTest, KeysAreFilteredAgainstTheTextTheyWouldLeave)
{
    // The filter judges the text after the insertion. In "1.5" a point typed over the selected
    // point gives "1.5" again and the caret moves to 2, but without a selection it would give
    // "1..5" and is refused. A minus is accepted at position 0 and refused at 1, and "。" goes in
    // as a plain point.
    const KeyCase cases[] = {
        {"12", 0, 0, QStringLiteral("-"), false, "-12", 1},
        {"12", 1, 0, QStringLiteral("-"), false, "12", 1},
        {"1.5", 1, 1, QStringLiteral("."), false, "1.5", 2},
        {"1.5", 1, 2, QStringLiteral("."), false, "1.", 2},
        {"1.5", 1, 0, QStringLiteral("."), false, "1.5", 1},
        {"12", 2, 0, QStringLiteral("。"), false, "12.", 3},
        {"12", 2, 0, QStringLiteral("3"), false, "123", 3},
        {"12", 2, 0, QStringLiteral("a"), false, "12", 2},
        // The low byte of this character is the minus sign.
        {"12", 0, 0, QStringLiteral("中"), false, "12", 0},
        {"12", 0, 0, QStringLiteral("中"), true, "12", 0},
        {"12", 2, 0, QStringLiteral("。"), true, "12.", 3},
        {"12", 2, 0, QStringLiteral("34"), true, "1234", 4},
        {"12", 2, 0, QStringLiteral("3a"), true, "12", 2},
        {"12", 2, 0, QStringLiteral(".."), true, "12", 2},
    };
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 [%2,%3] + %4 im=%5")
                         .arg(QString::fromUtf8(c.text))
                         .arg(c.selectionStart)
                         .arg(c.selectionLength)
                         .arg(c.typed)
                         .arg(c.throughInputMethod)
                         .toStdString());
        // setText also drops the selection, so no row depends on the one before it.
        m_edit->setText(QString::fromUtf8(c.text));
        if (c.selectionLength > 0)
            m_edit->setSelection(c.selectionStart, c.selectionLength);
        else
            m_edit->setCursorPosition(c.selectionStart);
        if (c.throughInputMethod)
            Commit(c.typed);
        else
            Type(c.typed);
        EXPECT_EQ(m_edit->text(), QString::fromUtf8(c.expected));
        EXPECT_EQ(m_edit->cursorPosition(), c.expectedCaret);
    }
}

TEST_F(DigitEditTest, OnlyCtrlShortcutsAndKeysWithoutTextPassTheFilter)
{
    struct ChordCase
    {
        char ascii; // 0: the key below, which types nothing printable
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *expected;
        const char *selected;
    };
    // Alt, Meta and Ctrl+Alt do not exempt a key from the filter: "a" is refused, while "3" goes
    // in and gives "123". Ctrl, alone or with Shift, passes as a shortcut.
    const ChordCase cases[] = {
        {'a', Qt::Key_A, Qt::AltModifier, "12", ""},
        {'a', Qt::Key_A, Qt::MetaModifier, "12", ""},
        {'a', Qt::Key_A, Qt::ControlModifier | Qt::AltModifier, "12", ""},
        {'a', Qt::Key_A, Qt::AltModifier | Qt::ShiftModifier, "12", ""},
        {'3', Qt::Key_3, Qt::AltModifier, "123", ""},
        // Shortcuts: select all, and redo with nothing to redo.
        {'a', Qt::Key_A, Qt::ControlModifier, "12", "12"},
        {'z', Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "12", ""},
        {0, Qt::Key_Backspace, Qt::NoModifier, "1", ""},
        {0, Qt::Key_Home, Qt::ShiftModifier, "12", "12"},
    };
    for (const ChordCase &c : cases) {
        SCOPED_TRACE(
            QStringLiteral("key %1 modifiers %2").arg(int(c.key), 0, 16).arg(int(c.modifiers), 0, 16).toStdString());
        m_edit->setText(QStringLiteral("12"));
        m_edit->setCursorPosition(2);
        if (c.ascii)
            QTest::keyClick(m_edit, c.ascii, c.modifiers);
        else
            QTest::keyClick(m_edit, c.key, c.modifiers);
        EXPECT_EQ(m_edit->text(), QString::fromUtf8(c.expected));
        EXPECT_EQ(m_edit->selectedText(), QString::fromUtf8(c.selected));
    }
}

TEST_F(DigitEditTest, EnterInsertsNothingButStillReachesTheOwnerAndBackspaceDeletes)
{
    m_edit->setText(QStringLiteral("12"));
    QSignalSpy returns(m_edit, &QLineEdit::returnPressed);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        // The event carries a carriage return as its text, a character the filter must keep out
        // without swallowing the key.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(m_edit, &press);
        // Left unhandled, so the dialog around the edit takes it for its default button.
        EXPECT_FALSE(press.isAccepted()) << key;
        EXPECT_EQ(m_edit->text(), QStringLiteral("12"));
    }
    EXPECT_EQ(returns.count(), 2);
    QTest::keyClick(m_edit, Qt::Key_Backspace);
    EXPECT_EQ(m_edit->text(), QStringLiteral("1"));
}

TEST_F(DigitEditTest, LeavingABlankFieldSetsZero)
{
    NotifyRecorder recorder;
    for (const QString &blank : {QString(), QStringLiteral("   ")}) {
        // The previous round left the focus on the neighbour; unless it comes back, Leave() would
        // move nothing.
        m_edit->setFocus();
        m_edit->setText(blank);
        Leave();
        EXPECT_EQ(m_edit->text(), QStringLiteral("0"));
    }
    EXPECT_TRUE(recorder.empty());
}

TEST_F(DigitEditTest, LeavingAPastedNonNumberWarnsOnceAndUndoesThePaste)
{
    NotifyRecorder recorder;
    m_edit->setText(QStringLiteral("12"));
    m_edit->selectAll();
    // insert() replaces the selection as an undoable step and is not filtered, so it stands in for
    // a paste. Calling setText here would clear the undo history and leave no "12" to return to.
    m_edit->insert(QStringLiteral("1.2.3"));
    ASSERT_EQ(m_edit->text(), QStringLiteral("1.2.3"));
    Leave();
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.last().text, QStringLiteral("请输入数字！"));
    EXPECT_EQ(recorder.last().caption, QStringLiteral("警告"));
    EXPECT_EQ(recorder.last().icon, notify::Icon::Warning);
    EXPECT_FALSE(recorder.last().topmost);
    EXPECT_EQ(m_edit->text(), QStringLiteral("12"));
    // The warning does not pull the focus back; the user stays where they went.
    EXPECT_TRUE(m_other->hasFocus());
}

TEST_F(DigitEditTest, ALonePointPassesTheExitCheck)
{
    NotifyRecorder recorder;
    // A point without digits is neither warned about nor replaced by "0", unlike a blank field.
    m_edit->setText(QStringLiteral("."));
    Leave();
    EXPECT_TRUE(recorder.empty());
    EXPECT_EQ(m_edit->text(), QStringLiteral("."));
}

TEST_F(DigitEditTest, AMenuOpeningOverTheFieldDoesNotLeaveIt)
{
    NotifyRecorder recorder;
    m_edit->setText(QStringLiteral("1.2.3"));
    // The text is one that a real exit would warn about and undo, so its survival shows that this
    // focus loss skipped the check.
    QFocusEvent out(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(m_edit, &out);
    EXPECT_TRUE(recorder.empty());
    EXPECT_EQ(m_edit->text(), QStringLiteral("1.2.3"));
}

} // namespace
