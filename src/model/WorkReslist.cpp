/*
 * Computes, looks up, merges and stores the resource amounts of a work. A line pairs a resource
 * with a mode that says whether its quantity is a total or a rate, and other amounts are derived
 * by forming the total first. Lists are searched from the front, so among duplicates the first
 * line wins. Saving nests: the list writes its version and count, then each line writes its own
 * version, mode and resource.
 */
#include "model/WorkReslist.h"

#include "foundation/LcFile.h"
#include "foundation/LcGridHelpers.h"
#include "model/UsageCalendar.h"
#include "platform/FloatText.h"
#include "platform/StringGrid.h"

#include <algorithm>

// List equality rests on this and goes position by position, so the same lines in another order
// differ.
bool TWorkRes::operator==(const TWorkRes &other) const
{
    return resource == other.resource && statisticMode == other.statisticMode;
}

void TWorkRes::Assign(const TRecSource &source, std::int32_t mode)
{
    resource.Assign(source);
    statisticMode = mode;
}

double TWorkRes::GetTotal(double days, double hoursPerDay, bool timeBased) const
{
    const double q = resource.GetQuantity();
    if (timeBased)
        return q;
    // A quantity of 2 over 3 days of 8 hours gives 2 as Total, 2 * 3 = 6 as PerDay and 2 * 3 * 8 =
    // 48 as PerHour.
    switch (statisticMode) {
    case Total:
        return q;
    case PerDay:
        return q * days;
    case PerHour:
        return q * days * hoursPerDay;
    default:
        return 0.0;
    }
}

double TWorkRes::GetAmount(std::int32_t kind, double days, const TUsageCalendar &calendar, bool timeBased) const
{
    if (timeBased)
        return resource.GetQuantity();
    const double hours = calendar.GetHoursPerDay();
    // Going through the total converts between modes and kinds: 2 per hour over 3 days of 8 hours
    // totals 48, which is 16 per day. Time-based resources have already returned, hence the false.
    const double total = GetTotal(days, hours, false);
    switch (kind) {
    case AmountTotal:
        return total;
    case AmountPerDay:
        return days != 0.0 ? total / days : 0.0;
    case AmountPerHour:
        return days * hours != 0.0 ? total / (days * hours) : 0.0;
    default:
        return 0.0;
    }
}

void TWorkRes::AppendWordbookEntry(std::vector<TWordbookField> &entries) const
{
    entries.push_back(resource.ToWordbookField());
}

void TWorkRes::SaveToFile(ByteWriter &out) const
{
    out.writeInt32(0);
    // The first value is the mode; the second is written as 0 and ignored on loading. The order of
    // writes must match LoadFromFile.
    TLcFile::WriteIntList(std::vector<int> {statisticMode, 0}, out);
    resource.SaveToFile(out);
}

void TWorkRes::LoadFromFile(ByteReader &in)
{
    // Another version leaves the line as it was, with only the version number taken from the
    // stream.
    if (in.readInt32() != 0)
        return;
    std::vector<int> values(2, 0);
    TLcFile::ReadIntList(values, in);
    statisticMode = values[0];
    resource.LoadFromFile(in);
}

void TWorkReslist::Assign(const TWorkReslist &other)
{
    if (&other != this)
        m_lines = other.m_lines;
}

bool TWorkReslist::FindByName(TWorkRes &line, const TRecSource &key) const
{
    const auto it
        = std::find_if(m_lines.begin(), m_lines.end(), [&](const TWorkRes &l) { return l.resource.SameName(key); });
    if (it == m_lines.end())
        return false;
    line = *it;
    return true;
}

bool TWorkReslist::FindById(TWorkRes &line, std::int32_t id) const
{
    const auto it = std::find_if(m_lines.begin(), m_lines.end(), [&](const TWorkRes &l) { return l.GetId() == id; });
    if (it == m_lines.end())
        return false;
    line = *it;
    return true;
}

