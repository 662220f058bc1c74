/*
 * Writes a work record in the current layout and reads the older ones, choosing the reader by the
 * version number that starts the record. Nothing in the stream names a field, so each reader must
 * take them in exactly the stored order, spreading them over the record and its out-of-line
 * extras. Older layouts without a version of their own go through a separate entry, steered by a
 * format number from the caller. Both ways of loading end by giving up extras that hold only
 * defaults.
 */
#include "model/Workdata.h"

#include "foundation/LcFile.h"
#include "foundation/LcTime.h"
#include "model/GanttColumnList.h"
#include "model/WorkKinds.h"
#include "platform/CodePage.h"

#include <cstdint>

namespace {

// Raising this needs a matching case in LoadFromFile, and the layouts of lower versions must stay
// readable as they are.
constexpr std::int32_t CurrentVersion = 11;

// The smallest number of bytes one legacy resource record can take: a chain record
// holds at least its version, an embedded one three strings, two floats, a string
// and two floats.
constexpr qsizetype MinChainRecordSize = 4;
// With four bytes for an empty string this is 3 * 4 + 2 * 4 + 4 + 2 * 4 = 32.
constexpr qsizetype MinEmbeddedRecordSize = 32;

// The kind texts are the program's own constants: a read one shares its constant,
// so that a large project keeps no copy of it per work.
QString sharedKindText(QString text)
{
    // QString copies share one buffer, so returning the constant lets the buffer just read go. A
    // text that matches none is returned unchanged and is saved again as it was read.
    for (const QString &kind : {workkind::Real(), workkind::Dummy(), workkind::Milestone(), workkind::Auxiliary(),
             workkind::Suspended(), workkind::Gap(), workkind::Other()})
        if (text == kind)
            return kind;
    return text;
}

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

// Both old readers already hold a reference from EditExtras when they call this, so the second
// call has to yield the same object.
void readFourStyleFlags(Tworkdata &w, ByteReader &in)
{
    TWorkdataExtras &x = w.EditExtras();
    x.customFont = in.readBool();
    x.customWidth = in.readBool();
    x.customColor = in.readBool();
    x.customLineStyle = in.readBool();
}

// Takes four numbers in a row from `first` on, so the list must have at least first + 4 elements.
// The rectangle starts at 3 in versions 10 and later and at 5 in versions 6 to 9.
void readRect(TWorkdataExtras &x, const std::vector<double> &numbers, size_t first)
{
    x.freeLabelRect.left = numbers[first];
    x.freeLabelRect.top = numbers[first + 1];
    x.freeLabelRect.right = numbers[first + 2];
    x.freeLabelRect.bottom = numbers[first + 3];
}

// Versions 10 and later: lists of 7 flags, 12 numbers, 7 integers, 1 colour and 7 texts.
void loadVersion10(Tworkdata &w, TWorkdataExtras &x, ByteReader &in, bool withSlopeLine)
{
    // The elements are filled beforehand with what is to stand wherever ReadBoolList sets nothing:
    // true for the first five, the record's present value for the last two.
    std::vector<bool> flags(7, true);
    flags[5] = w.noRestDays;
    flags[6] = x.customSlopeLine;
    TLcFile::ReadBoolList(flags, in);
    x.customFont = flags[0];
    x.customWidth = flags[1];
    x.customColor = flags[2];
    x.customLineStyle = flags[3];
    w.critical = flags[4];
    w.noRestDays = flags[5];
    x.customSlopeLine = flags[6];

    std::vector<double> numbers(12, 0.0);
    // A 0 left in this slot would differ from the default date of 25569 and make IsDefault false
    // for a plain work, so the present value goes in first.
    numbers[10] = x.deliveryDate;
    numbers[11] = x.startOffset;
    TLcFile::ReadDoubleList(numbers, in);
    w.duration = numbers[0];
    w.start = numbers[1];
    x.milestoneWidth = numbers[2];
    readRect(x, numbers, 3);
    w.ganttRowHeight = numbers[7];
    x.actualDuration = numbers[8];
    x.actualStart = numbers[9];
    x.deliveryDate = numbers[10];
    x.startOffset = numbers[11];

    std::vector<int> integers(7, 0);
    integers[6] = x.priority;
    TLcFile::ReadIntList(integers, in);
    x.lineWidth = integers[0];
    x.placeMode = integers[1];
    x.namePosition = integers[2];
    x.groupNumber = integers[3];
    w.workNumber = integers[4];
    x.ownGanttStyle = integers[5];
    x.priority = integers[6];

    std::vector<int> colors(1, 0);
    TLcFile::ReadIntList(colors, in);
    x.lineColor = colors[0];

    std::vector<QString> texts(7);
    TLcFile::ReadStringList(texts, in);
    w.name = texts[0];
    x.lineStyle = texts[1];
    w.kindText = sharedKindText(texts[2]);
    x.extraText1 = texts[3];
    x.groupName = texts[4];
    x.extraText2 = texts[5];
    x.extraText3 = texts[6];

    // From here on the parts follow one another in their own file forms, in the order SaveToFile
    // writes them.
    x.font.LoadFromFile(in);
    x.ganttStyle.LoadFromFile(in);
    LoadColumnList(x.showDataList, in);
    x.resList.LoadFromFile(in);
    x.laodongLiang.LoadFromFile(in);
    x.gclCal.LoadFromFile(in);
    // A version 10 record ends before this style; reading it there would eat into whatever follows
    // the record.
    if (withSlopeLine)
        x.slopeLineStyle.LoadFromFile(in);
}

// Versions 6 to 9 share one layout; 6 has shorter flag and number lists and narrow texts.
void loadVersion6To9(Tworkdata &w, ByteReader &in, std::uint32_t version)
{
    TWorkdataExtras &x = w.EditExtras();
    const bool hasActuals = version >= 7;

    // Version 6 has 5 flags and 10 numbers. Version 7 added one flag and the two numbers of the
    // actual schedule at the ends of the lists, so the earlier indexes hold for both.
    std::vector<bool> flags(hasActuals ? 6 : 5, true);
    if (hasActuals)
        flags[5] = w.noRestDays;
    TLcFile::ReadBoolList(flags, in);
    x.customFont = flags[0];
    x.customWidth = flags[1];
    x.customColor = flags[2];
    x.customLineStyle = flags[3];
    w.critical = flags[4];
    if (hasActuals)
        w.noRestDays = flags[5];

    std::vector<double> numbers(hasActuals ? 12 : 10, 0.0);
    numbers[9] = w.ganttRowHeight;
    TLcFile::ReadDoubleList(numbers, in);
    w.duration = numbers[0];
    w.start = numbers[1];
    // Quantity and ratio sit between the start and the milestone width in this layout, which moves
    // the later numbers up by two against version 10.
    w.SetQuantity(numbers[2]);
    w.SetFinishRatio(numbers[3]);
    x.milestoneWidth = numbers[4];
    readRect(x, numbers, 5);
    w.ganttRowHeight = numbers[9];
    if (hasActuals) {
        x.actualDuration = numbers[10];
        x.actualStart = numbers[11];
    }

    std::vector<int> integers(6, 0);
    TLcFile::ReadIntList(integers, in);
    x.lineWidth = integers[0];
    x.placeMode = integers[1];
    x.namePosition = integers[2];
    x.groupNumber = integers[3];
    w.workNumber = integers[4];
    x.ownGanttStyle = integers[5];

    std::vector<int> colors(1, 0);
    TLcFile::ReadIntList(colors, in);
    x.lineColor = colors[0];

    std::vector<QString> texts(8);
    if (hasActuals) {
        TLcFile::ReadStringList(texts, in);
    } else {
        // Version 6 kept the same eight texts as code page bytes, so they are converted one by one
        // into the same slots.
        std::vector<QByteArray> narrow(8);
        TLcFile::ReadStdStringList(narrow, in);
        for (size_t i = 0; i < narrow.size(); ++i)
            texts[i] = codepage::toUnicode(narrow[i]);
    }
    w.name = texts[0];
    x.lineStyle = texts[1];
    w.kindText = sharedKindText(texts[2]);
    x.extraText1 = texts[3];
    x.groupName = texts[4];
    w.SetQuantityUnit(texts[5]);
    x.extraText2 = texts[6];
    x.extraText3 = texts[7];

    x.font.LoadFromFile(in);
    x.ganttStyle.LoadFromFile(in);
    LoadColumnList(x.showDataList, in);
    x.resList.LoadFromFile(in);
    if (version >= 8)
        x.laodongLiang.LoadFromFile(in);
    // Its own quantity record replaces the quantity, ratio and unit of the lists.
    if (version >= 9)
        x.gclCal.LoadFromFile(in);
}

// Versions 2 to 5: fixed fields, narrow texts, float times and legacy resource chains.
void loadVersion2To5(Tworkdata &w, ByteReader &in, std::uint32_t version)
{
    // These fields stand one after another without lists around them, so a read left out or added
    // shifts everything behind it.
    TWorkdataExtras &x = w.EditExtras();
    w.name = ReadCodePageString(in);
    x.font.LoadFromFile(in);
    readFourStyleFlags(w, in);
    x.lineWidth = in.readInt32();
    x.lineColor = in.readInt32();
    x.lineStyle = ReadCodePageString(in);
    x.placeMode = in.readInt32();
    x.namePosition = in.readInt32();
    w.duration = readFloatDays(in);
    w.kindText = sharedKindText(ReadCodePageString(in));
    // Two four-byte values are passed over unused; without this the start would be read from the
    // first of them.
    in.skip(2 * 4);
    w.start = readFloatDays(in);
    w.critical = in.readBool();
    x.extraText1 = ReadCodePageString(in);
    x.groupName = ReadCodePageString(in);
    x.groupNumber = in.readInt32();
    w.SetQuantity(in.readFiniteDouble(w.GetQuantity()));
    w.SetQuantityUnit(ReadCodePageString(in));

    // Each chain is read whole and moved into legacyResources. A single entry is enough to make
    // IsDefault false.
    ReadBoundedList(
        in, TLcFile::ReadCount(in, MinChainRecordSize),
        [](ByteReader &in) {
            Trecsource chain;
            chain.LoadChain(in);
            return chain;
        },
        [&x](Trecsource chain) { x.legacyResources.push_back(std::move(chain)); });

    x.extraText2 = ReadCodePageString(in);
    x.extraText3 = ReadCodePageString(in);
    in.skip(2 * 8);
    w.workNumber = in.readInt32();
    w.SetFinishRatio(in.readFiniteDouble(x.gclCal.manualFinishRatio));
    // Each version added its part at the end: a version 4 record gives the milestone width and the
    // bar, but no column list.
    if (version >= 3)
        x.milestoneWidth = in.readFiniteDouble(x.milestoneWidth);
    if (version >= 4) {
        x.ownGanttStyle = in.readInt32();
        x.ganttStyle.LoadFromFile(in);
    }
    if (version >= 5)
        LoadColumnList(x.showDataList, in);
}

} // namespace

