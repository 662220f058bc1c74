/*
 * Keeps the network chart's drawing and print settings as one versioned binary record and gives
 * the drawing code its colours, sizes and scales. General values, screen colours and print colours
 * are three blocks of one type, written and read by a single slot visitor, so both directions
 * share one layout. The resets fill the blocks with defaults, and the getters choose between them
 * by output kind. Loading branches on the record's version, and records without a resource chart
 * part of their own hand its size over from the general block, which must therefore be read first.
 */
#include "model/PertgraSet.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcFile.h"
#include "foundation/LcNumbers.h"
#include "foundation/PertDrawMode.h"
#include "model/GanttSet.h"

#include <vector>

namespace {

// Visits the 38 slots of a block in their stored order.
template <class Style, class Visit> void ForEachSlot(Style &s, Visit visit)
{
    // This order is the stored layout. SlotWriter and SlotReader both walk it, so moving, adding
    // or dropping a slot shifts each later value in existing records. Style is deduced as const
    // when saving and as non-const when loading.
    visit(s.RowHeight);
    visit(s.Reserved1);
    visit(s.Reserved2);
    visit(s.Reserved3);
    visit(s.Reserved4);
    visit(s.StartRow);
    visit(s.NodeSpacing);
    visit(s.NodeRadiusX);
    visit(s.NodeRadiusY);
    visit(s.CriticalColor);
    visit(s.OrdinaryColor);
    visit(s.FloatLineColor);
    visit(s.SpareColor1);
    visit(s.SpareColor2);
    visit(s.MilestoneColor);
    visit(s.NodeNumberColor);
    visit(s.BackColor);
    visit(s.RightExtension);
    visit(s.CriticalLineWidth);
    visit(s.OrdinaryLineWidth);
    visit(s.FloatLineWidth);
    visit(s.DummyLineWidth);
    visit(s.ResourceLineWidth);
    visit(s.MilestoneLineWidth);
    visit(s.ShowWorkTimes);
    // These slots keep positions 26 to 28 although the chart has its own settings now. Without
    // them everything from SpareValue1 on would be read 12 bytes too early.
    visit(s.OldResChartHeight);
    visit(s.OldResChartGap);
    visit(s.OldResScaleCount);
    visit(s.SpareValue1);
    visit(s.SpareValue2);
    visit(s.PrintScaleX);
    visit(s.PrintScaleY);
    visit(s.EqualPrintScales);
    visit(s.NodeGap);
    visit(s.DateFlagSize);
    visit(s.SpareValue3);
    visit(s.FloatWaveSize);
    visit(s.ScreenColorsShown);
}

// The field's type selects the overload, so a flag fills a whole 4-byte slot like any number.
struct SlotWriter
{
    ByteWriter &out;
    void operator()(std::int32_t value) const { out.writeInt32(value); }
    void operator()(std::uint32_t value) const { out.writeUInt32(value); }
    void operator()(bool value) const { out.writeInt32(value ? 1 : 0); }
};

struct SlotReader
{
    ByteReader &in;
    void operator()(std::int32_t &value) const { value = in.readInt32(); }
    void operator()(std::uint32_t &value) const { value = in.readUInt32(); }
    // All four bytes are consumed to stay on the slot grid, but the lowest one decides: 0x00000001
    // reads as true, 0x00000100 as false.
    void operator()(bool &value) const { value = (in.readUInt32() & 0xFFu) != 0; }
};

} // namespace

// ---- TPertPrtSetup

void TPertPrtSetup::Reset()
{
    SetMargins(10.0, 10.0, 10.0, 10.0);
    Orientation = 1;
    // The code and the form name below describe the same paper, so change them together.
    PaperSize = 9;
    FormName = QStringLiteral("A4");
}

void TPertPrtSetup::SetMargins(double left, double top, double right, double bottom)
{
    LeftMargin = left;
    TopMargin = top;
    RightMargin = right;
    BottomMargin = bottom;
}

bool TPertPrtSetup::IsEqual(const TPertPrtSetup &other) const
{
    // Margins are compared with a tolerance because a recalculated double need not match bit for
    // bit; the paper fields must match exactly.
    return SameDouble(LeftMargin, other.LeftMargin, 8) && SameDouble(TopMargin, other.TopMargin, 8)
        && SameDouble(RightMargin, other.RightMargin, 8) && SameDouble(BottomMargin, other.BottomMargin, 8)
        && Orientation == other.Orientation && PaperSize == other.PaperSize && FormName == other.FormName;
}

