// Resource data of the older project files: usage stored day by day as chains of
// legacy records, and the chart's resources as a list of resource numbers. They
// become the custom chart list and the resource sources.

#include "foundation/LcFile.h"
#include "model/LegacyRecsource.h"
#include "model/ResListdt.h"
#include "network/Pertgra.h"
#include "platform/CodePage.h"

#include <algorithm>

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
    for (const auto &chain : chains)
        for (const Trecsource *record = chain.get(); record; record = record->Next()) {
            const QString number = codepage::toUnicode(record->number);
            if (std::find(numbers.begin(), numbers.end(), number) == numbers.end())
                numbers.push_back(number);
        }
}

void Tpertgra::ListLegacySegments(const TLegacyDayChains &chains, std::vector<TRecSource_dt> &segments) const
{
    const TPrjCalendar &calendar = GetCalendar();
    for (std::size_t day = 0; day < chains.size(); ++day)
        for (const Trecsource *record = chains[day].get(); record; record = record->Next()) {
            TRecSource_dt segment;
            record->ToUsageSegment(segment, calendar);
            segment.SetQuantity(record->dailyRate);
            // The whole project day.
            segment.SetInterval(
                calendar.ProjectDayToDate(double(day), 1), calendar.ProjectDayToDate(double(day + 1), 2));
            segments.push_back(std::move(segment));
        }
}

void Tpertgra::CollectLegacyUsage(const TLegacyDayChains &chains, TResListdt &series, const QString &number) const
{
    const TPrjCalendar &calendar = GetCalendar();
    std::vector<TRecSource_dt> segments;
    ListLegacySegments(chains, segments);
    for (const TRecSource_dt &segment : segments)
        if (segment.GetNumber() == number)
            series.AddUsage(segment, calendar);
}

void Tpertgra::BuildLegacyUsageSeries(const TLegacyDayChains &chains, std::vector<TResListdt> &seriesList) const
{
    std::vector<QString> numbers;
    CollectLegacyNumbers(chains, numbers);
    for (const QString &number : numbers) {
        TResListdt series;
        CollectLegacyUsage(chains, series, number);
        seriesList.push_back(series);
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
    for (const QString &number : numbers) {
        TPertRes entry;
        if (resourceLibrary.FindByNumber(number, entry))
            resourceSources.push_back(entry.resource);
    }
}
