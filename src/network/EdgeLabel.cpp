/*
 * Places and draws a work's name label and its time data box, and works out where the duration
 * text goes. GetNodeSpan and GetLabelSpan settle the horizontal room in screen pixels,
 * LayoutNameLines breaks and aligns the name in it, and LayoutNameLabel hands the result on in
 * millimetres. UpdateNameLabel caches that in the geometry, and DrawNameLabel takes lines and
 * place from the cache, so the update has to run before drawing. GetNameLabelRect bypasses the
 * cache and lays the label out again.
 */
#include "network/Edge.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/LcNumbers.h"
#include "foundation/PertDrawMode.h"
#include "model/PertgraSet.h"
#include "model/PrjCalendar.h"
#include "network/Vertex.h"
#include "model/Workdata.h"
#include "network/EdgeDrawServices.h"
#include "platform/LcCanvas.h"

#include <algorithm>
#include <cmath>

namespace {

// Name positions of the work record.
constexpr int PositionAuto = 0;
constexpr int PositionFree = 7;

// The general number text with six significant digits and an exponent of at
// least two digits, trailing zeros dropped.
QString FormatGeneral6(double value)
{
    // Zero is handled apart, which also keeps a negative zero from printing with a sign.
    // Infinities and NaN take Qt's own text.
    if (value == 0.0 || !std::isfinite(value))
        return value == 0.0 ? QStringLiteral("0") : QString::number(value);
    const double magnitude = std::fabs(value);
    // Whole numbers of up to six digits print as they are, without the general
    // format's slow conversion.
    if (magnitude < 1e6 && value == std::trunc(value))
        return QString::number(static_cast<long long>(value));
    // Qt's general format would switch to an exponent here. Ten decimals hold six significant
    // digits from 1e-5 upwards, so 0.00002 becomes 0.0000200000 and then 0.00002; a nonzero digit
    // always stops the loop before the decimal point.
    if (magnitude >= 1e-5 && magnitude < 1e-4) {
        // Fixed notation down to 1e-5, as the general format keeps it.
        QString text = QString::number(value, 'f', 10);
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        return text;
    }
    // The upper case turns the exponent mark into E, so 1234567 prints as 1.23457E+06.
    return QString::number(value, 'g', 6).toUpper();
}

double PositionXPixels(const Tvertex *vertex)
{
    return vertex ? vertex->GetPosition().x : 0.0;
}

int NameTextWidth(const Tedge &edge, const TPertgraSet &settings, TLcCanvas *metrics)
{
    // Without a canvas or work data the width counts as 0, so the automatic placement in
    // GetLabelSpan settles on the line's own span whenever that has any length.
    if (!metrics || !edge.GetWorkData())
        return 0;
    metrics->setFont(edge.GetWorkData()->GetEffectiveFont(settings.WorkNameFont));
    return metrics->textWidth(edge.GetWorkName());
}

TLcFont EffectiveFont(const Tedge &edge, const TPertgraSet &settings)
{
    TLcFont font = settings.WorkNameFont;
    if (edge.GetWorkData())
        edge.GetWorkData()->AssignEffectiveFont(font, settings.WorkNameFont);
    return font;
}

} // namespace

double Tedge::GetLineWidth(const TEdgeDrawServices &document) const
{
    const TPertShowStyle style = document.GetShowStyle();
    // Later checks override earlier ones: a critical work that is suspended gets the suspended
    // width, a milestone its own, and a custom width in the work data beats them all.
    double width = IsCritical() ? style.CriticalLineWidth : style.OrdinaryLineWidth;
    if (IsAuxiliary())
        width = document.GetAuxiliaryLineWidth();
    if (IsSuspended())
        width = document.GetSuspendedLineWidth();
    if (IsMilestone())
        width = style.MilestoneLineWidth;
    if (m_workData && m_workData->Extras().customWidth)
        width = m_workData->Extras().lineWidth;
    return width;
}

