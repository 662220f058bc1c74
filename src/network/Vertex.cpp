/*
 * Keeps the state of a network node: its time, row and offset, the drawing position derived from
 * them, and its record in a file. The position is stored in mm while callers give and get screen
 * pixels, so the accessors convert on the way. UpdateX and UpdateY recompute it from time, row and
 * offset; it is not part of the record, and loading leaves it untouched. Copying, destroying and
 * loading a node each call calclinks::NoteChange.
 */
#include "network/Vertex.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcNumbers.h"
#include "foundation/LcTime.h"
#include "model/PrjCalendar.h"
#include "network/Edge.h"
#include "network/NodeDrawServices.h"

#include <cstring>

namespace {

// SaveToFile writes this number first and LoadFromFile picks the layout by it. A changed field
// order needs a new number and a branch of its own, or existing files would be misread.
constexpr std::int32_t RecordVersion = 5;

// Node times of the older records.
float readFloat(ByteReader &in)
{
    return in.readFiniteFloat(0.0f);
}

} // namespace

// The links to works, the earliest and latest time and the stored edge field are not in the list,
// so a copy does not take over its source's works.
Tvertex::Tvertex(const Tvertex &other)
    : countNumber(other.countNumber)
    , number(other.number)
    , critical(other.critical)
    , xOffset(other.xOffset)
    , time(other.time)
    , inDegree(other.inDegree)
    , outDegree(other.outDegree)
    , row(other.row)
    , segmentJoint(other.segmentJoint)
    , position(other.position)
{
    calclinks::NoteChange();
}

Tvertex::~Tvertex()
{
    // The works belong to the document; the node only forgets them.
    firstOutEdge = nullptr;
    inEdges.clear();
    calclinks::NoteChange();
}

std::unique_ptr<Tvertex> Tvertex::Clone() const
{
    return std::make_unique<Tvertex>(*this);
}

// The position and the earliest and latest times do not count, and the time is compared as a
// TLcTime rather than as a raw double.
bool Tvertex::IsEqual(const Tvertex &other) const
{
    if (countNumber != other.countNumber || number != other.number || !(TLcTime(time) == TLcTime(other.time))
        || row != other.row || xOffset != other.xOffset || inDegree != other.inDegree || outDegree != other.outDegree
        || critical != other.critical)
        return false;
    if ((firstOutEdge == nullptr) != (other.firstOutEdge == nullptr))
        return false;
    if (firstOutEdge && !firstOutEdge->IsEqual(other.firstOutEdge))
        return false;
    return segmentJoint == other.segmentJoint;
}

double Tvertex::GetDayOffset(const TPrjCalendar &calendar) const
{
    return calendar.AddRestDaysForFinish(time);
}

double Tvertex::GetTimeDate(const TPrjCalendar &calendar, int restMode) const
{
    return calendar.ProjectDayToDate(time, restMode);
}

void Tvertex::SetTimeRowOffset(double nodeTime, std::int32_t nodeRow, std::int32_t offset)
{
    time = nodeTime;
    row = nodeRow;
    xOffset = offset;
}

TPosition2D Tvertex::GetPosition() const
{
    return {MmToScreenPixels(position.x), MmToScreenPixels(position.y)};
}

void Tvertex::SetPosition(double x, double y)
{
    position.x = ScreenPixelsToMm(x);
    position.y = ScreenPixelsToMm(y);
}

bool Tvertex::IsAt(double x, std::int32_t nodeRow) const
{
    return row == nodeRow && SameDouble(x, MmToScreenPixels(position.x), 8);
}

void Tvertex::UpdateY(const TNodeDrawServices &document, double yOffset)
{
    // A negative row is changed to 0 for good, not just drawn there. With a row height of 20 and
    // an offset of 5, row 3 comes to 65 pixels.
    if (row < 0)
        row = 0;
    position.y = ScreenPixelsToMm(double(document.GetRowHeight()) * row + yOffset);
}

double Tvertex::GetTimeX(const TNodeDrawServices &document) const
{
    // The node's own offset is in pixels and added after scaling, so it does not grow with the
    // time scale.
    return document.DayOffsetToScaleX(GetDayOffset(document.GetCalendar())) + xOffset;
}

double Tvertex::GetTimeXFrom(const TNodeDrawServices &document, double originX) const
{
    return document.DayOffsetToX(originX, GetDayOffset(document.GetCalendar())) + xOffset;
}

void Tvertex::UpdateX(const TNodeDrawServices &document)
{
    position.x = ScreenPixelsToMm(GetTimeX(document));
}

void Tvertex::UpdatePosition(const TNodeDrawServices &document, double yOffset)
{
    UpdateY(document, yOffset);
    UpdateX(document);
}

void Tvertex::ShiftRowFrom(std::int32_t firstRow, std::int32_t count, std::int32_t rowHeight)
{
    if (row < firstRow)
        return;
    row += count;
    // Shifts y instead of recomputing it, so the yOffset once given to UpdateY stays in it.
    position.y += count * ScreenPixelsToMm(rowHeight);
}

void Tvertex::SaveToFile(ByteWriter &out) const
{
    out.writeInt32(RecordVersion);
    out.writeInt32(number);
    out.writeDouble(time);
    out.writeInt32(row);
    out.writeInt32(inDegree);
    out.writeInt32(outDegree);
    // Only "works follow or not" is ever read back; an address would carry nothing
    // and could even be cut to 0 on a 64-bit system.
    out.writeInt32(firstOutEdge ? 1 : 0);
    out.writeBool(segmentJoint);
    out.writeDouble(xOffset);
}

void Tvertex::LoadFromFile(ByteReader &in)
{
    calclinks::NoteChange();
    const std::uint32_t version = in.readUInt32();
    if (version >= 5) {
        number = in.readInt32();
        time = in.readFiniteDouble(0.0);
        row = ReadStoredRow(in);
        inDegree = in.readInt32();
        outDegree = in.readInt32();
        storedOutEdgeField = in.readInt32();
        segmentJoint = in.readBool();
        xOffset = in.readFiniteDouble(0.0);
    } else if (version >= 3) {
        // Versions 3 and 4 hold the time as a float. Only 4 carries an offset; under 3 xOffset
        // keeps the value it had.
        number = in.readInt32();
        time = readFloat(in);
        row = ReadStoredRow(in);
        inDegree = in.readInt32();
        outDegree = in.readInt32();
        storedOutEdgeField = in.readInt32();
        segmentJoint = in.readBool();
        if (version == 4)
            xOffset = in.readFiniteDouble(0.0);
    } else {
        LoadEarlyLayout(in);
    }
}

// Bounds a row read from a file, so that later row arithmetic starts from a limited value.
// Negative rows down to -MaxStoredRow pass; UpdateY raises them to 0.
std::int32_t Tvertex::ReadStoredRow(ByteReader &in)
{
    return std::clamp(in.readInt32(), -MaxStoredRow, MaxStoredRow);
}

void Tvertex::LoadOldFromFile(ByteReader &in)
{
    calclinks::NoteChange();
    LoadEarlyLayout(in);
}

void Tvertex::LoadEarlyLayout(ByteReader &in)
{
    number = in.readInt32();
    earliestTime = readFloat(in);
    latestTime = readFloat(in);
    time = readFloat(in);
    row = ReadStoredRow(in);
    xOffset = in.readInt32();
    inDegree = in.readInt32();
    outDegree = in.readInt32();
    critical = in.readBool();
    // These 8 bytes are not used but must be passed over, or the edge field and the joint flag
    // would be read from the wrong place.
    in.skip(8);
    storedOutEdgeField = in.readInt32();
    segmentJoint = in.readBool();
}
