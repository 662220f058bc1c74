#pragma once

#include "platform/Bytes.h"

#include <QString>

#include <cstdint>
#include <vector>

// One entry of a dictionary of materials: the texts a dictionary row holds.
struct TWordbookField
{
    QString name;
    QString category;
    QString unit;
    QString userEntry;

    bool operator==(const TWordbookField &) const = default;
};

// One resource definition: labour, machine or material, with its number, name,
// category, unit, unit price and a quantity whose meaning its owner decides.
// Resources of the time-based categories are rates held over time; all others
// are materials counted by quantity.
class TRecSource
{
public:
    TRecSource() = default;
    explicit TRecSource(const QString &name);
    TRecSource(const QString &number, const QString &name);
    TRecSource(const QString &number, const QString &name, const QString &category);

    // Back to the defaults, except that the category and the unit stay.
    void Clear();
    void Assign(const TRecSource &other) { *this = other; }
    // Sets the id and the number to its decimal text.
    void SetId(std::int32_t value);

    const QString &GetNumber() const { return m_number; }
    void SetNumber(const QString &number) { m_number = number; }
    double GetQuantity() const { return m_quantity; }
    void SetQuantity(double quantity) { m_quantity = quantity; }

    // The name is blank once white space and control characters are trimmed.
    bool IsEmpty() const;
    // Category "工时", "设备", "机具" or "人力", compared exactly.
    bool IsTimeBased() const;
    bool SameName(const TRecSource &other) const { return name == other.name; }
    // Name, unit, category, unit price and quantity alike; id and number take no part.
    bool SameContent(const TRecSource &other) const;
    bool operator==(const TRecSource &other) const;

    TWordbookField ToWordbookField() const;

    void SaveToFile(ByteWriter &out) const;
    void LoadFromFile(ByteReader &in);

    std::int32_t id = 0;
    QString name;
    QString category;
    QString unit;
    double unitPrice = 0.0;

private:
    QString m_number = QStringLiteral("0");
    double m_quantity = 0.0;
};

// Whether a definition of the list has the same name, exactly and untrimmed.
bool ContainsResourceName(const std::vector<TRecSource> &list, const TRecSource &source);
