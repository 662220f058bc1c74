/*
 * Holds the settings of a page frame, works out from them which scale rows are shown, their total
 * heights and the colours for an output mode, and stores the frame in a binary record. One table,
 * TopStack, ties each drawable row to its flag above and below the chart; the row lists, and
 * through them the heights, as well as the conversion to side flags all depend on it. Saving
 * writes one versioned layout, while loading also accepts an older layout with the same leading
 * items. The records carry no field names, so writer and readers must agree on the order of every
 * item.
 */
#include "render/Pertgrid.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/PertDrawMode.h"
#include "render/PageFrameDocument.h"
#include "render/ScaleRowDocument.h"

namespace {

enum ColorPlace { BorderPlace = 0, TextPlace = 1, FrameLinePlace = 2, GridLinePlace = 3 };

// Flag places of each row kind on both sides; the week row (5) has none and is never drawn.
struct RowPlace
{
    int row;
    int topFlag;
    int bottomFlag;
};

// The side flag closes the top array but opens the bottom one, which shifts the rows by one place:
// a row's bottom flag is its top flag plus one, as with 4 and 5 for the day row.
constexpr int TopSidePlace = 10;
constexpr int BottomSidePlace = 0;

// Above the chart from the page edge down; below it the reverse, so that the finest
// units lie next to the chart on both sides.
constexpr RowPlace TopStack[] = {
    {Tpertgrid::ProjectMonthRow, 6, 7},
    {Tpertgrid::ProjectWeekRow, 5, 6},
    {Tpertgrid::ProjectDaysRow, 7, 8},
    {Tpertgrid::YearRow, 0, 1},
    {Tpertgrid::MonthRow, 1, 2},
    {Tpertgrid::DayRow, 4, 5},
    {Tpertgrid::WeekdayRow, 8, 9},
    {Tpertgrid::HourRow, 9, 10},
};

// Reset pairs these names with the rows by index, so their order must stay that of RowIndex.
const QString RowNames[Tpertgrid::RowCount] = {
    QStringLiteral("工程标尺"),
    QStringLiteral("年"),
    QStringLiteral("月"),
    QStringLiteral("工程月"),
    QStringLiteral("工程周"),
    QStringLiteral("周"),
    QStringLiteral("星期"),
    QStringLiteral("日"),
    QStringLiteral("小时"),
};

// The side flags in the order of the settings interface: side, 年, 月, 日, 工程周,
// 工程月, 工程标尺, 星期, 小时.
TScaleSideFlags ReadSide(const Tpertgrid::TRowFlags &flags, int sidePlace, bool top)
{
    // A row without an entry in TopStack, such as the week row, reads as not shown.
    auto at = [&](int row) {
        for (const RowPlace &place : TopStack)
            if (place.row == row)
                return flags[std::size_t(top ? place.topFlag : place.bottomFlag)];
        return false;
    };
    // The values fill TScaleSideFlags by position. All of them are bool, so the compiler would
    // accept two swapped entries without complaint.
    return {flags[std::size_t(sidePlace)], at(Tpertgrid::YearRow), at(Tpertgrid::MonthRow), at(Tpertgrid::DayRow),
        at(Tpertgrid::ProjectWeekRow), at(Tpertgrid::ProjectMonthRow), at(Tpertgrid::ProjectDaysRow),
        at(Tpertgrid::WeekdayRow), at(Tpertgrid::HourRow)};
}

void WriteSide(Tpertgrid::TRowFlags &flags, int sidePlace, bool top, const TScaleSideFlags &side)
{
    // Only places listed in TopStack are written. The reserved flags, 2 and 3 above and 3 and 4
    // below, therefore keep what a loaded record put there.
    auto set = [&](int row, bool value) {
        for (const RowPlace &place : TopStack)
            if (place.row == row)
                flags[std::size_t(top ? place.topFlag : place.bottomFlag)] = value;
    };
    flags[std::size_t(sidePlace)] = side.side;
    set(Tpertgrid::YearRow, side.year);
    set(Tpertgrid::MonthRow, side.month);
    set(Tpertgrid::DayRow, side.day);
    set(Tpertgrid::ProjectWeekRow, side.projectWeek);
    set(Tpertgrid::ProjectMonthRow, side.projectMonth);
    set(Tpertgrid::ProjectDaysRow, side.projectDays);
    set(Tpertgrid::WeekdayRow, side.weekday);
    set(Tpertgrid::HourRow, side.hour);
}

double SumHeights(const std::vector<const Tprojectscale *> &rows)
{
    double height = 0.0;
    for (const Tprojectscale *row : rows)
        height += row->Height;
    return height;
}

// The range must stay within the eleven flags, since the array access is unchecked.
void WriteFlags(ByteWriter &out, const Tpertgrid::TRowFlags &flags, int from, int count)
{
    for (int i = from; i < from + count; ++i)
        out.writeBool(flags[std::size_t(i)]);
}

void ReadFlags(ByteReader &in, Tpertgrid::TRowFlags &flags, int from, int count)
{
    for (int i = from; i < from + count; ++i)
        flags[std::size_t(i)] = in.readBool();
}

// A block holds five integers for four colours. The zero in the third place keeps the layout that
// ReadLegacyColours expects, which reads that value and drops it.
void WriteColours(ByteWriter &out, const std::array<std::int32_t, 4> &colors)
{
    out.writeInt32(colors[BorderPlace]);
    out.writeInt32(colors[TextPlace]);
    out.writeInt32(0);
    out.writeInt32(colors[FrameLinePlace]);
    out.writeInt32(colors[GridLinePlace]);
}

} // namespace

