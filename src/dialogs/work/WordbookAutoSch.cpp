/*
 * Fills the suggestion list of a search edit from a dictionary and keeps one keyboard layout
 * across such boxes. Each box searches its own TPertWordbook, copied from the one it is given.
 * Focus events call OnEnter and OnExit, which by default restore and save the layout. The
 * functions at the end build a box next to a host control, and TCrtWordbookAutoSch holds such a
 * box and deletes it.
 */
#include "dialogs/work/WordbookAutoSch.h"

#include "foundation/LcTexts.h"
#include "foundation/PertInifile.h"
#include "platform/PlatformError.h"

#include <QFocusEvent>
#include <QListWidget>

namespace {

// The same key for all boxes, so a layout saved on leaving one is restored on entering another.
const QByteArray LayoutKey = QByteArrayLiteral("WordbookAutoSch");
const QString NoLayout = QStringLiteral("NULL");

// Focus that moves to the box's own drop-down or to another window is no enter or exit.
bool MovesBetweenControls(const QFocusEvent &event)
{
    return event.reason() != Qt::PopupFocusReason && event.reason() != Qt::ActiveWindowFocusReason;
}

// The first of the parent's children in its tab order.
void PutFirstInTabOrder(QWidget *box)
{
    QWidget *parent = box->parentWidget();
    if (!parent)
        return;
    // The focus chain is a ring, so the walk ends when it is back at the parent. It also passes
    // through nested widgets, hence the test for direct children that accept Tab. Meeting the box
    // before any such child means there is nothing to change.
    for (QWidget *next = parent->nextInFocusChain(); next && next != parent; next = next->nextInFocusChain()) {
        if (next == box)
            return;
        if (next->parentWidget() == parent && (next->focusPolicy() & Qt::TabFocus)) {
            QWidget::setTabOrder(box, next);
            return;
        }
    }
}

TWordbookAutoSch *CreateBoxBeside(
    QWidget *owner, QWidget *host, double totalWidth, void (*openWordbook)(TPertWordbook &))
{
    auto *box = new TWordbookAutoSch(owner, host->parentWidget());
    {
        // Only needed as a source: the box opens a connection of its own, and this one is closed
        // at the end of the block.
        TPertWordbook wordbook;
        openWordbook(wordbook);
        box->SetWordbook(wordbook);
    }
    PutFirstInTabOrder(box);
    // The box shares the host's parent, so the host's coordinates apply: a host at (100, 30) that
    // is 80 wide puts the box at (184, 26).
    box->PlaceAt(host->x() + host->width() + 4, host->y() - 4, totalWidth);
    return box;
}

} // namespace

TWordbookAutoSch::TWordbookAutoSch(QWidget *owner, QWidget *parent)
    : TLcEditAutoSch(owner, parent)
    , OnEnter([this] { RestoreKeyboardLayout(); })
    , OnExit([this] { SaveKeyboardLayout(); })
{ }

TWordbookAutoSch::~TWordbookAutoSch() = default;

void TWordbookAutoSch::SetWordbook(const TPertWordbook &wordbook)
{
    m_wordbook.Assign(wordbook);
}

void TWordbookAutoSch::SetWordList(const std::vector<QString> &list)
{
    m_wordbook.SetWordList(list);
}

void TWordbookAutoSch::FilterItems(const QString &text)
{
    QListWidget &list = ListBox();
    list.clear();
    // Search appends to what it is given, so each call starts with an empty vector; its order,
    // best match first, becomes the order of the list.
    std::vector<QString> results;
    m_wordbook.Search(text, results);
    QStringList items;
    AppendStrings(items, results);
    list.addItems(items);
}

void TWordbookAutoSch::RestoreKeyboardLayout()
{
    // Linux has no layout to activate: the text is kept for what the box reports.
    const QString layout = TPertInifile::RestoreKeyboardLayout(LayoutKey);
    // When nothing is stored, the text from an earlier entry stays.
    if (layout != NoLayout)
        m_restoredLayout = layout;
}

void TWordbookAutoSch::SaveKeyboardLayout()
{
    try {
        TPertInifile::SaveKeyboardLayout(LayoutKey);
    } catch (const PlatformError &) {
        // The layout is a convenience: a settings file that cannot be written costs nothing.
    }
}

void TWordbookAutoSch::focusInEvent(QFocusEvent *event)
{
    TLcEditAutoSch::focusInEvent(event);
    // The base class handles the event first. The handler is tested because a dialog may clear it,
    // and calling an empty std::function throws.
    if (OnEnter && MovesBetweenControls(*event))
        OnEnter();
}

void TWordbookAutoSch::focusOutEvent(QFocusEvent *event)
{
    TLcEditAutoSch::focusOutEvent(event);
    if (OnExit && MovesBetweenControls(*event))
        OnExit();
}

TCrtWordbookAutoSch::~TCrtWordbookAutoSch()
{
    // The QPointer turns null when the parent window has already destroyed the box, and deleting
    // null does nothing.
    delete m_box.data();
}

void TCrtWordbookAutoSch::CreateBeside(QWidget *owner, QWidget *host, double totalWidth)
{
    // The new box is built before SetBox deletes the one held so far.
    SetBox(CreateWorkNameBoxBeside(owner, host, totalWidth));
}

void TCrtWordbookAutoSch::SetBox(TWordbookAutoSch *box)
{
    // The held box goes first, so the argument must not be that same box.
    delete m_box.data();
    m_box = box;
}

TWordbookAutoSch *CreateWorkNameBoxBeside(QWidget *owner, QWidget *host, double totalWidth)
{
    return CreateBoxBeside(owner, host, totalWidth, OpenWorkNameWordbook);
}

TWordbookAutoSch *CreateMaterialBoxBeside(QWidget *owner, QWidget *host, double totalWidth)
{
    return CreateBoxBeside(owner, host, totalWidth, OpenMaterialWordbook);
}
