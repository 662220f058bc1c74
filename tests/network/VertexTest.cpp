/*
 * Tests a node's file record, its copying and comparing, its links to works and its placing on the
 * chart. The file tests write bytes through ByteWriter, either with SaveToFile or field by field
 * to imitate older layouts, and load them into a new node. A value placed after an imitated record
 * shows whether the reader stopped at the right byte. The remaining tests set a node up by hand
 * and check positions in pixels and millimetres against the calendar, the row height and the scale
 * that the fake document supplies.
 */
#include "network/Vertex.h"

#include "FakeNodeServices.h"
#include "foundation/LcDrawConvert.h"
#include "network/Edge.h"
#include "platform/Dpi.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class VertexTest : public ::testing::Test
{
protected:
    dpi::ScopedScreenDpi screen {96};
    FakeNodeServices document;
};

// A node with its stored members set to values other than the defaults, so a lost or swapped field
// shows up. The fractions are exact in binary and can be compared with EXPECT_EQ. Copying resets
// earliestTime and latestTime, and the compiler may or may not skip the copy on return, so do not
// rely on 11 and 13 in the result.
Tvertex sampleNode()
{
    Tvertex node;
    node.number = 7;
    node.SetTime(12.25);
    node.SetRow(3);
    node.SetInDegree(2);
    node.SetOutDegree(1);
    node.SetNoDateLabel(true);
    node.xOffset = -4.5;
    node.earliestTime = 11.0;
    node.latestTime = 13.0;
    node.critical = true;
    node.countNumber = 5;
    node.SetPositionMm({10.0, 20.0});
    return node;
}

// Reads a value at a byte offset in the machine's byte order. Offset plus size must lie within the
// bytes, as nothing here checks it.
template <typename T> T at(const QByteArray &bytes, int offset)
{
    T value;
    // Copying avoids a misaligned read: the double at offset 33 could not be reached through a
    // cast pointer.
    std::memcpy(&value, bytes.constData() + offset, sizeof value);
    return value;
}

// Writes the four bytes of the float unchanged through an integer of the same size. Passing the
// float to writeInt32 directly would convert it, turning 2.1 into 2.
void writeFloat(ByteWriter &out, float value)
{
    std::int32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    out.writeInt32(bits);
}

} // namespace

TEST_F(VertexTest, RecordIsFortyOneBytesAtFixedOffsets)
{
    FakeEdge work;
    Tvertex node = sampleNode();
    node.SetFirstOutEdge(work.handle());
    ByteWriter out;
    node.SaveToFile(out);
    const QByteArray bytes = out.data();

    // The fields follow one another without padding: 4 + 4 + 8 + 4 + 4 + 4 + 4 + 1 + 8 = 41.
    ASSERT_EQ(bytes.size(), 41);
    // This 5 is the version of the layout. The sample's countNumber is also 5 but is not stored.
    EXPECT_EQ(at<std::int32_t>(bytes, 0), 5);
    EXPECT_EQ(at<std::int32_t>(bytes, 4), 7);
    EXPECT_EQ(at<double>(bytes, 8), 12.25);
    EXPECT_EQ(at<std::int32_t>(bytes, 16), 3);
    EXPECT_EQ(at<std::int32_t>(bytes, 20), 2);
    EXPECT_EQ(at<std::int32_t>(bytes, 24), 1);
    EXPECT_EQ(at<std::int32_t>(bytes, 28), 1);
    EXPECT_EQ(at<std::uint8_t>(bytes, 32), 1);
    // Directly after the one-byte joint flag at 32, hence the odd offset.
    EXPECT_EQ(at<double>(bytes, 33), -4.5);
}

// The record only says whether there is an outgoing work. Loading keeps that number in a field of
// its own and leaves the pointer null, so the link itself has to be made separately after reading.
TEST_F(VertexTest, OutgoingWorkFieldIsOneOrZeroNeverAnAddress)
{
    FakeEdge work;
    Tvertex withWork;
    withWork.SetFirstOutEdge(work.handle());
    Tvertex without;

    ByteWriter a;
    withWork.SaveToFile(a);
    ByteWriter b;
    without.SaveToFile(b);
    EXPECT_EQ(at<std::int32_t>(a.data(), 28), 1);
    EXPECT_EQ(at<std::int32_t>(b.data(), 28), 0);

    Tvertex read;
    ByteReader in(a.data());
    read.LoadFromFile(in);
    EXPECT_EQ(read.GetStoredOutEdgeField(), 1);
    EXPECT_EQ(read.GetFirstOutEdge(), nullptr);
}

