#pragma once

#include "platform/MetafileCanvas.h"

// A canvas recording a metafile in the older, not enhanced format: a placeable
// header and 16-bit records of our own writing. Coordinates are 16-bit, so a
// picture may be at most MaxSide pixels on either side; texts go in the ANSI code
// page. Clipping is kept in a saved device state, which is restored to lift it.
class TWmfCanvas : public TMetafileCanvas
{
public:
    static constexpr int MaxSide = 32767;

    TWmfCanvas(QSize size, int dpi);
    ~TWmfCanvas() override;

    QByteArray finish(QString &error) override;

protected:
    void writePen(const TMetaPen &pen) override;
    void writeBrush(const TCanvasBrush &brush) override;
    void writeFont(const TMetaFont &font) override;
    void writeTextColor(std::int32_t color) override;
    void writeBackground(std::int32_t color, bool transparent) override;
    void writePenMode(TPenMode mode) override;
    void writeClip(const std::optional<QRegion> &region) override;
    void writeLine(QPoint from, QPoint to) override;
    void writePolyline(const std::vector<QPoint> &points) override;
    void writePolygon(const std::vector<QPoint> &points) override;
    void writeRectangle(const TIntRect &rect) override;
    void writeEllipse(const TIntRect &rect) override;
    void writeRoundRect(const TIntRect &rect, int cornerWidth, int cornerHeight) override;
    void writeArc(ArcKind kind, const TIntRect &bounds, QPoint start, QPoint end) override;
    void writeText(QPoint at, const QString &text, const TIntRect *clip) override;
    void writeImage(const TIntRect &rect, const QImage &image) override;

private:
    class Record;
    void add(const Record &record);
    // Creates an object in the lowest free slot, selects it and frees the slot of
    // the object it replaces.
    void replaceObject(int &slot, const Record &create);

    QByteArray m_records;
    std::uint32_t m_largestRecord = 0;
    std::vector<bool> m_slots;
    int m_pen = -1;
    int m_brush = -1;
    int m_font = -1;
    bool m_finished = false;
};
