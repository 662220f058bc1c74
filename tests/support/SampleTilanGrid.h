#pragma once

#include "annotate/LcTilanGrid.h"

// Four 20 mm columns then four 6 mm rows: 16 cells of 1 x 1, created row by row.
inline TLcTilanGrid fourByFour()
{
    TLcTilanGrid grid;
    for (int i = 0; i < 4; ++i)
        grid.AddColumn(20.0);
    for (int i = 0; i < 4; ++i)
        grid.AddRow(6.0);
    return grid;
}