Tpertgrid::Tpertgrid()
{
    Reset();
}

// The two reserved fields are left alone as well, so a frame that is loaded, reset and saved
// writes back the reserved values it was loaded with.
void Tpertgrid::Reset()
{
    // 月, 日 and 工程标尺 above; the side flag, 工程标尺 and 星期 below.
    topRowFlags = {false, true, false, false, true, false, false, true, false, false, false};
    bottomRowFlags = {true, false, false, false, false, false, false, false, true, true, false};
    minLabelStep = 1.0f;
    leftMargin = 200;
    rightMargin = 50;
    bottomMargin = 60;
    topMargin = 60;
    borderWidth = 5;
    for (int i = 0; i < RowCount; ++i)
        rows[std::size_t(i)].Init(RowNames[i]);
    rows[DayRow].AddsGridLines = true;
    restHatchScreen.style = brushstyle::bsBDiagonal;
    restHatchScreen.color = 0x808080;
    restHatchPrint.style = brushstyle::bsBDiagonal;
    restHatchPrint.color = 0;
    printColors = {0, 0, 0, 0};
    screenColors = {0xB4B400, 0x00FF00, 0xB4B400, 0x008080};
}

void Tpertgrid::Assign(const Tpertgrid &other)
{
    if (&other == this)
        return;
    // The whole-object copy takes over every field, including ones added later, and the reserved
    // pair is then put back. A plain assignment would replace that pair too.
    const double keptValue = reservedValue;
    const std::int32_t keptCount = reservedCount;
    *this = other;
    reservedValue = keptValue;
    reservedCount = keptCount;
}

// The comparison is written out field by field, so a new setting has to be added here by hand,
// whereas Assign picks it up by itself. A null frame equals nothing.
bool Tpertgrid::IsEqual(const Tpertgrid *other) const
{
    if (!other)
        return false;
    for (int i = 0; i < RowCount; ++i)
        if (!rows[std::size_t(i)].IsEqual(other->rows[std::size_t(i)]))
            return false;
    return topRowFlags == other->topRowFlags && bottomRowFlags == other->bottomRowFlags
        && minLabelStep == other->minLabelStep && explain.IsEqual(&other->explain) && leftMargin == other->leftMargin
        && rightMargin == other->rightMargin && bottomMargin == other->bottomMargin && topMargin == other->topMargin
        && borderWidth == other->borderWidth && printColors == other->printColors && screenColors == other->screenColors
        && restHatchScreen == other->restHatchScreen && restHatchPrint == other->restHatchPrint
        && scaleGridSet.IsEqual(other->scaleGridSet);
}

TPertgridSet Tpertgrid::GetSettings() const
{
    TPertgridSet values;
    values.minLabelStep = minLabelStep;
    for (int i = 0; i < RowCount; ++i)
        values.rows[std::size_t(i)] = rows[std::size_t(i)].GetSettings();
    values.leftMargin = leftMargin;
    values.rightMargin = rightMargin;
    values.bottomMargin = bottomMargin;
    values.topMargin = topMargin;
    values.firstRowHeight = rows[ProjectDaysRow].Height;
    values.spare = 0;
    values.borderWidth = borderWidth;
    values.printColors = printColors;
    values.screenColors = screenColors;
    return values;
}

// The record has no row flags, hatch brushes, explanation block or grid-line set, so these stay as
// they are; the flags travel separately through the scale flag setters.
void Tpertgrid::SetSettings(const TPertgridSet &values)
{
    minLabelStep = values.minLabelStep;
    for (int i = 0; i < RowCount; ++i)
        rows[std::size_t(i)].SetSettings(values.rows[std::size_t(i)]);
    leftMargin = values.leftMargin;
    rightMargin = values.rightMargin;
    bottomMargin = values.bottomMargin;
    topMargin = values.topMargin;
    borderWidth = values.borderWidth;
    printColors = values.printColors;
    screenColors = values.screenColors;
}

