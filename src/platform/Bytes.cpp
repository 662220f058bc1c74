#include "platform/Bytes.h"

#include "platform/Allocator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cerrno>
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

namespace {

// The room is handed out in steps of this size once the array is large.
constexpr qsizetype RoomStep = qsizetype(2) << 20;
// Images from this capacity on are kept in huge pages.
constexpr qsizetype HugePagesFrom = qsizetype(4) << 20;

} // namespace

void ByteWriter::grow(qsizetype count)
{
    // The capacity grows by doubling: growing to the exact size would copy the
    // whole image on nearly every small write. The room written into grows in
    // steps within it, each made present at once.
    const qsizetype needed = m_size + count;
    if (needed > m_data.capacity())
        enlarge(std::max({needed, 2 * m_data.capacity(), qsizetype(64)}));
    const qsizetype oldRoom = m_data.size();
    const qsizetype step = std::min(std::max(oldRoom, qsizetype(64)), RoomStep);
    const qsizetype room = std::min(m_data.capacity(), std::max(needed, oldRoom + step));
    m_data.resize(room);
    // Fresh memory costs a fault per page when first written; a large image asks for
    // each step of its room in one go instead.
    if (step == RoomStep)
        allocator::Populate(m_data.data() + oldRoom, m_data.data() + room);
}

void ByteWriter::reserve(qsizetype capacity)
{
    if (capacity > m_data.capacity())
        enlarge(capacity);
}

void ByteWriter::enlarge(qsizetype capacity)
{
    if (capacity < HugePagesFrom) {
        m_data.reserve(capacity);
        return;
    }
    // A large block goes into huge pages, advised before anything is written to
    // it. It is a fresh block with the bytes copied over: the allocator could not
    // grow the advised block in place anyway, its mapping being split.
    QByteArray larger;
    larger.reserve(capacity);
    allocator::AdviseHugePages(larger.data(), std::size_t(larger.capacity()));
    larger.resize(m_data.size());
    std::memcpy(larger.data(), m_data.constData(), std::size_t(m_size));
    m_data.swap(larger);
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

namespace {

// The system's answer in the program's words: the code of the call that failed,
// then what the file and its folder show.
QString failureReason(int code, QFileDevice::FileError error, const QString &path)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (code == ENOSPC || code == EDQUOT || (error == QFileDevice::ResourceError && code != EMFILE))
        return QStringLiteral("磁盘空间不足");
    if (code == ENOENT || code == ENOTDIR || !folder.isDir())
        return QStringLiteral("文件夹不存在");
    if (code == EROFS)
        return QStringLiteral("磁盘是只读的");
    if (code == EACCES || code == EPERM || !folder.isWritable() || (file.exists() && !file.isWritable()))
        return QStringLiteral("没有写入权限");
    if (file.isDir())
        return QStringLiteral("同名的文件夹已存在");
    if (code == EMFILE || code == ENFILE)
        return QStringLiteral("打开的文件太多");
    if (code == EIO)
        return QStringLiteral("磁盘读写出错");
    return code != 0 ? QStringLiteral("系统错误代码 %1").arg(code) : QStringLiteral("原因不明");
}

} // namespace

bool saveFile(const QString &path, const QByteArray &data)
{
    QString reason;
    return saveFile(path, data, reason);
}

bool saveFile(const QString &path, const QByteArray &data, QString &reason)
{
    QSaveFile file(path);
    errno = 0;
    const auto fail = [&] {
        const int code = errno;
        reason = failureReason(code, file.error(), path);
        file.cancelWriting();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail();
    if (file.write(data) != data.size())
        return fail();
    errno = 0;
    if (!file.commit()) {
        reason = failureReason(errno, file.error(), path);
        return false;
    }
    return true;
}

} // namespace bytes
