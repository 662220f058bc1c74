#include "model/PertTime_out.h"

#include "foundation/LcFile.h"
#include "foundation/LcTime.h"
#include "platform/DateTime.h"

namespace {

// The smallest interval record a writer ever produced: a version and an empty list.
// A count of intervals that cannot fit in what is left is damage, not data.
constexpr qsizetype MinIntervalRecordSize = 8;

} // namespace

void Ttimeintval::GetBounds(double &start, double &end) const
{
    start = m_start;
    end = m_end;
}

bool Ttimeintval::IsEqual(const Ttimeintval &other) const
{
    return datetime::same(m_start, other.m_start) && datetime::same(m_end, other.m_end);
}

bool Ttimeintval::JoinIfTouching(const Ttimeintval &other)
{
    if (datetime::same(other.m_start, m_end)) {
        m_end = other.m_end;
        return true;
    }
    if (datetime::same(m_start, other.m_end)) {
        m_start = other.m_start;
        return true;
    }
    return false;
}

void Ttimeintval::AppendTo(TPertTime_out &list) const
{
    auto &intervals = list.m_intervals;
    if (!intervals.empty() && intervals.back().JoinIfTouching(*this))
        return;
    intervals.push_back(*this);
}

void Ttimeintval::SaveToFile(ByteWriter &out) const
{
    out.writeInt32(2);
    TLcFile::WriteDoubleList({m_start, m_end}, out);
}

void Ttimeintval::LoadFromFile(ByteReader &in)
{
    const std::int32_t version = in.readInt32();
    if (version >= 2) {
        std::vector<double> bounds(2, 0.0);
        TLcFile::ReadDoubleList(bounds, in);
        m_start = bounds[0];
        m_end = bounds[1];
        return;
    }
    // Older writers stored whole seconds since 1970; an end the list lacks reads as 0,
    // as the double list leaves it.
    std::vector<int> seconds;
    TLcFile::AppendIntList(seconds, in);
    m_start = seconds.size() > 0 ? UnixTimeToDateTime(seconds[0]) : 0.0;
    m_end = seconds.size() > 1 ? UnixTimeToDateTime(seconds[1]) : 0.0;
}

TPertTime_out::TPertTime_out()
{
    SetDefaults();
}

void TPertTime_out::SetDefaults()
{
    m_hideRestDays = 0;
}

void TPertTime_out::Assign(const TPertTime_out &other)
{
    m_intervals = other.m_intervals;
    m_hideRestDays = other.m_hideRestDays;
}

void TPertTime_out::SetIntervals(const TPertTime_out &other)
{
    m_intervals = other.m_intervals;
}

bool TPertTime_out::IsEqual(const TPertTime_out &other) const
{
    if (m_intervals.size() != other.m_intervals.size() || m_hideRestDays != other.m_hideRestDays)
        return false;
    for (size_t i = 0; i < m_intervals.size(); ++i) {
        if (!m_intervals[i].IsEqual(other.m_intervals[i]))
            return false;
    }
    return true;
}

std::vector<double> TPertTime_out::GetRestDays() const
{
    std::vector<double> days;
    for (const Ttimeintval &interval : m_intervals) {
        if (interval.Start() < interval.End())
            ListDaySteps(interval.Start(), interval.End(), days);
    }
    return days;
}

void TPertTime_out::SaveToFile(ByteWriter &out) const
{
    out.writeInt32(2);
    out.writeInt32(std::int32_t(m_intervals.size()));
    for (const Ttimeintval &interval : m_intervals)
        interval.SaveToFile(out);
    out.writeByte(m_hideRestDays);
}

void TPertTime_out::LoadFromFile(ByteReader &in)
{
    const bool versionReadable = in.remaining() >= 4;
    std::int32_t version = in.readInt32();
    if (!versionReadable)
        version = 1;
    // ReadCount gives 0 for a count that cannot be read, and for one that the data
    // left cannot hold it skips to the end with the reader's damage flag set.
    const qsizetype count = TLcFile::ReadCount(in, MinIntervalRecordSize);
    m_intervals.clear();
    ReadBoundedList(in, count, m_intervals);
    if (version > 1)
        m_hideRestDays = in.readByte() != 0 ? 1 : 0;
}
