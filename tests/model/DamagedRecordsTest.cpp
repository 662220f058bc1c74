// Every record reader meets damaged data: each cut of a record, and records with
// bytes overwritten by values that make counts and versions huge or negative. A
// reader must end (no endless loop, no unbounded allocation, no read outside its
// buffer; the sanitizers watch the rest) and a cut record must be noticed.

#include "foundation/LcFont.h"
#include "foundation/LcPenStyle.h"
#include "model/AuxChartSets.h"
#include "model/CusDrawResList.h"
#include "model/DurInterval.h"
#include "model/GanttColumnList.h"
#include "model/GanttRowStyle.h"
#include "model/GanttSet.h"
#include "model/GanttShowData.h"
#include "model/GanttgraStyle.h"
#include "model/GclCal.h"
#include "model/LaodongLiang.h"
#include "model/PertLineStyle.h"
#include "model/PertReslist.h"
#include "model/PertTime_out.h"
#include "model/PertgraSet.h"
#include "model/PrjCalendar.h"
#include "model/RecSource.h"
#include "model/ResListdt.h"
#include "model/SampleWorkdata.h"
#include "model/WorkReslist.h"
#include "model/WorkTimeData.h"
#include "model/Workdata.h"
#include "network/Vertex.h"
#include "support/RecordBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>

