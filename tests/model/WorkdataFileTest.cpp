/*
 * Checks how Tworkdata reads its binary record across the stored versions, from the oldest format
 * without a version number up to 11, and how it writes the record back. Inputs are assembled field
 * by field with the Bytes builder, or taken from a saved sample record and patched. load() and
 * loadLegacy() read them and return the record with the reader's final position and damage flag.
 * Many tests fill the target before loading, because some fields that a version does not store
 * keep the target's value while others fall back to a fixed default, and the tests pin which is
 * which.
 */
#include "model/Workdata.h"

#include "foundation/LcFile.h"
#include "model/GanttColumnList.h"
#include "platform/CodePage.h"
#include "support/RecordBytes.h"
#include "model/SampleWorkdata.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>

#include <climits>
#include <cstring>
#include <memory>

namespace {


// Bytes of a record built field by field.
struct Bytes
{
    // Left accessible so that sub-records without a builder method of their own can be saved
    // straight into the same stream, between chained calls.
    ByteWriter out;

    Bytes &i32(std::int32_t v)
    {
        out.writeInt32(v);
        return *this;
    }
    Bytes &f32(float v)
    {
        // Copies the float's four bytes as they lie in memory, so the value is stored in single
        // precision and in the byte order of the machine running the test.
        out.write(&v, sizeof v);
        return *this;
    }
    Bytes &f64(double v)
    {
        out.writeDouble(v);
        return *this;
    }
    Bytes &byte(std::uint8_t v)
    {
        out.writeByte(v);
        return *this;
    }
    Bytes &narrow(const QString &text)
    {
        WriteCodePageString(out, text);
        return *this;
    }
    Bytes &raw(const QByteArray &bytes)
    {
        out.writeBytes(bytes);
        return *this;
    }
    Bytes &flags(const std::vector<bool> &list)
    {
        // The list is a 32-bit count followed by its entries, one byte for each flag: seven flags
        // take 4 + 7 = 11 bytes. Numbers take eight bytes each after the count, integers four.
        TLcFile::WriteBoolList(list, out);
        return *this;
    }
    Bytes &numbers(const std::vector<double> &list)
    {
        TLcFile::WriteDoubleList(list, out);
        return *this;
    }
    Bytes &ints(const std::vector<int> &list)
    {
        TLcFile::WriteIntList(list, out);
        return *this;
    }
    Bytes &texts(const std::vector<QString> &list)
    {
        // Serves the records from version 7 on. Version 6 stores its texts in another form, and
        // its test writes that list by hand.
        TLcFile::WriteStringList(list, out);
        return *this;
    }
    // Font, bar style, cells and resources of the record, as every list version stores them.
    Bytes &records(const Tworkdata &w)
    {
        // The order of these four is part of the format. The labour and quantity records are left
        // out on purpose: whether they follow depends on the version, so callers append them to
        // `out` themselves.
        w.Extras().font.SaveToFile(out);
        w.Extras().ganttStyle.SaveToFile(out);
        SaveColumnList(w.Extras().showDataList, out);
        w.Extras().resList.SaveToFile(out);
        return *this;
    }
    QByteArray bytes() const { return out.data(); }
};

// Held by pointer: copies of a record drop its legacy resources.
struct Loaded
{
    std::shared_ptr<Tworkdata> record;
    // Position equal to size, with pastEnd false, means the record was consumed exactly: no field
    // skipped at the end and none read beyond it. The tests check them together.
    qsizetype position = 0;
    qsizetype size = 0;
    bool pastEnd = false;
};

Loaded load(const QByteArray &bytes, Tworkdata target = {})
{
    ByteReader in(bytes);
    // The record starts as a copy of the target, so whatever the loader leaves alone still shows
    // the target's value afterwards. Legacy resources of the target do not survive this copy.
    auto record = std::make_shared<Tworkdata>(target);
    record->LoadFromFile(in);
    return {record, in.position(), in.size(), in.pastEnd()};
}

Loaded loadLegacy(const QByteArray &bytes, double f)
{
    ByteReader in(bytes);
    auto record = std::make_shared<Tworkdata>();
    // The oldest format has no version number in its bytes, so the caller must pass the same
    // format number the bytes were built for; it alone decides which fields are expected.
    record->LoadLegacyRecord(in, f);
    return {record, in.position(), in.size(), in.pastEnd()};
}

// A version-10 record with the given lists and the sub-records of `w`.
QByteArray version10(const std::vector<bool> &flags, const std::vector<double> &numbers,
    const std::vector<int> &integers, const Tworkdata &w = {})
{
    Bytes b;
    // Colours are a separate integer list with one entry. The seven texts hold no quantity unit,
    // unlike the eight of versions 7 to 9; here the unit comes from the quantity record written
    // last.
    b.i32(10).flags(flags).numbers(numbers).ints(integers).ints({0x42}).texts({"n", "s", "k", "e1", "g", "e2", "e3"});
    b.records(w);
    // Version 10 ends with the labour record and then the quantity record. The slope line style
    // that version 11 puts after them is absent.
    w.Extras().laodongLiang.SaveToFile(b.out);
    w.Extras().gclCal.SaveToFile(b.out);
    return b.bytes();
}

} // namespace

