/*
 * Builds a duration's controls inside one row widget, so that the caller can place them as a unit;
 * the returned pointers belong to their Qt parents.
 */
#include "dialogs/work/DurationEditControls.h"

#include "dialogs/settings/UpDown.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpressionValidator>

TDurationRow MakeDurationRow(
    QWidget *parent, const char *daysName, const char *upDownName, const QString &initial, QWidget *timePicker)
{
    TDurationRow made;
    made.row = new QWidget(parent);
    made.days = new QLineEdit(initial, made.row);
    made.days->setObjectName(QLatin1String(daysName));
    // The pattern also matches empty text, so the user can clear the edit before typing a new
    // number.
    made.days->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), made.days));
    // Seven digits fit the arrows' upper limit of 9999999.
    made.days->setMaxLength(7);
    made.upDown = new TUpDown(made.days, 0, 9999999, made.row);
    made.upDown->setObjectName(QLatin1String(upDownName));
    // The arrows alone, close beside their edit.
    made.upDown->setMaximumWidth(16);
    auto *dayWord = new QLabel(QStringLiteral("天"), made.row);
    // The caller's picker becomes the row's child and is destroyed with it.
    timePicker->setParent(made.row);
    auto *line = new QHBoxLayout(made.row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    line->addWidget(made.days);
    line->addWidget(made.upDown);
    line->addSpacing(4);
    line->addWidget(dayWord);
    line->addSpacing(6);
    line->addWidget(timePicker);
    // The picker made first still follows the arrows when tabbing.
    QWidget::setTabOrder(made.days, made.upDown);
    QWidget::setTabOrder(made.upDown, timePicker);
    return made;
}