void Tworkdata::SaveToFile(ByteWriter &out) const
{
    // A work without a part of its own writes the shared defaults, so each record has the full
    // layout and saving allocates no extras.
    const TWorkdataExtras &x = Extras();
    out.writeInt32(CurrentVersion);
    // The order and length of these lists are the contract with loadVersion10, which picks the
    // values out by index.
    TLcFile::WriteBoolList(
        {x.customFont, x.customWidth, x.customColor, x.customLineStyle, critical, noRestDays, x.customSlopeLine}, out);
    TLcFile::WriteDoubleList(
        {duration, start, x.milestoneWidth, x.freeLabelRect.left, x.freeLabelRect.top, x.freeLabelRect.right,
            x.freeLabelRect.bottom, ganttRowHeight, x.actualDuration, x.actualStart, x.deliveryDate, x.startOffset},
        out);
    TLcFile::WriteIntList(std::vector<int> {x.lineWidth, x.placeMode, x.namePosition, x.groupNumber, workNumber,
                              x.ownGanttStyle, x.priority},
        out);
    TLcFile::WriteIntList(std::vector<int> {x.lineColor}, out);
    TLcFile::WriteStringList({name, x.lineStyle, kindText, x.extraText1, x.groupName, x.extraText2, x.extraText3}, out);
    x.font.SaveToFile(out);
    x.ganttStyle.SaveToFile(out);
    SaveColumnList(x.showDataList, out);
    x.resList.SaveToFile(out);
    x.laodongLiang.SaveToFile(out);
    x.gclCal.SaveToFile(out);
    // Stays last, so that a version 10 record differs from this one only by ending earlier.
    x.slopeLineStyle.SaveToFile(out);
}