void TPertPrtSetup::SaveToFile(ByteWriter &out) const
{
    // Version 1 added the paper lists after the margins. The order of the three lists has to stay
    // as LoadFromFile reads them.
    out.writeInt32(1);
    TLcFile::WriteDoubleList({LeftMargin, TopMargin, RightMargin, BottomMargin}, out);
    TLcFile::WriteIntList(std::vector<int> {Orientation, PaperSize}, out);
    TLcFile::WriteStringList({FormName}, out);
}

void TPertPrtSetup::LoadFromFile(ByteReader &in)
{
    const std::int32_t version = in.readInt32();
    // A negative version ends the load before any field is touched.
    if (version < 0)
        return;
    // The four places start at 0.0, so a margin that the stored list lacks becomes 0, not the 10
    // of Reset.
    std::vector<double> margins(4, 0.0);
    TLcFile::ReadDoubleList(margins, in);
    SetMargins(margins[0], margins[1], margins[2], margins[3]);
    // A version 0 record ends after the margins; orientation, paper size and form name keep their
    // present values.
    if (version == 0)
        return;
    std::vector<int> paper(2, 0);
    TLcFile::ReadIntList(paper, in);
    Orientation = paper[0];
    PaperSize = paper[1];
    std::vector<QString> forms(1);
    TLcFile::ReadStringList(forms, in);
    FormName = forms[0];
}

// ---- TPertShowStyle

bool TPertShowStyle::operator==(const TPertShowStyle &o) const
{
    // Two blocks can be equal here and still save different bytes, since the slots left out are
    // stored as well. A new field has to be added both here and in ForEachSlot.
    return RowHeight == o.RowHeight && StartRow == o.StartRow && NodeSpacing == o.NodeSpacing
        && NodeRadiusX == o.NodeRadiusX && NodeRadiusY == o.NodeRadiusY && CriticalColor == o.CriticalColor
        && OrdinaryColor == o.OrdinaryColor && FloatLineColor == o.FloatLineColor && SpareColor1 == o.SpareColor1
        && SpareColor2 == o.SpareColor2 && MilestoneColor == o.MilestoneColor && NodeNumberColor == o.NodeNumberColor
        && BackColor == o.BackColor && RightExtension == o.RightExtension && CriticalLineWidth == o.CriticalLineWidth
        && OrdinaryLineWidth == o.OrdinaryLineWidth && FloatLineWidth == o.FloatLineWidth
        && DummyLineWidth == o.DummyLineWidth && ResourceLineWidth == o.ResourceLineWidth
        && MilestoneLineWidth == o.MilestoneLineWidth && ShowWorkTimes == o.ShowWorkTimes
        && SpareValue1 == o.SpareValue1 && SpareValue2 == o.SpareValue2 && PrintScaleX == o.PrintScaleX
        && PrintScaleY == o.PrintScaleY && EqualPrintScales == o.EqualPrintScales && NodeGap == o.NodeGap
        && DateFlagSize == o.DateFlagSize && SpareValue3 == o.SpareValue3 && FloatWaveSize == o.FloatWaveSize
        && ScreenColorsShown == o.ScreenColorsShown;
}

void TPertShowStyle::SaveToFile(ByteWriter &out) const
{
    // Writes 38 * 4 = 152 bytes with no version or length of its own, so a change of layout has to
    // be told apart by the version of the enclosing TPertgraSet record.
    ForEachSlot(*this, SlotWriter {out});
}

void TPertShowStyle::LoadFromFile(ByteReader &in)
{
    ForEachSlot(*this, SlotReader {in});
}

// ---- TPertgraSet

void TPertgraSet::Reset()
{
    WorkNameFont.SetFont(QStringLiteral("宋体"), 10, 0x00FFFF);
    // The three resets fill separate blocks and do not read each other's values, so their order is
    // free.
    ResetShowStyle();
    ResetScreenColors();
    ResetPrintColors();
    DummyShowFloat = false;
    HollowArrow = false;
    ArrowLength = 10;
    ArrowWidth = 8;
    NodeDateMode = 0;
}

