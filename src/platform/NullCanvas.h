#pragma once

#include "platform/LcCanvas.h"

// A canvas that keeps nothing it is given to draw, for passes run only for what the
// drawing code reports on the way (the cell boundaries of the scale rows). It
// measures text with the real fonts at its resolution.
class TNullCanvas : public TLcCanvas
{
public:
    TNullCanvas(int dpiX, int dpiY)
        : m_dpiX(dpiX)
        , m_dpiY(dpiY)
    { }

    int dpiX() const override { return m_dpiX; }
    int dpiY() const override { return m_dpiY; }

protected:
    void drawLine(QPoint, QPoint) override { }
    void drawPolyline(const std::vector<QPoint> &) override { }
    void drawPolygon(const std::vector<QPoint> &) override { }
    void drawRectangle(const TIntRect &) override { }
    void drawFillRect(const TIntRect &) override { }
    void drawEllipse(const TIntRect &) override { }
    void drawArc(ArcKind, const TIntRect &, QPoint, QPoint) override { }
    void drawTextOut(int, int, const QString &) override { }
    void drawTextRect(const TIntRect &, const QString &, unsigned) override { }
    void drawFocusRectangle(const TIntRect &) override { }
    void drawStretchedImage(const TIntRect &, const QImage &) override { }
    void drawPicture(const TIntRect &, const QPicture &) override { }

private:
    int m_dpiX;
    int m_dpiY;
};
