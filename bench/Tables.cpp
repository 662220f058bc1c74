// What reading outside tables costs. A read through the reader program against the
// same read in the program's own process: listing the sheets of an old-format
// workbook, reading one of them, and listing the tables of an Access database; the
// difference is the reader's start. A sparse sheet, three cells spread over 16
// columns and 250,000 rows, read as a table and through a query: the time, the
// cells handed on and the heap the result holds.

#include "BenchMain.h"
#include "ChildProcess.h"

#include "platform/TableReaderProcess.h"
#include "platform/TableReaders.h"
#include "platform/Tables.h"
#include "platform/WorkbookWriter.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using tables::Kind;
using tables::Source;

const Source Workbook {Kind::Workbook, QStringLiteral(LC_TABLES_DIR "/book.xls"), {}};
const Source Database {Kind::AccessDatabase, QStringLiteral(LC_TABLES_DIR "/wordbook.mdb"), {}};

template <class Read> void BM_Read(benchmark::State &state, Read read)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(read());
}

using namespace tables::readers;
BENCHMARK_CAPTURE(BM_Read, WorkbookSheetsInReader, [] {
    return listTablesInChild(Workbook);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Read, WorkbookSheetsInProcess, [] {
    return listWorkbookSheets(Workbook);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Read, WorkbookSheetInReader, [] {
    return readTableInChild(Workbook, QStringLiteral("B$"));
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Read, WorkbookSheetInProcess, [] {
    return readWorkbookSheet(Workbook, QStringLiteral("B$"));
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Read, DatabaseTablesInReader, [] {
    return listTablesInChild(Database);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Read, DatabaseTablesInProcess, [] {
    return listAccessTables(Database);
})->Unit(benchmark::kMillisecond);

// The sparse sheet, written once.
const QString &SparseBook()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("sparse.xlsx"));
        workbook::Sheet sheet;
        sheet.ranges = {{1, 1, 1, QStringLiteral("a"), {}}, {1, 16, 16, QStringLiteral("p"), {}},
            {250000, 1, 1, QStringLiteral("z"), {}}};
        workbook::write(file, sheet);
        return file;
    }();
    return path;
}

template <class Read> void BM_SparseSheet(benchmark::State &state, Read read)
{
    const Source source {Kind::Workbook, SparseBook(), {}};
    double cells = 0;
    double heap = 0;
    for (auto _ : state) {
        tables::Connection connection(source);
        const double before = bench::HeapBytesInUse();
        const tables::TableData data = read(connection);
        heap = bench::HeapBytesInUse() - before;
        cells = 0;
        for (const auto &row : data.rows)
            cells += double(row.size());
    }
    state.counters["cells"] = cells;
    state.counters["heap_MB"] = heap / 1e6;
}
BENCHMARK_CAPTURE(BM_SparseSheet, Table, [](tables::Connection &connection) {
    return connection.readTable(QStringLiteral("Sheet1$"));
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SparseSheet, Query, [](tables::Connection &connection) {
    return connection.select(QStringLiteral("SELECT * FROM \"Sheet1$\""), {});
})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::RunOffscreen(argc, argv);
}