TEST(WorkdataFile, Version11LayoutAndRoundTrip)
{
    const Tworkdata source = sampleRecord();
    const QByteArray bytes = savedBytes(source);
    // The offsets below follow from the list sizes: flags run from 4 for 4 + 7 bytes to 15,
    // numbers for 4 + 12 * 8 to 115, integers for 4 + 7 * 4 to 147, colours for 4 + 4 to 155.
    // Adding an entry to one list moves everything after it.
    EXPECT_EQ(int32At(bytes, 0), 11);
    EXPECT_EQ(int32At(bytes, 4), 7); // flags
    EXPECT_EQ(int32At(bytes, 15), 12); // numbers
    EXPECT_EQ(doubleAt(bytes, 19), 10.5); // duration first
    EXPECT_EQ(doubleAt(bytes, 19 + 10 * 8), 45500.5);
    EXPECT_EQ(int32At(bytes, 115), 7); // integers
    EXPECT_EQ(int32At(bytes, 115 + 4 + 6 * 4), 2); // priority last
    EXPECT_EQ(int32At(bytes, 147), 1); // colours
    EXPECT_EQ(int32At(bytes, 151), 0xFF);
    EXPECT_EQ(int32At(bytes, 155), 7); // texts
    EXPECT_EQ(int32At(bytes, 159), 2); // the name's length

    // Earliest and latest start are not taken from the file. They are preset here to values that
    // must survive the load, and the expected record gets the same two before the comparison.
    Tworkdata target;
    target.earliestStart = 8.0;
    target.latestStart = 9.0;
    const Loaded loaded = load(bytes, target);
    EXPECT_EQ(loaded.position, loaded.size);
    EXPECT_FALSE(loaded.pastEnd);
    EXPECT_EQ(loaded.record->earliestStart, 8.0);
    EXPECT_EQ(loaded.record->latestStart, 9.0);
    Tworkdata expected = source;
    expected.earliestStart = 8.0;
    expected.latestStart = 9.0;
    EXPECT_TRUE(loaded.record->IsEqual(&expected));
}

// The saved form of a plain record and of one with every part set, as written before
// the rarely set parts moved out of line; read back and saved again, the same bytes.
TEST(WorkdataFile, SavedBytesOfPlainAndFullRecordsAreUnchanged)
{
    struct Case
    {
        const char *what;
        Tworkdata record;
        // Size and digest are fixed expectations. Any change to the layout, to a default or to
        // sampleRecord() alters them, and a layout change also means that files already saved read
        // differently.
        qsizetype size;
        QByteArray sha1;
    };
    const Case cases[] = {
        {"plain", Tworkdata(), 549, "417d0beb7fe50a9cf624be146b680049df69e885"},
        {"every part set", sampleRecord(), 732, "3c6d72dd9b6b2e0c598c28a8e18856248c51cdeb"},
    };
    for (const Case &c : cases) {
        const QByteArray bytes = savedBytes(c.record);
        EXPECT_EQ(bytes.size(), c.size) << c.what;
        // toHex() gives lowercase digits, so the digests in the table must be lowercase too. The
        // size check before it tells a changed length from changed content.
        EXPECT_EQ(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex(), c.sha1) << c.what;
        const Loaded loaded = load(bytes);
        EXPECT_EQ(savedBytes(*loaded.record), bytes) << c.what;
    }
}

