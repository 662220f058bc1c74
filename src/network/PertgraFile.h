#pragma once

#include "network/EdgeFile.h"
#include "platform/Bytes.h"

#include <QString>

class Tgantt;
class Tpertgra;

// The Gantt chart's record in the members block. Until the chart writes its own
// record, the default writes its oldest version word (1), which its reader takes as
// "nothing more follows", and reads back only that form: a later version is data it
// cannot place, so the file is refused as damaged rather than read from the wrong place.
class TMemberRecords
{
public:
    virtual ~TMemberRecords() = default;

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

// The whole project file of the document: version text, body, total length.
QByteArray WriteProjectFile(const Tpertgra &document, const TMemberRecords &records = TMemberRecords::Default());
// Writes through a temporary file that replaces the old one only once complete;
// true on success. The auto-save worker calls it on its snapshot.
bool WriteProjectFile(
    const Tpertgra &document, const QString &path, const TMemberRecords &records = TMemberRecords::Default());
