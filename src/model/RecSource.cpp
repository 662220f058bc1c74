/*
 * Builds, compares and stores resource definitions. Equality is layered: the full comparison adds
 * id and number to the content comparison, while list lookup goes by name alone. Saving writes a
 * version, then the id, the texts and the numbers as three lists, and loading has to read them
 * back in that same order.
 */
#include "model/RecSource.h"

#include "foundation/LcFile.h"
#include "foundation/LcNumbers.h"
#include "foundation/LcTexts.h"

#include <algorithm>

TRecSource::TRecSource(const QString &name)
    : name(name)
{ }

TRecSource::TRecSource(const QString &number, const QString &name)
    : name(name)
    , m_number(number)
{ }

TRecSource::TRecSource(const QString &number, const QString &name, const QString &category)
    : name(name)
    , category(category)
    , m_number(number)
{ }

void TRecSource::Clear()
{
    id = 0;
    m_number = QStringLiteral("0");
    name.clear();
    unitPrice = 0.0;
    m_quantity = 0.0;
}

void TRecSource::SetId(std::int32_t value)
{
    id = value;
    m_number = QString::number(value);
}

bool TRecSource::IsEmpty() const
{
    return TrimBlanks(name).isEmpty();
}

bool TRecSource::IsTimeBased() const
{
    return category == u"工时" || category == u"设备" || category == u"机具" || category == u"人力";
}

bool TRecSource::SameContent(const TRecSource &other) const
{
    return name == other.name && unit == other.unit && category == other.category
        && SameDouble(unitPrice, other.unitPrice, 8) && SameDouble(m_quantity, other.m_quantity, 8);
}

bool TRecSource::operator==(const TRecSource &other) const
{
    return id == other.id && m_number == other.m_number && SameContent(other);
}

TWordbookField TRecSource::ToWordbookField() const
{
    // A blank name gives a row of four empty texts, so the category and unit are dropped too.
    if (IsEmpty())
        return {};
    return {name, category, unit, QString()};
}

void TRecSource::SaveToFile(ByteWriter &out) const
{
    // This version tells LoadFromFile how the texts are encoded; 0 would send it down the narrow
    // string path.
    out.writeInt32(1);
    TLcFile::WriteIntList(std::vector<int> {id}, out);
    TLcFile::WriteStringList({m_number, name, unit, category}, out);
    TLcFile::WriteDoubleList({unitPrice, m_quantity}, out);
}

void TRecSource::LoadFromFile(ByteReader &in)
{
    // Read as unsigned, so a negative value counts as a high version: -1 becomes 4294967295 and
    // takes the QString branch.
    const auto version = std::uint32_t(in.readInt32());
    std::vector<int> ids(1, 0);
    TLcFile::ReadIntList(ids, in);
    id = ids[0];

    std::vector<QString> texts(4);
    if (version >= 1) {
        TLcFile::ReadStringList(texts, in);
    } else {
        // The first records kept their texts as narrow strings of the ANSI code page.
        std::vector<QByteArray> narrow(4);
        TLcFile::ReadStdStringList(narrow, in);
        texts = ToUnicodeStringList(narrow);
    }
    // Unit comes before category here, as in SaveToFile; swapping them on one side only would mix
    // up two texts without an error.
    m_number = texts[0];
    name = texts[1];
    unit = texts[2];
    category = texts[3];

    std::vector<double> values(2, 0.0);
    TLcFile::ReadDoubleList(values, in);
    unitPrice = values[0];
    m_quantity = values[1];
}

bool ContainsResourceName(const std::vector<TRecSource> &list, const TRecSource &source)
{
    // Scans the list from the front, so an empty list gives false.
    return std::any_of(list.begin(), list.end(), [&](const TRecSource &entry) { return entry.SameName(source); });
}
