#pragma once

#include "platform/LcCanvas.h"

#include <functional>
#include <vector>

// One drawing call as the recording canvas saw it, with the state it drew with.
struct TCanvasRecord
{
    // "lineTo" (x0, y0, x1, y1), "polyline" and "polygon" (x, y pairs),
    // "rectangle", "fillRect", "ellipse", "focusRect" (left, top, right, bottom),
    // "arc", "pie", "chord" (left, top, right, bottom, x1, y1, x2, y2),
    // "roundRect" (left, top, right, bottom, corner width, corner height),
    // "textOut" (x, y), "textRect" (left, top, right, bottom), "polyBezier" (x, y pairs),
    // "stretchDraw" (left, top, right, bottom, image width, image height),
    // "picture" (left, top, right, bottom, picture width, picture height).
    QString op;
    std::vector<int> args;
    QString text;
    unsigned flags = 0;
    TCanvasPen pen;
    TCanvasBrush brush;
    TPlatformFont font;
    std::int32_t textColor = 0;
    std::int32_t backgroundColor = 0;
    bool backgroundTransparent = false;
    std::optional<QRegion> clip;
    QTransform transform;
    bool smoothStretch = false;
};

// A canvas that draws nothing and keeps every drawing call, for tests. It measures
// text with the real fonts at its resolution unless given a fixed measure.
class TRecordingCanvas : public TLcCanvas
{
public:
    explicit TRecordingCanvas(int dpiX = 96, int dpiY = 96);

    int dpiX() const override { return m_dpiX; }
    int dpiY() const override { return m_dpiY; }

    const std::vector<TCanvasRecord> &records() const { return m_records; }
    // The calls of one kind, in order.
    std::vector<TCanvasRecord> recordsOf(const QString &op) const;
    void clear() { m_records.clear(); }

    // Measures every text with `width` and every height as `height`.
    void setTextMeasure(std::function<int(const QString &)> width, int height);

    int textWidth(const QString &text) const override;
    int textHeight(const QString &text) const override;

protected:
    void drawLine(QPoint from, QPoint to) override;
    void drawPolyline(const std::vector<QPoint> &points) override;
    void drawPolygon(const std::vector<QPoint> &points) override;
    void drawRectangle(const TIntRect &rect) override;
    void drawFillRect(const TIntRect &rect) override;
    void drawEllipse(const TIntRect &rect) override;
    void drawRoundRect(const TIntRect &rect, int cornerWidth, int cornerHeight) override;
    void drawArc(ArcKind kind, const TIntRect &bounds, QPoint start, QPoint end) override;
    void drawTextOut(int x, int y, const QString &text) override;
    void drawTextRect(const TIntRect &rect, const QString &text, unsigned flags) override;
    void drawFocusRectangle(const TIntRect &rect) override;
    void drawPolyBezier(const std::vector<QPoint> &points) override;
    void drawStretchedImage(const TIntRect &rect, const QImage &image) override;
    void drawPicture(const TIntRect &rect, const QPicture &picture) override;

private:
    TCanvasRecord &record(const QString &op, std::vector<int> args);

    int m_dpiX;
    int m_dpiY;
    std::function<int(const QString &)> m_width;
    int m_height = 0;
    std::vector<TCanvasRecord> m_records;
};
