/*
 * Keeps the legend settings of a printed page and carries them to and from their binary record.
 * The current record is a version word, four sizes, seven flags, then the Gantt items and the
 * custom line styles as two lists that share the template helpers below. Loading branches on the
 * version, and the older layouts go through LoadFromOldFile. A new setting has to reach
 * SetDefaults, IsEqual, SaveToFile and LoadFromFile, while copying takes it along by itself.
 */
#include "annotate/PertTuli.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcFile.h"
#include "model/GanttSet.h"

namespace {

// Order counts: the same items in another order are unequal. The sizes are compared first, so that
// the index is valid in both lists.
template <class Item> bool sameItems(const std::vector<Item> &a, const std::vector<Item> &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!a[i].IsEqual(b[i]))
            return false;
    return true;
}

template <class Item> void saveItems(const std::vector<Item> &items, ByteWriter &out)
{
    out.writeInt32(0);
    out.writeInt32(std::int32_t(items.size()));
    for (const Item &item : items)
        item.SaveToFile(out);
}

// Replaces the list by the items of the file; a record cut short ends the list
// before the item it cut.
template <class Item> void loadItems(std::vector<Item> &items, qsizetype count, ByteReader &in)
{
    items.clear();
    for (qsizetype i = 0; i < count; ++i) {
        Item item;
        item.LoadFromFile(in);
        // The test comes after the item has been read, since only then is it known whether its
        // record was whole; the half-filled item is dropped and the earlier ones stay.
        if (in.pastEnd())
            return;
        items.push_back(std::move(item));
    }
}

template <class Item> void loadItemList(std::vector<Item> &items, ByteReader &in)
{
    in.readInt32(); // the list version is not looked at
    loadItems(items, TLcFile::ReadItemCount(in, Item::MinRecordSize), in);
}

} // namespace

TPertTuli::TPertTuli()
{
    SetDefaults();
}

void TPertTuli::SetDefaults()
{
    Width = 150.0;
    Height = 150.0;
    ColumnGap = 4.0;
    SampleLength = 10.0;
    ShowSuspended = false;
    ShowAuxiliary = false;
    ShowDummy = false;
    SetDefaultGanttItems();
    ShowCritical = true;
    ShowGeneral = true;
    ShowFloatLine = true;
    ShowTimeData = false;
}

void TPertTuli::SetDefaultGanttItems()
{
    GanttItems = GanttTuliItems(TGanttSet(), 0);
}

void TPertTuli::Assign(const TPertTuli &other)
{
    if (&other == this)
        return;
    CopyFrom(other);
}

void TPertTuli::CopyFrom(const TPertTuli &other)
{
    if (&other != this)
        *this = other; // every member is a value, the item lists included
}

void TPertTuli::CopyGanttItems(const TPertTuli &other)
{
    if (&other != this)
        GanttItems = other.GanttItems;
}

bool TPertTuli::IsEqual(const TPertTuli &other) const
{
    return Width == other.Width && Height == other.Height && ColumnGap == other.ColumnGap
        && SampleLength == other.SampleLength && ShowSuspended == other.ShowSuspended
        && ShowAuxiliary == other.ShowAuxiliary && ShowDummy == other.ShowDummy && ShowCritical == other.ShowCritical
        && ShowGeneral == other.ShowGeneral && ShowFloatLine == other.ShowFloatLine
        && ShowTimeData == other.ShowTimeData && sameItems(GanttItems, other.GanttItems)
        && sameItems(CusItems, other.CusItems);
}

double TPertTuli::GetHeightMm() const
{
    return ScreenPixelsToMm(Height);
}

void TPertTuli::SaveToFile(ByteWriter &out) const
{
    out.writeInt32(4);
    // The positions in these two lists are the file format: LoadFromFile takes the values back by
    // index, so flag 0 is ShowCritical and flag 3 is ShowSuspended.
    TLcFile::WriteDoubleList({Width, Height, ColumnGap, SampleLength}, out);
    TLcFile::WriteBoolList(
        {ShowCritical, ShowGeneral, ShowFloatLine, ShowSuspended, ShowAuxiliary, ShowDummy, ShowTimeData}, out);
    SaveGanttItems(out);
    SaveCusItems(out);
}

void TPertTuli::LoadFromFile(ByteReader &in)
{
    const std::uint32_t version = in.readUInt32();
    // The word is unsigned, so a stored -1 arrives as 4294967295 and is read as the current
    // layout.
    if (version >= 4) {
        std::vector<double> sizes(4, 0.0);
        TLcFile::ReadDoubleList(sizes, in);
        Width = sizes[0];
        Height = sizes[1];
        ColumnGap = sizes[2];
        SampleLength = sizes[3];
        std::vector<bool> flags(7, false);
        TLcFile::ReadBoolList(flags, in);
        ShowCritical = flags[0];
        ShowGeneral = flags[1];
        ShowFloatLine = flags[2];
        ShowSuspended = flags[3];
        ShowAuxiliary = flags[4];
        ShowDummy = flags[5];
        ShowTimeData = flags[6];
        LoadGanttItems(in);
        LoadCusItems(in);
        return;
    }
    // Versions 0 and 1 end here with nothing more read, and the legend keeps the values it had.
    if (version < 2)
        return;
    LoadFromOldFile(in);
    // Version 2 stops after the old record. Version 3 goes on with Gantt items whose count has no
    // list version before it, hence loadItems rather than LoadGanttItems.
    if (version == 3) {
        loadItems(GanttItems, TLcFile::ReadItemCount(in, TGanttTuli::MinRecordSize), in);
        ColumnGap = in.readFiniteDouble(ColumnGap);
        SampleLength = in.readFiniteDouble(SampleLength);
    }
}

// The sizes of the older records are refused when not finite, as the current one
// refuses them: a NaN taken here would make the record the next save writes unreadable.
void TPertTuli::LoadFromOldFile(ByteReader &in)
{
    in.skip(8);
    Width = in.readFiniteDouble(Width);
    Height = in.readFiniteDouble(Height);
    // The old record has no flags for the critical, general, float-line and time-data settings, so
    // those members keep their values.
    ShowSuspended = in.readBool();
    ShowAuxiliary = in.readBool();
    ShowDummy = in.readBool();
}

void TPertTuli::SaveGanttItems(ByteWriter &out) const
{
    saveItems(GanttItems, out);
}

void TPertTuli::LoadGanttItems(ByteReader &in)
{
    loadItemList(GanttItems, in);
}

void TPertTuli::SaveCusItems(ByteWriter &out) const
{
    saveItems(CusItems, out);
}

void TPertTuli::LoadCusItems(ByteReader &in)
{
    loadItemList(CusItems, in);
}