void Tedge::GetNodeSpan(const TPertgraSet &settings, bool followChain, double &x1, double &x2) const
{
    const double r = settings.ShowStyle.NodeRadiusX;
    const double d = settings.ShowStyle.NodeGap;
    // A node on the work's own row takes up its radius; one on another row leaves only the gap.
    // With a node at 100, a radius of 10 and a gap of 4, the span starts at 110 or at 104.
    const auto inset
        = [&](const Tvertex *vertex, std::int32_t row) { return vertex && vertex->GetRow() == row ? r : d; };
    x1 = PositionXPixels(m_startVertex) + inset(m_startVertex, m_row);
    x2 = PositionXPixels(m_endVertex) - inset(m_endVertex, m_row);
    if (followChain) {
        // The end is taken from the last segment of the chain, and its own row decides the inset
        // there.
        const Tedge *last = GetSegmentsFromHere().back();
        if (last != this)
            x2 = PositionXPixels(last->GetEndVertex()) - inset(last->GetEndVertex(), last->GetRow());
    }
    // Nodes too close together would give crossed ends. Both then meet halfway, as 120 and 110 do
    // at 115, so callers can rely on a width that is not negative.
    if (x2 < x1) {
        const double middle = (x1 + x2) / 2;
        x1 = middle;
        x2 = middle;
    }
}

void Tedge::GetLabelSpan(const TPertgraSet &settings, TLcCanvas *metrics, std::int32_t namePosition, bool followChain,
    double &x1, double &x2) const
{
    // From here p and q bound the whole room between the nodes, n wide, and a and b the part of
    // the line inside it, l wide.
    double p = 0.0;
    double q = 0.0;
    GetNodeSpan(settings, followChain, p, q);
    const double n = q - p;
    double a = GetLineStartPixels().x;
    double b = GetLineEndPixels().x;
    if (IsAuxiliary()) {
        a = p;
        b = q;
    }
    // The line of a segmented work is taken to run to the end of the room, which is the end of the
    // whole chain if the caller asked to follow it.
    if (IsSegmented())
        b = q;
    a = std::max(a, p);
    b = std::min(b, q);
    const double l = b - a;
    const double w = NameTextWidth(*this, settings, metrics);

    // Positions 1 to 3 place the name along the line, and those in the default branch use the
    // whole room. GetNameAlignment then decides where in that span the text stands.
    switch (namePosition) {
    case 1:
    case 2:
    case 3:
        x1 = a;
        x2 = b;
        return;
    case PositionAuto:
        // With room 0 to 100 and a line from 20 to 50, a name 120 wide gets the whole room, 25
        // gets 20 to 50, and 60 would stick out at the left and gets 0 to 60. A name 40 wide is
        // centred on the line at 15 to 55. With a line from 60 to 95, that same name would stick
        // out at the right and gets 60 to 100.
        if (w > n) {
            x1 = p;
            x2 = q;
        } else if (w < l) {
            x1 = a;
            x2 = b;
        } else if (b + w / 2 > q) {
            x1 = q - w;
            x2 = q;
        } else if (a - w / 2 < p) {
            x1 = p;
            x2 = p + w;
        } else if (w > l) {
            x1 = (a + b) / 2 - w / 2;
            x2 = (a + b) / 2 + w / 2;
        } else {
            x1 = p;
            x2 = q;
        }
        return;
    case PositionFree: {
        TPosition2D topLeft;
        TPosition2D bottomRight;
        // Only the x values are used, so the row height passed in does not matter.
        GetStoredLabelRect(0.0, topLeft, bottomRight);
        x1 = topLeft.x;
        x2 = bottomRight.x;
        return;
    }
    default:
        x1 = p;
        x2 = q;
        return;
    }
}

int Tedge::GetNameAlignment() const
{
    // The result is 1 for centred, 2 for the right end of the span and 0 for its left end.
    // Positions 1 and 4 are centred, 2 and 5 left, 3 and 6 right; a free name is centred in its
    // stored rectangle.
    switch (m_workData ? m_workData->Extras().namePosition : 0) {
    case 0:
    case 1:
    case 4:
    case 7:
        return 1;
    case 3:
    case 6:
        return 2;
    default:
        return 0;
    }
}

double Tedge::GetNameBaseline(const TEdgeDrawServices &document, double topOrigin) const
{
    const double rowY = topOrigin + m_row * double(document.GetShowStyle().RowHeight);
    if (m_workData && m_workData->Extras().namePosition == PositionFree) {
        TPosition2D topLeft;
        TPosition2D bottomRight;
        GetStoredLabelRect(rowY, topLeft, bottomRight);
        return bottomRight.y;
    }
    return rowY - GetLineWidth(document) - 1;
}

