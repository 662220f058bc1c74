// A size, position or time that is not a finite number is damage in every record
// version: the reader refuses it, as the current records do, so nothing the program
// accepts can make its own save unreadable.

#include "annotate/LcTilanGrid.h"
#include "annotate/PertTuli.h"
#include "foundation/PertPosition.h"
#include "model/WorkTimeData.h"
#include "network/Fenzu.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "network/PertgraFile.h"
#include "render/Pertgrid.h"
#include "render/TitleBar.h"
#include "support/NotifyRecorder.h"
#include "support/RecordBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

const QString Damaged = QStringLiteral("文件格式不对或是否已被破坏！");
// Stands in a record where the value under test goes; no default holds it.
constexpr double Marker = 4321.5;

QByteArray doubleBytes(double value)
{
    ByteWriter out;
    out.writeDouble(value);
    return out.take();
}

QByteArray withMarkerAs(QByteArray record, double value)
{
    return record.replace(doubleBytes(Marker), doubleBytes(value));
}

template <class Record> bool readsDamaged(const QByteArray &bytes)
{
    ByteReader in(bytes);
    Record record;
    record.LoadFromFile(in);
    return in.pastEnd();
}

// The legend's record of version 2, the layout the oldest explanation blocks hold,
// and of version 3, which adds the Gantt items and the two spacings.
QByteArray legendRecord(int version, double width, double columnGap)
{
    ByteWriter out;
    out.writeInt32(version);
    out.writeDouble(0.0);
    out.writeDouble(width);
    out.writeDouble(200.0);
    for (int i = 0; i < 3; ++i)
        out.writeBool(true);
    if (version == 3) {
        out.writeInt32(0);
        out.writeDouble(columnGap);
        out.writeDouble(30.0);
    }
    return out.take();
}

struct RecordCase
{
    const char *name;
    std::function<QByteArray()> saved; // with the value under test at Marker
    std::function<bool(const QByteArray &)> readsDamaged;
};

std::vector<RecordCase> recordCases()
{
    return {
        {"position", [] { return savedBytes(TPosition2D(1.0, Marker)); }, readsDamaged<TPosition2D>},
        {"band height",
            [] {
                Tfenzu band;
                band.height = Marker;
                return savedBytes(band);
            },
            readsDamaged<Tfenzu>},
        {"bands' origin",
            [] {
                Tfenzuarray bands;
                bands.SetOrigin(TPosition2D(Marker, 2.0));
                return savedBytes(bands);
            },
            readsDamaged<Tfenzuarray>},
        {"bands' column width",
            [] {
                Tfenzuarray bands;
                bands.SetColumnWidth(Marker);
                return savedBytes(bands);
            },
            readsDamaged<Tfenzuarray>},
        {"title bar width",
            [] {
                TTitleBar bar;
                bar.RightWidth = Marker;
                return savedBytes(bar);
            },
            readsDamaged<TTitleBar>},
        {"time data slot",
            [] {
                TWorkTimeData data;
                data.slotWidth = Marker;
                return savedBytes(data);
            },
            readsDamaged<TWorkTimeData>},
        {"table row height",
            [] {
                TLcTilanGrid grid;
                grid.AddRow(Marker);
                return savedBytes(grid);
            },
            readsDamaged<TLcTilanGrid>},
        {"page frame value",
            [] {
                Tpertgrid grid;
                grid.reservedValue = Marker;
                return savedBytes(grid);
            },
            readsDamaged<Tpertgrid>},
        {"legend v2 width", [] { return legendRecord(2, Marker, 5.0); }, readsDamaged<TPertTuli>},
        {"legend v3 width", [] { return legendRecord(3, Marker, 5.0); }, readsDamaged<TPertTuli>},
        {"legend v3 column gap", [] { return legendRecord(3, 300.0, Marker); }, readsDamaged<TPertTuli>},
    };
}

} // namespace

TEST(NonFiniteFileValues, EveryRecordRefusesThemInEveryVersion)
{
    for (const RecordCase &c : recordCases()) {
        SCOPED_TRACE(c.name);
        const QByteArray saved = c.saved();
        ASSERT_TRUE(saved.contains(doubleBytes(Marker)));
        EXPECT_FALSE(c.readsDamaged(saved));
        for (const double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                 -std::numeric_limits<double>::infinity()}) {
            SCOPED_TRACE(bad);
            EXPECT_TRUE(c.readsDamaged(withMarkerAs(saved, bad)));
        }
    }
}

// A project whose page frame holds its legend in an older record with a NaN in it:
// refused at the open, with the message, instead of opening into a document whose
// save is refused.
TEST(NonFiniteFileValues, ProjectWithAnOldLegendOfNoFiniteSizeIsRefused)
{
    for (const int version : {2, 3}) {
        SCOPED_TRACE(version);
        Tpertgra doc;
        TPertTuli &legend = doc.GetNetworkGrid()->GetExplain().Tuli;
        legend.Width = Marker;
        QByteArray file = WriteProjectFile(doc);
        const QByteArray current = savedBytes(legend);
        const qsizetype at = file.indexOf(current);
        ASSERT_GE(at, 0);
        ASSERT_LT(file.indexOf(current, at + 1), 0);
        file.replace(at, current.size(), legendRecord(version, std::numeric_limits<double>::quiet_NaN(), 5.0));
        file.chop(4);
        ByteWriter length;
        length.writeInt32(std::int32_t(file.size() + 4));
        file += length.data();

        NotifyRecorder recorder;
        Tpertgra opened;
        EXPECT_FALSE(TPertHeader(&opened).LoadFromBytes(file, QStringLiteral("/tmp/legend.prt"), false));
        ASSERT_EQ(recorder.messages().size(), 1u);
        EXPECT_EQ(recorder.messages().front().text, Damaged);
    }
}
