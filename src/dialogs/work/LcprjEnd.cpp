/*
 * Backs up both dictionaries in turn, skipping one whose database file is absent.
 */
#include "dialogs/work/LcprjEnd.h"

#include "dialogs/work/PertWordbook.h"

void TLcprjEnd::BackUpWordbooks()
{
    TPertWordbook workNames;
    OpenWorkNameWordbook(workNames);
    workNames.Backup();
    TPertWordbook materials;
    OpenMaterialWordbook(materials);
    materials.Backup();
}
