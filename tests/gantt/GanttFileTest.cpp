/*
 * Tests how a Tgantt view is written as one section of a document and read back, from the current
 * layout down to the oldest ones. Helpers build sections item by item, the loader reads them
 * through a ByteReader, and the tests compare the view's values as well as the place where the
 * reader stopped. That place matters because the next section begins exactly there, so one item
 * too many or too few spoils everything after it. The version word at the start of a section
 * selects the layout, while the old format gets its version as a decimal argument. Values a layout
 * does not store must stay as a new view has them.
 */
#include "gantt/Gantt.h"

#include "foundation/LcFile.h"
#include "model/GanttColumnList.h"
#include "network/PertgraTestAccess.h"
#include "platform/Dpi.h"
#include "support/RecordBytes.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// All four bytes are alike, so the value does not depend on byte order, and it differs from the -1
// and zero fillers in the hand-built sections. A reader that stops early therefore meets something
// else.
constexpr std::int32_t Marker = 0x5A5A5A5A;

// The heading follows from the index, so two columns with the same index and kind differ only in
// width. Column(2, 0, 20) and Column(2, 0, 22) stand for the same column before and after a
// change.
TGanttShowData Column(int index, int kind, double width)
{
    TGanttShowData column(index, kind);
    column.SetHeader({QStringLiteral("列%1").arg(index)}, width, 2, true);
    return column;
}

std::unique_ptr<TBiaoZhu> Annotation(const QString &text)
{
    auto annotation = std::make_unique<TBiaoZhu>(3, 1, 2, 4, 40, 20);
    annotation->SetText(text);
    return annotation;
}

// The image is plain red because the round-trip test compares a pixel for exact equality after
// loading. That needs a lossless format, which BMP is; with JPEG the colour could shift slightly.
std::unique_ptr<TPertPicture> Picture()
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    return std::make_unique<TPertPicture>(5, 0, 6, 0, 30, 30, image, QStringLiteral(".bmp"));
}

// A view whose every stored member differs from a new view's.
void EditView(Tgantt &view)
{
    ChangeGanttLook(view, [](::gantt &look) {
        look.title = QStringLiteral("横道图 A");
        look.titleGap = 31;
        look.secondLayoutValue = 32;
        look.tableLineWidth = 3;
        look.originX = 41;
        look.originY = 42;
        look.titleUnderline = false;
        look.titleFrame = true;
        look.childRowBorders = false;
    });
    view.timeAxis.DefaultScale = 0.4;
    view.timeAxis.Intervals.push_back(Tdurinterval_x(10.0, 20.0, 0.3, 7));
    view.settings.MaxRowsPerPage = 17;
    view.settings.ShowVanguardLine = true;
    view.grid.borderWidth = 9;
    view.grid.topMargin = 77;
    view.annotations.push_back(Annotation(QStringLiteral("一")));
    view.annotations.push_back(Annotation(QStringLiteral("二")));
    view.pictures.push_back(Picture());
    view.excelImport.workbookPath = QStringLiteral("/tmp/进度.xlsx");
    view.excelImport.sheetName = QStringLiteral("Sheet1");
    view.excelImport.keyColumn = Column(3, 0, 1);
    view.excelImport.keySheetColumn = QStringLiteral("B");
}

// Fields are compared one at a time so that a failure names the one that differs. A field added to
// the link needs a line here too, or its loss would go unnoticed.
void ExpectSameLink(const TExcelImport &a, const TExcelImport &b)
{
    EXPECT_EQ(a.workbookPath, b.workbookPath);
    EXPECT_EQ(a.sheetName, b.sheetName);
    EXPECT_TRUE(a.keyColumn.IsEqual(b.keyColumn));
    EXPECT_TRUE(a.targetColumn.IsEqual(b.targetColumn));
    EXPECT_EQ(a.keySheetColumn, b.keySheetColumn);
    EXPECT_EQ(a.importSheetColumn, b.importSheetColumn);
}

QByteArray Saved(const Tgantt &view)
{
    return savedBytes(view);
}

