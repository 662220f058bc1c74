#include "model/Workdata.h"

#include "foundation/LcFile.h"
#include "foundation/LcTime.h"
#include "model/GanttColumnList.h"
#include "platform/CodePage.h"

#include <cstdint>

namespace {

constexpr std::int32_t CurrentVersion = 11;

// The smallest number of bytes one legacy resource record can take: a chain record
// holds at least its version, an embedded one three strings, two floats, a string
// and two floats.
constexpr qsizetype MinChainRecordSize = 4;
constexpr qsizetype MinEmbeddedRecordSize = 32;

// Every float of these records is a time, duration or rate.
float readFloat(ByteReader &in)
{
    return in.readFiniteFloat(0.0f);
}

// Durations and starts of versions 2 to 5 were kept as floats; cut to whole hours.
double readFloatDays(ByteReader &in)
{
    return TLcWorkdur::TruncateToLevel(double(readFloat(in)), 3);
}

void readFourStyleFlags(Tworkdata &w, ByteReader &in)
{
    w.customFont = in.readBool();
    w.customWidth = in.readBool();
    w.customColor = in.readBool();
    w.customLineStyle = in.readBool();
}

void readRect(Tworkdata &w, const std::vector<double> &numbers, size_t first)
{
    w.freeLabelRect.left = numbers[first];
    w.freeLabelRect.top = numbers[first + 1];
    w.freeLabelRect.right = numbers[first + 2];
    w.freeLabelRect.bottom = numbers[first + 3];
}

// Versions 10 and later: lists of 7 flags, 12 numbers, 7 integers, 1 colour and 7 texts.
void loadVersion10(Tworkdata &w, ByteReader &in, bool withSlopeLine)
{
    std::vector<bool> flags(7, true);
    flags[5] = w.noRestDays;
    flags[6] = w.customSlopeLine;
    TLcFile::ReadBoolList(flags, in);
    w.customFont = flags[0];
    w.customWidth = flags[1];
    w.customColor = flags[2];
    w.customLineStyle = flags[3];
    w.critical = flags[4];
    w.noRestDays = flags[5];
    w.customSlopeLine = flags[6];

    std::vector<double> numbers(12, 0.0);
    numbers[10] = w.deliveryDate;
    numbers[11] = w.startOffset;
    TLcFile::ReadDoubleList(numbers, in);
    w.duration = numbers[0];
    w.start = numbers[1];
    w.milestoneWidth = numbers[2];
    readRect(w, numbers, 3);
    w.ganttRowHeight = numbers[7];
    w.actualDuration = numbers[8];
    w.actualStart = numbers[9];
    w.deliveryDate = numbers[10];
    w.startOffset = numbers[11];

    std::vector<int> integers(7, 0);
    integers[6] = w.priority;
    TLcFile::ReadIntList(integers, in);
    w.lineWidth = integers[0];
    w.placeMode = integers[1];
    w.namePosition = integers[2];
    w.groupNumber = integers[3];
    w.workNumber = integers[4];
    w.ownGanttStyle = integers[5];
    w.priority = integers[6];

    std::vector<int> colors(1, 0);
    TLcFile::ReadIntList(colors, in);
    w.lineColor = colors[0];

    std::vector<QString> texts(7);
    TLcFile::ReadStringList(texts, in);
    w.name = texts[0];
    w.lineStyle = texts[1];
    w.kindText = texts[2];
    w.extraText1 = texts[3];
    w.groupName = texts[4];
    w.extraText2 = texts[5];
    w.extraText3 = texts[6];

    w.font.LoadFromFile(in);
    w.ganttStyle.LoadFromFile(in);
    LoadColumnList(w.showDataList, in);
    w.resList.LoadFromFile(in);
    w.laodongLiang.LoadFromFile(in);
    w.gclCal.LoadFromFile(in);
    if (withSlopeLine)
        w.slopeLineStyle.LoadFromFile(in);
}

// Versions 6 to 9 share one layout; 6 has shorter flag and number lists and narrow texts.
void loadVersion6To9(Tworkdata &w, ByteReader &in, std::uint32_t version)
{
    const bool hasActuals = version >= 7;

    std::vector<bool> flags(hasActuals ? 6 : 5, true);
    if (hasActuals)
        flags[5] = w.noRestDays;
    TLcFile::ReadBoolList(flags, in);
    w.customFont = flags[0];
    w.customWidth = flags[1];
    w.customColor = flags[2];
    w.customLineStyle = flags[3];
    w.critical = flags[4];
    if (hasActuals)
        w.noRestDays = flags[5];

    std::vector<double> numbers(hasActuals ? 12 : 10, 0.0);
    numbers[9] = w.ganttRowHeight;
    TLcFile::ReadDoubleList(numbers, in);
    w.duration = numbers[0];
    w.start = numbers[1];
    w.SetQuantity(numbers[2]);
    w.SetFinishRatio(numbers[3]);
    w.milestoneWidth = numbers[4];
    readRect(w, numbers, 5);
    w.ganttRowHeight = numbers[9];
    if (hasActuals) {
        w.actualDuration = numbers[10];
        w.actualStart = numbers[11];
    }

    std::vector<int> integers(6, 0);
    TLcFile::ReadIntList(integers, in);
    w.lineWidth = integers[0];
    w.placeMode = integers[1];
    w.namePosition = integers[2];
    w.groupNumber = integers[3];
    w.workNumber = integers[4];
    w.ownGanttStyle = integers[5];

    std::vector<int> colors(1, 0);
    TLcFile::ReadIntList(colors, in);
    w.lineColor = colors[0];

    std::vector<QString> texts(8);
    if (hasActuals) {
        TLcFile::ReadStringList(texts, in);
    } else {
        std::vector<QByteArray> narrow(8);
        TLcFile::ReadStdStringList(narrow, in);
        for (size_t i = 0; i < narrow.size(); ++i)
            texts[i] = codepage::toUnicode(narrow[i]);
    }
    w.name = texts[0];
    w.lineStyle = texts[1];
    w.kindText = texts[2];
    w.extraText1 = texts[3];
    w.groupName = texts[4];
    w.SetQuantityUnit(texts[5]);
    w.extraText2 = texts[6];
    w.extraText3 = texts[7];

    w.font.LoadFromFile(in);
    w.ganttStyle.LoadFromFile(in);
    LoadColumnList(w.showDataList, in);
    w.resList.LoadFromFile(in);
    if (version >= 8)
        w.laodongLiang.LoadFromFile(in);
    // Its own quantity record replaces the quantity, ratio and unit of the lists.
    if (version >= 9)
        w.gclCal.LoadFromFile(in);
}

// Versions 2 to 5: fixed fields, narrow texts, float times and legacy resource chains.
void loadVersion2To5(Tworkdata &w, ByteReader &in, std::uint32_t version)
{
    w.name = ReadCodePageString(in);
    w.font.LoadFromFile(in);
    readFourStyleFlags(w, in);
    w.lineWidth = in.readInt32();
    w.lineColor = in.readInt32();
    w.lineStyle = ReadCodePageString(in);
    w.placeMode = in.readInt32();
    w.namePosition = in.readInt32();
    w.duration = readFloatDays(in);
    w.kindText = ReadCodePageString(in);
    in.skip(2 * 4);
    w.start = readFloatDays(in);
    w.critical = in.readBool();
    w.extraText1 = ReadCodePageString(in);
    w.groupName = ReadCodePageString(in);
    w.groupNumber = in.readInt32();
    w.SetQuantity(in.readFiniteDouble(w.GetQuantity()));
    w.SetQuantityUnit(ReadCodePageString(in));

    ReadBoundedList(
        in, TLcFile::ReadCount(in, MinChainRecordSize),
        [](ByteReader &in) {
            Trecsource chain;
            chain.LoadChain(in);
            return chain;
        },
        [&w](Trecsource chain) { w.legacyResources.push_back(std::move(chain)); });

    w.extraText2 = ReadCodePageString(in);
    w.extraText3 = ReadCodePageString(in);
    in.skip(2 * 8);
    w.workNumber = in.readInt32();
    w.SetFinishRatio(in.readFiniteDouble(w.gclCal.manualFinishRatio));
    if (version >= 3)
        w.milestoneWidth = in.readFiniteDouble(w.milestoneWidth);
    if (version >= 4) {
        w.ownGanttStyle = in.readInt32();
        w.ganttStyle.LoadFromFile(in);
    }
    if (version >= 5)
        LoadColumnList(w.showDataList, in);
}

} // namespace

