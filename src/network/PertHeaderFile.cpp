// The facade's project file operations: the frame of version text, body and total
// length around the document's body.

#include "network/PertHeader.h"

#include "foundation/LcFile.h"
#include "network/Pertgra.h"
#include "network/PertgraFile.h"
#include "platform/BusyCursor.h"
#include "platform/Bytes.h"
#include "platform/Notify.h"

#include <QFileInfo>

#include <cmath>

QString TPertHeader::DamagedFileMessage()
{
    return QStringLiteral("文件格式不对或是否已被破坏！");
}

bool TPertHeader::SaveToFile(const QString &path)
{
    Tpertgra &document = *m_document;
    bool written = false;
    QString reason;
    {
        const TBusyCursor busy;
        written = WriteProjectFile(document, path, reason);
    }
    if (!written) {
        notify::show(QStringLiteral("文件保存失败！") + QStringLiteral("\n") + path + QStringLiteral("\n原因：") + reason,
                     QStringLiteral("警告"), notify::Icon::Warning);
        return false;
    }
    document.SetFileName(path);
    document.SetOpenedFromFile(true);
    SetModified(false);
    return true;
}

bool TPertHeader::LoadFromFile(const QString &path, bool keepPath)
{
    QByteArray data;
    if (!QFileInfo(path).isFile() || !bytes::loadFile(path, data))
        return false;
    return LoadFromBytes(data, path, keepPath);
}

bool TPertHeader::LoadFromBytes(const QByteArray &data, const QString &path, bool keepPath)
{
    Tpertgra &document = *m_document;
    ByteReader in(data);
    const bool lengthOk = CheckFileLength(in);
    const auto refuse = [lengthOk] {
        // The length check has told the user already.
        if (lengthOk)
            notify::showMessage(DamagedFileMessage());
        return false;
    };
    // Nothing after the body belongs to it: the trailing length is not body data. The
    // reader looks into the caller's bytes, which outlive it, instead of a copy.
    if (data.size() >= 4)
        in = ByteReader(QByteArray::fromRawData(data.constData(), data.size() - 4));
    const QString versionText = ReadCodePageString(in);
    bool parsed = false;
    const int version = ParseFileVersion(versionText, parsed);
    if (!parsed || in.pastEnd())
        return refuse();
    TProjectBodyIo io;
    bool loaded = false;
    if (version >= 2) {
        if (!keepPath) {
            document.SetFileName(path);
            document.SetOpenedFromFile(true);
            document.SetModified(false);
        }
        loaded = document.LoadBody(in, io);
    } else {
        // The old readers report no failure of their own (a legacy file without
        // nodes opens empty); only data that ended early refuses the file.
        LoadOldFormat(in, path, versionText, io);
        document.ComputeNodeDisplacements();
        loaded = true;
    }
    if (!loaded || in.pastEnd())
        return refuse();
    return true;
}

bool TPertHeader::CheckFileLength(const ByteReader &in)
{
    const QByteArray &data = in.data();
    std::int32_t stored = -1;
    if (data.size() >= 4) {
        ByteReader tail(data.right(4));
        stored = tail.readInt32();
    }
    if (stored == data.size())
        return true;
    notify::showMessage(DamagedFileMessage());
    return false;
}

int TPertHeader::ParseFileVersion(const QString &text, bool &ok)
{
    // QString's conversion always takes "." as the decimal point.
    const double value = text.trimmed().toDouble(&ok);
    // "nan" and "inf" parse as numbers but name no version.
    ok = ok && std::isfinite(value);
    if (!ok)
        return 0;
    if (value < 2.0)
        return 0;
    if (value >= 2147483647.0)
        return 2147483647;
    return int(value);
}

double TPertHeader::ParseOldVersion(const QString &text)
{
    qsizetype i = 0;
    if (text.startsWith(QLatin1Char('-')))
        i = 1;
    if (i >= text.size())
        return 1.0;
    int points = 0;
    bool digits = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('.')) {
            if (++points > 1)
                return 1.0;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits = true;
        } else {
            return 1.0;
        }
    }
    bool ok = false;
    const double value = text.toDouble(&ok);
    return digits && ok ? value : 1.0;
}

bool TPertHeader::LoadOldFormat(ByteReader &in, const QString &path, const QString &versionText, TProjectBodyIo &io)
{
    const double version = ParseOldVersion(versionText);
    const bool opened = m_document->OpenFromFile(in, path, version, io);
    // Files before 1.56 keep their resources in the works.
    if (opened && version < 1.56)
        m_document->MigrateWorkResourcesToLibrary();
    return opened;
}
