/*
 * Reads and writes lists, strings and fonts as a 32-bit count followed by the elements. Readers
 * come in two manners: some fill the slots a list already has and keep its length, others append
 * or build a new list. Counts are checked against the bytes left before anything is read; one that
 * cannot be true moves the reader past its end, so a damaged file ends there instead of being
 * misread. Element order and sizes must match between each writer and its reader, since the data
 * carries no type marks.
 */
#include "foundation/LcFile.h"

#include "foundation/LcFont.h"
#include "platform/CodePage.h"

#include <algorithm>
#include <cstring>

namespace {

// Shared shape of the three list disciplines: `readOne` reads one element,
// `take` receives it with its index.
template <typename ReadOne, typename Take>
void readElements(ByteReader &in, qsizetype minElementSize, ReadOne readOne, Take take)
{
    // Elements are read even when `take` throws them away, because the reader must stand behind
    // the list for whatever follows it.
    const qsizetype count = TLcFile::ReadCount(in, minElementSize);
    for (qsizetype i = 0; i < count; ++i)
        take(i, readOne(in));
}

// The list never grows or shrinks. With 3 slots and 5 elements in the data, the last two are read
// and dropped; with 2 elements, the third slot keeps its value. Callers size the list and set
// defaults beforehand.
template <typename T, typename ReadOne>
void fill(std::vector<T> &list, ByteReader &in, qsizetype minElementSize, ReadOne readOne)
{
    const size_t slotCount = list.size();
    readElements(in, minElementSize, readOne, [&](qsizetype i, T value) {
        if (size_t(i) < slotCount)
            list[size_t(i)] = std::move(value);
    });
}

template <typename T, typename ReadOne>
void append(std::vector<T> &list, ByteReader &in, qsizetype minElementSize, ReadOne readOne)
{
    readElements(in, minElementSize, readOne, [&](qsizetype, T value) { list.push_back(std::move(value)); });
}

template <typename T> void writeInts(const std::vector<T> &list, ByteWriter &out)
{
    // Elements are written as 32 bits whatever T is, so int and long lists have the same layout; a
    // long beyond that range loses its upper bits.
    out.writeInt32(std::int32_t(list.size()));
    for (T value : list)
        out.writeInt32(std::int32_t(value));
}

long readLong(ByteReader &in)
{
    return in.readInt32();
}

int readInt(ByteReader &in)
{
    return in.readInt32();
}

double readDouble(ByteReader &in)
{
    return in.readFiniteDouble(0.0);
}

bool readBool(ByteReader &in)
{
    return in.readByte() != 0;
}

} // namespace

// `minElementSize` is the fewest bytes one element can take. With 10 bytes left and a minimum of
// 4, at most 2 elements fit, so a count of 3 is refused. This bounds the loops and allocations
// that follow; the lower limit of 1 prevents a division by zero.
qsizetype TLcFile::ReadCount(ByteReader &in, qsizetype minElementSize)
{
    const std::int32_t count = in.readInt32();
    if (count == 0)
        return 0;
    const qsizetype possible = in.remaining() / std::max<qsizetype>(minElementSize, 1);
    if (count < 0 || count > possible) {
        // A count the data cannot hold: the file is damaged and its data ends here.
        in.skip(in.remaining() + 1);
        return 0;
    }
    return count;
}

// Unlike ReadCount, a negative count here means an empty list and the data after it is still read.
// Only a count too large for the remaining bytes ends the data.
qsizetype TLcFile::ReadItemCount(ByteReader &in, qsizetype minElementSize)
{
    const std::int32_t count = in.readInt32();
    if (count <= 0)
        return 0;
    if (count > in.remaining() / std::max<qsizetype>(minElementSize, 1)) {
        in.skip(in.remaining() + 1);
        return 0;
    }
    return count;
}

void TLcFile::WriteIntList(const std::vector<int> &list, ByteWriter &out)
{
    writeInts(list, out);
}

void TLcFile::WriteIntList(const std::vector<long> &list, ByteWriter &out)
{
    writeInts(list, out);
}

void TLcFile::ReadIntList(std::vector<int> &list, ByteReader &in)
{
    fill(list, in, 4, readInt);
}

void TLcFile::ReadIntList(std::vector<long> &list, ByteReader &in)
{
    fill(list, in, 4, readLong);
}

void TLcFile::AppendIntList(std::vector<int> &list, ByteReader &in)
{
    append(list, in, 4, readInt);
}

void TLcFile::AppendIntList(std::vector<long> &list, ByteReader &in)
{
    append(list, in, 4, readLong);
}

void TLcFile::WriteDoubleList(const std::vector<double> &list, ByteWriter &out)
{
    out.writeInt32(std::int32_t(list.size()));
    for (double value : list)
        out.writeDouble(value);
}

// Every double list of the records holds times, durations, rates, bounds or sizes:
// a NaN or infinity is damage, and its slot keeps its value (a new one reads 0).
void TLcFile::ReadDoubleList(std::vector<double> &list, ByteReader &in)
{
    const qsizetype count = ReadCount(in, 8);
    for (qsizetype i = 0; i < count; ++i) {
        const bool slot = size_t(i) < list.size();
        // The fallback is the slot's own value, which the shared fill cannot supply: its element
        // readers do not know the slot. Surplus elements are read with 0.0 and dropped.
        const double value = in.readFiniteDouble(slot ? list[size_t(i)] : 0.0);
        if (slot)
            list[size_t(i)] = value;
    }
}

// A NaN or infinity is appended as 0, so the number of elements still matches the count.
void TLcFile::AppendDoubleList(std::vector<double> &list, ByteReader &in)
{
    append(list, in, 8, readDouble);
}

