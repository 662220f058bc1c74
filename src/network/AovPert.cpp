/*
 * Arranges works as boxes in a grid of columns and rows and draws them with right-angled
 * connectors between them. TAovBoxes creates the boxes and their successor links, and TAovPert
 * takes over the finished list through Assign. Layout has to run before drawing, hit testing or
 * measuring, because all of these derive a box's place from its column and row. It sets columns
 * from the longest chain of predecessors, then rows by following the links depth first. Places are
 * worked out in millimetres and converted to pixels only where they are drawn or compared with a
 * visible rectangle.
 */
#include "network/AovPert.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/LcNumbers.h"
#include "foundation/PertDrawMode.h"
#include "model/PertgraSet.h"
#include "model/PrjCalendar.h"
#include "model/Workdata.h"
#include "network/Pertgra.h"
#include "platform/DateTime.h"

#include <QPoint>

#include <algorithm>
#include <cstdlib>

namespace {

// A corner is cut by this many device pixels along both of its legs.
constexpr int ChamferPixels = 8;

// A missing box, or one without a work, counts as ordinary.
bool IsCriticalBox(const TAovVertex *box)
{
    return box && box->GetWork() && box->GetWork()->critical;
}

// The solid copy pen of a frame or connector: the critical colour and width, or the
// ordinary ones. Returns the unrounded width.
double SelectBoxPen(TLcCanvas *canvas, const TPertShowStyle &colors, double dpiRatio, bool critical)
{
    const double width = (critical ? colors.CriticalLineWidth : colors.OrdinaryLineWidth) * dpiRatio;
    TCanvasPen pen;
    pen.color = critical ? colors.CriticalColor : colors.OrdinaryColor;
    // The pen takes whole pixels while the caller gets the exact width: 2.6 draws as 2, but the
    // texts are set in by 2.6.
    pen.width = static_cast<int>(width);
    pen.style = 0;
    pen.mode = TPenMode::Copy;
    canvas->setPen(pen);
    return width;
}

// The corner's point on the leg from `before` and on the leg to `after`.
QPoint ChamferBefore(QPoint before, QPoint corner)
{
    // On a level leg running right from x = 0 to a corner at 100 the cut starts at 92. If the leg
    // starts at 96 the result is 96, so the line does not step back behind its own start.
    if (before.y() == corner.y())
        return {std::max(before.x(), corner.x() - ChamferPixels), corner.y()};
    return {corner.x(), before.y() < corner.y() ? corner.y() - ChamferPixels : corner.y() + ChamferPixels};
}

QPoint ChamferAfter(QPoint corner, QPoint after)
{
    // The mirror case: from a corner at 100 the cut ends at 108, or at 104 if the leg is only that
    // long.
    if (after.y() == corner.y())
        return {std::min(after.x(), corner.x() + ChamferPixels), corner.y()};
    return {corner.x(), after.y() < corner.y() ? corner.y() - ChamferPixels : corner.y() + ChamferPixels};
}

// Positions come from the file: held within the reach of every surface.
int Trunc(double value)
{
    // Clamped before the conversion, as a double outside the range of int has no defined result
    // when cast.
    return TruncToInt(std::clamp(value, -double(PixelReach), double(PixelReach)));
}

} // namespace

TAovBoxes::TAovBoxes(const std::vector<Tvertex *> &nodes)
    : nextWorks(nodes)
{ }

// Finds the box of a work or makes it on first request. All requests without a work share a single
// box, whose index is kept in withoutRecord. The maps hold indexes and the list holds pointers, so
// a box keeps its address while the list grows and links to it stay good.
TAovVertex *TAovBoxes::BoxOf(Tworkdata *work)
{
    const int place = work != nullptr ? byWork.Find(work) : withoutRecord;
    if (place >= 0)
        return list[std::size_t(place)].get();
    // The size before appending is the index the new box is about to get, so this has to come
    // before emplace_back.
    if (work != nullptr)
        byWork.Insert(work, int(list.size()));
    else
        withoutRecord = int(list.size());
    return list.emplace_back(std::make_unique<TAovVertex>(work)).get();
}

void TAovVertex::AddSuccessor(TAovBoxes &boxes, Tworkdata *successorWork)
{
    // Links go in at the front, so the successor added last is the first one AssignRow places. The
    // count is of links, not of different predecessors: adding the same successor twice counts 2,
    // and SetColumns takes off 2 again.
    TAovVertex *successor = boxes.BoxOf(successorWork);
    m_links.push_front(TAovLink {successor});
    ++successor->m_predecessorCount;
}

