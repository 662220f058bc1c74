/*
 * Holds the defaults, comparison and binary storage of a chart title and of the settings of three
 * charts. Each record starts with a version number, and each LoadFromFile reads the fields in
 * exactly the order SaveToFile wrote them, so the two must be changed together. The charts store
 * their title as a nested record with a version of its own. A negative version ends the load at
 * once and leaves the fields as they were.
 */
#include "model/AuxChartSets.h"

#include "foundation/LcFile.h"
#include "foundation/LcNumbers.h"

namespace {

bool SameMm(double a, double b)
{
    // Lengths are compared through SameDouble, not ==, so a tiny rounding difference does not
    // count as a changed setting.
    return SameDouble(a, b, 8);
}

// The style and both colours share one integer type, so swapped arguments would compile unnoticed:
// the print colour comes before the screen colour.
void SetPen(TLcPenStyle &pen, std::int32_t style, double width, std::int32_t printColor, std::int32_t screenColor)
{
    pen.style = style;
    pen.width = width;
    pen.printColor = printColor;
    pen.screenColor = screenColor;
}

} // namespace

// ---- TPrjTitle

void TPrjTitle::Reset()
{
    // Lines is not touched here. The charts put their own text there in their Reset, which in turn
    // sets no other field of the title.
    Font.SetFont(QStringLiteral("宋体"), 24, 0xFF00FF);
    PrintColor = 0;
    ScreenColor = 0xFF00FF;
    FrameDistance = 5.0;
    Underline = false;
    Frame = false;
}

// Covers each field that SaveToFile writes; a field added there needs a term here, or a change to
// it alone goes unnoticed.
bool TPrjTitle::IsEqual(const TPrjTitle &other) const
{
    return Lines == other.Lines && Font == other.Font && PrintColor == other.PrintColor
        && ScreenColor == other.ScreenColor && SameMm(FrameDistance, other.FrameDistance)
        && Underline == other.Underline && Frame == other.Frame;
}

void TPrjTitle::SaveToFile(ByteWriter &out) const
{
    // The version of this layout. A changed layout needs a higher number and a branch in
    // LoadFromFile, as TResgraSet has for its version 1.
    out.writeInt32(0);
    TLcFile::WriteStringList(Lines, out);
    Font.SaveToFile(out);
    // Print colour first, then screen colour; the work name colours in TXielvgraSet are stored the
    // other way round.
    TLcFile::WriteIntList(std::vector<int> {PrintColor, ScreenColor}, out);
    TLcFile::WriteDoubleList({FrameDistance}, out);
    TLcFile::WriteBoolList({Underline, Frame}, out);
}

void TPrjTitle::LoadFromFile(ByteReader &in)
{
    if (in.readInt32() < 0)
        return;
    Lines = TLcFile::LoadStringList(in);
    Font.LoadFromFile(in);
    // Sized and filled with fallback values before the read, because the elements are then taken
    // by their position in the list.
    std::vector<int> colors(2, 0);
    TLcFile::ReadIntList(colors, in);
    PrintColor = colors[0];
    ScreenColor = colors[1];
    std::vector<double> distances(1, 0.0);
    TLcFile::ReadDoubleList(distances, in);
    FrameDistance = distances[0];
    std::vector<bool> flags(2, false);
    TLcFile::ReadBoolList(flags, in);
    Underline = flags[0];
    Frame = flags[1];
}

// ---- TResgraSet

void TResgraSet::Reset()
{
    Title.Lines = {QStringLiteral("资源曲线图")};
    Height = 25.0;
    Gap = 10.0;
    UnderNetwork = true;
    UnderGantt = true;
    ScaleCount = 4;
    ShowValues = 0;
    TimeUnit = 2;
    Fill.style = brushstyle::bsClear;
    Fill.printColor = 0;
    Fill.screenColor = 0x808080;
    SetPen(Line, penstyle::psSolid, 1.0, 0, 0xB4B400);
}

