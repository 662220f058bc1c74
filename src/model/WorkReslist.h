#pragma once

#include "model/RecSource.h"
#include "platform/Bytes.h"

#include <cstdint>
#include <vector>

class TStringGrid;
class TUsageCalendar;

// One resource of a work: the resource with the amount entered for the work, and
// how that amount is meant.
class TWorkRes
{
public:
    enum StatisticMode : std::int32_t { Total = 0, PerDay = 1, PerHour = 2 };
    enum AmountKind : std::int32_t { AmountTotal = 0, AmountPerDay = 1, AmountPerHour = 2 };

    TWorkRes() = default;

    bool operator==(const TWorkRes &other) const;

    void Assign(const TRecSource &source, std::int32_t mode);
    // Takes the whole definition; the statistic mode stays.
    void SetRecSource(const TRecSource &source) { resource.Assign(source); }

    std::int32_t GetId() const { return resource.id; }
    const QString &GetUnit() const { return resource.unit; }

    // Amount over a work of `days` days with `hoursPerDay` working hours a day. A
    // time-based resource is a level, not a consumption: its quantity whatever the mode.
    double GetTotal(double days, double hoursPerDay, bool timeBased) const;
    // The amount in total, per day or per working hour (kinds 0, 1, 2); other kinds
    // give 0.0, and so does a rate over no time (a milestone has 0 days).
    double GetAmount(std::int32_t kind, double days, const TUsageCalendar &calendar, bool timeBased) const;

    // Appends the dictionary entry of the resource (four empty texts for a blank name).
    void AppendWordbookEntry(std::vector<TWordbookField> &entries) const;

    void SaveToFile(ByteWriter &out) const;
    void LoadFromFile(ByteReader &in);

    TRecSource resource;
    std::int32_t statisticMode = Total;
};

// The resource lines of one work, in the order they were added. Lookups go by the
// resource name (exact, case-sensitive, untrimmed) unless they say otherwise.
class TWorkReslist
{
public:
    TWorkReslist() = default;

    bool operator==(const TWorkReslist &other) const { return m_lines == other.m_lines; }

    void Assign(const TWorkReslist &other);
    void CopyFrom(const TWorkReslist &other) { Assign(other); }

    int Count() const { return int(m_lines.size()); }
    const TWorkRes &At(int index) const { return m_lines.at(index); }
    TWorkRes &At(int index) { return m_lines.at(index); }
    const std::vector<TWorkRes> &Lines() const { return m_lines; }

    void Add(const TWorkRes &line) { m_lines.push_back(line); }
    // The first line with the key's name, or id, is copied into `line`; false and
    // `line` unchanged when there is none.
    bool FindByName(TWorkRes &line, const TRecSource &key) const;
    bool FindById(TWorkRes &line, std::int32_t id) const;
    // The first line named as the key takes the new line's resource and mode. False
    // when no line has the key's name, or when the new name is another line's.
    bool ReplaceByName(const TRecSource &key, const TWorkRes &newLine);
    bool RemoveByName(const TRecSource &key);
    // Appends the resource of every line whose name the list does not hold yet.
    void CollectRecSources(std::vector<TRecSource> &sources) const;
    // Index of the first line with the same resource number, or -1.
    int IndexOfNumber(const TWorkRes &line) const;

    // Header, one row per line (at least one row under the header).
    void FillGrid(TStringGrid &grid) const;

    void SaveToFile(ByteWriter &out) const;
    void LoadFromFile(ByteReader &in);

private:
    std::vector<TWorkRes> m_lines;
};

// A copy of `a` into which the lines of `b` are merged by resource number: a number
// already present adds its quantity there, a new one is appended.
TWorkReslist MergeWorkResLists(const TWorkReslist &a, const TWorkReslist &b);