void TAovVertex::GetCenter(double &x, double &y) const
{
    // With a width of 40 and a gap of 10, column 2 has its centre at 2 * 50 + 20 = 120 past the
    // origin. The step uses the box's own size, so columns and rows line up only among boxes of
    // equal size.
    x = m_pos.column * (m_pos.width + aovgrid::ColumnGap) + aovgrid::OriginX + m_pos.width / 2.0;
    y = m_pos.row * (m_pos.height + aovgrid::RowGap) + aovgrid::OriginY + m_pos.height / 2.0;
}

bool TAovVertex::ContainsPoint(const TPosition2D &point) const
{
    double cx = 0.0;
    double cy = 0.0;
    GetCenter(cx, cy);
    const double left = cx - m_pos.width / 2.0;
    const double top = cy - m_pos.height / 2.0;
    // The point comes in screen pixels and is brought to millimetres, the unit of the box. A point
    // exactly on the border is outside.
    const double x = ScreenPixelsToMm(point.x);
    const double y = ScreenPixelsToMm(point.y);
    return left < x && x < left + m_pos.width && top < y && y < top + m_pos.height;
}

void TAovVertex::Draw(const TPertDrawMode &mode, const TPertgraSet &settings, const TPrjCalendar &calendar,
    const Tpertgra &document) const
{
    TLcCanvas *canvas = mode.canvas;
    // A box without a work draws nothing, yet its connectors are still drawn, since DrawLink does
    // not ask for a work.
    if (!canvas || !m_work)
        return;
    const double d = mode.DpiRatio();
    const TPertShowStyle colors = settings.GetColorStyle(mode.kind);
    // The horizontal scale is used for heights as well. DrawLink does the same, so its lines meet
    // the box edges.
    const auto px = [canvas](double mm) { return MmToCanvasPixelsX(canvas, mm); };

    double cx = 0.0;
    double cy = 0.0;
    GetCenter(cx, cy);
    const double left = px(cx - m_pos.width / 2.0);
    const double top = px(cy - m_pos.height / 2.0);
    const double width = px(m_pos.width);
    const double height = px(m_pos.height);
    const double p = SelectBoxPen(canvas, colors, d, m_work->critical);
    TCanvasBrush brush = canvas->brush();
    brush.style = 1;
    canvas->setBrush(brush);
    canvas->rectangle({Trunc(left), Trunc(top), Trunc(left + width), Trunc(top + height)});

    const double g = d * 1.0;
    // Texts and separators keep clear of the frame by its pen width plus two units: with left 100,
    // width 200, p = 2 and g = 1 they run from 104 to 296.
    const double textX = left + p + 2.0 * g;
    const double separatorEnd = left + width - p - 2.0 * g;
    double y = top + p + 2.0 * g;

    TPlatformFont font = m_work->GetEffectiveFont(settings.WorkNameFont);
    // A work with its own font keeps that font's colour; otherwise the document chooses it.
    if (!m_work->Extras().customFont)
        font.setColor(document.GetWorkFontColor(mode));
    canvas->setFont(font);
    canvas->setBackgroundTransparent(true);
    // Measured on a fixed text, so the line step does not depend on the work's name.
    const double lineHeight = canvas->textHeight(QStringLiteral("工作名称"));
    // Starts from the frame's pen, so the separators keep its colour and change only in width.
    TCanvasPen separatorPen = canvas->pen();
    separatorPen.width = Trunc(g);
    canvas->setPen(separatorPen);

    const double start = m_work->GetStartDate(calendar, 1);
    const double finish = m_work->GetFinishDate(calendar, 2);
    // A finish on its start (no duration) reads like a start, so midnight keeps its day.
    const double finishClock
        = datetime::same(finish, start) ? calendar.WorkTimeToClock(finish) : calendar.WorkTimeToFinishClock(finish);
    const QString lines[] = {
        m_work->GetName(),
        QStringLiteral("开始时间：") + calendar.FormatDate(start),
        QStringLiteral("完成时间：") + calendar.FormatDate(finishClock),
        QStringLiteral("持续时间：") + FormatNumber(m_work->GetDuration(), 8, 2, false) + QStringLiteral("天"),
    };
    for (int i = 0; i < 4; ++i) {
        canvas->textOut(Trunc(textX), Trunc(y), lines[i]);
        y += lineHeight;
        // Four texts need three separators. With y starting at 10, a line height of 12 and g = 1
        // the texts stand at 10, 24, 38 and 52.
        if (i == 3)
            break;
        canvas->moveTo(Trunc(textX), Trunc(y));
        canvas->lineTo(Trunc(separatorEnd), Trunc(y));
        y += 2.0 * g;
    }
}

