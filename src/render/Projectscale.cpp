/*
 * Keeps the state of one time-scale row: its defaults, comparison, settings snapshot, conversions
 * to millimetres and file records. SaveToFile writes a single layout, version 3, while
 * LoadFromFile also takes version 2 and LoadFromOldFile a record without a version number. Records
 * are read purely by position, so a change to the order of writes needs the same change in the
 * reader. A loader overwrites just the fields its record holds; the others keep what Init, the
 * member defaults or an earlier load gave them.
 */
#include "render/Projectscale.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcFile.h"

#include <vector>

namespace {

const QString RowFontName = QStringLiteral("宋体");
constexpr std::int32_t RowFontColor = 0x00FF00;
// Constants of the record that no reader takes back.
constexpr int RecordConstant = 5;
constexpr int RecordColourConstant = 0x00808000;

} // namespace

void Tprojectscale::Init(const QString &name)
{
    Name = name;
    NameFont.SetFont(RowFontName, 9, RowFontColor);
    TickFont.SetFont(RowFontName, 8, RowFontColor);
    NameColumnWidth = 60;
    LineWidth = 1;
    MinTickSpacing = 1.0;
    Reserved1 = 1;
    Reserved2 = 1;
    Height = 20;
    ReservedColour = 0x008080;
    AddsGridLines = false;
    AddsDivisionLines = false;
}

double Tprojectscale::GetHeightMm() const
{
    return ScreenPixelsToMm(Height);
}

double Tprojectscale::GetLineWidthMm() const
{
    return ScreenPixelsToMm(LineWidth);
}

bool Tprojectscale::IsEqual(const Tprojectscale &other) const
{
    return Name == other.Name && NameFont == other.NameFont && NameColumnWidth == other.NameColumnWidth
        && TickFont == other.TickFont && LineWidth == other.LineWidth && Reserved1 == other.Reserved1
        && AddsGridLines == other.AddsGridLines && ReservedColour == other.ReservedColour
        && Reserved2 == other.Reserved2 && Height == other.Height && AddsDivisionLines == other.AddsDivisionLines;
}

TScaleRowSettings Tprojectscale::GetSettings() const
{
    return {NameColumnWidth, LineWidth, AddsGridLines, Height, AddsDivisionLines};
}

// Touches the five exchanged values alone; the name, both fonts, MinTickSpacing and the reserved
// fields stay as they were.
void Tprojectscale::SetSettings(const TScaleRowSettings &values)
{
    NameColumnWidth = values.nameColumnWidth;
    LineWidth = values.lineWidth;
    AddsGridLines = values.addsGridLines;
    Height = values.height;
    AddsDivisionLines = values.addsDivisionLines;
}

void Tprojectscale::SaveToFile(ByteWriter &out) const
{
    out.writeInt32(3);
    // The place in the list is the only key: LoadFromFile takes indexes 0, 1, 3, 4 and 5 and
    // passes over index 2, where RecordConstant stands. Dropping the constant would move
    // Reserved1, Reserved2 and Height one place down for the reader.
    TLcFile::WriteIntList(
        std::vector<int> {NameColumnWidth, LineWidth, RecordConstant, Reserved1, Reserved2, Height}, out);
    TLcFile::WriteIntList(std::vector<int> {RecordColourConstant, ReservedColour}, out);
    TLcFile::WriteBoolList({AddsGridLines, AddsDivisionLines}, out);
    TLcFile::WriteStringList({Name}, out);
    NameFont.SaveToFile(out);
    TickFont.SaveToFile(out);
}

void Tprojectscale::LoadFromFile(ByteReader &in)
{
    const std::int32_t version = in.readInt32();
    if (version >= 3) {
        // Fixed lists that start empty: what a short list lacks becomes 0, false or "".
        std::vector<int> sizes(6, 0);
        TLcFile::ReadIntList(sizes, in);
        NameColumnWidth = sizes[0];
        LineWidth = sizes[1];
        Reserved1 = sizes[3];
        Reserved2 = sizes[4];
        Height = sizes[5];
        std::vector<int> colours(2, 0);
        TLcFile::ReadIntList(colours, in);
        // Index 0 holds RecordColourConstant and is not taken back.
        ReservedColour = colours[1];
        std::vector<bool> flags(2, false);
        TLcFile::ReadBoolList(flags, in);
        AddsGridLines = flags[0];
        AddsDivisionLines = flags[1];
        std::vector<QString> names(1);
        TLcFile::ReadStringList(names, in);
        Name = names[0];
        NameFont.LoadFromFile(in);
        TickFont.LoadFromFile(in);
    } else if (version == 2) {
        // Version 2 has no lists, just values in sequence. The bare reads and the 12-byte skip
        // drop values to stay in step with the stream. Reserved2, ReservedColour and
        // AddsDivisionLines have no place in this layout and are left unchanged.
        Name = ReadCodePageString(in);
        Height = in.readInt32();
        NameColumnWidth = in.readInt32();
        in.readInt32();
        NameFont.LoadFromFile(in);
        TickFont.LoadFromFile(in);
        in.readInt32();
        LineWidth = in.readInt32();
        in.skip(3 * 4);
        Reserved1 = in.readInt32();
        AddsGridLines = in.readBool();
    }
}

void Tprojectscale::LoadFromOldFile(ByteReader &in)
{
    // Unlike version 2, the fonts lie here as face, size and colour, with one extra byte in the
    // name font alone, and Height comes last instead of second.
    Name = ReadCodePageString(in);
    const QString nameFace = ReadCodePageString(in);
    const int nameSize = in.readInt32();
    in.readByte();
    const std::int32_t nameColour = in.readInt32();
    NameFont.SetFont(nameFace, nameSize, nameColour);
    NameColumnWidth = in.readInt32();
    in.readInt32();
    const QString tickFace = ReadCodePageString(in);
    const int tickSize = in.readInt32();
    const std::int32_t tickColour = in.readInt32();
    TickFont.SetFont(tickFace, tickSize, tickColour);
    in.readInt32();
    LineWidth = in.readInt32();
    in.skip(3 * 4);
    Reserved1 = in.readInt32();
    AddsGridLines = in.readBool();
    Height = in.readInt32();
}