void Tworkdata::SaveToFile(ByteWriter &out) const
{
    out.writeInt32(CurrentVersion);
    TLcFile::WriteBoolList(
        {customFont, customWidth, customColor, customLineStyle, critical, noRestDays, customSlopeLine}, out);
    TLcFile::WriteDoubleList(
        {duration, start, milestoneWidth, freeLabelRect.left, freeLabelRect.top, freeLabelRect.right,
            freeLabelRect.bottom, ganttRowHeight, actualDuration, actualStart, deliveryDate, startOffset},
        out);
    TLcFile::WriteIntList(
        std::vector<int> {lineWidth, placeMode, namePosition, groupNumber, workNumber, ownGanttStyle, priority}, out);
    TLcFile::WriteIntList(std::vector<int> {lineColor}, out);
    TLcFile::WriteStringList({name, lineStyle, kindText, extraText1, groupName, extraText2, extraText3}, out);
    font.SaveToFile(out);
    ganttStyle.SaveToFile(out);
    SaveColumnList(showDataList, out);
    resList.SaveToFile(out);
    laodongLiang.SaveToFile(out);
    gclCal.SaveToFile(out);
    slopeLineStyle.SaveToFile(out);
}

void Tworkdata::LoadFromFile(ByteReader &in)
{
    // Compared unsigned: a negative version is a newer one, read as the current.
    const std::uint32_t version = in.readUInt32();
    if (version >= 10)
        loadVersion10(*this, in, version >= 11);
    else if (version >= 6)
        loadVersion6To9(*this, in, version);
    else if (version >= 2)
        loadVersion2To5(*this, in, version);
}

