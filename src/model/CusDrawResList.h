#pragma once

#include "model/ResListdt.h"
#include "platform/Bytes.h"

#include <QString>

#include <vector>

class TRecSource;
class TRecSource_dt;
class TUsageCalendar;

// One resource of the custom usage charts: the usage the user entered for it and
// how the resource chart shows it.
class TCusDrawRes
{
public:
    TCusDrawRes() = default;

    void ResetFlags();
    // The flags go back to their defaults: a new series is a new chart.
    void SetSeries(const TResListdt &series);
    TResListdt &GetSeries() { return m_series; }
    const TResListdt &GetSeries() const { return m_series; }
    TResListdt GetResListdt() const { return m_series; }
    // The resource number of the series ("0" while it is empty).
    QString GetNumber() const;

    bool operator==(const TCusDrawRes &other) const;

    void SaveToFile(ByteWriter &out) const;
    void LoadFromFile(ByteReader &in);

    bool cumulativeCurve = false; // "累加曲线"
    bool imbalanceCoefficient = false; // "不均衡系数"
    bool draw = true; // "显示"

private:
    TResListdt m_series;
};

// The custom usage charts of a project, in insertion order; entries are found by
// the resource number of their series, exactly and untrimmed, the first one winning.
class TCusDrawResList
{
public:
    bool operator==(const TCusDrawResList &other) const { return m_entries == other.m_entries; }

    // One entry with the default flags per series, replacing every entry.
    void Assign(const std::vector<TResListdt> &seriesList);
    // Appends a copy of every entry's series.
    void GetSeriesList(std::vector<TResListdt> &seriesList) const;
    int CountDrawn() const;
    TCusDrawRes *FindByNumber(const QString &number);
    const TCusDrawRes *FindByNumber(const QString &number) const;
    // The entry of the definition's number takes its texts, id and unit price.
    void UpdateRecSource(const TRecSource &source);
    // Into the entry of the segment's number, or a new entry when none has it.
    void InsertSegment(const TRecSource_dt &segment, const TUsageCalendar &calendar);
    void RemoveByNumber(const QString &number);

    int Count() const { return int(m_entries.size()); }
    TCusDrawRes &operator[](int index) { return m_entries[std::size_t(index)]; }
    const TCusDrawRes &operator[](int index) const { return m_entries[std::size_t(index)]; }

    void SaveToFile(ByteWriter &out) const;
    // Appends the entries of the record to those the list holds.
    void LoadFromFile(ByteReader &in);

private:
    std::vector<TCusDrawRes> m_entries;
};
