#pragma once

#include "platform/Bytes.h"

#include <QByteArray>
#include <QString>

#include <vector>

class TLcFont;

// The value encoding of every record the program stores: little-endian 32-bit
// integers and counts, 8-byte doubles, wide strings (count, then the UTF-16 units
// with a terminating zero), narrow strings (byte count, then the bytes) and typed
// lists. It holds no state; every member is static and may be called on an object
// made for the duration of a record, as the record readers do.
//
// List readers follow one of three disciplines:
//  - Read...: fill. The vector keeps its size; element i goes to slot i only while
//    i is below that size, surplus elements are read and dropped, and slots the file
//    does not reach keep their values.
//  - Append...: every element read is appended.
//  - Load...: a new vector of every element read.
// A count that cannot be honest (negative, or more elements than bytes are left)
// ends the data (see ReadCount), so a damaged file never loops or allocates without
// bound; the reader's past-end flag then tells the caller.
class TLcFile
{
public:
    static void WriteIntList(const std::vector<int> &list, ByteWriter &out);
    static void WriteIntList(const std::vector<long> &list, ByteWriter &out);
    static void ReadIntList(std::vector<int> &list, ByteReader &in);
    static void ReadIntList(std::vector<long> &list, ByteReader &in);
    static void AppendIntList(std::vector<int> &list, ByteReader &in);
    static void AppendIntList(std::vector<long> &list, ByteReader &in);

    static void WriteDoubleList(const std::vector<double> &list, ByteWriter &out);
    static void ReadDoubleList(std::vector<double> &list, ByteReader &in);
    static void AppendDoubleList(std::vector<double> &list, ByteReader &in);

    static void WriteBoolList(const std::vector<bool> &list, ByteWriter &out);
    static void ReadBoolList(std::vector<bool> &list, ByteReader &in);

    static void WriteString(const QString &text, ByteWriter &out);
    static QString ReadString(ByteReader &in);
    static void WriteStringList(const std::vector<QString> &list, ByteWriter &out);
    static void ReadStringList(std::vector<QString> &list, ByteReader &in);
    static std::vector<QString> LoadStringList(ByteReader &in);

    static QByteArray ReadStdString(ByteReader &in);
    static void ReadStdStringList(std::vector<QByteArray> &list, ByteReader &in);
    static void AppendStdStringList(std::vector<QByteArray> &list, ByteReader &in);
    static std::vector<QByteArray> LoadStdStringList(ByteReader &in);

    // Font records as TLcFont writes and reads them (see LcFont.h).
    static void WriteFontList(const std::vector<TLcFont> &list, ByteWriter &out);
    static void ReadFontList(std::vector<TLcFont> &list, ByteReader &in);

    // Reads a list count. A count that the bytes left cannot hold (elements being at
    // least `minElementSize` bytes), or a negative one, ends the data: the reader
    // moves to the end with its past-end flag set and the count reads as 0.
    static qsizetype ReadCount(ByteReader &in, qsizetype minElementSize);
    // The count of a record's own item list: one below 1 means no items and the data
    // goes on; one the bytes left cannot hold ends the data as ReadCount does.
    static qsizetype ReadItemCount(ByteReader &in, qsizetype minElementSize);
};

// What a record list does with an element that the end of the data cut off.
enum class TCutElement {
    Drop, // the list ends before it: what was read of it means nothing
    Keep, // only where the record's format says a partly present element still reads
};

// The one reader of record lists: up to `count` elements, each read by
// `readOne(in)` and handed to `take`. The list ends with the data, since a record
// "reads" even from no bytes at all: each element must start before the end, and
// an element cut off by the end (or found damaged) is dropped unless `cut` keeps it.
template <typename ReadOne, typename Take>
void ReadBoundedList(ByteReader &in, qsizetype count, ReadOne readOne, Take take, TCutElement cut = TCutElement::Drop)
{
    for (qsizetype i = 0; i < count && !in.pastEnd() && in.require(1); ++i) {
        auto element = readOne(in);
        if (in.pastEnd() && cut == TCutElement::Drop)
            return;
        take(std::move(element));
    }
}

// The common case: elements that read themselves (LoadFromFile), appended to `list`.
template <typename T>
void ReadBoundedList(ByteReader &in, qsizetype count, std::vector<T> &list, TCutElement cut = TCutElement::Drop)
{
    ReadBoundedList(
        in, count,
        [](ByteReader &in) {
            T element;
            element.LoadFromFile(in);
            return element;
        },
        [&list](T element) { list.push_back(std::move(element)); }, cut);
}

// Single strings and the one old string list, outside the tool object; the file comes first.
void WriteByteString(ByteWriter &out, const QByteArray &bytes);
QByteArray ReadByteString(ByteReader &in);
void WriteWideString(ByteWriter &out, const QString &text);
QString ReadWideString(ByteReader &in);
// Narrow strings whose bytes are text in the ANSI code page (GBK).
void WriteCodePageString(ByteWriter &out, const QString &text);
QString ReadCodePageString(ByteReader &in);
// Empties `list`, then appends every narrow string of the file's list, kept as GBK bytes.
void ReadAnsiStringList(ByteReader &in, std::vector<QByteArray> &list);
