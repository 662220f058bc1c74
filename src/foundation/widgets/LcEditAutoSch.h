#pragma once

#include <QLineEdit>
#include <QPointer>

#include <vector>

class QBoxLayout;
class QFrame;
class QKeyEvent;
class QListWidget;
class QToolButton;

// An edit with a drop-down list of suggestions that is filtered while the user types,
// and a "↓" button beside it that lists every suggestion. The drop-down is a borderless
// popup laid over the edit: an inner edit of the same size and text takes the focus
// while it is open, with the list below it. Every close copies the inner edit's text
// and selection back. Derived classes say what the suggestions are.
class TLcEditAutoSch : public QLineEdit
{
public:
    // The edit and its button panel lie on `parent` (or on `owner` when there is no
    // parent); the edit, the panel and the drop-down start hidden.
    TLcEditAutoSch(QWidget *owner, QWidget *parent);
    ~TLcEditAutoSch() override;

    // The edit at (left, top), the total width shared with the square button panel on
    // its right, as high as the edit.
    void PlaceAt(double left, double top, double totalWidth);
    // The edit fills the rectangle but for the button panel, whose width is the edit's
    // height before the call.
    void PlaceInRect(double left, double top, double right, double bottom);
    // For a laid-out dialog: the edit and, close on its right, the square button
    // panel, both shown, in `row`; the edit takes the row's width.
    void AddToRow(QBoxLayout &row);

    // Replaces the list's items with the suggestions for the text.
    virtual void FilterItems(const QString &text);
    void ShowDropDown();
    void CloseDropDown();
    // Set a text without filtering; the caret goes to the end.
    void SetHostText(const QString &text);
    void SetInnerText(const QString &text);
    // The target takes the source's text and selection without running its change handling.
    void CopyEditState(const QLineEdit &source, QLineEdit &target);

    static constexpr int kItemHeight = 16;
    static constexpr int kVisibleRows = 8;

protected:
    QListWidget &ListBox() const { return *m_listBox; }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void AttachChangeHandler(QLineEdit &edit);
    void OnHostChanged();
    void OnInnerChanged();
    void OnDropButtonPressed();
    void LayoutList();
    void PlaceButton(int panelHeight);
    void MoveSelection(int step);
    bool HandleInnerKey(QKeyEvent &event);

    QToolButton *m_dropButton = nullptr;
    // The panel lies beside the edit on the same parent; the edit frees it.
    QPointer<QFrame> m_buttonPanel;
    QFrame *m_dropDown = nullptr;
    QListWidget *m_listBox = nullptr;
    QLineEdit *m_innerEdit = nullptr;
    QMetaObject::Connection m_hostChange;
    QMetaObject::Connection m_innerChange;
};

// Suggestions from a list of texts: every text for a blank key, else the text equal to
// the key alone or every text containing it.
class TLcStrAutoSch : public TLcEditAutoSch
{
public:
    using TLcEditAutoSch::TLcEditAutoSch;

    void SetItems(std::vector<QString> items) { m_items = std::move(items); }
    const std::vector<QString> &Items() const { return m_items; }

    void FilterItems(const QString &text) override;

private:
    std::vector<QString> m_items;
};
