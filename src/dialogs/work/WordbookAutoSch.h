#pragma once

#include "dialogs/work/PertWordbook.h"
#include "foundation/widgets/LcEditAutoSch.h"

#include <QPointer>

#include <functional>
#include <vector>

class QFocusEvent;

// A search edit whose suggestions come from a dictionary (or a word list given in
// its place). Entering it brings back the keyboard layout last used in any such
// box; leaving it stores the layout.
class TWordbookAutoSch : public TLcEditAutoSch
{
public:
    TWordbookAutoSch(QWidget *owner, QWidget *parent);
    ~TWordbookAutoSch() override;

    // A copy of the dictionary with a connection of the box's own.
    void SetWordbook(const TPertWordbook &wordbook);
    // The box searches the list instead of the database from now on.
    void SetWordList(const std::vector<QString> &list);
    void FilterItems(const QString &text) override;

    void RestoreKeyboardLayout();
    void SaveKeyboardLayout();

    // The focus handlers: entering restores and leaving saves the layout. A dialog
    // that replaces OnExit calls SaveKeyboardLayout first.
    std::function<void()> OnEnter;
    std::function<void()> OnExit;

    const TPertWordbook &Wordbook() const { return m_wordbook; }
    // The layout text brought back when the box was last entered ("" before).
    const QString &RestoredLayout() const { return m_restoredLayout; }

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    TPertWordbook m_wordbook;
    QString m_restoredLayout;
};

// Makes a dictionary box beside a host control of a dialog and owns it.
class TCrtWordbookAutoSch
{
public:
    TCrtWordbookAutoSch() = default;
    virtual ~TCrtWordbookAutoSch();
    TCrtWordbookAutoSch(const TCrtWordbookAutoSch &) = delete;
    TCrtWordbookAutoSch &operator=(const TCrtWordbookAutoSch &) = delete;

    // A work-name box; the holder's box from now on.
    virtual void CreateBeside(QWidget *owner, QWidget *host, double totalWidth);
    TWordbookAutoSch *Box() const { return m_box; }

protected:
    void SetBox(TWordbookAutoSch *box);

private:
    // Deleted with the holder unless its parent window went first.
    QPointer<TWordbookAutoSch> m_box;
};

// A box over the work-name or the material dictionary, right of the host and 4
// pixels above it, first in its parent's tab order.
TWordbookAutoSch *CreateWorkNameBoxBeside(QWidget *owner, QWidget *host, double totalWidth);
TWordbookAutoSch *CreateMaterialBoxBeside(QWidget *owner, QWidget *host, double totalWidth);
