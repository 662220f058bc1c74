// The legacy project format: files whose version text is a number up to 1.54, with
// fixed fields gated by that number, code-page texts and the oldest record layouts.
// Only read.

#include "foundation/LcFile.h"
#include "foundation/LcTime.h"
#include "model/LegacyRecsource.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "network/PertgraFile.h"
#include "network/Vertex.h"

#include <bit>
#include <cmath>
#include <unordered_set>

namespace {

double secondCountToDay(std::int32_t seconds)
{
    return std::trunc(UnixTimeToDateTime(seconds));
}

// Only the colour of some legacy font records is still used.
std::int32_t readLegacyFontColor(ByteReader &in)
{
    TPlatformFont font;
    ReadLegacyFont(in, font);
    return font.color();
}

void readLegacyFont(ByteReader &in, TLcFont &font)
{
    TPlatformFont read = font.Font();
    ReadLegacyFont(in, read);
    font.Assign(read);
}

} // namespace

void Tpertgra::LoadLegacySettings(ByteReader &in, double v)
{
    title = ReadCodePageString(in);
    gantt.title = ReadCodePageString(in);
    // The path stored in the file is dropped: the document keeps the one it was opened from.
    ReadCodePageString(in);
    readLegacyFont(in, titleFont);
    titlePrintColor = titleFont.Font().color();
    titleScreenColor = titlePrintColor;
    titleGap = in.readInt32();
    gantt.titleGap = in.readInt32();
    alwaysShowTitle = in.readBool();

    // Every identity that is not 0 stands for one node record of the graph; the graph
    // reader fills these places.
    ClearGraph();
    const qsizetype identities = TLcFile::ReadCount(in, 4);
    for (qsizetype i = 0; i < identities && !in.pastEnd(); ++i)
        if (in.readInt32() != 0 && !in.pastEnd())
            AddVertex(std::make_unique<Tvertex>());
    in.readInt32();
    SetCalendarStartDate(secondCountToDay(in.readInt32()));
    in.readInt32();

    TShowStyleImages images;
    for (TPertShowStyle &image : images)
        image.LoadFromFile(in);
    images[0].Reserved3 = std::bit_cast<std::uint32_t>(10.0f);
    ApplyShowStyleImages(images);

    gridShown = in.readBool();
    legacyNetworkView = in.readBool();
    readLegacyFont(in, settings.WorkNameFont);
    workFontPrintColor = readLegacyFontColor(in);
    workFontScreenColor = readLegacyFontColor(in);
    if (v >= 1.2) {
        endMarkerShown = in.readBool();
        viewMode = ViewModeFromFile(in.readInt32());
        readLegacyFont(in, nodeFont);
    }
    networkGrid->ReadLegacyColours(in, networkGrid->screenColors, v);
    networkGrid->ReadLegacyColours(in, networkGrid->printColors, v);
    if (v >= 1.2)
        networkGrid->LoadFromOldFile(in, v);

    TLegacyDayChains chains;
    ReadOldestDayResources(in, chains);
    TakeLegacyDayResources(chains);
    std::vector<QString> numbers;
    ReadOldestResourceNumbers(in, numbers);
    ResolveResourceNumbers(numbers);

    if (v >= 1.1) {
        gantt.LoadFromOldFile(in, v);
        for (int i = 0; i < 2 && !in.pastEnd(); ++i) {
            Tgantt dropped;
            dropped.LoadFromOldFile(in, v);
        }
    }
    if (v > 1.28)
        bands.LoadOldFromFile(in);
    if (v > 1.38)
        showTimeParameters = in.readInt32();
    if (v > 1.5)
        LoadOldLineValues(in);
    // Files up to 1.519 hold no fill: the brushes keep their defaults.
    TLcBrush first;
    TLcBrush second;
    if (v > 1.519) {
        in.readInt32();
        first.LoadUnversioned(in);
        second.LoadUnversioned(in);
        timeAxis.LoadOldFromFile(in);
        LoadLegacyRestDays(in);
        SetVanguardLineShown(in.readBool());
    }
    SetResourceChartFill(first, second);
    if (v > 1.529)
        timeDataShowMode.LoadOldFromFile(in);
    if (v > 1.539)
        LoadLegacyAnnotations(in);
}

bool Tpertgra::LoadLegacyGraph(ByteReader &in, double v)
{
    const qsizetype count = qsizetype(vertices.size());
    if (count == 0)
        return false;
    ClearGraph();
    std::unordered_set<Tedge *> withNextSegment;
    const bool whole = ReadNodesWithWorks(
        in, count, [](Tvertex &node, ByteReader &in) { node.LoadOldFromFile(in); },
        [v, &withNextSegment](Tedge &work, ByteReader &in) {
            const TEdgeStoredLinks links = work.ReadLegacyRecord(in, v);
            if (links.nextSegment)
                withNextSegment.insert(&work);
            return links;
        });
    if (!whole)
        return false;
    for (const auto &node : vertices)
        LinkOutEdgesToVertex(node.get());

    // A work whose end index names no node gets one at its finish day, as in the
    // current graph section: the calculation needs every work to end somewhere.
    ResolveEndVertices();
    // The stored degrees may disagree with the links; everything after relies on them.
    CountInDegrees();
    CountOutDegrees();

    // Of the continuing works leaving the end node, the last one becomes the next segment;
    // a work that ends where it starts never continues itself.
    for (const auto &node : vertices)
        for (Tedge *work = node->GetFirstOutEdge(); work; work = work->GetNextOutEdge()) {
            Tedge *next = nullptr;
            if (withNextSegment.count(work) && work->GetEndVertex())
                for (Tedge *out = work->GetEndVertex()->GetFirstOutEdge(); out; out = out->GetNextOutEdge())
                    if (out != work && out->ContinuesSegment())
                        next = out;
            work->SetNextSegment(next);
        }
    return true;
}

void Tpertgra::LoadLegacyAnnotations(ByteReader &in)
{
    // Each record holds at least its version, a double.
    ReadBoundedList(
        in, TLcFile::ReadCount(in, 8),
        [](ByteReader &in) {
            auto annotation = std::make_unique<TBiaoZhu>();
            annotation->LoadFromOldFile(in);
            return annotation;
        },
        [this](std::unique_ptr<TBiaoZhu> annotation) { annotations.push_back(std::move(annotation)); });
}

void Tpertgra::LoadLegacyRestDays(ByteReader &in)
{
    const qsizetype count = TLcFile::ReadCount(in, 4);
    TPertTime_out periods;
    periods.SetHidden(false);
    for (qsizetype i = 0; i < count && !in.pastEnd(); ++i) {
        const double day = UnixTimeToDateTime(in.readInt32());
        if (!in.pastEnd())
            periods.Append(Ttimeintval(day, day + 1.0));
    }
    SetRestPeriods(periods);
}