void Tworkdata::LoadLegacyRecord(ByteReader &in, double formatNumber)
{
    const double f = formatNumber;
    name = ReadCodePageString(in);
    ReadLegacyFont(in, font.Font());
    readFourStyleFlags(*this, in);
    lineWidth = in.readInt32();
    lineColor = in.readInt32();
    lineStyle = ReadCodePageString(in);
    placeMode = in.readInt32();
    namePosition = in.readInt32();
    duration = double(readFloat(in));
    kindText = ReadCodePageString(in);
    in.skip(2 * 4);
    start = double(readFloat(in));
    critical = in.readBool();
    if (f >= 1.2) {
        extraText1 = ReadCodePageString(in);
        groupName = ReadCodePageString(in);
        groupNumber = in.readInt32();
        SetQuantity(in.readFiniteDouble(GetQuantity()));
    }
    if (f >= 1.28)
        SetQuantityUnit(ReadCodePageString(in));

    ReadBoundedList(
        in, TLcFile::ReadCount(in, MinEmbeddedRecordSize),
        [f](ByteReader &in) {
            Trecsource record;
            record.LoadEmbedded(in, f);
            return record;
        },
        [this](Trecsource record) { legacyResources.push_back(std::move(record)); });

    if (f >= 1.38) {
        extraText2 = ReadCodePageString(in);
        extraText3 = ReadCodePageString(in);
        in.skip(2 * 8);
        workNumber = in.readInt32();
    }
    if (f >= 1.5) {
        const double ratio = in.readFiniteDouble(gclCal.manualFinishRatio);
        // Releases 1.5 to 1.508 stored a ratio that means nothing.
        SetFinishRatio(f < 1.509 ? -0.01 : ratio);
    }
}
