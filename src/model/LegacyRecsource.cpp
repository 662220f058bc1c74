#include "model/LegacyRecsource.h"

#include "foundation/LcFile.h"
#include "model/RecSource.h"
#include "model/ResListdt.h"
#include "model/UsageCalendar.h"
#include "platform/CodePage.h"

#include <algorithm>
#include <limits>

namespace {

// A double held in a float field: beyond the float range it is cut to the range.
float toFloat(double value)
{
    constexpr double largest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(value, -largest, largest));
}

} // namespace

Trecsource::~Trecsource()
{
    // Unlink each following record before it dies, so no destructor recurses.
    std::unique_ptr<Trecsource> rest = std::move(m_next);
    while (rest)
        rest = std::move(rest->m_next);
}

Trecsource::Trecsource(const Trecsource &other)
{
    CopyFields(other);
    Trecsource *to = this;
    for (const Trecsource *from = other.m_next.get(); from; from = from->m_next.get()) {
        to->m_next = std::make_unique<Trecsource>();
        to = to->m_next.get();
        to->CopyFields(*from);
    }
}

Trecsource &Trecsource::operator=(const Trecsource &other)
{
    if (this != &other) {
        Trecsource copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void Trecsource::CopyFields(const Trecsource &other)
{
    start = other.start;
    end = other.end;
    dailyRate = other.dailyRate;
    total = other.total;
    mode = other.mode;
    number = other.number;
    name = other.name;
    unit = other.unit;
    unitPrice = other.unitPrice;
    category = other.category;
    reservedFlag = other.reservedFlag;
}

std::size_t Trecsource::ChainLength() const
{
    std::size_t count = 0;
    for (const Trecsource *record = this; record; record = record->m_next.get())
        ++count;
    return count;
}

void Trecsource::LoadChain(ByteReader &in)
{
    // A file links as many records as it likes: follow the links in a loop. Each
    // record takes at least its 4-byte version, so the chain ends with the data.
    Trecsource *record = this;
    while (record->LoadOne(in)) {
        record->m_next = std::make_unique<Trecsource>();
        record = record->m_next.get();
    }
}

bool Trecsource::LoadOne(ByteReader &in)
{
    const std::uint32_t version = in.readUInt32();
    if (version < 2)
        return false;
    number = ReadByteString(in);
    name = ReadByteString(in);
    unit = ReadByteString(in);
    category = ReadByteString(in);
    unitPrice = toFloat(in.readFiniteDouble(unitPrice));
    dailyRate = toFloat(in.readFiniteDouble(dailyRate));
    start = in.readFiniteDouble(start);
    end = in.readFiniteDouble(end);
    total = in.readFiniteDouble(total);
    mode = in.readInt32();
    reservedFlag = in.readInt32();
    if (reservedFlag == 2)
        reservedFlag = 0;
    // A link cut off by the end of the data leads nowhere.
    const bool hasNext = in.readInt32() != 0 && !in.pastEnd();
    if (!hasNext)
        m_next.reset();
    return hasNext;
}

namespace {

// Every float of these records is a time, duration or rate.
float readFloat(ByteReader &in)
{
    return in.readFiniteFloat(0.0f);
}

// The oldest records store texts that are decoded and encoded again, so a byte
// sequence that is no GBK text comes back as the converter repairs it.
QByteArray readRoundTrippedString(ByteReader &in)
{
    return codepage::fromUnicode(ReadCodePageString(in));
}

} // namespace

void Trecsource::LoadEmbedded(ByteReader &in, double fileVersion)
{
    number = readRoundTrippedString(in);
    name = readRoundTrippedString(in);
    unit = readRoundTrippedString(in);
    unitPrice = readFloat(in);
    dailyRate = readFloat(in);
    category = readRoundTrippedString(in);
    start = readFloat(in);
    end = readFloat(in);
    // Files up to 1.3 know only the daily rate.
    mode = 1;
    if (fileVersion > 1.3) {
        total = in.readFiniteDouble(total);
        mode = in.readInt32();
    }
}

double Trecsource::GetLength(int unit, const TUsageCalendar &calendar) const
{
    switch (unit) {
    case 2:
        return end - start;
    case 3:
        return (end - start) * double(calendar.GetHoursPerDay());
    default:
        return 0.0;
    }
}

double Trecsource::GetRate(int unit, const TUsageCalendar &calendar) const
{
    if (mode == 1)
        return dailyRate;
    if (mode == 0) {
        const double length = GetLength(unit, calendar);
        return length > 0.0 ? total / length : 0.0;
    }
    return 0.0;
}

double Trecsource::GetAmount(double days, const TUsageCalendar &calendar) const
{
    return GetRate(2, calendar) * days;
}

void Trecsource::ToUsageSegment(TRecSource_dt &segment, const TUsageCalendar &calendar) const
{
    TRecSource source;
    source.SetNumber(codepage::toUnicode(number));
    source.name = codepage::toUnicode(name);
    source.unit = codepage::toUnicode(unit);
    source.category = codepage::toUnicode(category);
    source.unitPrice = unitPrice;
    source.SetQuantity(GetAmount(end - start, calendar));
    segment.SetInterval(start, end);
    segment.SetRecSource(source);
}