QStringList Tedge::LayoutNameLines(const TEdgeDrawServices &document, double topOrigin, TRectdb &rect) const
{
    const TPertgraSet &settings = document.GetPertgraSet();
    TLcCanvas *metrics = document.GetTextMetrics();
    const double baseline = GetNameBaseline(document, topOrigin);
    const std::int32_t placeMode = m_workData ? m_workData->Extras().placeMode : 0;
    const std::int32_t namePosition = m_workData ? m_workData->Extras().namePosition : 0;
    double x1 = 0.0;
    double x2 = 0.0;
    // The chain is always followed here, so the name of a segmented work can spread over its later
    // segments too.
    GetLabelSpan(settings, metrics, namePosition, true, x1, x2);

    const QString name = GetWorkName();
    const TLcFont font = EffectiveFont(*this, settings);
    QStringList lines;
    double height = 0.0;
    // Mode 0 wraps the name to the span, and mode 1 keeps it on one line however long it is. Any
    // other mode leaves no lines and no height, so the label is empty.
    if (placeMode == 0) {
        const double heightMm
            = WrappedTextHeightMm(metrics, name, ScreenPixelsToMm(x2 - x1), font, ScreenPixelsToMm(1), 1, lines);
        // One pixel is added between lines, so three lines add two. DrawNameLabel passes the same
        // gap when it draws; change both together, or the text will no longer fit the rectangle.
        height = MmToScreenPixels(heightMm) + std::max<qsizetype>(lines.size() - 1, 0) * 1.0;
    } else if (placeMode == 1) {
        lines.append(name);
        if (metrics) {
            metrics->setFont(font.Font());
            height = metrics->textHeight(name);
        }
    }

    double width = 0.0;
    if (!lines.isEmpty() && metrics) {
        metrics->setFont(font.Font());
        width = metrics->textWidth(lines.first());
    }
    double left = x1;
    double right = x1 + width;
    switch (GetNameAlignment()) {
    case 1:
        left = (x1 + x2) * 0.5 - width * 0.5;
        right = left + width;
        break;
    case 2:
        left = x2 - width;
        right = x2;
        break;
    default:
        break;
    }
    // The bottom stays on the baseline, so further lines push the top upwards, away from the
    // work's line.
    rect.SetCorners(left, baseline - height, right, baseline);
    return lines;
}

QStringList Tedge::LayoutNameLabel(const TEdgeDrawServices &document, double topOrigin, TRectdb &rect) const
{
    // A milestone has its lines and box from GetMilestoneBox, which already gives millimetres, so
    // the conversion below must not be applied to it.
    if (IsMilestone()) {
        TPosition2D smaller;
        TPosition2D larger;
        QStringList lines;
        GetMilestoneBox(smaller, larger, lines, topOrigin, document.GetPertgraSet(), document.GetTextMetrics());
        rect.SetCorners(smaller.x, smaller.y, larger.x, larger.y);
        return lines;
    }
    TRectdb pixels;
    const QStringList lines = LayoutNameLines(document, topOrigin, pixels);
    rect.SetCorners(ScreenPixelsToMm(pixels.left), ScreenPixelsToMm(pixels.top), ScreenPixelsToMm(pixels.right),
        ScreenPixelsToMm(pixels.bottom));
    return lines;
}

void Tedge::UpdateNameLabel(const TEdgeDrawServices &document, double topOrigin)
{
    TRectdb rect;
    TEdgePlace &place = GetGeometry().nameLabel;
    place.lines = LayoutNameLabel(document, topOrigin, rect);
    place.left = rect.left;
    place.top = rect.top;
    place.right = rect.right;
    place.bottom = rect.bottom;
}

TIntRect Tedge::GetNameLabelRect(const TEdgeDrawServices &document) const
{
    TRectdb rect;
    LayoutNameLabel(document, document.GetTopOrigin(), rect);
    return {TruncToPixel(MmToScreenPixels(rect.left)), TruncToPixel(MmToScreenPixels(rect.top)),
        TruncToPixel(MmToScreenPixels(rect.right)), TruncToPixel(MmToScreenPixels(rect.bottom))};
}

void Tedge::StoreFreeNameRect(double rowY, const TPosition2D &corner1, const TPosition2D &corner2)
{
    if (!m_workData)
        return;
    const double xs = PositionXPixels(m_startVertex);
    // The rectangle is kept relative to the start node and the row, so the name moves along with
    // both. The top is the distance above the row and the bottom is that distance plus the height:
    // on a row at 200, a label from 170 to 185 is stored as 30 and 45.
    const double top = rowY - corner1.y;
    m_workData->EditExtras().freeLabelRect.SetCorners(
        corner1.x - xs, top, corner2.x - xs, (corner2.y - corner1.y) + top);
}

