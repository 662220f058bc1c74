#pragma once

#include "network/EdgeFile.h"
#include "platform/Bytes.h"

#include <QString>

class Tgantt;
class Tpertgra;
class Tpertgrid;

// The records of the members block that the page frame and the Gantt chart write
// themselves. Until those records exist, the default writes each as its oldest
// version word (1), which their readers take as "nothing more follows", and reads
// back only that form: a later version is data it cannot place, so the file is
// refused as damaged rather than read from the wrong place.
class TMemberRecords
{
public:
    virtual ~TMemberRecords() = default;

    virtual void SaveNetworkGrid(const Tpertgrid &grid, ByteWriter &out) const;
    virtual void LoadNetworkGrid(Tpertgrid &grid, ByteReader &in) const;
    virtual void SaveGantt(const Tgantt &gantt, ByteWriter &out) const;
    virtual void LoadGantt(Tgantt &gantt, ByteReader &in) const;

    static const TMemberRecords &Default();
};

// Frames the bodies of one save or load: the document's own body and those of its
// nested sub-plans, and the messages of a load (each body that lost nodes says so).
class TProjectBodyIo : public TSubplanBodyIo
{
public:
    explicit TProjectBodyIo(const TMemberRecords &records = TMemberRecords::Default())
        : m_records(records)
    { }

    void SaveBody(const Tpertgra &plan, ByteWriter &out) const override;
    void LoadBody(Tpertgra &plan, ByteReader &in) override;
    // Block version, settings part version 3 (nothing more), graph version and node count.
    qsizetype SmallestBodySize() const override { return 16; }

    const TMemberRecords &Records() const { return m_records; }

private:
    const TMemberRecords &m_records;
};

// The frame of a project file: the version text, the body and the total length.
// The facade's save and open commands call these with its document.
class TProjectFileFrame
{
public:
    // The message for a file that is damaged or not a project file.
    static QString DamagedFileMessage();

    // The whole file of the document as bytes.
    static QByteArray WriteProjectFile(const Tpertgra &document, const TMemberRecords &records);
    // Writes through a temporary file that replaces the old one only once complete;
    // true on success. The auto-save worker calls it on its snapshot.
    static bool WriteProjectFile(
        const Tpertgra &document, const QString &path, const TMemberRecords &records = TMemberRecords::Default());
    // Path, opened-from-file and modified change only when the file was written;
    // a failed write keeps the old file and is reported.
    static bool SaveToFile(
        Tpertgra &document, const QString &path, const TMemberRecords &records = TMemberRecords::Default());

    // False without a message for a missing file; false after the damaged-file
    // message for a file that cannot be read, and the caller discards the document.
    // `keepPath` true leaves path and flags alone (templates, imports).
    static bool LoadFromFile(Tpertgra &document, const QString &path, bool keepPath,
        const TMemberRecords &records = TMemberRecords::Default());
    // Reads a whole file image; `keepPath` as above, `path` what it would set.
    static bool LoadFromBytes(Tpertgra &document, const QByteArray &data, const QString &path, bool keepPath,
        const TMemberRecords &records = TMemberRecords::Default());

    // True when the trailing int32 equals the size; false after the damaged-file
    // message. Reading goes on either way.
    static bool CheckFileLength(const ByteReader &in);
    // The text as a number with "." as decimal point whatever the locale: 0 below
    // 2, else truncated towards zero. `ok` false for a text that is no number.
    static int ParseFileVersion(const QString &text, bool &ok);
    // The version of a text below 2: its value when it is a plain decimal number, else 1.0.
    static double ParseOldVersion(const QString &text);
    static bool LoadOldFormat(
        Tpertgra &document, ByteReader &in, const QString &path, const QString &versionText, TProjectBodyIo &io);
};