// The members after the three typed lists of a version 9 section.
QByteArray TailAfterLists(const Tgantt &view)
{
    // The lists are read only to move the reader past them, and their contents are dropped. The
    // first 4 bytes skipped are the version word; what remains from the reader's position on is
    // valid behind lists of any other length.
    const QByteArray bytes = Saved(view);
    ByteReader in(bytes);
    in.skip(4);
    std::vector<QString> strings;
    TLcFile::ReadStringList(strings, in);
    std::vector<int> ints;
    TLcFile::ReadIntList(ints, in);
    std::vector<bool> bools;
    TLcFile::ReadBoolList(bools, in);
    return bytes.mid(in.position());
}

// The order of version word, strings, integers and flags must match the one TailAfterLists skips,
// since the tail is appended unchanged. The caller can thus vary the list lengths while everything
// behind them stays well formed.
QByteArray CurrentSection(
    std::uint32_t version, const std::vector<int> &ints, const std::vector<bool> &bools, const QByteArray &tail)
{
    ByteWriter out;
    out.writeUInt32(version);
    TLcFile::WriteStringList({QStringLiteral("读入")}, out);
    TLcFile::WriteIntList(ints, out);
    TLcFile::WriteBoolList(bools, out);
    out.writeBytes(tail);
    return out.take();
}

// Versions 4 to 7 hold text as byte strings in a code page, unlike the UTF-16 strings of version
// 9, so TLcFile::WriteStringList cannot be used for them.
void WriteNarrowList(ByteWriter &out, const std::vector<QByteArray> &list)
{
    out.writeInt32(std::int32_t(list.size()));
    for (const QByteArray &text : list)
        WriteByteString(out, text);
}

// What an older section stores; the builder writes it in each version's layout.
struct OlderContent
{
    std::vector<bool> flags {true, false, true, true};
    // The literal is split before the A because a hex escape takes every hex digit that follows:
    // written together, \xC0A would be read as one escape and not as the byte C0 and a letter.
    std::vector<QByteArray> titles {QByteArray("\xBA\xE1\xB5\xC0"
                                               "A")}; // "横道A" in GBK
    // Only title gap, a dropped value and the second layout value.
    bool shortIntegers = false;
};

// This and the next three helpers are called both to write a section and to state what should be
// read from it, so a changed value stays consistent on both sides. The border width of 5 is the
// exception: the layout test repeats it as a number.
TGanttSet StoredSettings()
{
    TGanttSet settings;
    settings.MaxRowsPerPage = 44;
    return settings;
}

Tlistdurinterval_x StoredAxis()
{
    Tlistdurinterval_x axis;
    axis.DefaultScale = 0.9;
    return axis;
}

Tpertgrid StoredFrame()
{
    Tpertgrid frame;
    frame.borderWidth = 5;
    return frame;
}

// The view's own catalogue must have no match for this column. The layout test relies on that when
// it expects one column more than a new view has, with this one in front.
std::vector<TGanttShowData> StoredColumns()
{
    return {Column(2, 0, 33.0)};
}

