#pragma once

#include "platform/Bytes.h"

#include <QByteArray>

#include <cstdint>
#include <cstring>

// The bytes a record writes, and values read back at fixed offsets, for tests of file layouts.
template<class Record>
QByteArray savedBytes(const Record &record)
{
    ByteWriter out;
    record.SaveToFile(out);
    return out.take();
}

template<class Value>
Value valueAt(const QByteArray &bytes, qsizetype offset)
{
    Value value {};
    if (offset >= 0 && offset + qsizetype(sizeof value) <= bytes.size())
        std::memcpy(&value, bytes.constData() + offset, sizeof value);
    return value;
}

inline std::int32_t int32At(const QByteArray &bytes, qsizetype offset)
{
    return valueAt<std::int32_t>(bytes, offset);
}

inline double doubleAt(const QByteArray &bytes, qsizetype offset)
{
    return valueAt<double>(bytes, offset);
}
