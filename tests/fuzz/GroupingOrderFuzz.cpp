// The grouping order a ".hst" file brings into "工作分组": its lines reorder the
// values of a grid that holds a few of them.

#include "FuzzTarget.h"

#include "dialogs/work/WorkfenzufmCtr.h"
#include "platform/StringGrid.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TStringGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(6);
    const QStringList values = {QStringLiteral("基础"), QStringLiteral("主体"), QStringLiteral("1"), QStringLiteral("a"),
        QString()};
    for (int row = 1; row < grid.RowCount(); ++row)
        grid.SetCell(1, row, values[row - 1]);
    TWorkfenzufmCtr::ReadValueOrder(grid, fuzz::WriteInput(fuzz::Bytes(data, size), QStringLiteral("order.hst")));
    return 0;
}
