/*
 * Keeps a page's number ranges in two places: KeepRange adds each one to the list that Check
 * searches, and to a validator that guards typing.
 */
#include "dialogs/settings/PertsetPage.h"

#include "dialogs/settings/NumberRangeValidator.h"

#include <QLineEdit>

TPertsetPage::TPertsetPage(QWidget *parent)
    : QWidget(parent)
{ }

QLineEdit *TPertsetPage::Check(QString &message) const
{
    const TNumberRange *broken = FirstBrokenRange(m_ranges);
    // The caller's message stays untouched when no range is broken.
    if (!broken)
        return nullptr;
    message = broken->Message();
    return broken->box;
}

void TPertsetPage::KeepRange(QLineEdit *box, double low, double high, bool whole)
{
    m_ranges.push_back({box, low, high, whole});
    box->setValidator(new TNumberRangeValidator(low, high, whole, box));
}
