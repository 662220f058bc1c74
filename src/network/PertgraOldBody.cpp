// Bodies of block version 2 and members blocks of versions 0 to 7: the layouts
// before the settings moved into typed lists and member records. Only read.

#include "foundation/LcDrawConvert.h"
#include "foundation/LcFile.h"
#include "foundation/LcTime.h"
#include "model/LegacyRecsource.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "network/PertgraFile.h"
#include "network/Vertex.h"
#include "platform/CodePage.h"

#include <bit>
#include <cmath>

namespace {

// A second count of the old layouts as the date of its day.
double secondCountToDay(std::int32_t seconds)
{
    return std::trunc(UnixTimeToDateTime(seconds));
}

// The Gantt chart records of the old layouts come three at a time; only the first
// still describes the document's chart.
void loadGanttTriple(Tgantt &gantt, ByteReader &in)
{
    gantt.LoadFromFile(in);
    for (int i = 0; i < 2 && !in.pastEnd(); ++i) {
        Tgantt dropped;
        dropped.LoadFromFile(in);
    }
}

} // namespace

bool Tpertgra::LoadOldBody(ByteReader &in, std::uint32_t blockVersion, TProjectBodyIo &io)
{
    if (blockVersion < 2)
        return false;
    LoadSettingsV2(in, io);
    if (in.pastEnd() || !LoadGraphV2(in, io))
        return false;
    return FinishBodyRead();
}

void Tpertgra::LoadSettingsV2(ByteReader &in, TProjectBodyIo &)
{
    title = codepage::toUnicode(ReadByteString(in));
    gantt.title = codepage::toUnicode(ReadByteString(in));
    // The path the file was saved under says nothing about where it lies now: a later
    // save must go where the file was opened from.
    ReadByteString(in);
    titleFont.LoadFromFile(in);
    titlePrintColor = in.readInt32();
    titleScreenColor = in.readInt32();
    titleGap = in.readInt32();
    gantt.titleGap = in.readInt32();
    alwaysShowTitle = in.readBool();
    in.readInt32();
    SetCalendarStartDate(secondCountToDay(in.readInt32()));
    TShowStyleImages images;
    for (TPertShowStyle &image : images)
        image.LoadFromFile(in);
    ApplyShowStyleImages(images);
    gridShown = in.readBool();
    legacyNetworkView = in.readBool();
    settings.WorkNameFont.LoadFromFile(in);
    workFontPrintColor = in.readInt32();
    workFontScreenColor = in.readInt32();
    endMarkerShown = in.readBool();
    viewMode = ViewModeFromFile(in.readInt32());
    nodeFont.LoadFromFile(in);
    networkGrid->LoadFromFile(in);
    TLegacyDayChains chains;
    ReadLegacyDayResources(in, chains);
    TakeLegacyDayResources(chains);
    std::vector<QString> numbers;
    ReadResourceNumbers(in, numbers);
    ResolveResourceNumbers(numbers);
    loadGanttTriple(gantt, in);
    bands.LoadFromFile(in);
    showTimeParameters = in.readInt32();
    LoadOldLineValues(in);
    in.readInt32();
    LoadResourceChartFill(in);
    timeAxis.LoadFromFile(in);
    LoadLegacyRestDays(in);
    SetVanguardLineShown(in.readBool());
    timeDataShowMode.LoadFromFile(in);
    LoadAnnotations(in);
}

bool Tpertgra::LoadGraphV2(ByteReader &in, TProjectBodyIo &io)
{
    return ReadLinkedGraph(in, io) > 0;
}

void Tpertgra::LoadOldLineValues(ByteReader &in)
{
    std::int32_t *colors[] = {&auxiliaryScreenColor, &auxiliaryPrintColor, &suspendedScreenColor,
        &suspendedPrintColor, &spareScreenColor, &sparePrintColor};
    for (std::int32_t *color : colors)
        *color = in.readInt32();
    auxiliaryLineWidth = in.readInt32();
    suspendedLineWidth = in.readInt32();
    spareViewValue = in.readInt32();
    SetVanguardDate(UnixTimeToDateTime(in.readInt32()));
}

