// What a read through the reader program costs against the same read in the
// program's own process: listing the sheets of an old-format workbook, reading one
// of them, and listing the tables of an Access database. The difference is the
// reader's start.

#include "BenchMain.h"

#include "platform/TableReaderProcess.h"
#include "platform/TableReaders.h"

#include <benchmark/benchmark.h>

namespace {

using tables::Kind;
using tables::Source;

const Source Workbook {Kind::Workbook, QStringLiteral(LC_TABLES_DIR "/book.xls"), {}};
const Source Database {Kind::AccessDatabase, QStringLiteral(LC_TABLES_DIR "/wordbook.mdb"), {}};

template <class Read>
void BM_Read(benchmark::State &state, Read read)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(read());
}

using namespace tables::readers;
BENCHMARK_CAPTURE(BM_Read, WorkbookSheetsInReader, [] { return listTablesInChild(Workbook); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Read, WorkbookSheetsInProcess, [] { return listWorkbookSheets(Workbook); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Read, WorkbookSheetInReader, [] { return readTableInChild(Workbook, QStringLiteral("B$")); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Read, WorkbookSheetInProcess, [] { return readWorkbookSheet(Workbook, QStringLiteral("B$")); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Read, DatabaseTablesInReader, [] { return listTablesInChild(Database); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Read, DatabaseTablesInProcess, [] { return listAccessTables(Database); })
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::RunOffscreen(argc, argv);
}
