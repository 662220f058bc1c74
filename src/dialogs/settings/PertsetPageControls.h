#pragma once

#include <QRect>
#include <QString>

#include <cstdint>
#include <initializer_list>

class QBoxLayout;
class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class TLcColorBox;

// Makers of the named controls the pages of the property settings dialog are built from.
QLabel *AddPageLabel(QWidget *page, const QString &caption, int x, int y);
QCheckBox *AddPageCheck(QWidget *page, const char *name, const QString &caption, const QRect &place);
QPushButton *AddPageButton(QWidget *page, const char *name, const QString &caption, const QRect &place);
TLcColorBox *AddPageColorBox(QWidget *page, const char *name, const QRect &place);
QGroupBox *AddPageGroup(QWidget *page, const QString &caption, const QRect &place);
QPlainTextEdit *AddPageMemo(QWidget *page, const char *name, const QRect &place);
// A box that takes digits only.
QLineEdit *AddDigitBox(QWidget *page, const char *name, const QString &designed, const QRect &place);

// The same controls for a page's layout to place.
QCheckBox *AddPageCheck(QWidget *page, const char *name, const QString &caption);
QPushButton *AddPageButton(QWidget *page, const char *name, const QString &caption);
TLcColorBox *AddPageColorBox(QWidget *page, const char *name);
QPlainTextEdit *AddPageMemo(QWidget *page, const char *name);
QLineEdit *AddDigitBox(QWidget *page, const char *name, const QString &designed);
// A row of the widgets (nullptr: the room left) in `layout`.
QHBoxLayout *AddPageRow(QBoxLayout *layout, std::initializer_list<QWidget *> widgets);

// The whole number a box holds after trimming; `fallback` for an empty or other text.
std::int32_t BoxWholeNumber(const QLineEdit *box, std::int32_t fallback);
