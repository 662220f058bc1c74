/*
 * Gives the chart settings their defaults, compares them, answers lookups by drawing mode or
 * outline level, and stores them as a versioned record. LoadFromFile reads the version first and
 * either goes on with the current layout or hands over to LoadOldVersion, which picks the reader
 * for versions 0 to 3. Versions 1 to 4 open with the same lists and share LoadLeadingLists. The
 * records name no fields, so each reader must take the lists in exactly the order they were
 * written. Members that a version does not carry keep the values they had before the load.
 */
#include "model/GanttSet.h"

#include "foundation/LcFile.h"
#include "foundation/LcTexts.h"
#include "foundation/PertDrawMode.h"
#include "model/WorkKinds.h"

TGanttSet::TGanttSet()
{
    SetDefaults();
}

void TGanttSet::SetDefaults()
{
    ShowActualYield = false;
    ActualBarStyle.brushStyle = brushstyle::bsDiagCross;
    ActualBarStyle.screenColor = 0xFFFF;
    AddDefaultRowStyles();
    ProgressBoxColor = 0;
    TitleScreenColor = 0xFF00FF;
    TitlePrintColor = 0;
    // In the 0x00BBGGRR order this is blue 0x80, green 0xFF and red 0xFF, a pale yellow; the print
    // colour beside it is black.
    TextScreenColor = 0x80FFFF;
    TextPrintColor = 0;
    TitleFont.SetFont(QStringLiteral("宋体"), 24, 0xFF00FF);
    // Takes its colour from the member, so it has to stay below the assignment of TextScreenColor.
    TextFont.SetFont(QStringLiteral("宋体"), 10, TextScreenColor);
    ShowRelationLines = 1;
    Size1 = 50.0;
    Size2 = 100.0;
    Size3 = 5.0;
    Size4 = 5.0;
    ScaleOnEveryPage = true;
    ExplainPerScale = false;
    PagedDisplay = true;
    MaxRowsPerPage = 300;
    VanguardLinePosition = 1;
    VanguardLineWidth = 2.0;
    VanguardScreenColor = 0xFFFF;
    VanguardPrintColor = 0;
    ShowVanguardLine = false;
    ActualGantt = false;
    PrintNamePrefix = false;
    WholeBarSetting = true;
    ShowBarFrame = true;
    // Added to whatever the list holds: a second run of SetDefaults on one object would leave 12
    // names and 18 row styles.
    for (const QString &name : {workkind::Real(), workkind::Milestone(), workkind::Auxiliary(), workkind::Suspended(),
             workkind::Gap(), workkind::Other()})
        WorkClassNames.push_back(name);
}

void TGanttSet::AddDefaultRowStyles()
{
    // Level 0 keeps the solid critical bar of a default row style. Levels 1 to 8 get a
    // cross-hatched one instead, which makes nine styles in all.
    RowStyles.emplace_back();
    for (int level = 1; level < 9; ++level) {
        TGanttRowStyle style;
        style.barStyles[0].brushStyle = brushstyle::bsDiagCross;
        RowStyles.push_back(std::move(style));
    }
}

// The member-wise copy picks up new members by itself, whereas IsEqual, SaveToFile and the loaders
// each need them added by hand.
void TGanttSet::Assign(const TGanttSet &other)
{
    if (&other == this)
        return;
    *this = other;
}

// Row styles are compared through TGanttRowStyle::IsEqual, so what that leaves out, the cell brush
// style, makes no difference here either.
bool TGanttSet::IsEqual(const TGanttSet &o) const
{
    return ShowRelationLines == o.ShowRelationLines && ProgressBoxColor == o.ProgressBoxColor
        && TitleScreenColor == o.TitleScreenColor && TitlePrintColor == o.TitlePrintColor
        && TextScreenColor == o.TextScreenColor && TextPrintColor == o.TextPrintColor && Size1 == o.Size1
        && Size2 == o.Size2 && Size3 == o.Size3 && Size4 == o.Size4 && ActualBarStyle.IsEqual(o.ActualBarStyle)
        && TitleFont == o.TitleFont && TextFont == o.TextFont && ScaleOnEveryPage == o.ScaleOnEveryPage
        && ExplainPerScale == o.ExplainPerScale && RowStylesEqual(o.RowStyles)
        && VanguardLinePosition == o.VanguardLinePosition && VanguardLineWidth == o.VanguardLineWidth
        && VanguardScreenColor == o.VanguardScreenColor && VanguardPrintColor == o.VanguardPrintColor
        && ShowVanguardLine == o.ShowVanguardLine && ActualGantt == o.ActualGantt
        && PrintNamePrefix == o.PrintNamePrefix && WholeBarSetting == o.WholeBarSetting
        && ShowBarFrame == o.ShowBarFrame && WorkClassNames == o.WorkClassNames && PagedDisplay == o.PagedDisplay
        && MaxRowsPerPage == o.MaxRowsPerPage;
}

