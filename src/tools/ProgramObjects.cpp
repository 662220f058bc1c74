#include "tools/ProgramObjects.h"

#include "foundation/LcPrinter.h"
#include "tools/PertCurSor.h"

#include <memory>

namespace {

// The objects live from start to exit; the cursor set outlives them on purpose.
TPertCurSor *&cursorSet()
{
    static TPertCurSor *cursors = nullptr;
    return cursors;
}

std::unique_ptr<QString> &handOffPath()
{
    static std::unique_ptr<QString> path;
    return path;
}

} // namespace

void CreateProgramObjects()
{
    if (!cursorSet())
        cursorSet() = new TPertCurSor; // never deleted: the cursors stay registered until the process ends
    CreateSharedPrinter();
    if (!handOffPath())
        handOffPath() = std::make_unique<QString>();
}

void DestroyProgramObjects()
{
    DestroySharedPrinter();
    handOffPath().reset();
}

TPertCurSor *ProgramCursors()
{
    return cursorSet();
}

QString GetBudgetHandOffPath()
{
    return handOffPath() ? *handOffPath() : QString();
}

void SetBudgetHandOffPath(const QString &path)
{
    if (handOffPath())
        *handOffPath() = path;
}
