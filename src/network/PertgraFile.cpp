/*
 * Writes a project document as a stream of versioned blocks and reads it back, older layouts
 * included. A body is a version number, a settings part and the graph; the settings part is a
 * chain of smaller blocks. The blocks carry no names, so a Save method and its Load partner must
 * keep the same order of values. The TProjectBodyIo object travels down with the calls, so that
 * bodies nested in this one pass through it too. Once the records are in, FinishBodyRead rebuilds
 * the calculated state, and WriteProjectFile frames the whole file.
 */
#include "network/PertgraFile.h"

#include "foundation/LcFile.h"
#include "foundation/LcTime.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"
#include "platform/CodePage.h"
#include "platform/Notify.h"
#include "render/Pertgrid.h"

namespace {

// LoadBody sends any lower number to LoadOldBody, so raising this sends files of the present
// layout there as well.
constexpr std::int32_t BodyVersion = 3;
// LoadMembers compares with literal numbers and not with this constant, so a new layout needs its
// own test there.
constexpr std::int32_t MembersVersion = 10;

} // namespace

void TProjectBodyIo::SaveBody(const Tpertgra &plan, ByteWriter &out) const
{
    plan.SaveBody(out, *this);
}

qsizetype TProjectBodyIo::SmallestBodySize() const
{
    // Measured once on the writer itself, so that it follows the body's layout. An
    // empty document's body still carries its default texts (fonts, column titles),
    // which a stored sub-plan may have shortened: a quarter of it is a size no real
    // body falls below, and still far more than the 16 bytes a damaged file needs to
    // make a whole document.
    static const qsizetype size = [] {
        const Tpertgra plan;
        ByteWriter out;
        TProjectBodyIo().SaveBody(plan, out);
        // A writer output of 4000 bytes, for instance, would give 1000. The static keeps the
        // result, so the trial document is built on the first call only.
        return out.size() / 4;
    }();
    return size;
}

void TProjectBodyIo::LoadBody(Tpertgra &plan, ByteReader &in)
{
    // This interface returns nothing, so a failed body is reported through the reader, which the
    // caller still holds.
    if (!plan.LoadBody(in, *this))
        in.markDamaged();
}

// ---- The body ----

void Tpertgra::SaveBody(ByteWriter &out, const TProjectBodyIo &io) const
{
    out.writeInt32(BodyVersion);
    SaveSettingsPart(out, io);
    SaveGraph(out, io);
}

// Shared last step of the current, older and legacy readers. The order counts: vertices are
// removed before the sort, and the sort comes before the times that are worked out on it.
bool Tpertgra::FinishBodyRead()
{
    // The early node records carry the calculation's own times and flags, the current
    // one does not: where no event pass replaces them (a cycle), every version starts
    // from what the current record gives, so that a save keeps what was opened.
    for (const auto &node : vertices) {
        node->earliestTime = 0.0;
        node->latestTime = 0.0;
        node->critical = false;
    }
    // The message appears only if something was removed. A nested body that ends here can show its
    // own.
    if (RemoveRedundantVertices())
        notify::show(QStringLiteral("已自动清除多余的节点！"), QStringLiteral("提示"), notify::Icon::Warning);
    SortTopologically();
    ComputeEventTimes();
    ComputeNodeTimes();
    NumberVertices();
    return true;
}

bool Tpertgra::LoadBody(ByteReader &in, TProjectBodyIo &io)
{
    // Comes before the version is read and before this method replaces any part of the document.
    WaitForGeometryPass();
    const std::uint32_t version = in.readUInt32();
    if (in.pastEnd())
        return false;
    // The comparison is unsigned: a stored -1 reads as 4294967295 and takes the current layout,
    // not the old one.
    if (version < std::uint32_t(BodyVersion))
        return LoadOldBody(in, version, io);
    LoadSettingsPart(in, io);
    // Stops before the graph is read from a stream that has already run out.
    if (in.pastEnd())
        return false;
    if (!LoadGraph(in, io) || in.pastEnd())
        return false;
    return FinishBodyRead();
}

