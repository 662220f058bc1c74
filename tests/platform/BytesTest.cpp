#include "platform/Bytes.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

TEST(Bytes, ValuesRoundTripLittleEndian)
{
    ByteWriter writer;
    writer.writeInt32(1);
    writer.writeInt32(-2);
    writer.writeDouble(3.25);
    writer.writeByte(0xAB);
    EXPECT_EQ(writer.size(), 4 + 4 + 8 + 1);
    EXPECT_EQ(writer.data().left(4), QByteArray("\x01\x00\x00\x00", 4));
    EXPECT_EQ(writer.data().mid(4, 4), QByteArray("\xFE\xFF\xFF\xFF", 4));

    ByteReader reader(writer.data());
    EXPECT_EQ(reader.readInt32(), 1);
    EXPECT_EQ(reader.readInt32(), -2);
    EXPECT_EQ(reader.readDouble(), 3.25);
    EXPECT_EQ(reader.readByte(), 0xAB);
    EXPECT_TRUE(reader.atEnd());
    EXPECT_FALSE(reader.pastEnd());
}

TEST(Bytes, ReadPastEndGivesZeroAndIsRemembered)
{
    ByteReader reader(QByteArray("\x07\x00", 2));
    EXPECT_EQ(reader.readInt32(), 7); // two bytes present, two missing read as zero
    EXPECT_TRUE(reader.pastEnd());
    EXPECT_EQ(reader.readDouble(), 0.0);
    EXPECT_EQ(reader.readByte(), 0);
    EXPECT_EQ(reader.position(), 2);
}

TEST(Bytes, HugeCountNeverAllocatesMoreThanWhatIsLeft)
{
    ByteReader reader(QByteArray(10, 'x'));
    reader.skip(4);
    const QByteArray got = reader.readBytes(qsizetype(1) << 40);
    EXPECT_EQ(got.size(), 6);
    EXPECT_TRUE(reader.pastEnd());
    EXPECT_TRUE(reader.readBytes(-5).isEmpty());
}

TEST(Bytes, SaveAndLoadWholeFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.bin");
    const QByteArray data("\x00\x01\x02payload", 10);
    ASSERT_TRUE(bytes::saveFile(path, data));
    QByteArray back;
    ASSERT_TRUE(bytes::loadFile(path, back));
    EXPECT_EQ(back, data);
    EXPECT_FALSE(bytes::loadFile(dir.filePath("missing.bin"), back));
    EXPECT_TRUE(back.isEmpty());
    EXPECT_FALSE(bytes::saveFile(dir.filePath("no/such/folder/x.bin"), data));
}

TEST(Bytes, RequireMarksDataCutShort)
{
    ByteReader reader(QByteArray(4, 'x'));
    EXPECT_TRUE(reader.require(4));
    EXPECT_FALSE(reader.pastEnd());
    reader.skip(4);
    EXPECT_FALSE(reader.require(1));
    EXPECT_TRUE(reader.pastEnd());
}

// The writer keeps room ahead of its bytes; what it hands out is exactly what was
// written, and a copy taken on the way never changes with later writes.
TEST(Bytes, WriterHandsOutExactlyItsBytes)
{
    ByteWriter writer;
    writer.writeInt16(0x0201);
    const QByteArray early = writer.data();
    EXPECT_EQ(early, QByteArray("\x01\x02", 2));
    QByteArray expected("\x01\x02", 2);
    for (int i = 0; i < 1000; ++i) {
        writer.writeInt32(i);
        expected.append(reinterpret_cast<const char *>(&i), 4);
    }
    writer.writeBytes(QByteArray("tail"));
    expected.append("tail");
    EXPECT_EQ(early, QByteArray("\x01\x02", 2));
    EXPECT_EQ(writer.size(), expected.size());
    EXPECT_EQ(writer.data(), expected);
    writer.writeBool(true);
    expected.append('\x01');
    EXPECT_EQ(writer.data(), expected);

    const QByteArray taken = writer.take();
    EXPECT_EQ(taken, expected);
    EXPECT_EQ(writer.size(), 0);
    EXPECT_TRUE(writer.data().isEmpty());
    writer.writeByte(7);
    EXPECT_EQ(writer.data(), QByteArray("\x07"));
    EXPECT_EQ(taken, expected);
}

// Writes `count` blocks of one letter each, each followed by its number, and gives
// the bytes they make; `beforeBlock(i)` runs before block i.
template <class BeforeBlock>
QByteArray WriteNumberedBlocks(ByteWriter &writer, int count, qsizetype blockSize, BeforeBlock beforeBlock)
{
    QByteArray expected;
    for (int i = 0; i < count; ++i) {
        beforeBlock(i);
        const QByteArray block(blockSize + i, char('a' + i));
        writer.writeBytes(block);
        expected.append(block);
        writer.writeInt32(i);
        expected.append(reinterpret_cast<const char *>(&i), 4);
    }
    return expected;
}

// A large image gets its room in steps; bytes written across them stay in order.
TEST(Bytes, LargeImagesKeepTheirBytesAcrossSteps)
{
    ByteWriter writer;
    const QByteArray expected = WriteNumberedBlocks(writer, 7, 700 * 1024, [](int) { });
    EXPECT_EQ(writer.size(), expected.size());
    EXPECT_TRUE(writer.take() == expected);
}

// Capacity taken ahead, small or large, before or in the middle of the writes, never
// shows in the bytes handed out.
TEST(Bytes, ReservedCapacityKeepsTheBytesAsWritten)
{
    const qsizetype MiB = qsizetype(1) << 20;
    struct Case {
        qsizetype reserveFirst;
        qsizetype reserveMidway;
    };
    for (const Case c : {Case {0, 0}, Case {100, 0}, Case {9 * MiB, 0}, Case {0, 5 * MiB}, Case {6 * MiB, 10},
             Case {3 * MiB, 12 * MiB}}) {
        SCOPED_TRACE(testing::Message() << c.reserveFirst << " then " << c.reserveMidway);
        ByteWriter writer;
        writer.reserve(c.reserveFirst);
        const QByteArray expected = WriteNumberedBlocks(writer, 6, 900 * 1024, [&](int i) {
            if (i == 3)
                writer.reserve(c.reserveMidway);
        });
        EXPECT_EQ(writer.size(), expected.size());
        EXPECT_TRUE(writer.take() == expected);
    }
}

// Bytes read in place: a view of what is there, flagged like readBytes when cut short.
TEST(Bytes, ViewsReadInPlace)
{
    ByteReader reader(QByteArray("abcdef"));
    EXPECT_EQ(reader.readView(2), QByteArrayView("ab"));
    EXPECT_TRUE(reader.readView(0).isEmpty());
    EXPECT_FALSE(reader.pastEnd());
    EXPECT_EQ(reader.readView(10), QByteArrayView("cdef"));
    EXPECT_TRUE(reader.pastEnd());
    EXPECT_TRUE(reader.atEnd());
}