namespace {

// At most this many cut lengths and overwritten positions per record, spread evenly.
constexpr qsizetype kPositions = 400;

// Integer division sets the spacing: below 800 bytes the step is 1 and each position is visited,
// while a record of 1000 bytes gets step 2 and 500 evenly spaced positions. The results stay below
// size, so as cut lengths they remove at least one byte, and as indexes they stay inside the data.
// Positions near the end can appear twice, which costs a repeated run and nothing else.
std::vector<qsizetype> spreadPositions(qsizetype size)
{
    std::vector<qsizetype> positions;
    // For sizes under 400 the division gives 0, and a step of 0 would hold the loop at position 0
    // while the vector grows without end.
    const qsizetype step = std::max<qsizetype>(1, size / kPositions);
    for (qsizetype p = 0; p < size; p += step)
        positions.push_back(p);
    // The lower bound of 0 matters for records shorter than 8 bytes, where size - 8 would start
    // the loop at a negative position.
    for (qsizetype p = std::max<qsizetype>(0, size - 8); p < size; ++p)
        positions.push_back(p); // the last fields always
    return positions;
}

// The default-constructed record is the sample unless a specialisation below replaces it. A type
// whose default state leaves part of its reader idle, such as an empty list, needs one to have
// that part tested.
template <class Record> Record sample()
{
    return Record();
}

template <> Tworkdata sample<Tworkdata>()
{
    return sampleRecord();
}

// The two lines serve two tests: they give the typed tests element data to damage, and the work
// resources case further down expects two elements back from the whole record and one from the cut
// record.
template <> TWorkReslist sample<TWorkReslist>()
{
    TWorkReslist list;
    TWorkRes line;
    line.Assign(TRecSource(QStringLiteral("钢筋")), TWorkRes::PerDay);
    list.Add(line);
    list.Add(line);
    return list;
}

template <class Record> class DamagedRecords : public ::testing::Test
{
};

using Records = ::testing::Types<TLcFont, TLcPenStyle, TLcBrushStyle, TLcBrush, TGanttShowData, TGanttgraStyle,
    TPertLineStyle, TGanttRowStyle, TGanttSet, TPrjTitle, TResgraSet, TXielvgraSet, TProjectLineSet, TPertPrtSetup,
    TPertgraSet, TRecSource, TRecSource_dt, TResListdt, TWorkReslist, TPertReslist, TCusDrawRes, TCusDrawResList,
    TPrjCalendar, Ttimeintval, TPertTime_out, TCapacity, TLaodongLiang, TgclCal, Tvertex, TTimeDataShowMode,
    TWorkTimeData, Tdurinterval_x, Tlistdurinterval_x, Tworkdata>;
// Adding a type to Records runs both typed tests on it. The type must be default constructible,
// accepted by savedBytes and have a LoadFromFile that takes a ByteReader.
TYPED_TEST_SUITE(DamagedRecords, Records);

// After each cut the reader must report that it was asked for more than it had. That requires
// loading to consume all that saving wrote: a last field that is written but not read back would
// let the cut at size - 1 pass unnoticed and fail the test.
TYPED_TEST(DamagedRecords, EveryCutIsNoticed)
{
    const QByteArray whole = savedBytes(sample<TypeParam>());
    // An empty record would give no positions, and the loop would pass without a single check.
    ASSERT_GT(whole.size(), 0);
    for (qsizetype length : spreadPositions(whole.size())) {
        ByteReader in(whole.left(length));
        TypeParam record;
        record.LoadFromFile(in);
        EXPECT_TRUE(in.pastEnd()) << "cut at " << length << " of " << whole.size();
    }
}

// If a count of 2 is stored as 02 00 00 00, 7F in its last byte turns it into 2130706434 and FF
// into -16777214. Whether the damage is reported is left open, because a changed byte inside a
// number or a text can still form a valid value.
TYPED_TEST(DamagedRecords, OverwrittenBytesEndTheRead)
{
    const QByteArray whole = savedBytes(sample<TypeParam>());
    for (qsizetype position : spreadPositions(whole.size())) {
        for (char value : {'\xFF', '\x7F', '\x80'}) {
            // The copy shares its bytes with whole until the write through operator[] detaches it,
            // so whole stays intact for the next value.
            QByteArray damaged = whole;
            damaged[position] = value;
            ByteReader in(damaged);
            TypeParam record;
            record.LoadFromFile(in);
            EXPECT_LE(in.position(), damaged.size());
        }
    }
}

// Each case saves a record with Marker in one field; the loop at the end replaces the marker's
// bytes with NaN or an infinity and hands the result back to the case. The record keeps its full
// length, so the expected pastEnd comes from the bad value and not from a lack of bytes.
TEST(DamagedValues, NonFiniteTimesDurationsAndBoundsAreDamageAndReadAsTheDefault)
{
    // Static storage lets the capture-free lambdas bind references to the marker, as emplace does.
    // The uncommon value makes it unlikely that the same eight bytes occur earlier in a record,
    // where the search would stop first.
    static constexpr double Marker = 12345.678125;
    struct Case
    {
        const char *what;
        // Writes a record holding Marker, reads `bytes` back and checks the field.
        std::function<QByteArray()> write;
        std::function<void(ByteReader &)> readAndCheck;
    };
    const Case cases[] = {
        {"work duration",
            [] {
                Tworkdata w = sampleRecord();
                w.duration = Marker;
                return savedBytes(w);
            },
            [](ByteReader &in) {
                Tworkdata w;
                w.LoadFromFile(in);
                EXPECT_EQ(w.duration, Tworkdata().duration);
                // A record read from damage still equals its own copy.
                const Tworkdata copy(w);
                EXPECT_TRUE(w.IsEqual(&copy));
            }},
        {"node time",
            [] {
                Tvertex node;
                node.SetTime(Marker);
                return savedBytes(node);
            },
            [](ByteReader &in) {
                Tvertex node;
                node.LoadFromFile(in);
                EXPECT_EQ(node.GetTime(), 0.0);
            }},
        {"time-axis range start", [] { return savedBytes(Tdurinterval_x(Marker, Marker + 1, 0.5, 1)); },
            [](ByteReader &in) {
                Tdurinterval_x range;
                range.LoadFromFile(in);
                EXPECT_EQ(range.GetStart(), Tdurinterval_x().GetStart());
            }},
        {"time-axis default scale",
            [] {
                Tlistdurinterval_x axis;
                axis.DefaultScale = Marker;
                return savedBytes(axis);
            },
            [](ByteReader &in) {
                Tlistdurinterval_x axis;
                axis.LoadFromFile(in);
                EXPECT_EQ(axis.DefaultScale, Tlistdurinterval_x::StandardScale);
            }},
        {"usage segment end", [] { return savedBytes(TRecSource_dt(TRecSource(), 45000.0, Marker)); },
            [](ByteReader &in) {
                TRecSource_dt segment;
                segment.LoadFromFile(in);
                EXPECT_EQ(segment.GetEnd(), 0.0);
            }},
        {"progress date",
            [] {
                TgclCal quantities;
                quantities.progressItems.emplace(1000.0, 1.0);
                // Two entries are saved and one is expected back: the entry with the damaged date
                // must not become a key.
                quantities.progressItems.emplace(Marker, 2.0);
                return savedBytes(quantities);
            },
            [](ByteReader &in) {
                TgclCal quantities;
                quantities.LoadFromFile(in);
                EXPECT_EQ(quantities.progressItems.size(), 1u);
            }},
        {"project start",
            [] {
                TPrjCalendar calendar;
                calendar.SetStartDate(Marker);
                return savedBytes(calendar);
            },
            [](ByteReader &in) {
                TPrjCalendar calendar;
                // The expected value is taken from the calendar itself before the load, so the
                // test assumes nothing about the default start date.
                const double before = calendar.GetStartDate();
                calendar.LoadFromFile(in);
                EXPECT_EQ(calendar.GetStartDate(), before);
            }},
    };
    for (const Case &c : cases) {
        for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                 -std::numeric_limits<double>::infinity()}) {
            SCOPED_TRACE(testing::Message() << c.what << " " << bad);
            QByteArray bytes = c.write();
            const QByteArray from(reinterpret_cast<const char *>(&Marker), sizeof Marker);
            // The search compares raw memory, so it relies on the writer storing the double
            // unconverted and in the host's byte order. A field saved in another form is not
            // found, and the assertion stops the test before memcpy gets a negative offset.
            const qsizetype at = bytes.indexOf(from);
            ASSERT_GE(at, 0);
            // The field can start at an offset that is not aligned for a double, which rules out a
            // plain assignment through a pointer.
            std::memcpy(bytes.data() + at, &bad, sizeof bad);
            ByteReader in(bytes);
            c.readAndCheck(in);
            EXPECT_TRUE(in.pastEnd());
        }
    }
}

