// A workbook as "导入EXCEL" and the spreadsheet link read it: .xlsx, or .xls when
// built with FUZZ_XLS.

#include "FuzzTarget.h"
#include "TableSourceFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
#ifdef FUZZ_XLS
    const QString name = QStringLiteral("input.xls");
#else
    const QString name = QStringLiteral("input.xlsx");
#endif
    fuzz::ReadEveryTable({tables::Kind::Workbook, fuzz::WriteInput(fuzz::Bytes(data, size), name), QString()});
    return 0;
}