TScaleSideFlags Tpertgrid::GetTopScaleFlags() const
{
    return ReadSide(topRowFlags, TopSidePlace, true);
}

void Tpertgrid::SetTopScaleFlags(const TScaleSideFlags &flags)
{
    WriteSide(topRowFlags, TopSidePlace, true, flags);
}

TScaleSideFlags Tpertgrid::GetBottomScaleFlags() const
{
    return ReadSide(bottomRowFlags, BottomSidePlace, false);
}

void Tpertgrid::SetBottomScaleFlags(const TScaleSideFlags &flags)
{
    WriteSide(bottomRowFlags, BottomSidePlace, false, flags);
}

// The pointers refer to this frame's own rows and must not outlive it. The side flag plays no part
// in the choice. With the defaults from Reset the result is project days, month, day.
std::vector<const Tprojectscale *> Tpertgrid::GetTopScaleRows() const
{
    std::vector<const Tprojectscale *> shown;
    for (const RowPlace &place : TopStack)
        if (topRowFlags[std::size_t(place.topFlag)])
            shown.push_back(&rows[std::size_t(place.row)]);
    return shown;
}

std::vector<const Tprojectscale *> Tpertgrid::GetBottomScaleRows() const
{
    std::vector<const Tprojectscale *> shown;
    // Walking the same table backwards gives the mirrored order below the chart: the defaults
    // yield weekday first, then project days.
    for (auto place = std::rbegin(TopStack); place != std::rend(TopStack); ++place)
        if (bottomRowFlags[std::size_t(place->bottomFlag)])
            shown.push_back(&rows[std::size_t(place->row)]);
    return shown;
}

namespace {

std::int32_t PickFrameColor(const Tpertgrid &frame, int place, const TPertDrawMode &mode)
{
    if (mode.IsOffScreenOutput())
        return frame.printColors[std::size_t(place)];
    return mode.kind == 0 ? frame.screenColors[std::size_t(place)] : 0;
}

} // namespace

std::int32_t Tpertgrid::GetBorderColor(const TPertDrawMode &mode) const
{
    return PickFrameColor(*this, BorderPlace, mode);
}

std::int32_t Tpertgrid::GetTextColor(const TPertDrawMode &mode) const
{
    return PickFrameColor(*this, TextPlace, mode);
}

std::int32_t Tpertgrid::GetFrameLineColor(const TPertDrawMode &mode) const
{
    return PickFrameColor(*this, FrameLinePlace, mode);
}

std::int32_t Tpertgrid::GetGridLineColor(const TPertDrawMode &mode) const
{
    // This does not use PickFrameColor, because its fallback for other output kinds is 0. With the
    // default colours such a kind gets 0 for the texts but 0x008080 for the grid lines.
    return mode.IsOffScreenOutput() ? printColors[GridLinePlace] : screenColors[GridLinePlace];
}

void Tpertgrid::GetRulerFonts(TLcFont &nameFont, TLcFont &tickFont) const
{
    nameFont = rows[ProjectDaysRow].NameFont;
    tickFont = rows[ProjectDaysRow].TickFont;
}

// GetRulerFonts reads row 0 alone, so passing its result back in here levels any fonts that
// differed between the rows.
void Tpertgrid::SetScaleFonts(const TLcFont &nameFont, const TLcFont &tickFont)
{
    for (Tprojectscale &row : rows) {
        row.NameFont = nameFont;
        row.TickFont = tickFont;
    }
}

TPlatformFont Tpertgrid::GetRulerFont() const
{
    return rows[ProjectDaysRow].NameFont.Font();
}

double Tpertgrid::GetFrameLineWidth() const
{
    // Row 0 stands for all rows here; its width is kept in pixels and converted on each call.
    return ScreenPixelsToMm(rows[ProjectDaysRow].LineWidth);
}

double Tpertgrid::GetTopScaleHeight() const
{
    return SumHeights(GetTopScaleRows());
}

double Tpertgrid::GetBottomScaleHeight() const
{
    return SumHeights(GetBottomScaleRows());
}

double Tpertgrid::GetTotalHeight(const TScaleRowDocument &document, double chartHeight) const
{
    return GetTopScaleHeight() + (document.GetResourceChartHeight() + chartHeight) + GetBottomScaleHeight();
}

// The chart begins where the shown top rows end, so switching a top row on or off moves it.
double Tpertgrid::GetChartTop(const TPageFrameDocument &document) const
{
    return document.GetOrigin().y + GetTopScaleHeight();
}

