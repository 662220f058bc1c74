/*
 * Turns drawing calls into a list of records that can be compared afterwards. Each draw override
 * flattens its geometry into integers and hands them to record(), which adds the canvas state in
 * force at that moment and appends the result. Text and flags do not fit the integer list, so the
 * text calls fill them in on the record they get back. Text measuring is separate: it comes from
 * the base canvas until a fixed measure is set.
 */
#include "platform/RecordingCanvas.h"

#include <QImage>
#include <QPicture>

TRecordingCanvas::TRecordingCanvas(int dpiX, int dpiY)
    : m_dpiX(dpiX)
    , m_dpiY(dpiY)
{ }

// Returns copies, so the result outlives clear() and later drawing; an unknown name gives an empty
// list.
std::vector<TCanvasRecord> TRecordingCanvas::recordsOf(const QString &op) const
{
    std::vector<TCanvasRecord> found;
    for (const TCanvasRecord &r : m_records) {
        if (r.op == op)
            found.push_back(r);
    }
    return found;
}

// The width function is also the switch for the height: an empty function brings back the base
// canvas for both, whatever height is passed.
void TRecordingCanvas::setTextMeasure(std::function<int(const QString &)> width, int height)
{
    m_width = std::move(width);
    m_height = height;
}

int TRecordingCanvas::textWidth(const QString &text) const
{
    return m_width ? m_width(text) : TLcCanvas::textWidth(text);
}

int TRecordingCanvas::textHeight(const QString &text) const
{
    // Tests m_width, not m_height, so a fixed height of 0 is still honoured.
    return m_width ? m_height : TLcCanvas::textHeight(text);
}

// Copies the whole drawing state, so later changes to pen, font or clip leave earlier records as
// they were. The returned reference points into m_records and holds only until the next record or
// clear(), since growing the vector may move its elements.
TCanvasRecord &TRecordingCanvas::record(const QString &op, std::vector<int> args)
{
    TCanvasRecord r;
    r.op = op;
    r.args = std::move(args);
    r.pen = pen();
    r.brush = brush();
    r.font = font();
    r.textColor = textColor();
    r.backgroundColor = backgroundColor();
    r.backgroundTransparent = backgroundTransparent();
    r.clip = clipRegion();
    r.transform = transform();
    r.smoothStretch = smoothStretch();
    m_records.push_back(std::move(r));
    return m_records.back();
}

namespace {

// Points (1, 2) and (3, 4) become 1, 2, 3, 4; an empty list gives no arguments.
std::vector<int> flatten(const std::vector<QPoint> &points)
{
    std::vector<int> args;
    args.reserve(points.size() * 2);
    for (const QPoint &p : points) {
        args.push_back(p.x());
        args.push_back(p.y());
    }
    return args;
}

std::vector<int> sides(const TIntRect &r)
{
    return {r.left, r.top, r.right, r.bottom};
}

} // namespace

void TRecordingCanvas::drawLine(QPoint from, QPoint to)
{
    record(QStringLiteral("lineTo"), {from.x(), from.y(), to.x(), to.y()});
}

void TRecordingCanvas::drawPolyline(const std::vector<QPoint> &points)
{
    record(QStringLiteral("polyline"), flatten(points));
}

void TRecordingCanvas::drawPolyBezier(const std::vector<QPoint> &points)
{
    record(QStringLiteral("polyBezier"), flatten(points));
}

void TRecordingCanvas::drawPolygon(const std::vector<QPoint> &points)
{
    record(QStringLiteral("polygon"), flatten(points));
}

void TRecordingCanvas::drawRectangle(const TIntRect &rect)
{
    record(QStringLiteral("rectangle"), sides(rect));
}

void TRecordingCanvas::drawFillRect(const TIntRect &rect)
{
    record(QStringLiteral("fillRect"), sides(rect));
}

void TRecordingCanvas::drawEllipse(const TIntRect &rect)
{
    record(QStringLiteral("ellipse"), sides(rect));
}

void TRecordingCanvas::drawRoundRect(const TIntRect &rect, int cornerWidth, int cornerHeight)
{
    std::vector<int> args = sides(rect);
    args.push_back(cornerWidth);
    args.push_back(cornerHeight);
    record(QStringLiteral("roundRect"), args);
}

void TRecordingCanvas::drawArc(ArcKind kind, const TIntRect &bounds, QPoint start, QPoint end)
{
    // Indexed by the numeric value of `kind`, so the names must stay in the order of the ArcKind
    // enumerators.
    static const QString names[] = {QStringLiteral("arc"), QStringLiteral("pie"), QStringLiteral("chord")};
    std::vector<int> args = sides(bounds);
    args.insert(args.end(), {start.x(), start.y(), end.x(), end.y()});
    record(names[int(kind)], std::move(args));
}

void TRecordingCanvas::drawTextOut(int x, int y, const QString &text)
{
    record(QStringLiteral("textOut"), {x, y}).text = text;
}

void TRecordingCanvas::drawTextRect(const TIntRect &rect, const QString &text, unsigned flags)
{
    // The reference is used up before anything else is recorded, which keeps it valid.
    TCanvasRecord &r = record(QStringLiteral("textRect"), sides(rect));
    r.text = text;
    r.flags = flags;
}

void TRecordingCanvas::drawFocusRectangle(const TIntRect &rect)
{
    record(QStringLiteral("focusRect"), sides(rect));
}

void TRecordingCanvas::drawStretchedImage(const TIntRect &rect, const QImage &image)
{
    record(
        QStringLiteral("stretchDraw"), {rect.left, rect.top, rect.right, rect.bottom, image.width(), image.height()});
}

void TRecordingCanvas::drawPicture(const TIntRect &rect, const QPicture &picture)
{
    // Only the size of the bounding rectangle is kept; its offset is not recorded.
    const QRect source = picture.boundingRect();
    record(QStringLiteral("picture"), {rect.left, rect.top, rect.right, rect.bottom, source.width(), source.height()});
}