bool TGanttSet::RowStylesEqual(const std::vector<TGanttRowStyle> &rowStyles) const
{
    // Equal sizes are needed before the loop, which indexes both lists with one counter.
    if (RowStyles.size() != rowStyles.size())
        return false;
    for (size_t i = 0; i < RowStyles.size(); ++i) {
        if (!RowStyles[i].IsEqual(rowStyles[i]))
            return false;
    }
    return true;
}

std::int32_t TGanttSet::GetVanguardLineColor(const TPertDrawMode &mode) const
{
    // With the defaults this gives yellow on screen and black for off-screen output.
    return mode.IsOffScreenOutput() ? VanguardPrintColor : VanguardScreenColor;
}

double TGanttSet::GetVanguardLineWidth(const TPertDrawMode &mode) const
{
    return mode.ScreenToDeviceX(VanguardLineWidth);
}

// Returns a copy, so changing the result does not change the settings. With the nine default
// styles, level 9 gets a plain default style, whose critical bar is solid like that of level 0 and
// not cross-hatched like that of level 8.
TGanttRowStyle TGanttSet::GetRowStyle(std::int32_t level) const
{
    if (level >= 0 && size_t(level) < RowStyles.size())
        return RowStyles[size_t(level)];
    return TGanttRowStyle();
}

void TGanttSet::SaveToFile(ByteWriter &out) const
{
    // LoadFromFile reads any version above 3 as this layout, so a change in the lists below needs
    // a higher number and a branch for version 4 there.
    out.writeInt32(4);
    TLcFile::WriteIntList(std::vector<int> {ShowRelationLines, VanguardLinePosition, MaxRowsPerPage}, out);
    TLcFile::WriteIntList(
        std::vector<int> {TitleScreenColor, TitlePrintColor, VanguardScreenColor, VanguardPrintColor}, out);
    TitleFont.SaveToFile(out);
    TLcFile::WriteDoubleList({Size1, Size2, Size3, Size4, VanguardLineWidth}, out);
    TLcFile::WriteBoolList({ShowVanguardLine, ActualGantt, PrintNamePrefix, WholeBarSetting, ShowBarFrame,
                               ScaleOnEveryPage, ExplainPerScale, PagedDisplay},
        out);
    SaveRowStyles(out);
    TLcFile::WriteStringList(WorkClassNames, out);
    ActualBarStyle.SaveToFile(out);
}

void TGanttSet::LoadFromFile(ByteReader &in)
{
    const std::uint32_t version = in.readUInt32();
    // The version is unsigned, so a stored -1 counts as a very large version and takes the current
    // layout, not the old one.
    if (version <= 3) {
        LoadOldVersion(version, in);
        return;
    }
    LoadLeadingLists(in, true);
    // The slots follow the order in which SaveToFile writes the flags; a new flag belongs at the
    // end of both.
    std::vector<bool> flags {false, false, PrintNamePrefix, false, ShowBarFrame, false, false, false};
    TLcFile::ReadBoolList(flags, in);
    ShowVanguardLine = flags[0];
    ActualGantt = flags[1];
    PrintNamePrefix = flags[2];
    WholeBarSetting = flags[3];
    ShowBarFrame = flags[4];
    ScaleOnEveryPage = flags[5];
    ExplainPerScale = flags[6];
    PagedDisplay = flags[7];
    LoadRowStyles(in);
    WorkClassNames.clear();
    WorkClassNames = TLcFile::LoadStringList(in);
    ActualBarStyle.LoadFromFile(in);
}

