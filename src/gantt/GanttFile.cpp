#include "gantt/Gantt.h"

#include "foundation/LcFile.h"
#include "foundation/LcFont.h"
#include "foundation/LcTexts.h"
#include "model/GanttColumnList.h"

namespace {

constexpr std::int32_t SectionVersion = 9;

// A damaged count ends the data: the reader moves past its end so that the
// document's reader refuses the file.
void endData(ByteReader &in)
{
    in.skip(in.remaining() + 1);
}

// Reads and drops typed lists of the older layouts: no slot keeps an element.
void dropIntList(ByteReader &in)
{
    std::vector<int> none;
    TLcFile::ReadIntList(none, in);
}

void dropBoolList(ByteReader &in)
{
    std::vector<bool> none;
    TLcFile::ReadBoolList(none, in);
}

void dropNarrowList(ByteReader &in)
{
    std::vector<QByteArray> none;
    TLcFile::ReadStdStringList(none, in);
}

void dropFont(ByteReader &in)
{
    TLcFont font;
    font.LoadFromFile(in);
}

void dropLegacyFont(ByteReader &in)
{
    TPlatformFont font;
    ReadLegacyFont(in, font);
}

// A list of narrow strings whose first element, when the file has one, is the title.
void readTitleList(ByteReader &in, QString &title)
{
    const qsizetype count = TLcFile::ReadCount(in, 4);
    for (qsizetype i = 0; i < count; ++i) {
        const QByteArray text = TLcFile::ReadStdString(in);
        if (i == 0 && !in.pastEnd())
            title = ToUnicodeString(text);
    }
}

// N strings, then N int32: the unsigned count is checked against at least 8 bytes
// per pair before anything is read.
bool dropStringsAndNumbers(ByteReader &in)
{
    const std::uint32_t count = in.readUInt32();
    if (in.pastEnd() || count > std::uint64_t(in.remaining()) / 8) {
        endData(in);
        return false;
    }
    for (std::uint32_t i = 0; i < count && !in.pastEnd(); ++i)
        ReadByteString(in);
    in.skip(qsizetype(count) * 4);
    return !in.pastEnd();
}

// `times` groups of a narrow string, 8 bytes and an int32.
void dropLabelledValues(ByteReader &in, int times)
{
    for (int i = 0; i < times; ++i) {
        ReadByteString(in);
        in.skip(12);
    }
}

// Where an integer list of a layout holds the title gap, the second layout value,
// the table line width and the origin.
struct TLayoutSlots
{
    std::size_t gap, layout, lineWidth, x, y;
};

void takeLayout(Tgantt &view, const std::vector<int> &values, const TLayoutSlots &at)
{
    ::gantt look = view.GetViewSettings();
    look.titleGap = values[at.gap];
    look.secondLayoutValue = values[at.layout];
    look.tableLineWidth = values[at.lineWidth];
    look.originX = values[at.x];
    look.originY = values[at.y];
    view.SetViewSettings(look);
}

// The first flag is a constant of the writer.
void takeFlags(Tgantt &view, const std::vector<bool> &flags)
{
    ::gantt look = view.GetViewSettings();
    look.titleUnderline = flags[1];
    look.titleFrame = flags[2];
    look.childRowBorders = flags[3];
    view.SetViewSettings(look);
}

// The single values that open the layouts of versions 2 and 3 and of the old format,
// which differ in their font record only; false when the data ended.
bool readSingleValues(Tgantt &view, ByteReader &in, void (*readFont)(ByteReader &))
{
    in.skip(6 * 4);
    readFont(in);
    const std::int32_t layoutValue = in.readInt32();
    in.skip(4);
    const std::int32_t lineWidth = in.readInt32();
    ReadByteString(in);
    in.skip(4 * 4);
    const std::int32_t x = in.readInt32();
    const std::int32_t y = in.readInt32();
    if (in.pastEnd())
        return false;
    ::gantt look = view.GetViewSettings();
    look.secondLayoutValue = layoutValue;
    look.tableLineWidth = lineWidth;
    look.originX = x;
    look.originY = y;
    view.SetViewSettings(look);
    return true;
}

template <class Object> void saveObjects(const std::vector<std::unique_ptr<Object>> &list, ByteWriter &out)
{
    out.writeInt32(std::int32_t(list.size()));
    for (const auto &object : list)
        object->SaveToFile(out);
}

template <class Object> void loadObjects(std::vector<std::unique_ptr<Object>> &list, ByteReader &in)
{
    // Every record holds at least its version word.
    const qsizetype count = TLcFile::ReadItemCount(in, 4);
    ReadBoundedList(
        in, count,
        [](ByteReader &in) {
            auto object = std::make_unique<Object>();
            object->LoadFromFile(in);
            return object;
        },
        [&list](std::unique_ptr<Object> object) { list.push_back(std::move(object)); });
}

} // namespace

void Tgantt::SaveToFile(ByteWriter &out) const
{
    out.writeInt32(SectionVersion);
    TLcFile::WriteStringList({title}, out);
    TLcFile::WriteIntList(std::vector<int> {titleGap, secondLayoutValue, tableLineWidth, originX, originY}, out);
    TLcFile::WriteBoolList({true, titleUnderline, titleFrame, childRowBorders}, out);
    timeAxis.SaveToFile(out);
    settings.SaveToFile(out);
    grid.SaveToFile(out);
    SaveColumns(out);
    SaveAnnotations(out);
    SavePictures(out);
    excelImport.SaveToFile(out);
}