void TPertgraSet::ResetShowStyle()
{
    // The three old resource chart slots are not set here and keep what they hold, be it the
    // initial 0 or a loaded value.
    TPertShowStyle &s = ShowStyle;
    s.RowHeight = 50;
    s.Reserved1 = 50;
    s.Reserved2 = 100;
    s.Reserved3 = 0x41800000; // 16.0f
    s.Reserved4 = 0;
    s.StartRow = 0;
    // NodeRadiusX, DateFlagSize and FloatWaveSize feed the spacing computed at the end: 6 + 10 + 9
    // + 3 = 28. Changing one of these defaults moves the spacing too.
    s.NodeRadiusX = 9;
    s.NodeRadiusY = 9;
    // Colours have blue in the high byte and red in the low one, so 0x0000FF is red and 0xFFFF00
    // is cyan.
    s.CriticalColor = 0x0000FF;
    s.OrdinaryColor = 0xFFFFFF;
    s.FloatLineColor = 0x00FF00;
    s.SpareColor1 = 0xFFFFFF;
    s.SpareColor2 = 0xFFFF00;
    s.MilestoneColor = 0x008080;
    s.NodeNumberColor = 0x00FF00;
    s.BackColor = 0;
    s.RightExtension = 7;
    s.CriticalLineWidth = 3;
    s.OrdinaryLineWidth = 1;
    s.FloatLineWidth = 1;
    s.DummyLineWidth = 1;
    s.ResourceLineWidth = 1;
    s.MilestoneLineWidth = 1;
    s.ShowWorkTimes = true;
    s.SpareValue1 = 9;
    s.SpareValue2 = 1;
    s.PrintScaleX = 100;
    s.PrintScaleY = 100;
    s.EqualPrintScales = true;
    s.NodeGap = 3;
    s.DateFlagSize = 10;
    s.SpareValue3 = 5;
    s.FloatWaveSize = 6;
    s.ScreenColorsShown = true;
    // Last: it is made of values set above.
    s.NodeSpacing = s.FloatWaveSize + s.DateFlagSize + s.NodeRadiusX + 3;
}

void TPertgraSet::ResetScreenColors()
{
    // Sets colours and line widths alone. Row height, radii and scales stay 0 in a fresh screen
    // block, so sizes have to come from ShowStyle.
    TPertShowStyle &s = ScreenStyle;
    s.CriticalColor = 0x0000FF;
    s.OrdinaryColor = 0xFFFFFF;
    s.FloatLineColor = 0x00FF00;
    s.SpareColor1 = 0xFFFFFF;
    s.SpareColor2 = 0xFFFF00;
    s.MilestoneColor = 0x008080;
    s.NodeNumberColor = 0x00FF00;
    s.BackColor = 0;
    s.CriticalLineWidth = 3;
    s.OrdinaryLineWidth = 1;
    s.FloatLineWidth = 1;
    s.DummyLineWidth = 1;
    s.MilestoneLineWidth = 1;
}

void TPertgraSet::ResetPrintColors()
{
    // Ordinary lines turn black on white paper, while critical ones stay red and 3 wide, which
    // keeps them distinct by width on a black-and-white print.
    TPertShowStyle &s = PrintStyle;
    s.CriticalColor = 0x0000FF;
    s.OrdinaryColor = 0;
    s.FloatLineColor = 0;
    s.SpareColor1 = 0;
    s.SpareColor2 = 0;
    s.MilestoneColor = 0;
    s.NodeNumberColor = 0;
    s.BackColor = 0xFFFFFF;
    s.CriticalLineWidth = 3;
    s.OrdinaryLineWidth = 1;
    s.FloatLineWidth = 1;
    s.DummyLineWidth = 1;
    s.MilestoneLineWidth = 1;
}

bool TPertgraSet::IsEqual(const TPertgraSet &other) const
{
    // Each part applies its own equality, so margins keep their tolerance and reserved slots stay
    // out of the result.
    return PrtSetup.IsEqual(other.PrtSetup) && WorkNameFont == other.WorkNameFont && ShowStyle == other.ShowStyle
        && ScreenStyle == other.ScreenStyle && PrintStyle == other.PrintStyle && Xielvgra.IsEqual(other.Xielvgra)
        && ProjectLine.IsEqual(other.ProjectLine) && Resgra.IsEqual(other.Resgra)
        && DummyShowFloat == other.DummyShowFloat && HollowArrow == other.HollowArrow
        && ArrowLength == other.ArrowLength && ArrowWidth == other.ArrowWidth;
}

void TPertgraSet::GetNodeRadius(double &x, double &y) const
{
    x = ShowStyle.NodeRadiusX;
    y = ShowStyle.NodeRadiusY;
}

TPertShowStyle TPertgraSet::GetColorStyle(int outputKind) const
{
    // The output kind alone decides; the ScreenColorsShown flag is not consulted. The caller gets
    // a copy, so changing it leaves the settings as they are.
    return TPertDrawMode::IsOffScreenKind(outputKind) ? PrintStyle : ScreenStyle;
}

std::int32_t TPertgraSet::GetDrawBackColor(int outputKind) const
{
    // The background comes from neither colour block: it is fixed white for off-screen kinds and
    // otherwise the general block's BackColor.
    return TPertDrawMode::IsOffScreenKind(outputKind) ? 0xFFFFFF : GetBackColor();
}

