#include "platform/CodePage.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// One iconv descriptor per direction and thread: a descriptor keeps shift state,
// and the auto-save worker converts while the window thread does.
class Converter
{
public:
    Converter(const char *to, const char *from)
        : m_cd(iconv_open(to, from))
    { }
    ~Converter()
    {
        if (valid())
            iconv_close(m_cd);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts all of `in`; an unconvertible unit of `unitSize` bytes is replaced by
    // `replacement` and skipped. Returns whether anything was replaced.
    bool convert(const char *in, size_t inSize, size_t unitSize, const QByteArray &replacement, QByteArray &out)
    {
        if (!valid()) {
            // glibc always carries GBK; without it nothing can be converted faithfully.
            out.clear();
            return true;
        }
        bool replaced = false;
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        out.resize(qsizetype(inSize * 2 + 16));
        char *src = const_cast<char *>(in);
        size_t srcLeft = inSize;
        size_t done = 0;
        while (srcLeft > 0) {
            char *dst = out.data() + done;
            size_t dstLeft = size_t(out.size()) - done;
            const size_t rc = iconv(m_cd, &src, &srcLeft, &dst, &dstLeft);
            done = size_t(out.size()) - dstLeft;
            if (rc != size_t(-1))
                break;
            if (errno == E2BIG) {
                out.resize(out.size() * 2);
                continue;
            }
            // EILSEQ or EINVAL: an unconvertible or truncated unit.
            replaced = true;
            const size_t skip = std::min(srcLeft, unitSize);
            src += skip;
            srcLeft -= skip;
            if (size_t(out.size()) - done < size_t(replacement.size()))
                out.resize(out.size() * 2 + replacement.size());
            std::copy(replacement.begin(), replacement.end(), out.data() + done);
            done += size_t(replacement.size());
        }
        out.resize(qsizetype(done));
        return replaced;
    }

private:
    iconv_t m_cd;
};

Converter &encoder()
{
    thread_local Converter c("GBK", "UTF-16LE");
    return c;
}

Converter &decoder()
{
    thread_local Converter c("UTF-16LE", "GBK");
    return c;
}

// GBK keeps the first 128 codes as they are, so the plain texts most records
// hold (numbers, dates, Latin names) need no converter.
bool isAscii(const ushort *units, qsizetype count)
{
    return std::all_of(units, units + count, [](ushort unit) { return unit < 0x80; });
}

bool isAscii(const char *bytes, qsizetype count)
{
    return std::all_of(bytes, bytes + count, [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

} // namespace

namespace codepage {

QByteArray fromUnicode(const QString &text, bool *lossy)
{
    QByteArray out;
    bool replaced = false;
    if (!text.isEmpty() && isAscii(text.utf16(), text.size())) {
        out = text.toLatin1();
    } else if (!text.isEmpty()) {
        // Surrogate pairs are never in GBK; skipping one unit at a time turns each half into '?'.
        replaced = encoder().convert(
            reinterpret_cast<const char *>(text.utf16()), size_t(text.size()) * 2, 2, QByteArray("?"), out);
    }
    if (lossy)
        *lossy = replaced;
    return out;
}

QString toUnicode(QByteArrayView bytes, bool *invalid)
{
    // Narrow texts end at their first zero byte, as their writers read them; kept,
    // the zero would be written into the wide records and cut there on reading.
    // No GBK sequence holds a zero byte.
    const char *zero
        = bytes.isEmpty() ? nullptr : static_cast<const char *>(std::memchr(bytes.data(), 0, std::size_t(bytes.size())));
    const qsizetype length = zero ? qsizetype(zero - bytes.data()) : bytes.size();
    if (length > 0 && isAscii(bytes.data(), length)) {
        if (invalid)
            *invalid = false;
        return QString::fromLatin1(bytes.data(), length);
    }
    QByteArray out;
    bool replaced = false;
    if (length > 0)
        replaced = decoder().convert(bytes.constData(), size_t(length), 1, QByteArray("?\0", 2), out);
    if (invalid)
        *invalid = replaced;
    return QString(reinterpret_cast<const QChar *>(out.constData()), out.size() / 2);
}

} // namespace codepage