void Tpertgrid::SaveToFile(ByteWriter &out) const
{
    out.writeInt32(4);
    // Only places 0 to 8 and the side flag go here. The hour flag, place 9, is written near the
    // end, because version 2 records have no room for it at this point.
    WriteFlags(out, topRowFlags, 0, 9);
    out.writeBool(topRowFlags[TopSidePlace]);
    const float step = minLabelStep;
    out.write(&step, sizeof step);
    out.writeDouble(reservedValue);
    out.writeInt32(reservedCount);
    out.writeInt32(leftMargin);
    out.writeInt32(rightMargin);
    out.writeInt32(bottomMargin);
    out.writeInt32(topMargin);
    // Fills the place of a value that ReadLeadingItems reads and discards; without it the border
    // width would be read from the wrong position.
    out.writeInt32(0);
    out.writeInt32(borderWidth);
    WriteFlags(out, bottomRowFlags, 0, 10);
    WriteColours(out, printColors);
    WriteColours(out, screenColors);
    // HourRow is the last index, so the loop stops just before it and the hour row follows in the
    // tail.
    for (int i = 0; i < HourRow; ++i)
        rows[std::size_t(i)].SaveToFile(out);
    SaveExplainRecord(out);
    restHatchScreen.SaveToFile(out);
    restHatchPrint.SaveToFile(out);
    // From here on come the items that version 2 lacks: hour flags and hour row since version 3,
    // the grid-line set since version 4. A further item belongs after them, with a higher version
    // number and its own check in LoadFromFile.
    out.writeBool(topRowFlags[9]);
    out.writeBool(bottomRowFlags[10]);
    rows[HourRow].SaveToFile(out);
    scaleGridSet.SaveToFile(out);
}

void Tpertgrid::ReadLeadingItems(ByteReader &in)
{
    ReadFlags(in, topRowFlags, 0, 9);
    topRowFlags[TopSidePlace] = in.readBool();
    minLabelStep = in.readFiniteFloat(minLabelStep);
    reservedValue = in.readFiniteDouble(reservedValue);
    reservedCount = in.readInt32();
    leftMargin = in.readInt32();
    rightMargin = in.readInt32();
    bottomMargin = in.readInt32();
    topMargin = in.readInt32();
    in.readInt32();
    borderWidth = in.readInt32();
}

void Tpertgrid::LoadFromFile(ByteReader &in)
{
    const std::int32_t version = in.readInt32();
    // Only the version number has been consumed when this returns.
    if (version < 2)
        return;
    ReadLeadingItems(in);
    ReadFlags(in, bottomRowFlags, 0, 10);
    // The version is at least 2 here and so above 1.529, which means that ReadLegacyColours reads
    // just the five integers and no explanation record.
    ReadLegacyColours(in, printColors, version);
    ReadLegacyColours(in, screenColors, version);
    for (int i = 0; i < HourRow; ++i)
        rows[std::size_t(i)].LoadFromFile(in);
    LoadExplainRecord(in);
    restHatchScreen.LoadFromFile(in);
    restHatchPrint.LoadFromFile(in);
    // For a version 2 record the hour flags and hour row keep their current values; in a freshly
    // reset frame both flags are off.
    if (version > 2) {
        topRowFlags[9] = in.readBool();
        bottomRowFlags[10] = in.readBool();
        rows[HourRow].LoadFromFile(in);
    }
    if (version > 3)
        scaleGridSet.LoadFromFile(in);
}

// The version comes from the caller, not from the record. This layout has no hour flags or hour
// row, and it puts the bottom flags last instead of before the colours.
void Tpertgrid::LoadFromOldFile(ByteReader &in, double version)
{
    ReadLeadingItems(in);
    // Up to version 1.529 each colour block brings an explanation record with it. For version 1.5
    // LoadOldExplainRecord thus runs three times: after each of the two blocks and once after the
    // rows.
    ReadLegacyColours(in, printColors, version);
    ReadLegacyColours(in, screenColors, version);
    for (int i = 0; i < HourRow; ++i)
        rows[std::size_t(i)].LoadFromOldFile(in);
    LoadOldExplainRecord(in, version);
    // The limits lie slightly below the version meant to pass, so a 1.52 that has no exact binary
    // form still compares as greater. A 1.52 record has hatch brushes but no bottom flags, which
    // then stay unchanged; 1.53 has both.
    if (version > 1.519) {
        restHatchScreen.LoadUnversioned(in);
        restHatchPrint.LoadUnversioned(in);
    }
    if (version > 1.529)
        ReadFlags(in, bottomRowFlags, 0, 10);
}

void Tpertgrid::ReadLegacyColours(ByteReader &in, std::array<std::int32_t, 4> &colors, double version)
{
    colors[BorderPlace] = in.readInt32();
    colors[TextPlace] = in.readInt32();
    in.readInt32();
    colors[FrameLinePlace] = in.readInt32();
    colors[GridLinePlace] = in.readInt32();
    // This check must come after the five integers, as the explanation record follows them in the
    // stream; reading it at the wrong version would shift everything behind it.
    if (version <= 1.529)
        LoadOldExplainRecord(in, version);
}