void TPertgraSet::GetArrowStyle(int &length, int &width, bool &hollow) const
{
    length = ArrowLength;
    width = ArrowWidth;
    hollow = HollowArrow;
}

void TPertgraSet::SetArrowStyle(int length, int width, bool hollow)
{
    ArrowLength = length;
    ArrowWidth = width;
    HollowArrow = hollow;
}

void TPertgraSet::GetPrintScale(double &x, double &y) const
{
    x = ShowStyle.PrintScaleX;
    y = ShowStyle.PrintScaleY;
}

void TPertgraSet::SaveToFile(ByteWriter &out) const
{
    // The order below must match the loader's branch for version 4 and up. The resource chart
    // joined in version 5 and the project line in version 6, which is why they stand last.
    out.writeInt32(6);
    WorkNameFont.SaveToFile(out);
    PrtSetup.SaveToFile(out);
    Xielvgra.SaveToFile(out);
    ShowStyle.SaveToFile(out);
    ScreenStyle.SaveToFile(out);
    PrintStyle.SaveToFile(out);
    out.writeBool(DummyShowFloat);
    out.writeBool(HollowArrow);
    out.writeInt32(ArrowLength);
    out.writeInt32(ArrowWidth);
    Resgra.SaveToFile(out);
    ProjectLine.SaveToFile(out);
}

void TPertgraSet::LoadFromFile(ByteReader &in)
{
    const std::int32_t version = in.readInt32();
    // Versions 4 to 6 share one order, 1 to 3 an older one, and anything lower falls through to
    // the oldest layout at the end.
    if (version >= 4) {
        WorkNameFont.LoadFromFile(in);
        PrtSetup.LoadFromFile(in);
        Xielvgra.LoadFromFile(in);
        ShowStyle.LoadFromFile(in);
        ScreenStyle.LoadFromFile(in);
        PrintStyle.LoadFromFile(in);
        DummyShowFloat = in.readBool();
        HollowArrow = in.readBool();
        ArrowLength = in.readInt32();
        ArrowWidth = in.readInt32();
        if (version == 4) {
            // Version 4 has no resource chart record. The sizes come from the ShowStyle just read,
            // and the project line keeps its values.
            TakeOldResourceChart();
            return;
        }
        Resgra.LoadFromFile(in);
        if (version >= 6)
            ProjectLine.LoadFromFile(in);
        return;
    }
    if (version >= 1) {
        WorkNameFont.LoadFromFile(in);
        // The temporary is there to move the reader past the record; without it PrtSetup would
        // start reading in the wrong place.
        TGanttSet().LoadFromFile(in); // carried by older files, no longer used
        PrtSetup.LoadFromFile(in);
        ShowStyle.LoadFromFile(in);
        ScreenStyle.LoadFromFile(in);
        PrintStyle.LoadFromFile(in);
        if (version >= 2) {
            // Here Xielvgra follows the three blocks, whereas from version 4 on it precedes them,
            // so the two branches cannot be merged. Fields that versions 1 and 2 lack keep their
            // present values.
            Xielvgra.LoadFromFile(in);
            DummyShowFloat = in.readBool();
        }
        if (version >= 3) {
            HollowArrow = in.readBool();
            ArrowLength = in.readInt32();
            ArrowWidth = in.readInt32();
        }
        TakeOldResourceChart();
        return;
    }
    // The sizes and the flag are read to advance the reader and then dropped. The screen and print
    // blocks are not part of this layout and stay unchanged.
    std::vector<double> sizes(3, 0.0);
    TLcFile::ReadDoubleList(sizes, in);
    std::vector<bool> flags(1, false);
    TLcFile::ReadBoolList(flags, in);
    WorkNameFont.LoadFromFile(in);
    TGanttSet().LoadFromFile(in);
    PrtSetup.LoadFromFile(in);
    ShowStyle.LoadFromFile(in);
}

// Records up to version 4 kept the resource chart's size in the general block, in
// pixels of the screen that wrote them.
void TPertgraSet::TakeOldResourceChart()
{
    // Needs ShowStyle loaded beforehand. Height and gap are converted to millimetres, while the
    // scale count is a plain number and is copied as it is.
    Resgra.Height = ScreenPixelsToMm(ShowStyle.OldResChartHeight);
    Resgra.Gap = ScreenPixelsToMm(ShowStyle.OldResChartGap);
    Resgra.ScaleCount = ShowStyle.OldResScaleCount;
}
