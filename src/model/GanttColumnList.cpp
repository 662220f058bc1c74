/*
 * Searches, filters, edits and stores an ordered list of table columns that the caller owns and
 * passes in, so nothing is remembered between calls. Operations on a single column locate it
 * through the two findFirst overloads, which compare kind and index and stop at the first match; a
 * miss becomes false, 0.0, -1 or no change. The subset functions share selectColumns and return
 * copies, so editing a subset does not reach the list it came from. SaveColumnList and
 * LoadColumnList mirror each other and leave the layout of each column to the column itself.
 */
#include "model/GanttColumnList.h"

#include "foundation/LcFile.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <set>

namespace {

using ColumnList = std::vector<TGanttShowData>;

template <typename Pred> ColumnList selectColumns(const ColumnList &list, Pred pred)
{
    ColumnList result;
    std::copy_if(list.begin(), list.end(), std::back_inserter(result), pred);
    return result;
}

ColumnList::const_iterator findFirst(const ColumnList &list, int kind, int index)
{
    return std::find_if(
        list.begin(), list.end(), [&](const TGanttShowData &column) { return column.IsColumn(kind, index); });
}

// Kind comes before index here, while several public functions take index first. Both are plain
// ints, so a swapped pair still compiles. The iterator is good only until the list grows or
// shrinks.
ColumnList::iterator findFirst(ColumnList &list, int kind, int index)
{
    return std::find_if(
        list.begin(), list.end(), [&](const TGanttShowData &column) { return column.IsColumn(kind, index); });
}

bool isImportableKind(int kind)
{
    switch (kind) {
    case 3: // work name
    case 4: // quantity of work
    case 5: // duration
    case 6: // start
    case 7: // finish
    case 14: // completion rate
    case 24: // productivity
    case 29: // delivery date
    case 31: // unit of the quantity of work
    case -1: // custom information
        return true;
    default:
        return false;
    }
}

} // namespace

ColumnList GetVisibleColumns(const ColumnList &list)
{
    return selectColumns(list, [](const TGanttShowData &column) { return column.shown; });
}

// The resource kinds, -2 to -5, fall into neither this subset nor the custom information one.
ColumnList GetStandardColumns(const ColumnList &list)
{
    return selectColumns(list, [](const TGanttShowData &column) { return column.kind >= 0; });
}

ColumnList GetCustomInfoColumns(const ColumnList &list)
{
    return selectColumns(list, [](const TGanttShowData &column) { return column.kind == -1; });
}

ColumnList GetImportableColumns(const ColumnList &list)
{
    // The kind test alone would let the pair (-1, -1) through, which GetColumnKindTitle treats as
    // a column without a title. So kind -1 with index 2 is kept, kind -1 with index -1 is dropped,
    // and kind 8 is dropped by the switch.
    return selectColumns(
        list, [](const TGanttShowData &column) { return isImportableKind(column.kind) && !column.IsColumn(-1, -1); });
}

bool FindColumn(int index, int kind, TGanttShowData &column, const ColumnList &list)
{
    const auto found = findFirst(list, kind, index);
    if (found == list.end())
        return false;
    column = *found;
    return true;
}

bool FindColumnByIdentity(const ColumnList &list, const TGanttColIden &identity, TGanttShowData &column)
{
    return FindColumn(identity.index, identity.kind, column, list);
}

// 0.0 also stands for a column that is not in the list; where that differs from a zero width, ask
// IndexOfColumn first.
double GetColumnWidth(const ColumnList &list, const TGanttColIden &identity)
{
    const auto found = findFirst(list, identity.kind, identity.index);
    return found == list.end() ? 0.0 : found->width;
}

int IndexOfColumn(const ColumnList &list, const TGanttColIden &identity)
{
    const auto found = findFirst(list, identity.kind, identity.index);
    return found == list.end() ? -1 : int(found - list.begin());
}

int IndexOfSameColumn(const TGanttShowData &column, const ColumnList &list)
{
    return IndexOfColumn(list, TGanttColIden(column));
}

int GetMaxCustomInfoIndex(const ColumnList &list)
{
    // Starting at 0 keeps negative indexes from winning, so the first custom column added to a
    // list gets number 1.
    int highest = 0;
    for (const TGanttShowData &column : list) {
        if (column.kind == -1)
            highest = std::max(highest, column.index);
    }
    return highest;
}