// Searches in list order and gives null if there is no match. A null work finds the box that has
// none.
TAovVertex *TAovPert::FindVertexOfWork(const std::vector<std::unique_ptr<TAovVertex>> &boxes, const Tworkdata *work)
{
    for (const auto &box : boxes) {
        if (box->GetWork() == work)
            return box.get();
    }
    return nullptr;
}

void TAovPert::Assign(std::vector<std::unique_ptr<TAovVertex>> boxes)
{
    // Destroys the former boxes, so pointers to them must not be kept. Links among the new ones
    // survive, as moving the list does not move the boxes.
    m_boxes = std::move(boxes);
}

void TAovPert::Layout()
{
    // m_place indexes the work arrays of both steps, so it must be set first, and each link target
    // must itself be in m_boxes.
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->m_place = std::int32_t(i);
    SetColumns();
    std::vector<int> reach(m_boxes.size(), NotReached);
    int nextRow = 0;
    // Each starting box goes one row below the lowest row its forerunner's successors reached: if
    // those went down to row 2, the next starts at 3.
    for (const auto &box : m_boxes)
        if (box->GetPredecessorCount() == 0)
            nextRow = AssignRow(box.get(), nextRow, nextRow, reach) + 1;
}

void TAovPert::SetColumns()
{
    std::vector<std::int32_t> pending(m_boxes.size());
    std::vector<TAovVertex *> ready;
    for (const auto &box : m_boxes) {
        pending[std::size_t(box->m_place)] = box->GetPredecessorCount();
        if (box->GetPredecessorCount() == 0) {
            box->m_pos.column = 0;
            ready.push_back(box.get());
        }
    }
    // First in, first out; a box in a cycle never becomes ready and keeps its column of -1.
    for (std::size_t next = 0; next < ready.size(); ++next) {
        const TAovVertex *box = ready[next];
        for (const TAovLink &link : box->m_links) {
            TAovVertex *target = link.target;
            if (!target)
                continue;
            // The furthest predecessor wins: with predecessors in columns 0 and 3 the box ends in
            // column 4. The column is final once the last incoming link has been counted off, and
            // only then does the box pass it on.
            target->m_pos.column = std::max(target->m_pos.column, box->m_pos.column + 1);
            if (--pending[std::size_t(target->m_place)] == 0)
                ready.push_back(target);
        }
    }
}

// `a` is the row just below the previous sibling, `b` the first row below everything the siblings
// reached. A box takes `b` if its successors reach that far down, otherwise `a`. Say the first
// successor is at row 0 and its own successors reach row 2: the next gets a = 1 and b = 3, so
// without successors it moves up to row 1, while with a new one placed at 3 it goes to row 3
// beside it. The result is the lowest row reached, counted downwards.
int TAovPert::AssignRow(TAovVertex *box, int a, int b, std::vector<int> &reach)
{
    // One call of the row placement: the box, its bounds, and how far through its
    // links the successor placement has got.
    struct Frame
    {
        TAovVertex *box;
        int a;
        int b;
        std::forward_list<TAovLink>::const_iterator link;
        int max = -1;
        int nextA;
        int nextB;
    };
    // A placed box answers at once; a box on the current path (only in a cycle) adds nothing.
    const auto answer = [&reach](const TAovVertex *placed) { return std::max(reach[std::size_t(placed->m_place)], -1); };
    // `reach` has three states: NotReached before a box is entered, -1 while it is on the stack,
    // and its result once it is placed.
    const auto entered = [&reach](const TAovVertex *target) { return reach[std::size_t(target->m_place)] != NotReached; };
    if (box->m_pos.row >= 0)
        return answer(box);

    // An explicit stack in place of recursion, so the length of a chain of works is not limited by
    // the call stack.
    std::vector<Frame> stack;
    stack.push_back({box, a, b, box->m_links.cbegin(), -1, b, b});
    reach[std::size_t(box->m_place)] = -1;
    int result = -1;
    while (!stack.empty()) {
        Frame &frame = stack.back();
        if (frame.link != frame.box->m_links.cend()) {
            TAovVertex *target = frame.link->target;
            if (target && target->m_pos.row < 0 && !entered(target)) {
                reach[std::size_t(target->m_place)] = -1;
                // push_back may move the frames, so `frame` is not touched again before the loop
                // fetches the new top. The parent's link is advanced only when this successor is
                // finished.
                stack.push_back(
                    {target, frame.nextA, frame.nextB, target->m_links.cbegin(), -1, frame.nextB, frame.nextB});
                continue;
            }
            // The successor was placed before: its answer is known.
            if (target) {
                frame.max = std::max(frame.max, answer(target));
                frame.nextB = frame.max + 1;
                frame.nextA = target->m_pos.row + 1;
            }
            ++frame.link;
            continue;
        }
        TAovVertex *done = frame.box;
        done->m_pos.row = frame.max >= frame.b ? frame.b : frame.a;
        result = std::max(done->m_pos.row, frame.max);
        reach[std::size_t(done->m_place)] = result;
        stack.pop_back();
        if (stack.empty())
            break;
        // Does what a return to the caller would: the next sibling's bounds follow from the box
        // just placed.
        Frame &parent = stack.back();
        parent.max = std::max(parent.max, result);
        parent.nextB = parent.max + 1;
        parent.nextA = done->m_pos.row + 1;
        ++parent.link;
    }
    return result;
}