// A record read in full holds its rarely set parts only when one of them differs from
// the defaults, however little; nothing read is lost either way.
TEST(WorkdataFile, ReadRecordsKeepTheirRarePartsOnlyWhenOneIsSet)
{
    struct Case
    {
        const char *what;
        // A plain function pointer is enough because the lambdas in the table capture nothing; a
        // lambda with a capture would not convert to it.
        void (*set)(Tworkdata &);
        bool kept;
    };
    // Several values sit just beside a default: a width of 1e-12, a multiplier of 1.0 + 1e-15, and
    // quantities or dates of -0.0, which compares equal to 0.0. A test for defaults that used a
    // tolerance or plain == on doubles would drop the parts and lose these values on the next
    // save.
    const Case cases[] = {
        {"plain", [](Tworkdata &) {}, false},
        {"schedule and name only",
            [](Tworkdata &w) {
                // These members belong to the record itself, not to the extras, so setting them
                // must not make the loaded record hold the rare parts.
                w.duration = 4.0;
                w.name = QStringLiteral("n");
                w.workNumber = 2;
            },
            false},
        {"parts made but left at the defaults", [](Tworkdata &w) { w.EditExtras(); }, false},
        {"a tiny milestone width", [](Tworkdata &w) { w.EditExtras().milestoneWidth = 1e-12; }, true},
        {"negative zero quantity", [](Tworkdata &w) { w.SetQuantity(-0.0); }, true},
        {"third extra text", [](Tworkdata &w) { w.EditExtras().extraText3 = QStringLiteral("x"); }, true},
        {"a custom cell", [](Tworkdata &w) { w.SetShowData(TGanttShowData(2, -1)); }, true},
        {"the label rectangle", [](Tworkdata &w) { w.EditExtras().freeLabelRect.left = 0.5; }, true},
        {"a group number", [](Tworkdata &w) { w.EditExtras().groupNumber = 2; }, true},
        {"its own font", [](Tworkdata &w) { w.EditExtras().font.SetFont(QStringLiteral("黑体"), 9, 0xFFFF); }, true},
        {"the custom slope line flag", [](Tworkdata &w) { w.EditExtras().customSlopeLine = true; }, true},
        {"a line width", [](Tworkdata &w) { w.EditExtras().lineWidth = 2; }, true},
        {"a line colour", [](Tworkdata &w) { w.EditExtras().lineColor = 0; }, true},
        {"a line style", [](Tworkdata &w) { w.EditExtras().lineStyle = QStringLiteral("虚线"); }, true},
        {"a slope line colour", [](Tworkdata &w) { w.EditExtras().slopeLineStyle.printColor = 5; }, true},
        {"a place mode", [](Tworkdata &w) { w.EditExtras().placeMode = 1; }, true},
        {"a name position", [](Tworkdata &w) { w.EditExtras().namePosition = 1; }, true},
        {"its own bar", [](Tworkdata &w) { w.EditExtras().ownGanttStyle = 1; }, true},
        {"a bar height off by a bit", [](Tworkdata &w) { w.EditExtras().ganttStyle.height = 6.0 + 1e-14; }, true},
        {"a bar colour", [](Tworkdata &w) { w.EditExtras().ganttStyle.thirdColor = 1; }, true},
        {"a bar font", [](Tworkdata &w) { w.EditExtras().ganttStyle.font.SetFont(QStringLiteral("黑体"), 9, 0); },
            true},
        {"a text inside the bar", [](Tworkdata &w) { w.EditExtras().ganttStyle.insideTexts.push_back({}); }, true},
        {"a labour unit", [](Tworkdata &w) { w.EditExtras().laodongLiang.labourUnit = QStringLiteral("台班"); },
            true},
        {"the productivity's days", [](Tworkdata &w) { w.EditExtras().laodongLiang.productivity.days = 2.0; }, true},
        {"a quantity multiplier", [](Tworkdata &w) { w.EditExtras().gclCal.multiplier = 1.0 + 1e-15; }, true},
        {"a progress item", [](Tworkdata &w) { w.EditExtras().gclCal.progressItems[45000.0] = 0.0; }, true},
        {"an actual start", [](Tworkdata &w) { w.EditExtras().actualStart = -0.0; }, true},
        {"a priority", [](Tworkdata &w) { w.EditExtras().priority = 1; }, true},
        {"a delivery date", [](Tworkdata &w) { w.EditExtras().deliveryDate = 25570.0; }, true},
        {"a start offset", [](Tworkdata &w) { w.EditExtras().startOffset = 0.25; }, true},
        {"a resource line", [](Tworkdata &w) { w.EditExtras().resList.Add(TWorkRes()); }, true},
        {"a group name", [](Tworkdata &w) { w.EditExtras().groupName = QStringLiteral("g"); }, true},
    };
    for (const Case &c : cases) {
        Tworkdata source;
        c.set(source);
        const QByteArray bytes = savedBytes(source);
        const Loaded loaded = load(bytes);
        // Asked of the loaded record, not of the source. In the case with parts made but left at
        // the defaults the source went through EditExtras(), yet the record read from its bytes
        // must come back without extras.
        EXPECT_EQ(loaded.record->HasExtras(), c.kept) << c.what;
        EXPECT_EQ(savedBytes(*loaded.record), bytes) << c.what;
        // IsEqual has to treat a record without extras as equal to one whose extras are all at
        // their defaults, since the two sides can differ in just that way.
        EXPECT_TRUE(loaded.record->IsEqual(&source)) << c.what;
    }
}