bool TWorkReslist::ReplaceByName(const TRecSource &key, const TWorkRes &newLine)
{
    TWorkRes holder;
    // The check is skipped when the name stays the same, since the line would then find itself.
    // Renaming A to B while a B line exists is refused before anything changes. The holder only
    // receives the copy that FindByName makes.
    if (!newLine.resource.SameName(key) && FindByName(holder, newLine.resource))
        return false;
    for (TWorkRes &line : m_lines) {
        if (line.resource.SameName(key)) {
            line.SetRecSource(newLine.resource);
            line.statisticMode = newLine.statisticMode;
            return true;
        }
    }
    return false;
}

bool TWorkReslist::RemoveByName(const TRecSource &key)
{
    const auto it
        = std::find_if(m_lines.begin(), m_lines.end(), [&](const TWorkRes &l) { return l.resource.SameName(key); });
    if (it == m_lines.end())
        return false;
    // Only the first match goes; a later line of the same name stays.
    m_lines.erase(it);
    return true;
}

void TWorkReslist::CollectRecSources(std::vector<TRecSource> &sources) const
{
    for (const TWorkRes &line : m_lines) {
        // The check runs against the growing list, so a name repeated within these lines is also
        // added once.
        if (!ContainsResourceName(sources, line.resource))
            sources.push_back(line.resource);
    }
}

int TWorkReslist::IndexOfNumber(const TWorkRes &line) const
{
    for (int i = 0; i < Count(); ++i) {
        if (m_lines[i].resource.GetNumber() == line.resource.GetNumber())
            return i;
    }
    return -1;
}

void TWorkReslist::FillGrid(TStringGrid &grid) const
{
    SetGridHeader(grid,
        {
            {QString(), 40},
            {QStringLiteral("类别"), 100},
            {QStringLiteral("资源名称及规格"), 260},
            {QStringLiteral("单位"), 60},
            {QStringLiteral("数量"), 60},
            {QStringLiteral("统计方式"), 100},
            {QStringLiteral("SeqId"), 0},
        });
    grid.SetFixedRows(1);
    grid.SetFixedCols(0);
    // Three lines give 4 rows; an empty list gives max(1, 2) = 2.
    grid.SetRowCount(std::max(Count() + 1, 2));
    for (int i = 0; i < Count(); ++i) {
        const TWorkRes &line = m_lines[i];
        const int row = i + 1;
        const QString rowText = QString::number(row);
        QString mode;
        switch (line.statisticMode) {
        case TWorkRes::PerDay:
            mode = QStringLiteral("每天用量");
            break;
        case TWorkRes::PerHour:
            mode = QStringLiteral("每小时用量");
            break;
        default:
            mode = QStringLiteral("总量");
            break;
        }
        grid.SetCell(0, row, rowText);
        grid.SetCell(1, row, line.resource.category);
        grid.SetCell(2, row, line.resource.name);
        grid.SetCell(3, row, line.resource.unit);
        grid.SetCell(4, row, FloatToStr(line.resource.GetQuantity()));
        grid.SetCell(5, row, mode);
        // The zero-width last column repeats the row number, which is the line's index plus 1.
        grid.SetCell(grid.ColCount() - 1, row, rowText);
    }
}

void TWorkReslist::SaveToFile(ByteWriter &out) const
{
    out.writeInt32(0);
    out.writeInt32(Count());
    for (const TWorkRes &line : m_lines)
        line.SaveToFile(out);
}

void TWorkReslist::LoadFromFile(ByteReader &in)
{
    if (in.readInt32() != 0)
        return;
    const std::int32_t count = in.readInt32();
    // The old lines are dropped only after the version is accepted, so an unknown version keeps
    // them.
    m_lines.clear();
    ReadBoundedList(in, count, m_lines);
}

TWorkReslist MergeWorkResLists(const TWorkReslist &a, const TWorkReslist &b)
{
    TWorkReslist result;
    result.Assign(a);
    for (const TWorkRes &line : b.Lines()) {
        // The search covers lines already appended, so two lines of b sharing a new number also
        // end up as one.
        const int index = result.IndexOfNumber(line);
        if (index < 0) {
            result.Add(line);
        } else {
            TRecSource &target = result.At(index).resource;
            // Only the quantity changes: 2 here and 3 in b give 5, while the definition and mode
            // already there stay.
            target.SetQuantity(target.GetQuantity() + line.resource.GetQuantity());
        }
    }
    return result;
}