bool HasDuplicateColumnText(const ColumnList &list, const TGanttShowData &column)
{
    const QString text = column.GetText();
    return std::any_of(list.begin(), list.end(),
        [&](const TGanttShowData &other) { return !other.IsSameColumn(column) && other.GetText() == text; });
}

bool ColumnListsEqual(const ColumnList &a, const ColumnList &b)
{
    // The form with both end iterators also compares the lengths, so a list is not equal to its
    // own beginning. Order counts as well.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
        [](const TGanttShowData &x, const TGanttShowData &y) { return x.IsEqual(y); });
}

void SetColumnVisible(int index, int kind, bool shown, ColumnList &list)
{
    const auto found = findFirst(list, kind, index);
    if (found != list.end())
        found->shown = shown;
}

void SetColumnTextLines(ColumnList &list, int index, int kind, const std::vector<QString> &lines)
{
    // SetHeader sets all four header values, so the present width, alignment and visibility are
    // handed back to it unchanged.
    const auto found = findFirst(list, kind, index);
    if (found != list.end())
        found->SetHeader(lines, found->width, found->alignment, found->shown);
}

void ReplaceColumn(const TGanttShowData &column, ColumnList &list)
{
    const auto found = findFirst(list, column.kind, column.index);
    if (found != list.end())
        *found = column;
}

void SetColumnAt(ColumnList &list, int position, const TGanttShowData &column)
{
    // An outside position leaves no gap: with three columns, position 7 puts the new one at
    // position 3.
    if (position >= 0 && size_t(position) < list.size())
        list[size_t(position)] = column;
    else
        list.push_back(column);
}

void AddColumnIfMissing(const TGanttShowData &column, ColumnList &list)
{
    if (findFirst(list, column.kind, column.index) == list.end())
        list.push_back(column);
}

int AddCustomInfoColumn(ColumnList &list)
{
    int number = GetMaxCustomInfoIndex(list);
    // Gaps are not refilled on this path: 1, 2 and 4 in use gives 5. The test keeps the increment
    // from overflowing a signed int.
    if (number < INT_MAX) {
        ++number;
    } else {
        // A damaged file may carry the highest number there is: take the lowest free one instead.
        std::set<int> used;
        for (const TGanttShowData &column : list) {
            if (column.kind == -1)
                used.insert(column.index);
        }
        number = 1;
        // Ends after at most one step more than there are used numbers: with 1, 2 and INT_MAX
        // taken it stops at 3.
        while (used.count(number) != 0)
            ++number;
    }
    TGanttShowData column(number, -1);
    // The title is the same for each new column, so numbers and not titles tell two fresh ones
    // apart.
    column.SetHeader({QStringLiteral("新自定义信息")}, 10.0, 1, false);
    list.push_back(column);
    return number;
}

void RemoveColumn(int index, int kind, ColumnList &list)
{
    const auto found = findFirst(list, kind, index);
    if (found != list.end())
        list.erase(found);
}

bool RemoveCustomInfoColumn(ColumnList &list, int index)
{
    const auto found = findFirst(list, -1, index);
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}

void AssignColumnList(ColumnList &destination, const ColumnList &source)
{
    if (&destination != &source)
        destination = source;
}

int AddColumnTexts(QStringList &texts, const ColumnList &list)
{
    for (const TGanttShowData &column : list)
        texts.append(column.GetText());
    // Counts the titles added by this call; texts may have held entries before.
    return int(list.size());
}

void SaveColumnList(const ColumnList &list, ByteWriter &out)
{
    out.writeInt32(std::int32_t(list.size()));
    for (const TGanttShowData &column : list)
        column.SaveToFile(out);
}

void LoadColumnList(ColumnList &list, ByteReader &in)
{
    list.clear();
    // Kept signed so that the check at the end can test for a positive count before casting. A
    // count of -1 cast to size_t would look like a huge list.
    const std::int32_t count = in.readInt32();
    // The column record's format reads a partly present column as far as it goes.
    ReadBoundedList(
        in, count,
        [](ByteReader &in) {
            // A version 0 column record has no index and loading leaves that member alone, so the
            // 0 given here becomes the column's index.
            TGanttShowData column(0, 0);
            column.LoadFromFile(in);
            return column;
        },
        [&list](TGanttShowData column) { list.push_back(std::move(column)); }, TCutElement::Keep);
    // A list cut short is a damaged file: the reader ends there, as the other lists end it.
    if (count > 0 && list.size() < size_t(count))
        in.skip(in.remaining() + 1);
}
