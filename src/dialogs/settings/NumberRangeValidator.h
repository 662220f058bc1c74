#pragma once

#include <QValidator>

// Holds a number box to [low, high] while it is typed into: digits and, for a
// decimal, one point and up to `decimals` places; a number beyond `high` is not
// taken. A number below `low` may still grow into the range, so it is only
// intermediate; the check on OK tells of it. For ranges from zero up.
class TNumberRangeValidator : public QValidator
{
public:
    TNumberRangeValidator(double low, double high, bool whole, QObject *parent, int decimals = 2);

    State validate(QString &input, int &position) const override;

private:
    double m_low;
    double m_high;
    bool m_whole;
    int m_decimals;
};
