// Resource data of the older project files: usage stored day by day as chains of
// legacy records, and the chart's resources as a list of resource numbers. They
// become the custom chart list and the resource sources.

#include "foundation/LcFile.h"
#include "model/LegacyRecsource.h"
#include "model/ResListdt.h"
#include "network/Pertgra.h"
#include "platform/CodePage.h"

#include <algorithm>
#include <limits>
#include <map>
#include <unordered_map>
#include <unordered_set>

void Tpertgra::ReadLegacyDayResources(ByteReader &in, TLegacyDayChains &chains)
{
    chains.clear();
    // Every day holds at least its presence word.
    const qsizetype days = TLcFile::ReadCount(in, 4);
    for (qsizetype i = 0; i < days && !in.pastEnd(); ++i) {
        std::unique_ptr<Trecsource> first;
        if (in.readInt32() != 0 && !in.pastEnd()) {
            first = std::make_unique<Trecsource>();
            first->LoadChain(in);
        }
        chains.push_back(std::move(first));
    }
}

void Tpertgra::ReadOldestDayResources(ByteReader &in, TLegacyDayChains &chains)
{
    chains.clear();
    const qsizetype days = TLcFile::ReadCount(in, 4);
    for (qsizetype i = 0; i < days && !in.pastEnd(); ++i) {
        std::unique_ptr<Trecsource> first;
        bool more = in.readInt32() != 0;
        Trecsource *record = nullptr;
        // A chain ends with its link or with the data: a record costs at least its bytes.
        while (more && !in.pastEnd()) {
            auto read = std::make_unique<Trecsource>();
            read->number = codepage::fromUnicode(ReadCodePageString(in));
            read->name = codepage::fromUnicode(ReadCodePageString(in));
            read->unit = codepage::fromUnicode(ReadCodePageString(in));
            read->unitPrice = in.readFiniteFloat(0.0f);
            read->dailyRate = in.readFiniteFloat(0.0f);
            more = in.readInt32() != 0;
            if (in.pastEnd())
                break;
            Trecsource *appended = read.get();
            if (record)
                record->SetNext(std::move(read));
            else
                first = std::move(read);
            record = appended;
        }
        chains.push_back(std::move(first));
    }
}

namespace {

template <typename ReadText> void readNumberList(ByteReader &in, std::vector<QString> &numbers, ReadText readText)
{
    numbers.clear();
    // Every text holds at least its byte count.
    const qsizetype count = TLcFile::ReadCount(in, 4);
    for (qsizetype i = 0; i < count && !in.pastEnd(); ++i) {
        QString number = readText(in);
        if (!in.pastEnd())
            numbers.push_back(std::move(number));
    }
}

} // namespace

void Tpertgra::ReadResourceNumbers(ByteReader &in, std::vector<QString> &numbers)
{
    readNumberList(in, numbers, [](ByteReader &in) { return codepage::toUnicode(ReadByteString(in)); });
}

void Tpertgra::ReadOldestResourceNumbers(ByteReader &in, std::vector<QString> &numbers)
{
    readNumberList(in, numbers, [](ByteReader &in) { return ReadCodePageString(in); });
}

void Tpertgra::CollectLegacyNumbers(const TLegacyDayChains &chains, std::vector<QString> &numbers)
{
    // Every record of a day counts, not only the first, so that no resource of the
    // chains is left without its series.
    std::unordered_set<QString> seen(numbers.begin(), numbers.end());
    for (const auto &chain : chains)
        for (const Trecsource *record = chain.get(); record; record = record->Next()) {
            QString number = codepage::toUnicode(record->number);
            if (seen.insert(number).second)
                numbers.push_back(std::move(number));
        }
}

namespace {

// A record's usage over the whole project day.
TRecSource_dt daySegment(const Trecsource &record, std::size_t day, const TPrjCalendar &calendar)
{
    TRecSource_dt segment;
    record.ToUsageSegment(segment, calendar);
    segment.SetQuantity(record.dailyRate);
    segment.SetInterval(calendar.ProjectDayToDate(double(day), 1), calendar.ProjectDayToDate(double(day + 1), 2));
    return segment;
}

} // namespace

void Tpertgra::ListLegacySegments(const TLegacyDayChains &chains, std::vector<TRecSource_dt> &segments) const
{
    const TPrjCalendar &calendar = GetCalendar();
    for (std::size_t day = 0; day < chains.size(); ++day)
        for (const Trecsource *record = chains[day].get(); record; record = record->Next())
            segments.push_back(daySegment(*record, day, calendar));
}

void Tpertgra::BuildLegacyUsageSeries(const TLegacyDayChains &chains, std::vector<TResListdt> &seriesList) const
{
    std::vector<QString> numbers;
    CollectLegacyNumbers(chains, numbers);
    const std::size_t first = seriesList.size();
    std::unordered_map<QString, std::size_t> seriesOf;
    for (const QString &number : numbers)
        seriesOf.emplace(number, first + seriesOf.size());
    seriesList.resize(first + numbers.size());
    // Merging usage searches the series from its start. Usage that begins where the
    // series of the days before ends meets none of it, so such a day is merged on its
    // own and appended: the series is not searched again for every day. (Every record
    // of a day spans the same interval.)
    std::vector<double> seriesEnd(seriesList.size(), -std::numeric_limits<double>::infinity());
    const TPrjCalendar &calendar = GetCalendar();
    for (std::size_t day = 0; day < chains.size(); ++day) {
        std::map<std::size_t, TResListdt> alone;
        std::vector<std::pair<std::size_t, double>> ends;
        for (const Trecsource *record = chains[day].get(); record; record = record->Next()) {
            const TRecSource_dt segment = daySegment(*record, day, calendar);
            const std::size_t i = seriesOf.at(segment.GetNumber());
            TResListdt &into = segment.GetStart() >= seriesEnd[i] ? alone[i] : seriesList[i];
            into.AddUsage(segment, calendar);
            ends.emplace_back(i, segment.GetEnd());
        }
        for (const auto &[i, usage] : alone)
            for (const auto &segment : usage.GetSegments())
                seriesList[i].AppendCopy(*segment);
        for (const auto &[i, end] : ends)
            seriesEnd[i] = std::max(seriesEnd[i], end);
    }
}

void Tpertgra::TakeLegacyDayResources(TLegacyDayChains &chains)
{
    std::vector<TResListdt> seriesList;
    BuildLegacyUsageSeries(chains, seriesList);
    chains.clear();
    customDrawResources.Assign(seriesList);
}

void Tpertgra::ResolveResourceNumbers(const std::vector<QString> &numbers)
{
    // The first library entry of each number, as a search from the front finds it.
    const std::vector<TPertRes> &entries = resourceLibrary.Entries();
    std::unordered_map<QString, std::size_t> byNumber;
    byNumber.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        byNumber.try_emplace(entries[i].resource.GetNumber(), i);
    for (const QString &number : numbers)
        if (const auto found = byNumber.find(number); found != byNumber.end())
            resourceSources.push_back(entries[found->second].resource);
}
