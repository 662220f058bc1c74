/*
 * Gives a line edit a drop-down list of suggestions. The popup holds a second, inner edit laid
 * exactly over the host edit, so typing seems to go on in place while the popup has the focus. A
 * change in either edit filters the list through FilterItems; CopyEditState carries text, cursor
 * and selection across when the popup opens and closes. Each edit's change handler is disconnected
 * while the code itself sets the text, or the two would set each other off. A subclass supplies
 * the suggestions by filling the list in FilterItems.
 */
#include "foundation/widgets/LcEditAutoSch.h"

#include "foundation/LcTexts.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <QToolButton>

#include <algorithm>

namespace {

// Rows of a fixed height, drawn as usual.
class FixedRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // LayoutList works out the list's height from kItemHeight, so rows must have exactly this
    // height whatever the font.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), TLcEditAutoSch::kItemHeight};
    }
};

// Cuts the fraction off toward zero: 10.9 becomes 10.
int Pixels(double value)
{
    return int(value);
}

// selectionStart() is -1 without a selection, so the cursor stands in for it.
int SelectionStart(const QLineEdit &edit)
{
    return edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
}

// Edits and lists paint their background with Base, a plain frame with Window; setting both suits
// each part of the popup.
void SetBaseColour(QWidget &widget, const QColor &colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
}

} // namespace

TLcEditAutoSch::TLcEditAutoSch(QWidget *owner, QWidget *parent)
    : QLineEdit(parent ? parent : owner)
{
    // Stays hidden until PlaceAt, PlaceInRect or AddToRow gives it a place and shows it.
    hide();
    resize(width(), sizeHint().height());

    // A sibling of the edit, not its child, as it lies beside it. The destructor must therefore
    // delete it.
    m_buttonPanel = new QFrame(parentWidget());
    m_buttonPanel->setObjectName(QStringLiteral("pnlButton"));
    m_buttonPanel->setFrameShape(QFrame::NoFrame);
    m_buttonPanel->hide();

    m_dropButton = new QToolButton(m_buttonPanel);
    m_dropButton->setObjectName(QStringLiteral("btnDrop"));
    m_dropButton->setText(QStringLiteral("↓"));
    m_dropButton->setAutoRaise(true);
    // Pressing the button must not take the focus; OnDropButtonPressed gives it to the edit.
    m_dropButton->setFocusPolicy(Qt::NoFocus);
    connect(m_dropButton, &QToolButton::pressed, this, &TLcEditAutoSch::OnDropButtonPressed);

    // A popup closes when the user clicks anywhere outside it.
    m_dropDown = new QFrame(this, Qt::Popup | Qt::FramelessWindowHint);
    m_dropDown->setObjectName(QStringLiteral("frmDropDown"));
    m_dropDown->setFrameShape(QFrame::NoFrame);
    m_dropDown->setAutoFillBackground(true);
    m_dropDown->installEventFilter(this);

    m_innerEdit = new QLineEdit(m_dropDown);
    m_innerEdit->setObjectName(QStringLiteral("edtInner"));
    m_innerEdit->hide();
    m_innerEdit->installEventFilter(this);

    m_listBox = new QListWidget(m_dropDown);
    m_listBox->setObjectName(QStringLiteral("lstItems"));
    m_listBox->setItemDelegate(new FixedRowDelegate(m_listBox));
    m_listBox->setUniformItemSizes(true);
    m_listBox->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_listBox->setLineWidth(1);
    // The focus stays in the inner edit, whose key presses the event filter handles.
    m_listBox->setFocusPolicy(Qt::NoFocus);
    m_listBox->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without tracking, itemEntered would come only while a mouse button is held, and the
    // highlight would not follow the pointer.
    m_listBox->setMouseTracking(true);
    m_listBox->hide();
    connect(m_listBox, &QListWidget::itemEntered, m_listBox,
        [this](QListWidgetItem *item) { m_listBox->setCurrentItem(item); });
    // The text is set without filtering the list again; closing then copies it to the host edit.
    connect(m_listBox, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        SetInnerText(item->text());
        CloseDropDown();
    });

    AttachChangeHandler(*this);
    AttachChangeHandler(*m_innerEdit);
}

TLcEditAutoSch::~TLcEditAutoSch()
{
    // The parts go with the edit; nothing of theirs may call back into it meanwhile.
    disconnect(m_hostChange);
    disconnect(m_innerChange);
    // The popup and its children are destroyed by the base class, after this class's part is gone,
    // so the filter must be off by then.
    m_innerEdit->removeEventFilter(this);
    m_dropDown->removeEventFilter(this);
    delete m_buttonPanel;
}

