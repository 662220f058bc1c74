/*
 * Tests an edit that looks its text up in a list of items and offers the matches in a popup with
 * an inner edit of its own. Typing starts in the outer edit; when something matches, the popup
 * opens and the focus moves to the inner edit, whose text then drives the filter. Closing the
 * popup copies the text back to the outer edit. The helpers find the parts by object name, and
 * Type and Press send keys to whichever widget has the focus, so they follow that move.
 */
#include "foundation/widgets/LcEditAutoSch.h"

#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QKeyEvent>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

std::vector<QString> Texts(std::initializer_list<const char *> texts)
{
    std::vector<QString> result;
    for (const char *text : texts)
        result.push_back(QString::fromUtf8(text));
    return result;
}

class AutoSchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_window.resize(400, 300);
        m_edit = new TLcStrAutoSch(&m_window, &m_window);
        m_edit->resize(100, 21);
        // The edit starts hidden and PlaceAt shows it, without which it could not take the focus
        // below.
        m_edit->PlaceAt(10, 10, 200);
        m_edit->SetItems(Texts({"基础", "基础开挖", "主体结构", "开挖", "回填"}));
        m_other = new QLineEdit(&m_window);
        m_other->setGeometry(10, 200, 100, 21);
        m_window.show();
        m_window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
        m_edit->setFocus();
    }

    QFrame &DropDown() const { return *m_edit->findChild<QFrame *>(QStringLiteral("frmDropDown")); }
    QListWidget &List() const { return *m_edit->findChild<QListWidget *>(QStringLiteral("lstItems")); }
    QLineEdit &Inner() const { return *m_edit->findChild<QLineEdit *>(QStringLiteral("edtInner")); }
    // Searched from the window, since the button sits on a panel beside the edit and not inside
    // it.
    QToolButton &DropButton() const { return *m_window.findChild<QToolButton *>(QStringLiteral("btnDrop")); }

    std::vector<QString> Listed() const
    {
        std::vector<QString> texts;
        for (int row = 0; row < List().count(); ++row)
            texts.push_back(List().item(row)->text());
        return texts;
    }

    // Keys go where the focus is, as the user's typing does.
    void Type(const QString &text)
    {
        for (const QChar c : text) {
            // Looked up again for each character, because the first may open the popup: of "基础开",
            // "基" goes to the outer edit and the rest to the inner one.
            QWidget *target = QApplication::focusWidget();
            ASSERT_NE(target, nullptr);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(target, &press);
        }
    }

    void Press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

    // Through the window, as a real click comes, so an open popup sees it first.
    void OpenWithButton()
    {
        const QPoint centre = DropButton().mapTo(&m_window, DropButton().rect().center());
        QTest::mouseClick(m_window.windowHandle(), Qt::LeftButton, {}, centre);
    }

    QWidget m_window;
    TLcStrAutoSch *m_edit = nullptr;
    QLineEdit *m_other = nullptr;
};

TEST(AutoSchPlacement, PartsStartHiddenAndTruncatedPlacementPutsTheSquareButtonBesideTheEdit)
{
    QWidget window;
    TLcStrAutoSch edit(&window, &window);
    window.show();
    auto *panel = window.findChild<QFrame *>(QStringLiteral("pnlButton"));
    auto *button = window.findChild<QToolButton *>(QStringLiteral("btnDrop"));
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(edit.isVisible());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(edit.findChild<QFrame *>(QStringLiteral("frmDropDown"))->isVisible());
    EXPECT_EQ(button->text(), QStringLiteral("↓"));

    edit.resize(100, 21);
    edit.PlaceAt(10.7, 20.2, 200.9);
    // The arguments are cut to 10, 20 and 200. The button is as wide as the edit is high, 21,
    // which leaves 179 for the edit and puts the panel at 10 + 179 = 189.
    EXPECT_EQ(edit.geometry(), QRect(10, 20, 179, 21));
    EXPECT_EQ(panel->geometry(), QRect(189, 20, 21, 21));
    EXPECT_EQ(button->geometry(), QRect(0, 0, 21, 21));
    EXPECT_TRUE(edit.isVisible());
    EXPECT_TRUE(panel->isVisible());

    // The button keeps the width the edit's height had before the edit took the rectangle's.
    edit.PlaceInRect(5.9, 6.9, 300.5, 36.2);
    // The last two arguments are the right and bottom edges, and the difference is taken before
    // the fraction is cut: 300.5 - 5.9 = 294.6 gives 294, less 21 for the button is 273, and 36.2
    // - 6.9 = 29.3 gives 29. Cutting the edges first would make the edit a pixel larger each way.
    EXPECT_EQ(edit.geometry(), QRect(5, 6, 273, 29));
    EXPECT_EQ(panel->geometry(), QRect(278, 6, 21, 29));
    EXPECT_EQ(button->geometry(), QRect(0, 0, 21, 29));
}