bool Tpertgra::OpenFromFile(ByteReader &in, const QString &path, double version, TProjectBodyIo &io)
{
    fileName = path;
    openedFromFile = true;
    modified = false;
    // Exactly 1.54 is still legacy. WriteProjectFile writes the text "2", which lies above this
    // limit.
    if (version > 1.54)
        return LoadBody(in, io);
    LoadLegacySettings(in, version);
    if (in.pastEnd() || !LoadLegacyGraph(in, version))
        return false;
    // The same finishing steps as every later version: a legacy file opens to the
    // state its own save opens to.
    return FinishBodyRead();
}

// ---- The settings part ----

void Tpertgra::SaveSettingsPart(ByteWriter &out, const TProjectBodyIo &io) const
{
    out.writeInt32(2);
    SaveViewInts(out);
    SaveReservedReals(out);
    SaveFlagBits(out);
    SaveDocumentInts(out);
    SaveTitle(out);
    SaveMembers(out, io);
}

void Tpertgra::LoadSettingsPart(ByteReader &in, TProjectBodyIo &io)
{
    // Version 1 differs from 2 only in the block of dates between the flags and the document
    // integers. With any other number the settings stay as they are.
    const std::int32_t version = in.readInt32();
    if (version != 1 && version != 2)
        return;
    LoadViewInts(in);
    LoadReservedReals(in);
    LoadFlagBits(in);
    if (version == 1)
        LoadStartDates(in);
    LoadDocumentInts(in);
    LoadTitle(in);
    LoadMembers(in, io);
}

void Tpertgra::SaveViewInts(ByteWriter &out) const
{
    out.writeInt32(3);
    // The position in this list is the meaning: LoadViewInts picks the values up again by index, 0
    // for titleGap up to 6 for spareOptionValue.
    TLcFile::WriteIntList(std::vector<int> {titleGap, ViewModeToFile(viewMode), showTimeParameters, auxiliaryLineWidth,
                              suspendedLineWidth, spareViewValue, spareOptionValue},
        out);
}

void Tpertgra::LoadViewInts(ByteReader &in)
{
    const std::uint32_t version = in.readUInt32();
    if (version == 0)
        return;
    // Before version 3 the list had nine places. Two of them now belong to settings.Resgra, which
    // moved spareOptionValue from index 7 to 6.
    const bool current = version >= 3;
    std::vector<int> values(current ? 7 : 9, 0);
    // Set before the read, so that the time unit is 2 and not 0 where the read leaves this place
    // untouched.
    if (!current)
        values[8] = 2;
    TLcFile::ReadIntList(values, in);
    titleGap = values[0];
    viewMode = ViewModeFromFile(values[1]);
    showTimeParameters = values[2];
    auxiliaryLineWidth = values[3];
    suspendedLineWidth = values[4];
    spareViewValue = values[5];
    if (current) {
        spareOptionValue = values[6];
        return;
    }
    settings.Resgra.ShowValues = values[6];
    spareOptionValue = values[7];
    settings.Resgra.TimeUnit = values[8];
}

void Tpertgra::SaveReservedReals(ByteWriter &out) const
{
    out.writeInt32(1);
    // The list is empty but still written, because LoadReservedReals expects one at this place.
    TLcFile::WriteDoubleList({}, out);
}

void Tpertgra::LoadReservedReals(ByteReader &in)
{
    if (in.readUInt32() == 0)
        return;
    // The values are not used. They are read to bring the reader to the start of the flag block.
    std::vector<double> dropped;
    TLcFile::AppendDoubleList(dropped, in);
}

void Tpertgra::SaveFlagBits(ByteWriter &out) const
{
    out.writeInt32(4);
    TLcFile::WriteBoolList(std::vector<bool> {alwaysShowTitle, gridShown, endMarkerShown, durationsIncludeRestDays,
                               criticalDoubleLine, titleFrame, titleUnderline},
        out);
}