// Keeps the connection's handle so that the setters can drop just this one. Call it only after the
// old connection is gone, or the handler would run twice for a change.
void TLcEditAutoSch::AttachChangeHandler(QLineEdit &edit)
{
    if (&edit == this)
        m_hostChange = connect(this, &QLineEdit::textChanged, this, &TLcEditAutoSch::OnHostChanged);
    else if (&edit == m_innerEdit)
        m_innerChange = connect(m_innerEdit, &QLineEdit::textChanged, this, &TLcEditAutoSch::OnInnerChanged);
}

// The total width includes a square button: with a width of 200 and a height of 22 the edit gets
// 178 and the button the last 22.
void TLcEditAutoSch::PlaceAt(double left, double top, double totalWidth)
{
    const int h = height();
    setGeometry(Pixels(left), Pixels(top), Pixels(totalWidth - h), h);
    PlaceButton(h);
}

void TLcEditAutoSch::PlaceInRect(double left, double top, double right, double bottom)
{
    // Read before the edit is resized: the button's width is the edit's former height, while its
    // height follows the rectangle.
    const int h = height();
    setGeometry(Pixels(left), Pixels(top), Pixels(right - left - h), Pixels(bottom - top));
    PlaceButton(h);
}

// The layout counterpart of PlaceAt and PlaceInRect: the row moves edit and button together, with
// no space between them, and the edit takes the spare width.
void TLcEditAutoSch::AddToRow(QBoxLayout &row)
{
    auto *pair = new QHBoxLayout;
    pair->setSpacing(0);
    pair->addWidget(this, 1);
    auto *panel = new QHBoxLayout(m_buttonPanel);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(m_dropButton);
    const int side = sizeHint().height();
    m_buttonPanel->setMinimumWidth(side);
    m_buttonPanel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_dropButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    pair->addWidget(m_buttonPanel);
    row.addLayout(pair, 1);
    m_buttonPanel->show();
    show();
}

// Reads the edit's own geometry, so the edit must be placed first.
void TLcEditAutoSch::PlaceButton(int panelWidth)
{
    m_buttonPanel->setGeometry(x() + width(), y(), panelWidth, height());
    m_dropButton->setGeometry(0, 0, m_buttonPanel->width(), m_buttonPanel->height());
    m_buttonPanel->show();
    show();
}

// Leaves the list as it is; TLcStrAutoSch below fills it from its strings.
void TLcEditAutoSch::FilterItems(const QString &)
{ }

// Also runs while the popup is open, and then refreshes colours, position and contents. The list
// must be filtered beforehand, as its height depends on the row count.
void TLcEditAutoSch::ShowDropDown()
{
    const QColor colour = palette().color(QPalette::Base);
    m_dropDown->setFont(font());
    SetBaseColour(*m_dropDown, colour);
    m_dropDown->move(mapToGlobal(QPoint(0, 0)));

    m_innerEdit->setGeometry(0, 0, width(), height());
    SetBaseColour(*m_innerEdit, colour);
    m_innerEdit->show();
    CopyEditState(*this, *m_innerEdit);
    LayoutList();

    m_dropDown->show();
    // Unlike a Tab focus, this reason does not select the whole text, so the copied cursor
    // survives and the next key does not replace what was typed.
    m_innerEdit->setFocus(Qt::PopupFocusReason);
}

void TLcEditAutoSch::LayoutList()
{
    const int count = m_listBox->count();
    // The 2 is the one-pixel border above and below the rows. Beyond kVisibleRows the list stops
    // growing and scrolls.
    const int listHeight = kItemHeight * std::min(count, kVisibleRows) + 2;
    m_listBox->setGeometry(0, m_innerEdit->height(), width(), listHeight);
    SetBaseColour(*m_listBox, palette().color(QPalette::Base));
    m_listBox->setVisible(count > 0);
    m_dropDown->resize(width(), m_innerEdit->height() + (count > 0 ? listHeight : 0));
}

// The inner edit holds the latest text, so it goes back to the host before the popup disappears.
// The host's handler is off during the copy, so the list does not open again.
void TLcEditAutoSch::CloseDropDown()
{
    CopyEditState(*m_innerEdit, *this);
    m_dropDown->hide();
}

// Sets the text without opening the list. Only this class's handler is off; others connected to
// textChanged still hear of the change.
void TLcEditAutoSch::SetHostText(const QString &text)
{
    disconnect(m_hostChange);
    setText(text);
    setCursorPosition(int(text.size()));
    AttachChangeHandler(*this);
}

// Leaves the list unfiltered, so the other suggestions remain when one of them is taken into the
// edit.
void TLcEditAutoSch::SetInnerText(const QString &text)
{
    disconnect(m_innerChange);
    m_innerEdit->setText(text);
    m_innerEdit->setCursorPosition(int(text.size()));
    AttachChangeHandler(*m_innerEdit);
}

