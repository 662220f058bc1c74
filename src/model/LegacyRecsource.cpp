#include "model/LegacyRecsource.h"

#include "foundation/LcFile.h"
#include "model/RecSource.h"
#include "model/ResListdt.h"
#include "model/UsageCalendar.h"
#include "platform/CodePage.h"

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
    Start = other.Start;
    End = other.End;
    DailyRate = other.DailyRate;
    Total = other.Total;
    Mode = other.Mode;
    Number = other.Number;
    Name = other.Name;
    Unit = other.Unit;
    UnitPrice = other.UnitPrice;
    Category = other.Category;
    ReservedFlag = other.ReservedFlag;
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
    Number = ReadByteString(in);
    Name = ReadByteString(in);
    Unit = ReadByteString(in);
    Category = ReadByteString(in);
    UnitPrice = static_cast<float>(in.readDouble());
    DailyRate = static_cast<float>(in.readDouble());
    Start = in.readDouble();
    End = in.readDouble();
    Total = in.readDouble();
    Mode = in.readInt32();
    ReservedFlag = in.readInt32();
    if (ReservedFlag == 2)
        ReservedFlag = 0;
    // A link cut off by the end of the data leads nowhere.
    const bool hasNext = in.readInt32() != 0 && !in.pastEnd();
    if (!hasNext)
        m_next.reset();
    return hasNext;
}

namespace {

float readFloat(ByteReader &in)
{
    float value = 0.0f;
    in.read(&value, sizeof value);
    return value;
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
    Number = readRoundTrippedString(in);
    Name = readRoundTrippedString(in);
    Unit = readRoundTrippedString(in);
    UnitPrice = readFloat(in);
    DailyRate = readFloat(in);
    Category = readRoundTrippedString(in);
    Start = readFloat(in);
    End = readFloat(in);
    // Files up to 1.3 know only the daily rate.
    Mode = 1;
    if (fileVersion > 1.3) {
        Total = in.readDouble();
        Mode = in.readInt32();
    }
}

double Trecsource::GetLength(int unit, const TUsageCalendar &calendar) const
{
    switch (unit) {
    case 2:
        return End - Start;
    case 3:
        return (End - Start) * double(calendar.GetHoursPerDay());
    default:
        return 0.0;
    }
}

double Trecsource::GetRate(int unit, const TUsageCalendar &calendar) const
{
    if (Mode == 1)
        return DailyRate;
    if (Mode == 0) {
        const double length = GetLength(unit, calendar);
        return length > 0.0 ? Total / length : 0.0;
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
    source.SetNumber(codepage::toUnicode(Number));
    source.name = codepage::toUnicode(Name);
    source.unit = codepage::toUnicode(Unit);
    source.category = codepage::toUnicode(Category);
    source.unitPrice = UnitPrice;
    source.SetQuantity(GetAmount(End - Start, calendar));
    segment.SetInterval(Start, End);
    segment.SetRecSource(source);
}
