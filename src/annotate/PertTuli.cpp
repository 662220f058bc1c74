#include "annotate/PertTuli.h"

#include "foundation/LcDrawConvert.h"
#include "model/GanttSet.h"

namespace {

template <class Item> bool sameItems(const std::vector<Item> &a, const std::vector<Item> &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!a[i].IsEqual(b[i]))
            return false;
    return true;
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
    GanttItems = TGanttSet().GetTuliItems(0);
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