TEST_F(VertexTest, RoundTripKeepsStoredMembersOnly)
{
    ByteWriter out;
    sampleNode().SaveToFile(out);
    ByteReader in(out.data());
    Tvertex read;
    read.LoadFromFile(in);

    // Nothing left over means that loading takes exactly the bytes that saving wrote.
    EXPECT_EQ(in.remaining(), 0);
    EXPECT_EQ(read.number, 7);
    EXPECT_EQ(read.GetTime(), 12.25);
    EXPECT_EQ(read.GetRow(), 3);
    EXPECT_EQ(read.GetInDegree(), 2);
    EXPECT_EQ(read.GetOutDegree(), 1);
    EXPECT_TRUE(read.HasNoDateLabel());
    EXPECT_EQ(read.xOffset, -4.5);
    // From here on come members the record leaves out. They hold their starting values after
    // loading, although the sample set critical, countNumber and the position.
    EXPECT_EQ(read.earliestTime, 0.0);
    EXPECT_EQ(read.latestTime, 0.0);
    EXPECT_FALSE(read.critical);
    EXPECT_EQ(read.GetPositionMm().x, 0.0);
    EXPECT_EQ(read.GetPositionMm().y, 0.0);
    EXPECT_EQ(read.countNumber, 0);
}

// Both layouts keep the time as a four-byte float. Version 4 adds the x offset as a double at the
// end; for version 3 it stays 0.
TEST_F(VertexTest, VersionsThreeAndFourReadTheTimeAsFloat)
{
    for (int version : {3, 4}) {
        SCOPED_TRACE(version);
        ByteWriter out;
        out.writeInt32(version);
        out.writeInt32(9);
        writeFloat(out, 2.1f);
        out.writeInt32(4);
        out.writeInt32(1);
        out.writeInt32(2);
        // Neither 0 nor 1, to show that the stored number is taken over as it stands.
        out.writeInt32(77);
        out.writeByte(1);
        if (version == 4)
            out.writeDouble(3.5);
        out.writeInt32(0x55); // what follows the record

        ByteReader in(out.data());
        Tvertex read;
        read.LoadFromFile(in);
        EXPECT_EQ(read.number, 9);
        // The float nearest to 2.1, widened to double. Rounding it back to 2.1 while loading would
        // fail here.
        EXPECT_EQ(read.GetTime(), 2.0999999046325684);
        EXPECT_EQ(read.GetRow(), 4);
        EXPECT_EQ(read.GetInDegree(), 1);
        EXPECT_EQ(read.GetOutDegree(), 2);
        EXPECT_EQ(read.GetStoredOutEdgeField(), 77);
        EXPECT_TRUE(read.HasNoDateLabel());
        EXPECT_EQ(read.xOffset, version == 4 ? 3.5 : 0.0);
        // Reading one byte too few or too many would shift this value, so it proves the length of
        // the record.
        EXPECT_EQ(in.readInt32(), 0x55);
    }
}

// These layouts also hold both calculated times and the critical flag, which version 5 leaves out.
// Only the leading version number tells versions 0 to 2 from the oldest record.
TEST_F(VertexTest, EarlyVersionsAndOldRecordShareOneLayout)
{
    for (int version : {0, 1, 2, -1}) { // -1: the oldest record, without a version
        SCOPED_TRACE(version);
        ByteWriter out;
        if (version >= 0)
            out.writeInt32(version);
        out.writeInt32(9);
        writeFloat(out, 1.5f);
        writeFloat(out, 2.5f);
        writeFloat(out, 2.1f);
        out.writeInt32(6);
        // The x offset is a whole number in this layout, not a double as from version 4 on.
        out.writeInt32(-12);
        out.writeInt32(1);
        out.writeInt32(3);
        out.writeByte(1);
        out.writeDouble(99.0); // dropped
        out.writeInt32(0);
        out.writeByte(1);
        out.writeInt32(0x55);

        ByteReader in(out.data());
        Tvertex read;
        // The oldest record starts with the node number, so the caller has to know which loader to
        // use. LoadFromFile would take the 9 for a version.
        if (version >= 0)
            read.LoadFromFile(in);
        else
            read.LoadOldFromFile(in);
        EXPECT_EQ(read.number, 9);
        EXPECT_EQ(read.earliestTime, 1.5);
        EXPECT_EQ(read.latestTime, 2.5);
        EXPECT_EQ(read.GetTime(), double(2.1f));
        EXPECT_EQ(read.GetRow(), 6);
        EXPECT_EQ(read.xOffset, -12.0);
        EXPECT_EQ(read.GetInDegree(), 1);
        EXPECT_EQ(read.GetOutDegree(), 3);
        EXPECT_TRUE(read.critical);
        EXPECT_EQ(read.GetStoredOutEdgeField(), 0);
        EXPECT_TRUE(read.HasNoDateLabel());
        EXPECT_EQ(in.readInt32(), 0x55);
    }
}

