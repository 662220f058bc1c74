/*
 * Builds legend entries from the document, in two independent ways. One walks the outgoing list of
 * every node and makes an entry for each work, with the work's own slope line style or with colour
 * and width derived from its state. The other makes entries for the project curves from the pens
 * in the settings. Both append to the caller's list without clearing it.
 */
#include "network/Pertgra.h"

#include "annotate/CusPertTuli.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/PertDrawMode.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/Vertex.h"

namespace {

// The width a work's line is drawn with, by the order Tedge::GetLineWidth applies.
// Until the document serves as the works' drawing services this reads the document itself.
double WorkLineWidth(const Tedge &work, const Tpertgra &document)
{
    // Later checks override earlier ones: a critical work that is also a milestone gets the
    // milestone width, and a custom width in the work data beats them all.
    const TPertShowStyle style = document.GetShowStyle();
    double width = work.IsCritical() ? style.CriticalLineWidth : style.OrdinaryLineWidth;
    if (work.IsAuxiliary())
        width = document.GetAuxiliaryLineWidth();
    if (work.IsSuspended())
        width = document.GetSuspendedLineWidth();
    if (work.IsMilestone())
        width = style.MilestoneLineWidth;
    if (const Tworkdata *data = work.GetWorkData(); data && data->customWidth)
        width = data->lineWidth;
    return width;
}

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
        for (const Tedge *work = node->GetFirstOutEdge(); work; work = work->GetNextOutEdge()) {
            TCusPertTuli item;
            item.Name = work->GetWorkName();
            const Tworkdata *data = work->GetWorkData();
            // The stored style is copied even when it is not marked custom. The block below then
            // replaces only colours and width, so the line kind still comes from the work data.
            if (data)
                item.LineStyle = data->slopeLineStyle;
            if (!data || !data->customSlopeLine) {
                // The mode has already chosen the colour, so screen and print get the same one.
                const std::int32_t color = work->IsCritical() ? GetCriticalWorkColor(mode) : GetNormalWorkColor(mode);
                item.LineStyle.screenColor = color;
                item.LineStyle.printColor = color;
                item.LineStyle.width = TruncToPixel(WorkLineWidth(*work, *this));
            }
            // Works with equal names or styles are not merged.
            items.push_back(item);
        }
}

void Tpertgra::CollectCurveLegendEntries(std::vector<TCusPertTuli> &items) const
{
    const TProjectLineSet &curves = settings.ProjectLine;
    items.push_back(CurveEntry(QStringLiteral("计划"), curves.PlanPen));
    items.push_back(CurveEntry(QStringLiteral("ES-LS"), curves.EsLsPen));
    items.push_back(CurveEntry(QStringLiteral("实际"), curves.ActualPen));
}
