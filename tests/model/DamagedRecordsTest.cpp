// Every record reader meets damaged data: each cut of a record, and records with
// bytes overwritten by values that make counts and versions huge or negative. A
// reader must end (no endless loop, no unbounded allocation, no read outside its
// buffer; the sanitizers watch the rest) and a cut record must be noticed.

#include "foundation/LcFont.h"
#include "foundation/LcPenStyle.h"
#include "model/AuxChartSets.h"
#include "model/CusDrawResList.h"
#include "model/DurInterval.h"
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
#include "model/Vertex.h"
#include "model/WorkReslist.h"
#include "model/WorkTimeData.h"
#include "model/Workdata.h"
#include "support/RecordBytes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// At most this many cut lengths and overwritten positions per record, spread evenly.
constexpr qsizetype kPositions = 400;

std::vector<qsizetype> spreadPositions(qsizetype size)
{
    std::vector<qsizetype> positions;
    const qsizetype step = std::max<qsizetype>(1, size / kPositions);
    for (qsizetype p = 0; p < size; p += step)
        positions.push_back(p);
    for (qsizetype p = std::max<qsizetype>(0, size - 8); p < size; ++p)
        positions.push_back(p); // the last fields always
    return positions;
}

template<class Record>
Record sample()
{
    return Record();
}

template<>
Tworkdata sample<Tworkdata>()
{
    return sampleRecord();
}

template<>
TWorkReslist sample<TWorkReslist>()
{
    TWorkReslist list;
    TWorkRes line;
    line.Assign(TRecSource(QStringLiteral("钢筋")), TWorkRes::PerDay);
    list.Add(line);
    list.Add(line);
    return list;
}

template<class Record>
class DamagedRecords : public ::testing::Test
{
};

using Records = ::testing::Types<TLcFont, TLcPenStyle, TLcBrushStyle, TLcBrush, TGanttShowData, TGanttgraStyle,
    TPertLineStyle, TGanttRowStyle, TGanttSet, TPrjTitle, TResgraSet, TXielvgraSet, TProjectLineSet, TPertPrtSetup,
    TPertgraSet, TRecSource, TRecSource_dt, TResListdt, TWorkReslist, TPertReslist, TCusDrawRes, TCusDrawResList,
    TPrjCalendar, Ttimeintval, TPertTime_out, TCapacity, TLaodongLiang, TgclCal, Tvertex, TTimeDataShowMode,
    TWorkTimeData, Tdurinterval_x, Tlistdurinterval_x, Tworkdata>;
TYPED_TEST_SUITE(DamagedRecords, Records);

TYPED_TEST(DamagedRecords, EveryCutIsNoticed)
{
    const QByteArray whole = savedBytes(sample<TypeParam>());
    ASSERT_GT(whole.size(), 0);
    for (qsizetype length : spreadPositions(whole.size())) {
        ByteReader in(whole.left(length));
        TypeParam record;
        record.LoadFromFile(in);
        EXPECT_TRUE(in.pastEnd()) << "cut at " << length << " of " << whole.size();
    }
}

TYPED_TEST(DamagedRecords, OverwrittenBytesEndTheRead)
{
    const QByteArray whole = savedBytes(sample<TypeParam>());
    for (qsizetype position : spreadPositions(whole.size())) {
        for (char value : {'\xFF', '\x7F', '\x80'}) {
            QByteArray damaged = whole;
            damaged[position] = value;
            ByteReader in(damaged);
            TypeParam record;
            record.LoadFromFile(in);
            EXPECT_LE(in.position(), damaged.size());
        }
    }
}

} // namespace