void Tedge::GetStoredLabelRect(double rowY, TPosition2D &topLeft, TPosition2D &bottomRight) const
{
    const TRectdb stored = m_workData ? m_workData->Extras().freeLabelRect : TRectdb();
    const double xs = PositionXPixels(m_startVertex);
    // Reverses StoreFreeNameRect. The stored bottom is no distance from the row; only its
    // difference to the top counts, as the height: 30 and 45 on a row at 200 give 170 and 170 + 15
    // = 185.
    topLeft = {xs + stored.left, rowY - stored.top};
    bottomRight = {xs + stored.right, (rowY - stored.top) + (stored.bottom - stored.top)};
}

TIntRect Tedge::GetDurationLabelRect(
    double baseline, const TEdgeDrawServices &document, const TPertDrawMode &mode) const
{
    // One flag governs both the span and the duration, so a number for the whole chain is placed
    // over the whole chain, and a segment's own number over that segment.
    const bool followChain = !IsSegmentDisplaySeparate();
    std::int32_t position = m_workData ? m_workData->Extras().namePosition : 0;
    // The free rectangle belongs to the name alone, so the duration falls back to automatic
    // placement.
    if (position == PositionFree)
        position = PositionAuto;
    double x1 = 0.0;
    double x2 = 0.0;
    GetLabelSpan(document.GetPertgraSet(), document.GetTextMetrics(), position, followChain, x1, x2);

    const QString text = FormatGeneral6(GetChainDuration(followChain, false));
    const double w = mode.canvas ? mode.canvas->textWidth(text) : 0.0;
    const double h = mode.canvas ? mode.canvas->textHeight(text) : 0.0;
    // The span is in screen pixels and has to be scaled, while the text width was measured on the
    // target canvas and is used as it is. With a ratio of 2, a span of 40 to 80 and a width of 30,
    // the centred text runs from 105 to 135.
    const double rx = mode.DpiRatioX();
    const double ry = mode.DpiRatioY();
    TIntRect rect;
    switch (GetNameAlignment()) {
    case 0:
        rect.left = TruncToPixel(rx * x1);
        rect.right = TruncToPixel(w + rx * x1);
        break;
    case 1:
        rect.left = TruncToPixel(rx * (x1 + x2) * 0.5 - w * 0.5);
        rect.right = TruncToPixel(w + rect.left);
        break;
    default:
        rect.right = TruncToPixel(rx * x2);
        rect.left = TruncToPixel(rect.right - w);
        break;
    }
    rect.bottom = TruncToPixel(baseline);
    rect.top = TruncToPixel(rect.bottom - ry * h);
    return rect;
}

void Tedge::SelectNameFont(TLcCanvas *canvas, const TEdgeDrawServices &document, const TPertDrawMode &mode) const
{
    if (!canvas)
        return;
    const TPertgraSet &settings = document.GetPertgraSet();
    TPlatformFont font
        = m_workData ? m_workData->GetEffectiveFont(settings.WorkNameFont) : settings.WorkNameFont.Font();
    // A custom font keeps its own colour; otherwise the document picks one to suit the drawing
    // mode.
    if (!m_workData || !m_workData->Extras().customFont)
        font.setColor(document.GetWorkFontColor(mode));
    canvas->setFont(font);
}

void Tedge::DrawNameLabel(const TPertDrawMode &mode, const TEdgeDrawServices &document) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    const TEdgePlace &place = GetGeometry().nameLabel;
    const QStringList lines = place.lines;
    const TIntRect rect {TruncToPixel(MmToCanvasPixelsX(canvas, place.left)),
        TruncToPixel(MmToCanvasPixelsX(canvas, place.top)), TruncToPixel(MmToCanvasPixelsX(canvas, place.right)),
        TruncToPixel(MmToCanvasPixelsX(canvas, place.bottom))};
    const double gap = MmToCanvasPixelsX(canvas, ScreenPixelsToMm(1));
    SelectNameFont(canvas, document, mode);
    DrawTextLines(canvas, lines, rect, gap, GetNameAlignment(), 2, true, false);

    // The time data comes after the name because FillTimeDataBox starts from the font that is then
    // selected on the canvas.
    if (document.GetTimeParameterSwitch() != 0) {
        // A temporary box: drawing never changes the work's own one.
        TWorkTimeData box;
        box.Assign(GetTimeData());
        FillTimeDataBox(box, mode, document);
        DrawTimeDataBox(box, mode, document);
    }
}