// A section of versions 2 to 7 byte by byte, followed by a marker that the next
// member of the document would start with.
QByteArray OlderSection(std::uint32_t version, const OlderContent &content = {})
{
    ByteWriter out;
    out.writeUInt32(version);
    if (version >= 6) {
        StoredSettings().SaveToFile(out);
        SaveColumnList(StoredColumns(), out);
        WriteNarrowList(out, content.titles);
        // In the seven-value form, position 0 is the title gap, 2 the second layout value, 3 the
        // table line width, and 4 and 5 the origin. The zeros at 1 and 6 reach none of the members
        // checked.
        TLcFile::WriteIntList(
            content.shortIntegers ? std::vector<int> {51, 0, 53} : std::vector<int> {51, 0, 53, 4, 55, 56, 0}, out);
        WriteNarrowList(out, {"x", "y"});
        TLcFile::WriteIntList(std::vector<int> {1, 2, 3}, out);
        TLcFile::WriteBoolList(content.flags, out);
        StoredAxis().SaveToFile(out);
        StoredFrame().SaveToFile(out);
        out.writeInt32(1);
        Annotation(QStringLiteral("旧")).get()->SaveToFile(out);
        if (version == 7) {
            out.writeInt32(1);
            Picture()->SaveToFile(out);
        }
    } else if (version >= 4) {
        // Eleven values here, and the origin sits at positions 6 and 7 instead of 4 and 5. The
        // title gap, second layout value and line width keep the positions they have in versions 6
        // and 7.
        TLcFile::WriteIntList(content.shortIntegers ? std::vector<int> {51, 0, 53}
                                                    : std::vector<int> {51, 0, 53, 4, 0, 0, 55, 56, 0, 0, 0},
            out);
        TLcFile::WriteIntList(std::vector<int> {1, 2, 3}, out);
        // This list does not carry the title and border flags: for versions 4 and 5 the tests
        // expect those to stay as in a new view.
        TLcFile::WriteBoolList({true}, out);
        WriteNarrowList(out, content.titles);
        TLcFont().SaveToFile(out);
        TLcFont().SaveToFile(out);
        WriteNarrowList(out, {"z"});
        TLcFile::WriteIntList(std::vector<int> {9}, out);
        SaveColumnList(StoredColumns(), out);
        StoredAxis().SaveToFile(out);
        StoredFrame().SaveToFile(out);
        // Version 5 differs from version 4 only by this annotation list at the end. Reading it for
        // version 4 would take the marker as a count.
        if (version == 5) {
            out.writeInt32(1);
            Annotation(QStringLiteral("旧"))->SaveToFile(out);
        }
    } else {
        // Versions 2 and 3 store single values rather than counted lists. Fields whose content is
        // not kept are filled with -1, so one that lands in a checked member shows up: the title
        // gap, for instance, must remain 20.
        for (int i = 0; i < 6; ++i)
            out.writeInt32(-1);
        TLcFont().SaveToFile(out);
        out.writeInt32(53);
        out.writeInt32(-1);
        out.writeInt32(4);
        WriteByteString(out, "s");
        for (int i = 0; i < 4; ++i)
            out.writeInt32(-1);
        out.writeInt32(55);
        out.writeInt32(56);
        StoredFrame().SaveToFile(out);
        // The count is unsigned in this layout and must equal the number of strings written next.
        // The damage test finds this word by adding up the sizes of everything before it, so a
        // change above it must be carried over there.
        out.writeUInt32(2);
        WriteByteString(out, "a");
        WriteByteString(out, "b");
        out.writeInt32(1);
        out.writeInt32(2);
        for (int i = 0; i < 3; ++i)
            out.writeInt32(-1);
        out.writeByte(1);
        TLcFont().SaveToFile(out);
        WriteByteString(out, "c");
        out.writeInt32(-1);
        out.writeInt32(-1);
        WriteByteString(out, "d");
        WriteByteString(out, "e");
        out.writeDouble(1.5);
        for (int i = 0; i < 5; ++i) {
            WriteByteString(out, "f");
            out.writeDouble(2.5);
            out.writeInt32(-1);
        }
        StoredAxis().SaveToFile(out);
        // The explicit length of 5 keeps the bytes behind the embedded zero, which a plain literal
        // would lose. The reader has to consume all five to reach the marker, yet the title ends
        // at the zero, leaving only the first character.
        if (version == 3)
            WriteByteString(out, QByteArray("\xBA\xE1\0\xB5\xC0", 5)); // "横", a zero byte, "道"
    }
    out.writeInt32(Marker);
    return out.take();
}

// Reads a section into a new view and checks that it ends just before the marker.
void LoadSection(Tgantt &view, const QByteArray &bytes)
{
    ByteReader in(bytes);
    view.LoadFromFile(in);
    // Checked before the marker is read, so that a section running out of bytes is told apart from
    // a missing marker. The final atEnd then shows that the marker was the last thing in the data.
    EXPECT_FALSE(in.pastEnd());
    EXPECT_EQ(in.readInt32(), Marker);
    EXPECT_TRUE(in.atEnd());
}

} // namespace