namespace {

bool Apart(double left, double top, double right, double bottom, const TIntRect &shown)
{
    // Rectangles that merely touch are not apart, so doubtful cases are drawn.
    return right < shown.left || bottom < shown.top || left > shown.right || top > shown.bottom;
}

// A box writes its texts from inside its top left corner on, and they may run out of
// its right and bottom sides: only a box beyond the rectangle's right or bottom side
// draws nothing in it.
bool BoxApart(const TAovVertex &box, const TIntRect &shown)
{
    double cx = 0.0;
    double cy = 0.0;
    box.GetCenter(cx, cy);
    return MmToScreenPixels(cx - box.GetPos().width / 2.0) > shown.right
        || MmToScreenPixels(cy - box.GetPos().height / 2.0) > shown.bottom;
}

// The connector's path runs within the corners DrawLink takes; `reach` covers the
// arrowhead and the pen (screen pixels).
bool LinkApart(const TAovVertex &from, const TAovVertex &to, double reach, const TIntRect &shown)
{
    double fx = 0.0;
    double fy = 0.0;
    from.GetCenter(fx, fy);
    double tx = 0.0;
    double ty = 0.0;
    to.GetCenter(tx, ty);
    const double a = fx + from.GetPos().width / 2.0;
    const double e = tx - to.GetPos().width / 2.0;
    // The target may lie to the left of the source, so neither end is sure to be the outermost;
    // the extremes are taken over all four.
    const double xs[] = {a, a + aovgrid::ColumnGap / 2.0, e, e - aovgrid::ColumnGap / 2.0};
    // Half the height plus half the gap, the distance at which DrawLink runs its level middle leg.
    // Both directions are covered, so the bounds may be larger than the path but not smaller.
    const double turn = (aovgrid::RowGap + from.GetPos().height) / 2.0;
    const double top = std::min(ty, fy - turn);
    const double bottom = std::max(ty, fy + turn);
    const auto [left, right] = std::minmax_element(std::begin(xs), std::end(xs));
    return Apart(MmToScreenPixels(*left) - reach, MmToScreenPixels(top) - reach, MmToScreenPixels(*right) + reach,
        MmToScreenPixels(bottom) + reach, shown);
}

} // namespace

void TAovPert::Draw(const TPertDrawMode &mode, const TPertgraSet &settings, const TPrjCalendar &calendar,
    const Tpertgra &document, const TIntRect *shown) const
{
    int arrowLength = 0;
    int arrowWidth = 0;
    bool hollow = false;
    settings.GetArrowStyle(arrowLength, arrowWidth, hollow);
    const TPertShowStyle colors = settings.GetColorStyle(mode.kind);
    // The larger arrow measure, the thicker pen and a margin of 2: an arrow of 10 by 4 with lines
    // of 3 and 1 gives 15.
    const double reach = std::max({std::abs(arrowLength), std::abs(arrowWidth)})
        + std::max(std::abs(colors.CriticalLineWidth), std::abs(colors.OrdinaryLineWidth)) + 2.0;
    for (const auto &box : m_boxes) {
        if (!shown || !BoxApart(*box, *shown))
            box->Draw(mode, settings, calendar, document);
        // Tested apart from the box, since a connector may cross the visible part while its box
        // lies outside. Without a rectangle everything is drawn.
        for (const TAovLink &link : box->GetLinks())
            if (!shown || !link.target || !LinkApart(*box, *link.target, reach, *shown))
                DrawLink(mode, settings, box.get(), link.target);
    }
}

