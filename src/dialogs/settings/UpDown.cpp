/*
 * Reduces a spin box to its arrows, which count in another edit and fall back on the last position
 * when its text is no number.
 */
#include "dialogs/settings/UpDown.h"

#include <QLineEdit>

#include <algorithm>

TUpDown::TUpDown(QLineEdit *associate, int minimum, int maximum, QWidget *parent)
    : QAbstractSpinBox(parent)
    , m_associate(associate)
    , m_minimum(minimum)
    , m_maximum(std::max(minimum, maximum))
    , m_position(minimum)
{
    // Only the arrows show; the number is the associated edit's.
    lineEdit()->setReadOnly(true);
    lineEdit()->hide();
    setFocusPolicy(Qt::NoFocus);
}

void TUpDown::SetPosition(int position)
{
    m_position = std::clamp(position, m_minimum, m_maximum);
    m_associate->setText(QString::number(m_position));
}

void TUpDown::stepBy(int steps)
{
    bool ok = false;
    const int shown = m_associate->text().trimmed().toInt(&ok);
    // The wider type keeps from + steps from overflowing before the clamp.
    const long long from = ok ? shown : m_position;
    SetPosition(int(std::clamp<long long>(from + steps, m_minimum, m_maximum)));
}

QAbstractSpinBox::StepEnabled TUpDown::stepEnabled() const
{
    // Neither arrow is greyed at the ends, where a step is simply clamped.
    return StepUpEnabled | StepDownEnabled;
}
