// The explanation block's file records: version 4 of lists and blocks, the flat
// versions 2 and 3 with ANSI strings, and the old project format's layout.

#include "annotate/Pertexplain.h"

#include "foundation/LcFile.h"
#include "platform/CodePage.h"

#include <initializer_list>

namespace {

// Preset for the colour pairs of the version 4 lists; sizes and margins start from 0 instead.
constexpr std::int32_t White = 0x00FFFFFF;

std::vector<QString> ToVector(const QStringList &lines)
{
    return std::vector<QString>(lines.begin(), lines.end());
}

QStringList ToStringList(const std::vector<QString> &lines)
{
    return QStringList(lines.begin(), lines.end());
}

// An int list read into slots preset to `preset`, handed out in order.
void ReadInts(ByteReader &in, std::int32_t preset, std::initializer_list<std::int32_t *> targets)
{
    // One slot per target. A slot the read leaves untouched hands its target the preset, not the
    // value the field held before the load.
    std::vector<int> values(targets.size(), preset);
    TLcFile::ReadIntList(values, in);
    auto value = values.begin();
    for (std::int32_t *target : targets)
        *target = *value++;
}

// For layouts that store plain integers with neither count nor preset. The order inside the braces
// is the file's order, so leaving out or swapping a target shifts or mixes up what is read after
// it.
void ReadRawInts(ByteReader &in, std::initializer_list<std::int32_t *> targets)
{
    for (std::int32_t *target : targets)
        *target = in.readInt32();
}

// Versions 2 and 3: a count, then that many ANSI strings, replacing the lines.
QStringList ReadCodePageLines(ByteReader &in)
{
    QStringList lines;
    ReadBoundedList(
        in, TLcFile::ReadItemCount(in, 4), [](ByteReader &reader) { return ReadCodePageString(reader); },
        [&lines](QString line) { lines.append(std::move(line)); });
    return lines;
}

// Counterpart of ReadCodePageLines for the old project format: the raw bytes of the whole list are
// collected first, then each line is converted to Unicode.
QStringList ReadAnsiLines(ByteReader &in)
{
    std::vector<QByteArray> bytes;
    ReadAnsiStringList(in, bytes);
    QStringList lines;
    for (const QByteArray &line : bytes)
        lines.append(codepage::toUnicode(line));
    return lines;
}

} // namespace

// The sections carry no names, so their order is the format: LoadFromFile must take them in this
// same sequence, and a section added or moved here has to be added or moved there too. Tuli is
// written whatever ShowTuli says.
void Tpertexplain::SaveToFile(ByteWriter &out) const
{
    // LoadFromFile sends 3 and below to LoadVersion3, so 4 is what selects the list layout when
    // this record is read back.
    out.writeInt32(4);
    TLcFile::WriteIntList(std::vector<int> {Placement, Width, Height, ShowTuli}, out);
    SaveNotes(out);
    TitleFont.SaveToFile(out);
    TLcFile::WriteIntList(std::vector<int> {TitleColor, TitlePrintColor}, out);
    out.writeInt32(TitleStyle);
    SaveTitleTexts(out);
    LeftTitleBar.SaveToFile(out);
    RightTitleBar.SaveToFile(out);
    TilanGrid.SaveToFile(out);
    Tuli.SaveToFile(out);
}

void Tpertexplain::LoadFromFile(ByteReader &in)
{
    // Read unsigned, so a stored -1 becomes 4294967295 and takes the list path below instead of
    // LoadVersion3. Numbers above 4 are likewise read as version 4.
    const std::uint32_t version = in.readUInt32();
    if (version <= 3) {
        LoadVersion3(std::int32_t(version), in);
        return;
    }
    ReadInts(in, 0, {&Placement, &Width, &Height, &ShowTuli});
    LoadNotes(in);
    TitleFont.LoadFromFile(in);
    ReadInts(in, White, {&TitleColor, &TitlePrintColor});
    TitleStyle = in.readInt32();
    LoadTitleTexts(in);
    LeftTitleBar.LoadFromFile(in);
    RightTitleBar.LoadFromFile(in);
    TilanGrid.LoadFromFile(in);
    Tuli.LoadFromFile(in);
}

void Tpertexplain::SaveNotes(ByteWriter &out) const
{
    // Section marker. LoadNotes tests it only for being negative, so 0 lets the section be read.
    out.writeInt32(0);
    TLcFile::WriteStringList(ToVector(Notes), out);
    NotesFont.SaveToFile(out);
    TLcFile::WriteIntList(std::vector<int> {NotesColor, NotesPrintColor}, out);
    TLcFile::WriteIntList(std::vector<int> {NotesLeftMargin, NotesRightMargin}, out);
}