void TAovPert::DrawLink(
    const TPertDrawMode &mode, const TPertgraSet &settings, const TAovVertex *from, const TAovVertex *to)
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas || !from || !to)
        return;
    const TPertShowStyle colors = settings.GetColorStyle(mode.kind);
    // A connector is critical only if the works at both ends are.
    SelectBoxPen(canvas, colors, mode.DpiRatio(), IsCriticalBox(from) && IsCriticalBox(to));
    const auto px = [canvas](double mm) { return MmToCanvasPixelsX(canvas, mm); };
    const double gx = px(aovgrid::ColumnGap);
    const double gy = px(aovgrid::RowGap);

    double fx = 0.0;
    double fy = 0.0;
    from->GetCenter(fx, fy);
    double tx = 0.0;
    double ty = 0.0;
    to->GetCenter(tx, ty);
    const double a = px(fx + from->GetPos().width / 2.0);
    const double b = a + gx / 2.0;
    const double e = px(tx - to->GetPos().width / 2.0);
    const double dx = e - gx / 2.0;
    const double fromY = px(fy);
    const double toY = px(ty);
    double m = fromY;
    // The middle leg runs halfway through the gap next to the source's row: with its centre at
    // 100, height 40 and gap 20 that is 130 towards a lower target and 70 towards a higher one. At
    // equal heights m stays at fromY and the path is straight.
    if (!SameDouble(fy, ty, 8))
        m = ty > fy ? fromY + (gy + px(from->GetPos().height)) / 2.0 : fromY - (gy + px(from->GetPos().height)) / 2.0;

    const QPoint path[] = {QPoint(Trunc(a), Trunc(fromY)), QPoint(Trunc(b), Trunc(fromY)), QPoint(Trunc(b), Trunc(m)),
        QPoint(Trunc(dx), Trunc(m)), QPoint(Trunc(dx), Trunc(toY)), QPoint(Trunc(e), Trunc(toY))};
    canvas->moveTo(path[0]);
    // Only the four inner points are corners; each needs the point before and after it, so the
    // ends are left out.
    for (int i = 1; i <= 4; ++i) {
        canvas->lineTo(ChamferBefore(path[i - 1], path[i]));
        canvas->lineTo(ChamferAfter(path[i], path[i + 1]));
    }
    canvas->lineTo(path[5]);

    int length = 0;
    int halfWidth = 0;
    bool hollow = false;
    settings.GetArrowStyle(length, halfWidth, hollow);
    // Arrow sizes are given in screen pixels and scaled to the canvas, so the head keeps its
    // proportion on other devices.
    const double l = ScreenToCanvasPixelsXViaMm(canvas, length);
    const double w = ScreenToCanvasPixelsXViaMm(canvas, halfWidth);
    TCanvasPen pen = canvas->pen();
    pen.width = 1;
    canvas->setPen(pen);
    TCanvasBrush brush;
    brush.style = 0;
    // A hollow head is filled with the background colour, which hides the end of the line running
    // beneath it to the tip at e.
    brush.color = hollow ? settings.GetDrawBackColor(mode.kind) : pen.color;
    canvas->setBrush(brush);
    DrawTriangle(canvas, e - l, toY - w, e, toY, e - l, toY + w);
}

TAovVertex *TAovPert::FindVertexAtPoint(const TPosition2D &point) const
{
    // Where boxes overlap, the first in list order is found.
    for (const auto &box : m_boxes)
        if (box->ContainsPoint(point))
            return box.get();
    return nullptr;
}

void TAovPert::GetExtent(double &left, double &top, double &right, double &bottom) const
{
    // Without boxes the extent is just the origin point. Only the right and bottom sides grow, by
    // the boxes' own sizes; texts running out of a box are not counted.
    left = right = aovgrid::OriginX;
    top = bottom = aovgrid::OriginY;
    for (const auto &box : m_boxes) {
        double cx = 0.0;
        double cy = 0.0;
        box->GetCenter(cx, cy);
        right = std::max(right, cx + box->GetPos().width / 2.0);
        bottom = std::max(bottom, cy + box->GetPos().height / 2.0);
    }
}
