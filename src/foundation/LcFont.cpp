/*
 * Stores fonts as versioned records and reads back the older layouts. TLcFont::LoadFromFile reads
 * the version number and hands the rest to the reader for that layout, which changes the font in
 * place, so attributes a record does not carry keep their earlier values. Saving uses one layout,
 * so WriteFontRecord and ReadFontRecord must agree field by field. The free functions work on a
 * bare TPlatformFont, which lets ReadLegacyTextLabel read a font body that has no version number
 * in front.
 */
#include "foundation/LcFont.h"

#include "foundation/LcFile.h"
#include "foundation/PertPosition.h"
#include "platform/Components.h"

#include <optional>

namespace {

constexpr std::int32_t WrittenVersion = 5;

// Style values: a bit is set only for exactly 1.
std::uint8_t readStyles(ByteReader &in)
{
    std::uint8_t style = 0;
    // The list order is the file order. All four integers are consumed whatever they hold: 1, 0,
    // 2, 1 gives bold and strike-out.
    for (std::uint8_t bit :
        {TPlatformFont::Bold, TPlatformFont::Italic, TPlatformFont::Underline, TPlatformFont::StrikeOut}) {
        if (in.readInt32() == 1)
            style |= bit;
    }
    return style;
}

// The length and bytes of a component stream, applied only when all of it is there and parses.
void readComponentStream(ByteReader &in, TPlatformFont &font)
{
    const std::int32_t length = in.readInt32();
    if (length < 0)
        return;
    const QByteArray stream = in.readBytes(length);
    if (stream.size() < length) {
        // With the flag set, ReadBoundedList drops a font cut off here instead of taking it with
        // its former attributes.
        in.skip(1); // marks the reader as past its end
        return;
    }
    // The bytes are already consumed, so a stream that does not parse still leaves the reader
    // behind it.
    if (const std::optional<TPlatformFont> streamed = components::readRootFont(stream))
        font = *streamed;
}

void readVersion3(ByteReader &in, TPlatformFont &font)
{
    font.setName(ReadCodePageString(in));
    font.setColor(in.readInt32());
    font.setSize(in.readInt32());
    font.setCharset(in.readByte());
    font.setStyle(readStyles(in));
}

} // namespace

TLcFont &TLcFont::operator=(const TLcFont &other)
{
    if (this != &other)
        m_font = other.m_font;
    return *this;
}

void TLcFont::Assign(const TPlatformFont &font)
{
    m_font = font;
}

void TLcFont::SetFont(const QString &name, int size, std::int32_t color)
{
    m_font.setName(name);
    m_font.setSize(size);
    m_font.setColor(color);
}

bool TLcFont::operator==(const TLcFont &other) const
{
    const TPlatformFont &a = m_font;
    const TPlatformFont &b = other.m_font;
    return a.name() == b.name() && a.size() == b.size() && a.height() == b.height() && a.color() == b.color()
        && a.charset() == b.charset() && a.pitch() == b.pitch() && a.orientation() == b.orientation()
        && a.quality() == b.quality() && a.style() == b.style();
}

void TLcFont::SaveToFile(ByteWriter &out) const
{
    out.writeInt32(WrittenVersion);
    WriteFontRecord(out, m_font);
}

void TLcFont::LoadFromFile(ByteReader &in)
{
    // Compared unsigned: a negative version counts as newer than every known one.
    const std::uint32_t version = in.readUInt32();
    switch (version) {
    // These have no body: the reader stops right after the version number and the font stays as it
    // was.
    case 0:
    case 1:
        return;
    case 2:
        ReadLegacyFont(in, m_font);
        return;
    case 3:
        readVersion3(in, m_font);
        return;
    case 5:
        ReadFontRecord(in, m_font);
        return;
    // Version 4 has no case of its own and lands here, as do 6 and, read unsigned as 4294967295,
    // -1.
    default:
        ReadFontAsComponent(in, m_font);
        return;
    }
}

void WriteFontRecord(ByteWriter &out, const TPlatformFont &font)
{
    out.writeInt32(0);
    out.writeByte(font.charset());
    out.writeInt32(font.color());
    WriteWideString(out, font.name());
    out.writeInt32(font.orientation());
    out.writeByte(font.pitch());
    out.writeByte(font.quality());
    out.writeInt32(font.size());
    out.writeInt32(font.height());
    // Same order as in readStyles, and exactly 1 for a set bit, since any other value reads back
    // as not set.
    for (TPlatformFont::StyleBit bit :
        {TPlatformFont::Bold, TPlatformFont::Italic, TPlatformFont::Underline, TPlatformFont::StrikeOut})
        out.writeInt32(font.hasStyle(bit) ? 1 : 0);
}

void ReadFontRecord(ByteReader &in, TPlatformFont &font)
{
    if (in.readInt32() != 0)
        return;
    font.setCharset(in.readByte());
    font.setColor(in.readInt32());
    // The name there (the default's shared constant, mostly) stays when it is the
    // one read, so that each font of a large project holds no copy of it.
    if (const QString name = ReadWideString(in); name != font.name())
        font.setName(name);
    font.setOrientation(in.readInt32());
    font.setPitch(in.readByte());
    font.setQuality(in.readByte());
    font.setSize(in.readInt32());
    font.setHeight(in.readInt32());
    font.setStyle(readStyles(in));
}

void ReadFontAsComponent(ByteReader &in, TPlatformFont &font)
{
    if (in.readInt32() > 0)
        return;
    readComponentStream(in, font);
}

void ReadLegacyFont(ByteReader &in, TPlatformFont &font)
{
    font.setColor(in.readInt32());
    font.setName(ReadCodePageString(in));
    // One integer serves two purposes: 12 is the size and ends the body, while -1 announces a
    // component stream, whose font then replaces the colour and name just read as well.
    const std::int32_t sizeMarker = in.readInt32();
    if (sizeMarker >= 0)
        font.setSize(sizeMarker);
    else if (sizeMarker == -1)
        readComponentStream(in, font);
}

void ReadLegacyTextLabel(ByteReader &in, QByteArray &text, TLcFont &font)
{
    ReadByteString(in); // label name
    // No length precedes these fields, so they must be read one by one to reach the text.
    for (int i = 0; i < 7; ++i)
        in.readInt32();
    TPosition2D corner;
    for (int i = 0; i < 4; ++i)
        corner.LoadFromFile(in);
    text = ReadByteString(in);
    // Starts from a default font, so that what the old body does not carry comes from there and
    // not from the caller's font.
    TPlatformFont legacy;
    ReadLegacyFont(in, legacy);
    font.Assign(legacy);
    // Read only so that the reader ends behind the whole label.
    in.readInt32();
    in.readByte();
}