void Tpertexplain::LoadNotes(ByteReader &in)
{
    // A negative marker ends the section here: the notes, their font, colours and margins keep
    // their present values, and the reader stands just behind the marker.
    if (in.readInt32() < 0)
        return;
    Notes = ToStringList(TLcFile::LoadStringList(in));
    NotesFont.LoadFromFile(in);
    ReadInts(in, White, {&NotesColor, &NotesPrintColor});
    ReadInts(in, 0, {&NotesLeftMargin, &NotesRightMargin});
}

void Tpertexplain::SaveTitleTexts(ByteWriter &out) const
{
    // The same kind of marker as in SaveNotes, checked in LoadTitleTexts.
    out.writeInt32(0);
    TLcFile::WriteStringList(std::vector<QString>(TitleTexts.begin(), TitleTexts.end()), out);
    TLcFile::WriteBoolList({AutoStartTime, AutoEndTime, AutoDuration}, out);
    TLcFile::WriteStringList(ToVector(TitleMemo), out);
}

void Tpertexplain::LoadTitleTexts(ByteReader &in)
{
    if (in.readInt32() < 0)
        return;
    // Starts as TitleTextCount empty strings, and all of them are copied over TitleTexts. A text
    // the read does not fill therefore ends up empty instead of keeping its old value. TitleTexts
    // must have room for TitleTextCount entries.
    std::vector<QString> texts(TitleTextCount);
    TLcFile::ReadStringList(texts, in);
    std::copy(texts.begin(), texts.end(), TitleTexts.begin());
    // Preset to true, so an automatic start, end or duration flag the read does not fill comes out
    // switched on. The order matches the list written in SaveTitleTexts.
    std::vector<bool> flags(3, true);
    TLcFile::ReadBoolList(flags, in);
    AutoStartTime = flags[0];
    AutoEndTime = flags[1];
    AutoDuration = flags[2];
    TitleMemo = ToStringList(TLcFile::LoadStringList(in));
}

void Tpertexplain::LoadVersion3(std::int32_t version, ByteReader &in)
{
    // Versions 0 and 1 stop here with nothing but the version number consumed and every field left
    // as it was.
    if (version < 2)
        return;
    // ShowTuli is not part of this layout and keeps its present value. The margins come ahead of
    // the notes here, while version 4 puts them at the end of the notes section.
    ReadRawInts(in, {&Placement, &Width, &Height, &NotesLeftMargin, &NotesRightMargin});
    Notes = ReadCodePageLines(in);
    NotesFont.LoadFromFile(in);
    ReadRawInts(in, {&NotesColor, &NotesPrintColor});
    TitleMemo = ReadCodePageLines(in);
    TitleFont.LoadFromFile(in);
    ReadRawInts(in, {&TitleColor, &TitlePrintColor});
    // No count is stored for these texts: the number of strings read is the size of TitleTexts, so
    // resizing that array would throw off the reading of everything behind it.
    for (QString &text : TitleTexts)
        text = ReadCodePageString(in);
    AutoStartTime = in.readBool();
    AutoEndTime = in.readBool();
    AutoDuration = in.readBool();
    TitleStyle = in.readInt32();
    // These versions stored the right table first.
    RightTitleBar.LoadFromFile(in);
    LeftTitleBar.LoadFromFile(in);
    Tuli.LoadFromFile(in);
    // A version 2 record ends with Tuli, so TilanGrid then stays as it was.
    if (version == 3)
        TilanGrid.LoadFromFile(in);
}

void Tpertexplain::LoadFromOldFile(ByteReader &in, double version)
{
    ReadRawInts(in, {&Placement, &Width, &Height, &NotesLeftMargin, &NotesRightMargin});
    Notes = ReadAnsiLines(in);
    ReadLegacyFont(in, NotesFont.Font());
    ReadRawInts(in, {&NotesColor, &NotesPrintColor});
    TitleMemo = ReadAnsiLines(in);
    ReadLegacyFont(in, TitleFont.Font());
    ReadRawInts(in, {&TitleColor, &TitlePrintColor});
    // The first 17 texts are present at every version; entries 17 and 18 follow only from 1.2 on.
    for (int i = 0; i < 17; ++i)
        TitleTexts[std::size_t(i)] = ReadCodePageString(in);
    // A version that is no number takes neither branch.
    if (version >= 1.2) {
        // Below 1.2 these two texts and the three flags are not in the data and keep their present
        // values.
        TitleTexts[17] = ReadCodePageString(in);
        TitleTexts[18] = ReadCodePageString(in);
        AutoStartTime = in.readBool();
        AutoEndTime = in.readBool();
        AutoDuration = in.readBool();
    }
    // Version 1.3, for example, passes the test for 1.2 but not this one: it yields the two extra
    // texts and the flags, while TitleStyle, both title bars and Tuli stay untouched.
    if (version > 1.529) {
        TitleStyle = in.readInt32();
        RightTitleBar.LoadFromOldFile(in);
        LeftTitleBar.LoadFromOldFile(in);
        Tuli.LoadFromOldFile(in);
    }
}
