// A folder of dBase tables, as the table sources and the cost-estimate import open
// it: the input is the folder's one table.

#include "FuzzTarget.h"
#include "TableSourceFuzz.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString folder = QDir(fuzz::ScratchFolder()).filePath(QStringLiteral("dbase"));
    QDir().mkpath(folder);
    const QString table = fuzz::WriteInput(fuzz::Bytes(data, size), QStringLiteral("dbase/budget.dbf"));
    fuzz::ReadEveryTable({tables::Kind::DbaseFolder, folder, QString()});
    fuzz::ImportBudget(table);
    return 0;
}