void Tgantt::LoadFromFile(ByteReader &in)
{
    const std::uint32_t version = in.readUInt32();
    if (in.pastEnd())
        return;
    if (version >= 8) {
        // Neutral slots: a shorter list gives the empty title, 0 or false.
        std::vector<QString> strings(1);
        std::vector<int> values(5, 0);
        std::vector<bool> flags(4, false);
        TLcFile::ReadStringList(strings, in);
        TLcFile::ReadIntList(values, in);
        TLcFile::ReadBoolList(flags, in);
        if (in.pastEnd())
            return;
        title = strings[0];
        takeLayout(*this, values, {0, 1, 2, 3, 4});
        takeFlags(*this, flags);
        timeAxis.LoadFromFile(in);
        settings.LoadFromFile(in);
        grid.LoadFromFile(in);
        if (in.pastEnd())
            return;
        LoadColumns(in);
        LoadAnnotations(in);
        LoadPictures(in);
        if (version >= 9 && !in.pastEnd())
            excelImport.LoadFromFile(in);
    } else if (version >= 6) {
        LoadVersion6To7(in);
        if (version == 7 && !in.pastEnd())
            LoadPictures(in);
    } else if (version >= 4) {
        LoadVersion4To5(in, version);
    } else if (version >= 2) {
        LoadVersion2To3(in, version);
    }
}

void Tgantt::LoadVersion6To7(ByteReader &in)
{
    settings.LoadFromFile(in);
    LoadColumns(in);
    if (in.pastEnd())
        return;
    readTitleList(in, title);
    // Slots the file does not reach keep the view's values.
    std::vector<int> values {titleGap, 0, secondLayoutValue, tableLineWidth, originX, originY, 0};
    TLcFile::ReadIntList(values, in);
    dropNarrowList(in);
    dropIntList(in);
    std::vector<bool> flags(4, true);
    TLcFile::ReadBoolList(flags, in);
    if (in.pastEnd())
        return;
    takeLayout(*this, values, {0, 2, 3, 4, 5});
    takeFlags(*this, flags);
    timeAxis.LoadFromFile(in);
    grid.LoadFromFile(in);
    if (in.pastEnd())
        return;
    LoadAnnotations(in);
}

void Tgantt::LoadVersion4To5(ByteReader &in, std::uint32_t version)
{
    std::vector<int> values {titleGap, 0, secondLayoutValue, tableLineWidth, 0, 0, originX, originY, 0, 0, 0};
    TLcFile::ReadIntList(values, in);
    dropIntList(in);
    dropBoolList(in);
    QString storedTitle = title;
    readTitleList(in, storedTitle);
    if (in.pastEnd())
        return;
    title = storedTitle;
    takeLayout(*this, values, {0, 2, 3, 6, 7});
    dropFont(in);
    dropFont(in);
    dropNarrowList(in);
    dropIntList(in);
    if (in.pastEnd())
        return;
    LoadColumns(in);
    if (in.pastEnd())
        return;
    timeAxis.LoadFromFile(in);
    grid.LoadFromFile(in);
    if (version == 5 && !in.pastEnd())
        LoadAnnotations(in);
}

void Tgantt::LoadVersion2To3(ByteReader &in, std::uint32_t version)
{
    if (!readSingleValues(*this, in, dropFont))
        return;
    grid.LoadFromFile(in);
    if (in.pastEnd() || !dropStringsAndNumbers(in))
        return;
    in.skip(3 * 4 + 1);
    dropFont(in);
    ReadByteString(in);
    in.skip(2 * 4);
    ReadByteString(in);
    ReadByteString(in);
    in.skip(8);
    dropLabelledValues(in, 5);
    if (in.pastEnd())
        return;
    timeAxis.LoadFromFile(in);
    if (version == 3) {
        // The text ends at its first zero byte.
        const QByteArray stored = ReadByteString(in);
        if (!in.pastEnd())
            title = ToUnicodeString(stored);
    }
}

void Tgantt::LoadFromOldFile(ByteReader &in, double version)
{
    if (!readSingleValues(*this, in, dropLegacyFont))
        return;
    grid.LoadFromOldFile(in, version);
    if (in.pastEnd() || !dropStringsAndNumbers(in))
        return;
    in.skip(4);
    if (version >= 1.2) {
        in.skip(2 * 4 + 1);
        dropLegacyFont(in);
        ReadByteString(in);
        in.skip(2 * 4);
        ReadByteString(in);
        ReadByteString(in);
    }
    if (version > 1.28) {
        in.skip(8);
        dropLabelledValues(in, 3);
    }
    if (version > 1.519) {
        dropLabelledValues(in, 2);
        if (!in.pastEnd())
            timeAxis.LoadOldFromFile(in);
    }
}

void Tgantt::SaveColumns(ByteWriter &out) const
{
    SaveColumnList(columns, out);
}

void Tgantt::LoadColumns(ByteReader &in)
{
    std::vector<TGanttShowData> list;
    LoadColumnList(list, in);
    for (const TGanttShowData &column : columns)
        AddColumnIfMissing(column, list);
    columns = std::move(list);
}

void Tgantt::SaveAnnotations(ByteWriter &out) const
{
    saveObjects(annotations, out);
}

void Tgantt::LoadAnnotations(ByteReader &in)
{
    loadObjects(annotations, in);
}

void Tgantt::SavePictures(ByteWriter &out) const
{
    saveObjects(pictures, out);
}

void Tgantt::LoadPictures(ByteReader &in)
{
    loadObjects(pictures, in);
}
