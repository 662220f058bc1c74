#pragma once

#include "platform/PlatformFont.h"

#include <QBrush>
#include <QHash>
#include <QLine>
#include <QPen>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QTransform>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QImage;
class QPicture;

// An integer rectangle in the platform's convention: right and bottom are the
// first column and row outside it.
struct TIntRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    bool operator==(const TIntRect &) const = default;
};

// How a pen combines with what is already drawn. Xor makes drawing twice erase the
// drawing, which drag feedback and the focus rectangle rely on.
enum class TPenMode { Copy, Xor, NotXor };

// Pen style codes 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none. A
// cosmetic pen wider than one pixel draws every style solid, as on the platform;
// a geometric pen keeps its style at any width.
struct TCanvasPen
{
    std::int32_t color = 0;
    int width = 1;
    int style = 0;
    TPenMode mode = TPenMode::Copy;
    bool geometric = false;
    bool operator==(const TCanvasPen &) const = default;
};

// Brush style codes 0 solid, 1 none, 2 horizontal, 3 vertical, 4 forward diagonal
// (falling left to right), 5 backward diagonal (rising), 6 cross, 7 diagonal cross.
struct TCanvasBrush
{
    std::int32_t color = 0xFFFFFF;
    int style = 0;
    bool operator==(const TCanvasBrush &) const = default;
};

// Text mode: one logical unit is one device pixel. Anisotropic: logical
// coordinates are scaled by viewport extent / window extent on each axis.
enum class TMapMode { Text, Anisotropic };

// Flags of TLcCanvas::textRect (the platform's values).
namespace textflags {
constexpr unsigned Left = 0x0;
constexpr unsigned Center = 0x1;
constexpr unsigned Right = 0x2;
constexpr unsigned VCenter = 0x4;
constexpr unsigned Bottom = 0x8;
constexpr unsigned WordBreak = 0x10;
constexpr unsigned SingleLine = 0x20;
constexpr unsigned NoClip = 0x100;
// Line spacing with the font's external leading; Qt's line spacing always includes it.
constexpr unsigned ExternalLeading = 0x200;
constexpr unsigned CalcRect = 0x400;
} // namespace textflags

// Text widths measured with one font at one resolution, carried from a canvas to a
// later one that measures alike: each layout pass measures the same names again.
struct TMeasuredWidths
{
    TPlatformFont font;
    int dpi = 0;
    QHash<QString, int> widths;
};

// The drawing surface every paint routine works on. It keeps the drawing state
// (pen, brush, font, text colours, pen position, mapping, clip stack) itself; the
// backends only draw: a QPainter backend for images, widgets, printers and
// pictures, and a recording backend that tests read back.
//
// Coordinates are logical units; the mapping turns them into device pixels. The
// clip region is held in device pixels, as on the platform.
class TLcCanvas
{
public:
    TLcCanvas();
    virtual ~TLcCanvas();
    TLcCanvas(const TLcCanvas &) = delete;
    TLcCanvas &operator=(const TLcCanvas &) = delete;

    // Logical pixels per inch of the device, per axis.
    virtual int dpiX() const = 0;
    virtual int dpiY() const = 0;

    const TCanvasPen &pen() const { return m_pen; }
    void setPen(const TCanvasPen &pen) { m_pen = pen; }
    const TCanvasBrush &brush() const { return m_brush; }
    void setBrush(const TCanvasBrush &brush) { m_brush = brush; }
    const TPlatformFont &font() const { return m_font; }
    // Selecting a font also takes its colour as the text colour.
    void setFont(const TPlatformFont &font);
    std::int32_t textColor() const { return m_textColor; }
    void setTextColor(std::int32_t color) { m_textColor = color; }
    std::int32_t backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(std::int32_t color) { m_backgroundColor = color; }
    // Transparent: text and hatch gaps leave what is below; opaque: they are filled
    // with the background colour.
    bool backgroundTransparent() const { return m_backgroundTransparent; }
    void setBackgroundTransparent(bool transparent) { m_backgroundTransparent = transparent; }

    // What one drawing leaves selected for the next to find, the mapping and the
    // clip apart: a drawing cut into parts goes on from where the part before ended.
    struct TDrawingState
    {
        TCanvasPen pen;
        TCanvasBrush brush;
        TPlatformFont font;
        std::int32_t textColor = 0;
        std::int32_t backgroundColor = 0xFFFFFF;
        bool backgroundTransparent = false;
        QPoint penPos;
        bool smoothStretch = false;
    };
    TDrawingState drawingState() const;
    void setDrawingState(const TDrawingState &state);