TEST_F(AutoSchTest, ChangingTheTextFiltersTheItems)
{
    struct Case
    {
        const char *text;
        bool open;
        std::vector<QString> listed;
    };
    // Blanks around the text are ignored in the lookup but kept in the edit. An item equal to the
    // text is listed alone, so "基础" gives one row although "基础开挖" contains it; otherwise the items
    // containing the text are listed, as for "挖". A blank text opens nothing.
    const Case cases[] = {
        {"无此项", false, {}},
        {"基础", true, Texts({"基础"})},
        {"挖", true, Texts({"基础开挖", "开挖"})},
        {" 开挖 ", true, Texts({"开挖"})},
        {"   ", false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        m_edit->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(DropDown().isVisible(), c.open);
        EXPECT_EQ(m_edit->text(), QString::fromUtf8(c.text));
        if (c.open) {
            EXPECT_EQ(Listed(), c.listed);
            EXPECT_EQ(Inner().text(), m_edit->text());
            EXPECT_TRUE(Inner().hasFocus());
        }
        m_edit->CloseDropDown();
    }
}

TEST_F(AutoSchTest, TypingGoesOnInTheInnerEditUntilNothingMatches)
{
    Type(QStringLiteral("基"));
    ASSERT_TRUE(DropDown().isVisible());
    // The popup starts at the edit's own corner and so covers it, instead of hanging below.
    EXPECT_EQ(DropDown().geometry().topLeft(), m_edit->mapToGlobal(QPoint(0, 0)));
    EXPECT_EQ(Listed(), Texts({"基础", "基础开挖"}));
    Type(QStringLiteral("础开"));
    EXPECT_EQ(Listed(), Texts({"基础开挖"}));
    EXPECT_EQ(Inner().text(), QStringLiteral("基础开"));
    // The outer edit keeps its old text while the popup is open and catches up at closing.
    EXPECT_EQ(m_edit->text(), QStringLiteral("基"));
    Type(QStringLiteral("x"));
    EXPECT_FALSE(DropDown().isVisible());
    EXPECT_EQ(m_edit->text(), QStringLiteral("基础开x"));
    EXPECT_EQ(m_edit->cursorPosition(), 4);
}

TEST_F(AutoSchTest, TheListShowsAtMostEightRowsAndScrollsTheRest)
{
    std::vector<QString> many;
    for (int i = 0; i < 20; ++i)
        many.push_back(QStringLiteral("工作%1").arg(i));
    // One item that does not contain "工作", so that a count of 20 proves the filter ran.
    many.push_back(QStringLiteral("其他"));
    m_edit->SetItems(many);

    m_edit->setText(QStringLiteral("工作"));
    ASSERT_TRUE(List().isVisible());
    EXPECT_EQ(List().count(), 20);
    // Eight rows of 16 pixels and 2 more make 130; the three rows further down make 3 * 16 + 2 =
    // 50.
    EXPECT_EQ(List().geometry(), QRect(0, 21, m_edit->width(), 130));
    EXPECT_EQ(DropDown().size(), QSize(m_edit->width(), 21 + 130));
    // Lets the pending layout run before the scroll bar is looked at.
    QApplication::processEvents();
    EXPECT_TRUE(List().verticalScrollBar()->isVisible());
    EXPECT_EQ(List().visualItemRect(List().item(7)).bottom(), 8 * 16 - 1);

    Inner().setText(QStringLiteral("作1"));
    // "作1" is contained in "工作1" and in "工作10" to "工作19", which makes 11.
    EXPECT_EQ(List().count(), 11);
    // Equals one item apart from the blank, which narrows the list to that row; the next text must
    // make it grow again.
    Inner().setText(QStringLiteral("工作1 "));
    Inner().setText(QStringLiteral("工作"));
    EXPECT_EQ(List().height(), 130);

    m_edit->SetItems(Texts({"甲1", "甲2", "甲3"}));
    Inner().setText(QStringLiteral("甲"));
    EXPECT_EQ(List().height(), 50);
    EXPECT_EQ(DropDown().height(), 21 + 50);
}

TEST_F(AutoSchTest, UpAndDownWalkTheListWithoutFiltering)
{
    OpenWithButton();
    ASSERT_TRUE(DropDown().isVisible());
    ASSERT_EQ(List().count(), 5);
    EXPECT_EQ(List().currentRow(), -1);

    Press(Qt::Key_Up);
    // With no current row, Up does not jump to the end of the list.
    EXPECT_EQ(List().currentRow(), -1);
    Press(Qt::Key_Down);
    EXPECT_EQ(List().currentRow(), 0);
    EXPECT_EQ(Inner().text(), QStringLiteral("基础"));
    EXPECT_EQ(Inner().cursorPosition(), 2);
    // Had the text put in by the key been filtered, "基础" would match exactly and four of the five
    // rows would go.
    EXPECT_EQ(List().count(), 5);
    Press(Qt::Key_Up);
    EXPECT_EQ(List().currentRow(), 0);

    // Six steps from row 0 run past the end of five rows: the walk stops at the last one and does
    // not wrap.
    for (int i = 0; i < 6; ++i)
        Press(Qt::Key_Down);
    EXPECT_EQ(List().currentRow(), 4);
    EXPECT_EQ(Inner().text(), QStringLiteral("回填"));
    Press(Qt::Key_Up);
    EXPECT_EQ(List().currentRow(), 3);
    EXPECT_EQ(Inner().text(), QStringLiteral("开挖"));
    EXPECT_EQ(List().count(), 5);
    EXPECT_TRUE(DropDown().isVisible());
}

TEST_F(AutoSchTest, UpAndDownMoveAPointerOverTheListToItsRightEdge)
{
    OpenWithButton();
    ASSERT_TRUE(List().isVisible());
    const QPoint inside = List().mapToGlobal(QPoint(10, 20));
    QCursor::setPos(inside);
    if (QCursor::pos() != inside)
        GTEST_SKIP() << "the platform does not move the pointer";
    Press(Qt::Key_Down);
    // A pointer over the list selects the row beneath it, here the second one at height 20, which
    // would compete with the row the key chose. An x equal to the width is the first position
    // outside the list.
    EXPECT_EQ(QCursor::pos(), List().mapToGlobal(QPoint(List().width(), 20)));
    EXPECT_EQ(List().currentRow(), 0);
}

TEST_F(AutoSchTest, EnterClosesAndHandsTheKeyToTheEditsOwner)
{
    QSignalSpy entered(m_edit, &QLineEdit::returnPressed);
    Type(QStringLiteral("基础开"));
    ASSERT_TRUE(DropDown().isVisible());
    // A selection, not just a caret, so the test shows that both its start and its length are
    // carried to the outer edit.
    Inner().setSelection(1, 2);
    Press(Qt::Key_Return);
    EXPECT_FALSE(DropDown().isVisible());
    EXPECT_EQ(m_edit->text(), QStringLiteral("基础开"));
    EXPECT_EQ(m_edit->selectionStart(), 1);
    EXPECT_EQ(m_edit->selectedText(), QStringLiteral("础开"));
    EXPECT_EQ(entered.count(), 1);

    // Enter typed into the edit itself inserts nothing and opens nothing.
    m_edit->setFocus();
    QTest::keyClick(m_edit, Qt::Key_Return);
    EXPECT_EQ(m_edit->text(), QStringLiteral("基础开"));
    EXPECT_FALSE(DropDown().isVisible());
}

TEST_F(AutoSchTest, TabClosesAndMovesOnAsTabInTheEditDoes)
{
    Type(QStringLiteral("基础"));
    ASSERT_TRUE(DropDown().isVisible());
    Press(Qt::Key_Tab);
    EXPECT_FALSE(DropDown().isVisible());
    EXPECT_EQ(m_edit->text(), QStringLiteral("基础"));
    // The focus moves on from the outer edit, and the drop button is no stop on the way.
    EXPECT_TRUE(m_other->hasFocus());
}

TEST_F(AutoSchTest, ThePointerSelectsAnItemAndAClickTakesItsText)
{
    Type(QStringLiteral("挖"));
    ASSERT_TRUE(List().isVisible());
    // The mouse events go to the popup's own window, so the row's centre is converted from
    // viewport to popup coordinates.
    const QPoint over = List().viewport()->mapTo(&DropDown(), List().visualItemRect(List().item(1)).center());
    QTest::mouseMove(DropDown().windowHandle(), over);
    EXPECT_EQ(List().currentRow(), 1);
    QTest::mouseClick(DropDown().windowHandle(), Qt::LeftButton, {}, over);
    EXPECT_FALSE(DropDown().isVisible());
    EXPECT_EQ(m_edit->text(), QStringLiteral("开挖"));
    EXPECT_EQ(m_edit->cursorPosition(), 2);
}

TEST_F(AutoSchTest, ClosingThePopupFromOutsideCopiesTheTextBack)
{
    Type(QStringLiteral("基础开"));
    ASSERT_TRUE(DropDown().isVisible());
    // This point is on bare window, clear of both edits and the button, so closing the popup is
    // all the click can do.
    QTest::mouseClick(m_window.windowHandle(), Qt::LeftButton, {}, QPoint(300, 250));
    EXPECT_FALSE(DropDown().isVisible());
    EXPECT_EQ(m_edit->text(), QStringLiteral("基础开"));
}

TEST_F(AutoSchTest, ABlankInnerTextCloses)
{
    Type(QStringLiteral("基"));
    ASSERT_TRUE(DropDown().isVisible());
    Press(Qt::Key_Backspace);
    EXPECT_FALSE(DropDown().isVisible());
    EXPECT_EQ(m_edit->text(), QString());
}

TEST_F(AutoSchTest, TheDropButtonListsEveryItemOrNothing)
{
    OpenWithButton();
    ASSERT_TRUE(DropDown().isVisible());
    EXPECT_EQ(Listed(), m_edit->Items());
    EXPECT_EQ(QApplication::focusWidget(), &Inner());
    EXPECT_FALSE(DropButton().isDown());
    m_edit->CloseDropDown();

    // With no items the button opens no popup and gives the focus to the outer edit.
    m_edit->SetItems({});
    OpenWithButton();
    EXPECT_FALSE(DropDown().isVisible());
    EXPECT_TRUE(m_edit->hasFocus());
}

TEST_F(AutoSchTest, SetHostTextNeitherFiltersNorOpens)
{
    // The text equals an item and would open the popup through setText; here the list stays
    // unfilled and the inner edit empty.
    m_edit->SetHostText(QStringLiteral("基础"));
    EXPECT_FALSE(DropDown().isVisible());
    EXPECT_EQ(List().count(), 0);
    EXPECT_EQ(m_edit->cursorPosition(), 2);
    EXPECT_EQ(Inner().text(), QString());
}

} // namespace

TEST_F(AutoSchTest, TheListsRowsGrowWithALargerFontSoThatNoRowRunsIntoTheNext)
{
    m_edit->SetItems(Texts({"甲1", "甲2", "甲3"}));
    for (const int pixels : {12, 18, 24}) {
        QFont font = m_edit->font();
        font.setPixelSize(pixels);
        m_edit->setFont(font);
        // After the first round the edit already holds "甲", and setting an equal text is no change
        // and would not filter. Clearing it first makes the next line count.
        m_edit->setText(QString());
        m_edit->setText(QStringLiteral("甲"));
        ASSERT_TRUE(List().isVisible()) << pixels;
        const int row = List().visualItemRect(List().item(1)).height();
        EXPECT_GE(row, QFontMetrics(List().font()).height()) << pixels;
        // 16 is the least row height; a larger font may raise it.
        EXPECT_GE(row, 16) << pixels;
        EXPECT_EQ(List().height(), 3 * row + 2) << pixels;
        m_edit->CloseDropDown();
    }
}
