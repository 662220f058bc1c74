#pragma once

#include <QString>

#include <vector>

class QLineEdit;

// A number box and the values a drawing can live with, both ends included.
struct TNumberRange
{
    QLineEdit *box = nullptr;
    double low = 0.0;
    double high = 0.0;
    bool whole = false;

    // The box's text is a number (a whole one where asked) within the range.
    bool Holds() const;
    // What the planner is told when it does not.
    QString Message() const;
};

// The first range whose box does not hold; none when all do.
const TNumberRange *FirstBrokenRange(const std::vector<TNumberRange> &ranges);
// The pages that hold the box come to the front, and the box takes the focus with its
// text selected.
void FocusNumberBox(QLineEdit *box);
