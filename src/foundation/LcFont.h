#pragma once

#include "platform/Bytes.h"
#include "platform/PlatformFont.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// The font of every styled element: one platform font with copy, field-by-field
// equality and a versioned file record (version 5 written; 2 to 5 read, and any
// other version above 5 or negative read with the version 4 layout).
class TLcFont
{
public:
    TLcFont() = default;
    TLcFont(const TLcFont &) = default;
    TLcFont &operator=(const TLcFont &other);

    // Takes every attribute of a platform font.
    void Assign(const TPlatformFont &font);
    // Name, size and colour, in that order; the rest stays.
    void SetFont(const QString &name, int size, std::int32_t color);
    // Name (exact case), size, height, colour, character set, pitch, orientation,
    // quality and each style bit.
    bool operator==(const TLcFont &other) const;

    void SaveToFile(ByteWriter &out) const;
    void LoadFromFile(ByteReader &in);

    TPlatformFont &Font() { return m_font; }
    const TPlatformFont &Font() const { return m_font; }

private:
    TPlatformFont m_font;
};

// The version 5 body: body version 0 and the fields of the record.
void WriteFontRecord(ByteWriter &out, const TPlatformFont &font);
// Reads the version 5 body, applying each field as it is read; a body version
// other than 0 stops it.
void ReadFontRecord(ByteReader &in, TPlatformFont &font);
// The version 4 body: a marker (above 0: nothing follows), a length and that many
// bytes of a component stream whose root control's font replaces the font. A
// negative or overlong length or a stream that does not parse changes nothing.
void ReadFontAsComponent(ByteReader &in, TPlatformFont &font);
// The version 2 body (also found bare in older records of other classes).
void ReadLegacyFont(ByteReader &in, TPlatformFont &font);
// The old text-label record: delivers its text (ANSI bytes) and its font, reads
// and drops the rest.
void ReadLegacyTextLabel(ByteReader &in, QByteArray &text, TLcFont &font);
