// Conversion of the legacy resource records of old project files into resource lines
// of the works and entries of the top document's resource library.

#include "network/Pertgra.h"

#include "model/PertReslist.h"
#include "model/Workdata.h"
#include "network/Edge.h"

void Tpertgra::MigrateWorkResources(TPertReslist &library)
{
    // Each level converts on its own calendar; nested plans feed the one library they are given.
    const TPrjCalendar &own = GetCalendar();
    std::vector<Tedge *> works;
    CollectEdges(works);
    for (Tedge *work : works) {
        if (Tworkdata *record = work->GetWorkData())
            record->ConvertLegacyResources(library, own);
        if (Tpertgra *subplan = work->GetSubplan())
            subplan->MigrateWorkResources(library);
    }
}

void Tpertgra::MigrateWorkResourcesToLibrary()
{
    const auto change = ChangePassInputs();
    MigrateWorkResources(resourceLibrary);
}
