#pragma once

#include <vector>

class TResListdt;

// What the resource views ask of a project document: the planned usage of every
// named library resource. The project document implements it.
class TResourceUsageSource
{
public:
    virtual ~TResourceUsageSource() = default;

    // Appends, in library order, one series per library resource with a non-blank
    // name: a segment of quantity 0 over the project's span, then the works' use of
    // the resource on the project calendar. The list is not emptied first.
    virtual void BuildResourceUsageLists(std::vector<TResListdt> &lists) const = 0;

protected:
    TResourceUsageSource() = default;
    TResourceUsageSource(const TResourceUsageSource &) = default;
    TResourceUsageSource &operator=(const TResourceUsageSource &) = default;
};
