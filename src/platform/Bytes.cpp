#include "platform/Bytes.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "the file format is little-endian");

ByteReader::ByteReader(QByteArray data)
    : m_data(std::move(data))
{ }

void ByteReader::seek(qsizetype position)
{
    m_pos = std::clamp<qsizetype>(position, 0, m_data.size());
}

bool ByteReader::require(qsizetype count)
{
    if (count <= remaining())
        return true;
    m_pastEnd = true;
    return false;
}

qsizetype ByteReader::read(void *out, qsizetype count)
{
    if (count <= 0)
        return 0;
    const qsizetype available = std::min(count, remaining());
    if (available > 0)
        std::memcpy(out, m_data.constData() + m_pos, size_t(available));
    if (available < count) {
        std::memset(static_cast<char *>(out) + available, 0, size_t(count - available));
        m_pastEnd = true;
    }
    m_pos += available;
    return available;
}

QByteArray ByteReader::readBytes(qsizetype count)
{
    if (count <= 0)
        return {};
    if (count > remaining())
        m_pastEnd = true;
    const qsizetype available = std::min(count, remaining());
    QByteArray result = m_data.mid(m_pos, available);
    m_pos += available;
    return result;
}

void ByteReader::skip(qsizetype count)
{
    if (count <= 0)
        return;
    if (count > remaining())
        m_pastEnd = true;
    m_pos += std::min(count, remaining());
}

std::int32_t ByteReader::readInt32()
{
    std::int32_t value = 0;
    read(&value, sizeof value);
    return value;
}

std::int16_t ByteReader::readInt16()
{
    std::int16_t value = 0;
    read(&value, sizeof value);
    return value;
}

std::uint8_t ByteReader::readByte()
{
    std::uint8_t value = 0;
    read(&value, sizeof value);
    return value;
}

double ByteReader::readFiniteDouble(double fallback)
{
    const double value = readDouble();
    if (std::isfinite(value))
        return value;
    markDamaged();
    return fallback;
}

float ByteReader::readFiniteFloat(float fallback)
{
    float value = 0.0f;
    read(&value, sizeof value);
    if (std::isfinite(value))
        return value;
    markDamaged();
    return fallback;
}

double ByteReader::readDouble()
{
    double value = 0.0;
    read(&value, sizeof value);
    return value;
}

void ByteWriter::write(const void *data, qsizetype count)
{
    if (count <= 0)
        return;
    // Grown by doubling: appending to the array's exact capacity would copy the
    // whole image on nearly every small write.
    const qsizetype needed = m_data.size() + count;
    if (needed > m_data.capacity())
        m_data.reserve(std::max(needed, 2 * m_data.capacity()));
    m_data.append(static_cast<const char *>(data), count);
}

void ByteWriter::writeInt32(std::int32_t value)
{
    write(&value, sizeof value);
}

void ByteWriter::writeInt16(std::int16_t value)
{
    write(&value, sizeof value);
}

void ByteWriter::writeByte(std::uint8_t value)
{
    write(&value, sizeof value);
}

void ByteWriter::writeDouble(double value)
{
    write(&value, sizeof value);
}

namespace bytes {

bool loadFile(const QString &path, QByteArray &out)
{
    out.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    out = file.readAll();
    return file.error() == QFileDevice::NoError;
}

bool saveFile(const QString &path, const QByteArray &data)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace bytes
