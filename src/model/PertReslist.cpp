/*
 * Keeps an ordered list of resources, each with its display flags and an availability limit. Most
 * operations go through find, which matches with SameName and returns the first hit. The add
 * methods and ReplaceByName refuse a name that another entry already has, so lookups by name stay
 * unambiguous. The order of entries counts: it is what MoveUp and MoveDown change, and it is saved
 * and compared.
 */
#include "model/PertReslist.h"

#include "foundation/LcFile.h"
#include "foundation/LcNumbers.h"
#include "foundation/LcTexts.h"

#include <algorithm>
#include <utility>

bool TPertRes::operator==(const TPertRes &other) const
{
    return resource == other.resource && reserved == other.reserved && cumulativeCurve == other.cumulativeCurve
        && imbalanceCoefficient == other.imbalanceCoefficient && SameDouble(maxAvailable, other.maxAvailable, 8);
}

void TPertRes::SaveToFile(ByteWriter &out) const
{
    out.writeInt32(2);
    TLcFile::WriteIntList(std::vector<int> {reserved}, out);
    resource.SaveToFile(out);
    TLcFile::WriteBoolList({cumulativeCurve, imbalanceCoefficient}, out);
    TLcFile::WriteDoubleList({maxAvailable}, out);
}

void TPertRes::LoadFromFile(ByteReader &in)
{
    // Versions below 1 carry neither flags nor limit, and version 1 lacks the limit; fields that
    // are not stored keep the values the entry had.
    const std::int32_t version = in.readInt32();
    std::vector<int> integers(1, 0);
    TLcFile::ReadIntList(integers, in);
    reserved = integers[0];
    resource.LoadFromFile(in);
    if (version >= 1) {
        std::vector<bool> flags(2, false);
        TLcFile::ReadBoolList(flags, in);
        cumulativeCurve = flags[0];
        imbalanceCoefficient = flags[1];
    }
    if (version >= 2) {
        // The preset of -1.0 is also what GetMaxAvailable returns for an unknown resource.
        std::vector<double> doubles(1, -1.0);
        TLcFile::ReadDoubleList(doubles, in);
        maxAvailable = doubles[0];
    }
}

bool TPertReslist::operator==(const TPertReslist &other) const
{
    return m_entries == other.m_entries && m_drawMode == other.m_drawMode;
}

void TPertReslist::Assign(const TPertReslist &other)
{
    if (&other == this)
        return;
    m_entries = other.m_entries;
    m_drawMode = other.m_drawMode;
}

// The pointer leads into the vector, so adding or removing entries can make it invalid. Use it
// before the list changes.
const TPertRes *TPertReslist::find(const TRecSource &key) const
{
    const auto it
        = std::find_if(m_entries.begin(), m_entries.end(), [&](const TPertRes &e) { return e.resource.SameName(key); });
    return it == m_entries.end() ? nullptr : &*it;
}

TPertRes *TPertReslist::find(const TRecSource &key)
{
    // Without as_const this overload would call itself without end. The list is not const here, so
    // the const can be cast away from the result.
    return const_cast<TPertRes *>(std::as_const(*this).find(key));
}

void TPertReslist::AddRecSource(const TRecSource &source)
{
    // An entry already present keeps its flags and limit.
    if (find(source))
        return;
    TPertRes entry;
    entry.SetRecSource(source);
    m_entries.push_back(std::move(entry));
}

void TPertReslist::AddRecSources(const std::vector<TRecSource> &sources)
{
    // Duplicates within the sources are dropped too, because each added entry is found when the
    // next one is checked.
    for (const TRecSource &source : sources)
        AddRecSource(source);
}

// Unlike AddRecSource, this sets the limit and tells the caller whether the entry was added.
bool TPertReslist::AddEntry(const TRecSource &source, double maxAvailable)
{
    if (find(source))
        return false;
    TPertRes entry;
    entry.SetRecSource(source);
    entry.maxAvailable = maxAvailable;
    m_entries.push_back(std::move(entry));
    return true;
}

