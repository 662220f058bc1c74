#pragma once

#include "platform/Tables.h"

#include <QString>

namespace fuzz {

// Connects to the source, lists its tables and reads each one whole, as the import
// dialogs do; the source's own damaged-file error is the expected way out.
void ReadEveryTable(const tables::Source &source);

// The budget panel's import of a cost-estimate file (.dbf or .mdb) into a tree.
void ImportBudget(const QString &path);

} // namespace fuzz
