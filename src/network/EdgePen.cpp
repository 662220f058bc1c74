/*
 * Sets up the canvas pens for drawing a work: the main line, the inner line laid over it, and the
 * slope line, and fills the matching legend entry. Colours come from the drawing services and
 * depend on the kind of work. SetWorkPen builds the default pen, puts it on the canvas and lets
 * ApplyOwnStyle read it back and replace the parts the work customises. SetInnerLinePen starts
 * from that finished pen in turn. The canvas pen is the state they share, so each setter leaves
 * its result there for the next drawing call.
 */
#include "network/Edge.h"

#include "annotate/CusPertTuli.h"
#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/PertDrawMode.h"
#include "model/Workdata.h"
#include "network/EdgeDrawServices.h"
#include "platform/LcCanvas.h"

#include <array>
#include <utility>

namespace {

// The pen style of a work's own line style name; false for a name it does not know.
bool PenStyleOfName(const QString &name, int &style)
{
    static const std::array<std::pair<const char16_t *, int>, 6> names {{
        {u"实线", penstyle::psSolid},
        {u"虚线", penstyle::psDot},
        {u"破折线", penstyle::psDash},
        {u"破折线+点", penstyle::psDashDot},
        {u"破折线+点+点", penstyle::psDashDotDot},
        {u"不绘制", penstyle::psClear},
    }};
    // The match is exact. For an unknown name `style` is not touched, which lets ApplyOwnStyle
    // ignore the result and keep the style the pen already had.
    for (const auto &[text, code] : names)
        if (name == QStringView(text)) {
            style = code;
            return true;
        }
    return false;
}

std::int32_t WorkColor(const Tedge &work, const TPertDrawMode &mode, const TEdgeDrawServices &document)
{
    return work.IsCritical() ? document.GetCriticalWorkColor(mode) : document.GetNormalWorkColor(mode);
}

} // namespace

// Later kinds override earlier colours, so a critical dummy keeps the critical colour
// and an auxiliary work never shows as critical.
void Tedge::SetWorkPen(const TPertDrawMode &mode, const TEdgeDrawServices &document) const
{
    if (!mode.canvas)
        return;
    TCanvasPen pen;
    pen.mode = TPenMode::Copy;
    pen.style = penstyle::psSolid;
    pen.color = WorkColor(*this, mode, document);
    if (IsDummy())
        pen.style = penstyle::psDot;
    if (IsAuxiliary())
        pen.color = document.GetAuxiliaryWorkColor(mode.kind);
    if (IsSuspended()) {
        pen.style = penstyle::psDash;
        pen.color = document.GetSuspendedWorkColor(mode.kind);
    }
    if (IsMilestone())
        pen.color = document.GetMilestoneColor(mode);
    pen.width = TruncToPixel(GetLineWidth(document) * mode.DpiRatio());
    // The pen must be on the canvas before ApplyOwnStyle runs, since that method edits the
    // canvas's current pen. The work's own settings therefore win over every choice made above.
    mode.canvas->setPen(pen);
    ApplyOwnStyle(mode);
}

void Tedge::ApplyOwnStyle(const TPertDrawMode &mode) const
{
    if (!mode.canvas || !m_workData)
        return;
    TPertWorkStyle style;
    m_workData->GetWorkStyle(style);
    TCanvasPen pen = mode.canvas->pen();
    // Each part is replaced only when its own flag is set, so a work with just a custom colour
    // keeps the default width and dash style.
    if (style.customWidth)
        pen.width = TruncToPixel(mode.DpiRatioX() * style.width);
    if (style.customColor)
        pen.color = style.color;
    if (style.customLineStyle)
        PenStyleOfName(style.lineStyle, pen.style);
    mode.canvas->setPen(pen);
}

double Tedge::GetInnerLineWidthMm(const TEdgeDrawServices &document) const
{
    return ScreenPixelsToMm(GetLineWidth(document) - 2);
}

// Drawn over the work line in the background colour, the inner pen leaves the line's
// two edges standing.
void Tedge::SetInnerLinePen(const TPertDrawMode &mode, const TEdgeDrawServices &document) const
{
    if (!mode.canvas)
        return;
    SetWorkPen(mode, document);
    TCanvasPen pen = mode.canvas->pen();
    pen.width = TruncToPixel(MmToCanvasPixelsX(mode.canvas, GetInnerLineWidthMm(document)));
    pen.color = document.GetBackgroundColor(mode.kind);
    mode.canvas->setPen(pen);
}

void Tedge::SetSlopePen(const TPertDrawMode &mode, const TEdgeDrawServices &document) const
{
    if (!mode.canvas)
        return;
    TCanvasPen pen;
    pen.mode = TPenMode::Copy;
    pen.color = WorkColor(*this, mode, document);
    pen.width = TruncToPixel(GetLineWidth(document) * mode.DpiRatio());
    if (m_workData && m_workData->Extras().customSlopeLine) {
        pen.color = m_workData->Extras().slopeLineStyle.GetDrawColor(mode);
        pen.width = TruncToPixel(mode.DpiRatio() * m_workData->Extras().slopeLineStyle.width);
    }
    pen.style = m_workData ? m_workData->Extras().slopeLineStyle.lineStyle : penstyle::psSolid;
    mode.canvas->setPen(pen);
}

TCusPertTuli Tedge::GetLegendStyle(const TPertDrawMode &mode, const TEdgeDrawServices &document) const
{
    TCusPertTuli item;
    item.Name = GetWorkName();
    if (m_workData)
        item.LineStyle = m_workData->Extras().slopeLineStyle;
    // Without a custom slope line only colour and width are replaced; the line style still comes
    // from the work's data, as in SetSlopePen. The width is not scaled by the DPI ratio here.
    if (!m_workData || !m_workData->Extras().customSlopeLine) {
        const std::int32_t color = WorkColor(*this, mode, document);
        item.LineStyle.screenColor = color;
        item.LineStyle.printColor = color;
        item.LineStyle.width = TruncToPixel(GetLineWidth(document));
    }
    return item;
}
