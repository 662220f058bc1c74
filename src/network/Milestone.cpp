/*
 * Computes and draws the box that stands for a milestone work, with its name wrapped inside. One
 * method measures the box in millimetres from the work's row, name and leg geometry; the drawing
 * method turns that result into device pixels, and another passes on just the corners. The leg
 * points are read as last computed, so the box follows the work's current geometry.
 */
#include "network/Edge.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/PertDrawMode.h"
#include "model/PertgraSet.h"
#include "model/Workdata.h"
#include "network/EdgeDrawServices.h"
#include "network/Vertex.h"
#include "platform/LcCanvas.h"

#include <algorithm>
#include <cmath>

namespace {

// Empty once leading and trailing spaces and control characters are gone.
bool IsBlankName(const QString &name)
{
    // An empty name counts as blank too; a no-break space (0xA0) does not.
    for (const QChar c : name)
        if (c.unicode() > 0x20)
            return false;
    return true;
}

double MilestoneMarginMm(const TPertgraSet &settings)
{
    return ScreenPixelsToMm(settings.ShowStyle.SpareValue2);
}

} // namespace

void Tedge::GetMilestoneBox(TPosition2D &smaller, TPosition2D &larger, QStringList &lines, double topOrigin,
    const TPertgraSet &settings, TLcCanvas *metrics) const
{
    TLcFont font = settings.WorkNameFont;
    if (m_workData)
        m_workData->AssignEffectiveFont(font, settings.WorkNameFont);
    const QString name = GetWorkName();
    const bool blank = IsBlankName(name);
    const double milestoneWidth = m_workData ? m_workData->Extras().milestoneWidth : 0.0;

    double width = 8.0;
    // A stored width wins over the measured name, even for a blank one; 8 mm remains only when
    // there is neither.
    if (milestoneWidth != 0.0) {
        width = ScreenPixelsToMm(milestoneWidth);
    } else if (!blank) {
        width = 0.0;
        if (metrics) {
            // The font has to be selected before the text is measured, and it stays selected on
            // the metrics canvas.
            metrics->setFont(font.Font());
            width = CanvasPixelsXToMm(metrics, metrics->textWidth(name));
        }
    }
    double height = 4.0;
    if (!blank)
        height = WrappedTextHeightMm(metrics, name, std::fabs(width), font, ScreenPixelsToMm(1), 0, lines);

    // Row 3 with height 20 and origin 10 gives 70 screen pixels, which are then converted to
    // millimetres.
    const double y = ScreenPixelsToMm(m_row * double(settings.ShowStyle.RowHeight) + topOrigin);
    const double e = MilestoneMarginMm(settings);
    double x1 = 0.0;
    double y1 = y;
    double x2 = 0.0;
    double y2 = y - height - 2 * e;
    if (m_endVertex && m_endVertex->GetOutDegree() == 0 && m_endVertex->GetInDegree() == 1) {
        // The milestone ends the network here: the box stands right of the start leg.
        x1 = GetGeometry().point(9).x;
        x2 = x1 + width + 2 * e;
    } else {
        // Until an end leg was placed the box ends where that leg would stand.
        double end = GetGeometry().point(10).x;
        if (!GetGeometry().endLegPlaced)
            end = (m_endVertex ? m_endVertex->GetPositionMm().x : 0.0) - ScreenPixelsToMm(settings.ShowStyle.NodeGap);
        // With the end at 50, width 8 and margin 1, the box runs from 40 to 50.
        x1 = end - width - 2 * e;
        x2 = end;
    }
    // y2 is less than y1 for a positive height, and a negative stored width can swap the x values,
    // so both pairs are sorted.
    smaller = {std::min(x1, x2), std::min(y1, y2)};
    larger = {std::max(x1, x2), std::max(y1, y2)};
}

void Tedge::DrawMilestone(const TPertDrawMode &mode, const TEdgeDrawServices &document) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    const TPertgraSet &settings = document.GetPertgraSet();
    TPosition2D smaller;
    TPosition2D larger;
    QStringList lines;
    GetMilestoneBox(smaller, larger, lines, document.GetTopOrigin(), settings, document.GetTextMetrics());
    const auto device = [canvas](double mm) { return TruncToPixel(MmToCanvasPixelsX(canvas, mm)); };
    const TIntRect box {device(smaller.x), device(smaller.y), device(larger.x), device(larger.y)};

    SetWorkPen(mode, document);
    // Read back after SetWorkPen, so the work's pen is kept apart from the changes below.
    TCanvasPen pen = canvas->pen();
    pen.style = 0;
    if (IsBlankName(GetWorkName())) {
        pen.mode = TPenMode::Copy;
        canvas->setPen(pen);
        SelectCanvasBrush(canvas, TCanvasBrush {pen.color, 0});
        canvas->rectangle(box);
        DrawRectOutline(canvas, box.left, box.top, box.right, box.bottom);
    } else {
        canvas->setPen(pen);
        DrawRectOutline(canvas, box.left, box.top, box.right, box.bottom);
        const double e = MilestoneMarginMm(settings);
        // Takes the margins off again, leaving the text the size it was wrapped for: a 10 by 6 mm
        // box with margin 1 leaves 8 by 4.
        const TIntRect inner {device(smaller.x + e), device(smaller.y + e), device(larger.x - e), device(larger.y - e)};
        SelectNameFont(canvas, document, mode);
        DrawTextLines(canvas, lines, inner, ScreenToCanvasPixelsXViaMm(canvas, 1), 1, 2, true, true);
    }

    if (m_startVertex && m_startVertex->IsDrawn())
        DrawLegs(document, mode);
}

void Tedge::GetMilestoneBoxAt(const TEdgeDrawServices &document, TPosition2D &smaller, TPosition2D &larger) const
{
    // Needed by the call but dropped here; callers get only the corners.
    QStringList lines;
    GetMilestoneBox(
        smaller, larger, lines, document.GetTopOrigin(), document.GetPertgraSet(), document.GetTextMetrics());
}