    TMapMode mapMode() const { return m_mapMode; }
    void setMapMode(TMapMode mode) { m_mapMode = mode; }
    QPoint windowOrigin() const { return m_windowOrigin; }
    void setWindowOrigin(QPoint origin) { m_windowOrigin = origin; }
    QSize windowExtent() const { return m_windowExtent; }
    void setWindowExtent(QSize extent) { m_windowExtent = extent; }
    QPoint viewportOrigin() const { return m_viewportOrigin; }
    void setViewportOrigin(QPoint origin) { m_viewportOrigin = origin; }
    QSize viewportExtent() const { return m_viewportExtent; }
    void setViewportExtent(QSize extent) { m_viewportExtent = extent; }
    // Logical to device pixels under the current mapping.
    QTransform transform() const;
    // Where logical (0, 0) lies on the device when the mapping only moves, as
    // transform() then does; none when it scales.
    std::optional<QPoint> mappingOffset() const;
    QPointF toDevice(QPointF logical) const { return transform().map(logical); }
    QPointF toLogical(QPointF device) const { return transform().inverted().map(device); }

    // The device pixels a drawing can reach, when the device bounds them (an image, a
    // widget, a page); none for a recording that is played back elsewhere.
    virtual std::optional<QRect> deviceBounds() const { return std::nullopt; }
    // The logical rectangle a drawing can still change: the device bounds within the
    // clip region; none when the device is unbounded.
    std::optional<QRectF> reachableLogicalRect() const;

    // The clip region in device pixels; none means the whole surface.
    const std::optional<QRegion> &clipRegion() const { return m_clip; }
    void selectClipRegion(const std::optional<QRegion> &deviceRegion) { m_clip = deviceRegion; }
    // Narrows the clip to a rectangle given in logical units.
    void intersectClipRect(const TIntRect &logical);
    // The clip stack: restoreClip gives back exactly the region saved last.
    void saveClip() { m_clipStack.push_back(m_clip); }
    bool restoreClip();
    int clipDepth() const { return int(m_clipStack.size()); }

    QPoint penPosition() const { return m_penPos; }
    void moveTo(int x, int y) { m_penPos = QPoint(x, y); }
    void moveTo(QPoint p) { m_penPos = p; }
    // A line from the pen position to (x, y), which becomes the pen position.
    void lineTo(int x, int y);
    void lineTo(QPoint p) { lineTo(p.x(), p.y()); }
    // Lines from the pen position through the points in turn, each drawn as lineTo
    // draws it, in one call to the backend; the last point becomes the pen position.
    void lineToEach(const std::vector<QPoint> &points);
    void polyline(const std::vector<QPoint> &points) { drawPolyline(points); }
    void polygon(const std::vector<QPoint> &points) { drawPolygon(points); }
    // Cubic Bezier pieces with the pen: a start point, then three points (two
    // controls and an end) per piece; a surplus point or two is ignored.
    void polyBezier(const std::vector<QPoint> &points) { drawPolyBezier(points); }
    // Outlined with the pen, filled with the brush.
    void rectangle(const TIntRect &rect) { drawRectangle(rect); }
    // Filled with the brush, no outline.
    void fillRect(const TIntRect &rect) { drawFillRect(rect); }
    void ellipse(const TIntRect &rect) { drawEllipse(rect); }
    // Outlined and filled like a rectangle, its corners rounded by an ellipse of
    // `cornerWidth` by `cornerHeight`.
    void roundRect(const TIntRect &rect, int cornerWidth, int cornerHeight)
    {
        drawRoundRect(rect, cornerWidth, cornerHeight);
    }
    // Arcs of the ellipse in `bounds`, counter-clockwise from the ray through
    // `start` to the ray through `end`; pie and chord are filled with the brush.
    void arc(const TIntRect &bounds, QPoint start, QPoint end) { drawArc(ArcKind::Arc, bounds, start, end); }
    void pie(const TIntRect &bounds, QPoint start, QPoint end) { drawArc(ArcKind::Pie, bounds, start, end); }
    void chord(const TIntRect &bounds, QPoint start, QPoint end) { drawArc(ArcKind::Chord, bounds, start, end); }
    // Text with its cell's top left corner at (x, y), turned by the font's escapement.
    void textOut(int x, int y, const QString &text) { drawTextOut(x, y, text); }
    // Text laid out in a rectangle by textflags; returns the height of the text.
    // With CalcRect nothing is drawn and `rect` gets the text's extent.
    int textRect(TIntRect &rect, const QString &text, unsigned flags);
    // Draws as textRect does, for callers that do not ask the height: laying the text
    // out only to measure it costs as much as drawing it.
    void writeTextRect(const TIntRect &rect, const QString &text, unsigned flags) { drawTextRect(rect, text, flags); }
    // A dotted rectangle drawn by inverting pixels: drawing it twice erases it.
    void drawFocusRect(const TIntRect &rect) { drawFocusRectangle(rect); }