bool TResgraSet::IsEqual(const TResgraSet &other) const
{
    return Title.IsEqual(other.Title) && UnderNetwork == other.UnderNetwork && UnderGantt == other.UnderGantt
        && ShowValues == other.ShowValues && TimeUnit == other.TimeUnit && SameMm(Height, other.Height)
        && Fill == other.Fill && Line == other.Line;
}

void TResgraSet::SaveToFile(ByteWriter &out) const
{
    // Version 1 marks the layout with a single Fill for both outputs, followed by Line.
    out.writeInt32(1);
    Title.SaveToFile(out);
    Fill.SaveToFile(out);
    Line.SaveToFile(out);
    TLcFile::WriteDoubleList({Height, Gap}, out);
    TLcFile::WriteIntList(std::vector<int> {ShowValues, TimeUnit, ScaleCount}, out);
    TLcFile::WriteBoolList({UnderNetwork, UnderGantt}, out);
}

void TResgraSet::LoadFromFile(ByteReader &in)
{
    const std::int32_t version = in.readInt32();
    // A negative version is no layout we know, as in the other chart settings.
    if (version < 0)
        return;
    // The title comes first in both layouts, so it is read before the versions part ways.
    Title.LoadFromFile(in);
    if (version >= 1) {
        Fill.LoadFromFile(in);
        Line.LoadFromFile(in);
    } else {
        // Older files kept a brush for the screen and one for printing, and no line.
        TLcBrush screen, print;
        // Both brushes must be read, screen first, although only the colour of the second is used;
        // otherwise the sizes below would be read from the middle of a brush.
        screen.LoadFromFile(in);
        print.LoadFromFile(in);
        // Fill has one style for screen and print, and the screen brush provides it. Line keeps
        // the value it had before the load.
        Fill.style = screen.style;
        Fill.screenColor = screen.color;
        Fill.printColor = print.color;
    }
    std::vector<double> sizes(2, 0.0);
    TLcFile::ReadDoubleList(sizes, in);
    Height = sizes[0];
    Gap = sizes[1];
    // The order is that of SaveToFile: ShowValues, TimeUnit, ScaleCount. All three are plain
    // integers, so a mix-up would load without any error.
    std::vector<int> values(3, 0);
    TLcFile::ReadIntList(values, in);
    ShowValues = values[0];
    TimeUnit = values[1];
    ScaleCount = values[2];
    std::vector<bool> flags(2, false);
    TLcFile::ReadBoolList(flags, in);
    UnderNetwork = flags[0];
    UnderGantt = flags[1];
}

// ---- TXielvgraSet

void TXielvgraSet::Reset()
{
    Title.Lines = {QStringLiteral("进度计划斜率图")};
    WorkNameFont.SetFont(QStringLiteral("宋体"), 12, 0xFF00FF);
    WorkNameScreenColor = 0x00FFFF;
    WorkNamePrintColor = 0;
    Height = 120.0;
    ScaleCount = 10;
    ShowResourceChart = false;
    TopDistance = 5.0;
}

bool TXielvgraSet::IsEqual(const TXielvgraSet &other) const
{
    return SameMm(TopDistance, other.TopDistance) && SameMm(Height, other.Height) && ScaleCount == other.ScaleCount
        && ShowResourceChart == other.ShowResourceChart && Title.IsEqual(other.Title)
        && WorkNameFont == other.WorkNameFont && WorkNameScreenColor == other.WorkNameScreenColor
        && WorkNamePrintColor == other.WorkNamePrintColor;
}

void TXielvgraSet::SaveToFile(ByteWriter &out) const
{
    out.writeInt32(0);
    Title.SaveToFile(out);
    WorkNameFont.SaveToFile(out);
    // Screen colour before print colour, the reverse of TPrjTitle; LoadFromFile takes them in the
    // same order.
    TLcFile::WriteIntList(std::vector<int> {WorkNameScreenColor, WorkNamePrintColor}, out);
    TLcFile::WriteDoubleList({Height, TopDistance}, out);
    TLcFile::WriteIntList(std::vector<int> {ScaleCount}, out);
    TLcFile::WriteBoolList({ShowResourceChart}, out);
}