void Tpertgra::LoadFlagBits(ByteReader &in)
{
    const std::uint32_t version = in.readUInt32();
    if (version == 0 || version > 4)
        return;
    // Starts from the present state and is handed back below only for versions whose list has this
    // bit.
    bool vanguard = IsVanguardLineShown();
    // The bits in list order, by version.
    std::vector<bool *> fields;
    // One flag changes place between versions: durationsIncludeRestDays is at index 3 in version
    // 4, at 4 in version 3 and at 5 before that. The null entry in version 4 takes up a place with
    // no member behind it, and the copy loop skips it.
    if (version == 4)
        fields = {&alwaysShowTitle, &gridShown, &endMarkerShown, &durationsIncludeRestDays, &criticalDoubleLine,
            &titleFrame, &titleUnderline, nullptr};
    else if (version == 3)
        fields = {&alwaysShowTitle, &gridShown, &endMarkerShown, &vanguard, &durationsIncludeRestDays,
            &criticalDoubleLine, &titleFrame, &titleUnderline};
    else
        fields = {&alwaysShowTitle, &gridShown, &legacyNetworkView, &endMarkerShown, &vanguard,
            &durationsIncludeRestDays, &criticalDoubleLine, &titleFrame, &titleUnderline};
    // All bits start as false, so a flag the read does not fill is switched off, whatever the
    // document had before.
    std::vector<bool> bits(fields.size(), false);
    TLcFile::ReadBoolList(bits, in);
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i])
            *fields[i] = bits[i];
    // From version 4 on the flag is not in this list; it comes with the vanguard line at the end
    // of the members block.
    if (version < 4)
        SetVanguardLineShown(vanguard);
    // Runs after LoadViewInts, so for these early lists the flag decides the view mode and
    // replaces the one read there.
    if (version < 3)
        SetViewMode(legacyNetworkView ? TViewMode::TimeScaledLogicNetwork : TViewMode::Gantt);
}

void Tpertgra::SaveDocumentInts(ByteWriter &out) const
{
    out.writeInt32(1);
    // The colour pairs do not share one order: title and work font put print before screen, the
    // others screen before print. LoadDocumentInts lists its fields in the same mixed order.
    TLcFile::WriteIntList(std::vector<int> {titlePrintColor, titleScreenColor, workFontPrintColor, workFontScreenColor,
                              auxiliaryScreenColor, auxiliaryPrintColor, suspendedScreenColor, suspendedPrintColor,
                              spareScreenColor, sparePrintColor},
        out);
}

void Tpertgra::LoadDocumentInts(ByteReader &in)
{
    if (in.readUInt32() == 0)
        return;
    std::int32_t *fields[]
        = {&titlePrintColor, &titleScreenColor, &workFontPrintColor, &workFontScreenColor, &auxiliaryScreenColor,
            &auxiliaryPrintColor, &suspendedScreenColor, &suspendedPrintColor, &spareScreenColor, &sparePrintColor};
    // Filled with the present colours first, so that a place the read leaves untouched writes the
    // old colour back.
    std::vector<int> values;
    for (const std::int32_t *field : fields)
        values.push_back(*field);
    TLcFile::ReadIntList(values, in);
    for (std::size_t i = 0; i < values.size(); ++i)
        *fields[i] = values[i];
}

void Tpertgra::SaveTitle(ByteWriter &out) const
{
    out.writeInt32(2);
    TLcFile::WriteStringList(std::vector<QString> {title}, out);
}

void Tpertgra::LoadTitle(ByteReader &in)
{
    const std::uint32_t version = in.readUInt32();
    if (version >= 2) {
        std::vector<QString> one(1);
        TLcFile::ReadStringList(one, in);
        title = one[0];
    } else if (version == 1) {
        // Version 1 holds byte strings, which need the code page conversion. An empty list keeps
        // the present title.
        const std::vector<QByteArray> texts = TLcFile::LoadStdStringList(in);
        if (!texts.empty())
            title = codepage::toUnicode(texts.front());
    }
}

void Tpertgra::LoadStartDates(ByteReader &in)
{
    if (in.readUInt32() == 0)
        return;
    std::vector<int> seconds;
    TLcFile::AppendIntList(seconds, in);
    // The two dates are told apart by position alone. A list with one entry sets the calendar
    // start and leaves the vanguard date as it was.
    if (seconds.size() > 0)
        SetCalendarStartDate(UnixTimeToDateTime(seconds[0]));
    if (seconds.size() > 1)
        SetVanguardDate(UnixTimeToDateTime(seconds[1]));
}

