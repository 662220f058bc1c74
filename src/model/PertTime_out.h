#pragma once

#include "platform/Bytes.h"

#include <cstdint>
#include <vector>

class TPertTime_out;

// One rest period of the project: the calendar time from start up to end in which
// no work is done.
class Ttimeintval
{
public:
    Ttimeintval() = default;
    Ttimeintval(double start, double end)
        : m_start(start)
        , m_end(end)
    { }

    void GetBounds(double &start, double &end) const;
    double Start() const { return m_start; }
    double End() const { return m_end; }

    // Both ends equal within one millisecond.
    bool IsEqual(const Ttimeintval &other) const;
    // Takes in `other` when it begins where this one ends or ends where this one begins.
    bool JoinIfTouching(const Ttimeintval &other);
    // Appends to the list, joined with the list's last interval when the two touch.
    void AppendTo(TPertTime_out &list) const;

    void SaveToFile(ByteWriter &out) const;
    void LoadFromFile(ByteReader &in);

    // Bytes of one interval record as SaveToFile writes it.
    static constexpr qsizetype RecordSize = 24;

private:
    double m_start = 0.0;
    double m_end = 0.0;
};

// The rest periods of a project, in ascending order, with the flag that tells the
// views to hide the rest days (no conversion reads it).
class TPertTime_out
{
public:
    TPertTime_out();

    void SetDefaults();
    void Assign(const TPertTime_out &other);
    // Takes the other list's intervals; the hide flag stays.
    void SetIntervals(const TPertTime_out &other);
    std::vector<Ttimeintval> GetIntervals() const { return m_intervals; }
    const std::vector<Ttimeintval> &Intervals() const { return m_intervals; }
    void Append(const Ttimeintval &interval) { m_intervals.push_back(interval); }
    bool IsEmpty() const { return m_intervals.empty(); }

    void SetHidden(bool hidden) { m_hideRestDays = hidden ? 1 : 0; }
    bool IsHidden() const { return m_hideRestDays != 0; }

    bool IsEqual(const TPertTime_out &other) const;
    // The last moment (23:59:59.999) of every calendar day a rest period touches, in
    // interval order; a day shared by two intervals appears twice.
    std::vector<double> GetRestDays() const;

    void SaveToFile(ByteWriter &out) const;
    void LoadFromFile(ByteReader &in);

private:
    friend class Ttimeintval; // AppendTo joins with the last interval in place

    std::vector<Ttimeintval> m_intervals;
    std::uint8_t m_hideRestDays = 0;
};