    // Images stretched into a rectangle: smooth (half-tone) resampling or plain pixel picking.
    bool smoothStretch() const { return m_smoothStretch; }
    void setSmoothStretch(bool smooth) { m_smoothStretch = smooth; }
    // The image stretched into the rectangle (logical units); a null image draws nothing.
    void stretchDraw(const TIntRect &rect, const QImage &image) { drawStretchedImage(rect, image); }
    // A recorded picture replayed into a rectangle (logical units): at its own size
    // when the rectangle has the picture's size, else stretched to fill it.
    void playPicture(const TIntRect &rect, const QPicture &picture) { drawPicture(rect, picture); }

    // The widths of the last few fonts measured with; the canvas forgets them.
    std::vector<TMeasuredWidths> takeMeasuredWidths();
    // Widths this canvas takes up when it measures with their font at their resolution.
    void adoptMeasuredWidths(std::vector<TMeasuredWidths> widths);

    // Text measurement in logical units with the current font.
    virtual int textWidth(const QString &text) const;
    virtual int textHeight(const QString &text) const;
    QSize textExtent(const QString &text) const { return {textWidth(text), textHeight(text)}; }

    // Qt equivalents of the current state, for the backends.
    QPen qtPen() const;
    QBrush qtBrush() const;
    QFont qtFont() const { return m_font.toQFont(dpiY()); }

protected:
    enum class ArcKind { Arc, Pie, Chord };

    virtual void drawLine(QPoint from, QPoint to) = 0;
    // Each line as drawLine draws it, in order.
    virtual void drawLines(const std::vector<QLine> &lines);
    virtual void drawPolyline(const std::vector<QPoint> &points) = 0;
    virtual void drawPolygon(const std::vector<QPoint> &points) = 0;
    virtual void drawRectangle(const TIntRect &rect) = 0;
    virtual void drawFillRect(const TIntRect &rect) = 0;
    virtual void drawEllipse(const TIntRect &rect) = 0;
    virtual void drawArc(ArcKind kind, const TIntRect &bounds, QPoint start, QPoint end) = 0;
    virtual void drawTextOut(int x, int y, const QString &text) = 0;
    virtual void drawTextRect(const TIntRect &rect, const QString &text, unsigned flags) = 0;
    virtual void drawFocusRectangle(const TIntRect &rect) = 0;
    virtual void drawStretchedImage(const TIntRect &rect, const QImage &image) = 0;
    virtual void drawPicture(const TIntRect &rect, const QPicture &picture) = 0;
    // Backends without rounded corners draw a plain rectangle.
    virtual void drawRoundRect(const TIntRect &rect, int cornerWidth, int cornerHeight);
    // Backends without curves get the pieces as polylines of 16 steps each.
    virtual void drawPolyBezier(const std::vector<QPoint> &points);

    // The extent of a text laid out by textflags in `rect` (logical units).
    TIntRect layoutTextRect(const TIntRect &rect, const QString &text, unsigned flags) const;

private:
    // The metrics of the current font and the widths measured with it, kept while
    // fonts that measure alike are selected: a layout measures the same texts often.
    struct TMeasuring;
    TMeasuring &measuring() const;

    TCanvasPen m_pen;
    TCanvasBrush m_brush;
    TPlatformFont m_font;
    mutable std::unique_ptr<TMeasuring> m_measuring;
    // The widths of fonts measured with before the current one, newest last.
    mutable std::vector<TMeasuredWidths> m_shelvedWidths;
    // The fonts measured with before the current one with their metrics, newest last.
    mutable std::vector<std::unique_ptr<TMeasuring>> m_shelvedMeasurings;
    std::int32_t m_textColor = 0;
    std::int32_t m_backgroundColor = 0xFFFFFF;
    bool m_backgroundTransparent = false;
    TMapMode m_mapMode = TMapMode::Text;
    QPoint m_windowOrigin;
    QSize m_windowExtent {1, 1};
    QPoint m_viewportOrigin;
    QSize m_viewportExtent {1, 1};
    std::optional<QRegion> m_clip;
    std::vector<std::optional<QRegion>> m_clipStack;
    QPoint m_penPos;
    bool m_smoothStretch = false;
};

namespace canvasqt {
// Qt flags of textflags.
int alignmentFlags(unsigned flags);
Qt::PenStyle penStyle(int style);
Qt::BrushStyle brushStyle(int style);
// Start angle and span in degrees (counter-clockwise) of an arc from `start` to `end`.
void arcAngles(const TIntRect &bounds, QPoint start, QPoint end, double &startDegrees, double &spanDegrees);
} // namespace canvasqt