TEST_F(VertexTest, RowsReadFromAFileAreHeldToTheDrawableRange)
{
    // Rows beyond the limit on either side are brought back to it, not rejected; a negative row
    // within the limit stays negative.
    const struct
    {
        std::int32_t stored;
        std::int32_t read;
    } cases[] = {{5, 5}, {-3, -3}, {40000, 40000}, {Tvertex::MaxStoredRow, Tvertex::MaxStoredRow},
        {Tvertex::MaxStoredRow + 1, Tvertex::MaxStoredRow}, {INT32_MAX, Tvertex::MaxStoredRow},
        {INT32_MIN, -Tvertex::MaxStoredRow}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        Tvertex node = sampleNode();
        node.SetRow(c.stored);
        ByteWriter out;
        node.SaveToFile(out);
        ByteReader in(out.data());
        Tvertex read;
        read.LoadFromFile(in);
        EXPECT_EQ(read.GetRow(), c.read);

        // The oldest layout: the row after the number and three floats.
        QByteArray old(46, '\0');
        // The row starts after four fields of four bytes, at 16. The whole record is 16 + 4 × 4
        // for row, x offset and degrees, then 1 + 8 + 4 + 1, which makes 46.
        std::memcpy(old.data() + 16, &c.stored, 4);
        ByteReader oldIn(old);
        read.LoadOldFromFile(oldIn);
        // Shows that the 46 bytes were enough for the whole record.
        EXPECT_FALSE(oldIn.pastEnd());
        EXPECT_EQ(read.GetRow(), c.read);
    }
}

TEST_F(VertexTest, LaterVersionsReadTheVersionFiveLayout)
{
    ByteWriter out;
    sampleNode().SaveToFile(out);
    QByteArray bytes = out.data();
    const std::int32_t later = 9;
    // Replaces only the version and leaves the rest of the record as saved. A version above 5 is
    // read like version 5.
    std::memcpy(bytes.data(), &later, 4);
    ByteReader in(bytes);
    Tvertex read;
    read.LoadFromFile(in);
    EXPECT_EQ(read.GetTime(), 12.25);
    EXPECT_EQ(read.xOffset, -4.5);
    EXPECT_EQ(in.remaining(), 0);
}

// The bytes end after the version and the number. What was read is kept, the other members stay at
// their starting values, and the reader's pastEnd is how a caller learns that the record was cut
// off.
TEST_F(VertexTest, ShortRecordLeavesConstructorValues)
{
    ByteWriter out;
    out.writeInt32(5);
    out.writeInt32(3);
    ByteReader in(out.data());
    Tvertex read;
    read.LoadFromFile(in);
    EXPECT_EQ(read.number, 3);
    EXPECT_EQ(read.GetTime(), 0.0);
    EXPECT_EQ(read.xOffset, 0.0);
    EXPECT_TRUE(in.pastEnd());
}

// A copy takes the node's own values but none of its works, as those belong to the links of the
// original. The degrees are copied all the same, so until the copy is linked they count works it
// does not have.
TEST_F(VertexTest, CopyStartsUnlinked)
{
    FakeEdge in;
    FakeEdge out;
    Tvertex node = sampleNode();
    node.AddInEdge(in.handle());
    node.SetFirstOutEdge(out.handle());

    for (const Tvertex &copy : {Tvertex(node), *node.Clone()}) {
        EXPECT_TRUE(copy.GetInEdges().empty());
        EXPECT_EQ(copy.GetFirstOutEdge(), nullptr);
        // The two calculated times start again at 0, whereas critical, countNumber and the
        // position below are carried over, unlike in a file record.
        EXPECT_EQ(copy.earliestTime, 0.0);
        EXPECT_EQ(copy.latestTime, 0.0);
        EXPECT_EQ(copy.countNumber, 5);
        EXPECT_EQ(copy.number, 7);
        EXPECT_EQ(copy.GetTime(), 12.25);
        EXPECT_EQ(copy.GetRow(), 3);
        EXPECT_EQ(copy.xOffset, -4.5);
        EXPECT_EQ(copy.GetInDegree(), 2);
        EXPECT_EQ(copy.GetOutDegree(), 1);
        EXPECT_TRUE(copy.critical);
        EXPECT_EQ(copy.GetPositionMm().x, 10.0);
        EXPECT_EQ(copy.GetPositionMm().y, 20.0);
        EXPECT_TRUE(copy.HasNoDateLabel());
    }
    // Copying leaves the original's incoming list as it was.
    EXPECT_EQ(node.GetInEdges().size(), 1u);
}