TEST(DamagedLists, AnElementCutOffByTheEndOfTheDataIsDropped)
{
    struct Case
    {
        const char *what;
        // Writes a list of two elements that ends its record, reads it back from
        // `bytes` and gives the number of elements kept.
        std::function<QByteArray()> write;
        std::function<size_t(ByteReader &)> read;
        size_t keptWhenCut;
    };
    const Case cases[] = {
        {"work resources", [] { return savedBytes(sample<TWorkReslist>()); },
            [](ByteReader &in) {
                TWorkReslist list;
                list.LoadFromFile(in);
                return size_t(list.Count());
            },
            1},
        {"chart resources",
            [] {
                TPertReslist list;
                list.AddRecSource(TRecSource(QStringLiteral("钢筋")));
                list.AddRecSource(TRecSource(QStringLiteral("水泥")));
                return savedBytes(list);
            },
            [](ByteReader &in) {
                TPertReslist list;
                list.LoadFromFile(in);
                return size_t(list.Count());
            },
            1},
        {"usage series",
            [] {
                TResListdt series;
                series.AppendCopy(TRecSource_dt(TRecSource(QStringLiteral("a")), 45000.0, 45001.0));
                series.AppendCopy(TRecSource_dt(TRecSource(QStringLiteral("b")), 45001.0, 45002.0));
                return savedBytes(series);
            },
            [](ByteReader &in) {
                TResListdt series;
                series.LoadFromFile(in);
                return series.Count();
            },
            1},
        {"time-axis ranges",
            [] {
                Tlistdurinterval_x axis;
                // The axis record is 16 bytes plus two ranges of 32, so 80 in all. The cut at 78
                // falls inside the second range, which must be dropped although most of it is
                // present.
                axis.Intervals = {Tdurinterval_x(1, 2, 0.5, 1), Tdurinterval_x(3, 4, 0.0, 2)};
                return savedBytes(axis);
            },
            [](ByteReader &in) {
                Tlistdurinterval_x axis;
                axis.LoadFromFile(in);
                return axis.Intervals.size();
            },
            1},
        {"Gantt row styles",
            [] {
                // The row styles go through their own save and load calls, which puts the list
                // last in the buffer, where the cut hits its second element.
                TGanttSet set;
                set.RowStyles.resize(2);
                ByteWriter out;
                set.SaveRowStyles(out);
                return out.take();
            },
            [](ByteReader &in) {
                TGanttSet set;
                set.LoadRowStyles(in);
                return set.RowStyles.size();
            },
            1},
        // The column record's format reads a partly present column as far as it goes.
        {"columns",
            [] {
                ByteWriter out;
                SaveColumnList({TGanttShowData(1, 0), TGanttShowData(2, 0)}, out);
                return out.take();
            },
            [](ByteReader &in) {
                std::vector<TGanttShowData> columns;
                LoadColumnList(columns, in);
                return columns.size();
            },
            2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray whole = c.write();
        ByteReader all(whole);
        // The whole record must first give both elements without passing the end; otherwise a
        // count of 1 after the cut could come from a faulty save.
        EXPECT_EQ(c.read(all), 2u);
        EXPECT_FALSE(all.pastEnd());
        // Two bytes short: the last element has begun but is not whole.
        ByteReader cut(whole.left(whole.size() - 2));
        EXPECT_EQ(c.read(cut), c.keptWhenCut);
        EXPECT_TRUE(cut.pastEnd());
    }
}

} // namespace