// Expects versions 0 to 3 only. Version 3 is the version 2 layout followed by the work class names
// as narrow strings, which are converted here. Version 0 passes both branches and is read by the
// rest of the method.
void TGanttSet::LoadOldVersion(std::uint32_t version, ByteReader &in)
{
    if (version == 1) {
        LoadVersion1(in);
        return;
    }
    if (version >= 2) {
        LoadVersion2(in);
        if (version == 3) {
            WorkClassNames.clear();
            WorkClassNames = ToUnicodeStringList(TLcFile::LoadStdStringList(in));
        }
        return;
    }
    std::vector<int> first(1, 0);
    TLcFile::ReadIntList(first, in);
    ShowRelationLines = first[0];
    // A list shorter than the record expects leaves the missing members as they were.
    std::vector<int> colors;
    TLcFile::AppendIntList(colors, in);
    std::int32_t *colorMembers[]
        = {&ProgressBoxColor, &TitleScreenColor, &TitlePrintColor, &TextScreenColor, &TextPrintColor};
    // Both limits are needed: a list of three colours sets the progress box and the two title
    // colours and leaves the text colours alone, while a sixth colour would have no member to go
    // to.
    for (size_t i = 0; i < std::size(colorMembers) && i < colors.size(); ++i)
        *colorMembers[i] = colors[i];
    std::vector<double> sizes;
    TLcFile::AppendDoubleList(sizes, in);
    double *sizeMembers[] = {&Size1, &Size2, &Size3, &Size4};
    for (size_t i = 0; i < std::size(sizeMembers) && i < sizes.size(); ++i)
        *sizeMembers[i] = sizes[i];
    // Read into temporaries and dropped, because the reader has to move past them to reach the two
    // fonts.
    for (int i = 0; i < 3; ++i)
        TGanttgraStyle().LoadFromFile(in); // bar styles of a layout no longer used
    TitleFont.LoadFromFile(in);
    TextFont.LoadFromFile(in);
}

// This version stores no flags, so the vanguard line and scale switches stay as they were.
void TGanttSet::LoadVersion1(ByteReader &in)
{
    LoadLeadingLists(in, false);
    LoadRowStyles(in);
}

// The lists and the title font that versions 1 to 4 begin with; version 4 adds the rows per page.
void TGanttSet::LoadLeadingLists(ByteReader &in, bool withRowsPerPage)
{
    // The third slot exists only when withRowsPerPage is set, so the condition that reads ints[2]
    // has to match the one that adds it.
    std::vector<int> ints {0, VanguardLinePosition};
    if (withRowsPerPage)
        ints.push_back(MaxRowsPerPage);
    TLcFile::ReadIntList(ints, in);
    ShowRelationLines = ints[0];
    VanguardLinePosition = ints[1];
    if (withRowsPerPage)
        MaxRowsPerPage = ints[2];
    std::vector<int> colors {0xFFFFFF, 0xFFFFFF, VanguardScreenColor, VanguardPrintColor};
    TLcFile::ReadIntList(colors, in);
    TitleScreenColor = colors[0];
    TitlePrintColor = colors[1];
    VanguardScreenColor = colors[2];
    VanguardPrintColor = colors[3];
    TitleFont.LoadFromFile(in);
    // The fifth number is the vanguard line width, stored in one list with the four sizes.
    std::vector<double> sizes {1.0, 1.0, 1.0, 1.0, VanguardLineWidth};
    TLcFile::ReadDoubleList(sizes, in);
    Size1 = sizes[0];
    Size2 = sizes[1];
    Size3 = sizes[2];
    Size4 = sizes[3];
    VanguardLineWidth = sizes[4];
}

void TGanttSet::LoadVersion2(ByteReader &in)
{
    LoadLeadingLists(in, false);
    // Two flags stand here where version 4 has eight, and the scale flag is at position 1 instead
    // of 5, so the two lists cannot share a reader.
    std::vector<bool> flags {false, ScaleOnEveryPage};
    TLcFile::ReadBoolList(flags, in);
    ShowVanguardLine = flags[0];
    ScaleOnEveryPage = flags[1];
    LoadRowStyles(in);
}

void TGanttSet::SaveRowStyles(ByteWriter &out) const
{
    // Only the count is written here; each row style begins with a version of its own and can
    // change its layout independently.
    out.writeInt32(std::int32_t(RowStyles.size()));
    for (const TGanttRowStyle &style : RowStyles)
        style.SaveToFile(out);
}

void TGanttSet::LoadRowStyles(ByteReader &in)
{
    const std::int32_t count = in.readInt32();
    // The constructor has already put nine default styles in the list; they must go first so that
    // the stored ones start at level 0.
    RowStyles.clear();
    ReadBoundedList(in, count, RowStyles);
}
