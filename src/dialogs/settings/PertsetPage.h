#pragma once

#include "dialogs/NumberRange.h"

#include <QWidget>

#include <vector>

class QLineEdit;
class QString;
class Tpertgra;

// A page of the property settings dialog "属性设置": it shows the document's
// settings of its kind, tells of the first number that leaves the range its drawing
// can live with, and gives the settings back to the document. The dialog loads every
// page when it opens; on OK it checks every page and only then stores them, inside
// the project window's edit path.
class TPertsetPage : public QWidget
{
public:
    explicit TPertsetPage(QWidget *parent = nullptr);

    virtual void Load(Tpertgra &document) = 0;
    // The first box of the page whose number leaves its range, and what the planner is
    // told of it; none when every box holds.
    QLineEdit *Check(QString &message) const;
    virtual void Store(Tpertgra &document) = 0;

protected:
    // The box keeps to [low, high] while it is typed into, and Check tells of any
    // other text it holds.
    void KeepRange(QLineEdit *box, double low, double high, bool whole);

private:
    std::vector<TNumberRange> m_ranges;
};
