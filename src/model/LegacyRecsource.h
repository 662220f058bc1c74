#pragma once

#include "platform/Bytes.h"

#include <QByteArray>

#include <cstdint>
#include <memory>

class TRecSource_dt;
class TUsageCalendar;

// A resource record of the old project files, read only: narrow texts (GBK bytes as
// stored), single-precision rate and price, and a link to the following record of
// its chain. The reader converts each record into a usage segment and drops it.
//
// A record owns the rest of its chain. The chain's length comes from the file, so it
// is read and destroyed in loops, never by recursion; copies copy the whole chain.
class Trecsource
{
public:
    Trecsource() = default;
    ~Trecsource();
    Trecsource(const Trecsource &other);
    Trecsource &operator=(const Trecsource &other);
    Trecsource(Trecsource &&other) noexcept = default;
    Trecsource &operator=(Trecsource &&other) noexcept = default;

    // One record of the chain encoding and every record the file links to it.
    void LoadChain(ByteReader &in);
    // One record of the encoding inside the work records of the oldest files.
    void LoadEmbedded(ByteReader &in, double fileVersion);

    // Unit 2: days; unit 3: working hours; any other unit 0.0.
    double GetLength(int unit, const TUsageCalendar &calendar) const;
    // Mode 1: the daily rate whatever the unit; mode 0: the total over the length.
    double GetRate(int unit, const TUsageCalendar &calendar) const;
    double GetAmount(double days, const TUsageCalendar &calendar) const;
    // The record as a usage segment of its own interval: texts decoded, the amount
    // as quantity, id 0. Following records are converted by the caller.
    void ToUsageSegment(TRecSource_dt &segment, const TUsageCalendar &calendar) const;

    const Trecsource *Next() const { return m_next.get(); }
    Trecsource *Next() { return m_next.get(); }
    // Links the record that follows this one; the chain's old rest goes.
    void SetNext(std::unique_ptr<Trecsource> next) { m_next = std::move(next); }
    // Number of records from this one to the end of the chain.
    std::size_t ChainLength() const;

    double start = 0.0;
    double end = 0.0;
    float dailyRate = 0.0f;
    double total = 0.0;
    std::int32_t mode = 0; // 0: the amount is the total; 1: the amount is the daily rate
    QByteArray number;
    QByteArray name;
    QByteArray unit;
    float unitPrice = 0.0f;
    QByteArray category;
    std::int32_t reservedFlag = 0;

private:
    // Reads this record's fields; true when the file links a following record.
    bool LoadOne(ByteReader &in);
    void CopyFields(const Trecsource &other);

    std::unique_ptr<Trecsource> m_next;
};