void Tedge::FillTimeDataBox(TWorkTimeData &box, const TPertDrawMode &mode, const TEdgeDrawServices &document) const
{
    const TEdgePlace &place = GetGeometry().nameLabel;
    const TRectdb rect(place.left, place.top, place.right, place.bottom);
    box.slotWidth = mode.MmToDeviceX(rect.Width());
    box.left = mode.MmToDeviceX(rect.left);
    // The bottom less the height is the label's top, so the box stands on the label: one reaching
    // from 10 to 14 mm puts the box's bottom at 10.
    box.bottom = mode.MmToDeviceY(rect.bottom - rect.Height());
    if (mode.canvas) {
        // The colour is changed on a copy, so the canvas keeps the font of the name.
        TPlatformFont font = mode.canvas->font();
        font.setColor(document.GetFrameTextColor(mode));
        box.SetFont(&font);
    }

    const TTimeDataShowMode showMode = document.GetTimeDataShowMode();
    const double totalFloat = GetTotalFloat();
    const double freeFloat = GetFreeFloat();
    // In this mode the captions are plain day numbers, and a finish is the start plus the
    // duration: a start of 5 and a duration of 3 give 8. The early return keeps the dates below
    // from replacing them.
    if (showMode.flags[TTimeDataShowMode::ProjectDayNumbers]) {
        const double es = GetEarliestStart();
        const double ls = GetLatestStart();
        const auto number = [](double value) { return FormatNumber(value, 4, 2, false); };
        box.SetCaptions(number(es), number(ls), number(es + GetDuration()), number(ls + GetDuration()),
            number(totalFloat), number(freeFloat));
        return;
    }
    const TPrjCalendar &calendar = document.GetCalendar();
    box.SetValues(GetEarliestStartDate(calendar), GetLatestStartDate(calendar), GetEarliestFinishDate(calendar),
        GetLatestFinishDate(calendar), totalFloat, freeFloat, showMode);
}

void Tedge::DrawTimeDataBox(TWorkTimeData &box, const TPertDrawMode &mode, const TEdgeDrawServices &document) const
{
    box.penColor = document.GetFrameLineColor(mode);
    box.brushColor = document.GetBackgroundColor(mode.kind);
    bool connectingLine = false;
    bool nonCriticalOnly = false;
    document.GetTimeDataShowMode().GetLineOptions(connectingLine, nonCriticalOnly);
    // This leaves before the connecting line as well, so a critical work shows neither line nor
    // box under this option.
    if (nonCriticalOnly && IsCritical())
        return;
    // The line goes first, so the box is drawn over it where the two meet.
    if (connectingLine)
        DrawTimeDataLeader(box, mode, document);
    box.Draw(mode);
}

void Tedge::DrawTimeDataLeader(
    const TWorkTimeData &, const TPertDrawMode &mode, const TEdgeDrawServices &document) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    const double rx = mode.DpiRatioX();
    const TEdgePlace &place = GetGeometry().nameLabel;
    const TPosition2D from = mode.MmToDevicePoint({(place.left + place.right) * 0.5, place.bottom});
    const TPosition2D to = GetLineMidpointDevice(mode);
    // The line is left out when both distances are at most ten screen pixels, scaled to the
    // device: at a ratio of 2 that is 20 device pixels. One larger distance is enough to draw it.
    if (std::fabs(from.x - to.x) <= 10 * rx && std::fabs(from.y - to.y) <= 10 * rx)
        return;
    TCanvasPen pen;
    pen.width = TruncToPixel(rx);
    pen.color = document.GetFrameLineColor(mode);
    pen.mode = TPenMode::Copy;
    pen.style = 0;
    canvas->setPen(pen);
    canvas->moveTo(TruncToPixel(from.x), TruncToPixel(from.y));
    canvas->lineTo(TruncToPixel(to.x), TruncToPixel(to.y));
}

TPosition2D Tedge::GetLineMidpointDevice(const TPertDrawMode &mode) const
{
    // Takes the start and end corner on the work's row from the cached geometry, so that has to be
    // current. The middle is formed in screen pixels and converted once at the end.
    const TPosition2D &p3 = GetGeometry().point(3);
    const TPosition2D &p4 = GetGeometry().point(4);
    const double x = (MmToScreenPixels(p3.x) + MmToScreenPixels(p4.x)) / 2;
    const double y = (MmToScreenPixels(p3.y) + MmToScreenPixels(p4.y)) / 2;
    return {ScreenToCanvasPixelsXViaMm(mode.canvas, x), ScreenToCanvasPixelsXViaMm(mode.canvas, y)};
}
