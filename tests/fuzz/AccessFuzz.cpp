// An Access database, as the table sources and the cost-estimate import open it.

#include "FuzzTarget.h"
#include "TableSourceFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = fuzz::WriteInput(fuzz::Bytes(data, size), QStringLiteral("input.mdb"));
    fuzz::ReadEveryTable({tables::Kind::AccessDatabase, path, QString()});
    fuzz::ImportBudget(path);
    return 0;
}