void Tpertgra::LoadResourceChartFill(ByteReader &in)
{
    TLcBrush first;
    TLcBrush second;
    first.LoadFromFile(in);
    second.LoadFromFile(in);
    SetResourceChartFill(first, second);
}

void Tpertgra::SetResourceChartFill(const TLcBrush &first, const TLcBrush &second)
{
    settings.Resgra.Fill.style = first.style;
    settings.Resgra.Fill.screenColor = first.color;
    settings.Resgra.Fill.printColor = second.color;
}

bool Tpertgra::LoadRawShowStyles(ByteReader &in, TShowStyleImages &images)
{
    if (in.readInt32() == 0 || in.pastEnd())
        return false;
    for (TPertShowStyle &image : images)
        image.LoadFromFile(in);
    images[0].Reserved3 = std::bit_cast<std::uint32_t>(16.0f);
    return !in.pastEnd();
}

void Tpertgra::ApplyShowStyleImages(const TShowStyleImages &images)
{
    SetShowStyle(images[0]);
    SetPrintColorStyle(images[1]);
    SetScreenColorStyle(images[2]);
}

void Tpertgra::LoadOldMembersHead(ByteReader &in, TOldMembersHead &head)
{
    titleFont.LoadFromFile(in);
    head.settingsFont.LoadFromFile(in);
    nodeFont.LoadFromFile(in);
    head.imagesRead = LoadRawShowStyles(in, head.images);
    networkGrid->LoadFromFile(in);
}

void Tpertgra::LoadOldMembersMiddle(ByteReader &in)
{
    loadGanttTriple(gantt, in);
    bands.LoadFromFile(in);
    LoadResourceChartFill(in);
    timeAxis.LoadFromFile(in);
    restDays.LoadFromFile(in);
    timeDataShowMode.LoadFromFile(in);
    LoadAnnotations(in);
}

void Tpertgra::ApplyOldMembersHead(const TOldMembersHead &head)
{
    // The images replace whatever show styles the chart settings record brought in.
    if (head.imagesRead)
        ApplyShowStyleImages(head.images);
    settings.WorkNameFont = head.settingsFont;
}

void Tpertgra::LoadMembersUpTo6(ByteReader &in, std::uint32_t version, TProjectBodyIo &)
{
    const auto change = ChangePassInputs();
    if (version == 0)
        return;
    TOldMembersHead head;
    LoadOldMembersHead(in, head);
    TLegacyDayChains chains;
    ReadLegacyDayResources(in, chains);
    TakeLegacyDayResources(chains);
    // The numbers name entries of the library, which follows later in the block.
    std::vector<QString> numbers;
    ReadResourceNumbers(in, numbers);
    LoadOldMembersMiddle(in);
    if (version >= 2)
        resourceLibrary.LoadFromFile(in);
    ResolveResourceNumbers(numbers);
    if (version >= 3)
        LoadDisplacements(in);
    if (version >= 4)
        LoadPictures(in);
    if (version >= 5)
        settings.LoadFromFile(in);
    if (version == 6)
        calendar.LoadFromFile(in);
    ApplyOldMembersHead(head);
}

void Tpertgra::LoadMembersV7(ByteReader &in, TProjectBodyIo &)
{
    const auto change = ChangePassInputs();
    TOldMembersHead head;
    LoadOldMembersHead(in, head);
    LoadOldMembersMiddle(in);
    resourceLibrary.LoadFromFile(in);
    LoadCustomDrawResources(in);
    LoadResourceSources(in);
    LoadDisplacements(in);
    LoadPictures(in);
    settings.LoadFromFile(in);
    ApplyOldMembersHead(head);
    if (head.imagesRead) {
        // The resource chart lived in the general block then: height, gap (screen
        // pixels) and the number of scale steps.
        const TPertShowStyle &general = head.images[0];
        settings.Resgra.Height = ScreenPixelsToMm(general.OldResChartHeight);
        settings.Resgra.Gap = ScreenPixelsToMm(general.OldResChartGap);
        settings.Resgra.ScaleCount = general.OldResScaleCount;
    }
    calendar.LoadFromFile(in);
}