TEST(GanttFile, NewViewSectionStartsWithItsFixedHeader)
{
    // Set before the view is built and kept to the end of the test, so that the default sizes
    // compared below as plain numbers do not hang on the machine's screen.
    const dpi::ScopedScreenDpi screen(96);
    const Tgantt view;
    const QByteArray bytes = Saved(view);
    ByteWriter expected;
    // 9 is the version, 1 the number of strings and 7 the title's length in UTF-16 units.
    for (std::int32_t value : {9, 1, 7})
        expected.writeInt32(value);
    const QString title = QStringLiteral("工程进度横道图");
    expected.write(title.utf16(), title.size() * 2);
    // A 16-bit zero closes the string and is not counted in the 7.
    expected.writeInt16(0);
    // The leading 5 counts the integers after it, among them the title gap 20, the line width 1
    // and the origin 18, 75. The last 4 already belongs to the next list and counts its flags.
    for (std::int32_t value : {5, 20, 28, 1, 18, 75, 4})
        expected.writeInt32(value);
    expected.writeBytes(QByteArray("\x01\x01\x00\x01", 4));
    // 12 bytes of header words, 14 of title, 2 for its closing zero, 28 for seven integers and 4
    // flags make 60.
    ASSERT_EQ(expected.size(), 60);
    EXPECT_EQ(bytes.left(60).toHex(), expected.data().toHex());
    EXPECT_EQ(int32At(bytes, 60), 4); // the time axis record's version
}

TEST(GanttFile, RoundTripKeepsEveryStoredMemberAndAddsMissingCatalogueColumns)
{
    Tgantt saved;
    EditView(saved);
    // Reordered, one changed and one left out: it comes back last with its catalogue settings.
    std::swap(saved.columns[0], saved.columns[1]);
    saved.columns[0].width = 61.5;
    // Copied before the erase, which moves the later columns down; a reference would then show a
    // different column.
    const TGanttShowData dropped = saved.columns[4];
    saved.columns.erase(saved.columns.begin() + 4);

    Tgantt read;
    const QByteArray bytes = Saved(saved);
    ByteReader in(bytes);
    read.LoadFromFile(in);
    EXPECT_TRUE(in.atEnd());
    EXPECT_FALSE(in.pastEnd());

    std::vector<TGanttShowData> columns = saved.columns;
    columns.push_back(dropped);
    EXPECT_TRUE(ColumnListsEqual(read.columns, columns));
    // The loaded view has regained the dropped column, so the saved one must get it as well before
    // whole views and their bytes can be compared.
    saved.columns = columns;
    EXPECT_TRUE(read.IsEqual(saved));
    ASSERT_EQ(read.pictures.size(), 1u);
    EXPECT_EQ(read.pictures[0]->GetPicture().pixel(1, 1), QColor(Qt::red).rgb());
    ExpectSameLink(read.excelImport, saved.excelImport);
    // Saving again gives the same bytes: nothing was lost or added on the way.
    EXPECT_EQ(Saved(read), Saved(saved));
}

// A stored column replaces the view's matching one and takes its place in the file's order. Here
// 1, 2, 3 with widths 10, 20, 30 meets a file holding 2 and 1 with widths 22 and 11, which gives
// 2, 1, 3 with widths 22, 11, 30.
TEST(GanttFile, ColumnsFromTheFileComeFirstAsStoredThenTheViewsOthers)
{
    const TGanttShowData a = Column(1, 0, 10), b = Column(2, 0, 20), c = Column(3, 0, 30);
    Tgantt view;
    view.columns = {a, b, c};
    ByteWriter out;
    SaveColumnList({Column(2, 0, 22), Column(1, 0, 11)}, out);
    ByteReader in(out.take());
    view.LoadColumns(in);
    ASSERT_EQ(view.columns.size(), 3u);
    EXPECT_TRUE(view.columns[0].IsEqual(Column(2, 0, 22)));
    EXPECT_TRUE(view.columns[1].IsEqual(Column(1, 0, 11)));
    EXPECT_TRUE(view.columns[2].IsEqual(c));
}

