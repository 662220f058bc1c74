#pragma once

#include <QString>

#include <cstdint>
#include <initializer_list>

class QBoxLayout;
class QCheckBox;
class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class TLcColorBox;

// Makers of the named controls the pages of the property settings dialog are built
// from; each page's layout places them.
QCheckBox *AddPageCheck(QWidget *page, const char *name, const QString &caption);
QPushButton *AddPageButton(QWidget *page, const char *name, const QString &caption);
TLcColorBox *AddPageColorBox(QWidget *page, const char *name);
QPlainTextEdit *AddPageMemo(QWidget *page, const char *name);
// A box that takes digits only.
QLineEdit *AddDigitBox(QWidget *page, const char *name, const QString &designed);
// A row of the widgets (nullptr: the room left) in `layout`.
QHBoxLayout *AddPageRow(QBoxLayout *layout, std::initializer_list<QWidget *> widgets);

// The whole number a box holds after trimming; `fallback` for an empty or other text.
std::int32_t BoxWholeNumber(const QLineEdit *box, std::int32_t fallback);