void Tworkdata::LoadFromFile(ByteReader &in)
{
    // Compared unsigned: a negative version is a newer one, read as the current.
    const std::uint32_t version = in.readUInt32();
    // A stored -1 arrives as 4294967295 and takes this branch, slope line style included. Versions
    // 0 and 1 match no branch: nothing more is read and the fields keep their values.
    if (version >= 10) {
        // A record without a part of its own reads into one on the stack, kept only
        // when something in it was set: most works never allocate one at all.
        TWorkdataExtras fresh;
        TWorkdataExtras &x = m_extras ? *m_extras : fresh;
        loadVersion10(*this, x, in, version >= 11);
        // The address tells which object was filled. An existing part was read in place and needs
        // no move.
        if (&x == &fresh && !fresh.IsDefault())
            m_extras = std::make_unique<TWorkdataExtras>(std::move(fresh));
    } else if (version >= 6)
        loadVersion6To9(*this, in, version);
    else if (version >= 2)
        loadVersion2To5(*this, in, version);
    // The readers for versions 2 to 9 create a part before they know whether anything in it is
    // set.
    DropDefaultExtras();
}

// formatNumber alone decides which fields are present. With 1.3, for example, the quantity and its
// unit are read, but not the texts that came with 1.38 or the ratio that came with 1.5.
void Tworkdata::LoadLegacyRecord(ByteReader &in, double formatNumber)
{
    const double f = formatNumber;
    TWorkdataExtras &x = EditExtras();
    name = ReadCodePageString(in);
    ReadLegacyFont(in, x.font.Font());
    readFourStyleFlags(*this, in);
    x.lineWidth = in.readInt32();
    x.lineColor = in.readInt32();
    x.lineStyle = ReadCodePageString(in);
    x.placeMode = in.readInt32();
    x.namePosition = in.readInt32();
    // Taken as stored, unlike versions 2 to 5, which cut the float to whole hours.
    duration = double(readFloat(in));
    kindText = sharedKindText(ReadCodePageString(in));
    in.skip(2 * 4);
    start = double(readFloat(in));
    critical = in.readBool();
    if (f >= 1.2) {
        x.extraText1 = ReadCodePageString(in);
        x.groupName = ReadCodePageString(in);
        x.groupNumber = in.readInt32();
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
        [&x](Trecsource record) { x.legacyResources.push_back(std::move(record)); });

    if (f >= 1.38) {
        x.extraText2 = ReadCodePageString(in);
        x.extraText3 = ReadCodePageString(in);
        in.skip(2 * 8);
        workNumber = in.readInt32();
    }
    if (f >= 1.5) {
        // Read in any case, so that the stream moves past it even where the value is not used:
        // with 1.505 the record gets -0.01, with 1.51 the number read.
        const double ratio = in.readFiniteDouble(x.gclCal.manualFinishRatio);
        // Releases 1.5 to 1.508 stored a ratio that means nothing.
        SetFinishRatio(f < 1.509 ? -0.01 : ratio);
    }
    // `x` must not be used after this, since the part it refers to may be gone.
    DropDefaultExtras();
}
