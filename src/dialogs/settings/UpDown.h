#pragma once

#include <QAbstractSpinBox>

class QLineEdit;

// A pair of arrow buttons tied to an edit: a step moves the position within the
// range and writes it into the edit. The edit may hold any text meanwhile; a step
// starts from the edit's number when it holds one.
class TUpDown : public QAbstractSpinBox
{
public:
    TUpDown(QLineEdit *associate, int minimum, int maximum, QWidget *parent);

    int Position() const { return m_position; }
    // Held to the range; the edit shows it.
    void SetPosition(int position);
    int Minimum() const { return m_minimum; }
    int Maximum() const { return m_maximum; }

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;

private:
    QLineEdit *m_associate;
    int m_minimum;
    int m_maximum;
    int m_position;
};
