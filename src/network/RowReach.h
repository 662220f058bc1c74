#pragma once

#include <limits>
#include <vector>

class Tedge;

// The stretches works take of one row, by their left ends, with for each prefix the
// two farthest right ends of different works: whether a work other than one asking
// starts before an x and reaches past another then costs one search.
class TRowReach
{
public:
    void Add(double left, double right, const Tedge *work) { m_stretches.push_back({left, right, work}); }
    // Sorts the stretches and sums up their reaches; after the last Add.
    void Index();
    // A work other than `skip` whose stretch starts left of `before` and ends right
    // of `after`; with `touchingBefore` a start at `before` counts too, with
    // `touchingAfter` an end at `after`.
    bool Reaches(double before, double after, const Tedge *skip, bool touchingBefore = false,
        bool touchingAfter = false) const;

private:
    struct TStretch
    {
        double left;
        double right;
        const Tedge *work;
    };
    // The farthest may be the one skipped, so the runner-up of another work is kept too.
    struct TReach
    {
        double farthest;
        const Tedge *farthestWork;
        double runnerUp;
    };

    std::vector<TStretch> m_stretches;
    std::vector<double> m_lefts;
    std::vector<TReach> m_reaches;
};
