/*
 * Keeps usage series together with their display flags, and edits, searches and stores them. Edits
 * arrive by resource number: a blank number is reported and refused, otherwise FindByNumber picks
 * the entry and its series does the work. The number is not stored beside the series but asked of
 * it at each lookup, so a change to a series can change which entry is found. Records carry no
 * field names, so saving and loading must keep the same order.
 */
#include "model/CusDrawResList.h"

#include "foundation/LcTexts.h"
#include "model/RecSource.h"
#include "platform/Notify.h"

#include <algorithm>

namespace {

// Raise this when a field is appended to the entry record, so that LoadFromFile can tell which
// records hold it, as it does for the draw flag.
constexpr std::int32_t entryVersion = 1;
constexpr std::int32_t listVersion = 0;

void showMessage(const QString &text)
{
    notify::showMessage(text);
}

} // namespace

void TCusDrawRes::ResetFlags()
{
    cumulativeCurve = false;
    imbalanceCoefficient = false;
    draw = true;
}

void TCusDrawRes::SetSeries(const TResListdt &series)
{
    ResetFlags();
    m_series.Assign(series);
}

QString TCusDrawRes::GetNumber() const
{
    return m_series.GetNumber();
}

bool TCusDrawRes::operator==(const TCusDrawRes &other) const
{
    return m_series == other.m_series && cumulativeCurve == other.cumulativeCurve
        && imbalanceCoefficient == other.imbalanceCoefficient && draw == other.draw;
}

void TCusDrawRes::SaveToFile(ByteWriter &out) const
{
    out.writeInt32(entryVersion);
    m_series.SaveToFile(out);
    out.writeBool(cumulativeCurve);
    out.writeBool(imbalanceCoefficient);
    out.writeBool(draw);
}

// A record without the draw flag leaves the member as it stands, so load into a fresh entry, where
// it is true.
void TCusDrawRes::LoadFromFile(ByteReader &in)
{
    const std::int32_t version = in.readInt32();
    m_series.LoadFromFile(in);
    cumulativeCurve = in.readBool();
    imbalanceCoefficient = in.readBool();
    // Records of version 0 have no draw flag: they were all drawn.
    if (version >= 1)
        draw = in.readBool();
}

void TCusDrawResList::Assign(const std::vector<TResListdt> &seriesList)
{
    m_entries.clear();
    m_entries.reserve(seriesList.size());
    for (const TResListdt &series : seriesList) {
        TCusDrawRes entry;
        entry.SetSeries(series);
        m_entries.push_back(std::move(entry));
    }
}

void TCusDrawResList::GetSeriesList(std::vector<TResListdt> &seriesList) const
{
    for (const TCusDrawRes &entry : m_entries)
        seriesList.push_back(entry.GetResListdt());
}

int TCusDrawResList::CountDrawn() const
{
    return int(std::count_if(m_entries.begin(), m_entries.end(), [](const TCusDrawRes &e) { return e.draw; }));
}

// The pointer leads into the vector: adding or removing entries can invalidate it, so use it
// before the list changes.
TCusDrawRes *TCusDrawResList::FindByNumber(const QString &number)
{
    auto found = std::find_if(
        m_entries.begin(), m_entries.end(), [&number](const TCusDrawRes &e) { return e.GetNumber() == number; });
    return found == m_entries.end() ? nullptr : &*found;
}

const TCusDrawRes *TCusDrawResList::FindByNumber(const QString &number) const
{
    return const_cast<TCusDrawResList *>(this)->FindByNumber(number);
}

void TCusDrawResList::UpdateRecSource(const TRecSource &source)
{
    if (IsBlank(source.GetNumber())) {
        showMessage(QStringLiteral("资源编号不能为空！"));
        return;
    }
    // A number that no entry has is passed over without a message; unlike InsertSegment, this
    // creates no entry.
    if (TCusDrawRes *entry = FindByNumber(source.GetNumber()))
        entry->GetSeries().UpdateRecSource(source);
}

void TCusDrawResList::InsertSegment(const TRecSource_dt &segment, const TUsageCalendar &calendar)
{
    const QString number = segment.GetNumber();
    if (IsBlank(number)) {
        showMessage(QStringLiteral("插入的资源编号不能为空！"));
        return;
    }
    if (TCusDrawRes *entry = FindByNumber(number)) {
        entry->GetSeries().InsertSegment(segment, calendar);
        return;
    }
    // The series is built apart and handed over through SetSeries, so the new chart starts with
    // the default flags: drawn, with neither curve nor coefficient.
    TResListdt series;
    series.InsertSegment(segment, calendar);
    TCusDrawRes entry;
    entry.SetSeries(series);
    m_entries.push_back(std::move(entry));
}

// Removes the first match only: if two entries share a number, the second stays and is the one
// found from then on.
void TCusDrawResList::RemoveByNumber(const QString &number)
{
    auto found = std::find_if(
        m_entries.begin(), m_entries.end(), [&number](const TCusDrawRes &e) { return e.GetNumber() == number; });
    if (found != m_entries.end())
        m_entries.erase(found);
}

void TCusDrawResList::SaveToFile(ByteWriter &out) const
{
    out.writeInt32(listVersion);
    out.writeInt32(std::int32_t(m_entries.size()));
    for (const TCusDrawRes &entry : m_entries)
        entry.SaveToFile(out);
}

void TCusDrawResList::LoadFromFile(ByteReader &in)
{
    in.readInt32(); // every version reads alike
    const std::int32_t count = in.readInt32();
    // The count comes from the file and an entry reads even from no bytes at all:
    // stop with the data, so a damaged count never fills memory with empty entries.
    for (std::int32_t i = 0; i < count && !in.pastEnd(); ++i) {
        TCusDrawRes entry;
        entry.LoadFromFile(in);
        // An entry during which the data ran out is dropped instead of being kept half read; the
        // entries before it stay.
        if (in.pastEnd())
            break;
        m_entries.push_back(std::move(entry));
    }
}
