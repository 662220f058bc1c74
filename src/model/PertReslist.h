#pragma once

#include "model/RecSource.h"
#include "platform/Bytes.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// One resource of the project's library: the definition, the most that is
// available (usage above it is a conflict) and what the resource chart shows of it.
class TPertRes
{
public:
    TPertRes() = default;

    // Maxima count as equal within 10^-8.
    bool operator==(const TPertRes &other) const;

    // Takes the whole definition; the limit, the flags and the reserved integer stay.
    void SetRecSource(const TRecSource &source) { resource.Assign(source); }

    void SaveToFile(ByteWriter &out) const;
    void LoadFromFile(ByteReader &in);

    TRecSource resource;
    std::int32_t reserved = 0;
    // Any negative value means no limit.
    double maxAvailable = -1.0;
    bool cumulativeCurve = false;
    bool imbalanceCoefficient = false;
};

// The project's resource library in display order, and the resource chart's way of
// drawing usage steps. Entries are found by name (exact, case-sensitive, untrimmed);
// the editing operations keep names unique and report a refusal by false.
class TPertReslist
{
public:
    TPertReslist() = default;

    bool operator==(const TPertReslist &other) const;
    // A full copy, the draw mode included, so that a copy equals its source.
    void Assign(const TPertReslist &other);

    int Count() const { return int(m_entries.size()); }
    const TPertRes &At(int index) const { return m_entries.at(index); }
    const std::vector<TPertRes> &Entries() const { return m_entries; }
    std::int32_t DrawMode() const { return m_drawMode; }
    void SetDrawMode(std::int32_t mode) { m_drawMode = mode; }

    // Appends a default entry for the definition unless its name is present.
    void AddRecSource(const TRecSource &source);
    void AddRecSources(const std::vector<TRecSource> &sources);
    bool AddEntry(const TRecSource &source, double maxAvailable);

    bool FindByName(const TRecSource &key, TPertRes &entry) const;
    bool FindByNumber(const QString &number, TPertRes &entry) const;
    // -1.0 (no limit) and false for a name no entry has.
    double GetMaxAvailable(const TRecSource &key) const;
    bool IsCumulativeShown(const TRecSource &key) const;
    bool IsImbalanceShown(const TRecSource &key) const;

    // The first entry of the same name becomes a copy of `entry`.
    bool ReplaceEntry(const TPertRes &entry);
    // The first entry named as `oldSource` takes `newSource` and the limit, keeping its
    // flags; refused when the new name is another entry's.
    bool ReplaceByName(const TRecSource &oldSource, const TRecSource &newSource, double maxAvailable);
    bool RemoveByName(const TRecSource &key);
    bool MoveUp(int index);
    bool MoveDown(int index);

    // Append the resources, or their trimmed names, of the entries with a non-blank name.
    void GetRecSources(std::vector<TRecSource> &sources) const;
    void GetNames(QStringList &names) const;

    void SaveToFile(ByteWriter &out) const;
    void LoadFromFile(ByteReader &in);

private:
    const TPertRes *find(const TRecSource &key) const;
    TPertRes *find(const TRecSource &key);

    std::vector<TPertRes> m_entries;
    std::int32_t m_drawMode = 0;
};