void TXielvgraSet::LoadFromFile(ByteReader &in)
{
    if (in.readInt32() < 0)
        return;
    Title.LoadFromFile(in);
    WorkNameFont.LoadFromFile(in);
    std::vector<int> colors(2, 0);
    TLcFile::ReadIntList(colors, in);
    WorkNameScreenColor = colors[0];
    WorkNamePrintColor = colors[1];
    // The second slot starts with the present TopDistance instead of 0, so that value stands
    // wherever the read does not overwrite it.
    std::vector<double> sizes {0.0, TopDistance};
    TLcFile::ReadDoubleList(sizes, in);
    Height = sizes[0];
    TopDistance = sizes[1];
    std::vector<int> counts(1, 0);
    TLcFile::ReadIntList(counts, in);
    ScaleCount = counts[0];
    std::vector<bool> flags(1, false);
    TLcFile::ReadBoolList(flags, in);
    ShowResourceChart = flags[0];
}

// ---- TProjectLineSet

void TProjectLineSet::Reset()
{
    Title.Lines = {QStringLiteral("工程管理曲线")};
    ScaleLineHeight = 120.0;
    TopDistance = 5.0;
    ScaleCount = 10;
    SetPen(EsLsPen, penstyle::psDot, 1.0, 0, 0xFFFFFF);
    SetPen(PlanPen, penstyle::psSolid, 1.0, 0, 0xFFFFFF);
    SetPen(ActualPen, penstyle::psSolid, 2.0, 0x0000FF, 0x0000FF);
    // Off by default although its pen is set above, so switching the curve on later finds a usable
    // pen.
    ShowEsLs = false;
    ShowPlan = true;
    ShowActual = true;
}

bool TProjectLineSet::IsEqual(const TProjectLineSet &other) const
{
    return Title.IsEqual(other.Title) && SameMm(TopDistance, other.TopDistance)
        && SameMm(ScaleLineHeight, other.ScaleLineHeight) && ScaleCount == other.ScaleCount && EsLsPen == other.EsLsPen
        && PlanPen == other.PlanPen && ActualPen == other.ActualPen && ShowEsLs == other.ShowEsLs
        && ShowPlan == other.ShowPlan && ShowActual == other.ShowActual;
}

void TProjectLineSet::SaveToFile(ByteWriter &out) const
{
    out.writeInt32(0);
    // Unlike in the other two charts, the flags, sizes and scale count come before the title here,
    // and the pens come last.
    TLcFile::WriteBoolList({ShowEsLs, ShowPlan, ShowActual}, out);
    TLcFile::WriteDoubleList({ScaleLineHeight, TopDistance}, out);
    TLcFile::WriteIntList(std::vector<int> {ScaleCount}, out);
    Title.SaveToFile(out);
    EsLsPen.SaveToFile(out);
    PlanPen.SaveToFile(out);
    ActualPen.SaveToFile(out);
}

void TProjectLineSet::LoadFromFile(ByteReader &in)
{
    if (in.readInt32() < 0)
        return;
    std::vector<bool> flags(3, false);
    TLcFile::ReadBoolList(flags, in);
    ShowEsLs = flags[0];
    ShowPlan = flags[1];
    ShowActual = flags[2];
    std::vector<double> sizes(2, 0.0);
    TLcFile::ReadDoubleList(sizes, in);
    ScaleLineHeight = sizes[0];
    TopDistance = sizes[1];
    // The present count is the fallback here, where the flags and sizes above fall back to false
    // and 0.
    std::vector<int> counts {ScaleCount};
    TLcFile::ReadIntList(counts, in);
    ScaleCount = counts[0];
    Title.LoadFromFile(in);
    EsLsPen.LoadFromFile(in);
    PlanPen.LoadFromFile(in);
    ActualPen.LoadFromFile(in);
}
