#include "platform/TableReaderProcess.h"
#include "platform/TableReaders.h"
#include "platform/Tables.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

#include <gtest/gtest.h>

namespace {

using tables::Kind;
using tables::Source;

// Makes the reader program misbehave while it lives.
class ReaderFault
{
public:
    explicit ReaderFault(const char *fault) { qputenv(tables::readers::ReaderFaultVariable, fault); }
    ~ReaderFault() { qunsetenv(tables::readers::ReaderFaultVariable); }
    ReaderFault(const ReaderFault &) = delete;
    ReaderFault &operator=(const ReaderFault &) = delete;
};

const Source Workbook {Kind::Workbook, QStringLiteral(LC_TEST_DATA_DIR "/tables/book.xls"), {}};
const Source Database {Kind::AccessDatabase, QStringLiteral(LC_TEST_DATA_DIR "/tables/wordbook.mdb"), {}};

TEST(TableReaderProcess, AReaderThatCrashesLoopsOrAllocatesWithoutEndGivesTheDamagedFileMessage)
{
    // A record whose length runs past the records after it (tests/data/make_xls.py).
    const Source overrun {Kind::Workbook, QStringLiteral(LC_TEST_DATA_DIR "/tables/record_overrun.xls"), {}};
    // The definition of "workname" (page 4 of 4096 bytes) names the map of its used
    // pages by a row of the map page at offset 55: a row the page does not have.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const Source lostMap {Kind::AccessDatabase, folder.filePath(QStringLiteral("lost_map.mdb")), {}};
    {
        QFile original(Database.path);
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        QByteArray bytes = original.readAll();
        bytes[4 * 4096 + 55] = char(155);
        QFile file(lostMap.path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const struct
    {
        const char *fault;
        Source source;
        QString table;
    } cases[] = {
        {nullptr, overrun, QStringLiteral("B$")},
        {nullptr, lostMap, QStringLiteral("workname")},
        {"crash", Workbook, QStringLiteral("B$")},
        {"hang", Workbook, QStringLiteral("B$")},
        {"allocate", Workbook, QStringLiteral("B$")},
        {"crash", Database, QStringLiteral("workname")},
        {"hang", Database, QStringLiteral("workname")},
        {"allocate", Database, QStringLiteral("workname")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(
            ::testing::Message() << (c.fault ? c.fault : "file") << " reading " << c.source.path.toStdString());
        // Listing and reading both run in the reader: the listing is made before the fault.
        tables::Connection connection(c.source);
        std::optional<ReaderFault> fault;
        if (c.fault) {
            ASSERT_TRUE(connection.tableNames().contains(c.table));
            fault.emplace(c.fault);
        }
        QElapsedTimer clock;
        clock.start();
        try {
            connection.readTable(c.table);
            ADD_FAILURE() << "read";
        } catch (const tables::Error &error) {
            EXPECT_EQ(error.text(), tables::readers::damagedText(c.source.path));
        }
        // The time limit with room for a loaded machine, far below a hang.
        EXPECT_LT(clock.elapsed(), 4 * tables::readers::ReaderTimeLimitMs);
    }
    // The program goes on reading.
    tables::Table table(Database, QStringLiteral("workname"));
    table.Open();
    EXPECT_EQ(table.RecordCount(), 4);
}

} // namespace