// In this layout a missing integer becomes 0 and a missing flag false, while surplus entries are
// read and ignored. Older layouts treat short lists differently, so the two rules must not be
// merged.
TEST(GanttFile, CurrentLayoutListsOfOtherLengths)
{
    Tgantt source;
    EditView(source);
    const QByteArray tail = TailAfterLists(source);
    struct Case
    {
        const char *name;
        std::vector<int> ints;
        std::vector<bool> bools;
        int originX, originY;
        bool underline, frame, borders;
    };
    const Case cases[] = {
        {"full lists", {1, 2, 3, 4, 5}, {true, true, false, true}, 4, 5, true, false, true},
        {"first flag 0 is ignored", {1, 2, 3, 4, 5}, {false, true, false, true}, 4, 5, true, false, true},
        {"three integers", {1, 2, 3}, {true, false, true, true}, 0, 0, false, true, true},
        {"two flags", {1, 2, 3, 4, 5}, {true, true}, 4, 5, true, false, false},
        {"longer lists", {1, 2, 3, 4, 5, 6, 7}, {true, true, true, true, false, false}, 4, 5, true, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Tgantt view;
        ByteReader in(CurrentSection(9, c.ints, c.bools, tail));
        view.LoadFromFile(in);
        EXPECT_TRUE(in.atEnd());
        EXPECT_FALSE(in.pastEnd());
        EXPECT_EQ(view.GetTitle(), QStringLiteral("读入"));
        EXPECT_EQ(view.GetTitleGap(), 1);
        EXPECT_EQ(view.GetTableLineWidth(), 3);
        EXPECT_EQ(view.GetOriginX(), c.originX);
        EXPECT_EQ(view.GetOriginY(), c.originY);
        EXPECT_EQ(view.IsTitleUnderlined(), c.underline);
        EXPECT_EQ(view.IsTitleFramed(), c.frame);
        EXPECT_EQ(view.HasChildRowBorders(), c.borders);
        // Two annotations arrive only if the reader left the lists at the right byte, whatever
        // their length.
        EXPECT_EQ(view.annotations.size(), 2u);
    }
}

// The link is the last part of a section and exists from version 9 on. Higher numbers are read
// like 9, including 0x80000009, which would be negative and so count as old if the word were taken
// as signed.
TEST(GanttFile, VersionWordDecidesTheSpreadsheetLink)
{
    Tgantt source;
    EditView(source);
    const QByteArray v9 = Saved(source);
    const qsizetype linkSize = savedBytes(source.excelImport).size();
    struct Case
    {
        std::uint32_t version;
        bool link;
    };
    for (const Case &c : {Case {8, false}, Case {9, true}, Case {12, true}, Case {0x80000009u, true}}) {
        SCOPED_TRACE(c.version);
        // Cutting the link off the end of a version 9 section yields a version 8 one, as far as
        // this reader is concerned. Only the version word is then overwritten, in a copy that
        // leaves v9 intact for the next case.
        QByteArray bytes = c.link ? v9 : v9.left(v9.size() - linkSize);
        std::memcpy(bytes.data(), &c.version, 4);
        ByteWriter next;
        next.writeInt32(Marker);
        bytes += next.data();
        Tgantt view;
        LoadSection(view, bytes);
        EXPECT_EQ(view.excelImport.workbookPath, c.link ? source.excelImport.workbookPath : QString());
        EXPECT_EQ(view.pictures.size(), 1u);
        EXPECT_EQ(view.GetOriginX(), 41);
    }
}

TEST(GanttFile, OlderVersionsReadTheirOwnLayouts)
{
    const dpi::ScopedScreenDpi screen(96);
    const Tgantt fresh;
    const QString gbkTitle = QStringLiteral("横道A");
    struct Case
    {
        std::uint32_t version;
        QString title;
        int titleGap;
        bool settingsRead, columnsRead;
        std::size_t annotations, pictures;
    };
    // Each row expects what its version stores and a new view's value for the rest. The title gap
    // is 51 from version 4 on and otherwise the default 20, and version 2 has no title at all.
    const Case cases[] = {
        {7, gbkTitle, 51, true, true, 1, 1},
        {6, gbkTitle, 51, true, true, 1, 0},
        {5, gbkTitle, 51, false, true, 1, 0},
        {4, gbkTitle, 51, false, true, 0, 0},
        {3, QStringLiteral("横"), 20, false, false, 0, 0},
        {2, QStringLiteral("工程进度横道图"), 20, false, false, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.version);
        Tgantt view;
        LoadSection(view, OlderSection(c.version));
        EXPECT_EQ(view.GetTitle(), c.title);
        EXPECT_EQ(view.GetTitleGap(), c.titleGap);
        EXPECT_EQ(view.GetSecondLayoutValue(), 53);
        EXPECT_EQ(view.GetTableLineWidth(), 4);
        EXPECT_EQ(view.GetOriginX(), 55);
        EXPECT_EQ(view.GetOriginY(), 56);
        // Only versions 6 and 7 store the flags: {1, false, true, true}.
        const bool flagsRead = c.version >= 6;
        EXPECT_EQ(view.IsTitleUnderlined(), flagsRead ? false : fresh.IsTitleUnderlined());
        EXPECT_EQ(view.IsTitleFramed(), flagsRead ? true : fresh.IsTitleFramed());
        EXPECT_EQ(view.HasChildRowBorders(), true);
        EXPECT_TRUE(view.settings.IsEqual(c.settingsRead ? StoredSettings() : fresh.settings));
        EXPECT_EQ(view.columns.size(), fresh.columns.size() + (c.columnsRead ? 1 : 0));
        EXPECT_TRUE(view.columns[0].IsEqual(c.columnsRead ? StoredColumns()[0] : fresh.columns[0]));
        EXPECT_TRUE(view.timeAxis.IsEqual(StoredAxis()));
        EXPECT_EQ(view.grid.borderWidth, 5);
        EXPECT_EQ(view.annotations.size(), c.annotations);
        EXPECT_EQ(view.pictures.size(), c.pictures);
    }
}

// With three integers only the title gap and the second layout value are present, so line width
// and origin keep the view's own values instead of turning 0 as in version 9. An empty title list
// likewise leaves the title alone.
TEST(GanttFile, OlderListsShorterThanTheirLayoutKeepTheViewsValues)
{
    const dpi::ScopedScreenDpi screen(96);
    const Tgantt fresh;
    for (std::uint32_t version : {4u, 5u, 6u, 7u}) {
        SCOPED_TRACE(version);
        OlderContent content;
        content.titles.clear();
        content.flags = {true, false};
        content.shortIntegers = true;
        Tgantt view;
        LoadSection(view, OlderSection(version, content));
        EXPECT_EQ(view.GetTitle(), fresh.GetTitle());
        EXPECT_EQ(view.GetTitleGap(), 51);
        EXPECT_EQ(view.GetSecondLayoutValue(), 53);
        EXPECT_EQ(view.GetTableLineWidth(), fresh.GetTableLineWidth());
        EXPECT_EQ(view.GetOriginX(), fresh.GetOriginX());
        EXPECT_EQ(view.GetOriginY(), fresh.GetOriginY());
        // Versions 6 and 7 give true for the flags the file lacks; 4 and 5 store none.
        EXPECT_EQ(view.IsTitleUnderlined(), version < 6);
        EXPECT_TRUE(view.IsTitleFramed() || version < 6);
        EXPECT_TRUE(view.HasChildRowBorders());
    }
}

// For 0 and 1 the version word is consumed and nothing else, so the marker follows at once.
TEST(GanttFile, VersionsZeroAndOneAndAMissingWordReadNothingMore)
{
    for (std::int32_t version : {0, 1}) {
        ByteWriter out;
        out.writeInt32(version);
        out.writeInt32(Marker);
        Tgantt view;
        LoadSection(view, out.data());
        EXPECT_TRUE(view.IsEqual(Tgantt()));
    }
    Tgantt view;
    // Half a version word. Although its first byte is 9, it must not be taken for version 9, and
    // the view stays as new.
    ByteReader in(QByteArray("\x09\x00", 2));
    view.LoadFromFile(in);
    EXPECT_TRUE(view.IsEqual(Tgantt()));
}

// Loading does not clear these lists: the two existing annotations keep their places and the three
// from the file follow, making five. A caller that wants only the file's objects has to start from
// an empty view.
TEST(GanttFile, AnnotationsAndPicturesAreAppended)
{
    Tgantt source;
    source.annotations.push_back(Annotation(QStringLiteral("甲")));
    source.annotations.push_back(Annotation(QStringLiteral("乙")));
    source.annotations.push_back(Annotation(QStringLiteral("丙")));
    Tgantt view;
    view.annotations.push_back(Annotation(QStringLiteral("旧一")));
    view.annotations.push_back(Annotation(QStringLiteral("旧二")));
    ByteReader in(Saved(source));
    view.LoadFromFile(in);
    ASSERT_EQ(view.annotations.size(), 5u);
    EXPECT_EQ(view.annotations[0]->GetText(), QStringLiteral("旧一"));
    EXPECT_EQ(view.annotations[4]->GetText(), QStringLiteral("丙"));
}

TEST(GanttFile, ThreeSectionsChangeOnlyTheFirstView)
{
    Tgantt first, second, third;
    EditView(first);
    EditView(second);
    ChangeGanttLook(second, [&](::gantt &look) { look.title = QStringLiteral("第二"); });
    EditView(third);
    ChangeGanttLook(third, [&](::gantt &look) { look.title = QStringLiteral("第三"); });
    ByteWriter out;
    first.SaveToFile(out);
    second.SaveToFile(out);
    third.SaveToFile(out);

    Tgantt document;
    ByteReader in(out.take());
    document.LoadFromFile(in);
    // The extra sections must still be read in full, because only that moves the shared reader to
    // the next one. Their contents go to other views, so the first keeps its title and its two
    // annotations.
    for (int i = 0; i < 2; ++i) {
        // Temporary views as the document's reader makes them; their objects go with them.
        auto discarded = std::make_unique<Tgantt>();
        discarded->LoadFromFile(in);
        EXPECT_EQ(discarded->annotations.size(), 2u);
    }
    EXPECT_TRUE(in.atEnd());
    EXPECT_FALSE(in.pastEnd());
    EXPECT_EQ(document.GetTitle(), first.GetTitle());
    EXPECT_EQ(document.annotations.size(), 2u);
}

TEST(GanttFile, DamagedSectionsEndTheReadWithoutLargeAllocations)
{
    Tgantt source;
    EditView(source);
    const QByteArray bytes = Saved(source);
    // Every cut inside the section leaves the reader past its end.
    for (qsizetype cut = 4; cut < bytes.size(); cut += 41) {
        Tgantt view;
        ByteReader in(bytes.left(cut));
        view.LoadFromFile(in);
        EXPECT_TRUE(in.pastEnd()) << cut;
    }
    // A huge count where the columns, the annotations or the pictures start, in a
    // view that holds no annotations and no pictures.
    const Tgantt plain;
    const QByteArray plainBytes = Saved(plain);
    ByteWriter columns;
    plain.SaveColumns(columns);
    // Positions are worked out from the end: the link comes last, before it the picture count, and
    // before that the annotation count. Both lists are empty, so each takes just the 4 bytes of
    // its count, and the columns end where the annotation count starts.
    const qsizetype picturesAt = plainBytes.size() - savedBytes(plain.excelImport).size() - 4;
    const qsizetype annotationsAt = picturesAt - 4;
    const qsizetype columnsAt = annotationsAt - columns.size();
    // Confirms that the computed position really holds the column count; otherwise the loop would
    // damage some other value and prove nothing.
    ASSERT_EQ(int32At(plainBytes, columnsAt), std::int32_t(plain.columns.size()));
    for (qsizetype at : {columnsAt, annotationsAt, picturesAt}) {
        QByteArray damaged = plainBytes;
        const std::int32_t huge = 0x7FFFFFFF;
        std::memcpy(damaged.data() + at, &huge, 4);
        Tgantt view;
        ByteReader in(damaged);
        view.LoadFromFile(in);
        EXPECT_TRUE(in.pastEnd()) << at;
        EXPECT_TRUE(view.annotations.empty());
        EXPECT_TRUE(view.pictures.empty());
    }
    // The unsigned string count of version 2, after the page frame.
    QByteArray v2 = OlderSection(2);
    // The terms follow OlderSection: version word, six integers, font, three integers, the
    // one-character string, four integers, the two origin values and the page frame.
    const qsizetype countAt
        = 4 + 24 + savedBytes(TLcFont()).size() + 12 + 5 + 16 + 8 + savedBytes(StoredFrame()).size();
    ASSERT_EQ(int32At(v2, countAt), 2);
    const std::uint32_t huge = 0xFFFFFFF0u;
    std::memcpy(v2.data() + countAt, &huge, 4);
    Tgantt view;
    ByteReader in(v2);
    view.LoadFromFile(in);
    EXPECT_TRUE(in.pastEnd());
    // The time axis is stored behind the strings, so a read that ends at the bad count leaves it
    // as in a new view.
    EXPECT_TRUE(view.timeAxis.IsEqual(Tgantt().timeAxis));
}

namespace {

void WriteLegacyFont(ByteWriter &out)
{
    out.writeInt32(0xFF);
    WriteCodePageString(out, QStringLiteral("宋体"));
    out.writeInt32(9);
}

// Called for three groups and then two, which together make the same five groups that versions 2
// and 3 write in one loop.
void WriteLabelledValues(ByteWriter &out, int times)
{
    for (int i = 0; i < times; ++i) {
        WriteCodePageString(out, QStringLiteral("标"));
        out.writeDouble(1.0);
        out.writeInt32(-1);
    }
}

// The page frame's old form is the frame's own business: zeros, as many as its reader takes.
QByteArray OldFrameZeros(double version)
{
    // The frame's reader is run on a supply of zeros and its final position tells how many bytes
    // this version takes. The supply has to be larger than any frame, or the measured length would
    // be wrong.
    ByteReader in(QByteArray(4096, '\0'));
    Tpertgrid().LoadFromOldFile(in, version);
    return QByteArray(in.position(), '\0');
}

QByteArray OldFormatPart(double version)
{
    ByteWriter out;
    for (int i = 0; i < 6; ++i)
        out.writeInt32(-1);
    WriteLegacyFont(out);
    out.writeInt32(53);
    out.writeInt32(-1);
    out.writeInt32(4);
    WriteCodePageString(out, QStringLiteral("旧"));
    for (int i = 0; i < 4; ++i)
        out.writeInt32(-1);
    out.writeInt32(55);
    out.writeInt32(56);
    out.writeBytes(OldFrameZeros(version));
    out.writeUInt32(1);
    WriteCodePageString(out, QStringLiteral("列"));
    out.writeInt32(-1);
    out.writeInt32(-1);
    // The limits differ in kind: 1.2 itself already has this block, while 1.28 and 1.519 do not
    // yet have the ones below. Blocks add up, so 1.52 contains all three.
    if (version >= 1.2) {
        out.writeInt32(-1);
        out.writeInt32(-1);
        out.writeByte(1);
        WriteLegacyFont(out);
        WriteCodePageString(out, QStringLiteral("甲"));
        out.writeInt32(-1);
        out.writeInt32(-1);
        WriteCodePageString(out, QStringLiteral("乙"));
        WriteCodePageString(out, QStringLiteral("丙"));
    }
    if (version > 1.28) {
        out.writeDouble(2.0);
        WriteLabelledValues(out, 3);
    }
    if (version > 1.519) {
        WriteLabelledValues(out, 2);
        out.writeDouble(96.0);
        out.writeInt32(0);
    }
    out.writeInt32(Marker);
    return out.take();
}

} // namespace

TEST(GanttFile, OldFormatItemsByVersion)
{
    const dpi::ScopedScreenDpi screen(96);
    // The values lie on both sides of each limit: 1.1 and 1.2, 1.28 and 1.3, 1.519 and 1.52. A
    // comparison with the wrong strictness leaves the reader off the marker.
    for (double version : {1.1, 1.2, 1.28, 1.3, 1.519, 1.52}) {
        SCOPED_TRACE(version);
        Tgantt view;
        const QString title = view.GetTitle();
        ByteReader in(OldFormatPart(version));
        view.LoadFromOldFile(in, version);
        EXPECT_FALSE(in.pastEnd());
        EXPECT_EQ(in.readInt32(), Marker);
        EXPECT_TRUE(in.atEnd());
        EXPECT_EQ(view.GetSecondLayoutValue(), 53);
        EXPECT_EQ(view.GetTableLineWidth(), 4);
        EXPECT_EQ(view.GetOriginX(), 55);
        EXPECT_EQ(view.GetOriginY(), 56);
        // Several strings are read on the way, but none of them may become the title.
        EXPECT_EQ(view.GetTitle(), title);
        // Only the block after 1.519 affects the time axis, so it must differ from a new view's at
        // 1.52 and equal it for the five lower versions.
        EXPECT_EQ(view.timeAxis.IsEqual(Tgantt().timeAxis), version <= 1.519);
    }
}
