#pragma once

#include "annotate/BiaoZhu.h"
#include "annotate/PertPicture.h"
#include "model/GanttSet.h"
#include "model/GanttShowData.h"
#include "render/Pertgrid.h"

#include <cstdint>
#include <memory>
#include <vector>

// The Gantt chart view of a document, held by the document by value. So far it holds
// what the document reaches: its own page frame, the sub-mode (7 the resource Gantt
// chart, else 0), the table's column list, the chart settings and its own
// annotations and pictures.
class Tgantt
{
public:
    Tpertgrid grid;
    std::int32_t subMode = 0;
    std::vector<TGanttShowData> columns;
    TGanttSet settings;
    std::vector<std::unique_ptr<TBiaoZhu>> annotations;
    std::vector<std::unique_ptr<TPertPicture>> pictures;
};
