#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <cstring>
#include <utility>

// Bounded reader over an in-memory copy of a file. Every record reader of the
// program works on one: a read past the end yields zeros (as the file format
// expects of a short file) and is remembered, so a caller can tell a damaged
// file from a good one; no read ever allocates more than what is left.
class ByteReader
{
public:
    ByteReader() = default;
    explicit ByteReader(QByteArray data);

    qsizetype size() const { return m_data.size(); }
    qsizetype position() const { return m_pos; }
    qsizetype remaining() const { return m_data.size() - m_pos; }
    bool atEnd() const { return m_pos >= m_data.size(); }
    // True once any read wanted more bytes than were left, or a reader found the
    // data damaged: the one flag by which readers tell a damaged file.
    bool pastEnd() const { return m_pastEnd; }
    void markDamaged() { m_pastEnd = true; }
    void seek(qsizetype position);
    // True when `count` more bytes are there; otherwise the data was cut short, and the
    // past-end flag says so. Record lists ask before each element, since an element
    // "reads" even from no bytes at all.
    bool require(qsizetype count);

    // Copies up to `count` bytes into `out`; the missing tail is zero-filled.
    // Returns the number of bytes really read.
    qsizetype read(void *out, qsizetype count);
    // At most what is left: a huge count from a damaged file never allocates.
    QByteArray readBytes(qsizetype count);
    // The same bytes without a copy; the view lives as long as the reader.
    QByteArrayView readView(qsizetype count);
    void skip(qsizetype count);

    std::int32_t readInt32() { return readValue<std::int32_t>(); }
    std::uint32_t readUInt32() { return static_cast<std::uint32_t>(readInt32()); }
    std::int16_t readInt16() { return readValue<std::int16_t>(); }
    std::uint16_t readUInt16() { return static_cast<std::uint16_t>(readInt16()); }
    std::uint8_t readByte() { return readValue<std::uint8_t>(); }
    double readDouble() { return readValue<double>(); }
    // A time, duration, rate or bound: a NaN or infinity is damage, so the flag is
    // set and `fallback` (the field's default) is read instead.
    double readFiniteDouble(double fallback);
    // The same for the 4-byte floats of the oldest records.
    float readFiniteFloat(float fallback);
    bool readBool() { return readByte() != 0; }

    const QByteArray &data() const { return m_data; }

private:
    // Inline, since a file is read a few bytes at a time; the short tail goes the
    // zero-filling way of read().
    template <typename T> T readValue()
    {
        T value {};
        if (qsizetype(sizeof value) <= remaining()) {
            std::memcpy(&value, m_data.constData() + m_pos, sizeof value);
            m_pos += qsizetype(sizeof value);
        } else {
            read(&value, sizeof value);
        }
        return value;
    }

    QByteArray m_data;
    qsizetype m_pos = 0;
    bool m_pastEnd = false;
};

// Growing writer whose bytes go to a file in one piece (see saveFile).
class ByteWriter
{
public:
    qsizetype size() const { return m_size; }

    // Inline, since a file is written a few bytes at a time: a copy into room
    // already there, the growth out of line.
    void write(const void *data, qsizetype count)
    {
        if (count <= 0)
            return;
        if (count > m_data.size() - m_size)
            grow(count);
        std::memcpy(m_data.data() + m_size, data, std::size_t(count));
        m_size += count;
    }
    void writeBytes(QByteArrayView bytes) { write(bytes.data(), bytes.size()); }
    void writeInt32(std::int32_t value) { write(&value, sizeof value); }
    void writeUInt32(std::uint32_t value) { writeInt32(static_cast<std::int32_t>(value)); }
    void writeInt16(std::int16_t value) { write(&value, sizeof value); }
    void writeByte(std::uint8_t value) { write(&value, sizeof value); }
    void writeDouble(double value) { write(&value, sizeof value); }
    void writeBool(bool value) { writeByte(value ? 1 : 0); }
    // Capacity for `capacity` bytes in all, taken at once: a writer that knows about
    // how much it will write is spared the copies of growing.
    void reserve(qsizetype capacity);

    // The bytes written so far.
    const QByteArray &data() const;
    QByteArray take();

private:
    void grow(qsizetype count);
    void enlarge(qsizetype capacity);

    // Runs ahead of the bytes written (m_size) by the room for the next writes;
    // data() cuts it back to them.
    mutable QByteArray m_data;
    qsizetype m_size = 0;
};

namespace bytes {

// Reads a whole file; false (and `out` empty) when it cannot be opened.
bool loadFile(const QString &path, QByteArray &out);
// Writes through a temporary file that replaces the target only when all of it
// was written, so a failed save never leaves a half-written project behind.
bool saveFile(const QString &path, const QByteArray &data);
// The same; on failure `reason` says in a few words why the system refused
// ("磁盘空间不足", "没有写入权限", "文件夹不存在", ...).
bool saveFile(const QString &path, const QByteArray &data, QString &reason);

} // namespace bytes
