#include "dialogs/settings/PertsetPageControls.h"

#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/LcColorBox.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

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
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), box));
    return box;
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
    const int value = box->text().trimmed().toInt(&ok);
    return ok ? value : fallback;
}