void TLcFile::WriteBoolList(const std::vector<bool> &list, ByteWriter &out)
{
    out.writeInt32(std::int32_t(list.size()));
    for (bool value : list)
        out.writeBool(value);
}

void TLcFile::ReadBoolList(std::vector<bool> &list, ByteReader &in)
{
    const size_t slotCount = list.size();
    const qsizetype count = ReadCount(in, 1);
    for (qsizetype i = 0; i < count; ++i) {
        const bool value = readBool(in);
        if (size_t(i) < slotCount)
            list[size_t(i)] = value;
    }
}

// The count is in UTF-16 units without the terminator, and an empty text is its count alone. "ab"
// takes 10 bytes: 4 for the count, 4 for the units and 2 for the closing zero.
void TLcFile::WriteString(const QString &text, ByteWriter &out)
{
    out.writeInt32(std::int32_t(text.size()));
    if (text.isEmpty())
        return;
    out.write(text.utf16(), text.size() * 2);
    out.writeInt16(0);
}

QString TLcFile::ReadString(ByteReader &in)
{
    // N units and the terminating zero; the text ends at the first zero unit.
    const std::int32_t count = in.readInt32();
    if (count == 0)
        return {};
    // The extra unit is the terminator: a count of 5 needs 12 bytes. The count is widened before
    // the arithmetic.
    if (count < 0 || (qsizetype(count) + 1) * 2 > in.remaining()) {
        in.skip(in.remaining() + 1); // damaged: a count the data cannot hold ends it
        return {};
    }
    // Read in place: the units of the file lie at any alignment, so they are
    // looked at as byte pairs and copied, never cast.
    const QByteArrayView raw = in.readView((qsizetype(count) + 1) * 2);
    const char *bytes = raw.data();
    qsizetype length = 0;
    // Both bytes of a unit must be zero to end the text, since a plain Latin letter already has
    // one zero byte.
    while (length < count && (bytes[2 * length] != 0 || bytes[2 * length + 1] != 0))
        ++length;
    QString text(length, Qt::Uninitialized);
    if (length > 0)
        std::memcpy(text.data(), bytes, std::size_t(length) * 2);
    return text;
}

void TLcFile::WriteStringList(const std::vector<QString> &list, ByteWriter &out)
{
    out.writeInt32(std::int32_t(list.size()));
    for (const QString &text : list)
        WriteString(text, out);
}

void TLcFile::ReadStringList(std::vector<QString> &list, ByteReader &in)
{
    // The minimum is 4 because even an empty string stores its count.
    fill(list, in, 4, ReadString);
}

// Starts from an empty list and appends, so the result has the length stored in the data, unlike
// ReadStringList, which keeps the caller's.
std::vector<QString> TLcFile::LoadStringList(ByteReader &in)
{
    std::vector<QString> list;
    append(list, in, 4, ReadString);
    return list;
}

// The count is in bytes and no terminator follows. An empty string and a refused count both give
// an empty array.
QByteArray TLcFile::ReadStdString(ByteReader &in)
{
    const qsizetype count = ReadCount(in, 1);
    return count == 0 ? QByteArray() : in.readBytes(count);
}

void TLcFile::ReadStdStringList(std::vector<QByteArray> &list, ByteReader &in)
{
    fill(list, in, 4, ReadStdString);
}

void TLcFile::AppendStdStringList(std::vector<QByteArray> &list, ByteReader &in)
{
    append(list, in, 4, ReadStdString);
}

std::vector<QByteArray> TLcFile::LoadStdStringList(ByteReader &in)
{
    std::vector<QByteArray> list;
    append(list, in, 4, ReadStdString);
    return list;
}

void WriteByteString(ByteWriter &out, const QByteArray &bytes)
{
    out.writeInt32(std::int32_t(bytes.size()));
    out.writeBytes(bytes);
}

QByteArray ReadByteString(ByteReader &in)
{
    return TLcFile::ReadStdString(in);
}

void WriteWideString(ByteWriter &out, const QString &text)
{
    TLcFile::WriteString(text, out);
}

QString ReadWideString(ByteReader &in)
{
    return TLcFile::ReadString(in);
}

void WriteCodePageString(ByteWriter &out, const QString &text)
{
    // The text is converted first, so the stored count is that of the code page's bytes, which can
    // exceed the number of characters.
    WriteByteString(out, codepage::fromUnicode(text));
}

QString ReadCodePageString(ByteReader &in)
{
    // Converted where it lies, without a copy of the narrow bytes.
    return codepage::toUnicode(in.readView(TLcFile::ReadCount(in, 1)));
}

// The list is emptied first and takes its length from the data. Each string goes to Unicode and
// back, so the result is what the code page conversion yields, not a raw copy as in
// ReadStdStringList.
void ReadAnsiStringList(ByteReader &in, std::vector<QByteArray> &list)
{
    list.clear();
    const qsizetype count = TLcFile::ReadCount(in, 4);
    for (qsizetype i = 0; i < count; ++i)
        list.push_back(codepage::fromUnicode(ReadCodePageString(in)));
}

void TLcFile::WriteFontList(const std::vector<TLcFont> &list, ByteWriter &out)
{
    out.writeInt32(std::int32_t(list.size()));
    for (const TLcFont &font : list)
        font.SaveToFile(out);
}

// Fills existing slots like the other Read lists, so fonts beyond the list's size are still
// loaded, then dropped, to bring the reader to the end of the list.
void TLcFile::ReadFontList(std::vector<TLcFont> &list, ByteReader &in)
{
    // Each record goes into a fresh font, so a record that carries nothing gives a default font.
    fill(list, in, 4, [](ByteReader &reader) {
        TLcFont font;
        font.LoadFromFile(reader);
        return font;
    });
}