TEST_F(VertexTest, Equality)
{
    struct Case
    {
        const char *name;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*change)(Tvertex &);
        bool equal;
    };
    // Times are compared with a tolerance: 1e-9 of a day is about 0.09 milliseconds and counts as
    // equal, 1/86400 is a whole second and does not. The x offset has no such tolerance, so even
    // 1e-12 makes a difference. Position and the two calculated times are not compared.
    const Case cases[] = {
        {"same millisecond", [](Tvertex &n) { n.SetTime(12.25 + 1e-9); }, true},
        {"one second later", [](Tvertex &n) { n.SetTime(12.25 + 1.0 / 86400); }, false},
        {"tiny x offset", [](Tvertex &n) { n.xOffset = -4.5 + 1e-12; }, false},
        {"earliest time", [](Tvertex &n) { n.earliestTime = 1.0; }, true},
        {"latest time", [](Tvertex &n) { n.latestTime = 1.0; }, true},
        {"position",
            [](Tvertex &n) {
                n.SetPositionMm({1.0, 2.0});
            },
            true},
        {"count number", [](Tvertex &n) { n.countNumber = 6; }, false},
        {"number", [](Tvertex &n) { n.number = 8; }, false},
        {"row", [](Tvertex &n) { n.SetRow(4); }, false},
        {"in-degree", [](Tvertex &n) { n.SetInDegree(3); }, false},
        {"out-degree", [](Tvertex &n) { n.SetOutDegree(2); }, false},
        {"critical", [](Tvertex &n) { n.critical = false; }, false},
        {"segment joint", [](Tvertex &n) { n.SetNoDateLabel(false); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Tvertex a = sampleNode();
        Tvertex b = sampleNode();
        c.change(b);
        EXPECT_EQ(a.IsEqual(b), c.equal);
        // Asked both ways round, since a comparison must not depend on which node is the caller.
        EXPECT_EQ(b.IsEqual(a), c.equal);
    }
}

// Comparing two nodes walks both chains of outgoing works side by side. Works are compared by
// their content, so different objects with the same end numbers are equal.
TEST_F(VertexTest, EqualityFollowsTheOutgoingWorks)
{
    // Works told apart by their end node numbers.
    Tedge first;
    Tedge second;
    Tedge otherFirst;
    Tedge otherSecond;
    Tedge different;
    first.SetEndVertexNo(1);
    second.SetEndVertexNo(2);
    otherFirst.SetEndVertexNo(1);
    otherSecond.SetEndVertexNo(2);
    different.SetEndVertexNo(3);
    first.SetNextOutEdge(&second);
    otherFirst.SetNextOutEdge(&otherSecond);

    Tvertex a = sampleNode();
    Tvertex b = sampleNode();
    FakeEdge incoming;
    b.AddInEdge(incoming.handle()); // the incoming list is not compared
    EXPECT_TRUE(a.IsEqual(b));

    a.SetFirstOutEdge(&first);
    // One node has works and the other none. Both directions are tried because either chain may be
    // the one that is missing.
    EXPECT_FALSE(a.IsEqual(b));
    EXPECT_FALSE(b.IsEqual(a));
    b.SetFirstOutEdge(&otherFirst);
    EXPECT_TRUE(a.IsEqual(b));
    // The first works still match and only the second differ, 2 against 3, so stopping after the
    // first would miss it.
    otherFirst.SetNextOutEdge(&different);
    EXPECT_FALSE(a.IsEqual(b));
}

TEST_F(VertexTest, Structure)
{
    FakeEdge work;
    Tvertex node;
    EXPECT_TRUE(node.IsIsolated());
    node.SetInDegree(1);
    EXPECT_FALSE(node.IsIsolated());
    // Back to 0, so that only the outgoing work decides the next answer. The pointer is enough;
    // the out-degree was not set.
    node.SetInDegree(0);
    node.SetFirstOutEdge(work.handle());
    EXPECT_FALSE(node.IsIsolated());

    FakeEdge a;
    FakeEdge b;
    node.AddInEdge(a.handle());
    node.AddInEdge(b.handle());
    // The list keeps the order in which the works were added.
    EXPECT_EQ(node.GetInEdges(), (std::vector<Tedge *> {a.handle(), b.handle()}));
    node.ClearInEdges();
    EXPECT_TRUE(node.GetInEdges().empty());

    node.SetTimeRowOffset(4.5, 2, -3);
    EXPECT_EQ(node.GetTime(), 4.5);
    EXPECT_EQ(node.GetRow(), 2);
    EXPECT_EQ(node.xOffset, -3.0);
}

TEST_F(VertexTest, PositionsInScreenPixels)
{
    Tvertex node;
    // At 96 dpi a pixel is 25.4 / 96 mm, so 96 becomes 25.4 and 48 becomes 12.7. The node keeps
    // millimetres and converts back on request.
    node.SetPosition(96.0, 48.0);
    EXPECT_DOUBLE_EQ(node.GetPositionMm().x, 25.4);
    EXPECT_DOUBLE_EQ(node.GetPositionMm().y, 12.7);
    EXPECT_DOUBLE_EQ(node.GetPosition().x, 96.0);
    EXPECT_DOUBLE_EQ(node.GetPosition().y, 48.0);

    node.SetRow(2);
    // The x may differ by a tiny amount, between 1e-9 and 1e-7 pixels, which absorbs rounding from
    // the conversion. The row has to match exactly.
    EXPECT_TRUE(node.IsAt(96.0 + 1e-9, 2));
    EXPECT_FALSE(node.IsAt(96.0 + 1e-7, 2));
    EXPECT_FALSE(node.IsAt(96.0, 3));
}

// UpdateY may change the row as well as the position. The y is the given top plus 50 pixels a row:
// row 2 gives 30 + 2 × 50 = 130, and row -3 becomes row 0 at 30.
TEST_F(VertexTest, UpdateYMovesANegativeRowToRowZero)
{
    Tvertex node;
    node.SetRow(-3);
    node.UpdateY(document, 30.0);
    EXPECT_EQ(node.GetRow(), 0);
    EXPECT_DOUBLE_EQ(node.GetPositionMm().y, ScreenPixelsToMm(30.0));

    node.SetRow(2);
    node.UpdateY(document, 30.0);
    EXPECT_DOUBLE_EQ(node.GetPositionMm().y, ScreenPixelsToMm(130.0));
}

TEST_F(VertexTest, ShiftRowFromMovesRowsAtOrBelowTheFirst)
{
    Tvertex above;
    above.SetRow(3);
    above.SetPositionMm({above.GetPositionMm().x, 5.0});
    Tvertex at;
    at.SetRow(4);
    at.SetPositionMm({at.GetPositionMm().x, 5.0});
    // First row 4, two rows, 50 pixels each. Row 3 lies above and stays; row 4 becomes 6 and moves
    // down by 2 × 50 = 100 pixels, without a new layout.
    above.ShiftRowFrom(4, 2, 50);
    at.ShiftRowFrom(4, 2, 50);
    EXPECT_EQ(above.GetRow(), 3);
    EXPECT_EQ(above.GetPositionMm().y, 5.0);
    EXPECT_EQ(at.GetRow(), 6);
    EXPECT_DOUBLE_EQ(at.GetPositionMm().y, 5.0 + ScreenPixelsToMm(100.0));
}

TEST_F(VertexTest, TimeXUsesTheFinishRuleOffsetAndTheXOffset)
{
    // A rest day at the calendar's day 2: a finish at the end of project day 2 stays before it.
    TPertTime_out rest;
    // Counted from the start at 45000 this rest day covers days 2 to 3, so it lies before the
    // node's time of 4.0 and has to widen its offset.
    rest.Append(Ttimeintval(45002.0, 45003.0));
    document.calendar.SetStartAndRest(45000.0, rest);
    document.scaleOrigin = 100.0;

    Tvertex node;
    node.SetTime(4.0);
    node.xOffset = 7.0;
    const double offset = document.calendar.AddRestDaysForFinish(4.0);
    EXPECT_EQ(node.GetDayOffset(document.calendar), offset);
    // Origin 100, 10 pixels a day and the node's own shift of 7: an offset of 5 days would give
    // 157. GetTimeXFrom does the same sum from an origin passed in.
    EXPECT_DOUBLE_EQ(node.GetTimeX(document), 100.0 + offset * 10.0 + 7.0);
    EXPECT_DOUBLE_EQ(node.GetTimeXFrom(document, 40.0), 40.0 + offset * 10.0 + 7.0);

    node.SetRow(1);
    node.UpdatePosition(document, 10.0);
    EXPECT_DOUBLE_EQ(node.GetPositionMm().x, ScreenPixelsToMm(100.0 + offset * 10.0 + 7.0));
    // Top 10 plus one row of 50.
    EXPECT_DOUBLE_EQ(node.GetPositionMm().y, ScreenPixelsToMm(60.0));
    EXPECT_EQ(node.GetTimeDate(document.calendar, 1), document.calendar.ProjectDayToDate(4.0, 1));
}