TEST(WorkdataFile, VersionsAbove11ReadAs11)
{
    // As a signed number -1 lies below 2, yet it must read as 11, unlike 0 and 1, which stop after
    // the version. A signed "less than" check in the loader would break this case.
    for (std::int32_t version : {12, -1}) {
        QByteArray bytes = savedBytes(sampleRecord());
        // Replaces just the leading version number; the rest stays a complete version 11 record.
        std::memcpy(bytes.data(), &version, sizeof version);
        const Loaded loaded = load(bytes);
        EXPECT_EQ(loaded.position, loaded.size) << version;
        // The slope line style is the last part and is stored from version 11 on, so finding the
        // sample's width shows that the newest layout was used.
        EXPECT_EQ(loaded.record->Extras().slopeLineStyle.width, 4) << version;
    }
}

TEST(WorkdataFile, Version10LeavesTheSlopeLineStyle)
{
    const Tworkdata source = sampleRecord();
    QByteArray bytes = savedBytes(source);
    // The slope line style is written last, so cutting its saved length off the end leaves a valid
    // version 10 record.
    bytes.chop(savedBytes(source.Extras().slopeLineStyle).size());
    // The version is stored low byte first, so changing byte 0 turns 11 into 10; the other three
    // bytes are already zero.
    bytes[0] = 10;
    Tworkdata target;
    // A width the file cannot supply: if it is still 9 after the load, the loader neither read nor
    // reset the style.
    target.EditExtras().slopeLineStyle.width = 9;
    const Loaded loaded = load(bytes, target);
    EXPECT_EQ(loaded.position, loaded.size);
    EXPECT_FALSE(loaded.pastEnd);
    EXPECT_EQ(loaded.record->Extras().slopeLineStyle.width, 9);
    EXPECT_EQ(loaded.record->name, source.name);
    EXPECT_TRUE(loaded.record->Extras().gclCal.IsEqual(source.Extras().gclCal));
}

TEST(WorkdataFile, Version10ShortListsKeepTheirDefaults)
{
    Tworkdata target;
    // The target's values differ from what a missing slot could otherwise give, so the checks can
    // tell "kept" from "reset to zero". The row height of 40 is the contrary case: it must become
    // 0.
    target.noRestDays = true;
    target.EditExtras().customSlopeLine = true;
    target.EditExtras().deliveryDate = 44000.0;
    target.EditExtras().startOffset = 0.5;
    target.EditExtras().priority = 6;
    target.EditExtras().customFont = true; // overwritten by the file
    target.ganttRowHeight = 40.0;

    // Five flags: the first five from the file, the last two the target's.
    Loaded five = load(version10({false, false, false, false, false}, {1, 2}, {5, 6, 7, 8, 9, 1}), target);
    EXPECT_EQ(five.position, five.size);
    EXPECT_FALSE(five.record->Extras().customFont);
    EXPECT_FALSE(five.record->critical);
    EXPECT_TRUE(five.record->noRestDays);
    EXPECT_TRUE(five.record->Extras().customSlopeLine);
    // Numbers: missing slots 0, except delivery date and start offset.
    EXPECT_EQ(five.record->duration, 1.0);
    EXPECT_EQ(five.record->start, 2.0);
    EXPECT_EQ(five.record->ganttRowHeight, 0.0);
    EXPECT_EQ(five.record->Extras().deliveryDate, 44000.0);
    EXPECT_EQ(five.record->Extras().startOffset, 0.5);
    // Six integers: the priority stays.
    EXPECT_EQ(five.record->workNumber, 9);
    EXPECT_EQ(five.record->Extras().ownGanttStyle, 1);
    EXPECT_EQ(five.record->Extras().priority, 6);
    EXPECT_EQ(five.record->Extras().lineColor, 0x42);
    EXPECT_EQ(five.record->Extras().extraText3, "e3");

    // Three flags: custom line style and critical default to true.
    target.noRestDays = false;
    // The flags run font, width, colour, line style, critical, so three entries reach the colour
    // flag and stop before the line style. The number and integer lists are empty, which must give
    // zeros such as line width 0.
    Loaded three = load(version10({false, false, false}, {}, {}), target);
    EXPECT_FALSE(three.record->Extras().customColor);
    EXPECT_TRUE(three.record->Extras().customLineStyle);
    EXPECT_TRUE(three.record->critical);
    EXPECT_FALSE(three.record->noRestDays);
    EXPECT_EQ(three.record->Extras().lineWidth, 0);
}