// ---- The members block ----

namespace {

// A count, then the records of the objects the document owns.
template <typename T> void saveOwnedList(const std::vector<std::unique_ptr<T>> &list, ByteWriter &out)
{
    out.writeInt32(std::int32_t(list.size()));
    for (const auto &element : list)
        element->SaveToFile(out);
}

// Each record into a new object with its defaults, appended to the list.
template <typename T> void appendOwnedList(std::vector<std::unique_ptr<T>> &list, ByteReader &in)
{
    // Nothing is cleared first: the records are added behind those already in the list, so a
    // second load into the same document would add to the first.
    ReadBoundedList(
        in, TLcFile::ReadCount(in, 4),
        [](ByteReader &in) {
            auto element = std::make_unique<T>();
            element->LoadFromFile(in);
            return element;
        },
        [&list](std::unique_ptr<T> element) { list.push_back(std::move(element)); });
}

} // namespace

// The blocks follow each other without names, so LoadMembers must read them in just this order. A
// block added or moved here needs a new MembersVersion and a branch there.
void Tpertgra::SaveMembers(ByteWriter &out, const TProjectBodyIo &) const
{
    out.writeInt32(MembersVersion);
    titleFont.SaveToFile(out);
    nodeFont.SaveToFile(out);
    networkGrid->SaveToFile(out);
    gantt.SaveToFile(out);
    bands.SaveToFile(out);
    timeAxis.SaveToFile(out);
    restDays.SaveToFile(out);
    timeDataShowMode.SaveToFile(out);
    SaveAnnotations(out);
    resourceLibrary.SaveToFile(out);
    SaveCustomDrawResources(out);
    SaveResourceSources(out);
    SaveDisplacements(out);
    SavePictures(out);
    settings.SaveToFile(out);
    calendar.SaveToFile(out);
    SaveVanguardLine(vanguardLine, out);
}

void Tpertgra::LoadMembers(ByteReader &in, TProjectBodyIo &io)
{
    // Held in a local so that it lasts until the method ends, also when one of the older readers
    // returns early.
    const auto change = ChangePassInputs();
    const std::uint32_t version = in.readUInt32();
    if (version == 7) {
        LoadMembersV7(in, io);
        return;
    }
    if (version < 7) {
        LoadMembersUpTo6(in, version, io);
        return;
    }
    titleFont.LoadFromFile(in);
    nodeFont.LoadFromFile(in);
    networkGrid->LoadFromFile(in);
    gantt.LoadFromFile(in);
    bands.LoadFromFile(in);
    // Versions 8 and 9 have this extra block between the bands and the time axis. Without reading
    // it, everything after it would be read from the wrong place.
    if (version < 10)
        LoadResourceChartFill(in);
    timeAxis.LoadFromFile(in);
    restDays.LoadFromFile(in);
    timeDataShowMode.LoadFromFile(in);
    LoadAnnotations(in);
    resourceLibrary.LoadFromFile(in);
    LoadCustomDrawResources(in);
    LoadResourceSources(in);
    LoadDisplacements(in);
    LoadPictures(in);
    settings.LoadFromFile(in);
    calendar.LoadFromFile(in);
    // Version 8 ends with the calendar, so the vanguard line keeps what LoadFlagBits and
    // LoadStartDates may have set earlier.
    if (version == 8)
        return;
    // Read into a copy and passed on through the setters, not written into the member directly. As
    // the copy starts from the present line, a block of another version changes neither value.
    TVanguardLine line = vanguardLine;
    LoadVanguardLine(line, in);
    SetVanguardLineShown(line.shown);
    SetVanguardDate(line.date);
}

void Tpertgra::SaveAnnotations(ByteWriter &out) const
{
    saveOwnedList(annotations, out);
}

void Tpertgra::LoadAnnotations(ByteReader &in)
{
    appendOwnedList(annotations, in);
}

void Tpertgra::SaveCustomDrawResources(ByteWriter &out) const
{
    out.writeInt32(1);
    customDrawResources.SaveToFile(out);
}

