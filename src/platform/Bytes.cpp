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
    return readView(count).toByteArray();
}

QByteArrayView ByteReader::readView(qsizetype count)
{
    if (count <= 0)
        return {};
    if (count > remaining())
        m_pastEnd = true;
    const qsizetype available = std::min(count, remaining());
    const QByteArrayView result(m_data.constData() + m_pos, available);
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

const QByteArray &ByteWriter::data() const
{
    m_data.truncate(m_size);
    return m_data;
}

QByteArray ByteWriter::take()
{
    m_data.truncate(m_size);
    m_size = 0;
    return std::exchange(m_data, {});
}

void ByteWriter::grow(qsizetype count)
{
    // Grown by doubling: growing to the exact size would copy the whole image on
    // nearly every small write. The room is the array's own, so a grown array
    // moves only when its capacity is used up.
    const qsizetype needed = m_size + count;
    m_data.resize(std::max({needed, 2 * m_data.size(), m_data.capacity(), qsizetype(64)}));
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
