#pragma once

#include "platform/PlatformFont.h"

#include <QString>

#include <cstdint>
#include <initializer_list>

class QBoxLayout;
class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class TLcColorBox;
class TStringGridView;

// Makers of the named controls the pages of the property settings dialog are built
// from; each page's layout places them.
QCheckBox *AddPageCheck(QWidget *page, const char *name, const QString &caption);
QPushButton *AddPageButton(QWidget *page, const char *name, const QString &caption);
TLcColorBox *AddPageColorBox(QWidget *page, const char *name);
QPlainTextEdit *AddPageMemo(QWidget *page, const char *name);
// A box that takes digits only.
QLineEdit *AddDigitBox(QWidget *page, const char *name, const QString &designed);
// A number box as wide as a few digits, its caption its buddy; a layout places both.
QLineEdit *AddCaptionedBox(QWidget *page, const char *name, const QString &caption, const QString &designed);
// The caption AddCaptionedBox made for the box.
QLabel *CaptionOf(const QLineEdit *box);
// The box's caption at (row, col) and the box beside it.
void AddLabelledBox(QGridLayout &grid, QLineEdit *box, int row, int col);
// A row of the widgets (nullptr: the room left) in `layout`.
QHBoxLayout *AddPageRow(QBoxLayout *layout, std::initializer_list<QWidget *> widgets);

// The whole number a box holds after trimming; `fallback` for an empty or other text.
std::int32_t BoxWholeNumber(const QLineEdit *box, std::int32_t fallback);

// Runs the named font dialog over `owner` on `font`, starting from and giving back
// `schemeColor` when there is one.
void RunFontDialog(QWidget *owner, const char *name, TPlatformFont &font, std::int32_t *schemeColor);
// Lays the control over the grid's cell, one pixel inside and two pixels taller than the row.
void PlaceOverCell(const TStringGridView &grid, QWidget &control, int col, int row);
