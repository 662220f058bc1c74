/*
 * Builds the small controls of a settings page, places them and reads them back. The makers give a
 * control its object name and the page as parent, and leave its position to a layout.
 * AddCaptionedBox ties a caption to its box as buddy, and CaptionOf and AddLabelledBox later find
 * the caption through that link alone.
 */
#include "dialogs/settings/PertsetPageControls.h"

#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/LcColorBox.h"
#include "foundation/widgets/PlatformDialogs.h"
#include "foundation/widgets/StringGridView.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <memory>

QCheckBox *AddPageCheck(QWidget *page, const char *name, const QString &caption)
{
    return Named(new QCheckBox(caption, page), name);
}

QPushButton *AddPageButton(QWidget *page, const char *name, const QString &caption)
{
    return Named(new QPushButton(caption, page), name);
}

TLcColorBox *AddPageColorBox(QWidget *page, const char *name)
{
    return Named(new TLcColorBox(page), name);
}

QPlainTextEdit *AddPageMemo(QWidget *page, const char *name)
{
    return Named(new QPlainTextEdit(page), name);
}

QLineEdit *AddDigitBox(QWidget *page, const char *name, const QString &designed)
{
    auto *box = Named(new QLineEdit(designed, page), name);
    // The pattern also accepts an empty box, so whoever reads the number needs a fallback.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), box));
    return box;
}

QLineEdit *AddCaptionedBox(QWidget *page, const char *name, const QString &caption, const QString &designed)
{
    auto *box = Named(new QLineEdit(designed, page), name);
    // Room for a few digits at the program's font, not the row's whole width.
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 16);
    auto *label = new QLabel(caption, page);
    label->setBuddy(box);
    return box;
}

QLabel *CaptionOf(const QLineEdit *box)
{
    // Searches the direct children of the box's parent, so caption and box must share that parent.
    for (QLabel *label : box->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        if (label->buddy() == box)
            return label;
    return nullptr;
}

void AddLabelledBox(QGridLayout &grid, QLineEdit *box, int row, int col)
{
    grid.addWidget(CaptionOf(box), row, col);
    grid.addWidget(box, row, col + 1);
}

QHBoxLayout *AddPageRow(QBoxLayout *layout, std::initializer_list<QWidget *> widgets)
{
    auto *row = new QHBoxLayout;
    for (QWidget *widget : widgets)
        if (widget)
            row->addWidget(widget);
        else
            row->addStretch();
    layout->addLayout(row);
    return row;
}

std::int32_t BoxWholeNumber(const QLineEdit *box, std::int32_t fallback)
{
    bool ok = false;
    // toInt also fails on a number too large for an int, which then gives the fallback.
    const int value = box->text().trimmed().toInt(&ok);
    return ok ? value : fallback;
}

void RunFontDialog(QWidget *owner, const char *name, TPlatformFont &font, std::int32_t *schemeColor)
{
    const std::unique_ptr<QFontDialog> dialog(CreateFontDialog(owner, name));
    // The dialog edits a copy, so a cancel leaves both the font and the scheme colour as they
    // were.
    TPlatformFont picked = font;
    if (schemeColor)
        picked.setColor(*schemeColor);
    if (!ExecFontDialog(*dialog, picked))
        return;
    font = picked;
    if (schemeColor)
        *schemeColor = picked.color();
}

void PlaceOverCell(const TStringGridView &grid, QWidget &control, int col, int row)
{
    const QRect cell = grid.CellRect(col, row);
    // Adds up offsets into the coordinates of the grid's parent, which must be the control's
    // parent too. With the grid at (10, 20), its viewport at (1, 1) and the cell at (50, 30), the
    // control goes to (62, 52).
    const QPoint at = grid.geometry().topLeft() + grid.viewport()->geometry().topLeft() + cell.topLeft() + QPoint(1, 1);
    // The editor lies on the cell itself, so it takes the cell's pixels.
    control.setGeometry(at.x(), at.y(), cell.width(), cell.height() + 2);
    control.raise();
}