void TLcEditAutoSch::CopyEditState(const QLineEdit &source, QLineEdit &target)
{
    const bool host = &target == this;
    const bool inner = &target == m_innerEdit;
    if (host)
        disconnect(m_hostChange);
    if (inner)
        disconnect(m_innerChange);
    // In "abcd" with "bc" selected, start is 1 and length 2. setText drops the target's selection
    // and moves its cursor, so these are applied after it.
    const int start = SelectionStart(source);
    const int length = source.hasSelectedText() ? int(source.selectedText().size()) : 0;
    target.setText(source.text());
    if (length > 0)
        target.setSelection(start, length);
    else
        target.setCursorPosition(start);
    if (host || inner)
        AttachChangeHandler(target);
}

void TLcEditAutoSch::OnHostChanged()
{
    // Keeps the inner edit in step even if the popup stays closed, so that a later CloseDropDown
    // cannot bring back an older text.
    CopyEditState(*this, *m_innerEdit);
    const QString key = TrimBlanks(text());
    if (key.isEmpty()) {
        m_dropDown->hide();
        return;
    }
    FilterItems(key);
    if (m_listBox->count() > 0)
        ShowDropDown();
    else
        m_dropDown->hide();
}

void TLcEditAutoSch::OnInnerChanged()
{
    const QString key = TrimBlanks(m_innerEdit->text());
    if (key.isEmpty()) {
        CloseDropDown();
        return;
    }
    FilterItems(key);
    // The number of matches may have changed, and the popup's height with it.
    LayoutList();
    // With no match left, the text and the focus return to the host edit, where typing goes on.
    if (m_listBox->count() == 0)
        CloseDropDown();
}

void TLcEditAutoSch::OnDropButtonPressed()
{
    setFocus(Qt::MouseFocusReason);
    // An empty key asks for the unfiltered list, whatever the edit holds.
    FilterItems(QString());
    if (m_listBox->count() > 0) {
        ShowDropDown();
        // The popup takes the mouse, so the button would never see its release.
        m_dropButton->setDown(false);
    } else {
        m_dropDown->hide();
    }
}

void TLcEditAutoSch::MoveSelection(int step)
{
    // A pointer left over the list would take the selection back as soon as it moves.
    const QPoint pointer = m_listBox->mapFromGlobal(QCursor::pos());
    // An x equal to the list's width is one pixel past its last column, so the pointer leaves the
    // list sideways at the same height.
    if (m_listBox->isVisible() && m_listBox->rect().contains(pointer))
        QCursor::setPos(m_listBox->mapToGlobal(QPoint(m_listBox->width(), pointer.y())));

    const int row = m_listBox->currentRow();
    const int last = m_listBox->count() - 1;
    // The row is -1 while nothing is selected: Up then does nothing, and Down goes to row 0.
    if (step < 0 && row <= 0)
        return;
    // Down on the last row stays there. The list must not be empty, or the upper bound would be
    // -1, below the lower one; HandleInnerKey checks this.
    m_listBox->setCurrentRow(std::clamp(row + step, 0, last));
    SetInnerText(m_listBox->currentItem()->text());
}

// Returns true for keys that must not reach the inner edit. Up and Down are swallowed even when
// the list is empty.
bool TLcEditAutoSch::HandleInnerKey(QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (m_listBox->count() > 0)
            MoveSelection(event.key() == Qt::Key_Up ? -1 : 1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab: {
        // Closing comes first, so the host already has the final text when it receives the key.
        CloseDropDown();
        // The owner handles Enter and Tab on the edit itself.
        QKeyEvent forwarded(event.type(), event.key(), event.modifiers(), event.text());
        // sendEvent delivers at once, so the event can live on the stack.
        QCoreApplication::sendEvent(this, &forwarded);
        return true;
    }
    default:
        return false;
    }
}

bool TLcEditAutoSch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_innerEdit && event->type() == QEvent::KeyPress)
        return HandleInnerKey(*static_cast<QKeyEvent *>(event));
    // A click outside closes the popup without passing through this class's own code; the text is
    // saved here while the popup is still visible. Once it is hidden, the copy has been made or is
    // not wanted.
    if (watched == m_dropDown && event->type() == QEvent::Close && m_dropDown->isVisible())
        CloseDropDown();
    return QLineEdit::eventFilter(watched, event);
}

// A blank key offers all the strings, which the drop button relies on.
void TLcStrAutoSch::FilterItems(const QString &text)
{
    const std::vector<QString> suggestions = TrimBlanks(text).isEmpty() ? m_items : FilterStringsByKey(m_items, text);
    QListWidget &list = ListBox();
    // Clearing also drops the current row, so the next Down starts at the first suggestion.
    list.clear();
    for (const QString &suggestion : suggestions)
        list.addItem(suggestion);
}