void Tpertgra::LoadCustomDrawResources(ByteReader &in)
{
    if (in.readInt32() >= 1) {
        customDrawResources.LoadFromFile(in);
        return;
    }
    // Before version 1 the block was a plain list of series, which is collected here and then
    // assigned as a whole.
    std::vector<TResListdt> series;
    ReadBoundedList(in, TLcFile::ReadCount(in, 4), series);
    customDrawResources.Assign(series);
}

void Tpertgra::SaveResourceSources(ByteWriter &out) const
{
    out.writeInt32(1);
    out.writeInt32(std::int32_t(resourceSources.size()));
    for (const TRecSource &source : resourceSources)
        source.SaveToFile(out);
}

void Tpertgra::LoadResourceSources(ByteReader &in)
{
    const std::int32_t version = in.readInt32();
    if (version < 0)
        return;
    if (version == 1) {
        ReadBoundedList(in, TLcFile::ReadCount(in, 4), resourceSources);
        return;
    }
    // This form holds only texts, not full records. LoadMembers reads resourceLibrary before this
    // block, so it is already filled when the numbers are resolved.
    std::vector<QString> numbers;
    ReadBoundedList(
        in, TLcFile::ReadCount(in, 4), [](ByteReader &in) { return TLcFile::ReadString(in); },
        [&numbers](QString number) { numbers.push_back(std::move(number)); });
    ResolveResourceNumbers(numbers);
}

void Tpertgra::SaveDisplacements(ByteWriter &out) const
{
    out.writeInt32(0);
    out.writeInt32(std::int32_t(displacements.size()));
    // The file holds the smallest shift before the largest.
    for (const auto &entry : displacements) {
        out.writeDouble(entry->day);
        out.writeDouble(entry->minShift);
        out.writeDouble(entry->maxShift);
    }
}

void Tpertgra::LoadDisplacements(ByteReader &in)
{
    if (in.readInt32() != 0)
        return;
    // One record takes 24 bytes, three doubles of 8 bytes each.
    const qsizetype count = TLcFile::ReadCount(in, 3 * 8);
    // Unlike the annotations and pictures, these entries replace the old ones. A block of another
    // version returns above and leaves the list alone.
    ClearDisplacements();
    // The end of the stream is tested before each record, so a large count in a file that was cut
    // off does not keep the loop running.
    for (qsizetype i = 0; i < count && !in.pastEnd(); ++i) {
        auto entry = std::make_unique<Tdisplace>();
        entry->day = in.readFiniteDouble(0.0);
        entry->minShift = in.readFiniteDouble(0.0);
        entry->maxShift = in.readFiniteDouble(0.0);
        displacements.push_back(std::move(entry));
    }
}

void Tpertgra::SavePictures(ByteWriter &out) const
{
    saveOwnedList(pictures, out);
}

void Tpertgra::LoadPictures(ByteReader &in)
{
    appendOwnedList(pictures, in);
}

void Tpertgra::SaveVanguardLine(const TVanguardLine &line, ByteWriter &out)
{
    out.writeInt32(0);
    out.writeBool(line.shown);
    out.writeDouble(line.date);
}

void Tpertgra::LoadVanguardLine(TVanguardLine &line, ByteReader &in)
{
    if (in.readInt32() != 0)
        return;
    line.shown = in.readBool();
    line.date = in.readFiniteDouble(line.date);
}

QByteArray WriteProjectFile(const Tpertgra &document)
{
    ByteWriter out;
    WriteByteString(out, QByteArrayLiteral("2"));
    const TProjectBodyIo io;
    document.SaveBody(out, io);
    // The length counts its own four bytes: after 1000 bytes of text and body, 1004 is written. It
    // must therefore be the last value.
    out.writeInt32(std::int32_t(out.size() + 4));
    return out.take();
}

bool WriteProjectFile(const Tpertgra &document, const QString &path)
{
    // The file image is complete in memory before the path is touched.
    return bytes::saveFile(path, WriteProjectFile(document));
}

bool WriteProjectFile(const Tpertgra &document, const QString &path, QString &reason)
{
    return bytes::saveFile(path, WriteProjectFile(document), reason);
}
