#pragma once

#include "platform/LcCanvas.h"

#include <QByteArray>
#include <QImage>
#include <QRect>

#include <cstdint>
#include <optional>
#include <vector>

// A pen as a metafile record states it: the width already in device pixels.
struct TMetaPen
{
    std::int32_t color = 0;
    int width = 1;
    int style = 0;
    bool geometric = false;
    bool operator==(const TMetaPen &) const = default;
};

// A font as a metafile record states it: the character height in device pixels.
struct TMetaFont
{
    QString name;
    int height = 0;
    int width = 0;
    int escapement = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::uint8_t charset = 1;
    std::uint8_t pitch = 0;
    std::uint8_t quality = 0;
    bool operator==(const TMetaFont &) const = default;
};

// The base of the canvases that record a metafile. The canvas keeps the mapping and
// the drawing state itself; this base turns every drawing into device pixels and
// hands the backend only the state that changed since its last record, so a
// backend writes plain records in the device's own units.
class TMetafileCanvas : public TLcCanvas
{
public:
    TMetafileCanvas(QSize size, int dpi);
    ~TMetafileCanvas() override;

    int dpiX() const override { return m_dpi; }
    int dpiY() const override { return m_dpi; }
    QSize size() const { return m_size; }

    // Closes the recording and gives the file's bytes; empty, with `error` set,
    // when the metafile could not be made.
    virtual QByteArray finish(QString &error) = 0;

protected:
    virtual void writePen(const TMetaPen &pen) = 0;
    virtual void writeBrush(const TCanvasBrush &brush) = 0;
    virtual void writeFont(const TMetaFont &font) = 0;
    virtual void writeTextColor(std::int32_t color) = 0;
    virtual void writeBackground(std::int32_t color, bool transparent) = 0;
    virtual void writePenMode(TPenMode mode) = 0;
    // Device pixels; none lifts the clipping.
    virtual void writeClip(const std::optional<QRegion> &region) = 0;
    virtual void writeLine(QPoint from, QPoint to) = 0;
    virtual void writePolyline(const std::vector<QPoint> &points) = 0;
    virtual void writePolygon(const std::vector<QPoint> &points) = 0;
    // Rectangles in the platform's convention: right and bottom lie outside.
    virtual void writeRectangle(const TIntRect &rect) = 0;
    virtual void writeEllipse(const TIntRect &rect) = 0;
    virtual void writeRoundRect(const TIntRect &rect, int cornerWidth, int cornerHeight) = 0;
    virtual void writeArc(ArcKind kind, const TIntRect &bounds, QPoint start, QPoint end) = 0;
    // Text with its cell's top left corner at `at`, clipped to `clip` when given.
    virtual void writeText(QPoint at, const QString &text, const TIntRect *clip) = 0;
    virtual void writeImage(const TIntRect &rect, const QImage &image) = 0;

    // After a backend reset the device's state: every value is written again.
    void forgetWrittenState();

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
    // Focus rectangles are screen feedback; a metafile gets none.
    void drawFocusRectangle(const TIntRect &) override { }
    void drawStretchedImage(const TIntRect &rect, const QImage &image) override;
    void drawPicture(const TIntRect &rect, const QPicture &picture) override;

private:
    enum Need : unsigned { NeedPen = 1, NeedBrush = 2, NeedText = 4 };
    void sync(unsigned needs);
    QPoint device(QPoint logical) const;
    TIntRect device(const TIntRect &logical) const;
    std::vector<QPoint> device(const std::vector<QPoint> &logical) const;
    TMetaPen devicePen() const;
    TMetaFont deviceFont() const;

    QSize m_size;
    int m_dpi;
    std::optional<TMetaPen> m_pen;
    std::optional<TCanvasBrush> m_brush;
    std::optional<TMetaFont> m_font;
    std::optional<std::int32_t> m_textColor;
    std::optional<std::pair<std::int32_t, bool>> m_background;
    std::optional<TPenMode> m_penMode;
    std::optional<std::optional<QRegion>> m_clip;
};

namespace metafile {
// The lines a text laid out by textflags takes in a rectangle `width` wide.
QStringList layoutLines(const QString &text, unsigned flags, int width, const QFont &font);
} // namespace metafile
