#pragma once

#include "network/EdgeFile.h"
#include "platform/Bytes.h"

#include <QString>

class Tpertgra;

// Frames the bodies of one save or load: the document's own body and those of its
// nested sub-plans, and the messages of a load (each body that lost nodes says so).
class TProjectBodyIo : public TSubplanBodyIo
{
public:
    void SaveBody(const Tpertgra &plan, ByteWriter &out) const override;
    void LoadBody(Tpertgra &plan, ByteReader &in) override;
    // What the writer writes for the smallest body it writes: the settings part of a
    // new document and an empty graph (an emptied sub-plan is written so).
    qsizetype SmallestBodySize() const override;
};

// The whole project file of the document: version text, body, total length.
QByteArray WriteProjectFile(const Tpertgra &document);
// Writes through a temporary file that replaces the old one only once complete;
// true on success. The auto-save worker calls it on its snapshot.
bool WriteProjectFile(const Tpertgra &document, const QString &path);
// The same, with the system's reason for a failure in `reason`.
bool WriteProjectFile(const Tpertgra &document, const QString &path, QString &reason);

