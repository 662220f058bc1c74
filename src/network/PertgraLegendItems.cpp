#include "network/Pertgra.h"

#include "annotate/CusPertTuli.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/PertDrawMode.h"
#include "network/Edge.h"
#include "network/Vertex.h"

namespace {

TCusPertTuli CurveEntry(const QString &name, const TLcPenStyle &pen)
{
    TCusPertTuli item;
    item.Name = name;
    item.LineStyle.lineStyle = pen.style;
    item.LineStyle.width = TruncToPixel(pen.width);
    item.LineStyle.screenColor = pen.screenColor;
    item.LineStyle.printColor = pen.printColor;
    return item;
}

} // namespace

void Tpertgra::CollectWorkLineStyles(std::vector<TCusPertTuli> &items, const TPertDrawMode &mode) const
{
    for (const auto &node : vertices)
        for (const Tedge *work = node->GetFirstOutEdge(); work; work = work->GetNextOutEdge())
            items.push_back(work->GetLegendStyle(mode, *this));
}

void Tpertgra::CollectCurveLegendEntries(std::vector<TCusPertTuli> &items) const
{
    const TProjectLineSet &curves = settings.ProjectLine;
    items.push_back(CurveEntry(QStringLiteral("计划"), curves.PlanPen));
    items.push_back(CurveEntry(QStringLiteral("ES-LS"), curves.EsLsPen));
    items.push_back(CurveEntry(QStringLiteral("实际"), curves.ActualPen));
}