TEST(WorkdataFile, LongerListsAreReadWholeAndCut)
{
    // Each number holds its own position, 1 to 13. The twelfth slot is the last one used, so the
    // start offset must be 12.0 and the 13 must vanish; likewise priority is the seventh integer
    // and the 8 is dropped.
    std::vector<double> numbers(13);
    for (size_t i = 0; i < numbers.size(); ++i)
        numbers[i] = double(i + 1);
    const Loaded loaded = load(version10(std::vector<bool>(9, false), numbers, {1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(loaded.position, loaded.size);
    EXPECT_FALSE(loaded.pastEnd);
    EXPECT_EQ(loaded.record->Extras().startOffset, 12.0);
    EXPECT_EQ(loaded.record->Extras().priority, 7);
    // The colour and the name come after the overlong lists. They are right only if the surplus
    // entries were still read from the stream, not left there to be taken for the next count.
    EXPECT_EQ(loaded.record->Extras().lineColor, 0x42);
    EXPECT_EQ(loaded.record->name, "n");
}

// Versions 7 to 9: the quantity, ratio and unit sit in the lists; 8 adds the labour
// record, 9 the quantity record, which then wins.
TEST(WorkdataFile, Versions7To9)
{
    Tworkdata stored;
    // These values differ from those in the lists below (99 against 50, 0.75 against 0.5, "t"
    // against "m2"), so the result shows which source was used.
    stored.EditExtras().laodongLiang.labourQuantity = 77.0;
    stored.EditExtras().gclCal.plannedQuantity = 99.0;
    stored.EditExtras().gclCal.manualFinishRatio = 0.75;
    stored.EditExtras().gclCal.quantityUnit = "t";
    for (int version : {7, 8, 9}) {
        Bytes b;
        b.i32(version).flags({false, true, false, true, true, true});
        // Third and fourth are quantity 50 and finish ratio 0.5, then milestone width 2.5, the
        // label rectangle 1 to 4 with bottom last, row height 33, and actual start 7 in the final
        // slot.
        b.numbers({4, 1, 50, 0.5, 2.5, 1, 2, 3, 4, 33, 6, 7});
        // Six integers end with the own bar flag. There is no priority, so the target's 5 must
        // remain.
        b.ints({2, 1, 3, 4, 5, 1}).ints({0x77});
        b.texts({"n", "s", "k", "e1", "g", "m2", "e2", "e3"}).records(stored);
        // records() does not write the labour record, so version 7 holds no trace of the 77 and
        // the loaded quantity of labour stays 0.
        if (version >= 8)
            stored.Extras().laodongLiang.SaveToFile(b.out);
        if (version >= 9)
            stored.Extras().gclCal.SaveToFile(b.out);
        Tworkdata target;
        target.EditExtras().priority = 5;
        const Loaded loaded = load(b.bytes(), target);
        const Tworkdata &w = *loaded.record;
        SCOPED_TRACE(version);
        EXPECT_EQ(loaded.position, loaded.size);
        EXPECT_FALSE(loaded.pastEnd);
        EXPECT_EQ(w.duration, 4.0);
        EXPECT_EQ(w.Extras().milestoneWidth, 2.5);
        EXPECT_EQ(w.Extras().freeLabelRect.bottom, 4.0);
        EXPECT_EQ(w.ganttRowHeight, 33.0);
        EXPECT_EQ(w.Extras().actualStart, 7.0);
        EXPECT_TRUE(w.noRestDays);
        EXPECT_EQ(w.Extras().ownGanttStyle, 1);
        EXPECT_EQ(w.Extras().priority, 5);
        EXPECT_EQ(w.Extras().extraText2, "e2");
        EXPECT_EQ(w.Extras().laodongLiang.labourQuantity, version >= 8 ? 77.0 : 0.0);
        EXPECT_EQ(w.GetQuantity(), version >= 9 ? 99.0 : 50.0);
        EXPECT_EQ(w.Extras().gclCal.manualFinishRatio, version >= 9 ? 0.75 : 0.5);
        EXPECT_EQ(w.GetQuantityUnit(), version >= 9 ? "t" : "m2");
    }
}

TEST(WorkdataFile, Version6HasNarrowTextsAndShortLists)
{
    Bytes b;
    // Third is the colour flag and fourth the line style, so colour must come out true and line
    // style false. There is no sixth flag, so the rest days setting stays the target's.
    b.i32(6).flags({true, false, true, false, true});
    b.numbers({3, 1, 8, 0.25, 0, 1, 2, 3, 4}); // nine: no Gantt row height
    b.ints({2, 0, 0, 0, 0, 0}).ints({0x11});
    // A count of eight, then for each text its length in bytes and its code page bytes. A Chinese
    // character takes two bytes here, hence 2 and 4; the remaining six texts are empty.
    b.i32(8);
    b.i32(2).raw("\xCA\xB5"); // 实
    b.i32(4).raw("\xCA\xB5\xCF\xDF"); // 实线
    for (int i = 0; i < 6; ++i)
        b.i32(0);
    b.records(Tworkdata());
    Tworkdata target;
    target.ganttRowHeight = 44.0;
    target.noRestDays = true;
    target.EditExtras().actualStart = 3.0;
    target.EditExtras().laodongLiang.labourQuantity = 5.0;
    const Loaded loaded = load(b.bytes(), target);
    EXPECT_EQ(loaded.position, loaded.size);
    EXPECT_FALSE(loaded.pastEnd);
    EXPECT_EQ(loaded.record->name, QStringLiteral("实"));
    EXPECT_EQ(loaded.record->Extras().lineStyle, QStringLiteral("实线"));
    EXPECT_TRUE(loaded.record->kindText.isEmpty());
    // The row height absent from version 6 keeps the target's 44, whereas a version 10 list that
    // is too short sets it to 0.
    EXPECT_EQ(loaded.record->ganttRowHeight, 44.0);
    EXPECT_EQ(loaded.record->GetQuantity(), 8.0);
    EXPECT_TRUE(loaded.record->noRestDays);
    EXPECT_EQ(loaded.record->Extras().actualStart, 3.0);
    EXPECT_EQ(loaded.record->Extras().laodongLiang.labourQuantity, 5.0);
    EXPECT_TRUE(loaded.record->Extras().customColor);
    EXPECT_FALSE(loaded.record->Extras().customLineStyle);
}

namespace {

// A record of versions 2 to 5 with one legacy resource chain.
QByteArray fixedRecord(int version, float duration, float start)
{
    Bytes b;
    b.i32(version).narrow(QStringLiteral("挖土"));
    TLcFont font;
    font.SetFont(QStringLiteral("黑体"), 11, 0x10);
    font.SaveToFile(b.out);
    // The four flag bytes are font, width, colour and line style, in the same order as the later
    // flag lists. Nothing here carries a count or a tag, so one field read at the wrong size
    // shifts all that follow.
    b.byte(1).byte(0).byte(1).byte(0).i32(2).i32(0x20).narrow(QStringLiteral("虚线")).i32(1).i32(3);
    b.f32(duration).narrow(QStringLiteral("里程碑")).i32(7).i32(8).f32(start).byte(1);
    b.narrow("e1").narrow("g").i32(4).f64(60.0).narrow("m3");
    b.i32(1); // one chain of one record
    b.i32(2).narrow("R1").narrow(QStringLiteral("工人")).narrow("d").narrow("c");
    b.f64(1).f64(2).f64(0).f64(5).f64(10).i32(0).i32(0).i32(0);
    b.narrow("e2").narrow("e3").f64(1).f64(2).i32(9).f64(0.4);
    // Versions 3, 4 and 5 each add to the end and keep what came before: first the milestone
    // width, then the own bar flag with its style, then the custom cells.
    if (version >= 3)
        b.f64(3.5);
    if (version >= 4) {
        b.i32(1);
        TGanttgraStyle style;
        style.height = 12.0;
        style.SaveToFile(b.out);
    }
    if (version >= 5) {
        TGanttShowData cell(2, -1);
        cell.SetText("c");
        SaveColumnList({cell}, b.out);
    }
    return b.bytes();
}

} // namespace

TEST(WorkdataFile, Versions2To5)
{
    for (int version : {2, 3, 4, 5}) {
        SCOPED_TRACE(version);
        Tworkdata target;
        // Version 2 stores no milestone width, so there 1.5 must remain; from version 3 on the
        // file's 3.5 replaces it.
        target.EditExtras().milestoneWidth = 1.5;
        const Loaded loaded = load(fixedRecord(version, 2.75f, 2.7f), target);
        const Tworkdata &w = *loaded.record;
        EXPECT_EQ(loaded.position, loaded.size);
        EXPECT_FALSE(loaded.pastEnd);
        EXPECT_EQ(w.name, QStringLiteral("挖土"));
        EXPECT_EQ(w.Extras().font.Font().name(), QStringLiteral("黑体"));
        EXPECT_TRUE(
            w.Extras().customFont && w.Extras().customColor && !w.Extras().customWidth && !w.Extras().customLineStyle);
        EXPECT_EQ(w.Extras().lineColor, 0x20);
        EXPECT_EQ(w.Extras().lineStyle, QStringLiteral("虚线"));
        EXPECT_EQ(w.Extras().namePosition, 3);
        EXPECT_DOUBLE_EQ(w.duration, 2.75);
        // Times in these versions are cut down to whole hours: 0.7 of a day is 16.8 hours, which
        // becomes 16, so 2.7 loads as 2 + 16/24. The duration of 2.75 is exactly 66 hours and
        // passes unchanged.
        EXPECT_DOUBLE_EQ(w.start, 2.0 + 16.0 / 24.0);
        EXPECT_EQ(w.kindText, QStringLiteral("里程碑"));
        EXPECT_TRUE(w.critical);
        EXPECT_EQ(w.Extras().groupNumber, 4);
        EXPECT_EQ(w.GetQuantity(), 60.0);
        EXPECT_EQ(w.GetQuantityUnit(), "m3");
        // ASSERT rather than EXPECT, because the next line indexes element 0 and must not run on
        // an empty list.
        ASSERT_EQ(w.Extras().legacyResources.size(), 1u);
        // The legacy name is held as code page bytes, so the expected text is converted before
        // comparing.
        EXPECT_EQ(w.Extras().legacyResources[0].name, codepage::fromUnicode(QStringLiteral("工人")));
        EXPECT_EQ(w.Extras().extraText3, "e3");
        EXPECT_EQ(w.workNumber, 9);
        EXPECT_EQ(w.Extras().gclCal.manualFinishRatio, 0.4);
        EXPECT_EQ(w.Extras().milestoneWidth, version >= 3 ? 3.5 : 1.5);
        EXPECT_EQ(w.Extras().ownGanttStyle, version >= 4 ? 1 : 0);
        EXPECT_EQ(w.Extras().ganttStyle.height, version >= 4 ? 12.0 : TGanttgraStyle().height);
        EXPECT_EQ(w.Extras().showDataList.size(), version >= 5 ? 1u : 0u);
    }
}

TEST(WorkdataFile, Versions0And1ReadOnlyTheVersion)
{
    const Tworkdata source = sampleRecord();
    for (std::int32_t version : {0, 1}) {
        Bytes b;
        // The 123 is a trailing value that must stay unread: the position has to stop at 4, right
        // after the version, and the target must be left as it was.
        b.i32(version).i32(123);
        ByteReader in(b.bytes());
        Tworkdata target = source;
        target.LoadFromFile(in);
        EXPECT_EQ(in.position(), 4);
        EXPECT_TRUE(target.IsEqual(&source));
    }
}

namespace {

// An oldest-format record as a release of format number `f` wrote it.
QByteArray oldestRecord(double f)
{
    Bytes b;
    b.narrow(QStringLiteral("砌墙")).i32(0x30).narrow(QStringLiteral("黑体")).i32(14);
    b.byte(0).byte(1).byte(0).byte(1).i32(2).i32(0x40).narrow(QStringLiteral("破折线")).i32(1).i32(2);
    b.f32(2.7f).narrow(QStringLiteral("实工作")).i32(0).i32(0).f32(1.5f).byte(1);
    // Mirrors the loader's thresholds, so the exact comparisons matter: 1.28 itself has the unit,
    // while the extra resource fields need more than 1.3.
    if (f >= 1.2)
        b.narrow("e1").narrow("g").i32(6).f64(80.0);
    if (f >= 1.28)
        b.narrow("t");
    b.i32(1).narrow("R").narrow("N").narrow("u").f32(1).f32(2).narrow("c").f32(0).f32(3);
    if (f > 1.3)
        b.f64(9).i32(0);
    if (f >= 1.38)
        b.narrow("e2").narrow("e3").f64(0).f64(0).i32(21);
    // Written from 1.5 on, but the table expects it to be used only from 1.509. At 1.5 and 1.505
    // the loader must still step over these eight bytes, since the position has to reach the end,
    // and yet leave the ratio at -0.01.
    if (f >= 1.5)
        b.f64(0.6);
    return b.bytes();
}

} // namespace

TEST(WorkdataFile, OldestFormatByFormatNumber)
{
    struct Case
    {
        double f;
        bool groups, unit, extras;
        double ratio;
    };
    const Case cases[] = {
        {1.1, false, false, false, -0.01},
        {1.2, true, false, false, -0.01},
        {1.28, true, true, false, -0.01},
        {1.38, true, true, true, -0.01},
        {1.5, true, true, true, -0.01},
        {1.505, true, true, true, -0.01},
        {1.509, true, true, true, 0.6},
        {1.51, true, true, true, 0.6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.f);
        const Loaded loaded = loadLegacy(oldestRecord(c.f), c.f);
        const Tworkdata &w = *loaded.record;
        EXPECT_EQ(loaded.position, loaded.size);
        EXPECT_FALSE(loaded.pastEnd);
        EXPECT_EQ(w.name, QStringLiteral("砌墙"));
        EXPECT_EQ(w.Extras().font.Font().size(), 14);
        EXPECT_EQ(w.Extras().lineStyle, QStringLiteral("破折线"));
        // Widened unchanged, not cut to hours.
        EXPECT_EQ(w.duration, double(2.7f));
        EXPECT_EQ(w.start, 1.5);
        EXPECT_TRUE(w.critical);
        EXPECT_EQ(w.Extras().groupNumber, c.groups ? 6 : 0);
        EXPECT_EQ(w.GetQuantity(), c.groups ? 80.0 : 0.0);
        EXPECT_EQ(w.GetQuantityUnit(), c.unit ? "t" : "");
        ASSERT_EQ(w.Extras().legacyResources.size(), 1u);
        // Up to 1.3 the resource has no stored mode and gets 1; above that the 0 from the file is
        // used.
        EXPECT_EQ(w.Extras().legacyResources[0].mode, c.f > 1.3 ? 0 : 1);
        EXPECT_EQ(w.workNumber, c.extras ? 21 : 0);
        EXPECT_EQ(w.Extras().gclCal.manualFinishRatio, c.ratio);
    }
}

// A cut or a count beyond the data ends with the damage flag, at once and without
// allocating for the count.
TEST(WorkdataFile, DamagedRecordsSetThePastEndFlag)
{
    const QByteArray full = savedBytes(sampleRecord());
    // Cuts the record at each length from empty to one byte short, so a cut inside a count, a text
    // or the last field must raise the flag too.
    for (qsizetype length = 0; length < full.size(); ++length)
        EXPECT_TRUE(load(full.left(length)).pastEnd) << length;

    // Version 5 is the longest of the fixed layouts, so its cuts pass through the parts added by
    // versions 3 to 5 as well.
    const QByteArray fixed = fixedRecord(5, 1.0f, 1.0f);
    for (qsizetype length = 0; length < fixed.size(); ++length)
        EXPECT_TRUE(load(fixed.left(length)).pastEnd) << length;

    Bytes b;
    b.i32(5).narrow("n");
    Tworkdata().Extras().font.SaveToFile(b.out);
    b.byte(0).byte(0).byte(0).byte(0).i32(1).i32(0).narrow("").i32(0).i32(0).f32(1).narrow("").i32(0).i32(0).f32(0);
    // Valid fields lead up to the resource chain count, which claims INT_MAX chains with no data
    // behind it. The loader must stop at the first failed read, and the list must stay empty
    // rather than be sized from the count.
    b.byte(0).narrow("").narrow("").i32(0).f64(0).narrow("").i32(INT_MAX);
    const Loaded huge = load(b.bytes());
    EXPECT_TRUE(huge.pastEnd);
    EXPECT_TRUE(huge.record->Extras().legacyResources.empty());

    Bytes old;
    old.narrow("n").i32(0).narrow("").i32(9).byte(0).byte(0).byte(0).byte(0).i32(1).i32(0).narrow("").i32(0).i32(0);
    // Format 1.1 has neither group fields nor a unit, so the resource count directly follows the
    // critical byte. A higher format number would read these four bytes as something else.
    old.f32(1).narrow("").i32(0).i32(0).f32(0).byte(0).i32(INT_MAX);
    const Loaded oldHuge = loadLegacy(old.bytes(), 1.1);
    EXPECT_TRUE(oldHuge.pastEnd);
    EXPECT_TRUE(oldHuge.record->Extras().legacyResources.empty());
}