// Hands out a copy, so changes to it reach the list only through ReplaceEntry. When nothing
// matches, the caller's entry is left untouched.
bool TPertReslist::FindByName(const TRecSource &key, TPertRes &entry) const
{
    const TPertRes *found = find(key);
    if (!found)
        return false;
    entry = *found;
    return true;
}

bool TPertReslist::FindByNumber(const QString &number, TPertRes &entry) const
{
    // Numbers are not kept unique by this list; the first entry with an equal number wins.
    const auto it = std::find_if(
        m_entries.begin(), m_entries.end(), [&](const TPertRes &e) { return e.resource.GetNumber() == number; });
    if (it == m_entries.end())
        return false;
    entry = *it;
    return true;
}

double TPertReslist::GetMaxAvailable(const TRecSource &key) const
{
    const TPertRes *found = find(key);
    return found ? found->maxAvailable : -1.0;
}

bool TPertReslist::IsCumulativeShown(const TRecSource &key) const
{
    const TPertRes *found = find(key);
    return found && found->cumulativeCurve;
}

bool TPertReslist::IsImbalanceShown(const TRecSource &key) const
{
    const TPertRes *found = find(key);
    return found && found->imbalanceCoefficient;
}

bool TPertReslist::ReplaceEntry(const TPertRes &entry)
{
    // The new entry's own resource is the key, so this can change flags and limit but not move the
    // entry to a different name; that takes ReplaceByName.
    TPertRes *found = find(entry.resource);
    if (!found)
        return false;
    *found = entry;
    return true;
}

bool TPertReslist::ReplaceByName(const TRecSource &oldSource, const TRecSource &newSource, double maxAvailable)
{
    // With entries A and B, changing A to B is refused. Changing A to A with a new limit must skip
    // the search, which would find the entry itself.
    if (!newSource.SameName(oldSource) && find(newSource))
        return false;
    TPertRes *found = find(oldSource);
    if (!found)
        return false;
    // Changing the entry in place keeps its position in the list.
    found->SetRecSource(newSource);
    found->maxAvailable = maxAvailable;
    return true;
}

bool TPertReslist::RemoveByName(const TRecSource &key)
{
    const auto it
        = std::find_if(m_entries.begin(), m_entries.end(), [&](const TPertRes &e) { return e.resource.SameName(key); });
    if (it == m_entries.end())
        return false;
    m_entries.erase(it);
    return true;
}

bool TPertReslist::MoveUp(int index)
{
    // The first entry has nothing above it to swap with, so index 0 is refused like an index out
    // of range.
    if (index <= 0 || index >= Count())
        return false;
    std::swap(m_entries[index - 1], m_entries[index]);
    return true;
}

bool TPertReslist::MoveDown(int index)
{
    // With three entries, 0 and 1 can move down; 2 is the last and is refused.
    if (index < 0 || index >= Count() - 1)
        return false;
    std::swap(m_entries[index], m_entries[index + 1]);
    return true;
}

// Appends to the caller's list without clearing it, and leaves out empty resources.
void TPertReslist::GetRecSources(std::vector<TRecSource> &sources) const
{
    for (const TPertRes &entry : m_entries) {
        if (!entry.resource.IsEmpty())
            sources.push_back(entry.resource);
    }
}

void TPertReslist::GetNames(QStringList &names) const
{
    for (const TPertRes &entry : m_entries) {
        // Names made up only of blanks are skipped, and the others are added in trimmed form.
        const QString name = TrimBlanks(entry.resource.name);
        if (!name.isEmpty())
            names.append(name);
    }
}

void TPertReslist::SaveToFile(ByteWriter &out) const
{
    out.writeInt32(0);
    out.writeInt32(m_drawMode);
    // The loader needs the count ahead of the entries, as nothing marks their end.
    out.writeInt32(Count());
    for (const TPertRes &entry : m_entries)
        entry.SaveToFile(out);
}

void TPertReslist::LoadFromFile(ByteReader &in)
{
    in.readInt32(); // every version has this layout
    m_drawMode = in.readInt32();
    const std::int32_t count = in.readInt32();
    // The old entries go first, so that loading replaces the list. The name check of the add
    // methods is not applied to loaded entries.
    m_entries.clear();
    ReadBoundedList(in, count, m_entries);
}
